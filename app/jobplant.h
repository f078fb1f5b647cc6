// The plant of a job as the settings describe it: what the window and the report send to Plenwick.
#pragma once

#include "jobfile.h"
#include "options.h"

inline TJobPlant JobPlantOf(const TOptions& o) {
    TJobPlant plant;
    plant.Longitude = o.Longitude;
    plant.Latitude = o.Latitude;
    plant.Altitude = o.Altitude;
    plant.PVAzimuth = o.PVAzimuth;
    plant.PVTilt = o.PVTilt;
    plant.PVPeakPower = o.PVPeakPower;
    plant.PVType = o.PVType;
    plant.PVTemperatureCoefficient = o.PVTemperatureCoefficient;
    plant.Albedo = o.Albedo;
    plant.UseIAM = o.UseIAM;
    plant.UseGTI = o.UseGTI;
    plant.Temperature = o.Temperature;
    plant.WindSpeed = o.WindSpeed;
    plant.LinkeTurbidity = o.LinkeTurbidity;
    return plant;
}
