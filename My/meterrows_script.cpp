// A logger's day file written as script lines: one record per line, the record a quoted text
// assigned to an array element, m[mi++]="DD.MM.YY hh:mm:ss|v;v;v|v;v;v", its first part the stamp
// and every further part the values of one device, split by ';'. Loggers write the newest record
// first.
#include "My/meterrows.h"

#include "My/datetime.h"
#include "My/text.h"

#include <algorithm>

namespace sunvera {

namespace {

// The quoted text of a record line, or an empty view when the line is no record.
std::string_view RecordText(std::string_view line) {
    const std::size_t open = line.find("=\"");
    const std::size_t close = line.rfind('"');
    if (open == std::string_view::npos || close == std::string_view::npos || close <= open + 2) {
        return {};
    }
    const std::string_view text = line.substr(open + 2, close - open - 2);
    return text.find('|') != std::string_view::npos && text.size() >= 8 && IsDigit(text[0]) ? text : std::string_view();
}

bool TwoDigits(std::string_view t, std::size_t at, std::int32_t& value) {
    if (at + 2 > t.size() || !IsDigit(t[at]) || !IsDigit(t[at + 1])) {
        return false;
    }
    value = (t[at] - '0') * 10 + (t[at + 1] - '0');
    return true;
}

// "DD.MM.YY", "DD.MM.YY hh:mm" or "DD.MM.YY hh:mm:ss" as "YYYY-MM-DD[ hh:mm:ss]" and its time;
// false when the text is none of them or no valid day and time.
bool ReadStampText(std::string_view t, std::string& iso, TDateTime& time) {
    std::int32_t d = 0, m = 0, y = 0, h = 0, n = 0, s = 0;
    if (!TwoDigits(t, 0, d) || t[2] != '.' || !TwoDigits(t, 3, m) || t.size() < 8 || t[5] != '.' ||
        !TwoDigits(t, 6, y)) {
        return false;
    }
    const bool clock = t.size() > 8;
    if (clock && (t.size() < 14 || t[8] != ' ' || !TwoDigits(t, 9, h) || t[11] != ':' || !TwoDigits(t, 12, n))) {
        return false;
    }
    const bool seconds = t.size() > 14;
    if ((seconds && (t.size() != 17 || t[14] != ':' || !TwoDigits(t, 15, s))) || h > 23 || n > 59 || s > 59) {
        return false;
    }
    // Two-digit years of a logger: 2000 to 2069, and 1970 to 1999 from 70 on.
    const std::int32_t year = y < 70 ? 2000 + y : 1900 + y;
    if (!TryEncodeDate(year, m, d, time)) {
        return false;
    }
    time += (h * 3600 + n * 60 + s) / 86400.0;
    iso = std::to_string(year) + "-" + std::string(t.substr(3, 2)) + "-" + std::string(t.substr(0, 2));
    iso += clock ? " " + std::string(t.substr(9, 5)) + ":" + (seconds ? std::string(t.substr(15, 2)) : "00") : "";
    return true;
}

// The row of a record: the stamp and then the values of every part; a stamp that cannot be read
// is kept as written, so that the loader names the line.
std::string Row(std::string_view text, TDateTime& time, bool& read) {
    std::vector<std::string_view> parts = SplitPlain(text, '|');
    std::string row;
    read = ReadStampText(parts.front(), row, time);
    if (!read) {
        row = std::string(parts.front());
    }
    for (std::size_t k = 1; k < parts.size(); ++k) {
        for (const std::string_view v : SplitPlain(parts[k], ';')) {
            row += ";" + std::string(v);
        }
    }
    return row;
}

// Turns the lines from first to last round (both included), and the source lines with them.
void TurnRound(TMeterRows& r, std::size_t first, std::size_t last) {
    r.SourceLines.resize(r.Lines.size());
    for (std::size_t i = 0; i < r.Lines.size(); ++i) {
        r.SourceLines[i] = static_cast<std::int32_t>(i) + 1;
    }
    std::reverse(r.Lines.begin() + static_cast<std::ptrdiff_t>(first),
                 r.Lines.begin() + static_cast<std::ptrdiff_t>(last) + 1);
    std::reverse(r.SourceLines.begin() + static_cast<std::ptrdiff_t>(first),
                 r.SourceLines.begin() + static_cast<std::ptrdiff_t>(last) + 1);
}

// Whether records are most of the first lines (looked at before the whole file is).
bool StartsWithRecords(const TFileLines& file) {
    std::size_t records = 0, others = 0;
    for (std::size_t i = 0; i < file.Lines.size() && records + others < 64; ++i) {
        if (file.Lines[i].find_first_not_of(" \t") != std::string_view::npos) {
            ++(RecordText(file.Lines[i]).empty() ? others : records);
        }
    }
    return records > others;
}

} // namespace

TMeterRows ScriptLineRows(const TFileLines& file) {
    TMeterRows r;
    if (!StartsWithRecords(file)) {
        return r;
    }
    std::size_t records = 0, others = 0, first = 0, last = 0;
    TDateTime firstTime = 0, lastTime = 0;
    bool timed = false;
    for (std::size_t i = 0; i < file.Lines.size(); ++i) {
        const std::string_view line = file.Lines[i];
        const std::string_view text = RecordText(line);
        if (text.empty()) {
            const bool blank = line.find_first_not_of(" \t") == std::string_view::npos;
            others += blank ? 0 : 1;
            r.Lines.push_back(blank ? std::string() : "# " + std::string(line));
            continue;
        }
        TDateTime time = 0;
        bool read = false;
        r.Lines.push_back(Row(text, time, read));
        first = records++ == 0 ? i : first;
        last = i;
        if (read) {
            firstTime = timed ? firstTime : time;
            lastTime = time;
            timed = true;
        }
    }
    // Records on most lines; an export of a table with one such field is no script file.
    if (records < 2 || records <= others) {
        return {};
    }
    r.Found = true;
    r.Notes.push_back("Script lines of a logger: each record's stamp (day first, two-digit year) and the values of "
                      "its parts, split by | and ;, in one row");
    if (timed && firstTime > lastTime) {
        TurnRound(r, first, last);
        r.Notes.push_back("The records are written newest first: they are read oldest first");
    }
    return r;
}

} // namespace sunvera
