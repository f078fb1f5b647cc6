// Detection of UTF-16 data files and the automatic layout analysis of measured-data files.
#pragma once

#include "My/curve.h"
#include "My/messages.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace sunvera {

class TLentLines;

// Converts UTF-16 little-endian bytes to UTF-8. Every whole 16-bit unit is converted (a byte-order
// mark becomes the UTF-8 one); an odd last byte is dropped and an unpaired surrogate becomes U+FFFD.
std::string Utf16LEToUtf8(std::string_view bytes);

// The name of the UTF-8 copy of a UTF-16 file: path without its extension, "_UTF8.", the extension
// (data.csv gives data_UTF8.csv).
std::string UTF8CopyName(const std::string& path);

// Detects a UTF-16 little-endian file with byte-order mark and asks whether to convert it; on yes
// writes the UTF-8 copy (asking before replacing one that exists; a link of that name is replaced,
// never written through; the questions go to feedback) and sets newPath to it. newPath is path itself
// otherwise. True only when a copy was written. A missing path gives false without a word; a file
// that cannot be opened, read or written is reported by IOError and gives false.
bool CheckUTF16(const std::string& path, std::string& newPath, TFeedback& feedback);

// The layout of a data file as AnalyzeDataFile finds it; positions are 1-based field numbers, 0 = none.
struct TDataFileLayout {
    // 0 when found; 1 after a failure, which has been told: the other fields then hold no layout.
    std::int32_t Status = 1;
    // The first line of the data body, found as the last run of lines with the most frequent count
    // of readable fields.
    std::int32_t FirstBodyRow = 0;
    // The readable fields of a body line.
    std::int32_t NumberOfColumnsInBody = 0;
    std::int32_t DateColumn = 0;
    std::int32_t TimeColumn = 0;
    // The value fields, ascending.
    TArrOfInt ValueColumn;

    std::int32_t NumberOfValueColumns() const { return static_cast<std::int32_t>(ValueColumn.size()); }
    // Sets the analysis fields of curve that its loader reads (FirstBodyRow, NumberOfColumnsInBody,
    // DateColumn, TimeColumn, NumberOfValueColumns, ValueColumn).
    void TakeInto(TCurve& curve) const;
};

// Finds the layout of a data file and checks that every body line has its date, time and values at
// the same positions; a failure is told to feedback and gives Status 1. showStartOfBodyError tells a
// warning when the body starts late in the file (after the first fifth of its lines). Lines lent by
// lent are read from memory.
TDataFileLayout AnalyzeDataFile(const std::string& path, const std::string& separators,
                                const std::string& ignoreCharacters, bool allowTime, bool showStartOfBodyError,
                                TFeedback& feedback, const TLentLines* lent = nullptr);

} // namespace sunvera
