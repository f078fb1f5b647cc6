// The plant of a job and the expected-power settings as the settings describe them: what the window and
// the report send to Plenwick and derive from its answer.
#pragma once

#include "expected.h"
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

inline TExpectedPowerSettings ExpectedPowerSettingsOf(const TOptions& o) {
    TExpectedPowerSettings settings;
    settings.UseModuleEfficiencyCurve = o.UseModuleEfficiencyCurve;
    settings.UseInverterEfficiencyCurve = o.UseInverterEfficiencyCurve;
    settings.InverterEfficiency = o.InverterEfficiency;
    settings.MaxInverterPower = o.MaxInverterPower;
    return settings;
}
