// The curve loader for analysed data files (TCurve::LoadFromCSVFile, declared in curve.h), the
// conversion of local times to UTC and the search for a date inside a text.
#pragma once

#include "My/curve.h"
#include "My/datetime.h"

#include <cstdint>
#include <string>

namespace sunvera {

// Local time to UTC by the fixed European rule: daylight saving from the last Sunday of March 03:00
// (inclusive) to the last Sunday of October 03:00 (exclusive) local, one hour ahead; timeZone is the
// standard offset in hours. dstStart and dstEnd receive that year's period bounds (local). The
// doubled hour 02:00-03:00 of the October change is taken as daylight-saving time. A time whose year
// cannot be decoded gets no daylight saving and zero bounds.
TDateTime TimeToUTC(TDateTime time, std::int32_t timeZone, TDateTime& dstStart, TDateTime& dstEnd);

// Looks for a date in s (as in a file name): windows of 10, 9, 8 and 7 characters, each from the
// left, read by IsDate or as compact yyyymmdd by IsSpecialDate. date receives that day at midnight.
// False for a trimmed s shorter than 10 characters or without a date.
bool DateContained(const std::string& s, TDateTime& date);

} // namespace sunvera
