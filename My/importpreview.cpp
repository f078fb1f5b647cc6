// The import preview: detection, the user's changes of the layout and the parse of the first lines.
#include "My/importpreview.h"

#include "My/tablekeys.h"
#include "My/tableload.h"
#include "My/tablestamp.h"
#include "My/workbook.h"

#include <algorithm>
#include <set>

namespace sunvera {

namespace {

// Fields split of a shown line at most (a wider line shows its first fields).
constexpr std::size_t MaxFields = 400;
// Series names collected from a long file at most.
constexpr std::size_t MaxKeys = 500;

// An empty line counts as blank too, since the search then finds nothing. Blanks and tabs are the
// two characters skipped.
bool IsBlank(std::string_view line) {
    return line.find_first_not_of(" \t") == std::string_view::npos;
}

// The mark may stand behind leading blanks or tabs; a "#" after other text does not make the line
// a comment.
bool IsComment(std::string_view line) {
    const std::size_t i = line.find_first_not_of(" \t");
    return i != std::string_view::npos && line[i] == '#';
}

bool Contains(const std::vector<std::int32_t>& v, std::int32_t x) {
    return std::find(v.begin(), v.end(), x) != v.end();
}

// The comparison is exact, case included. Another text, "MW" or an empty one for example, gives
// AsWritten, with which ConvertUnit leaves the values alone.
TValueUnit UnitOfHeading(const std::string& unit) {
    if (unit == "W") {
        return TValueUnit::W;
    }
    if (unit == "kW") {
        return TValueUnit::kW;
    }
    if (unit == "Wh") {
        return TValueUnit::Wh;
    }
    return unit == "kWh" ? TValueUnit::kWh : TValueUnit::AsWritten;
}

// The reason a body line read alone by the table loader gives no point.
std::string SkipReason(const TTableLoadResult& r, const TTableLayout& layout, const std::vector<std::string>& fields) {
    // The counters of the one-line load are tested from the most specific reason to the least. A
    // lone line without a readable time may be counted as faulty or as footer, so both give the
    // same text.
    if (r.OutOfRange > 0) {
        return "date before 1899 or after 9999";
    }
    if (!r.FaultyLines.empty() || r.FooterLines > 0) {
        return "no readable time";
    }
    if (r.Gaps > 0) {
        return "no value (gap)";
    }
    // Reached when no counter explains the missing point, which leaves the key. With KeyColumn 0,
    // or a line too short to hold the key field, the bounds test leaves out the name.
    const auto k = static_cast<std::size_t>(layout.KeyColumn);
    return "other series" + (k >= 1 && k <= fields.size() ? " (" + fields[k - 1] + ")" : std::string());
}

} // namespace

// The texts are indexed by the enumerator's value, so their order must follow TColumnRole, and a
// new role needs its text at the same place.
const char* RoleName(TColumnRole role) {
    static const char* const Names[] = {"ignored", "date", "time", "date-time", "value", "key"};
    return Names[static_cast<std::size_t>(role)];
}

// Indexed like RoleName: the order must follow TValueUnit.
const char* UnitName(TValueUnit unit) {
    static const char* const Names[] = {"as written", "W", "kW", "Wh", "kWh"};
    return Names[static_cast<std::size_t>(unit)];
}

// The choices are reset before ReadLines, which stores the sheet read in them; a reset afterwards
// would lose it. The local time is set before Detect, because Detect ends in a Parse that already
// turns stamps into times.
bool TImportPreview::Open(const std::string& path, std::int32_t timeZone, bool daylightSaving,
                          const std::string& zone) {
    m_path = path;
    m_file = std::make_shared<TFileLines>();
    m_choices = TPreviewChoices{};
    if (!ReadLines()) {
        return false;
    }
    m_choices.TimeZone = timeZone;
    m_choices.DaylightSaving = daylightSaving;
    m_choices.Zone = zone;
    Detect();
    return true;
}

// Reads into a new object and takes it over on success. A failed read therefore leaves the file,
// its shown lines and the sheet as they were, which SetSheet and Take rely on.
bool TImportPreview::ReadLines() {
    m_error.clear();
    auto file = std::make_shared<TFileLines>();
    if (const TIOStatus read = ReadFileLines(m_path, *file); !read) {
        // The reason is added for the codes from IOWorkbookDamaged to IOCellTooLong; with another
        // code the message ends after naming the file.
        m_error = "The file " + m_path + " cannot be read." +
                  (read.Code >= IOWorkbookDamaged && read.Code <= IOCellTooLong ? " " + IOErrorString(read.Code) + "."
                                                                                : std::string());
        return false;
    }
    // The pointer is replaced, not the lines behind it: a TImportLayout handed out earlier by
    // ImportLayout shares the old object and keeps its lines.
    m_file = std::move(file);
    m_lines.clear();
    for (std::size_t i = 0; i < m_file->Lines.size() && i < ShownLines; ++i) {
        m_lines.emplace_back(m_file->Lines[i]);
    }
    m_choices.Sheet = m_file->Sheet;
    return true;
}

// Detects without a given separator, then takes the unit from the heading of the column chosen.
// Units runs parallel to ValueColumns, and the loop stops at the shorter of the two. Redetect
// itself leaves the unit alone, so a change of separator keeps the user's.
void TImportPreview::Detect() {
    Redetect(0);
    const auto& l = m_choices.Layout;
    for (std::size_t i = 0; i < l.ValueColumns.size() && i < l.Units.size(); ++i) {
        if (l.ValueColumns[i] == m_choices.ValueColumn) {
            m_choices.Unit = UnitOfHeading(l.Units[i]);
        }
    }
    Parse();
}

// ReadLines takes no sheet, so the choice is registered for the path first. On failure the earlier
// choice is put back; on success the new one stays registered, unlike in Take.
bool TImportPreview::SetSheet(const std::string& sheet) {
    const std::string chosen = ChosenSheet(m_path);
    ChooseSheet(m_path, sheet);
    if (!ReadLines()) {
        ChooseSheet(m_path, chosen);
        return false;
    }
    Detect();
    return true;
}

void TImportPreview::Take(const TPreviewChoices& choices) {
    // A layout of a workbook names its sheet: read that one (the sheet read stays when it has none).
    // The sheet chosen for the file stays as it was: a layout tried on a copy changes nothing else.
    if (!choices.Sheet.empty() && choices.Sheet != m_file->Sheet) {
        const std::string chosen = ChosenSheet(m_path);
        ChooseSheet(m_path, choices.Sheet);
        // The result is not needed here: after a failed read m_file is still the sheet before, and
        // its name is what goes into the choices below.
        ReadLines();
        ChooseSheet(m_path, chosen);
    }
    m_choices = choices;
    m_choices.Sheet = m_file->Sheet;
    TTableLayout& l = m_choices.Layout;
    // Headings are split again from this file's own heading line with the layout's separator,
    // because a remembered layout may bring those of another file.
    l.Headings.clear();
    if (const std::string_view heading = HeadingLine(*m_file, l); !heading.empty()) {
        TTableSplitter splitter(heading, l.Separator, l.BlankRuns);
        std::string_view field;
        while (splitter.Next(field)) {
            l.Headings.emplace_back(field);
        }
    }
    if (m_choices.Layout.KeyColumn != 0) {
        // CollectKeys sets the key to the first series found, so the key given is saved and put
        // back.
        const std::string key = m_choices.Key;
        CollectKeys();
        m_choices.Key = key;
    }
    Parse();
}

// Replaces the layout by a fresh detection. The decimal mark, the missing values and the offset
// switch are carried over; roles, first data line and date order come from the detection again.
// The caller has to call Parse afterwards.
void TImportPreview::Redetect(char separator) {
    TTableLayout& l = m_choices.Layout;
    const char mark = l.DecimalMark;
    const std::vector<std::string> missing = l.MissingValues;
    const bool ignoreOffsets = l.IgnoreOffsets;
    l = DetectTableLayout(*m_file, separator);
    // A separator the user chose holds even if the detection settled on another. Runs of blanks
    // count as one separator just for the blank.
    if (separator != 0) {
        l.Separator = separator;
        l.BlankRuns = separator == ' ';
    }
    // Lines count from 1, and other methods subtract 1 to get an index, so 0 must not remain.
    l.FirstBodyRow = std::max(l.FirstBodyRow, 1);
    l.DecimalMark = mark != 0 ? mark : l.DecimalMark; // the user's mark, else the one the file shows
    l.MissingValues = missing;
    l.IgnoreOffsets = ignoreOffsets;
    // The detected default comes first, then the leftmost entry of ValueColumns; 0 means none,
    // which Problem reports.
    m_choices.ValueColumn = l.DefaultValueColumn != 0 ? l.DefaultValueColumn
                            : l.ValueColumns.empty()  ? 0
                                                      : l.ValueColumns.front();
    m_choices.Key = l.Keys.empty() ? std::string() : l.Keys.front();
}

// Fills the series names and their line counts from KeyColumn, with at most MaxKeys names, and
// selects the first one. A caller that wants to keep the chosen series must save it before.
void TImportPreview::CollectKeys() {
    TTableLayout& l = m_choices.Layout;
    TSeriesCount count = CountSeries(*m_file, l, l.KeyColumn, MaxKeys);
    l.Keys = std::move(count.Names);
    l.KeyLines = std::move(count.Lines);
    m_choices.Key = l.Keys.empty() ? std::string() : l.Keys.front();
}

// Runs each shown data line through LoadTable as a file of its own, so that a line is judged by
// the loader that reads tables and gets its own reason. Values are shown as written: the unit is
// applied in Load.
void TImportPreview::Parse() {
    m_rows.clear();
    const TTableLayout& l = m_choices.Layout;
    TTableLayout single = l;
    single.FirstBodyRow = 1;
    single.HeaderRow = 0;
    const bool readable = Problem().empty();
    const std::string_view heading = HeadingLine(*m_file, l);
    std::vector<std::string_view> split;
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        TPreviewRow row;
        row.Line = static_cast<std::int32_t>(i) + 1;
        const std::string_view line = m_file->Lines[i];
        SplitTableLine(line, l, MaxFields, split);
        row.Fields.assign(split.begin(), split.end());
        if (row.Line == l.HeaderRow || (!heading.empty() && line == heading)) {
            row.Reason = "heading";
        } else if (IsComment(line)) {
            row.Reason = "comment";
        } else if (row.Line < l.FirstBodyRow) {
            row.Reason = "above the first data line";
        } else if (IsBlank(line)) {
            row.Reason = "empty line";
        } else if (!readable) {
            row.Reason = "not read: " + Problem();
        } else {
            TFileLines one;
            one.Lines.push_back(line);
            TCurve c;
            c.TimeZone = m_choices.TimeZone;
            c.DaylightSaving = m_choices.DaylightSaving;
            c.TimeZoneName = m_choices.Zone;
            c.ShiftTimeToUTC = m_shiftToUTC;
            const TTableLoadResult r = LoadTable(c, one, single, m_choices.ValueColumn, m_choices.Key);
            row.Read = c.Count == 1;
            if (row.Read) {
                row.Time = c.Item[0].X;
                row.Value = c.Item[0].Y;
            } else {
                row.Reason = SkipReason(r, l, row.Fields);
            }
        }
        m_rows.push_back(std::move(row));
    }
}

