// The curve loader for analysed data files (TCurve::LoadFromCSVFile, declared in curve.h) and the
// search for a date inside a text.
#pragma once

#include "My/curve.h"
#include "My/datetime.h"

#include <cstdint>
#include <string>

namespace sunvera {

// Looks for a date in s (as in a file name): windows of 10, 9, 8 and 7 characters, each from the
// left, read by IsDate or as compact yyyymmdd by IsSpecialDate. date receives that day at midnight.
// False for a trimmed s shorter than 10 characters or without a date.
bool DateContained(const std::string& s, TDateTime& date);

} // namespace sunvera
