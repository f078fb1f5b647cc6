// The state of the import preview: a file's first lines, the layout choices the user can change,
// and those lines parsed with them; re-parsed at once on every change. Free of any window.
#pragma once

#include "My/importpolicy.h"
#include "My/tablelayout.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace sunvera {

// What a column of the file means to the import.
enum class TColumnRole : std::uint8_t { Ignored, Date, Time, DateTime, Value, Key };

// Unit of the values as written; Wh and kWh are energies per interval, read as mean power over the
// step to the line before (the first line: to the line after).
enum class TValueUnit : std::uint8_t { AsWritten, W, kW, Wh, kWh };

// Every choice of the preview: the table layout (separator, decimal mark, date order, first data
// line, stamp and key columns, missing values, offsets), the column read, the series, the unit and
// the local time of the stamps.
struct TPreviewChoices {
    TTableLayout Layout;
    std::int32_t ValueColumn = 0;
    std::string Key;
    TValueUnit Unit = TValueUnit::AsWritten;
    // Hours east of UTC of the stamps, and whether they follow daylight saving.
    std::int32_t TimeZone = 1;
    bool DaylightSaving = true;
    // The basis by name ("America/Denver", "UTC+05:30"); set, it counts instead of the two above.
    std::string Zone;
    // The sheet of a workbook whose rows are the lines (empty for a text file).
    std::string Sheet;
};

// The columns of the preview are the fields of its lines (1-based); the user's numbering, shown
// and written in layout texts, is ColumnOfField's.

// One of the first lines as parsed: its fields, and the UTC time and value of a data line, or why
// it is skipped.
struct TPreviewRow {
    std::int32_t Line = 0; // 1-based line of the file
    std::vector<std::string> Fields;
    bool Read = false;
    TDateTime Time = 0; // UTC (or the local time when the data set keeps it)
    double Value = 0;
    std::string Reason; // why the line gives no point ("heading", "no value (gap)", ...)
};

// The preview of one file. Open detects the layout; each Set... changes one choice and parses the
// shown lines again; Load reads the whole file with exactly the choices.
class TImportPreview {
public:
    // Lines of the file shown and parsed.
    static constexpr std::size_t ShownLines = 30;

    // Reads the file and detects its layout; false (with Error set) when it cannot be read.
    bool Open(const std::string& path, std::int32_t timeZone, bool daylightSaving, const std::string& zone = {});
    // Takes a layout given whole (a remembered one) instead of the detected one.
    void Take(const TPreviewChoices& choices);

    const std::string& Path() const { return m_path; }
    const std::string& Error() const { return m_error; }
    const TPreviewChoices& Choices() const { return m_choices; }
    // The first lines of the file as text.
    const std::vector<std::string>& Lines() const { return m_lines; }
    const std::vector<TPreviewRow>& Rows() const { return m_rows; }
    // Number of columns shown (the most fields of a shown line, at least the layout's).
    std::int32_t Columns() const;
    TColumnRole Role(std::int32_t column) const;
    // The heading of a column, or "Column N" with N as the user counts columns (see ColumnNumber).
    std::string ColumnName(std::int32_t column) const;
    // The number the user knows a column of the preview by: the parts of a stamp field separated by
    // blanks count as columns of their own ("1-2" for a date and a time in one field, then "3").
    std::string ColumnNumber(std::int32_t column) const;
    // What keeps the choices from being imported ("A date column is needed."); empty when none.
    std::string Problem() const;
    // What a remembered layout is found by: "heading:" and the heading line, or for a file
    // without one "shape:" and the kinds of the first data line's fields ("t;t;n" for two stamps
    // and a number).
    std::string Signature() const;

    // The sheets of a workbook (empty for a text file).
    const std::vector<std::string>& Sheets() const { return m_file->Sheets; }
    // Reads the workbook's sheet of that name (or 1-based number) and detects its layout afresh;
    // false (with Error set, the sheet before kept) when it cannot be read.
    bool SetSheet(const std::string& sheet);
    void SetSeparator(char separator);
    void SetDecimalMark(char mark);
    void SetDateOrder(TDateOrder order);
    void SetFirstDataLine(std::int32_t line);
    void SetRole(std::int32_t column, TColumnRole role);
    void SetValueColumn(std::int32_t column);
    void SetKey(const std::string& key);
    void SetUnit(TValueUnit unit);
    void SetTimeZone(std::int32_t hours, bool daylightSaving, const std::string& zone = {});
    void SetOffsetsOverride(bool override);
    // Missing values as the user writes them: texts separated by blanks or commas.
    void SetMissingValues(const std::string& text);
    std::string MissingValuesText() const;

    // The import layout of the choices for LoadImport (status 1 when Problem is not empty).
    TImportLayout ImportLayout() const;
    // Reads the whole file into curve with the choices (time zone, column, key, unit); curve keeps
    // its MinTimeSteps and ShiftTimeToUTC. toKilowatt: a power unit ends in kW, else in W.
    TImportLoad Load(TCurve& curve, bool toKilowatt) const;

private:
    bool ReadLines();
    void Detect();
    void Parse();
    void Redetect(char separator);
    void CollectKeys();
    std::vector<std::int32_t> ColumnsOf(TColumnRole role) const;
    void RebuildStamp(std::int32_t date, std::int32_t time, std::int32_t dateTime);

    std::string m_path;
    std::string m_error;
    std::shared_ptr<TFileLines> m_file = std::make_shared<TFileLines>();
    std::vector<std::string> m_lines;
    std::vector<TPreviewRow> m_rows;
    TPreviewChoices m_choices;
    bool m_shiftToUTC = true;
};

// Converts the y of curve from unit into W (toKilowatt false) or kW; energies per interval become
// mean power over the step to the point before. AsWritten leaves the values.
void ConvertUnit(TCurve& curve, TValueUnit unit, bool toKilowatt);

// Names of the roles and units as the preview shows them ("date", "date-time", "kWh", ...).
const char* RoleName(TColumnRole role);
const char* UnitName(TValueUnit unit);

} // namespace sunvera
