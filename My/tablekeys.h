// The series of a long layout: the column that names them, found over the whole file, and the
// series it names with their numbers of lines.
#pragma once

#include "My/tablelayout.h"

#include <cstdint>
#include <string>
#include <vector>

namespace sunvera {

// The series column names at most.
constexpr std::size_t MaxSeries = 64;

// The series a column names, in the order of their first lines, with the number of body lines of
// each; Repeats counts the lines whose stamp and name an earlier line already had.
struct TSeriesCount {
    std::vector<std::string> Names;
    std::vector<std::int32_t> Lines;
    // Lines of each name at a stamp that another name has as well.
    std::vector<std::int32_t> Shared;
    std::int32_t Stamps = 0; // distinct stamps of the lines
    std::int32_t Read = 0;   // lines with a stamp and a name
    std::int32_t Repeats = 0;
    bool TooMany = false; // more names than counted (no series column then)
};

// Counts the names of column over every body line of file with a stamp (from layout's first data
// line on), at most maxNames of them; empty fields and a repeated heading are no name.
TSeriesCount CountSeries(const TFileLines& file, const TTableLayout& layout, std::int32_t column,
                         std::size_t maxNames = MaxSeries);

// Whether the names of a column are series: at least two, each stamp written once per name, and
// the lines of one name mostly at stamps of another (a direction or register column of a meter
// file, also blocks of one series after another). A status column repeats its words at one stamp,
// or has one line per stamp.
bool NamesSeries(const TSeriesCount& count);

// Of the text columns candidates, those naming series go to layout.SeriesColumns; the first becomes
// the key column (KeyColumn, Keys in file order, KeyLines). Only a column with two names or more in
// the head and tail samples is counted over the whole file (a status word alone costs no pass).
void FindKeyColumn(const TFileLines& file, const std::vector<std::string_view>& samples,
                   const std::vector<std::int32_t>& candidates, TTableLayout& layout);

// Makes the series column that names name the key column; false when no series column names it.
bool ChooseSeriesColumn(const TFileLines& file, TTableLayout& layout, const std::string& name);

} // namespace sunvera
