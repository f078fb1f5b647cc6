// The stamp of a table line: finding the stamp columns of a layout, the date order, the body
// start, and reading the stamp of one line's fields.
#pragma once

#include "My/tablelayout.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace sunvera {

// What one line's stamp gives: the date-time as written and whether it carried its UTC offset.
struct TLineStamp {
    TDateTime Local = 0;
    bool HasOffset = false;
    // Minutes east of UTC of a stamp with offset (0 for 'Z' and Unix times).
    std::int32_t OffsetMinutes = 0;
};

// The result of reading a stamp: read, not readable, or a date outside the days a date-time holds.
enum class TStampRead : std::uint8_t { OK, Unreadable, OutOfRange };

// Reads the stamp of the fields of one line by layout; with an undecided date order day-first is tried.
TStampRead ReadLineStamp(const TTableLayout& layout, const std::vector<std::string_view>& fields, TLineStamp& stamp);

// Splits line into fields (at most maxFields); the vector is reused from line to line.
void SplitTableLine(std::string_view line, const TTableLayout& layout, std::size_t maxFields,
                    std::vector<std::string_view>& fields);

// The blank-separated parts most stamp fields of column have in lines (1 to MaxStampParts): the
// columns the field counts as for the user.
std::int32_t StampParts(const std::vector<std::string_view>& lines, const TTableLayout& layout, std::int32_t column);

// Steps of DetectTableLayout, each on the tail (last lines) or head (first lines) sample.
bool FindStampColumns(const std::vector<std::string_view>& tail, TTableLayout& layout);
void DecideOrder(const std::vector<std::string_view>& head, const std::vector<std::string_view>& tail,
                 TTableLayout& layout);
// The date order the heading of the stamp column declares ("dd/MM/yyyy hh:mm tt"), taken when the
// dates of the samples fit it.
void TakeDeclaredOrder(const std::vector<std::string_view>& head, const std::vector<std::string_view>& tail,
                       TTableLayout& layout);
bool FindBodyStart(const TFileLines& file, const std::vector<std::size_t>& rows, TTableLayout& layout);
std::int32_t YearAbove(const TFileLines& file, const TTableLayout& layout);
// The value columns of the tail sample; returns the columns holding text in most lines (which may
// name series).
std::vector<std::int32_t> FindValueColumns(const std::vector<std::string_view>& tail, TTableLayout& layout);
// Flag columns (headed flag, QC, quality or valid) beside value columns, on the body's tail sample.
void FindFlagColumns(const std::vector<std::string_view>& body, TTableLayout& layout);
// The decimal mark of the value columns, decided per file: a mark standing before other than three
// digits, or last after the other mark ("1,234.5"), is the decimal mark; the other one then groups
// thousands where it stands before groups of three digits.
void DecideDecimalMark(const std::vector<std::string_view>& body, TTableLayout& layout);
// A wide layout: daily rows whose value columns are headed with the times of day (00:15, 00:30, ...)
// or are 24, 48 or 96 unheaded columns.
void FindWideColumns(TTableLayout& layout);

} // namespace sunvera