// Lines above the first data line do not count, so a title with many separators adds no columns. A
// layout of 3 columns with a shown data line of 5 fields gives 5.
std::int32_t TImportPreview::Columns() const {
    std::size_t n = static_cast<std::size_t>(std::max(m_choices.Layout.NumberOfColumns, 0));
    for (const TPreviewRow& r : m_rows) {
        if (r.Line >= m_choices.Layout.FirstBodyRow) {
            n = std::max(n, r.Fields.size());
        }
    }
    return static_cast<std::int32_t>(n);
}

// The first match wins: key, AM/PM mark, stamp columns of the current kind, then value. Columns
// count from 1, because 0 in the layout means unset and would match here.
TColumnRole TImportPreview::Role(std::int32_t column) const {
    const TTableLayout& l = m_choices.Layout;
    if (column == l.KeyColumn) {
        return TColumnRole::Key;
    }
    if (column == l.AmPmColumn) {
        return TColumnRole::Time;
    }
    switch (l.Kind) {
    case TStampKind::DateTime:
    case TStampKind::Epoch:
        if (column == l.StampColumn) {
            return TColumnRole::DateTime;
        }
        break;
    case TStampKind::DateAndTime:
    case TStampKind::DateOnly:
        if (column == l.StampColumn) {
            return TColumnRole::Date;
        }
        break;
    case TStampKind::Parts:
    case TStampKind::DayOfYearHHMM:
        if (column == l.YearColumn || column == l.MonthColumn || column == l.DayColumn || column == l.DayOfYearColumn) {
            return TColumnRole::Date;
        }
        if (column == l.HourColumn || column == l.MinuteColumn || column == l.SecondColumn || column == l.HHMMColumn) {
            return TColumnRole::Time;
        }
        break;
    case TStampKind::None:
        break;
    }
    // Kind None is included so that a time column left without a date keeps its role while the
    // user still has to pick the date.
    if (column == l.TimeColumn && (l.Kind == TStampKind::DateAndTime || l.Kind == TStampKind::None)) {
        return TColumnRole::Time;
    }
    return Contains(l.ValueColumns, column) ? TColumnRole::Value : TColumnRole::Ignored;
}

