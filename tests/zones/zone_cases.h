// Cases of local time against UTC taken from the zone database itself (date/tz on the system's
// zoneinfo), for the zones and years whose rules the tests cover: every local quarter hour of each
// change day and of two ordinary days, with the UTC the database gives.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

struct TZoneYears {
    const char* Zone;
    int FirstYear, LastYear;
};

// Europe/Berlin, Europe/London, Europe/Helsinki, America/Denver, America/New_York (2006 and 2008, before
// and after the US change of 2007), America/Sao_Paulo, Australia/Sydney, Australia/Adelaide, Asia/Kolkata,
// Asia/Kathmandu, Pacific/Chatham, Europe/Moscow 2010–2015.
const std::vector<TZoneYears>& CoveredZones();

struct TZoneCase {
    std::int64_t LocalSeconds = 0; // local wall-clock time as seconds since 1970-01-01 00:00
    std::int64_t UTCSeconds = 0;   // its UTC by the database
    bool SecondPass = false;       // written the second time through a doubled hour
    bool Missing = false;          // inside the missing hour of a spring change
};

// Every local quarter hour of each day on which the zone's offset changes in the years, and of 15 January
// and 15 July of each year, in the order a logger writes them (a doubled hour twice). The database's
// answer: a unique time by its offset, the first pass through a doubled hour by the earlier offset and the
// second by the later one, a missing time by the offset before the change. withMissing: keep the missing
// times (a logger that keeps its clock writes none).
std::vector<TZoneCase> ZoneCases(const TZoneYears& zone, bool withMissing);

// The local dates ("yyyy-mm-dd") of the first and of the last day of each daylight-saving stretch of the
// zone that lies in the year, by the database (a day counts by its noon); a stretch over the new year is cut.
std::vector<std::pair<std::string, std::string>> DaylightSavingDays(const std::string& zone, int year);

// "yyyy-mm-dd hh:nn" of seconds since 1970.
std::string StampText(std::int64_t seconds);

// A data file of the cases as a logger writes them: the heading "Date;Time;Power", then
// "yyyy-mm-dd;hh:nn;value" a line.
std::string ZoneCaseFile(const std::vector<TZoneCase>& cases, const std::string& value = "1");
