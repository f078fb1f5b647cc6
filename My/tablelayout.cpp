// Detection of a file's layout from a sample of its lines: separator, body start, stamp, values.
#include "My/tablelayout.h"

#include "My/tablekeys.h"
#include "My/tablestamp.h"
#include "My/text.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <set>

namespace sunvera {

namespace {

constexpr std::size_t SampleLines = 300;

bool IsComment(std::string_view line) {
    const std::size_t i = line.find_first_not_of(" \t");
    return i != std::string_view::npos && line[i] == '#';
}

bool IsBlankLine(std::string_view line) {
    return line.find_first_not_of(" \t") == std::string_view::npos;
}

std::int32_t CountFields(std::string_view line, char separator, bool blankRuns) {
    TTableSplitter splitter(line, separator, blankRuns);
    std::string_view field;
    std::int32_t n = 0;
    while (splitter.Next(field)) {
        ++n;
    }
    return n;
}

// The most frequent field count of lines and the share of lines that have it.
std::pair<std::int32_t, double> ModeCount(const std::vector<std::string_view>& lines, char separator, bool blankRuns) {
    std::vector<std::pair<std::int32_t, std::int32_t>> frequencies;
    std::size_t split = 0; // lines of two fields or more
    for (const std::string_view line : lines) {
        const std::int32_t n = CountFields(line, separator, blankRuns);
        if (n < 2) {
            continue;
        }
        ++split;
        auto it = std::find_if(frequencies.begin(), frequencies.end(), [n](const auto& e) { return e.first == n; });
        if (it == frequencies.end()) {
            frequencies.emplace_back(n, 1);
        } else {
            ++it->second;
        }
    }
    std::pair<std::int32_t, std::int32_t> best{0, 0};
    for (const auto& e : frequencies) {
        if (e.second > best.second) {
            best = e;
        }
    }
    if (split * 10 < lines.size() * 3) {
        return {0, 0.0};
    }
    return {best.first, static_cast<double>(best.second) / static_cast<double>(split)};
}

// Whether every comma of the lines stands between two digits (a decimal comma, "1,5").
bool CommasBetweenDigits(const std::vector<std::string_view>& lines) {
    auto digit = [](char c) { return c >= '0' && c <= '9'; };
    for (const std::string_view line : lines) {
        for (std::size_t i = line.find(','); i != std::string_view::npos; i = line.find(',', i + 1)) {
            if (i == 0 || i + 1 >= line.size() || !digit(line[i - 1]) || !digit(line[i + 1])) {
                return false;
            }
        }
    }
    return true;
}

// Chooses the separator on the tail sample: ';', tab, ',' and then runs of blanks, the first that
// splits most lines alike into two fields or more. A comma that only stands between digits of a
// blank-separated file is a decimal comma.
bool ChooseSeparator(const std::vector<std::string_view>& tail, char fixed, TTableLayout& layout) {
    struct TCandidate {
        char Separator;
        bool BlankRuns;
    };
    const TCandidate candidates[] = {{';', false}, {'\t', false}, {',', false}, {' ', true}};
    for (const TCandidate& c : candidates) {
        if (fixed != 0 && c.Separator != fixed) {
            continue;
        }
        const auto [mode, share] = ModeCount(tail, c.Separator, c.BlankRuns);
        if (mode < 2 || share < 0.6) {
            continue;
        }
        if (c.Separator == ',' && fixed == 0) {
            const auto [blankMode, blankShare] = ModeCount(tail, ' ', true);
            if (blankMode > mode && blankShare >= share && CommasBetweenDigits(tail)) {
                continue;
            }
        }
        layout.Separator = c.Separator;
        layout.BlankRuns = c.BlankRuns;
        layout.NumberOfColumns = mode;
        return true;
    }
    return false;
}

void ReadHeadings(const TFileLines& file, TTableLayout& layout) {
    const auto row = static_cast<std::size_t>(layout.FirstBodyRow) - 1;
    for (std::size_t i = row; i-- > 0;) {
        std::string_view line = file.Lines[i];
        if (IsBlankLine(line)) {
            continue;
        }
        const bool comment = IsComment(line);
        if (comment) {
            line.remove_prefix(line.find('#') + 1);
        }
        std::vector<std::string> headings;
        TTableSplitter splitter(line, layout.Separator, layout.BlankRuns);
        std::string_view field;
        bool text = false;
        double number = 0;
        while (splitter.Next(field)) {
            headings.emplace_back(field);
            text = text || !ReadNumberField(field, number);
        }
        if (text && static_cast<std::int32_t>(headings.size()) >= layout.NumberOfColumns - 1) {
            layout.HeaderRow = static_cast<std::int32_t>(i) + 1;
            layout.Headings = std::move(headings);
        }
        return;
    }
}

} // namespace

std::string HeadingUnit(const std::string& heading) {
    std::string unit;
    std::string word;
    auto judge = [&](const std::string& w) {
        static const std::array<std::string, 6> Units = {"W", "kW", "MW", "Wh", "kWh", "MWh"};
        for (const std::string& u : Units) {
            if (SameTextIgnoringCase(w, u)) {
                unit = u;
            }
        }
    };
    if (heading.find("/m") != std::string::npos || heading.find("m^2") != std::string::npos) {
        return {};
    }
    for (const char c : heading + ' ') {
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) {
            word += c;
        } else {
            if (!word.empty() && unit.empty()) {
                judge(word);
            }
            word.clear();
        }
    }
    return unit;
}