std::string TImportPreview::ColumnName(std::int32_t column) const {
    const std::string heading = ColumnHeading(m_choices.Layout, column);
    return heading.empty() ? "Column " + ColumnNumber(column) : heading;
}

std::string TImportPreview::ColumnNumber(std::int32_t column) const {
    return ColumnText(m_choices.Layout, column);
}

// Gives the first obstacle in the order date, values, date order, series. Parse shows it as the
// reason of unread lines, and ImportLayout and Load refuse to import while it is not empty.
std::string TImportPreview::Problem() const {
    const TTableLayout& l = m_choices.Layout;
    if (l.Kind == TStampKind::None) {
        return "A column with the date is needed.";
    }
    if (m_choices.ValueColumn == 0) {
        return "A column with the values is needed.";
    }
    // An unknown order does not matter for epoch numbers, for parts in columns of their own or for
    // a day of the year. OrderUndecided counts for whatever kind is set.
    if (l.OrderUndecided || (l.Order == TDateOrder::Unknown && l.Kind != TStampKind::Epoch &&
                             l.Kind != TStampKind::Parts && l.Kind != TStampKind::DayOfYearHHMM)) {
        return "Choose the order of the dates.";
    }
    if (l.KeyColumn != 0 && m_choices.Key.empty()) {
        return "Choose the series to read.";
    }
    return {};
}

