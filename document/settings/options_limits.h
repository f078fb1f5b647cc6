// The values of the plant description that the parameter panel and the settings files accept, each
// with the panel's message for a refused value.
#pragma once

#include "options.h"
#include "plenwick/job_format.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace sunvera {

struct TRealLimit {
    double TOptions::*Field;
    bool (*Accepts)(double);
    const char* Message;
};

struct TIntegerLimit {
    int32_t TOptions::*Field;
    bool (*Accepts)(int32_t);
    const char* Message;
};

// Degrees north of the equator, south negative: -90 at the south pole to 90 at the north pole.
inline constexpr TRealLimit LatitudeLimit{&TOptions::Latitude, [](double v) { return v >= -90 && v <= 90; },
                                          "Latitude must be a real value between -90 and 90."};
inline constexpr TRealLimit PVAzimuthLimit{&TOptions::PVAzimuth, [](double v) { return v >= 0 && v <= 360; },
                                           "PVAzimuth must be a real value between 0 and 360."};
inline constexpr TRealLimit PVTiltLimit{&TOptions::PVTilt, [](double v) { return v >= 0 && v <= 90; },
                                        "PV tilt must be a real value between 0 and 90."};
inline constexpr TRealLimit PVPeakPowerLimit{&TOptions::PVPeakPower, [](double v) { return v > 0; },
                                             "PV Peak Power must be a real value > 0."};
inline constexpr TRealLimit PVTemperatureCoefficientLimit{
    &TOptions::PVTemperatureCoefficient, [](double v) { return v >= -30 && v <= 30; },
    "PV Temperature Coefficient must be a reasonable real value,\r\rtypically -0.4 for silicon solar cells."};
inline constexpr TRealLimit AlbedoLimit{
    &TOptions::Albedo, [](double v) { return v >= 0 && v <= 1; },
    "Albedo must be a real value between 0 and 1,\r\rtypically 0.1 ... 0.4. Default albedo: 0.25"};
inline constexpr TRealLimit InverterEfficiencyLimit{&TOptions::InverterEfficiency,
                                                    [](double v) { return v >= 0 && v <= 100; },
                                                    "Inverter Efficiency must be a real value between 0 and 100."};
inline constexpr TRealLimit MaxInverterPowerLimit{&TOptions::MaxInverterPower, [](double v) { return v > 0; },
                                                  "Max Inverter Power must be a real value larger than 0."};

// Time zones from a file: whole hours within a day of UTC (the panel takes any whole number it is given).
inline bool TimeZoneFromFile(int32_t v) {
    return std::abs(v) <= 24;
}

inline constexpr TIntegerLimit MinTimeStepsLimit{&TOptions::MinTimeSteps, [](int32_t v) { return v >= 0; },
                                                 "Min Time Steps  must be an integer number >= 0."};

// The checks of the values read from "PV.ini" or a ".pv" file, with the panel's messages.
inline constexpr TRealLimit LoadedRealLimits[] = {
    LatitudeLimit, PVAzimuthLimit,          PVTiltLimit,           PVPeakPowerLimit, PVTemperatureCoefficientLimit,
    AlbedoLimit,   InverterEfficiencyLimit, MaxInverterPowerLimit,
};
inline constexpr TIntegerLimit PVDataTimeZoneLimit{&TOptions::PVDataTimeZone, TimeZoneFromFile,
                                                   "Own PV Time Zone must be an integer."};
inline constexpr TIntegerLimit TemperatureDataTimeZoneLimit{&TOptions::TemperatureDataTimeZone, TimeZoneFromFile,
                                                            "Air Temperature Data Time Zone must be an integer."};
inline constexpr TIntegerLimit WindSpeedDataTimeZoneLimit{&TOptions::WindSpeedDataTimeZone, TimeZoneFromFile,
                                                          "Wind Speed Data Time Zone must be an integer."};
inline constexpr TIntegerLimit ModuleTemperatureDataTimeZoneLimit{
    &TOptions::ModuleTemperatureDataTimeZone, TimeZoneFromFile,
    "Module Temperature Data Time Zone must be an integer."};
inline constexpr TIntegerLimit GlobalTiltedIrradianceDataTimeZoneLimit{
    &TOptions::GlobalTiltedIrradianceDataTimeZone, TimeZoneFromFile,
    "Global Tilted Irradiance Data Time Zone must be an integer."};
inline constexpr TIntegerLimit MeasuredGHIDataTimeZoneLimit{&TOptions::MeasuredGHIDataTimeZone, TimeZoneFromFile,
                                                            "Own Measured GHI Time Zone must be an integer."};
inline constexpr TIntegerLimit LoadedIntegerLimits[] = {
    MinTimeStepsLimit,
    PVDataTimeZoneLimit,
    TemperatureDataTimeZoneLimit,
    WindSpeedDataTimeZoneLimit,
    ModuleTemperatureDataTimeZoneLimit,
    GlobalTiltedIrradianceDataTimeZoneLimit,
    MeasuredGHIDataTimeZoneLimit,
};

// A month's Linke turbidity from a file: 0 (the default of 3.0) or within the range the simulator
// accepts, 1 (a very clean, dry sky) to 10 (a hazy, polluted one).
inline bool LinkeTurbidityAccepted(double v) {
    return v == 0 || (v >= plenwick::MinLinkeTurbidity && v <= plenwick::MaxLinkeTurbidity);
}
inline constexpr const char* LinkeTurbidityMessage = "Linke Turbidity must be 0 or a real value between 1 and 10.";

} // namespace sunvera
