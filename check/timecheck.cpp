// The time check: outliers, the daylight-saving step and the time zone; the rest in timecheck_trend.cpp.
#include "check/timecheck.h"

#include "check/checktext.h"
#include "check/daygrid.h"
#include "check/timecheck_dst.h"
#include "check/timecheck_trend.h"

#include <algorithm>
#include <cmath>

namespace sunvera {

namespace {

// Drops days far from the median of their neighbours (three on each side).
std::vector<TDailyShift> WithoutOutliers(const std::vector<TDailyShift>& s) {
    const std::size_t n = s.size();
    std::vector<double> residual(n);
    for (std::size_t i = 0; i < n; ++i) {
        std::vector<double> around;
        // The window counts entries, not calendar days, includes day i itself and shrinks at the
        // ends: the first day is judged against four values.
        for (std::size_t k = i >= 3 ? i - 3 : 0; k < std::min(n, i + 4); ++k) {
            around.push_back(s[k].Minutes);
        }
        residual[i] = s[i].Minutes - Median(around);
    }
    std::vector<double> spread(residual);
    for (double& r : spread) {
        r = std::fabs(r);
    }
    // The factor 1.4826 scales a median absolute deviation to a standard deviation for normal
    // noise. The floor of 0.5 min keeps sigma above zero when most residuals vanish.
    const double sigma = std::max(1.4826 * Median(spread), 0.5);
    std::vector<TDailyShift> kept;
    for (std::size_t i = 0; i < n; ++i) {
        // The 3 min floor decides while sigma is below 0.75 min. A lasting step survives: the
        // first day after it has four of its seven values on the new level, so the median is
        // already there.
        if (std::fabs(residual[i]) <= std::max(4 * sigma, 3.0)) {
            kept.push_back(s[i]);
        }
    }
    return kept;
}

TTimeFinding Finding(TTimeFinding::TKind kind, TDateTime from, TDateTime to, double minutes) {
    TTimeFinding f;
    f.Kind = kind;
    f.FromDate = from;
    f.ToDate = to;
    f.AmountMinutes = minutes;
    return f;
}

double ShareNear(const std::vector<double>& v, double centre) {
    const auto near = std::count_if(v.begin(), v.end(),
                                    [&](double x) { return std::fabs(x - centre) <= TTimeCheckRule::StepTolerance; });
    return v.empty() ? 0 : static_cast<double>(near) / static_cast<double>(v.size());
}

// A shift of whole hours on most days: the data belong to another time zone; removed from s.
void FindTimeZone(std::vector<TDailyShift>& s, const TCheckPlant& plant, std::vector<TTimeFinding>& findings) {
    std::vector<double> all;
    for (const TDailyShift& d : s) {
        all.push_back(d.Minutes);
    }
    const double centre = Median(all);
    const long hours = std::lround(centre / 60);
    // A median of 52 min rounds to 1 h and lies 8 min off it, so it passes; 40 min also rounds to
    // 1 h but lies 20 min off and is refused.
    if (hours == 0 || std::fabs(centre - 60.0 * hours) > TTimeCheckRule::StepTolerance ||
        ShareNear(all, centre) < TTimeCheckRule::MinAgreement) {
        return;
    }
    TTimeFinding f = Finding(TTimeFinding::TKind::TimeZone, s.front().Date, s.back().Date, centre);
    // Late data need a larger offset ahead of UTC: 60 min late with time zone 1 gives 2.
    const auto zone = static_cast<std::int32_t>(plant.TimeZone + hours);
    f.Text = "the data look like " + ZoneText(zone) + ", not " + ZoneText(plant.TimeZone);
    f.Correction.Kind = TTimeCorrection::TKind::TimeZone;
    f.Correction.OldTimeZone = plant.TimeZone;
    f.Correction.NewTimeZone = zone;
    f.Correction.OldDaylightSaving = f.Correction.NewDaylightSaving = plant.DaylightSaving;
    findings.push_back(f);
    // Only the whole hours go; from a centre of 52 min, -8 min stay for FindTrend.
    for (TDailyShift& d : s) {
        d.Minutes -= 60.0 * hours;
    }
}

} // namespace

double Median(std::vector<double> v) {
    if (v.empty()) {
        return 0;
    }
    const std::size_t k = v.size() / 2;
    std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(k), v.end());
    const double upper = v[k];
    if (v.size() % 2 == 1) {
        return upper;
    }
    // After nth_element the first k values are none above v[k], so their maximum is the lower
    // middle one: {4, 1, 3, 2} gives (3 + 2) / 2 = 2.5.
    return 0.5 * (upper + *std::max_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(k)));
}

std::vector<TTimeFinding> FindTimeFaults(std::vector<TDailyShift> shifts, const TCheckPlant& plant, TDateTime firstUTC,
                                         TDateTime lastUTC) {
    std::vector<TTimeFinding> findings;
    // WithoutOutliers takes neighbours by index, and FindTimeZone reads the period from the first
    // and last entry, so date order is required.
    std::sort(shifts.begin(), shifts.end(), [](const TDailyShift& a, const TDailyShift& b) { return a.Date < b.Date; });
    std::vector<TDailyShift> s = WithoutOutliers(shifts);
    if (static_cast<int>(s.size()) < TTimeCheckRule::MinDays) {
        return findings;
    }
    // Each step subtracts what it explains from s. Daylight saving goes first, since a seasonal
    // hour would split the days into two levels and spoil the agreement FindTimeZone asks for.
    FindDaylightSaving(s, plant, firstUTC, lastUTC, findings);
    FindTimeZone(s, plant, findings);
    FindTrend(s, plant, firstUTC, lastUTC, findings);
    return findings;
}

} // namespace sunvera
