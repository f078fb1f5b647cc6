// Columns beside the stamp that are more than one value each: flag columns that mark values bad or
// missing, and the value columns of a wide layout with one row per day.
#include "My/tablestamp.h"
#include "My/text.h"

#include <algorithm>
#include <map>
#include <string>

namespace sunvera {

namespace {

std::string Lower(std::string_view s) {
    std::string r(s);
    for (char& c : r) {
        c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    }
    return r;
}

std::string_view Trimmed(std::string_view s) {
    const std::size_t a = s.find_first_not_of(" \t");
    return a == std::string_view::npos ? std::string_view() : s.substr(a, s.find_last_not_of(" \t") - a + 1);
}

// The words of a heading in lower case ("GHI_QC flag" gives ghi, qc, flag).
std::vector<std::string> Words(std::string_view heading) {
    std::vector<std::string> words(1);
    for (const char c : heading) {
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) {
            words.back() += AsciiLower(c);
        } else if (!words.back().empty()) {
            words.emplace_back();
        }
    }
    if (words.back().empty()) {
        words.pop_back();
    }
    return words;
}

bool HasWord(const std::vector<std::string>& words, std::initializer_list<std::string_view> wanted) {
    return std::any_of(words.begin(), words.end(), [&](const std::string& w) {
        return std::find(wanted.begin(), wanted.end(), w) != wanted.end();
    });
}

// Flag words whose meaning is plain wherever they are written.
constexpr std::string_view GoodFlagWords[] = {"ok", "good", "valid", "g", "v", "y", "yes", "true"};
constexpr std::string_view BadFlagWords[] = {"bad", "missing", "invalid", "error", "err",   "fault", "m",  "b",
                                             "e",   "x",       "n",       "no",    "false", "nan",   "na", "n/a"};

bool Among(std::string_view word, const auto& words) {
    return std::find(std::begin(words), std::end(words), word) != std::end(words);
}

// Whether column's cells can be flags: integers or short words, no fractions or stamps.
bool FlagCells(const std::vector<std::string_view>& body, const TTableLayout& layout, std::int32_t column,
               std::map<std::string, std::int32_t>& counts) {
    std::vector<std::string_view> fields;
    for (const std::string_view line : body) {
        SplitTableLine(line, layout, static_cast<std::size_t>(column), fields);
        if (fields.size() != static_cast<std::size_t>(column)) {
            continue;
        }
        const std::string_view cell = Trimmed(fields.back());
        double v = 0;
        const bool number = ReadNumberField(cell, v);
        if ((number && v != static_cast<double>(static_cast<long long>(v))) || cell.size() > 12) {
            return false;
        }
        if (!cell.empty()) {
            ++counts[Lower(cell)];
        }
    }
    return !counts.empty();
}

// The good flags of a column from the counts of its flags: the good words, and of the numbers the
// one most lines carry (with a heading naming validity, every number but 0); of other words the
// most frequent one when no good word is seen.
std::vector<std::string> GoodFlags(const std::map<std::string, std::int32_t>& counts, bool validity) {
    std::vector<std::string> good;
    std::string mostNumber, mostWord;
    std::int32_t numberCount = 0, wordCount = 0;
    bool goodWord = false;
    for (const auto& [flag, n] : counts) {
        double v = 0;
        if (ReadNumberField(flag, v)) {
            if (validity && v != 0) {
                good.push_back(flag);
            }
            if (n > numberCount) {
                mostNumber = flag, numberCount = n;
            }
        } else if (Among(flag, GoodFlagWords)) {
            good.push_back(flag);
            goodWord = true;
        } else if (!Among(flag, BadFlagWords) && n > wordCount) {
            mostWord = flag, wordCount = n;
        }
    }
    if (!validity && numberCount > 0) {
        good.push_back(mostNumber);
    }
    if (!goodWord && wordCount > 0) {
        good.push_back(mostWord);
    }
    return good;
}

// The minutes after 00:00 that a heading names ("00:15", "24:00", "0:00 - 1:00" and "14:30-14:45"
// give their start; the end of such a range is no UTC offset), or -1.
std::int32_t HeadingMinutes(std::string_view heading) {
    heading = Trimmed(heading);
    TStamp stamp;
    const std::size_t dash = heading.find('-');
    TStamp end;
    const bool range = dash != std::string_view::npos && ReadStamp(Trimmed(heading.substr(0, dash)), stamp) &&
                       ReadStamp(Trimmed(heading.substr(dash + 1)), end) && end.HasTime && !end.HasDate;
    if (!range && !ReadStamp(heading, stamp)) {
        return -1;
    }
    if (!stamp.HasTime || stamp.HasDate || stamp.HasOffset) {
        return -1;
    }
    return stamp.Hour * 60 + stamp.Minute;
}

// The longest stretch of columns[from, to) whose headings name times of day rising at a constant
// step within one day: its first index and its minutes.
std::pair<std::size_t, std::vector<std::int32_t>> HeadedStretch(const TTableLayout& layout, const TArrOfInt& columns,
                                                                std::size_t from, std::size_t to) {
    std::vector<std::int32_t> m;
    for (std::size_t k = from; k < to; ++k) {
        m.push_back(HeadingMinutes(ColumnHeading(layout, columns[k])));
    }
    std::size_t bestStart = 0, bestLength = 0;
    for (std::size_t a = 0; a < m.size();) {
        std::size_t b = a + 1;
        if (m[a] >= 0) {
            while (b < m.size() && m[b] > m[b - 1] && m[b] <= 1440 &&
                   (b == a + 1 || m[b] - m[b - 1] == m[a + 1] - m[a])) {
                ++b;
            }
            if (b - a > bestLength) {
                bestStart = a, bestLength = b - a;
            }
        }
        a = b > a + 1 ? b - 1 : b; // a stretch may start where the last one broke its step
    }
    return {from + bestStart,
            std::vector<std::int32_t>(m.begin() + static_cast<std::ptrdiff_t>(bestStart),
                                      m.begin() + static_cast<std::ptrdiff_t>(bestStart + bestLength))};
}

} // namespace

