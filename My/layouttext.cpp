// Layout choices as one line of "key=value" pairs separated by '|'.
#include "My/layouttext.h"

#include "My/timebasis.h"

#include <array>
#include <charconv>
#include <optional>
#include <utility>

namespace sunvera {

namespace {

const std::array<std::pair<TStampKind, const char*>, 7> KindNames = {{{TStampKind::None, "none"},
                                                                      {TStampKind::DateTime, "date-time"},
                                                                      {TStampKind::DateAndTime, "date+time"},
                                                                      {TStampKind::DateOnly, "date"},
                                                                      {TStampKind::Parts, "parts"},
                                                                      {TStampKind::DayOfYearHHMM, "day-of-year"},
                                                                      {TStampKind::Epoch, "epoch"}}};
const std::array<const char*, 5> UnitKeys = {"as-written", "W", "kW", "Wh", "kWh"};

std::string Escaped(const std::string& s) {
    std::string r;
    for (const char c : s) {
        r += c == '|' ? "%7C" : c == '%' ? "%25" : std::string(1, c);
    }
    return r;
}

std::string Unescaped(std::string_view s) {
    std::string r;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '%' && s.substr(i, 3) == "%7C") {
            r += '|';
            i += 2;
        } else if (s[i] == '%' && s.substr(i, 3) == "%25") {
            r += '%';
            i += 2;
        } else {
            r += s[i];
        }
    }
    return r;
}

// The integer fields of the layout by key.
std::array<std::pair<const char*, std::int32_t TTableLayout::*>, 15> IntegerFields() {
    return {{{"first", &TTableLayout::FirstBodyRow},
             {"heading", &TTableLayout::HeaderRow},
             {"cols", &TTableLayout::NumberOfColumns},
             {"stamp", &TTableLayout::StampColumn},
             {"time", &TTableLayout::TimeColumn},
             {"year", &TTableLayout::YearColumn},
             {"doy", &TTableLayout::DayOfYearColumn},
             {"month", &TTableLayout::MonthColumn},
             {"day", &TTableLayout::DayColumn},
             {"hour", &TTableLayout::HourColumn},
             {"minute", &TTableLayout::MinuteColumn},
             {"second", &TTableLayout::SecondColumn},
             {"hhmm", &TTableLayout::HHMMColumn},
             {"key", &TTableLayout::KeyColumn},
             {"ampm", &TTableLayout::AmPmColumn}}};
}

// Renumbers every column of the choices by to: the stamp's and its parts', the key, the AM/PM, the
// value, the flag columns and the first of a wide layout.
template <class F> void Renumber(TPreviewChoices& c, F to) {
    TTableLayout& l = c.Layout;
    const auto fields = IntegerFields();
    for (std::size_t i = 3; i < fields.size(); ++i) { // first, heading and cols are no columns
        std::int32_t& column = l.*(fields[i].second);
        column = to(column);
    }
    c.ValueColumn = to(c.ValueColumn);
    for (TFlagColumn& f : l.Flags) {
        f.ValueColumn = to(f.ValueColumn);
        f.FlagColumn = to(f.FlagColumn);
    }
    l.WideFirstColumn = to(l.WideFirstColumn);
}

// The choices with the columns of a layout text (counted as the user counts them) turned into
// fields: the stamp fields first, whose parts widen the columns after them. False when a column
// names a part of a stamp field but its first (no column of its own).
bool ColumnsToFields(TPreviewChoices& c) {
    TTableLayout& l = c.Layout;
    const bool dated =
        l.Kind == TStampKind::DateTime || l.Kind == TStampKind::DateAndTime || l.Kind == TStampKind::DateOnly;
    const std::int32_t stampWidth = dated && l.StampColumn > 0 ? std::max(l.StampParts, 1) : 1;
    const std::int32_t timeWidth = l.Kind == TStampKind::DateAndTime && l.TimeColumn > 0 ? std::max(l.TimeParts, 1) : 1;
    const std::int32_t stamp = l.StampColumn, time = l.TimeColumn;
    if (time > stamp && stamp > 0) {
        l.TimeColumn = std::max(time - (stampWidth - 1), stamp + 1);
    } else if (stamp > time && time > 0) {
        l.StampColumn = std::max(stamp - (timeWidth - 1), time + 1);
    }
    const TTableLayout fields = l;
    l.StampColumn = l.TimeColumn = 0; // fields already
    bool whole = true;
    Renumber(c, [&](std::int32_t column) {
        const std::int32_t field = column == 0 ? 0 : FieldOfColumn(fields, column);
        whole = whole && ColumnOfField(fields, field) == column;
        return field;
    });
    l.StampColumn = fields.StampColumn;
    l.TimeColumn = fields.TimeColumn;
    return whole;
}

