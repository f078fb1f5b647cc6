// The table loader: every body line from the first data line to the end, faulty lines counted.
#include "My/tableload.h"

#include "My/datetime.h"
#include "My/layoutvalue.h"
#include "My/loader_line.h"
#include "My/stamps.h"
#include "My/tablestamp.h"

#include <algorithm>
#include <cmath>

namespace sunvera {

namespace {

bool IsBlankOrComment(std::string_view line) {
    const std::size_t i = line.find_first_not_of(" \t");
    return i == std::string_view::npos || line[i] == '#';
}

std::size_t LastColumn(const TTableLayout& l, std::int32_t yColumn, const TFlagColumn* flag, bool wide) {
    const std::int32_t wideLast = wide ? l.WideFirstColumn + static_cast<std::int32_t>(l.WideMinutes.size()) - 1 : 0;
    return static_cast<std::size_t>(std::max(
        {l.StampColumn, l.TimeColumn, l.YearColumn, l.DayOfYearColumn, l.MonthColumn, l.DayColumn, l.HourColumn,
         l.MinuteColumn, l.HHMMColumn, l.KeyColumn, l.AmPmColumn, yColumn, flag ? flag->FlagColumn : 0, wideLast}));
}

// What an unreadable line inside the body is: a heading (two fields or more, none of them a number
// and no stamp in a stamp column; the times heading a wide layout's columns are no stamp columns), a
// line of data that could not be read (as many fields as a body line, one of them a number or a
// stamp), or a line of the banner above a block's heading (blank, a title, metadata).
enum class TLineKind : std::uint8_t { Heading, Faulty, Banner };

TLineKind KindOfLine(std::string_view line, const TTableLayout& layout) {
    std::vector<std::string_view> fields;
    SplitTableLine(line, layout, 4096, fields);
    bool number = false, stamp = false, stampInStampColumn = false;
    for (std::size_t k = 0; k < fields.size(); ++k) {
        double v = 0;
        TStamp s;
        const bool isNumber = ReadNumberField(fields[k], v);
        const bool isStamp = !isNumber && ReadStamp(fields[k], s);
        const auto column = static_cast<std::int32_t>(k) + 1;
        number = number || isNumber;
        stamp = stamp || isStamp;
        stampInStampColumn =
            stampInStampColumn || (isStamp && (column == layout.StampColumn || column == layout.TimeColumn));
    }
    const auto n = static_cast<std::int32_t>(fields.size());
    if (!number && !stampInStampColumn && n >= 2 && n >= layout.NumberOfColumns - 1) {
        return TLineKind::Heading;
    }
    return n >= layout.NumberOfColumns && (number || stamp) ? TLineKind::Faulty : TLineKind::Banner;
}

// Moves the unreadable lines met since the last data line into the result: all of them are faulty,
// unless they hold the heading of a new block, whose banner and heading lines are then no fault.
void TakePending(const TFileLines& file, const TTableLayout& layout, std::vector<std::int32_t>& pending,
                 TTableLoadResult& r) {
    if (pending.empty()) {
        return;
    }
    std::vector<TLineKind> kinds;
    for (const std::int32_t n : pending) {
        kinds.push_back(KindOfLine(file.Lines[static_cast<std::size_t>(n) - 1], layout));
    }
    const bool block = std::find(kinds.begin(), kinds.end(), TLineKind::Heading) != kinds.end();
    r.Blocks += block ? 1 : 0;
    for (std::size_t i = 0; i < pending.size(); ++i) {
        if (!block || kinds[i] == TLineKind::Faulty) {
            r.FaultyLines.push_back(pending[i]);
        }
    }
    pending.clear();
}

void AddPoint(TCurve& c, double x, double y) {
    if (static_cast<std::size_t>(c.Count) >= c.Item.size()) {
        c.Item.resize(std::max<std::size_t>(c.Item.size() * 2, 1024));
    }
    c.Item[static_cast<std::size_t>(c.Count)] = {x, y, true};
    ++c.Count;
    KeepMinimumSpacing(c);
}

} // namespace

namespace {

// One table load: the lines of the body in order, each giving its point, gap or fault.
class TTableLoad {
public:
    TTableLoad(TCurve& c, const TFileLines& file, const TTableLayout& layout, std::int32_t yColumn,
               const std::string& key)
        : m_c(c), m_file(file), m_layout(layout), m_yColumn(yColumn), m_key(key),
          m_shift(TimeBasisOf(c.TimeZone, c.DaylightSaving, c.TimeZoneName), c.ShiftTimeToUTC),
          m_wide(layout.WideFirstColumn != 0 && yColumn == layout.WideFirstColumn),
          m_daily(DailyStamps(layout) && !m_wide), m_flag(FlagOf(layout, yColumn)),
          m_maxFields(LastColumn(layout, yColumn, m_flag, m_wide)) {
        R.Blocks = 1;
    }

