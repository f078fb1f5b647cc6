// Finding and reading the stamp of table lines, and the value columns beside it.
#include "My/tablestamp.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

namespace sunvera {

namespace {

constexpr std::size_t MaxColumns = 400;

// What the cells of one column of the sample are.
struct TColumnStats {
    std::int32_t Cells = 0, Missing = 0, Stamp = 0, DateOnly = 0, TimeOnly = 0, Int = 0, Number = 0;
    std::int32_t LongDigits = 0;
    std::int32_t BadClocks = 0;  // cells of a clock's shape that are no time of day ("23:60", "25:00")
    std::vector<long long> Ints; // the integer cells in line order
    std::uint32_t Features = 0;
    std::set<std::string> Texts; // at most 65 kept
    bool Mostly(std::int32_t n) const { return n > 0 && n * 10 >= (Cells - Missing) * 6; }
    // Whether most cells (a stray heading or banner line aside) are integers from lo to hi.
    bool AllInt(long long lo, long long hi) const {
        const auto in = std::count_if(Ints.begin(), Ints.end(), [&](long long v) { return v >= lo && v <= hi; });
        return in > 0 && in * 10 >= (Cells - Missing) * 6 && (Cells - Missing - in) <= 2;
    }
    // Whether the integers from lo to hi take more than one value.
    bool Varies(long long lo, long long hi) const {
        long long first = 0;
        bool any = false;
        for (const long long v : Ints) {
            if (v >= lo && v <= hi) {
                if (any && v != first) {
                    return true;
                }
                first = v, any = true;
            }
        }
        return false;
    }
    // The share of steps between consecutive integers from lo to hi that rise.
    double Rising(long long lo, long long hi) const {
        long long last = 0;
        int steps = 0, rises = 0;
        bool any = false;
        for (const long long v : Ints) {
            if (v >= lo && v <= hi) {
                steps += any;
                rises += any && v > last;
                last = v, any = true;
            }
        }
        return steps == 0 ? 0.0 : static_cast<double>(rises) / steps;
    }
};

bool ReadInteger(std::string_view s, long long& v) {
    if (s.empty() || s.size() > 15) {
        return false;
    }
    std::size_t i = s[0] == '-' ? 1 : 0;
    if (i == s.size()) {
        return false;
    }
    v = 0;
    for (; i < s.size(); ++i) {
        if (s[i] < '0' || s[i] > '9') {
            return false;
        }
        v = v * 10 + (s[i] - '0');
    }
    if (s[0] == '-') {
        v = -v;
    }
    return true;
}

// Whether text has the shape of a clock time, valid or not ("10:00", "23:60", "25:61:99"): digits in two or
// three groups split by ':'. A column of such texts holds times, never the names of series.
bool ClockShaped(std::string_view text) {
    int groups = 1, digits = 0;
    for (const char c : text) {
        if (c == ':' && digits > 0) {
            ++groups, digits = 0;
        } else if (c >= '0' && c <= '9' && digits < 2) {
            ++digits;
        } else {
            return false;
        }
    }
    return digits > 0 && groups >= 2 && groups <= 3;
}

void AddCell(TColumnStats& st, std::string_view cell) {
    ++st.Cells;
    if (IsMissingWord(cell)) {
        ++st.Missing;
        return;
    }
    long long v = 0;
    double number = 0;
    if (ReadInteger(cell, v)) {
        st.Ints.push_back(v);
        ++st.Int;
        st.LongDigits += cell.size() >= 9 && cell[0] != '-';
    }
    if (ReadNumberField(cell, number)) {
        ++st.Number;
        return;
    }
    TStamp stamp;
    if (ReadStamp(cell, stamp)) {
        st.Stamp += stamp.HasDate && stamp.HasTime;
        st.DateOnly += stamp.HasDate && !stamp.HasTime;
        st.TimeOnly += !stamp.HasDate && stamp.HasTime;
        st.Features |= stamp.Features;
        return;
    }
    st.BadClocks += ClockShaped(cell);
    if (st.Texts.size() <= 64) {
        st.Texts.emplace(cell);
    }
}

std::vector<TColumnStats> Census(const std::vector<std::string_view>& lines, const TTableLayout& layout) {
    std::vector<TColumnStats> stats;
    std::vector<std::string_view> fields;
    for (const std::string_view line : lines) {
        SplitTableLine(line, layout, MaxColumns, fields);
        if (fields.size() < 2) {
            continue; // a title or banner line
        }
        if (stats.size() < fields.size()) {
            stats.resize(fields.size());
        }
        for (std::size_t j = 0; j < fields.size(); ++j) {
            AddCell(stats[j], fields[j]);
        }
    }
    return stats;
}

std::int32_t Column(std::size_t index) {
    return static_cast<std::int32_t>(index) + 1;
}

// Year, optional day of year, month, day, hour and minute in consecutive integer columns.
bool FindParts(const std::vector<TColumnStats>& st, TTableLayout& layout) {
    for (std::size_t y = 0; y < st.size() && y < 10; ++y) {
        if (!st[y].AllInt(1900, 2100)) {
            continue;
        }
        for (std::size_t skip : {1, 0}) { // a day-of-year column between year and month first
            const std::size_t m = y + 1 + skip;
            if (m + 3 >= st.size() || (skip == 1 && !st[y + 1].AllInt(1, 366))) {
                continue;
            }
            if (st[m].AllInt(1, 12) && st[m + 1].AllInt(1, 31) && st[m + 2].AllInt(0, 24) && st[m + 3].AllInt(0, 59) &&
                (st[m + 3].Varies(0, 59) || st[m + 2].Varies(0, 24))) {
                layout.Kind = TStampKind::Parts;
                layout.YearColumn = Column(y);
                layout.DayOfYearColumn = skip == 1 ? Column(y + 1) : 0;
                layout.MonthColumn = Column(m);
                layout.DayColumn = Column(m + 1);
                layout.HourColumn = Column(m + 2);
                layout.MinuteColumn = Column(m + 3);
                return true;
            }
        }
    }
    return false;
}

// Day of year and integer HHMM (1, 59, 100, 2400) that rise from line to line.
bool FindDayOfYear(const std::vector<TColumnStats>& st, TTableLayout& layout) {
    for (std::size_t a = 0; a + 1 < st.size() && a < 6; ++a) {
        const TColumnStats& hhmm = st[a + 1];
        if (!st[a].AllInt(1, 366) || !hhmm.AllInt(0, 2400) || !hhmm.Varies(0, 2400) || hhmm.Rising(0, 2400) < 0.8) {
            continue;
        }
        layout.Kind = TStampKind::DayOfYearHHMM;
        layout.DayOfYearColumn = Column(a);
        layout.HHMMColumn = Column(a + 1);
        layout.YearColumn = a > 0 && st[a - 1].AllInt(1900, 2100) ? Column(a - 1) : 0;
        return true;
    }
    return false;
}

bool FindEpoch(const std::vector<TColumnStats>& st, TTableLayout& layout) {
    for (std::size_t j = 0; j < st.size() && j < 6; ++j) {
        constexpr long long Lo = 100000000LL, Hi = 4200000000LL; // 1973 to 2103 in seconds
        const bool seconds = st[j].AllInt(Lo, Hi) && st[j].Varies(Lo, Hi) && st[j].Rising(Lo, Hi) >= 0.8;
        const bool millis = st[j].AllInt(Lo * 1000, Hi * 1000) && st[j].Varies(Lo * 1000, Hi * 1000) &&
                            st[j].Rising(Lo * 1000, Hi * 1000) >= 0.8;
        if (seconds || millis) {
            layout.Kind = TStampKind::Epoch;
            layout.StampColumn = Column(j);
            layout.EpochMilliseconds = millis;
            return true;
        }
    }
    return false;
}

std::int32_t IntField(std::string_view s, bool& ok) {
    long long v = 0;
    ok = ok && ReadInteger(s, v) && v >= -1000000 && v <= 1000000;
    return static_cast<std::int32_t>(v);
}

TStampRead PartsStamp(const TTableLayout& l, const std::vector<std::string_view>& f, TLineStamp& stamp) {
    auto at = [&](std::int32_t c) { return static_cast<std::size_t>(c) <= f.size() ? f[c - 1] : std::string_view(); };
    bool ok = true;
    TDateTime date = 0;
    std::int32_t hour = 0, minute = 0;
    if (l.Kind == TStampKind::Parts) {
        const std::int32_t y = IntField(at(l.YearColumn), ok);
        const std::int32_t m = IntField(at(l.MonthColumn), ok);
        const std::int32_t d = IntField(at(l.DayColumn), ok);
        hour = IntField(at(l.HourColumn), ok);
        minute = IntField(at(l.MinuteColumn), ok);
        if (ok && !DateInRange(y, m, d)) {
            return TStampRead::OutOfRange;
        }
        ok = ok && TryEncodeDate(y, m, d, date);
    } else {
        const std::int32_t y = l.YearColumn != 0 ? IntField(at(l.YearColumn), ok) : l.FixedYear;
        const std::int32_t doy = IntField(at(l.DayOfYearColumn), ok);
        const std::int32_t hhmm = IntField(at(l.HHMMColumn), ok);
        hour = hhmm / 100;
        minute = hhmm % 100;
        ok = ok && doy >= 1 && doy <= 366 && hhmm >= 0 && TryEncodeDate(y, 1, 1, date);
        date += doy - 1;
    }
    if (!ok || minute < 0 || minute > 59 || hour < 0 || hour > 24 || (hour == 24 && minute != 0)) {
        return TStampRead::Unreadable;
    }
    stamp.Local = date + (hour * 60 + minute) / 1440.0;
    return TStampRead::OK;
}

// Whether the sample holds the same stamp text on several lines, as a long layout with one series
// per key does.
bool StampsRepeat(const std::vector<std::string_view>& tail, const TTableLayout& layout) {
    if (layout.StampColumn == 0) {
        return false;
    }
    std::set<std::string_view> stamps;
    std::vector<std::string_view> fields;
    std::size_t lines = 0;
    for (const std::string_view line : tail) {
        SplitTableLine(line, layout, static_cast<std::size_t>(layout.StampColumn), fields);
        if (fields.size() == static_cast<std::size_t>(layout.StampColumn)) {
            stamps.insert(fields.back());
            ++lines;
        }
    }
    return stamps.size() * 4 < lines * 3;
}

} // namespace

void SplitTableLine(std::string_view line, const TTableLayout& layout, std::size_t maxFields,
                    std::vector<std::string_view>& fields) {
    fields.clear();
    TTableSplitter splitter(line, layout.Separator, layout.BlankRuns);
    std::string_view field;
    while (fields.size() < maxFields && splitter.Next(field)) {
        fields.push_back(field);
    }
}

bool FindStampColumns(const std::vector<std::string_view>& tail, TTableLayout& layout) {
    const std::vector<TColumnStats> st = Census(tail, layout);
    for (std::size_t j = 0; j < st.size(); ++j) {
        if (st[j].Mostly(st[j].Stamp)) {
            layout.Kind = TStampKind::DateTime;
            layout.StampColumn = Column(j);
            layout.Features = st[j].Features;
            return true;
        }
    }
    for (std::size_t d = 0; d < st.size(); ++d) {
        for (std::size_t t = 0; t < st.size() && st[d].Mostly(st[d].DateOnly); ++t) {
            // A column of times stays one with some impossible times in it: their lines are faulty lines.
            if (t != d && st[t].TimeOnly > 0 && st[t].Mostly(st[t].TimeOnly + st[t].BadClocks)) {
                layout.Kind = TStampKind::DateAndTime;
                layout.StampColumn = Column(d);
                layout.TimeColumn = Column(t);
                layout.Features = st[d].Features | st[t].Features;
                return true;
            }
        }
    }
    if (FindParts(st, layout) || FindDayOfYear(st, layout) || FindEpoch(st, layout)) {
        return true;
    }
    for (std::size_t j = 0; j < st.size(); ++j) {
        if (st[j].Mostly(st[j].DateOnly)) {
            layout.Kind = TStampKind::DateOnly;
            layout.StampColumn = Column(j);
            layout.Features = st[j].Features;
            return true;
        }
    }
    return false;
}

void DecideOrder(const std::vector<std::string_view>& head, const std::vector<std::string_view>& tail,
                 TTableLayout& layout) {
    if (layout.Kind != TStampKind::DateTime && layout.Kind != TStampKind::DateAndTime &&
        layout.Kind != TStampKind::DateOnly) {
        return;
    }
    std::vector<TDateTriple> dates;
    std::vector<std::string_view> fields;
    bool dotted = true;
    for (const auto* sample : {&head, &tail}) {
        for (const std::string_view line : *sample) {
            SplitTableLine(line, layout, static_cast<std::size_t>(layout.StampColumn), fields);
            TStamp stamp;
            if (fields.size() == static_cast<std::size_t>(layout.StampColumn) && ReadStamp(fields.back(), stamp) &&
                stamp.HasDate) {
                dates.push_back(stamp.Date);
                dotted = dotted && stamp.Date.Separator == '.';
            }
        }
    }
    layout.Order = DecideDateOrder(dates);
    if (layout.Order == TDateOrder::Unknown) {
        if (dotted && !dates.empty()) {
            layout.Order = TDateOrder::DMY; // dotted dates are day-first wherever they are written
        } else {
            layout.OrderUndecided = true;
        }
    }
}

TStampRead ReadLineStamp(const TTableLayout& layout, const std::vector<std::string_view>& fields, TLineStamp& stamp) {
    stamp = TLineStamp{};
    if (layout.Kind == TStampKind::Parts || layout.Kind == TStampKind::DayOfYearHHMM) {
        return PartsStamp(layout, fields, stamp);
    }
    const auto column = static_cast<std::size_t>(layout.StampColumn);
    if (column == 0 || column > fields.size()) {
        return TStampRead::Unreadable;
    }
    if (layout.Kind == TStampKind::Epoch) {
        double v = 0;
        if (!ReadNumberField(fields[column - 1], v)) {
            return TStampRead::Unreadable;
        }
        stamp.Local = UnixToDateTime(layout.EpochMilliseconds ? v / 1000.0 : v);
        stamp.HasOffset = true;
        // The range of every other stamp: 30 December 1899 (day 0) to the end of 9999.
        constexpr TDateTime endOf9999 = 2958466;
        return stamp.Local >= 0 && stamp.Local < endOf9999 ? TStampRead::OK : TStampRead::OutOfRange;
    }
    TStamp s;
    if (!ReadStamp(fields[column - 1], s) || !s.HasDate) {
        return TStampRead::Unreadable;
    }
    if (layout.Kind == TStampKind::DateAndTime) {
        TStamp t;
        const auto tc = static_cast<std::size_t>(layout.TimeColumn);
        if (tc > fields.size() || !ReadStamp(fields[tc - 1], t) || !t.HasTime || t.HasDate) {
            return TStampRead::Unreadable;
        }
        s.HasTime = true;
        s.Hour = t.Hour, s.Minute = t.Minute, s.Second = t.Second;
        s.HasOffset = t.HasOffset, s.OffsetMinutes = t.OffsetMinutes;
    } else if ((layout.Kind == TStampKind::DateTime) != s.HasTime) {
        return TStampRead::Unreadable;
    }
    const TDateOrder order = layout.OrderUndecided ? TDateOrder::DMY : layout.Order;
    if (!StampDateTime(s, order, stamp.Local)) {
        std::int32_t y = 0, m = 0, d = 0;
        const bool date = ResolveDate(s.Date, order, y, m, d);
        return date && !DateInRange(y, m, d) ? TStampRead::OutOfRange : TStampRead::Unreadable;
    }
    stamp.HasOffset = s.HasOffset;
    stamp.OffsetMinutes = s.OffsetMinutes;
    return TStampRead::OK;
}

bool FindBodyStart(const TFileLines& file, const std::vector<std::size_t>& rows, TTableLayout& layout) {
    std::vector<std::string_view> fields;
    TLineStamp stamp;
    for (const std::size_t row : rows) {
        SplitTableLine(file.Lines[row], layout, MaxColumns, fields);
        if (fields.size() >= 2 && ReadLineStamp(layout, fields, stamp) != TStampRead::Unreadable) {
            layout.FirstBodyRow = static_cast<std::int32_t>(row) + 1;
            return true;
        }
    }
    return false;
}

std::int32_t YearAbove(const TFileLines& file, const TTableLayout& layout) {
    std::vector<std::string_view> fields;
    for (std::size_t i = 0; i + 1 < static_cast<std::size_t>(layout.FirstBodyRow); ++i) {
        SplitTableLine(file.Lines[i], layout, MaxColumns, fields);
        for (const std::string_view f : fields) {
            long long v = 0;
            if (f.size() == 4 && ReadInteger(f, v) && v >= 1900 && v <= 2100) {
                return static_cast<std::int32_t>(v);
            }
        }
    }
    return 0;
}

void FindValueColumns(const std::vector<std::string_view>& tail, TTableLayout& layout) {
    const std::vector<TColumnStats> st = Census(tail, layout);
    const std::int32_t used[] = {layout.StampColumn,  layout.TimeColumn,      layout.YearColumn,
                                 layout.MonthColumn,  layout.DayColumn,       layout.HourColumn,
                                 layout.MinuteColumn, layout.DayOfYearColumn, layout.HHMMColumn};
    for (std::size_t j = 0; j < st.size(); ++j) {
        const std::int32_t c = Column(j);
        if (std::find(std::begin(used), std::end(used), c) != std::end(used)) {
            continue;
        }
        const TColumnStats& s = st[j];
        if (s.Number > 0 && s.Number * 2 >= s.Cells - s.Missing) {
            layout.ValueColumns.push_back(c);
            const bool identifier = s.LongDigits > 0 && s.LongDigits * 2 >= s.Int;
            if (layout.DefaultValueColumn == 0 && !identifier) {
                layout.DefaultValueColumn = c;
            }
            layout.NeedsTableReading = layout.NeedsTableReading || identifier;
        } else if (layout.KeyColumn == 0 && s.Number == 0 && s.Texts.size() >= 2 && s.Texts.size() <= 64 &&
                   s.Stamp == 0 && s.TimeOnly == 0 && StampsRepeat(tail, layout) &&
                   std::all_of(s.Texts.begin(), s.Texts.end(), [](const auto& t) { return t.size() >= 3; }) &&
                   std::none_of(s.Texts.begin(), s.Texts.end(), [](const std::string& t) { return ClockShaped(t); })) {
            layout.KeyColumn = c;
            layout.Keys.assign(s.Texts.begin(), s.Texts.end());
        }
    }
    if (layout.DefaultValueColumn == 0 && !layout.ValueColumns.empty()) {
        layout.DefaultValueColumn = layout.ValueColumns.front();
    }
}

} // namespace sunvera
