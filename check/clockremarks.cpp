// The significance of a day's clock shift against its own uncertainty and the plant's spread.
#include "check/clockremarks.h"

#include "check/timecheck_trend.h"

#include <algorithm>
#include <cmath>

namespace sunvera {

using R = TClockRemarkRule;

TClockRemarks ClockRemarks(const std::vector<std::optional<TShiftMeasure>>& days, double stepMinutes) {
    TClockRemarks r;
    r.Told.assign(days.size(), false);
    std::vector<double> shifts;
    std::vector<std::size_t> index;
    // Shifts are packed without the days that have none; index leads from a packed position back
    // to its day.
    for (std::size_t i = 0; i < days.size(); ++i) {
        if (days[i]) {
            shifts.push_back(days[i]->Minutes);
            index.push_back(i);
        }
    }
    if (shifts.empty()) {
        return r;
    }
    const double median = Median(shifts);
    // With 15-minute steps a median of 6 stays the baseline, but 9 exceeds 7.5 and gives 0, so the
    // whole offset then counts as shift.
    r.BaselineMinutes = std::fabs(median) <= 0.5 * stepMinutes ? median : 0;
    std::vector<double> deviation;
    std::vector<double> around;
    const std::size_t n = shifts.size();
    // The window lo to hi − 1 only moves forward, which needs ascending dates; it holds day i
    // itself, so it is not empty.
    for (std::size_t i = 0, lo = 0, hi = 0; i < n; ++i) {
        const double date = days[index[i]]->Date;
        while (days[index[lo]]->Date < date - R::SpreadDays) {
            ++lo;
        }
        while (hi < n && days[index[hi]]->Date <= date + R::SpreadDays) {
            ++hi;
        }
        around.assign(shifts.begin() + static_cast<std::ptrdiff_t>(lo),
                      shifts.begin() + static_cast<std::ptrdiff_t>(hi));
        deviation.push_back(std::fabs(shifts[i] - Median(around)));
    }
    r.SpreadMinutes = 1.4826 * Median(deviation);
    const double low = std::min(0.0, r.BaselineMinutes), high = std::max(0.0, r.BaselineMinutes);
    for (std::size_t i = 0; i < n; ++i) {
        const TShiftMeasure& s = *days[index[i]];
        // With a baseline of 6, shifts of 4, 13 and −3 minutes lie 0, 7 and 3 outside the range.
        const double off = std::max({low - s.Minutes, s.Minutes - high, 0.0});
        // All three limits must hold: 7 minutes off with uncertainty 2 and spread 2.5 passes 5 and
        // 6 but fails 7.5.
        r.Told[index[i]] = off >= R::MinMinutes && off > R::UncertaintyFactor * s.Uncertainty &&
                           off > R::SpreadFactor * r.SpreadMinutes;
    }
    return r;
}

} // namespace sunvera