bool FlagIsGood(const TFlagColumn& flag, std::string_view field) {
    field = Trimmed(field);
    if (field.empty()) {
        return true;
    }
    const std::string lower = Lower(field);
    if (Among(lower, GoodFlagWords)) {
        return true;
    }
    if (Among(lower, BadFlagWords)) {
        return false;
    }
    double v = 0;
    const bool number = ReadNumberField(field, v);
    for (const std::string& g : flag.Good) {
        double good = 0;
        if (lower == g || (number && ReadNumberField(g, good) && good == v)) {
            return true;
        }
    }
    return false;
}

const TFlagColumn* FlagOf(const TTableLayout& layout, std::int32_t valueColumn) {
    for (const TFlagColumn& f : layout.Flags) {
        if (f.ValueColumn == valueColumn) {
            return &f;
        }
    }
    return nullptr;
}

void FindFlagColumns(const std::vector<std::string_view>& body, TTableLayout& layout) {
    const std::int32_t used[] = {layout.StampColumn, layout.TimeColumn, layout.YearColumn,   layout.MonthColumn,
                                 layout.DayColumn,   layout.HourColumn, layout.MinuteColumn, layout.DayOfYearColumn,
                                 layout.HHMMColumn,  layout.KeyColumn,  layout.AmPmColumn};
    TArrOfInt values;
    for (std::int32_t c = 1; c <= static_cast<std::int32_t>(layout.Headings.size()); ++c) {
        const bool value =
            std::find(layout.ValueColumns.begin(), layout.ValueColumns.end(), c) != layout.ValueColumns.end();
        if (std::find(std::begin(used), std::end(used), c) != std::end(used)) {
            continue;
        }
        const std::vector<std::string> words = Words(ColumnHeading(layout, c));
        std::map<std::string, std::int32_t> counts;
        const bool named = HasWord(words, {"flag", "flags", "qc", "qa", "quality", "valid", "validity"});
        // A flag marks the value column before it; a second flag column of the same value is none.
        if (named && !values.empty() && !FlagOf(layout, values.back()) && FlagCells(body, layout, c, counts)) {
            layout.Flags.push_back({values.back(), c, GoodFlags(counts, HasWord(words, {"valid", "validity"}))});
        } else if (value) {
            values.push_back(c);
        }
    }
    if (layout.Flags.empty()) {
        return;
    }
    std::erase_if(layout.ValueColumns, [&](std::int32_t c) {
        return std::any_of(layout.Flags.begin(), layout.Flags.end(),
                           [c](const TFlagColumn& f) { return f.FlagColumn == c; });
    });
    const bool defaultIsFlag = std::find(layout.ValueColumns.begin(), layout.ValueColumns.end(),
                                         layout.DefaultValueColumn) == layout.ValueColumns.end();
    if (defaultIsFlag) {
        layout.DefaultValueColumn = layout.ValueColumns.empty() ? 0 : layout.ValueColumns.front();
    }
    layout.NeedsTableReading = true;
}

