// The layout of a logger, portal or meter text file as found from the data itself: separator and
// quoting, comment, banner and heading lines, how the stamp is written, value columns and units.
#pragma once

#include "My/curve.h"
#include "My/files.h"
#include "My/stamps.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace sunvera {

// The whole file in memory with its lines (views into Bytes, line ends and a byte-order mark
// removed; CR CR LF ends as well).
struct TFileLines {
    std::shared_ptr<char[]> Bytes;
    std::vector<std::string_view> Lines;
    // Size and time of change of the file on disk when its reading began (a lent file is taken
    // only while they are the same).
    std::uintmax_t DiskSize = 0;
    std::filesystem::file_time_type DiskChanged;
    // Of a workbook: the names of its sheets and the one whose rows are the lines.
    std::vector<std::string> Sheets;
    std::string Sheet;
    // A meter or logger format read as rows of a plain table (see meterrows.h): how it was read,
    // and for each line the 1-based line of the file it was made from (empty: the same line).
    std::vector<std::string> Notes;
    std::vector<std::int32_t> SourceLines;
};

// The lines of one file, read once and lent to the next readings of the same file by the one import
// that owns this object: the column analysis and the loader then share them instead of reading the
// file again while it is unchanged on disk (same size and time of change). Holds no ownership: the
// lending ends as well when the file is freed. UTF-16 files are never lent.
class TLentLines {
public:
    void Lend(const std::string& path, const std::shared_ptr<const TFileLines>& file);
    // The lent lines of path while the file is unchanged on disk; null otherwise.
    std::shared_ptr<const TFileLines> Shared(const std::string& path) const;

private:
    std::string m_path;
    std::weak_ptr<const TFileLines> m_file;
};

// Reads path into lines; the I/O code when it cannot be read. A workbook (.xlsx, .xls) gives the rows
// of its chosen sheet (ChooseSheet) as lines.
TIOStatus ReadFileLines(const std::string& path, TFileLines& file);

// The lines of path to read without changing them (null and the I/O code when the file cannot be read).
struct TSharedFileLines {
    std::shared_ptr<const TFileLines> File;
    int Code = 0;
};
// The lines lent by lent themselves (no copy) while they are lent for reading and the file is
// unchanged, else read anew.
TSharedFileLines ReadSharedFileLines(const std::string& path, const TLentLines* lent = nullptr);

// The lines of path for a reading that says why it has none: a file that cannot be opened as "Open
// <path>", one that cannot be read as "Reading file <path>", each with its I/O code (IOError), told to
// feedback. File is null after the message; Opened tells which of the two it was. Lines lent by lent
// are read from memory.
struct TSaidFileLines {
    std::shared_ptr<const TFileLines> File;
    bool Opened = false;
};
TSaidFileLines ReadFileLinesSaying(const std::string& path, TFeedback& feedback, const TLentLines* lent = nullptr);

// Splits one line into fields at Separator, or at runs of blanks and tabs when BlankRuns is set.
// A field in double quotes may hold the separator; the quotes are removed. A separator at the end
// of the line adds no field.
class TTableSplitter {
public:
    TTableSplitter(std::string_view line, char separator, bool blankRuns)
        : m_rest(line), m_separator(separator), m_blankRuns(blankRuns) {}
    bool Next(std::string_view& field);

private:
    std::string_view m_rest;
    char m_separator;
    bool m_blankRuns;
};

// How the stamp of a line is written.
enum class TStampKind : std::uint8_t {
    None,
    DateTime,      // date and time in one field (StampColumn)
    DateAndTime,   // date in StampColumn, time in TimeColumn
    DateOnly,      // daily rows: the date in StampColumn, 00:00 of that day
    Parts,         // year, month, day, hour, minute (and second) in their own columns
    DayOfYearHHMM, // day of year in DayOfYearColumn and integer HHMM in HHMMColumn, year beside or above
    Epoch,         // Unix seconds or milliseconds in StampColumn
};

// A column of flags beside a value column: a value whose flag is not one of the good flags is a gap.
struct TFlagColumn {
    std::int32_t ValueColumn = 0;
    std::int32_t FlagColumn = 0;
    // The flags that mark a good value, as written (numbers also match by value); an empty flag
    // field marks no value bad.
    std::vector<std::string> Good;
};