    void ReadBody() {
        const std::string_view heading = HeadingLine(m_file, m_layout);
        for (std::size_t row = static_cast<std::size_t>(m_layout.FirstBodyRow) - 1; row < m_file.Lines.size(); ++row) {
            const std::string_view line = m_file.Lines[row];
            if (line == heading || (IsBlankOrComment(line) && line.find('#') != std::string_view::npos)) {
                continue; // a repeated heading of the next block, or a comment
            }
            ReadLine(row, line);
        }
        for (const std::int32_t n : m_pending) {
            R.FooterLines += IsBlankOrComment(m_file.Lines[static_cast<std::size_t>(n) - 1]) ? 0 : 1;
        }
        R.OutOfRange += m_pendingOutOfRange;
    }

    TTableLoadResult R;

private:
    void ReadLine(std::size_t row, std::string_view line) {
        SplitTableLine(line, m_layout, m_maxFields, m_fields);
        TLineStamp stamp;
        const TStampRead read = m_fields.empty() ? TStampRead::Unreadable : ReadLineStamp(m_layout, m_fields, stamp);
        if (read != TStampRead::OK) {
            m_pending.push_back(static_cast<std::int32_t>(row) + 1);
            m_pendingOutOfRange += read == TStampRead::OutOfRange;
            return;
        }
        TakePending(m_file, m_layout, m_pending, R);
        R.OutOfRange += m_pendingOutOfRange;
        m_pendingOutOfRange = 0;
        const std::size_t keyColumn = static_cast<std::size_t>(m_layout.KeyColumn);
        if (keyColumn != 0 && !m_key.empty() && (m_fields.size() < keyColumn || m_fields[keyColumn - 1] != m_key)) {
            return;
        }
        if (m_wide) {
            ReadDayRow(stamp);
        } else {
            ReadValue(row, stamp);
        }
    }

    // Each column of the day's row is a point at its time of day, local as the stamps are.
    void ReadDayRow(const TLineStamp& stamp) {
        double y = 0;
        for (std::size_t k = 0; k < m_layout.WideMinutes.size(); ++k) {
            const std::size_t f = static_cast<std::size_t>(m_layout.WideFirstColumn) - 1 + k;
            if (f >= m_fields.size() || !ReadLayoutValue(m_layout, m_fields[f], y)) {
                ++R.Gaps;
            } else {
                Add(stamp, stamp.Local + m_layout.WideMinutes[k] / 1440.0, y);
            }
        }
    }

    void ReadValue(std::size_t row, const TLineStamp& stamp) {
        const std::size_t column = static_cast<std::size_t>(m_yColumn);
        double y = 0;
        if (column > m_fields.size() || !ReadLayoutValue(m_layout, m_fields[column - 1], y)) {
            if (column <= m_fields.size() && IsValueBeyondRange(m_layout, m_fields[column - 1])) {
                R.FaultyLines.push_back(static_cast<std::int32_t>(row) + 1);
            } else {
                ++R.Gaps;
            }
            return;
        }
        if (m_flag && static_cast<std::size_t>(m_flag->FlagColumn) <= m_fields.size() &&
            !FlagIsGood(*m_flag, m_fields[m_flag->FlagColumn - 1])) {
            ++R.Flagged;
            return;
        }
        Add(stamp, stamp.Local, y);
    }

