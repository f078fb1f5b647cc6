// The plant file judged before its values are taken: refused values are never replaced by defaults.
#pragma once

#include <cstdint>
#include <string>

namespace sunvera {

// Longest plant file read, in bytes: a plant file holds a few dozen keys (under 4 kB).
inline constexpr std::uintmax_t MaxPlantFileBytes = std::uintmax_t{1} << 20;

// Checks the plant file at path: a regular file of at most MaxPlantFileBytes, with the plant's section
// "[PV]", whose numbers are numbers (a decimal point, no "nan", no "5,4") within the plant's limits. Returns
// the error naming the key and the line, empty when the file may be read.
std::string CheckPlantFile(const std::string& path);

} // namespace sunvera