bool ReadInt(std::string_view s, std::int32_t& v) {
    const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

std::string SeparatorText(char c) {
    return c == '\t' ? "tab" : c == ' ' ? "blanks" : std::string(1, c);
}

// A key of the table's reading (separator, decimal mark, stamp kind and parts, date order, fixed year,
// missing-value marks, first wide column): whether its value was taken, or nullopt for another key.
std::optional<bool> TakeTableKey(std::string_view key, const std::string& value, TTableLayout& l) {
    if (key == "sep") {
        l.Separator = value == "tab" ? '\t' : value == "blanks" ? ' ' : value.size() == 1 ? value[0] : 0;
        l.BlankRuns = l.Separator == ' ';
        return l.Separator != 0;
    }
    if (key == "dec") {
        l.DecimalMark = value == "." || value == "," ? value[0] : 0;
        return l.DecimalMark != 0;
    }
    if (key == "kind") {
        for (const auto& [kind, name] : KindNames) {
            if (value == name) {
                l.Kind = kind;
                return true;
            }
        }
        return false;
    }
    if (key == "order") {
        return DateOrderFromCode(value, l.Order);
    }
    if (key == "parts" || key == "timeparts") {
        std::int32_t& parts = key == "parts" ? l.StampParts : l.TimeParts;
        return ReadInt(value, parts) && parts >= 1 && parts <= MaxStampParts;
    }
    if (key == "fixedyear") {
        return ReadInt(value, l.FixedYear);
    }
    if (key == "missing") {
        l.MissingValues.push_back(value);
        return true;
    }
    if (key == "wide") {
        return ReadInt(value, l.WideFirstColumn) && l.WideFirstColumn > 0;
    }
    return std::nullopt;
}

// A key of the choices around the table (unit, value column, time zone, sheet, daylight saving and
// offsets, series): whether its value was taken, or nullopt for another key.
std::optional<bool> TakeChoiceKey(std::string_view key, const std::string& value, TPreviewChoices& c) {
    TTableLayout& l = c.Layout;
    if (key == "unit") {
        for (std::size_t i = 0; i < UnitKeys.size(); ++i) {
            if (value == UnitKeys[i]) {
                c.Unit = static_cast<TValueUnit>(i);
                return true;
            }
        }
        return false;
    }
    if (key == "value") {
        return ReadInt(value, c.ValueColumn) && c.ValueColumn > 0;
    }
    if (key == "tz") {
        return ReadInt(value, c.TimeZone) && c.TimeZone >= -12 && c.TimeZone <= 14;
    }
    if (key == "zone") {
        TTimeBasis basis;
        std::string error;
        c.Zone = value;
        return TimeBasisFromText(value, basis, error);
    }
    if (key == "sheet") {
        c.Sheet = value;
        return !value.empty();
    }
    if (key == "dst" || key == "offsets" || key == "ms") {
        bool& flag = key == "dst" ? c.DaylightSaving : key == "offsets" ? l.IgnoreOffsets : l.EpochMilliseconds;
        flag = (value == "1") != (key == "offsets");
        return value == "1" || value == "0";
    }
    if (key == "series") {
        c.Key = value;
        return true;
    }
    return std::nullopt;
}

// "flag=V:F" (the flag column F marks the value column V); "good=V:text" (a good flag of V's column).
bool TakeFlagPair(std::string_view key, const std::string& value, TTableLayout& l) {
    // "flag=V:F" (the flag column F marks the value column V); "good=V:text" (a good flag of V's column)
    const std::size_t colon = value.find(':');
    std::int32_t column = 0;
    if (colon == std::string::npos || !ReadInt(std::string_view(value).substr(0, colon), column) || column < 1) {
        return false;
    }
    const std::string rest = value.substr(colon + 1);
    if (key == "flag") {
        TFlagColumn flag;
        flag.ValueColumn = column;
        if (!ReadInt(rest, flag.FlagColumn) || flag.FlagColumn < 1) {
            return false;
        }
        l.Flags.push_back(flag);
        return true;
    }
    for (TFlagColumn& flag : l.Flags) {
        if (flag.ValueColumn == column) {
            flag.Good.push_back(rest);
            return true;
        }
    }
    return false;
}

// "wideminutes=15,30,…": minutes after 00:00 of the row's day, one per column from the wide layout's first on.
bool TakeWideMinutes(const std::string& value, TTableLayout& l) {
    // minutes after 00:00 of the row's day, one per column from the wide layout's first on: "15,30,…"
    std::string_view rest(value);
    l.WideMinutes.clear();
    while (!rest.empty()) {
        const std::size_t comma = rest.find(',');
        std::int32_t minutes = 0;
        if (!ReadInt(rest.substr(0, comma), minutes) || minutes < 0 || minutes > 1440) {
            return false;
        }
        l.WideMinutes.push_back(minutes);
        rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
    }
    return !l.WideMinutes.empty();
}

// Takes one pair into choices; false for an unknown key or a bad value.
bool TakePair(std::string_view key, const std::string& value, TPreviewChoices& c) {
    TTableLayout& l = c.Layout;
    for (const auto& [name, field] : IntegerFields()) {
        if (key == name) {
            return ReadInt(value, l.*field) && l.*field >= 0;
        }
    }
    if (const std::optional<bool> taken = TakeTableKey(key, value, l)) {
        return *taken;
    }
    if (const std::optional<bool> taken = TakeChoiceKey(key, value, c)) {
        return *taken;
    }
    if (key == "flag" || key == "good") {
        return TakeFlagPair(key, value, l);
    }
    if (key == "wideminutes") {
        return TakeWideMinutes(value, l);
    }
    return false;
}

} // namespace

