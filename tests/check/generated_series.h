// Generated own PV data for the plant check: clear-sky power of Plenwick's model with clouds, gaps, a
// clipping inverter and time stamps written by a logger with each clock fault, read back as the import does.
#pragma once

#include "check/plantcheck.h"
#include "plenwick/job.h"

#include <array>
#include <string>
#include <vector>

// The plant of the generated data: 50° N, 10° E, 200 m, south, 30°, 5 kW, PV type 3, IAM on; the own PV data
// read in UTC+1 with daylight saving; an inverter of 96 %.
struct TGenPlant {
    plenwick::TJobHeader Header;
    sunvera::TCheckPlant Check;
    double InverterEfficiency = 0.96;
};
TGenPlant GeneratedPlant();

// DC power (kW) of Plenwick's model for the plant at each UTC instant, 20 °C and 1 m/s.
std::vector<double> ModelPower(const plenwick::TJobHeader& header, const std::vector<sunvera::TDateTime>& utc);

// How the logger's clock goes wrong.
enum class TClockFault { None, ZoneOffByOneHour, DaylightSavingDoubled, DaylightSavingMissing, Drift, Jump };

// What to generate.
struct TSeriesCase {
    int Year = 2025;
    int FirstMonth = 1, Months = 12;
    int StepMinutes = 5;
    TClockFault Fault = TClockFault::None;
    double DriftSecondsPerDay = 2;
    sunvera::TDateTime JumpDate = 0; // local midnight from which the clock is JumpMinutes ahead
    double JumpMinutes = 25;
    double CloudyShare = 0.3; // share of days with broken clouds or overcast
    double ClipKW = 0;        // the real inverter's limit (0: none)
    double TrueFactor = 1;    // real plant / plant of the settings
    std::array<double, 12> TrueTurbidity{3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3};
    unsigned Seed = 7;
    // The zone whose clock the logger keeps (a database name); empty: UTC+1 with the European rule.
    std::string LoggerZone;
    // The logger writes its stamps with its standard offset ("-07:00") whatever its clock shows; the import
    // takes them as they are while the plant's StampOffsets is set.
    bool StampOffsets = false;
};

// A series of months first … first + months − 1 of 2025 at the given step.
TSeriesCase MonthsOf(int first, int months, int stepMinutes = 5);

// The generated measured power (as imported with the plant's time settings) and the expected power that the
// simulation of the settings' plant (turbidity 3) gives on the same time stamps; both kW, UTC, sorted.
struct TGenerated {
    sunvera::TCurve Measured;
    sunvera::TCurve Expected;
    std::vector<sunvera::TDateTime> CloudyDays; // local dates
};
TGenerated Generate(const TGenPlant& plant, const TSeriesCase& series);

// Expected power on the stamps of measured for the plant with the given monthly turbidities (0: 3.0).
sunvera::TCurve ExpectedOn(const TGenPlant& plant, const sunvera::TCurve& measured,
                           const std::array<double, 12>& turbidity);

// Local midnight of the last Sunday of a month.
sunvera::TDateTime LastSunday(int year, int month);
