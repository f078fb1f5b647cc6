// The work on one local day of the grid: energies and gaps, the time shift from the flanks.
#pragma once

#include "check/daygrid.h"

#include <limits>
#include <string>
#include <vector>

namespace sunvera {

// The energies of a day and what is missing in its daylight.
struct TDayEnergy {
    double MeasuredKWh = 0, ExpectedKWh = 0;
    double MissingMinutes = 0;
    std::string FirstGap; // "09:00–11:30": the first daylight gap too long to count energy across
    int MoreGaps = 0;     // further such gaps
    bool NoData = false;  // no valid measured value in the daylight
};

// Integrates measured and expected power (trapezoids, kW · h) over the intervals between neighbouring
// valid measured cells that lie at most settings.GapLimitSteps apart; counts the daylight cells without a
// valid measured value.
TDayEnergy DayEnergy(const TGrid& grid, const TDayGrid& day, const TCheckSettings& settings);

// The lag of best match between measured and expected on the flanks of a day.
struct TDayShift {
    bool Enough = false;     // the flanks match well enough to tell the shift
    int Lag = 0;             // cells by which measured comes later, rounded
    double ShiftMinutes = 0; // the same, refined between cells
    double Scale = 0;        // measured / expected on the flanks at the best lag
    double FlankNRMS = 1;    // RMS of measured − Scale · expected over the mean of Scale · expected
    // Standard uncertainty of ShiftMinutes (minutes), three parts added in quadrature: the flank misfit
    // turned into time by the flanks' mean relative slope, half the difference of the morning's and the
    // afternoon's own shifts, and the stamp's place within the logging interval (uniform: step / √12).
    double UncertaintyMinutes = 0;
};

// Finds the lag (within ±3 h) at which measured best matches a multiple of expected on the cells where
// expected lies between 10 % and 70 % of its maximum of the day (the morning and afternoon flanks, both
// needed, not the flat top that clipping may cut); coarse on 15- and 5-minute lags, then cell by cell, then between
// cells with measured interpolated linearly.
TDayShift DayShift(const TGrid& grid, const TDayGrid& day);

// Expected of the day's cell j − lag (not a number outside the day).
inline double Aligned(const TGrid& grid, const TDayGrid& day, int j, int lag) {
    const int k = j - lag;
    return k >= 0 && k < day.Cells ? grid.E[day.Offset + static_cast<std::size_t>(k)]
                                   : std::numeric_limits<double>::quiet_NaN();
}

} // namespace sunvera
