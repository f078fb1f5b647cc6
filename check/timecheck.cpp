// The time check: outliers, the daylight-saving step and the time zone; the rest in timecheck_trend.cpp.
#include "check/timecheck.h"

#include "check/checktext.h"
#include "check/daygrid.h"
#include "check/timecheck_trend.h"

#include "My/loader_line.h"

#include <algorithm>
#include <cmath>

using namespace sunvera;

namespace {

constexpr double Hour = 1.0 / 24;

// Drops days far from the median of their neighbours (three on each side).
std::vector<TDailyShift> WithoutOutliers(const std::vector<TDailyShift>& s) {
    const std::size_t n = s.size();
    std::vector<double> residual(n);
    for (std::size_t i = 0; i < n; ++i) {
        std::vector<double> around;
        for (std::size_t k = i >= 3 ? i - 3 : 0; k < std::min(n, i + 4); ++k) {
            around.push_back(s[k].Minutes);
        }
        residual[i] = s[i].Minutes - Median(around);
    }
    std::vector<double> spread(residual);
    for (double& r : spread) {
        r = std::fabs(r);
    }
    const double sigma = std::max(1.4826 * Median(spread), 0.5);
    std::vector<TDailyShift> kept;
    for (std::size_t i = 0; i < n; ++i) {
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

// The daylight-saving periods (local dates) of the years between first and last, cut to that range.
std::vector<std::pair<TDateTime, TDateTime>> Periods(TDateTime first, TDateTime last) {
    std::vector<std::pair<TDateTime, TDateTime>> p;
    for (int y = YearOf(first); y <= YearOf(last) && y > 0; ++y) {
        TDateTime start = 0;
        TDateTime end = 0;
        DaylightSavingPeriod(y, start, end);
        const TDateTime from = std::max(std::floor(start), first);
        const TDateTime to = std::min(std::floor(end) - 1, last);
        if (from <= to) {
            p.emplace_back(from, to);
        }
    }
    return p;
}

TTimeCorrection DaylightSavingCorrection(const TCheckPlant& plant, int sign, TDateTime first, TDateTime last) {
    TTimeCorrection c;
    c.OldTimeZone = c.NewTimeZone = plant.TimeZone;
    c.OldDaylightSaving = plant.DaylightSaving;
    if (plant.DaylightSaving == (sign < 0)) {
        c.Kind = TTimeCorrection::TKind::DaylightSaving;
        c.NewDaylightSaving = !plant.DaylightSaving;
        return c;
    }
    c.NewDaylightSaving = plant.DaylightSaving;
    for (int y = YearOf(first); y <= YearOf(last) && y > 0; ++y) {
        TDateTime start = 0;
        TDateTime end = 0;
        DaylightSavingPeriod(y, start, end);
        const double toUTC = Hour + plant.TimeZone * Hour;
        c.Shifts.push_back({start - toUTC, end - toUTC, 60.0 * sign, 0});
    }
    return c;
}

std::string DaylightSavingText(const TCheckPlant& plant, int sign, const std::string& dates) {
    const std::string amount = sign > 0 ? "60 min late " : "60 min early ";
    if (plant.DaylightSaving && sign < 0) {
        return "daylight saving is set, but the data keep standard time: " + amount + dates +
               "; switch daylight saving off";
    }
    if (!plant.DaylightSaving && sign > 0) {
        return "the data follow daylight saving, which is not set: " + amount + dates + "; switch daylight saving on";
    }
    if (sign > 0) {
        return "daylight saving applied twice (by the logger and on import): " + amount + dates +
               "; shift those points 60 min back";
    }
    return "the data run against daylight saving: " + amount + dates + "; shift those points 60 min forward";
}

// A step of one hour between the days inside and outside the daylight-saving periods; removed from s.
void FindDaylightSaving(std::vector<TDailyShift>& s, const TCheckPlant& plant, TDateTime firstUTC, TDateTime lastUTC,
                        std::vector<TTimeFinding>& findings) {
    std::vector<double> summer, winter;
    for (const TDailyShift& d : s) {
        (InDaylightSavingPeriod(d.Date) ? summer : winter).push_back(d.Minutes);
    }
    if (summer.size() < 5 || winter.size() < 5) {
        return;
    }
    const double ms = Median(summer);
    const double mw = Median(winter);
    const double step = ms - mw;
    if (std::fabs(std::fabs(step) - 60) > TTimeCheckRule::StepTolerance ||
        ShareNear(summer, ms) < TTimeCheckRule::MinAgreement || ShareNear(winter, mw) < TTimeCheckRule::MinAgreement) {
        return;
    }
    const int sign = step > 0 ? 1 : -1;
    TLocalClock clock(plant);
    const TDateTime first = std::floor(firstUTC + clock.Offset(firstUTC));
    const TDateTime last = std::floor(lastUTC + clock.Offset(lastUTC));
    const auto periods = Periods(first, last);
    if (periods.empty()) {
        return;
    }
    TTimeFinding f = Finding(TTimeFinding::TKind::DaylightSaving, periods.front().first, periods.back().second, step);
    std::string dates = "from " + IsoDate(periods.front().first) + " to " + IsoDate(periods.front().second);
    dates += periods.size() > 1 ? " and in each year after" : "";
    f.Text = DaylightSavingText(plant, sign, dates);
    f.Correction = DaylightSavingCorrection(plant, sign, first, last);
    findings.push_back(f);
    for (TDailyShift& d : s) {
        d.Minutes -= InDaylightSavingPeriod(d.Date) ? 60.0 * sign : 0;
    }
}

// A shift of whole hours on most days: the data belong to another time zone; removed from s.
void FindTimeZone(std::vector<TDailyShift>& s, const TCheckPlant& plant, std::vector<TTimeFinding>& findings) {
    std::vector<double> all;
    for (const TDailyShift& d : s) {
        all.push_back(d.Minutes);
    }
    const double centre = Median(all);
    const long hours = std::lround(centre / 60);
    if (hours == 0 || std::fabs(centre - 60.0 * hours) > TTimeCheckRule::StepTolerance ||
        ShareNear(all, centre) < TTimeCheckRule::MinAgreement) {
        return;
    }
    TTimeFinding f = Finding(TTimeFinding::TKind::TimeZone, s.front().Date, s.back().Date, centre);
    const auto zone = static_cast<std::int32_t>(plant.TimeZone + hours);
    f.Text = "the data look like " + ZoneText(zone) + ", not " + ZoneText(plant.TimeZone);
    f.Correction.Kind = TTimeCorrection::TKind::TimeZone;
    f.Correction.OldTimeZone = plant.TimeZone;
    f.Correction.NewTimeZone = zone;
    f.Correction.OldDaylightSaving = f.Correction.NewDaylightSaving = plant.DaylightSaving;
    findings.push_back(f);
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
    return 0.5 * (upper + *std::max_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(k)));
}

bool InDaylightSavingPeriod(TDateTime date) {
    TDateTime start = 0;
    TDateTime end = 0;
    DaylightSavingPeriod(YearOf(date), start, end);
    return date >= std::floor(start) && date < std::floor(end);
}

std::vector<TTimeFinding> FindTimeFaults(std::vector<TDailyShift> shifts, const TCheckPlant& plant, TDateTime firstUTC,
                                         TDateTime lastUTC) {
    std::vector<TTimeFinding> findings;
    std::sort(shifts.begin(), shifts.end(), [](const TDailyShift& a, const TDailyShift& b) { return a.Date < b.Date; });
    std::vector<TDailyShift> s = WithoutOutliers(shifts);
    if (static_cast<int>(s.size()) < TTimeCheckRule::MinDays) {
        return findings;
    }
    FindDaylightSaving(s, plant, firstUTC, lastUTC, findings);
    FindTimeZone(s, plant, findings);
    FindTrend(s, plant, firstUTC, lastUTC, findings);
    return findings;
}
