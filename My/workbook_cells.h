// The cells of a sheet as fields of a text line: numbers in full precision, dates of date-formatted
// cells as ISO stamps, texts cleaned of what would split a line or a field.
#pragma once

#include "My/workbook.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace sunvera {

// What a cell's number format shows of a serial date: its date, its time of day, both, or neither
// (a plain number).
struct TDateFormat {
    bool Date = false;
    bool Time = false;
    bool Any() const { return Date || Time; }
};
// The date parts of a built-in number format id (14-22 and 45-47 of the .xlsx standard, 27-36 and
// 50-58 of its East Asian dates).
TDateFormat BuiltInDateFormat(std::int32_t id);
// The date parts of a custom format code such as "yyyy-mm-dd hh:mm" (its first section, with quoted
// texts, escaped characters and [colour] or [$currency] brackets left out; [h] and [mm] elapsed
// times count as times).
TDateFormat DateFormatOfCode(std::string_view code);

// The serial date of a workbook as a stamp text: "YYYY-MM-DD", "HH:MM:SS" or both, with ".mmm" when
// the milliseconds are not 0, as format shows it (a date format shows the time too where the serial
// has one). date1904: serial 0 is 1 January 1904; else serial 1 is 1 January 1900 and serial 60
// is the 29 February 1900 that never was (the leap-year error of the first spreadsheets, kept by
// the format), written as such so that its row is named as unreadable. False for a serial that is
// negative or beyond the year 9999.
bool SerialStamp(double serial, bool date1904, TDateFormat format, std::string& out);

// Writes rows of cells as lines: fields separated by ';', rows ended by '\n', missing rows as empty
// lines, missing cells as empty fields, nothing after the last cell holding text.
class TSheetWriter {
public:
    TSheetWriter(std::string& text, const TWorkbookLimits& limits) : m_text(text), m_limits(limits) {}
    // Starts row (1-based); 0 takes the row after the last one. The I/O code of a row beyond the
    // limits, else 0.
    int BeginRow(std::int64_t row);
    // Adds the cell at column (1-based; 0 takes the one after the last) with its field text. A text
    // cell is cleaned first (Clean); a field of a number or stamp needs none.
    int Cell(std::int32_t column, std::string_view field);
    void EndRow();
    // The number of the last row begun.
    std::int64_t Row() const { return m_row; }

    // Field text of a text cell: control characters become blanks and double quotes single ones;
    // a text holding ';' is put in double quotes.
    static void Clean(std::string_view text, std::string& field);
    // Field text of a number in the shortest form that reads back to the same double.
    static void Number(double value, std::string& field);

private:
    std::string& m_text;
    const TWorkbookLimits& m_limits;
    std::int64_t m_row = 0;
    std::int32_t m_column = 0;
};

} // namespace sunvera
