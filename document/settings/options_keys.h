// The table of settings keys: section, key, field, default and whether ".pv" files carry it, in the
// order in which the files are written. Reading and writing walk the same table.
#pragma once

#include "options.h"
#include "plenwick/job_format.h"

#include <string>

namespace sunvera {

// Whether a key belongs to ".pv" files: written and read, read only, or not at all.
enum class TInPV { Yes, ReadOnly, No };

// The date shown, the place and the plant: modules, albedo, the irradiance models.
template <class TOpt, class TVisitor> void VisitPlantKeys(TOpt& o, TVisitor& v) {
    using enum TInPV;
    v.Word("Time", "Year", o.Year, 2006, ReadOnly);
    v.Word("Time", "Month", o.Month, 8, ReadOnly);
    v.Word("Time", "Day", o.Day, 6, ReadOnly);
    v.Word("Time", "Hour", o.Hour, 6, ReadOnly);
    v.Word("Time", "Minute", o.Minute, 0, ReadOnly);
    v.Real("Place", "Longitude", o.Longitude, 13.581, Yes);
    v.Real("Place", "Latitude", o.Latitude, 59.4062, Yes);
    v.Real("Place", "Altitude", o.Altitude, 0, Yes);
    v.Real("PV", "PV Azimuth", o.PVAzimuth, 202, Yes);
    v.Real("PV", "PVTilt", o.PVTilt, 34, Yes);
    v.Real("PV", "PV Peak Power", o.PVPeakPower, 12, Yes);
    v.ModuleType("PV", "PV type", o.PVType, 3, 1);
    v.Real("PV", "PV Temperature Coefficient", o.PVTemperatureCoefficient, -0.4, Yes);
    v.Real("PV", "Albedo", o.Albedo, 0.25, Yes);
    v.Bool("General", "Use Incident Angle Modifier", o.UseIAM, true, Yes);
    v.Bool("General", "Use Measured Global Tilted Irradiance", o.UseGTI, false, Yes);
}

// The clock of each data set: hours and daylight saving, or a zone by name.
template <class TOpt, class TVisitor> void VisitTimeFormatKeys(TOpt& o, TVisitor& v) {
    using enum TInPV;
    v.Integer("Time Formats", "PV Data Time Zone", o.PVDataTimeZone, 1, Yes);
    v.Bool("Time Formats", "PV Data Daylight Saving", o.PVDataDaylightSaving, true, Yes);
    v.Integer("Time Formats", "Temperature Data Time Zone", o.TemperatureDataTimeZone, 0, Yes);
    v.Bool("Time Formats", "Temperature Data Daylight Saving", o.TemperatureDataDaylightSaving, false, Yes);
    v.Integer("Time Formats", "Wind Speed Data Time Zone", o.WindSpeedDataTimeZone, 0, Yes);
    v.Bool("Time Formats", "Wind Speed Data Daylight Saving", o.WindSpeedDataDaylightSaving, false, Yes);
    v.Integer("Time Formats", "Module Temperature Data Time Zone", o.ModuleTemperatureDataTimeZone, 1, Yes);
    v.Bool("Time Formats", "Module Temperature Data Daylight Saving", o.ModuleTemperatureDataDaylightSaving, true, Yes);
    v.Integer("Time Formats", "Global Tilted Irradiance Data Time Zone", o.GlobalTiltedIrradianceDataTimeZone, 1, Yes);
    v.Bool("Time Formats", "Global Tilted Irradiance Data Daylight Saving", o.GlobalTiltedIrradianceDataDaylightSaving,
           true, Yes);
    v.Integer("Time Formats", "Measured GHI Data Time Zone", o.MeasuredGHIDataTimeZone, 0, Yes);
    v.Bool("Time Formats", "Measured GHI Data Daylight Saving", o.MeasuredGHIDataDaylightSaving, false, Yes);
    v.Zone("Time Formats", "PV Data Zone", o.PVDataZone);
    v.Zone("Time Formats", "Temperature Data Zone", o.TemperatureDataZone);
    v.Zone("Time Formats", "Wind Speed Data Zone", o.WindSpeedDataZone);
    v.Zone("Time Formats", "Module Temperature Data Zone", o.ModuleTemperatureDataZone);
    v.Zone("Time Formats", "Global Tilted Irradiance Data Zone", o.GlobalTiltedIrradianceDataZone);
    v.Zone("Time Formats", "Measured GHI Data Zone", o.MeasuredGHIDataZone);
    v.Flag("Time Formats", "PV Data Ignore Stamp Offsets", o.PVDataIgnoreStampOffsets);
}

// The inverter and the constants, the data files, their columns and the efficiency curves.
template <class TOpt, class TVisitor> void VisitDataKeys(TOpt& o, TVisitor& v) {
    using enum TInPV;
    v.Real("PV", "Inverter Efficiency", o.InverterEfficiency, 96, Yes);
    v.Real("PV", "Max Inverter Power", o.MaxInverterPower, 10, Yes);
    v.Real("PV", "Wind Speed", o.WindSpeed, 3, Yes);
    v.Real("PV", "Temperature", o.Temperature, 20, Yes);
    v.Bool("PV", "PV Data File Unit kW", o.PVDataFileUnitkW, true, Yes);
    v.Path("Paths", "Own PV Data Path", o.OwnPVDataPath, Yes);
    v.Path("Paths", "Simulated PV Data Path", o.SimulatedPVDataPath, Yes);
    v.Path("Paths", "Measured GHI Data Path", o.MeasuredGHIDataPath, Yes);
    v.Path("Paths", "Simplify Data Path", o.SimplifyDataPath, Yes);
    v.Path("Paths", "Test file Path", o.TestFilePath, Yes);
    v.Integer("PV", "Own PV Data Column", o.OwnPVDataColumn, 1, Yes);
    v.Integer("Weather", "Measured GHI Data Column", o.MeasuredGHIDataColumn, 1, Yes);
    v.Integer("Weather", "Temperature Data Column", o.TemperatureDataColumn, 2, Yes);
    v.Integer("Weather", "Wind Speed Data Column", o.WindSpeedDataColumn, 2, Yes);
    v.Integer("Weather", "Module Temperature Data Column", o.ModuleTemperatureDataColumn, 3, Yes);
    v.Integer("Weather", "Global Tilted Irradiance Data Column", o.GlobalTiltedIrradianceDataColumn, 3, Yes);
    v.Bool("Weather", "Correct With GHI Insolation Data", o.CorrectWithMeasuredGHIData, false, Yes);
    v.Bool("Weather", "Average GHI Time Intervals", o.AverageGHITimeIntervals, false, Yes);
    v.Integer("Weather", "GHI Correction Type", o.GHI_Correction_Type, 0, No);
    v.Path("Paths", "Temperature Data Path", o.TemperatureDataPath, Yes);
    v.Path("Paths", "Wind Speed Data Path", o.WindSpeedDataPath, Yes);
    v.Path("Paths", "Module Temperature Data Path", o.ModuleTemperatureDataPath, Yes);
    v.Path("Paths", "Global Tilted Irradiance Data Path", o.GlobalTiltedIrradianceDataPath, Yes);
    v.Path("Paths", "Clean Up Data File Path", o.CleanUpDataFilePath, Yes);
    v.Date("Import", "Own PV Date", o.OwnPVDate, Yes);
    v.Date("Import", "Simulated PV Date", o.SimulatedPVDate, Yes);
    v.Bool("Paths", "Use Inverter Efficiency Curve", o.UseInverterEfficiencyCurve, false, Yes);
    v.Bool("Paths", "Use Module Efficiency Curve", o.UseModuleEfficiencyCurve, false, Yes);
    v.Path("Paths", "Inverter Efficiency Curve Path", o.InverterEfficiencyCurvePath, Yes);
    v.Path("Paths", "Module Efficiency Curve Path", o.ModuleEfficiencyCurvePath, Yes);
    v.Path("Paths", "PV Settings Path", o.PVSettingsPath, No);
    v.Integer("Extra", "Simplify Data Column", o.SimplifyDataColumn, 2, ReadOnly);
    v.Integer("Extra", "Simplify Data Time Shift", o.SimplifyDataTimeShift, 0, ReadOnly);
    v.Integer("Import", "Min Time Steps", o.MinTimeSteps, 0, Yes);
}

// The monthly turbidity, the stamps' meaning and the remembered column meanings.
template <class TOpt, class TVisitor> void VisitTurbidityAndImportKeys(TOpt& o, TVisitor& v) {
    using enum TInPV;
    for (std::size_t m = 1; m <= plenwick::Months; ++m) {
        const std::string key = "Linke Turbidity " + std::to_string(m);
        v.Real("PV", key.c_str(), o.LinkeTurbidity[m - 1], plenwick::DefaultLinkeTurbidity, Yes);
    }
    // What a value of the own PV data stands for: 0 a sample at its stamp, 1 the mean over the logging
    // interval that begins at the stamp, 2 the mean over the interval that ends at it.
    v.Integer("Time Formats", "PV Data Stamps", o.PVDataStamps, 0, Yes);
    for (int i = 0; i <= 6; ++i) {
        for (int j = 1; j <= 6; ++j) {
            const std::string key = "Meaning Type " + std::to_string(i) + " file column " + std::to_string(j);
            v.Integer("Import", key.c_str(), o.ColumnMeaning[i][j], 1, Yes);
        }
    }
}

template <class TOpt, class TVisitor> void VisitOptionKeys(TOpt& o, TVisitor& v) {
    VisitPlantKeys(o, v);
    VisitTimeFormatKeys(o, v);
    VisitDataKeys(o, v);
    VisitTurbidityAndImportKeys(o, v);
}

} // namespace sunvera