std::string LayoutToText(const TPreviewChoices& choices) {
    // Columns are written as the user counts them, with the parts of the stamp fields that say how.
    TPreviewChoices c = choices;
    Renumber(c, [&](std::int32_t field) { return ColumnOfField(choices.Layout, field); });
    const TTableLayout& l = c.Layout;
    std::string s = "sep=" + Escaped(SeparatorText(l.Separator));
    if (!c.Sheet.empty()) {
        s += "|sheet=" + Escaped(c.Sheet);
    }
    if (l.DecimalMark != 0) {
        s += std::string("|dec=") + l.DecimalMark;
    }
    if (l.Order != TDateOrder::Unknown) {
        s += std::string("|order=") + DateOrderCode(l.Order);
    }
    s += std::string("|kind=") + KindNames[static_cast<std::size_t>(l.Kind)].second;
    for (const auto& [name, field] : IntegerFields()) {
        if (l.*field != 0) {
            s += std::string("|") + name + "=" + std::to_string(l.*field);
        }
    }
    if (l.StampParts > 1) {
        s += "|parts=" + std::to_string(l.StampParts);
    }
    if (l.TimeParts > 1) {
        s += "|timeparts=" + std::to_string(l.TimeParts);
    }
    if (l.FixedYear != 0) {
        s += "|fixedyear=" + std::to_string(l.FixedYear);
    }
    if (l.EpochMilliseconds) {
        s += "|ms=1";
    }
    s += "|value=" + std::to_string(c.ValueColumn);
    if (!c.Key.empty()) {
        s += "|series=" + Escaped(c.Key);
    }
    s += std::string("|unit=") + UnitKeys[static_cast<std::size_t>(c.Unit)];
    s += "|tz=" + std::to_string(c.TimeZone) + "|dst=" + (c.DaylightSaving ? "1" : "0");
    if (!c.Zone.empty()) {
        s += "|zone=" + Escaped(c.Zone);
    }
    s += std::string("|offsets=") + (l.IgnoreOffsets ? "0" : "1");
    for (const std::string& m : l.MissingValues) {
        s += "|missing=" + Escaped(m);
    }
    for (const TFlagColumn& f : l.Flags) {
        s += "|flag=" + std::to_string(f.ValueColumn) + ":" + std::to_string(f.FlagColumn);
        for (const std::string& good : f.Good) {
            s += "|good=" + std::to_string(f.ValueColumn) + ":" + Escaped(good);
        }
    }
    if (l.WideFirstColumn > 0 && !l.WideMinutes.empty()) {
        s += "|wide=" + std::to_string(l.WideFirstColumn) + "|wideminutes=";
        for (std::size_t i = 0; i < l.WideMinutes.size(); ++i) {
            s += (i == 0 ? "" : ",") + std::to_string(l.WideMinutes[i]);
        }
    }
    return s;
}

TLayoutText LayoutFromText(const std::string& text) {
    TLayoutText r;
    std::string_view rest = text;
    while (!rest.empty()) {
        const std::size_t bar = rest.find('|');
        const std::string_view pair = rest.substr(0, bar);
        rest = bar == std::string_view::npos ? std::string_view() : rest.substr(bar + 1);
        const std::size_t eq = pair.find('=');
        if (eq == std::string_view::npos || !TakePair(pair.substr(0, eq), Unescaped(pair.substr(eq + 1)), r.Choices)) {
            r.Error = "The layout text cannot be read at \"" + std::string(pair) + "\".";
            return r;
        }
    }
    if (!ColumnsToFields(r.Choices)) {
        r.Error = "The layout text names a part of a stamp as a column of its own.";
        return r;
    }
    TTableLayout& l = r.Choices.Layout;
    l.Found = true;
    l.ValueColumns = {r.Choices.ValueColumn};
    r.OK = l.Kind != TStampKind::None && r.Choices.ValueColumn > 0 && l.FirstBodyRow > 0;
    if (!r.OK) {
        r.Error = "The layout text names no date column, value column or first data line.";
    } else if ((l.WideFirstColumn > 0) != !l.WideMinutes.empty()) {
        r.OK = false;
        r.Error = "The layout text names a wide layout without its times of day, or times without the layout.";
    }
    return r;
}

} // namespace sunvera