    void Add(const TLineStamp& stamp, TDateTime local, double y) {
        TDateTime x = local;
        if (stamp.HasOffset && !m_layout.IgnoreOffsets && !m_c.IgnoreStampOffsets) {
            ++R.OffsetStamps;
            x = m_shift.FromUTC(local - stamp.OffsetMinutes / 1440.0);
        } else if (!m_daily) {
            x = m_shift.Shift(local);
        }
        AddPoint(m_c, x, y);
    }

    TCurve& m_c;
    const TFileLines& m_file;
    const TTableLayout& m_layout;
    const std::int32_t m_yColumn;
    const std::string& m_key;
    TLocalToUTC m_shift;
    const bool m_wide, m_daily;
    const TFlagColumn* m_flag;
    const std::size_t m_maxFields;
    std::vector<std::string_view> m_fields;
    std::vector<std::int32_t> m_pending; // unreadable lines since the last data line
    std::int32_t m_pendingOutOfRange = 0;
};

} // namespace

TTableLoadResult LoadTable(TCurve& c, const TFileLines& file, const TTableLayout& layout, std::int32_t yColumn,
                           const std::string& key) {
    c.Count = 0;
    c.StampsWithOffset = 0;
    c.Item.clear();
    if (yColumn < 1) {
        c.OK = false;
        return {}; // no value column chosen (a value question that failed): no point
    }
    TTableLoad load(c, file, layout, yColumn, key);
    load.ReadBody();
    c.StampsWithOffset = load.R.OffsetStamps;
    c.Item.resize(static_cast<std::size_t>(c.Count));
    c.OK = c.Count > 0;
    return load.R;
}

std::string FaultyLinesMessage(const std::vector<std::int32_t>& lines) {
    if (lines.empty()) {
        return {};
    }
    std::string s = std::to_string(lines.size()) + (lines.size() == 1 ? " line" : " lines") + " could not be read: ";
    for (std::size_t i = 0; i < lines.size() && i < 10; ++i) {
        s += (i > 0 ? ", " : "") + std::to_string(lines[i]);
    }
    return lines.size() > 10 ? s + ", ..." : s;
}

std::int32_t RemoveMissingMarkers(TCurve& c, double& marker) {
    static constexpr double Markers[] = {-1000000, -99999, -9999.9, -9999, -7999, -999, -99};
    marker = 0;
    // Most files hold no marker at all: one pass finds out before the passes per marker.
    const bool held = std::any_of(c.Item.begin(), c.Item.begin() + c.Count, [](const TCurveItem& p) {
        return p.Y <= -99 && std::find(std::begin(Markers), std::end(Markers), p.Y) != std::end(Markers);
    });
    if (!held) {
        return 0;
    }
    for (const double m : Markers) {
        std::int32_t hits = 0;
        double lo = 0, hi = 0;
        bool any = false;
        for (std::int32_t i = 0; i < c.Count; ++i) {
            const double y = c.Item[static_cast<std::size_t>(i)].Y;
            if (y == m) {
                ++hits;
            } else {
                lo = any ? std::min(lo, y) : y;
                hi = any ? std::max(hi, y) : y;
                any = true;
            }
        }
        if (hits == 0 || (any && m >= lo - 0.5 * (hi - lo) - 1.0)) {
            continue;
        }
        const auto end =
            std::remove_if(c.Item.begin(), c.Item.begin() + c.Count, [m](const TCurveItem& p) { return p.Y == m; });
        c.Count = static_cast<std::int32_t>(end - c.Item.begin());
        marker = m;
        return hits;
    }
    return 0;
}

} // namespace sunvera
