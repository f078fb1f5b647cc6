// The time check: faults of the logger's clock and of the import's time settings, found from the series
// of daily shifts between measured and expected power.
#pragma once

#include "check/plantcheck.h"

#include <vector>

namespace sunvera {

// The shift of one day with enough sun: minutes by which measured comes later than expected.
struct TDailyShift {
    sunvera::TDateTime Date = 0; // local date
    double Minutes = 0;
};

// The thresholds of the time check, in one place.
struct TTimeCheckRule {
    static constexpr int MinDays = 10;               // days with a shift needed for any finding
    static constexpr double StepTolerance = 15;      // min: a daylight-saving step or a zone is 60 ± this
    static constexpr double MinAgreement = 0.7;      // share of days that must follow a step or a zone
    static constexpr double MinJumpMinutes = 5;      // a smaller single jump is not reported
    static constexpr double MinDriftMinutes = 4;     // drift over the whole period
    static constexpr double MinConstantMinutes = 10; // a constant shift below whole hours (interval stamps
                                                     // of 15-minute loggers give 7.5 min)
    static constexpr double Significance = 100;      // the model must explain this many noise variances
};

// Finds, in this order, a step of one hour at the daylight-saving dates, a time zone off by whole hours,
// then on what is left either a single jump, a slow drift or a constant shift. Outlying days (more than
// four robust deviations from the median of their seven neighbours) are left out. firstUTC and lastUTC
// bound the measured data, for the corrections.
std::vector<TTimeFinding> FindTimeFaults(std::vector<TDailyShift> shifts, const TCheckPlant& plant,
                                         sunvera::TDateTime firstUTC, sunvera::TDateTime lastUTC);

} // namespace sunvera
