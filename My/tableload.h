// Loading the body of a file whose layout DetectTableLayout found, and the missing-value markers.
#pragma once

#include "My/curve.h"
#include "My/tablelayout.h"

#include <cstdint>
#include <string>
#include <vector>

namespace sunvera {

// What a table load read and left out.
struct TTableLoadResult {
    // 1-based numbers of the lines inside the body that could not be read (empty lines included).
    std::vector<std::int32_t> FaultyLines;
    // Faulty lines whose date lies before 30 December 1899 or after 9999.
    std::int32_t OutOfRange = 0;
    // Lines after the last data line that are no data (a footer).
    std::int32_t FooterLines = 0;
    // Lines whose value field held no value (empty, NaN, NA, a status word).
    std::int32_t Gaps = 0;
    // Values whose flag column marks them bad or missing (gaps as well, not counted in Gaps).
    std::int32_t Flagged = 0;
    // Lines whose stamp carried its UTC offset.
    std::int32_t OffsetStamps = 0;
    // Blocks read, each under its own heading (1 for a file of one block).
    std::int32_t Blocks = 0;
};

// Reads the body of file into curve by layout: the y value from column yColumn, the lines of key
// only when the layout has a key column (an empty key takes every line); yColumn the first column
// of a wide layout reads every value of each day's row. A new block's banner and heading inside the
// body are skipped and not counted as faulty; a value whose flag marks it bad is a gap. Times are shifted by the
// curve's TimeZone, DaylightSaving and ShiftTimeToUTC unless the stamp carries its offset, which
// gives the exact UTC; MinTimeSteps is kept. Sets Count, Item and OK; never shows a message.
TTableLoadResult LoadTable(TCurve& curve, const TFileLines& file, const TTableLayout& layout, std::int32_t yColumn,
                           const std::string& key);

// The message naming the faulty lines ("3 lines could not be read: 17, 204, 9001" with the first
// ten numbers); empty when there is none.
std::string FaultyLinesMessage(const std::vector<std::int32_t>& lines);

// Removes the points whose y is a missing-value marker: one of -99, -999, -9999, -9999.9, -7999,
// -99999, -1000000 held exactly and far below the range of the other values (by more than half that
// range). Returns the number of points removed and sets marker to the value (0 when none).
std::int32_t RemoveMissingMarkers(TCurve& curve, double& marker);

} // namespace sunvera
