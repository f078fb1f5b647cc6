// The daylight-saving part of the time check: which zone's calendar the logger's clock followed, read
// from the days on which the measured power comes an hour late or early.
#pragma once

#include "check/timecheck.h"

#include <vector>

namespace sunvera {

// Compares the daily shifts with the clock of every zone of the database that keeps the plant's standard
// offset (and with no daylight saving at all). When a calendar other than the one the import applied
// fits the days clearly better, the finding names that zone and its dates, and its correction reads the
// file with that zone; else a step of one hour on the import's own daylight-saving days (applied twice,
// or against the clock) shifts those points. What is found is taken out of s.
void FindDaylightSaving(std::vector<TDailyShift>& s, const TCheckPlant& plant, sunvera::TDateTime firstUTC,
                        sunvera::TDateTime lastUTC, std::vector<TTimeFinding>& findings);

} // namespace sunvera
