// TOptions: every setting of the plant and of the current run, kept in "PV.ini" beside the program
// and, for the plant description, in ".pv" files of the user's choice.
#pragma once

#include "My/datetime.h"
#include "My/messages.h"

#include "plenwick/job_format.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace sunvera {

class TIniFile;

// The remembered column meanings: [data type 0 … 6][file column 1 … 6]; column index 0 is unused.
using TColumnMeanings = std::array<std::array<int32_t, 7>, 7>;

class TOptions {
public:
    TOptions();
    ~TOptions();
    TOptions(const TOptions&) = delete;
    TOptions& operator=(const TOptions&) = delete;

    // Opens "PV.ini" in the program folder and reads every key, with the "PV.ini" defaults. A value
    // out of its range is told to feedback and its default taken.
    void LoadFromIniFile(sunvera::TFeedback& feedback);
    // Writes every key into "PV.ini"; tells feedback the error and returns false when the file
    // cannot be written, leaving the old file as it was.
    [[nodiscard]] bool SaveToIniFile(sunvera::TFeedback& feedback);

    // Reads a ".pv" file: every key but "GHI Correction Type" and "PV Settings Path". A missing
    // file reads as an empty one.
    void LoadFromPVFile(const std::string& path, sunvera::TFeedback& feedback);
    // Writes the plant description keys into a ".pv" file, keeping its other keys; tells feedback
    // the error and returns false when the file cannot be written.
    [[nodiscard]] bool SaveToPVFile(const std::string& path, sunvera::TFeedback& feedback) const;

    std::unique_ptr<TIniFile> Ini;
    uint16_t Year = 0, Month = 0, Day = 0, Hour = 0, Minute = 0;
    double Longitude = 0, Latitude = 0, Altitude = 0;
    double PVAzimuth = 0, PVTilt = 0;
    double PVPeakPower = 0;
    double InverterEfficiency = 0;
    int32_t PVType = 0;
    double PVTemperatureCoefficient = 0;
    double Albedo = 0;
    std::string OwnPVDataPath;
    std::string SimulatedPVDataPath;
    std::string MeasuredGHIDataPath, TemperatureDataPath, WindSpeedDataPath, ModuleTemperatureDataPath,
        GlobalTiltedIrradianceDataPath;
    std::string CleanUpDataFilePath;
    std::string SimplifyDataPath;
    int32_t OwnPVDataColumn = 0, MeasuredGHIDataColumn = 0, TemperatureDataColumn = 0, WindSpeedDataColumn = 0,
            ModuleTemperatureDataColumn = 0, GlobalTiltedIrradianceDataColumn = 0;
    int32_t SimplifyDataColumn = 0, SimplifyDataTimeShift = 0;
    int32_t PVDataTimeZone = 0, TemperatureDataTimeZone = 0, WindSpeedDataTimeZone = 0, MeasuredGHIDataTimeZone = 0,
            ModuleTemperatureDataTimeZone = 0, GlobalTiltedIrradianceDataTimeZone = 0;
    int32_t PVDataStamps = 0; // 0 samples at their stamps, 1 interval means stamped at the start, 2 at the end
    bool PVDataDaylightSaving = false, TemperatureDataDaylightSaving = false, WindSpeedDataDaylightSaving = false,
         MeasuredGHIDataDaylightSaving = false, ModuleTemperatureDataDaylightSaving = false,
         GlobalTiltedIrradianceDataDaylightSaving = false;
    // The time basis by name ("America/Denver", "UTC+05:30"); when set it counts instead of the hour
    // offset and the switch above, which are kept as near as they go for older versions.
    std::string PVDataZone, TemperatureDataZone, WindSpeedDataZone, MeasuredGHIDataZone, ModuleTemperatureDataZone,
        GlobalTiltedIrradianceDataZone;
    // The own PV stamps' own UTC offsets are set aside and the stamps read by the zone.
    bool PVDataIgnoreStampOffsets = false;
    double Temperature = 0;
    double WindSpeed = 0;
    sunvera::TDateTime OwnPVDate = 0;
    sunvera::TDateTime SimulatedPVDate = 0;
    bool UseIAM = false, UseGTI = false, UseInverterEfficiencyCurve = false, UseModuleEfficiencyCurve = false;
    std::string InverterEfficiencyCurvePath;
    double MaxInverterPower = 0;
    std::string ModuleEfficiencyCurvePath;
    std::string TestFilePath;
    bool CorrectWithMeasuredGHIData = false, AverageGHITimeIntervals = false;
    bool PVDataFileUnitkW = false;
    std::string PVSettingsPath;
    TColumnMeanings ColumnMeaning{};
    int32_t GHI_Correction_Type = 0;
    int32_t MinTimeSteps = 0;
    // Linke turbidity of the clear sky for January … December ("Linke Turbidity 1" … "12", 3.0 each).
    std::array<double, plenwick::Months> LinkeTurbidity{};
};

} // namespace sunvera
