// Detection of UTF-16 data files and the automatic layout analysis of measured-data files.
#pragma once

#include "My/curve.h"

#include <cstdint>
#include <string>
#include <string_view>

// Converts UTF-16 little-endian bytes to UTF-8. Every whole 16-bit unit is converted (a byte-order
// mark becomes the UTF-8 one); an odd last byte is dropped and an unpaired surrogate becomes U+FFFD.
std::string Utf16LEToUtf8(std::string_view bytes);

// The name of the UTF-8 copy of a UTF-16 file: path without its extension, "_UTF8.", the extension
// (data.csv gives data_UTF8.csv).
std::string UTF8CopyName(const std::string& path);

// Detects a UTF-16 little-endian file with byte-order mark and asks whether to convert it; on yes
// writes the UTF-8 copy (asking before replacing one that exists; a link of that name is replaced,
// never written through) and sets newPath to it. newPath is path itself
// otherwise. True only when a copy was written. A missing path gives false without a word; a file
// that cannot be opened, read or written is reported by IOError and gives false.
bool CheckUTF16(const std::string& path, std::string& newPath);

// Finds the layout of a data file: the readable fields of a data line (numberOfColumnsInBody), the
// first line of the data body (1-based firstBodyRow, found as the last run of lines with the most
// frequent field count), the 1-based field positions of the date and the time (0 = none) and of the
// values (valueColumn, ascending, numberOfValueColumns entries). Checks that every body line has its
// date, time and values at the same positions. status is 0 on success, 1 after a failure, which has
// been shown; the outputs must not be used then. showStartOfBodyError shows a warning when the body
// starts late in the file (after the first fifth of its lines).
void AnalyzeDataFile(const std::string& path, const std::string& separators, const std::string& ignoreCharacters,
                     bool allowTime, std::int32_t& firstBodyRow, std::int32_t& numberOfColumnsInBody,
                     std::int32_t& dateColumn, std::int32_t& timeColumn, std::int32_t& numberOfValueColumns,
                     TArrOfInt& valueColumn, bool showStartOfBodyError, std::int32_t& status);
