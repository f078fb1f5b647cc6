// What is left of the daily shifts after the daylight-saving step and the time zone: a jump, a drift or a
// constant shift.
#pragma once

#include "check/timecheck.h"

#include <vector>

namespace sunvera {

// Returns the median (0 for an empty list).
double Median(std::vector<double> v);

// Compares three models of the shifts by least squares: one level, a straight line (drift) and two levels
// (a single jump at the best split, at least five days on each side). The noise variance is taken from the
// differences of neighbouring days, which neither a jump nor a drift raises much. A jump or a drift is found
// when it fits best, is large enough, explains TTimeCheckRule::Significance noise variances and, over a year
// or more of shifts, fits better than a wave of one year's period (the model's shape error through the
// seasons); else a constant shift when it is large enough.
void FindTrend(const std::vector<TDailyShift>& s, const TCheckPlant& plant, sunvera::TDateTime firstUTC,
               sunvera::TDateTime lastUTC, std::vector<TTimeFinding>& findings);

} // namespace sunvera
