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
    // Integer cells written as codes: nine digits or more, or a leading zero ("0042").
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
    // Whether the cells are integers counting the lines (each one more than the one before).
    bool CountsLines() const {
        if (Ints.size() < 3 || static_cast<std::int32_t>(Ints.size()) != Cells - Missing) {
            return false;
        }
        for (std::size_t i = 1; i < Ints.size(); ++i) {
            if (Ints[i] != Ints[i - 1] + 1) {
                return false;
            }
        }
        return true;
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
        st.LongDigits += (cell.size() >= 9 && cell[0] != '-') || (cell.size() >= 2 && cell[0] == '0');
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

// Year, optional day of year, month, day, hour and minute in consecutive integer columns; the
// minute, or hour and minute, may be missing (hourly rows; daily rows without a time of day). Of
// the readings with and without a day-of-year column the one with more time columns is taken.
bool FindParts(const std::vector<TColumnStats>& st, TTableLayout& layout) {
    auto varies = [&](std::size_t k, long long lo, long long hi) {
        return k < st.size() && st[k].AllInt(lo, hi) && st[k].Varies(lo, hi);
    };
    for (std::size_t y = 0; y < st.size() && y < 10; ++y) {
        if (!st[y].AllInt(1900, 2100)) {
            continue;
        }
        TTableLayout best = layout;
        best.Kind = TStampKind::Parts;
        std::int32_t bestParts = -1;
        for (std::size_t skip : {1, 0}) { // a day-of-year column between year and month first
            const std::size_t m = y + 1 + skip;
            if (m + 1 >= st.size() || (skip == 1 && !st[y + 1].AllInt(1, 366)) || !st[m].AllInt(1, 12) ||
                !st[m + 1].AllInt(1, 31)) {
                continue;
            }
            const bool hour =
                varies(m + 2, 0, 24) || (m + 3 < st.size() && st[m + 2].AllInt(0, 24) && varies(m + 3, 0, 59));
            const bool minute = hour && m + 3 < st.size() && st[m + 3].AllInt(0, 59);
            const std::int32_t parts = (hour ? 1 : 0) + (minute ? 1 : 0);
            if ((!hour && !varies(m + 1, 1, 31)) || parts <= bestParts) {
                continue; // a date of parts steps from day to day
            }
            bestParts = parts;
            best.YearColumn = Column(y);
            best.DayOfYearColumn = skip == 1 ? Column(y + 1) : 0;
            best.MonthColumn = Column(m);
            best.DayColumn = Column(m + 1);
            best.HourColumn = hour ? Column(m + 2) : 0;
            best.MinuteColumn = minute ? Column(m + 3) : 0;
        }
        if (bestParts >= 0) {
            layout = std::move(best);
            return true;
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
        hour = l.HourColumn != 0 ? IntField(at(l.HourColumn), ok) : 0;
        minute = l.MinuteColumn != 0 ? IntField(at(l.MinuteColumn), ok) : 0;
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

// The blank-separated words of a field ("01/06/2016 12:00 AM" has three).
std::int32_t WordsOf(std::string_view field) {
    std::int32_t words = 0;
    bool inWord = false;
    for (const char c : field) {
        const bool blank = c == ' ' || c == '\t';
        words += !blank && !inWord;
        inWord = !blank;
    }
    return words;
}

// The number of words most stamp fields of column have in the sample (1 to MaxStampParts).
std::int32_t StampWords(const std::vector<std::string_view>& tail, const TTableLayout& layout, std::int32_t column) {
    std::int32_t counts[MaxStampParts + 1] = {};
    std::vector<std::string_view> fields;
    for (const std::string_view line : tail) {
        SplitTableLine(line, layout, static_cast<std::size_t>(column), fields);
        TStamp stamp;
        if (fields.size() == static_cast<std::size_t>(column) && ReadStamp(fields.back(), stamp)) {
            ++counts[std::clamp(WordsOf(fields.back()), 1, MaxStampParts)];
        }
    }
    return static_cast<std::int32_t>(std::max_element(counts + 1, counts + MaxStampParts + 1) - counts);
}

// The kind of stamp and its columns, on the census of the tail sample.
bool FindStampKind(const std::vector<std::string_view>& tail, TTableLayout& layout);

// AM or PM (also a.m., p.m.) as a whole field: 1 for AM, 2 for PM, 0 for any other text.
int Meridiem(std::string_view field) {
    std::string lower;
    for (const char c : field) {
        if (c != ' ' && c != '.') {
            lower += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
        }
    }
    return lower == "am" ? 1 : lower == "pm" ? 2 : 0;
}

// A field of AM and PM right after the time field: the 12-hour clock written apart.
void FindAmPmColumn(const std::vector<std::string_view>& tail, TTableLayout& layout) {
    const std::int32_t time = layout.Kind == TStampKind::DateAndTime ? layout.TimeColumn
                              : layout.Kind == TStampKind::DateTime  ? layout.StampColumn
                                                                     : 0;
    if (time == 0) {
        return;
    }
    std::vector<std::string_view> fields;
    std::size_t lines = 0, marked = 0;
    for (const std::string_view line : tail) {
        SplitTableLine(line, layout, static_cast<std::size_t>(time) + 1, fields);
        if (fields.size() == static_cast<std::size_t>(time) + 1) {
            ++lines;
            marked += Meridiem(fields.back()) != 0 ? 1 : 0;
        }
    }
    if (marked > 0 && marked * 10 >= lines * 6) { // a heading or banner line of the sample aside
        layout.AmPmColumn = time + 1;
        layout.Features |= StampAmPm;
    }
}

} // namespace

std::int32_t StampParts(const std::vector<std::string_view>& lines, const TTableLayout& layout, std::int32_t column) {
    return column < 1 ? 1 : StampWords(lines, layout, column);
}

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
    if (!FindStampKind(tail, layout)) {
        return false;
    }
    FindAmPmColumn(tail, layout);
    if (layout.Kind == TStampKind::DateTime || layout.Kind == TStampKind::DateAndTime ||
        layout.Kind == TStampKind::DateOnly) {
        layout.StampParts = StampWords(tail, layout, layout.StampColumn);
    }
    if (layout.Kind == TStampKind::DateAndTime) {
        layout.TimeParts = StampWords(tail, layout, layout.TimeColumn);
    }
    return true;
}

namespace {

bool FindStampKind(const std::vector<std::string_view>& tail, TTableLayout& layout) {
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

} // namespace

namespace {

// The dates of the stamp column in the samples; dotted tells whether all of them are written with dots.
std::vector<TDateTriple> SampleDates(const std::vector<std::string_view>& head,
                                     const std::vector<std::string_view>& tail, const TTableLayout& layout,
                                     bool& dotted) {
    std::vector<TDateTriple> dates;
    std::vector<std::string_view> fields;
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
    return dates;
}

// The order a heading declares in a date format such as "dd/MM/yyyy hh:mm tt", "MM-DD-YYYY" or
// "yyyy.MM.dd": three runs of d, M and y letters (either case) between '/', '.' or '-'.
TDateOrder DeclaredOrder(std::string_view heading) {
    auto kind = [](char c) {
        return c == 'd' || c == 'D' ? 'd' : c == 'M' || c == 'm' ? 'm' : c == 'y' || c == 'Y' ? 'y' : '\0';
    };
    // The run of one letter at i (moving i past it), or '\0'.
    auto run = [&](std::size_t& i) {
        const char k = i < heading.size() ? kind(heading[i]) : '\0';
        while (k != '\0' && i < heading.size() && kind(heading[i]) == k) {
            ++i;
        }
        return k;
    };
    for (std::size_t start = 0; start < heading.size(); ++start) {
        if (start > 0 && kind(heading[start - 1]) != '\0') {
            continue;
        }
        std::size_t i = start;
        std::string order(1, run(i));
        const char separator = i < heading.size() ? heading[i] : '\0';
        if (separator != '/' && separator != '.' && separator != '-') {
            continue;
        }
        order += run(++i);
        if (i < heading.size() && heading[i] == separator) {
            order += run(++i);
        }
        if (order == "dmy" || order == "mdy" || order == "ymd") {
            return order == "dmy" ? TDateOrder::DMY : order == "mdy" ? TDateOrder::MDY : TDateOrder::YMD;
        }
    }
    return TDateOrder::Unknown;
}

} // namespace

void DecideOrder(const std::vector<std::string_view>& head, const std::vector<std::string_view>& tail,
                 TTableLayout& layout) {
    if (layout.Kind != TStampKind::DateTime && layout.Kind != TStampKind::DateAndTime &&
        layout.Kind != TStampKind::DateOnly) {
        return;
    }
    bool dotted = true;
    const std::vector<TDateTriple> dates = SampleDates(head, tail, layout, dotted);
    layout.Order = DecideDateOrder(dates);
    if (layout.Order == TDateOrder::Unknown) {
        if (dotted && !dates.empty()) {
            layout.Order = TDateOrder::DMY; // dotted dates are day-first wherever they are written
        } else {
            layout.OrderUndecided = true;
        }
    }
}

void TakeDeclaredOrder(const std::vector<std::string_view>& head, const std::vector<std::string_view>& tail,
                       TTableLayout& layout) {
    const TDateOrder declared = DeclaredOrder(ColumnHeading(layout, layout.StampColumn));
    if (declared == TDateOrder::Unknown ||
        (layout.Kind != TStampKind::DateTime && layout.Kind != TStampKind::DateAndTime &&
         layout.Kind != TStampKind::DateOnly)) {
        return;
    }
    bool dotted = true;
    for (const TDateTriple& t : SampleDates(head, tail, layout, dotted)) {
        std::int32_t y = 0, m = 0, d = 0;
        if (!ResolveDate(t, declared, y, m, d)) {
            return; // the dates contradict the heading: they decide
        }
    }
    layout.Order = declared;
    layout.OrderUndecided = false;
    layout.OrderDeclared = true;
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
    if (layout.AmPmColumn != 0) {
        const auto ampm = static_cast<std::size_t>(layout.AmPmColumn);
        const int meridiem = ampm <= fields.size() ? Meridiem(fields[ampm - 1]) : 0;
        if (meridiem == 0 || s.Hour < 1 || s.Hour > 12 || (s.Features & StampAmPm) != 0) {
            return TStampRead::Unreadable;
        }
        s.Hour = s.Hour % 12 + (meridiem == 2 ? 12 : 0); // 12 AM is midnight, 12 PM noon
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

std::vector<std::int32_t> FindValueColumns(const std::vector<std::string_view>& tail, TTableLayout& layout) {
    std::vector<std::int32_t> texts;
    const std::vector<TColumnStats> st = Census(tail, layout);
    const std::int32_t used[] = {layout.StampColumn, layout.TimeColumn, layout.YearColumn,   layout.MonthColumn,
                                 layout.DayColumn,   layout.HourColumn, layout.MinuteColumn, layout.DayOfYearColumn,
                                 layout.HHMMColumn,  layout.AmPmColumn};
    for (std::size_t j = 0; j < st.size(); ++j) {
        const std::int32_t c = Column(j);
        if (std::find(std::begin(used), std::end(used), c) != std::end(used)) {
            continue;
        }
        const TColumnStats& s = st[j];
        if (s.Number > 0 && s.Number * 2 >= s.Cells - s.Missing) {
            layout.ValueColumns.push_back(c);
            // an identifier, a code or a record number is no default
            const bool identifier = s.LongDigits > 0 && s.LongDigits * 2 >= s.Int;
            if (layout.DefaultValueColumn == 0 && !identifier && !s.CountsLines()) {
                layout.DefaultValueColumn = c;
            }
            layout.NeedsTableReading = layout.NeedsTableReading || identifier;
        } else if (s.Number == 0 && !s.Texts.empty() && s.Texts.size() <= 64 && s.Missing * 10 <= s.Cells * 4 &&
                   s.Stamp == 0 && s.TimeOnly == 0 &&
                   std::none_of(s.Texts.begin(), s.Texts.end(), [](const std::string& t) { return ClockShaped(t); })) {
            texts.push_back(c); // text in most lines, no clock: it may name series
        }
    }
    if (layout.DefaultValueColumn == 0 && !layout.ValueColumns.empty()) {
        layout.DefaultValueColumn = layout.ValueColumns.front();
    }
    return texts;
}

} // namespace sunvera
