// The changes the user makes in the import preview, and the import with the choices made.
#include "My/importpreview.h"

#include "My/tablekeys.h"
#include "My/tablestamp.h"

#include "My/datetime.h"

#include <algorithm>

namespace sunvera {

namespace {

// These roles live together in the layout's stamp fields, so a change to or from one of them goes
// through RebuildStamp.
bool IsStampRole(TColumnRole role) {
    return role == TColumnRole::Date || role == TColumnRole::Time || role == TColumnRole::DateTime;
}

// 0 means unset. The old columns must go before a new kind is set, or they would stay behind in
// the layout.
void ClearStamp(TTableLayout& l) {
    l.Kind = TStampKind::None;
    l.StampColumn = l.TimeColumn = 0;
    l.YearColumn = l.DayOfYearColumn = l.MonthColumn = l.DayColumn = 0;
    l.HourColumn = l.MinuteColumn = l.SecondColumn = l.HHMMColumn = 0;
    l.FixedYear = 0;
}

// Seconds from the point before (the first point: to the point after); 0 for a single point.
double StepSeconds(const TCurve& c, std::int32_t i) {
    const auto k = static_cast<std::size_t>(i);
    // to the millisecond: the steps of a logger of 10 Hz are 0.1 s
    if (i > 0) {
        return static_cast<double>(MilliSecondsBetween(c.Item[k].X, c.Item[k - 1].X)) / 1000.0;
    }
    return c.Count > 1 ? static_cast<double>(MilliSecondsBetween(c.Item[1].X, c.Item[0].X)) / 1000.0 : 0.0;
}

} // namespace

// This is a whole new detection: roles, key and first data line set by the user before are
// replaced.
void TImportPreview::SetSeparator(char separator) {
    Redetect(separator);
    Parse();
}

void TImportPreview::SetDecimalMark(char mark) {
    m_choices.Layout.DecimalMark = mark;
    Parse();
}

// Choosing Unknown opens the question again, and Problem then asks for the order.
void TImportPreview::SetDateOrder(TDateOrder order) {
    m_choices.Layout.Order = order;
    m_choices.Layout.OrderUndecided = order == TDateOrder::Unknown;
    Parse();
}

void TImportPreview::SetFirstDataLine(std::int32_t line) {
    TTableLayout& l = m_choices.Layout;
    // The inner maximum keeps the upper bound at 1 for a file without lines, since clamp needs
    // bounds in order.
    l.FirstBodyRow = std::clamp(line, 1, std::max<std::int32_t>(1, static_cast<std::int32_t>(m_file->Lines.size())));
    // A heading has to stand above the data. With HeaderRow 3, moving the first data line to 2
    // drops the heading, and Signature then describes the shape instead. Moving the line down
    // again does not bring it back.
    if (l.HeaderRow >= l.FirstBodyRow) {
        l.HeaderRow = 0;
        l.Headings.clear();
    }
    // The series are counted anew for the changed body, which also selects the first of them.
    if (l.KeyColumn != 0) {
        CollectKeys();
    }
    Parse();
}

// Columns come in ascending order, so front() is the leftmost. The range depends on the rows of
// the last Parse, see Columns.
std::vector<std::int32_t> TImportPreview::ColumnsOf(TColumnRole role) const {
    std::vector<std::int32_t> columns;
    for (std::int32_t c = 1; c <= Columns(); ++c) {
        if (Role(c) == role) {
            columns.push_back(c);
        }
    }
    return columns;
}

// Sets the stamp from column numbers where 0 means none. A date-time column takes precedence over
// a date and a time.
void TImportPreview::RebuildStamp(std::int32_t date, std::int32_t time, std::int32_t dateTime) {
    TTableLayout& l = m_choices.Layout;
    // Has to be found before ClearStamp wipes kind and column. An epoch column that stays the
    // stamp column thus remains epoch instead of becoming date-time text.
    const bool epoch = l.Kind == TStampKind::Epoch && l.StampColumn == dateTime;
    ClearStamp(l);
    if (dateTime != 0) {
        l.Kind = epoch ? TStampKind::Epoch : TStampKind::DateTime;
        l.StampColumn = dateTime;
    } else if (date != 0) {
        l.Kind = time != 0 ? TStampKind::DateAndTime : TStampKind::DateOnly;
        l.StampColumn = date;
        l.TimeColumn = time;
    } else {
        l.TimeColumn = time; // a time without a date cannot be imported (see Problem)
    }
    // the parts of the new stamp fields, which the user's column numbers count
    std::vector<std::string_view> body;
    // Up to 300 lines from the first data line on serve as sample. The maximum keeps the
    // subtraction from wrapping below zero.
    for (std::size_t row = static_cast<std::size_t>(std::max(l.FirstBodyRow, 1)) - 1;
         row < m_file->Lines.size() && body.size() < 300; ++row) {
        body.push_back(m_file->Lines[row]);
    }
    // Comes after the kind and the columns are set, as StampParts reads them from the layout. An
    // epoch number is one part.
    l.StampParts = l.Kind == TStampKind::Epoch ? 1 : StampParts(body, l, l.StampColumn);
    l.TimeParts = StampParts(body, l, l.TimeColumn);
}

// Works in three steps: rebuild the stamp if the old or new role belongs to it, take the column
// out of its old role, then enter it in the new one. Choosing the role a column already has
// changes nothing.
void TImportPreview::SetRole(std::int32_t column, TColumnRole role) {
    TTableLayout& l = m_choices.Layout;
    const TColumnRole old = Role(column);
    if (old == role) {
        return;
    }
    if (IsStampRole(old) || IsStampRole(role)) {
        // Stamps spread over several part columns cannot be carried into one date and one time
        // column, so with these kinds the rebuild starts without them.
        const bool plain = l.Kind != TStampKind::Parts && l.Kind != TStampKind::DayOfYearHHMM;
        std::vector<std::int32_t> dates = plain ? ColumnsOf(TColumnRole::Date) : std::vector<std::int32_t>{};
        std::vector<std::int32_t> times = plain ? ColumnsOf(TColumnRole::Time) : std::vector<std::int32_t>{};
        std::vector<std::int32_t> dateTimes = ColumnsOf(TColumnRole::DateTime);
        std::int32_t date = dates.empty() || dates.front() == column ? 0 : dates.front();
        std::int32_t time = times.empty() || times.front() == column ? 0 : times.front();
        std::int32_t dateTime = dateTimes.empty() || dateTimes.front() == column ? 0 : dateTimes.front();
        // Date and time exclude date-time and the reverse. With date in 1 and time in 2, making 3
        // the date-time clears both, and RebuildStamp sets StampColumn 3 and TimeColumn 0.
        if (role == TColumnRole::Date || role == TColumnRole::Time) {
            (role == TColumnRole::Date ? date : time) = column;
            dateTime = 0;
        } else if (role == TColumnRole::DateTime) {
            dateTime = column;
            date = time = 0;
        }
        RebuildStamp(date, time, dateTime);
    }
    if (old == TColumnRole::Value) {
        std::erase(l.ValueColumns, column);
        // If the column being read loses its role, the first remaining value column takes over, or
        // 0 when none is left.
        if (m_choices.ValueColumn == column) {
            m_choices.ValueColumn = l.ValueColumns.empty() ? 0 : l.ValueColumns.front();
        }
    }
    if (old == TColumnRole::Key) {
        l.KeyColumn = 0;
        l.Keys.clear();
        m_choices.Key.clear();
    }
    if (role == TColumnRole::Value) {
        // Inserting at the upper bound keeps the columns ascending: 4 goes between 2 and 5. The
        // new column is also the one read from now on.
        l.ValueColumns.insert(std::upper_bound(l.ValueColumns.begin(), l.ValueColumns.end(), column), column);
        m_choices.ValueColumn = column;
    } else if (role == TColumnRole::Key) {
        // One column can be the key. The former one is released by a nested call, which sets
        // KeyColumn to 0 and so must run before the new column is stored.
        if (l.KeyColumn != 0) {
            SetRole(l.KeyColumn, TColumnRole::Ignored);
        }
        l.KeyColumn = column;
        CollectKeys();
    }
    // Units must stay as long as ValueColumns. The detected texts no longer line up after a
    // change, so they are emptied; the unit chosen by the user is kept.
    l.Units.assign(l.ValueColumns.size(), std::string());
    Parse();
}

void TImportPreview::SetValueColumn(std::int32_t column) {
    if (Role(column) != TColumnRole::Value) {
        SetRole(column, TColumnRole::Value);
    }
    m_choices.ValueColumn = column;
    // SetRole has parsed already if it ran with a new role, but a column that was a value column
    // before needs this one.
    Parse();
}

void TImportPreview::SetKey(const std::string& key) {
    // a name of another column that names series makes that column the key column
    ChooseSeriesColumn(*m_file, m_choices.Layout, key);
    m_choices.Key = key;
    Parse();
}

// No new parse is needed, since the rows show values as written and the unit takes effect in Load.
void TImportPreview::SetUnit(TValueUnit unit) {
    m_choices.Unit = unit;
}

void TImportPreview::SetTimeZone(std::int32_t hours, bool daylightSaving, const std::string& zone) {
    m_choices.TimeZone = hours;
    m_choices.DaylightSaving = daylightSaving;
    // Leaving out zone clears an earlier name, so that the hours and the daylight saving count
    // again.
    m_choices.Zone = zone;
    Parse();
}

void TImportPreview::SetOffsetsOverride(bool override) {
    // The flag is inverted: override true means that offsets in the file are used.
    m_choices.Layout.IgnoreOffsets = !override;
    Parse();
}

void TImportPreview::SetMissingValues(const std::string& text) {
    std::vector<std::string>& missing = m_choices.Layout.MissingValues;
    missing.clear();
    std::string word;
    // The added blank closes the last word. "-999, NaN" gives "-999" and "NaN"; the empty word
    // between comma and blank is dropped.
    for (const char c : text + ' ') {
        if (c == ' ' || c == ',' || c == '\t' || c == ';') {
            if (!word.empty()) {
                missing.push_back(word);
            }
            word.clear();
        } else {
            word += c;
        }
    }
    Parse();
}

std::string TImportPreview::MissingValuesText() const {
    std::string text;
    for (const std::string& m : m_choices.Layout.MissingValues) {
        text += (text.empty() ? "" : " ") + m;
    }
    return text;
}

// The file is shared, not copied. Found is set even if the detection found no table, because the
// user's choices now make up the layout.
TImportLayout TImportPreview::ImportLayout() const {
    TImportLayout r;
    r.Status = Problem().empty() ? 0 : 1;
    r.Table = true;
    r.Layout = m_choices.Layout;
    r.Layout.Found = true;
    r.File = m_file;
    r.Key = m_choices.Key;
    return r;
}

TImportLoad TImportPreview::Load(TCurve& curve, bool toKilowatt) const {
    TImportLoad r;
    const TImportLayout layout = ImportLayout();
    if (layout.Status != 0) {
        r.Warnings.push_back(Problem());
        return r;
    }
    curve.Path = m_path;
    curve.TimeZone = m_choices.TimeZone;
    curve.DaylightSaving = m_choices.DaylightSaving;
    curve.TimeZoneName = m_choices.Zone;
    // The choices count fields, while LoadImport counts as the user does. With a date and a time
    // together in field 1, the value in field 2 is column 3.
    curve.YColumn = ColumnOfField(layout.Layout, m_choices.ValueColumn);
    curve.UseDate = true;
    curve.UseTime = !DailyStamps(layout.Layout) || layout.Layout.WideFirstColumn != 0;
    r = LoadImport(curve, layout);
    if (r.Status == 0) {
        ConvertUnit(curve, m_choices.Unit, toKilowatt);
    }
    return r;
}

void ConvertUnit(TCurve& curve, TValueUnit unit, bool toKilowatt) {
    if (unit == TValueUnit::AsWritten) {
        return;
    }
    const bool kilo = unit == TValueUnit::kW || unit == TValueUnit::kWh;
    const bool energy = unit == TValueUnit::Wh || unit == TValueUnit::kWh;
    // From kWh to W the factor is 1000, from W to kW 0.001, and 1 when both sides have the same
    // prefix.
    const double scale = kilo == toKilowatt ? 1.0 : kilo ? 1000.0 : 0.001;
    for (std::int32_t i = 0; i < curve.Count; ++i) {
        double& y = curve.Item[static_cast<std::size_t>(i)].Y;
        const double step = energy ? StepSeconds(curve, i) : 0.0; // the times stay as they are
        // 0.25 kWh over 900 s is 0.25 * 3600 / 900 = 1 kW. A step of 0, as for a single point or
        // two equal times, gives 0 instead of a division by zero.
        y = energy ? (step > 0 ? y * 3600.0 / step : 0.0) * scale : y * scale;
    }
}

} // namespace sunvera
