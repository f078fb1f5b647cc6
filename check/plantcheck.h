// The plant check: measured against expected power day by day in the plant's local calendar, clear
// days, the clock and daylight-saving faults seen in the data, and clipping. No GUI.
#pragma once

#include "My/curve.h"
#include "My/datetime.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace sunvera {

// What a measured value stands for: a sample at its stamp, or the mean over the logging interval (the main
// step) that begins or ends at the stamp. The expected power is compared in the same form.
enum class TStampConvention { Sample, IntervalStart, IntervalEnd };

// The convention of a plant file's "PV Data Stamps" (0, 1, 2; anything else: a sample).
TStampConvention StampConventionOf(int setting);

// "samples at their stamps", "means over the interval that begins at the stamp", …
const char* StampConventionText(TStampConvention convention);

// How the own PV data were read (the import's time zone and daylight-saving switch) and where the
// plant stands; the local calendar of the day table follows the same rule as the import.
struct TCheckPlant {
    std::int32_t TimeZone = 1;  // hours by which the file's standard local time is ahead of UTC
    bool DaylightSaving = true; // the file's local times follow daylight-saving time (the European rule)
    double Longitude = 0;       // °, east positive
    double Latitude = 0;        // °, north positive
    double InverterLimitKW = 0; // the inverter's output limit, kW (0: not known)
    TStampConvention Stamps = TStampConvention::Sample;
    std::string Zone; // the basis by name ("America/Denver", "UTC+05:30"); set, it counts instead
    // The measured stamps carried their own UTC offset, so the import's basis moved none of them.
    bool StampOffsets = false;
};

// Settings of the check.
struct TCheckSettings {
    // Energy counts across a gap when the valid points around it lie at most this many main steps
    // apart (with 3: up to two missing points); longer gaps count no energy, measured or expected.
    std::int32_t GapLimitSteps = 3;
    // A measured value at or below this (kW) is a missing-value marker, as is a value that is not finite.
    double MissingMarker = -999;
};

// One row of the day table.
struct TDayRow {
    sunvera::TDateTime Date = 0; // local date at midnight
    double MeasuredKWh = 0;      // over the intervals that count (see TCheckSettings::GapLimitSteps)
    double ExpectedKWh = 0;      // over the same intervals
    double RatioPct = 0;         // 100 · measured / expected; not a number without expected energy
    bool Clear = false;          // a clear day by the rule of cleardays.h
    double ClippedMinutes = 0;   // measured held on a plateau while expected is above it
    double MissingMinutes = 0;   // daylight minutes without a valid measured value (gaps, markers)
    // Minutes by which the measured curve comes later than the expected one (negative: earlier);
    // none when the day has too little sun to tell.
    std::optional<double> ShiftMinutes;
    std::string Remark; // "clock 60 min late; clipped 2 h 10 min at 4.6 kW; gap 09:00–11:30"
    // The clear-day measures: normalised RMS after scaling, total variation / (2 · max), level.
    double ShapeNRMS = 0, Smoothness = 0, Level = 0;
    double Scale = 0; // measured / expected of the day's shape fit
};

// A span of clipped measured power, for a band under the power diagram.
struct TClipSpan {
    sunvera::TDateTime StartUTC = 0, EndUTC = 0;
    double LevelKW = 0; // mean measured power on the plateau
};

// One shift of points: x := x − (ShiftMinutes + DriftSecondsPerDay · (x − FromUTC) in days / 60) / 1440
// for FromUTC ≤ x ≤ ToUTC, so a measured curve that comes late moves back onto the expected one.
struct TPointShift {
    sunvera::TDateTime FromUTC = 0, ToUTC = 0;
    double ShiftMinutes = 0;
    double DriftSecondsPerDay = 0;
};

// What a time finding proposes: new import settings for the own PV data, or shifts of its points.
struct TTimeCorrection {
    // Zone: read the file with the basis NewZone (and, with IgnoreStampOffsets, its stamps' own offsets
    // set aside); OldZone is the basis before, by name, for the undo.
    enum class TKind { TimeZone, DaylightSaving, Zone, ShiftPoints } Kind = TKind::ShiftPoints;
    std::int32_t OldTimeZone = 0, NewTimeZone = 0;
    bool OldDaylightSaving = false, NewDaylightSaving = false;
    std::string OldZone, NewZone;
    bool IgnoreStampOffsets = false;
    std::vector<TPointShift> Shifts;
};

// One fault of the clock found from the daily shifts.
struct TTimeFinding {
    enum class TKind { TimeZone, DaylightSaving, Drift, Jump, ConstantShift } Kind = TKind::ConstantShift;
    sunvera::TDateTime FromDate = 0, ToDate = 0; // local dates the finding covers (a jump: FromDate is its first day)
    double AmountMinutes = 0;                    // the shift (drift: over the whole period)
    double DriftSecondsPerDay = 0;               // drift only: the clock gains (positive) or loses
    std::string Text;                            // one line in words
    TTimeCorrection Correction;
};

// Everything the check finds.
struct TPlantCheck {
    std::vector<TDayRow> Days;
    std::vector<TClipSpan> Clipping;
    std::vector<TTimeFinding> TimeFindings;
    double StepMinutes = 0; // main time step of the measured data
    std::string EnergyNote; // how gaps enter the energies
    // What the measured values were taken as, and the plant's constant clock offset when it lies within
    // half a logging step (the place of a mean within its interval): said once here, not per day.
    std::string StampNote;
    std::string Error; // set when the check could not run; then the rest is empty
};

// The time basis the plant's own PV data were read with.
sunvera::TTimeBasis TimeBasisOfPlant(const TCheckPlant& plant);

// Runs the check on measured and expected power (kW, UTC, sorted; expected on the measured times or on
// any grid it can be interpolated from). Needs a regular main step between 1 s and 1 h. measuredGHI
// (W/m², UTC, sorted; none: not given) is measured or satellite GHI: where a day has it, a clear day's GHI
// must be smooth as well.
TPlantCheck RunPlantCheck(const sunvera::TCurve& measured, const sunvera::TCurve& expected, const TCheckPlant& plant,
                          const TCheckSettings& settings = {}, const sunvera::TCurve* measuredGHI = nullptr);

// The day table as CSV: the heading "date,measured_kwh,expected_kwh,ratio_pct,clear,clipped_min,
// missing_min,shift_min,remark", then one line per day (ISO date, decimal points, clear 0/1, an empty
// ratio without expected energy, an empty shift where the day has too little sun, the remark quoted).
std::string DayTableCSV(const std::vector<TDayRow>& days);

// Writes DayTableCSV to path under a temporary name and renames it into place; returns the error text,
// empty on success.
std::string WriteDayTableCSV(const std::string& path, const std::vector<TDayRow>& days);

// The import settings after the correction (unchanged for a shift of points).
TCheckPlant CorrectedPlant(const TCheckPlant& plant, const TTimeCorrection& correction);

// Moves the points of curve by the correction's shifts (nothing for new import settings) and sorts
// nothing: a shift that changes the order of points is left to the caller's Sort.
void ApplyTimeCorrection(sunvera::TCurve& curve, const TTimeCorrection& correction);

// Moves the points back where ApplyTimeCorrection found them (to a few microseconds).
void UndoTimeCorrection(sunvera::TCurve& curve, const TTimeCorrection& correction);

} // namespace sunvera
