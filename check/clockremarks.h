// Which days' clock shifts are worth a remark in the day table: only those beyond the noise of the day's own
// fit and beyond the plant's normal spread from day to day.
#pragma once

#include <optional>
#include <vector>

namespace sunvera {

// The rule, in one place.
struct TClockRemarkRule {
    // Never a remark below this many minutes: the sun's path and the model differ by that much.
    static constexpr double MinMinutes = 5;
    // A shift counts when it lies further from the plant's baseline than this many of its own standard
    // uncertainties (3: 99.7 % for a normal error, so that a table of several hundred days shows about one
    // remark from noise at most) …
    static constexpr double UncertaintyFactor = 3;
    // … and than this many robust standard deviations of the plant's normal spread (1.4826 times the median
    // absolute deviation from the median of the days within ±SpreadDays, so that a daylight-saving step or
    // a jump does not widen it; 3: a clear outlier).
    static constexpr double SpreadFactor = 3;
    static constexpr double SpreadDays = 30;
};

// A day's shift and its standard uncertainty (minutes).
struct TShiftMeasure {
    double Date = 0; // local date
    double Minutes = 0;
    double Uncertainty = 0;
};

// What the remarks rest on, and per day whether its shift is told.
struct TClockRemarks {
    // The plant's constant offset: the median shift when it lies within half a logging step (where a mean
    // over the interval is stamped is seldom known), else 0. A day's shift between 0 and it is normal;
    // beyond, its distance from the nearer of the two counts.
    double BaselineMinutes = 0;
    double SpreadMinutes = 0; // the plant's robust day-to-day spread
    std::vector<bool> Told;   // one per day; false where the day has no shift
};

// Decides the remarks of days in date order (none: the day has too little sun to tell).
TClockRemarks ClockRemarks(const std::vector<std::optional<TShiftMeasure>>& days, double stepMinutes);

} // namespace sunvera
