// The texts of the check: ISO dates, numbers with a decimal point, durations, time zones.
#pragma once

#include "My/datetime.h"

#include <cstdint>
#include <string>

namespace sunvera {

// "2025-03-30" of a date-time (its date part).
std::string IsoDate(sunvera::TDateTime t);

// value with the given decimals and a decimal point whatever the locale ("4.6", "-12", "0.125").
std::string Fixed(double value, int decimals);

// A duration of minutes in words: "45 min", "2 h", "2 h 10 min".
std::string Duration(double minutes);

// A time zone: "UTC", "UTC+2", "UTC-5".
std::string ZoneText(std::int32_t hours);

} // namespace sunvera
