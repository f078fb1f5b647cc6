// Zone cases from date/tz: the database's own answers for local times.
#include "zone_cases.h"

#include <date/tz.h>

#include <algorithm>
#include <cstdio>
#include <set>

namespace {

using namespace std::chrono;

// Days picks the local days worth testing in a zone's years, ZoneCases asks the database about
// each quarter hour of them, and ZoneCaseFile writes the result as a data file with the stamps of
// StampText. DaylightSavingDays goes its own way and asks once a day, at noon. Local times are
// plain seconds since 1970 on the wall clock, with no offset applied.
const std::vector<TZoneYears> Zones{
    {"Europe/Berlin", 2019, 2019},     {"Europe/London", 2019, 2019},    {"Europe/Helsinki", 2019, 2019},
    {"America/Denver", 2011, 2012},    {"America/New_York", 2006, 2006}, {"America/New_York", 2008, 2008},
    {"America/Sao_Paulo", 2017, 2018}, {"Australia/Sydney", 2019, 2019}, {"Australia/Adelaide", 2019, 2019},
    {"Asia/Kolkata", 2019, 2019},      {"Asia/Kathmandu", 2019, 2019},   {"Pacific/Chatham", 2019, 2019},
    {"Europe/Moscow", 2010, 2015},
};

// The local days (as days since 1970) on which the zone's offset changes, and two ordinary days a year.
std::set<std::int64_t> Days(const date::time_zone* z, int first, int last) {
    // A set, so the days come out ascending and a change on an ordinary day counts once.
    std::set<std::int64_t> days;
    const date::sys_seconds end{date::sys_days{date::year{last + 1} / 1 / 1}};
    for (int y = first; y <= last; ++y) {
        days.insert(date::sys_days{date::year{y} / 1 / 15}.time_since_epoch().count());
        days.insert(date::sys_days{date::year{y} / 7 / 15}.time_since_epoch().count());
    }
    date::sys_info i = z->get_info(date::sys_days{date::year{first} / 1 / 1});
    // Each period ends where the next begins. A zone without changes in the years has a period
    // reaching past the end, which leaves the ordinary days alone: 2 * 96 = 192 cases for
    // Asia/Kolkata in 2019.
    while (i.end < end) {
        // Berlin in March 2019: the period ends at 01:00 UTC, plus the old offset of one hour
        // gives 02:00 local on the 31st.
        const auto local = i.end + i.offset; // the change in the local time before it
        days.insert(floor<date::days>(local).time_since_epoch().count());
        i = z->get_info(i.end);
    }
    return days;
}

} // namespace

const std::vector<TZoneYears>& CoveredZones() {
    return Zones;
}

std::vector<TZoneCase> ZoneCases(const TZoneYears& zone, bool withMissing) {
    const date::time_zone* z = date::locate_zone(zone.Zone);
    std::vector<TZoneCase> cases;
    for (const std::int64_t day : Days(z, zone.FirstYear, zone.LastYear)) {
        // Holds the second pass until the doubled hour is over. Berlin on 27 October 2019: 02:00
        // to 02:45 go out as 00:00 to 00:45 UTC, then again as 01:00 to 01:45 UTC, and only then
        // 03:00 as 02:00 UTC.
        std::vector<TZoneCase> doubled;
        for (int q = 0; q < 96; ++q) {
            const std::int64_t s = day * 86400 + q * 900;
            const date::local_info li = z->get_info(date::local_seconds{seconds{s}});
            // UTC is local time less the offset: the missing 02:30 in Berlin on 31 March 2019
            // takes the old offset of one hour and becomes 01:30 UTC.
            TZoneCase c{s, s - li.first.offset.count(), false, li.result == date::local_info::nonexistent};
            if (li.result == date::local_info::ambiguous) {
                doubled.push_back({s, s - li.second.offset.count(), true, false});
            } else if (!doubled.empty()) {
                cases.insert(cases.end(), doubled.begin(), doubled.end()); // the second pass follows the first
                doubled.clear();
            }
            if (withMissing || !c.Missing) {
                cases.push_back(c);
            }
        }
        // A doubled stretch that lasts to the day's final quarter hour has no later time to
        // release it.
        cases.insert(cases.end(), doubled.begin(), doubled.end());
    }
    return cases;
}

std::vector<std::pair<std::string, std::string>> DaylightSavingDays(const std::string& zone, int year) {
    const date::time_zone* z = date::locate_zone(zone);
    std::vector<std::pair<std::string, std::string>> stretches;
    bool inside = false;
    std::string last;
    for (date::local_days d{date::year{year} / 1 / 1}; d < date::local_days{date::year{year + 1} / 1 / 1};
         d += date::days{1}) {
        const auto info = z->get_info(d + hours{12});
        // Tests the saving and not the whole offset, so a change of standard time alone opens no
        // stretch.
        const bool saving = info.first.save != minutes{0};
        const std::string day = StampText((d.time_since_epoch().count()) * 86400).substr(0, 10);
        if (saving && !inside) {
            stretches.emplace_back(day, day);
        }
        if (saving) {
            // The end moves on day by day, so a stretch still running on 31 December ends there.
            // Sydney in 2019 gives 1 January to 6 April and 6 October to 31 December.
            stretches.back().second = day;
        }
        inside = saving;
    }
    return stretches;
}

std::string ZoneCaseFile(const std::vector<TZoneCase>& cases, const std::string& value) {
    std::string text = "Date;Time;Power\n";
    for (const TZoneCase& c : cases) {
        const std::string stamp = StampText(c.LocalSeconds);
        // The date fills the first 10 characters and a blank follows, so the time starts at 11.
        text += stamp.substr(0, 10) + ";" + stamp.substr(11) + ";" + value + "\n";
    }
    return text;
}

std::string StampText(std::int64_t seconds) {
    const date::sys_seconds t{std::chrono::seconds{seconds}};
    // floor rounds down also before 1970: -900 falls on day -1 and gives 1969-12-31 23:45, where
    // truncation would give day 0 and a negative time.
    const auto day = floor<date::days>(t);
    const date::year_month_day ymd{day};
    const date::hh_mm_ss hms{t - day};
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u %02d:%02d", static_cast<int>(ymd.year()),
                  static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()),
                  static_cast<int>(hms.hours().count() % 24), static_cast<int>(hms.minutes().count() % 60));
    return text;
}