namespace {

// What one value field tells of the marks.
struct TMarks {
    std::int32_t Decimal[2] = {0, 0}; // fields where '.' (0) or ',' (1) can only be the decimal mark
    std::int32_t Grouped[2] = {0, 0}; // fields where it stands before groups of three digits only
};

// Whether every mark of s stands before exactly three digits up to the next mark or the end, with
// one to three digits before the first, not led by a zero ("2,376", "1,234,567"; "0,173" is none).
bool GroupsOfThree(std::string_view s, char mark) {
    const std::size_t first = s.find(mark);
    const std::size_t lead = s[0] == '-' || s[0] == '+' ? 1 : 0;
    if (first == std::string_view::npos || first <= lead || first - lead > 3 || s[lead] == '0') {
        return false;
    }
    for (std::size_t i = first; i < s.size(); i += 4) {
        if (s[i] != mark || i + 4 > s.size() ||
            !std::all_of(s.begin() + static_cast<std::ptrdiff_t>(i) + 1, s.begin() + static_cast<std::ptrdiff_t>(i) + 4,
                         [](char c) { return c >= '0' && c <= '9'; })) {
            return false;
        }
        if (i + 4 == s.size()) {
            return true;
        }
    }
    return false;
}

void Judge(std::string_view cell, TMarks& m) {
    const std::size_t dot = cell.rfind('.'), comma = cell.rfind(',');
    if (dot != std::string_view::npos && comma != std::string_view::npos) {
        ++m.Decimal[dot > comma ? 0 : 1]; // "1,234.5": the last mark is the decimal mark
        return;
    }
    for (int k = 0; k < 2; ++k) {
        const char mark = k == 0 ? '.' : ',';
        if ((k == 0 ? dot : comma) == std::string_view::npos) {
            continue;
        }
        const bool twice = cell.find(mark) != cell.rfind(mark);
        if (GroupsOfThree(cell, mark)) {
            ++m.Grouped[k];
        } else if (!twice) {
            ++m.Decimal[k];
        }
    }
}

} // namespace

void DecideDecimalMark(const std::vector<std::string_view>& body, TTableLayout& layout) {
    TMarks m;
    std::vector<std::string_view> fields;
    for (const std::string_view line : body) {
        SplitTableLine(line, layout, 4096, fields);
        for (const std::int32_t v : layout.ValueColumns) {
            const auto k = static_cast<std::size_t>(v);
            double number = 0;
            if (k <= fields.size() && (ReadNumberField(Trimmed(fields[k - 1]), number) ||
                                       Trimmed(fields[k - 1]).find_first_of(".,") != std::string_view::npos)) {
                Judge(Trimmed(fields[k - 1]), m);
            }
        }
    }
    for (int k = 0; k < 2; ++k) {
        const int other = 1 - k;
        // one mark is the decimal mark, the other only groups thousands: both decided
        if (m.Decimal[k] > 0 && m.Decimal[other] == 0 && m.Grouped[other] > 0) {
            layout.DecimalMark = k == 0 ? '.' : ',';
            layout.Grouped = true;
            layout.NeedsTableReading = true;
            return;
        }
    }
    layout.GroupingUntold = m.Grouped[1] > 0 && m.Decimal[0] == 0 && m.Decimal[1] == 0 && m.Grouped[0] == 0;
    layout.NeedsTableReading = layout.NeedsTableReading || layout.GroupingUntold; // said by the table reading
}

void FindWideColumns(TTableLayout& layout) {
    const TArrOfInt& v = layout.ValueColumns;
    if (!DailyStamps(layout) || v.size() < 4) {
        return;
    }
    // The longest run of neighbouring value columns whose headings name their times of day, or a run
    // of 24, 48 or 96 unheaded columns at the hours, half hours or quarter hours from 00:00.
    std::int32_t bestFirst = 0;
    std::vector<std::int32_t> best;
    for (std::size_t i = 0; i < v.size();) {
        std::size_t j = i + 1;
        while (j < v.size() && v[j] == v[j - 1] + 1) {
            ++j;
        }
        auto [start, minutes] = HeadedStretch(layout, v, i, j);
        if (minutes.size() > best.size()) {
            bestFirst = v[start];
            best = std::move(minutes);
        }
        const std::size_t n = j - i;
        if (best.empty() && (n == 24 || n == 48 || n == 96) && HeadingMinutes(ColumnHeading(layout, v[i])) < 0) {
            bestFirst = v[i];
            for (std::size_t k = 0; k < n; ++k) {
                best.push_back(static_cast<std::int32_t>(k * 1440 / n));
            }
        }
        i = j;
    }
    if (best.size() < 4) {
        return;
    }
    const auto last = bestFirst + static_cast<std::int32_t>(best.size()) - 1;
    layout.ValueColumns.erase(std::remove_if(layout.ValueColumns.begin(), layout.ValueColumns.end(),
                                             [&](std::int32_t c) { return c > bestFirst && c <= last; }),
                              layout.ValueColumns.end());
    layout.WideFirstColumn = bestFirst;
    layout.WideMinutes = std::move(best);
    layout.DefaultValueColumn = bestFirst;
    layout.NeedsTableReading = true;
}

} // namespace sunvera