// The layout found by DetectTableLayout. Column numbers are 1-based fields of the splitter.
struct TTableLayout {
    bool Found = false;
    char Separator = ';';
    bool BlankRuns = false;
    std::int32_t FirstBodyRow = 0;
    std::int32_t HeaderRow = 0; // 0 = no heading line
    std::vector<std::string> Headings;
    std::int32_t NumberOfColumns = 0;
    TStampKind Kind = TStampKind::None;
    std::int32_t StampColumn = 0;
    std::int32_t TimeColumn = 0;
    std::int32_t YearColumn = 0, DayOfYearColumn = 0, MonthColumn = 0, DayColumn = 0;
    std::int32_t HourColumn = 0, MinuteColumn = 0, SecondColumn = 0, HHMMColumn = 0;
    // A column of AM and PM beside the time (12-hour clock written in a field of its own).
    std::int32_t AmPmColumn = 0;
    // Year of a day-of-year file without a year column, from a line above the body.
    std::int32_t FixedYear = 0;
    TDateOrder Order = TDateOrder::Unknown;
    // The file cannot tell day-first from month-first: the order must be asked.
    bool OrderUndecided = false;
    // The order is the one the heading of the stamp column declares (a format such as dd/MM/yyyy).
    bool OrderDeclared = false;
    bool EpochMilliseconds = false;
    // TStampFeature bits seen in the stamps.
    std::uint32_t Features = 0;
    // Lines of comments (starting with '#') above the body.
    std::int32_t CommentLines = 0;
    // Value columns in file order; DefaultValueColumn is the first that is no identifier.
    TArrOfInt ValueColumns;
    std::int32_t DefaultValueColumn = 0;
    // A text column naming the series of each line (long format), its names in the order of their
    // first lines in the file and the number of lines of each (empty when not counted).
    std::int32_t KeyColumn = 0;
    std::vector<std::string> Keys;
    std::vector<std::int32_t> KeyLines;
    // Every column naming series (the key column among them): --key may name a series of any.
    std::vector<std::int32_t> SeriesColumns;
    // Unit of each value column from its heading ("W", "kW", "Wh", "kWh", "MW"; empty when none).
    std::vector<std::string> Units;
    // What the detection saw that the plain reading of date and time columns would not read.
    bool NeedsTableReading = false;
    // Decimal mark of the values ('.' or ','; the other one then groups thousands); 0 = either.
    char DecimalMark = 0;
    // What the value fields showed of the marks: values grouped into thousands by the mark that is
    // not the decimal mark ("2,376" beside "5.5"), or only groups of three digits after one mark,
    // which cannot tell ("2,376" alone is read with the decimal comma as 2.376).
    bool Grouped = false;
    bool GroupingUntold = false;
    // Field texts that stand for no value besides the missing words (such as "-999"); numbers
    // match by value.
    std::vector<std::string> MissingValues;
    // Stamps with a UTC offset are read as local times like the others (the offset is ignored).
    bool IgnoreOffsets = false;
    // Flag columns and the value columns they mark (a flag column is no value column).
    std::vector<TFlagColumn> Flags;
    // A wide layout: one row per day (a DateOnly stamp), one value column per time of day. The
    // WideMinutes.size() columns from WideFirstColumn on hold the values at WideMinutes minutes after
    // 00:00 local of the row's day (1440 for a column headed 24:00). Only WideFirstColumn is listed
    // in ValueColumns: reading it reads the whole row.
    std::int32_t WideFirstColumn = 0;
    std::vector<std::int32_t> WideMinutes;
    // Blank-separated parts (date, time, AM/PM; both ends of an interval "A to B") of the stamp field
    // and of the time field: the columns each counts as for the user (1 for a field without a blank).
    std::int32_t StampParts = 1, TimeParts = 1;
};

// The most blank-separated parts a stamp field counts as.
constexpr std::int32_t MaxStampParts = 8;

// Whether the stamps of layout name days only (a date field, or year, month and day columns
// without an hour): one point per day at 00:00 of that day.
bool DailyStamps(const TTableLayout& layout);

// The column the user counts for field: the parts of a stamp field separated by blanks count as
// separate columns, as in the date-and-time column analysis ("24.03.2012 12:00;5" has the value in
// column 3). The field of a user's column is its inverse; a column inside a stamp field gives that
// field, a column of none 0.
std::int32_t ColumnOfField(const TTableLayout& layout, std::int32_t field);
std::int32_t FieldOfColumn(const TTableLayout& layout, std::int32_t column);
// The user's column of field as text: "3", or "1-2" for a stamp field of two parts.
std::string ColumnText(const TTableLayout& layout, std::int32_t field);

// Finds the layout of the file's lines (a head and tail sample decides; nothing is shown).
TTableLayout DetectTableLayout(const TFileLines& file);
// The same with the separator given (' ' for runs of blanks); 0 detects it.
TTableLayout DetectTableLayout(const TFileLines& file, char separator);

// The heading of a value column, or an empty text.
std::string ColumnHeading(const TTableLayout& layout, std::int32_t column);
// The file's line that layout names as its heading; empty when it names none or a line the file does
// not have (a remembered layout whose heading lies below the end of a short file).
std::string_view HeadingLine(const TFileLines& file, const TTableLayout& layout);

// The unit a heading names: W, kW, MW, Wh, kWh, MWh (none for a per-area unit such as W/m^2).
std::string HeadingUnit(const std::string& heading);

// Whether a flag field marks its value good: an empty field, a good word (OK, good, valid), or one
// of the flag's good flags; a bad word (bad, missing, error, M, ...) and any other flag mark it bad.
bool FlagIsGood(const TFlagColumn& flag, std::string_view field);
// The flag column marking valueColumn, or nullptr.
const TFlagColumn* FlagOf(const TTableLayout& layout, std::int32_t valueColumn);

// Words that stand for no value in a value field ("", NaN, NA, N/A, --, -, null, ...) and the
// status words written instead of one (Offline, Error, Fault, No data, ...).
bool IsMissingWord(std::string_view field);
// Reads a number with a decimal point or comma, also with an exponent; false for any other text.
bool ReadNumberField(std::string_view field, double& value);
// The date order of consecutive date triples: the order all of them fit, the step pattern deciding
// between day-first and month-first; Unknown when the dates cannot tell.
TDateOrder DecideDateOrder(const std::vector<TDateTriple>& dates);

} // namespace sunvera
