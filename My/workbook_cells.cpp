// Cells as fields: serial dates, number formats and the writer of the sheet's lines.
#include "My/workbook_cells.h"

#include "My/datetime.h"
#include "My/text.h"

#include <charconv>
#include <cmath>

namespace sunvera {

TDateFormat BuiltInDateFormat(std::int32_t id) {
    // ECMA-376 Part 1 (2016), 18.8.30 numFmt: 14-17 dates, 18-21 and 45-47 times, 22 both; the East
    // Asian built-ins 27-36 and 50-58 are dates.
    if ((id >= 14 && id <= 17) || (id >= 27 && id <= 36) || (id >= 50 && id <= 58)) {
        return {true, false};
    }
    if ((id >= 18 && id <= 21) || (id >= 45 && id <= 47)) {
        return {false, true};
    }
    return id == 22 ? TDateFormat{true, true} : TDateFormat{};
}

TDateFormat DateFormatOfCode(std::string_view code) {
    TDateFormat f;
    bool month = false;
    for (std::size_t i = 0; i < code.size(); ++i) {
        const char c = AsciiLower(code[i]);
        if (c == ';') {
            break; // the first section formats the positive numbers that dates are
        }
        if (c == '"') {
            const std::size_t close = code.find('"', i + 1);
            i = close == std::string_view::npos ? code.size() : close;
        } else if (c == '\\' || c == '_' || c == '*') {
            ++i; // an escaped character, or the one a blank or a fill stands for
        } else if (c == '[') {
            const std::size_t close = code.find(']', i + 1);
            const std::string_view inner = code.substr(i + 1, close == std::string_view::npos ? 0 : close - i - 1);
            const char first = inner.empty() ? ' ' : AsciiLower(inner[0]);
            f.Time = f.Time || first == 'h' || first == 'm' || first == 's';
            i = close == std::string_view::npos ? code.size() : close;
        } else if (c == 'y' || c == 'd') {
            f.Date = true;
        } else if (c == 'h' || c == 's') {
            f.Time = true;
        } else if (c == 'm') {
            month = true;
        }
    }
    // "m" alone is a month ("mmm-yy" has a year anyway); beside hours or seconds it is minutes.
    f.Date = f.Date || (month && !f.Time);
    return f;
}

namespace {

void Two(std::string& out, int v) {
    out.push_back(static_cast<char>('0' + v / 10));
    out.push_back(static_cast<char>('0' + v % 10));
}

void DateText(std::string& out, int y, int m, int d) {
    Two(out, y / 100);
    Two(out, y % 100);
    out.push_back('-');
    Two(out, m);
    out.push_back('-');
    Two(out, d);
}

void TimeText(std::string& out, std::int64_t msOfDay) {
    const auto s = static_cast<int>(msOfDay / 1000);
    Two(out, s / 3600);
    out.push_back(':');
    Two(out, s / 60 % 60);
    out.push_back(':');
    Two(out, s % 60);
    if (const auto ms = static_cast<int>(msOfDay % 1000); ms != 0) {
        out.push_back('.');
        out.push_back(static_cast<char>('0' + ms / 100));
        Two(out, ms % 100);
    }
}

} // namespace

bool SerialStamp(double serial, bool date1904, TDateFormat format, std::string& out) {
    constexpr double MsPerDay = 86'400'000.0;
    // 2,958,465 is 31 December 9999 in the 1900 system.
    if (!std::isfinite(serial) || serial < 0 || serial >= 2'958'466.0) {
        return false;
    }
    // To the nearest millisecond: times summed in a sheet carry errors of about 1e-10 days.
    const auto ms = static_cast<std::int64_t>(std::llround(serial * MsPerDay));
    const std::int64_t day = ms / 86'400'000;
    const std::int64_t msOfDay = ms % 86'400'000;
    out.clear();
    if (format.Date || !format.Time) {
        int y = 0, m = 0, d = 0;
        if (date1904) {
            CivilOfSerialDay(day + SerialDay(1904, 1, 1), y, m, d);
        } else if (day == 60) {
            y = 1900, m = 2, d = 29;
        } else {
            // Serials 1 to 59 count from 31 December 1899; from 61 on, the false leap day makes them
            // count from 30 December 1899 like the days of TDateTime.
            CivilOfSerialDay(day < 60 ? day + 1 : day, y, m, d);
        }
        DateText(out, y, m, d);
        if (!format.Time && msOfDay == 0) {
            return true;
        }
        out.push_back(' ');
    }
    TimeText(out, msOfDay);
    return true;
}

int TSheetWriter::BeginRow(std::int64_t row) {
    row = row > m_row ? row : m_row + 1; // rows out of order follow the last one
    if (row > m_limits.MaxRows) {
        return IOWorkbookTooLarge;
    }
    if (static_cast<std::uint64_t>(row - m_row - 1) + m_text.size() > m_limits.MaxTextBytes) {
        return IOWorkbookTooLarge;
    }
    m_text.append(static_cast<std::size_t>(row - m_row - 1), '\n');
    m_row = row;
    m_column = 0;
    return 0;
}

int TSheetWriter::Cell(std::int32_t column, std::string_view field) {
    column = column > m_column ? column : m_column + 1;
    if (column > m_limits.MaxColumns) {
        return IOWorkbookTooLarge;
    }
    if (field.empty()) {
        return 0; // an empty cell adds a field only when a later one holds text
    }
    // Fields before it: one ';' after each field left, and one before it when it is not the first.
    const auto separators = static_cast<std::size_t>(column - m_column - 1 + (m_column > 0 ? 1 : 0));
    if (m_text.size() + separators + field.size() > m_limits.MaxTextBytes) {
        return IOWorkbookTooLarge;
    }
    m_text.append(separators, ';');
    m_text.append(field);
    m_column = column;
    return 0;
}

void TSheetWriter::EndRow() {
    m_text.push_back('\n');
}

void TSheetWriter::Clean(std::string_view text, std::string& field) {
    field.clear();
    bool quote = false;
    for (const char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F) {
            field.push_back(' ');
        } else if (c == '"') {
            field.push_back('\'');
        } else {
            quote = quote || c == ';';
            field.push_back(c);
        }
    }
    if (quote) {
        field.insert(field.begin(), '"');
        field.push_back('"');
    }
}

void TSheetWriter::Number(double value, std::string& field) {
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    field.assign(buffer, end);
}

} // namespace sunvera
