// The table loader: every body line from the first data line to the end, faulty lines counted.
#include "My/tableload.h"

#include "My/datetime.h"
#include "My/layoutvalue.h"
#include "My/loader_line.h"
#include "My/tablestamp.h"

#include <algorithm>
#include <cmath>

namespace {

bool IsBlankOrComment(std::string_view line) {
    const std::size_t i = line.find_first_not_of(" \t");
    return i == std::string_view::npos || line[i] == '#';
}

std::size_t LastColumn(const TTableLayout& l, std::int32_t yColumn) {
    return static_cast<std::size_t>(std::max({l.StampColumn, l.TimeColumn, l.YearColumn, l.DayOfYearColumn,
                                              l.MonthColumn, l.DayColumn, l.HourColumn, l.MinuteColumn,
                                              l.HHMMColumn, l.KeyColumn, yColumn}));
}

void AddPoint(TCurve& c, double x, double y) {
    if (static_cast<std::size_t>(c.Count) >= c.Item.size()) {
        c.Item.resize(std::max<std::size_t>(c.Item.size() * 2, 1024));
    }
    c.Item[static_cast<std::size_t>(c.Count)] = {x, y, true};
    ++c.Count;
    if (c.Count > 1 && c.MinTimeSteps > 0 &&
        SecondsBetween(c.Item[static_cast<std::size_t>(c.Count) - 1].X,
                       c.Item[static_cast<std::size_t>(c.Count) - 2].X) < c.MinTimeSteps) {
        --c.Count;
    }
}

} // namespace

TTableLoadResult LoadTable(TCurve& c, const TFileLines& file, const TTableLayout& layout, std::int32_t yColumn,
                           const std::string& key) {
    TTableLoadResult r;
    c.Count = 0;
    c.Item.clear();
    TLocalToUTC shift(c.TimeZone, c.DaylightSaving, c.ShiftTimeToUTC);
    const bool daily = layout.Kind == TStampKind::DateOnly;
    const std::size_t maxFields = LastColumn(layout, yColumn);
    const std::string_view heading =
        layout.HeaderRow > 0 ? file.Lines[static_cast<std::size_t>(layout.HeaderRow) - 1] : std::string_view();
    std::vector<std::string_view> fields;
    std::vector<std::int32_t> pending; // unreadable lines since the last data line
    std::int32_t pendingOutOfRange = 0;
    for (std::size_t row = static_cast<std::size_t>(layout.FirstBodyRow) - 1; row < file.Lines.size(); ++row) {
        const std::string_view line = file.Lines[row];
        if (line == heading || (IsBlankOrComment(line) && line.find('#') != std::string_view::npos)) {
            continue; // a repeated heading of the next block, or a comment
        }
        SplitTableLine(line, layout, maxFields, fields);
        TLineStamp stamp;
        const TStampRead read = fields.empty() ? TStampRead::Unreadable : ReadLineStamp(layout, fields, stamp);
        if (read != TStampRead::OK) {
            pending.push_back(static_cast<std::int32_t>(row) + 1);
            pendingOutOfRange += read == TStampRead::OutOfRange;
            continue;
        }
        r.FaultyLines.insert(r.FaultyLines.end(), pending.begin(), pending.end());
        r.OutOfRange += pendingOutOfRange;
        pending.clear();
        pendingOutOfRange = 0;
        if (layout.KeyColumn != 0 && !key.empty() &&
            (fields.size() < static_cast<std::size_t>(layout.KeyColumn) || fields[layout.KeyColumn - 1] != key)) {
            continue;
        }
        double y = 0;
        if (static_cast<std::size_t>(yColumn) > fields.size() || !ReadLayoutValue(layout, fields[yColumn - 1], y)) {
            ++r.Gaps;
            continue;
        }
        TDateTime x = stamp.Local;
        if (stamp.HasOffset && !layout.IgnoreOffsets) {
            ++r.OffsetStamps;
            x = shift.FromUTC(stamp.Local - stamp.OffsetMinutes / 1440.0);
        } else if (!daily) {
            x = shift.Shift(stamp.Local, static_cast<int>(std::floor((stamp.Local - std::floor(stamp.Local)) * 24.0 +
                                                                     1e-9)));
        }
        AddPoint(c, x, y);
    }
    for (const std::int32_t n : pending) {
        r.FooterLines += IsBlankOrComment(file.Lines[static_cast<std::size_t>(n) - 1]) ? 0 : 1;
    }
    r.OutOfRange += pendingOutOfRange;
    c.Item.resize(static_cast<std::size_t>(c.Count));
    c.OK = c.Count > 0;
    return r;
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
        const auto end = std::remove_if(c.Item.begin(), c.Item.begin() + c.Count, [m](const TCurveItem& p) {
            return p.Y == m;
        });
        c.Count = static_cast<std::int32_t>(end - c.Item.begin());
        marker = m;
        return hits;
    }
    return 0;
}
