// The file tools of the "Extras" menu as operations on files, without a window: the clean-up copy of a
// data file and the one-day file as UTC hours. Each returns what it did and its failure as text.
#pragma once

#include "My/curve.h"

#include <cstdint>
#include <string>

namespace sunvera {

// The outcome of a file tool: OK, or the I/O failure as a message ready to show (titled "IOError").
struct TFileToolResult {
    bool OK = false;
    std::string Error;
    std::int64_t Removed = 0; // the clean-up: lines dropped from the body
};

// The field separators and ignored characters with which the clean-up counts the fields of a line.
inline const std::string CleanUpSeparators = "; \t";
inline const std::string CleanUpIgnoreCharacters = "\"";

// The cleaned copy's name: "_a." before the extension of the file name (log.csv gives log_a.csv);
// a name without extension gets "_a" at its end.
std::string CleanedFileName(const std::string& path);

// Copies the header (every line up to and including the first with columns readable fields) and
// then only the lines with that count; Removed is the number of dropped lines.
TFileToolResult CopyBody(const std::string& inputPath, const std::string& outputPath, std::int32_t columns);

// What the shift (hours to add to the file's times to get UTC) means, as told to the user.
std::string TimeShiftMessage(std::int64_t shift);

// The UTC midnight nearest to the first point of data (days), its times shifted by shift hours;
// std::nearbyint rounds halves to even.
double OneDayStart(const TCurve& data, std::int32_t shift);

// Writes one line per point: UTC hours since startOfDay (days), a tab and the value, both in the general
// format with 4 significant digits.
TFileToolResult WriteHours(const TCurve& data, std::int32_t shift, double startOfDay, const std::string& path);

} // namespace sunvera