// Whether a quoted field holds the separator (such as "1,5" in a comma file), which only the
// quote-aware splitting reads.
bool QuotedSeparator(const std::vector<std::string_view>& lines, const TTableLayout& layout) {
    for (const std::string_view line : lines) {
        TTableSplitter splitter(line, layout.Separator, layout.BlankRuns);
        std::string_view field;
        while (splitter.Next(field)) {
            if (!layout.BlankRuns && field.find(layout.Separator) != std::string_view::npos) {
                return true;
            }
        }
    }
    return false;
}

std::string ColumnHeading(const TTableLayout& layout, std::int32_t column) {
    if (column < 1 || static_cast<std::size_t>(column) > layout.Headings.size()) {
        return {};
    }
    return layout.Headings[static_cast<std::size_t>(column) - 1];
}

namespace {

// The user's columns that field counts as (its blank-separated stamp parts).
std::int32_t FieldWidth(const TTableLayout& l, std::int32_t field) {
    const bool dated =
        l.Kind == TStampKind::DateTime || l.Kind == TStampKind::DateAndTime || l.Kind == TStampKind::DateOnly;
    if (dated && field == l.StampColumn) {
        return std::max(l.StampParts, 1);
    }
    return l.Kind == TStampKind::DateAndTime && field == l.TimeColumn ? std::max(l.TimeParts, 1) : 1;
}

} // namespace

bool DailyStamps(const TTableLayout& layout) {
    return layout.Kind == TStampKind::DateOnly || (layout.Kind == TStampKind::Parts && layout.HourColumn == 0);
}

std::int32_t ColumnOfField(const TTableLayout& layout, std::int32_t field) {
    if (field < 1) {
        return 0;
    }
    std::int64_t column = field;
    if (layout.StampColumn >= 1 && layout.StampColumn < field) {
        column += FieldWidth(layout, layout.StampColumn) - 1;
    }
    if (layout.TimeColumn >= 1 && layout.TimeColumn < field && layout.TimeColumn != layout.StampColumn) {
        column += FieldWidth(layout, layout.TimeColumn) - 1;
    }
    return static_cast<std::int32_t>(std::min<std::int64_t>(column, INT32_MAX));
}

std::int32_t FieldOfColumn(const TTableLayout& layout, std::int32_t column) {
    if (column < 1) {
        return 0;
    }
    // The stamp fields in file order; each widens the numbering after it by its parts but one.
    std::int32_t special[2] = {layout.StampColumn, layout.TimeColumn != layout.StampColumn ? layout.TimeColumn : 0};
    if (special[1] != 0 && (special[0] == 0 || special[1] < special[0])) {
        std::swap(special[0], special[1]);
    }
    std::int64_t offset = 0;
    for (const std::int32_t field : special) {
        if (field < 1) {
            continue;
        }
        const std::int64_t start = field + offset, width = FieldWidth(layout, field);
        if (column < start) {
            break;
        }
        if (column < start + width) {
            return field;
        }
        offset += width - 1;
    }
    return static_cast<std::int32_t>(column - offset);
}

std::string ColumnText(const TTableLayout& layout, std::int32_t field) {
    const std::int32_t column = ColumnOfField(layout, field);
    const std::int32_t width = FieldWidth(layout, field);
    return std::to_string(column) + (width > 1 ? "-" + std::to_string(column + width - 1) : std::string());
}

std::string_view HeadingLine(const TFileLines& file, const TTableLayout& layout) {
    if (layout.HeaderRow < 1 || static_cast<std::size_t>(layout.HeaderRow) > file.Lines.size()) {
        return {};
    }
    return file.Lines[static_cast<std::size_t>(layout.HeaderRow) - 1];
}

TTableLayout DetectTableLayout(const TFileLines& file) {
    return DetectTableLayout(file, 0);
}

