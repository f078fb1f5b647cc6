// The series of the check on a regular time grid, cut into the days of the plant's local calendar.
#pragma once

#include "check/plantcheck.h"

#include <cstddef>
#include <string>
#include <vector>

namespace sunvera {

// One local day of the grid: cells Offset … Offset + Cells − 1, cell j at StartUTC + j · step.
struct TDayGrid {
    sunvera::TDateTime Date = 0;     // local midnight
    sunvera::TDateTime StartUTC = 0; // UTC of local midnight
    std::size_t Offset = 0;
    int Cells = 0;
    int RiseCell = 0, SetCell = -1; // cells with the sun above DaylightHeight: RiseCell … SetCell
};

// Sun height (°) from which a missing measured value counts as missing daylight: below it a plant makes about
// 1 % of its power, and loggers that sleep at night often wake only then.
constexpr double DaylightHeight = 3;

// Measured and expected power (kW) per cell; not a number where a curve has no value.
struct TGrid {
    TCheckPlant Plant;
    double Step = 0; // days
    std::vector<TDayGrid> Days;
    std::vector<double> M, E;
    std::vector<double> G; // measured GHI (W/m²) per cell where given; empty without it
    std::string Error;
};

// The plant's local clock: its offset against UTC (days) at a UTC instant, by the time basis of the import.
class TLocalClock {
public:
    explicit TLocalClock(const TCheckPlant& plant) : m_clock(TimeBasisOfPlant(plant)) {}
    // Days to add to the UTC instant for local time; keeps the offset in force until its next change.
    double Offset(sunvera::TDateTime utc) const { return m_clock.Offset(utc); }
    // UTC of local midnight starting the local date.
    sunvera::TDateTime MidnightUTC(sunvera::TDateTime localDate) const { return m_clock.ToUTC(localDate); }

private:
    mutable sunvera::TClock m_clock;
};

// Returns the main step (days) of a sorted curve: DXMain when set, else the most frequent step.
double MainStep(const sunvera::TCurve& c);

// Puts both curves on the grid of the measured main step from the first to the last measured local day.
// Measured markers (TCheckSettings::MissingMarker) become gaps; expected is interpolated across holes of
// up to 30 minutes. Sets Error when the measured data have no usable step.
TGrid BuildGrid(const sunvera::TCurve& measured, const sunvera::TCurve& expected, const TCheckPlant& plant,
                const TCheckSettings& settings, const sunvera::TCurve* measuredGHI = nullptr);

// Returns the local time of day "HH:MM" of cell j (may be fractional) of a day, by the import's rule.
std::string CellClock(const TGrid& grid, const TDayGrid& day, double j);

// True for a finite number.
inline bool Has(double v) {
    return v == v && v - v == 0;
}

// The calendar year of t (0 for a value that is no date).
int YearOf(sunvera::TDateTime t);

} // namespace sunvera
