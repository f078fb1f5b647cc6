// The daylight-saving part of the time check: the calendars of the zone database against the daily shifts.
#include "check/timecheck_dst.h"

#include "check/checktext.h"
#include "check/daygrid.h"
#include "check/timecheck_trend.h"

#include "My/zoneplaces.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <set>

namespace sunvera {

namespace {

// A clock's offset in minutes at local noon of each day from first to last (local dates).
std::vector<int> NoonOffsets(const TTimeBasis& basis, TDateTime first, TDateTime last) {
    TClock clock(basis);
    std::vector<int> v;
    for (TDateTime d = first; d <= last + 0.5; d += 1) {
        v.push_back(static_cast<int>(std::lround(clock.Offset(clock.ToUTC(d + 0.5)) * 1440)));
    }
    return v;
}

bool Changes(const std::vector<int>& offsets) {
    return std::adjacent_find(offsets.begin(), offsets.end(), std::not_equal_to<>()) != offsets.end();
}

// One calendar of days: the zones (and the settings) that keep it, the nearest zone first.
struct TCalendar {
    std::vector<int> Offsets;
    std::string Zone; // the nearest zone of the database keeping it; empty when none does
    double ZoneKm = std::numeric_limits<double>::max();
    bool Own = false;       // the import's own calendar
    bool European = false;  // the European rule on the plant's standard offset
    bool Neighbour = false; // its standard offset is not the plant's: it has to explain the level of the days too
    double Share = 0;       // days that follow it within the tolerance
    double Level = 0;       // minutes the days lie off it besides (the median)
};

// The daily shifts as the logger's clock left them: shift + the offset the import took on that day.
struct TDays {
    std::vector<std::size_t> Index; // of each shift in the calendars' days
    std::vector<double> Raw;        // minutes
    TDateTime First = 0;
};

void Score(const TDays& days, TCalendar& c) {
    std::vector<double> residual;
    for (std::size_t k = 0; k < days.Raw.size(); ++k) {
        residual.push_back(days.Raw[k] - c.Offsets[days.Index[k]]);
    }
    c.Level = Median(residual);
    const auto near = std::count_if(residual.begin(), residual.end(),
                                    [&](double r) { return std::fabs(r - c.Level) <= TTimeCheckRule::StepTolerance; });
    c.Share = residual.empty() ? 0 : static_cast<double>(near) / static_cast<double>(residual.size());
}

// Of two calendars about as good, the import's own, then the one that also explains the level of the days,
// then the one of the nearer zone.
bool Preferred(const TCalendar& c, const TCalendar& best) {
    if (c.Share > best.Share + 0.02 || c.Share < best.Share - 0.02) {
        return c.Share > best.Share;
    }
    if (c.Own != best.Own) {
        return c.Own;
    }
    const long levelC = std::lround(std::fabs(c.Level) / 30), levelBest = std::lround(std::fabs(best.Level) / 30);
    return levelC != levelBest ? levelC < levelBest : c.ZoneKm < best.ZoneKm;
}

double KmToZone(const std::string& zone, const TCheckPlant& plant) {
    for (const TZonePlace& p : ZonePlaces()) {
        if (p.Zone == zone) {
            return DistanceKm(plant.Latitude, plant.Longitude, p.Latitude, p.Longitude);
        }
    }
    return std::numeric_limits<double>::max() / 2;
}

// Every calendar within an hour of the plant's standard offset: the import's, none, the European rule and
// those of the database's zones, each kept once (a logger may keep the clock of the neighbouring zone in
// winter and the plant's in summer).
std::vector<TCalendar> Calendars(const TCheckPlant& plant, const std::vector<int>& own, std::int32_t standard,
                                 TDateTime first, TDateTime last) {
    std::map<std::vector<int>, TCalendar> byDays;
    auto add = [&](const std::vector<int>& offsets, const std::string& zone, bool isOwn, bool european,
                   bool neighbour = false) {
        TCalendar& c = byDays[offsets];
        c.Neighbour = c.Offsets.empty() ? neighbour : c.Neighbour && neighbour;
        c.Offsets = offsets;
        c.Own = c.Own || isOwn;
        c.European = c.European || european;
        const double km = zone.empty() ? c.ZoneKm : KmToZone(zone, plant);
        if (!zone.empty() && (c.Zone.empty() || km < c.ZoneKm)) {
            c.Zone = zone;
            c.ZoneKm = km;
        }
    };
    add(own, {}, true, false);
    TTimeBasis fixed;
    fixed.OffsetMinutes = standard;
    add(NoonOffsets(fixed, first, last), {}, false, false);
    for (const std::int32_t shift : {0, -60, 60}) {
        const TTimeBasis european{TTimeBasis::TKind::EuropeanRule, standard + shift, {}};
        add(NoonOffsets(european, first, last), {}, false, shift == 0, shift != 0);
    }
    const TDateTime middle = 0.5 * (first + last);
    for (const std::string& name : ZoneNames()) {
        TTimeBasis zone;
        zone.Kind = TTimeBasis::TKind::Zone;
        zone.Zone = name;
        TClock clock(zone);
        const long apart = std::lround(clock.StandardOffset(middle) * 1440) - standard;
        if (std::abs(apart) <= 60) {
            add(NoonOffsets(zone, first, last), name, false, false, apart != 0);
        }
    }
    std::vector<TCalendar> v;
    for (auto& [days, c] : byDays) {
        v.push_back(c);
    }
    return v;
}

struct TRun {
    TDateTime From = 0, To = 0;
    int Minutes = 0; // positive: the data come late
};

std::vector<TRun> Runs(const std::vector<int>& difference, TDateTime first) {
    std::vector<TRun> runs;
    for (std::size_t i = 0; i < difference.size(); ++i) {
        const TDateTime day = first + static_cast<double>(i);
        if (difference[i] == 0) {
            continue;
        }
        if (!runs.empty() && runs.back().Minutes == difference[i] && runs.back().To == day - 1) {
            runs.back().To = day;
        } else {
            runs.push_back({day, day, difference[i]});
        }
    }
    return runs;
}

// "60 min late from 2011-04-15 to 2011-11-05 and from 2012-03-11 to 2012-11-03".
std::string RunsText(const std::vector<TRun>& runs) {
    std::string out;
    for (const int sign : {1, -1}) {
        std::map<int, std::vector<const TRun*>> bySize;
        for (const TRun& r : runs) {
            if ((r.Minutes > 0) == (sign > 0)) {
                bySize[std::abs(r.Minutes)].push_back(&r);
            }
        }
        for (const auto& [size, list] : bySize) {
            out += (out.empty() ? "" : " and ") + std::to_string(size) + (sign > 0 ? " min late" : " min early");
            for (std::size_t k = 0; k < list.size(); ++k) {
                out += std::string(k == 0                 ? ""
                                   : k + 1 == list.size() ? " and"
                                                          : ",") +
                       " from " + IsoDate(list[k]->From) + " to " + IsoDate(list[k]->To);
            }
        }
    }
    return out;
}

TTimeCorrection ZoneCorrection(const TCheckPlant& plant, const std::string& zone) {
    TTimeCorrection c;
    c.Kind = TTimeCorrection::TKind::Zone;
    c.OldTimeZone = plant.TimeZone;
    c.OldDaylightSaving = plant.DaylightSaving;
    c.OldZone = plant.Zone;
    c.NewZone = zone;
    TCheckPlant corrected = plant;
    corrected.Zone = zone;
    LegacySettings(TimeBasisOfPlant(corrected), c.NewTimeZone, c.NewDaylightSaving);
    return c;
}

TTimeCorrection SwitchCorrection(const TCheckPlant& plant, bool daylightSaving) {
    TTimeCorrection c;
    c.Kind = TTimeCorrection::TKind::DaylightSaving;
    c.OldTimeZone = c.NewTimeZone = plant.TimeZone;
    c.OldDaylightSaving = plant.DaylightSaving;
    c.NewDaylightSaving = daylightSaving;
    return c;
}

// The words and the correction of a calendar that fits better than the import's own.
void SayCalendar(const TCheckPlant& plant, bool ownChanges, const TCalendar& best, std::int32_t standard,
                 const std::string& runs, TTimeFinding& f) {
    const bool legacy = plant.Zone.empty();
    const std::string zone =
        best.Zone.empty() ? TimeBasisText(TTimeBasis{TTimeBasis::TKind::Offset, standard, {}}) : best.Zone;
    const bool bestChanges = Changes(best.Offsets);
    if (plant.StampOffsets) {
        f.Text = "the logger's clock followed daylight saving (" + zone +
                 ") while its stamps claim a fixed offset: " + runs + "; read the file with the zone " + zone +
                 " and without the stamps' offsets";
        f.Correction = ZoneCorrection(plant, zone);
        f.Correction.IgnoreStampOffsets = true;
    } else if (!ownChanges && legacy && best.European) {
        f.Text = "the data follow daylight saving, which is not set: " + runs + "; switch daylight saving on";
        f.Correction = SwitchCorrection(plant, true);
    } else if (!ownChanges) {
        f.Text = "the data follow the daylight saving of " + zone + ", which is not set: " + runs +
                 "; read them with the zone " + zone;
        f.Correction = ZoneCorrection(plant, zone);
    } else if (!bestChanges && legacy) {
        f.Text = "daylight saving is set, but the data keep standard time: " + runs + "; switch daylight saving off";
        f.Correction = SwitchCorrection(plant, false);
    } else if (!bestChanges) {
        f.Text = "daylight saving is set (" + TimeBasisText(TimeBasisOfPlant(plant)) +
                 "), but the data keep standard time: " + runs + "; read them as " + zone;
        f.Correction = ZoneCorrection(plant, zone);
    } else {
        f.Text = "the data follow the daylight saving of " + zone + ", not that of " +
                 TimeBasisText(TimeBasisOfPlant(plant)) + ": " + runs + "; read them with the zone " + zone;
        f.Correction = ZoneCorrection(plant, zone);
    }
}

TDays DaysOf(const std::vector<TDailyShift>& s, const std::vector<int>& own, TDateTime first) {
    TDays days;
    days.First = first;
    for (const TDailyShift& d : s) {
        const auto i = static_cast<std::ptrdiff_t>(std::lround(d.Date - first));
        if (i >= 0 && static_cast<std::size_t>(i) < own.size()) {
            days.Index.push_back(static_cast<std::size_t>(i));
            days.Raw.push_back(d.Minutes + own[static_cast<std::size_t>(i)]);
        }
    }
    return days;
}

// The calendar that fits the days best, of those not a whole offset away from the import's own on every day
// (a question of the zone, not of daylight saving); nullptr when none fits better than the import's own.
const TCalendar* BestCalendar(std::vector<TCalendar>& calendars, const TDays& days, const std::vector<int>& own) {
    const TCalendar* ownCalendar = nullptr;
    for (TCalendar& c : calendars) {
        Score(days, c);
        ownCalendar = c.Own ? &c : ownCalendar;
    }
    auto constantlyApart = [&](const TCalendar& c) {
        std::set<int> apart;
        for (const std::size_t i : days.Index) {
            apart.insert(c.Offsets[i] - own[i]);
        }
        return !c.Own && (apart.size() <= 1 || (c.Neighbour && std::fabs(c.Level) > TTimeCheckRule::StepTolerance));
    };
    const TCalendar* best = nullptr;
    for (const TCalendar& c : calendars) {
        if (!constantlyApart(c)) {
            best = best == nullptr || Preferred(c, *best) ? &c : best;
        }
    }
    if (best == nullptr || best->Own || best->Share < TTimeCheckRule::MinAgreement ||
        best->Share <= ownCalendar->Share) {
        return nullptr;
    }
    return best;
}

// Whether the days on which the calendars differ follow the better one, with some days of each kind.
bool DifferingDaysFollow(const TDays& days, const TCalendar& best, const std::vector<int>& difference) {
    std::size_t differing = 0, following = 0;
    for (std::size_t k = 0; k < days.Index.size(); ++k) {
        const std::size_t i = days.Index[k];
        if (difference[i] != 0) {
            ++differing;
            following += std::fabs(days.Raw[k] - best.Offsets[i] - best.Level) <= TTimeCheckRule::StepTolerance;
        }
    }
    return differing >= 5 && days.Index.size() - differing >= 5 &&
           static_cast<double>(following) >= TTimeCheckRule::MinAgreement * static_cast<double>(differing);
}

// The calendar the shifts follow, when it is clearly not the import's own; true with the finding added.
bool FindCalendar(std::vector<TDailyShift>& s, const TCheckPlant& plant, TDateTime first, TDateTime last,
                  std::vector<TTimeFinding>& findings) {
    TClock plantClock(TimeBasisOfPlant(plant));
    const auto standard = static_cast<std::int32_t>(std::lround(plantClock.StandardOffset(first) * 1440));
    TTimeBasis fixed;
    fixed.OffsetMinutes = standard;
    // Stamps with their own offset were taken as they are: the import applied one offset all year.
    const std::vector<int> own = NoonOffsets(plant.StampOffsets ? fixed : TimeBasisOfPlant(plant), first, last);
    const TDays days = DaysOf(s, own, first);
    std::vector<TCalendar> calendars = Calendars(plant, own, standard, first, last);
    const TCalendar* best = BestCalendar(calendars, days, own);
    if (best == nullptr) {
        return false;
    }
    std::vector<int> difference(own.size());
    for (std::size_t i = 0; i < own.size(); ++i) {
        difference[i] = best->Offsets[i] - own[i];
    }
    if (!DifferingDaysFollow(days, *best, difference)) {
        return false;
    }
    const std::vector<TRun> runs = Runs(difference, first);
    TTimeFinding f;
    f.Kind = TTimeFinding::TKind::DaylightSaving;
    f.FromDate = runs.front().From;
    f.ToDate = runs.back().To;
    f.AmountMinutes = runs.front().Minutes;
    SayCalendar(plant, Changes(own) && !plant.StampOffsets, *best, standard, RunsText(runs), f);
    findings.push_back(f);
    for (TDailyShift& d : s) {
        const auto i = static_cast<std::ptrdiff_t>(std::lround(d.Date - first));
        if (i >= 0 && static_cast<std::size_t>(i) < difference.size()) {
            d.Minutes -= difference[static_cast<std::size_t>(i)];
        }
    }
    return true;
}

double ShareNear(const std::vector<double>& v, double centre) {
    const auto near = std::count_if(v.begin(), v.end(),
                                    [&](double x) { return std::fabs(x - centre) <= TTimeCheckRule::StepTolerance; });
    return v.empty() ? 0 : static_cast<double>(near) / static_cast<double>(v.size());
}

// The points of the daylight-saving spans of basis between firstUTC and lastUTC, to move by minutes.
std::vector<TPointShift> SpanShifts(const TTimeBasis& basis, std::int32_t standardMinutes, TDateTime firstUTC,
                                    TDateTime lastUTC, double minutes) {
    TClock clock(basis);
    std::vector<TPointShift> shifts;
    TDateTime t = firstUTC;
    for (int guard = 0; t <= lastUTC && guard < 1000; ++guard) {
        const TClock::TSpan span = clock.SpanAt(UnixSeconds(t));
        const TDateTime end = std::min(DateTimeOfUnixSeconds(span.End), lastUTC + 1);
        if (span.Offset + span.Extra > standardMinutes * 60) {
            shifts.push_back({std::max(DateTimeOfUnixSeconds(span.Begin), firstUTC - 1), end, minutes, 0});
        }
        t = end;
    }
    return shifts;
}

// A step of one hour on the import's own daylight-saving days (the European rule when it applies none):
// daylight saving applied twice, or a clock that runs against it.
void FindStep(std::vector<TDailyShift>& s, const TCheckPlant& plant, TDateTime first, TDateTime last,
              TDateTime firstUTC, TDateTime lastUTC, std::vector<TTimeFinding>& findings) {
    TTimeBasis basis = TimeBasisOfPlant(plant);
    TClock plantClock(basis);
    const auto standard = static_cast<std::int32_t>(std::lround(plantClock.StandardOffset(first) * 1440));
    std::vector<int> offsets = NoonOffsets(basis, first, last);
    const bool own = Changes(offsets) && !plant.StampOffsets;
    if (!own) {
        basis = TTimeBasis{TTimeBasis::TKind::EuropeanRule, standard, {}};
        offsets = NoonOffsets(basis, first, last);
    }
    std::vector<double> summer, winter;
    for (const TDailyShift& d : s) {
        const auto i = static_cast<std::size_t>(std::max(0L, std::lround(d.Date - first)));
        (i < offsets.size() && offsets[i] != standard ? summer : winter).push_back(d.Minutes);
    }
    if (summer.size() < 5 || winter.size() < 5) {
        return;
    }
    const double step = Median(summer) - Median(winter);
    if (std::fabs(std::fabs(step) - 60) > TTimeCheckRule::StepTolerance ||
        ShareNear(summer, Median(summer)) < TTimeCheckRule::MinAgreement ||
        ShareNear(winter, Median(winter)) < TTimeCheckRule::MinAgreement || own != (step > 0)) {
        return;
    }
    const int sign = step > 0 ? 1 : -1;
    std::vector<int> difference(offsets.size());
    for (std::size_t i = 0; i < offsets.size(); ++i) {
        difference[i] = offsets[i] != standard ? 60 * sign : 0;
    }
    const std::vector<TRun> runs = Runs(difference, first);
    TTimeFinding f;
    f.Kind = TTimeFinding::TKind::DaylightSaving;
    f.FromDate = runs.front().From;
    f.ToDate = runs.back().To;
    f.AmountMinutes = step;
    f.Text = sign > 0
                 ? "daylight saving applied twice (by the logger and on import): " + RunsText(runs) +
                       "; shift those points 60 min back"
                 : "the data run against daylight saving: " + RunsText(runs) + "; shift those points 60 min forward";
    f.Correction.OldTimeZone = f.Correction.NewTimeZone = plant.TimeZone;
    f.Correction.OldDaylightSaving = f.Correction.NewDaylightSaving = plant.DaylightSaving;
    f.Correction.OldZone = f.Correction.NewZone = plant.Zone;
    f.Correction.Shifts = SpanShifts(basis, standard, firstUTC, lastUTC, 60.0 * sign);
    findings.push_back(f);
    for (TDailyShift& d : s) {
        const auto i = static_cast<std::size_t>(std::max(0L, std::lround(d.Date - first)));
        d.Minutes -= i < difference.size() ? difference[i] : 0;
    }
}

} // namespace

void FindDaylightSaving(std::vector<TDailyShift>& s, const TCheckPlant& plant, TDateTime firstUTC, TDateTime lastUTC,
                        std::vector<TTimeFinding>& findings) {
    TLocalClock clock(plant);
    const TDateTime first = std::floor(firstUTC + clock.Offset(firstUTC));
    const TDateTime last = std::floor(lastUTC + clock.Offset(lastUTC));
    if (s.empty() || !(last >= first) || last - first > 40 * 366) {
        return;
    }
    if (!FindCalendar(s, plant, first, last, findings)) {
        FindStep(s, plant, first, last, firstUTC, lastUTC, findings);
    }
}

} // namespace sunvera
