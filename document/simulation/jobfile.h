// The simulation job "Input.txt" for Plenwick: 28 header lines with the plant, 6 lines per point
// of the own PV data with time and weather, then "END". Numbers always carry a decimal point.
#pragma once

#include "My/curve.h"
#include "My/datetime.h"
#include "My/messages.h"
#include "plenwick/job_format.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace sunvera {

// The plant and the constant weather values of one job.
struct TJobPlant {
    double Longitude = 0;                   // °, east positive
    double Latitude = 0;                    // °, north positive
    double Altitude = 0;                    // m
    double PVAzimuth = 180;                 // compass °, 180 = south
    double PVTilt = 30;                     // °
    double PVPeakPower = 1;                 // kW
    std::int32_t PVType = 1;                // mounting type 1 … 4
    double PVTemperatureCoefficient = -0.4; // %/K
    double Albedo = 0.25;
    bool UseIAM = false;
    bool UseGTI = false;
    double Temperature = 20; // °C, where no measured air temperature applies
    double WindSpeed = 1;    // m/s, where no measured wind speed applies
    // Linke turbidity of the clear sky for January … December; 0 means Plenwick's default 3.0.
    std::array<double, plenwick::Months> LinkeTurbidity{};
};

// Header line 19: "0" when every month keeps the default 3.0 (as every older job), else the twelve
// monthly Linke turbidities separated by blanks, 0 standing for the default of that month.
std::string LinkeTurbidityLine(const std::array<double, plenwick::Months>& linkeTurbidity);

// The series of a job. The matched curves hold one point per point of OwnPVData and are read by
// its index; the loaded curves only decide whether a measured series applies at all.
struct TJobSeries {
    const sunvera::TCurve& OwnPVData;
    const sunvera::TCurve& TemperatureData;
    const sunvera::TCurve& TemperatureDataLoaded;
    const sunvera::TCurve& WindSpeedData;
    const sunvera::TCurve& WindSpeedDataLoaded;
    const sunvera::TCurve& MeasuredGHIData;
    const sunvera::TCurve& ModuleTemperatureData;
    const sunvera::TCurve& GlobalTiltedIrradianceData;
};

// Coefficients a, b and ΔT (K) of the module temperature model (King et al., 2004) for a mounting, as
// the job file carries them.
using TMountingCoefficients = plenwick::TMountingCoefficients;

// The coefficients of PV type 1 … 4 (glass/glass open rack, glass/glass close roof, glass/polymer
// open rack, glass/polymer insulated back); none for any other type.
std::optional<TMountingCoefficients> MountingCoefficients(std::int32_t pvType);

// The number in decimal with at least two digits ("7" gives "07").
std::string PS(std::uint16_t n);

// A UTC date-time as "YYYY-MM-DD HH:MM:SS", taken to the nearest millisecond; the year unpadded.
std::string JobTimeText(sunvera::TDateTime t);

// True when the constant replaces the measured series: the matched curve holds no point, or the
// loaded curve's period (XMin … XMax) lies wholly before or after that of ownPVData (touching counts
// as overlapping).
bool UseConstant(const sunvera::TCurve& matched, const sunvera::TCurve& loaded, const sunvera::TCurve& ownPVData);

// Seconds Simulate waits for Plenwick: 100 per 14 400 records plus 5.
double SimulationTimeLimit(std::int32_t records);

// Writes the job to path. constantTemperature and constantWindSpeed choose the plant's constants
// over the matched series (see UseConstant). A measured value that is missing or not finite is
// replaced by the constant or by the "absent" mark of its line. A PV type outside 1 … 4 tells
// "PVType = <n>\rbut must be 1,2,3, or 4." (title "Error") to feedback and leaves the file untouched;
// write failures tell the I/O error. False after any message.
[[nodiscard]] bool WriteJobFile(const std::string& path, const TJobPlant& plant, const TJobSeries& series,
                                bool constantTemperature, bool constantWindSpeed, sunvera::TFeedback& feedback);

} // namespace sunvera
