// The plant of a job and the expected-power settings as the settings describe them: what the window and
// the report send to Plenwick and derive from its answer.
#pragma once

#include "expected.h"
#include "jobfile.h"
#include "options.h"

#include "check/plantcheck.h"

namespace sunvera {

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

// The plant of the check: how the own PV data were read (their time basis and whether their stamps carried
// their own offsets) and the place, inverter limit and stamp convention of the settings.
inline sunvera::TCheckPlant CheckPlantOf(const TOptions& o, const sunvera::TCurve& ownPV) {
    sunvera::TCheckPlant p;
    p.TimeZone = ownPV.TimeZone;
    p.DaylightSaving = ownPV.DaylightSaving;
    p.Zone = ownPV.TimeZoneName;
    p.StampOffsets = ownPV.StampsWithOffset > 0;
    p.Longitude = o.Longitude;
    p.Latitude = o.Latitude;
    p.InverterLimitKW = o.MaxInverterPower;
    p.Stamps = sunvera::StampConventionOf(o.PVDataStamps);
    return p;
}

} // namespace sunvera