std::string TImportPreview::Signature() const {
    const TTableLayout& l = m_choices.Layout;
    if (l.HeaderRow > 0) {
        const std::string_view heading = HeadingLine(*m_file, l);
        // Trailing blanks and tabs are cut. For a heading of nothing else, the search gives npos,
        // and adding 1 wraps to 0, which leaves an empty text.
        return "heading:" + std::string(heading.substr(0, heading.find_last_not_of(" \t") + 1));
    }
    std::string shape = "shape:";
    std::vector<std::string_view> fields;
    // A first data line past the end of the file gives no fields, and the signature is then
    // "shape:" alone.
    if (l.FirstBodyRow >= 1 && static_cast<std::size_t>(l.FirstBodyRow) <= m_file->Lines.size()) {
        SplitTableLine(m_file->Lines[static_cast<std::size_t>(l.FirstBodyRow) - 1], l, MaxFields, fields);
    }
    for (std::size_t i = 0; i < fields.size(); ++i) {
        double number = 0;
        TStamp stamp;
        // The number is tried first, so a field readable both as number and as stamp counts as
        // "n"; "a" is any other text.
        const char kind = ReadNumberField(fields[i], number) ? 'n' : ReadStamp(fields[i], stamp) ? 't' : 'a';
        shape += (i > 0 ? ";" : "") + std::string(1, kind);
    }
    return shape;
}

} // namespace sunvera
