// A remembered import layout told in words for the layouts window ("semicolons, decimal comma, day
// first; date in column 1, time in column 2; values of column 3 in W; data from line 6; UTC+1 with
// daylight saving").
#pragma once

#include <string>

namespace sunvera {

// The layout text (see LayoutToText) in words; the text itself when it cannot be read.
std::string LayoutInWords(const std::string& layoutText);

} // namespace sunvera