namespace {

// 0-based indices of lines that may be data: the first and the last SampleLines of them from line
// first on (all of them only when the body does not start among the first); HeadRows of them are
// the first ones.
struct TSampleRows {
    std::vector<std::size_t> Rows;
    std::size_t HeadRows = 0;
};

bool MayBeData(const TFileLines& file, std::size_t i) {
    return !IsBlankLine(file.Lines[i]) && !IsComment(file.Lines[i]);
}

TSampleRows SampleRows(const TFileLines& file, std::size_t first) {
    TSampleRows r;
    std::size_t next = first;
    for (; next < file.Lines.size() && r.Rows.size() < SampleLines; ++next) {
        if (MayBeData(file, next)) {
            r.Rows.push_back(next);
        }
    }
    r.HeadRows = r.Rows.size();
    std::vector<std::size_t> last;
    for (std::size_t j = file.Lines.size(); j-- > next && last.size() < SampleLines;) {
        if (MayBeData(file, j)) {
            last.push_back(j);
        }
    }
    r.Rows.insert(r.Rows.end(), last.rbegin(), last.rend());
    return r;
}

// The body start among the head sample's rows, else among every line that may be data.
bool FindBody(const TFileLines& file, const TSampleRows& sample, std::size_t first, TTableLayout& layout) {
    const std::vector<std::size_t> headRowsOnly(sample.Rows.begin(),
                                                sample.Rows.begin() + static_cast<std::ptrdiff_t>(sample.HeadRows));
    if (FindBodyStart(file, headRowsOnly, layout)) {
        return true;
    }
    std::vector<std::size_t> all;
    for (std::size_t k = first; k < file.Lines.size(); ++k) {
        if (MayBeData(file, k)) {
            all.push_back(k);
        }
    }
    return FindBodyStart(file, all, layout);
}

// The columns of the body: values, key, flags, decimal mark, wide columns and their units.
void FindBodyColumns(const TFileLines& file, const std::vector<std::size_t>& rows, TTableLayout& layout) {
    std::vector<std::string_view> body; // the tail sample without lines above the body
    for (std::size_t k = rows.size() > SampleLines ? rows.size() - SampleLines : 0; k < rows.size(); ++k) {
        if (rows[k] + 1 >= static_cast<std::size_t>(layout.FirstBodyRow)) {
            body.push_back(file.Lines[rows[k]]);
        }
    }
    std::vector<std::string_view> samples = body;
    for (const std::size_t row : rows) {
        if (row + 1 >= static_cast<std::size_t>(layout.FirstBodyRow) && samples.size() < 2 * SampleLines) {
            samples.push_back(file.Lines[row]); // the head sample's body lines as well
        }
    }
    FindKeyColumn(file, samples, FindValueColumns(body, layout), layout);
    FindFlagColumns(body, layout);
    DecideDecimalMark(body, layout);
    FindWideColumns(layout);
    layout.NeedsTableReading = layout.NeedsTableReading || QuotedSeparator(body, layout);
    for (const std::int32_t v : layout.ValueColumns) {
        layout.Units.push_back(HeadingUnit(ColumnHeading(layout, v)));
    }
}

// Whether the column analysis could read the layout as well: only a plain stamp without comments,
// features, month-first or undecided dates and key column can.
void DecideTableReading(TTableLayout& layout) {
    const bool plainStamp = layout.Kind == TStampKind::DateAndTime || layout.Kind == TStampKind::DateTime;
    if (layout.CommentLines > 0 || !plainStamp || layout.Features != 0 || layout.Order == TDateOrder::MDY ||
        layout.OrderUndecided || layout.KeyColumn != 0) {
        layout.NeedsTableReading = true;
    }
}

} // namespace

TTableLayout DetectTableLayout(const TFileLines& file, char separator) {
    TTableLayout layout;
    std::size_t first = 0;
    char fixed = separator;
    if (!file.Lines.empty() && file.Lines[0].starts_with("sep=") && file.Lines[0].size() >= 5) {
        fixed = separator != 0 ? separator : file.Lines[0][4];
        first = 1;
        layout.NeedsTableReading = true;
    }
    const TSampleRows sample = SampleRows(file, first);
    const std::vector<std::size_t>& rows = sample.Rows;
    if (rows.empty()) {
        return layout;
    }
    std::vector<std::string_view> tail;
    for (std::size_t k = rows.size() > SampleLines ? rows.size() - SampleLines : 0; k < rows.size(); ++k) {
        tail.push_back(file.Lines[rows[k]]);
    }
    if (!ChooseSeparator(tail, fixed, layout) || !FindStampColumns(tail, layout)) {
        return layout;
    }
    std::vector<std::string_view> head;
    for (std::size_t k = 0; k < rows.size() && k < SampleLines; ++k) {
        head.push_back(file.Lines[rows[k]]);
    }
    DecideOrder(head, tail, layout);
    if (layout.Kind == TStampKind::DayOfYearHHMM && layout.YearColumn == 0) {
        layout.FixedYear = 2000; // a leap year, until the year above the body is found
    }
    if (!FindBody(file, sample, first, layout)) {
        return layout;
    }
    ReadHeadings(file, layout);
    TakeDeclaredOrder(head, tail, layout);
    if (layout.Kind == TStampKind::DayOfYearHHMM && layout.YearColumn == 0) {
        layout.FixedYear = YearAbove(file, layout);
        if (layout.FixedYear == 0) {
            return layout;
        }
    }
    for (std::size_t i = 0; i + 1 < static_cast<std::size_t>(layout.FirstBodyRow); ++i) {
        layout.CommentLines += IsComment(file.Lines[i]) ? 1 : 0;
    }
    FindBodyColumns(file, rows, layout);
    layout.Found = !layout.ValueColumns.empty() || layout.KeyColumn != 0;
    DecideTableReading(layout);
    return layout;
}

} // namespace sunvera
