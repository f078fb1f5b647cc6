// One data line of the curve loader: fields, date and time parts, and the shift to UTC.
#include "My/loader_line.h"
#include "My/datalines.h"
#include "My/fields.h"
#include "My/files.h"
#include "My/loader.h"
#include "My/messages.h"
#include "My/stamps.h"
#include "My/text.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace sunvera {

namespace {
constexpr const char* LineCaption = "Error in My.TCurve.LoadFromCSVFile";
} // namespace

// Keeps a reference to curve, not a copy, so the curve must outlive the loader.
TLineLoader::TLineLoader(const TCurve& curve)
    : m_c(curve), m_separators(curve.Separators),
      m_shift(TimeBasisOf(curve.TimeZone, curve.DaylightSaving, curve.TimeZoneName), curve.ShiftTimeToUTC) {
    // The highest column number in use, where ReadFields may stop. The date and time columns count
    // only when switched on, and an unused column is 0 and cannot win. With the date in 1, the
    // time in 2 and y in 5 it is 5, so a sixth field is never split off.
    m_lastColumn = std::max({curve.UseDate ? curve.DateColumn : 0, curve.UseTime ? curve.TimeColumn : 0,
                             curve.YearColumn, curve.MonthColumn, curve.DayColumn, curve.HourColumn, curve.MinuteColumn,
                             curve.SecondColumn, curve.XColumn, curve.YColumn});
}

// Stores the message instead of showing it, so that Parse can run on a worker thread without a
// feedback sink; Error hands it out later. Only the caption's pointer is kept, so pass a string
// literal.
void TLineLoader::KeepLineError(std::string_view line, std::int32_t lineNumber, const std::string& tail,
                                const char* caption) {
    m_errorText = "Reading " + FileName(m_c.Path) + "\r\r" + "Line " + std::to_string(lineNumber) + ": " +
                  ReplaceTabs(ShortEcho(line)) + "\r\r\r" + tail;
    m_errorCaption = caption;
}

bool TLineLoader::AddDate(std::string_view text) {
    if (!m_lastDateValid || !SameText(text, m_lastDateText)) {
        int y = 0, m = 0, d = 0;
        if (!IsDate(std::string(text), y, m, d) || !DateInRange(y, m, d) || !TryEncodeDate(y, m, d, m_lastDate)) {
            return false; // also a date before 30 December 1899, which no date-time holds
        }
        // Remembered only after every check has passed, so a refused text is read and refused anew
        // on the next line.
        m_lastDateText = text;
        m_lastDateValid = true;
    }
    // Added rather than assigned, so the date and time columns may stand in either order. Parse
    // sets the sum to 0 for each line.
    m_dateTime += m_lastDate;
    return true;
}

bool TLineLoader::AddTime(std::string_view text) {
    TTimeOfDay t;
    int ph = 0, pm = 0, ps = 0;
    // Once PlainClockParts has taken the text, its range check is final: an hour of 24 is refused
    // here and IsTime is not asked. These times also bypass the cache.
    if (PlainClockParts(text, ph, pm, ps)) {
        t.Valid = ph <= 23 && pm <= 59 && ps <= 59 && TryEncodeTime(ph, pm, ps, 0, t.Time);
        t.Hour = ph;
        if (t.Valid) {
            m_dateTime += t.Time;
            m_hour = t.Hour;
        }
        return t.Valid;
    }
    const TTimeOfDay* known = m_times.Find(text);
    if (known) {
        t = *known;
    } else {
        std::int32_t h = 0, mi = 0, s = 0;
        t.Valid = IsTime(std::string(text), h, mi, s) && TryEncodeTime(h, mi, s, 0, t.Time);
        t.Hour = h;
        // Refused texts are remembered too, with Valid false, so a repeat fails without another
        // IsTime call.
        m_times.Remember(text, t);
    }
    if (t.Valid) {
        m_dateTime += t.Time;
        m_hour = t.Hour;
    }
    return t.Valid;
}

// Reads m_field, which ReadFields must have set before. v changes only on success, so a refused
// field leaves the earlier value standing.
std::int32_t TLineLoader::ReadValue(std::string_view line, std::int32_t lineNumber, std::int32_t column, double& v) {
    int status = 0;
    double value = v;
    if (!ReadPlainDecimal(m_field, value)) {
        status = ParseNumber(std::string(m_field), value);
    }
    if (status == 0 && !IsReadableValue(value)) {
        status = 1; // not-a-number, infinity and values beyond any plant's are refused like unreadable text
    }
    if (status != 0) {
        KeepLineError(line, lineNumber, "Column " + std::to_string(column) + " should be a value", LineCaption);
        return status;
    }
    v = value;
    return 0;
}

// A column may serve several parts, so the loop does not stop at the first match. Fields count
// from 1, so an unused column (0) matches nothing. The text is copied because m_field is only a
// view that the next field replaces.
void TLineLoader::KeepPart(std::int32_t f) {
    const std::pair<std::int32_t, std::string*> parts[] = {
        {m_c.YearColumn, &m_year},     {m_c.MonthColumn, &m_month},   {m_c.DayColumn, &m_day},
        {m_c.HourColumn, &m_hourText}, {m_c.MinuteColumn, &m_minute}, {m_c.SecondColumn, &m_second}};
    for (const auto& [column, text] : parts) {
        if (f == column) {
            text->assign(m_field);
        }
    }
}

// A line that ends before m_lastColumn is no error here: m_x and m_y keep their values, and
// m_xRead and m_yRead stay false to tell the caller.
std::int32_t TLineLoader::ReadFields(std::string_view line, std::int32_t lineNumber) {
    const TCurve& c = m_c;
    TFieldSplitter splitter(line, m_separators);
    std::string_view raw;
    std::int32_t f = 0;
    while (f < m_lastColumn && splitter.Next(raw)) {
        ++f;
        const bool isDate = c.UseDate && f == c.DateColumn;
        const bool isTime = c.UseTime && f == c.TimeColumn;
        const bool isPart = f == c.YearColumn || f == c.MonthColumn || f == c.DayColumn || f == c.HourColumn ||
                            f == c.MinuteColumn || f == c.SecondColumn;
        // Unneeded fields are counted but neither cleaned nor checked, so they may hold any text.
        if (!isDate && !isTime && !isPart && f != c.XColumn && f != c.YColumn) {
            continue;
        }
        m_field = CleanFieldView(raw, c.IgnoreCharacters, m_buffer);
        if (isDate && !AddDate(m_field)) {
            KeepLineError(line, lineNumber, "Column " + std::to_string(f) + " should be a date", LineCaption);
            return 1;
        }
        if (isTime && !AddTime(m_field)) {
            KeepLineError(line, lineNumber, "Column " + std::to_string(f) + " should be a time", LineCaption);
            return 1;
        }
        if (isPart) {
            KeepPart(f);
        }
        if (f == c.XColumn) {
            if (const std::int32_t status = ReadValue(line, lineNumber, f, m_x)) {
                return status;
            }
            m_xRead = true;
        }
        if (f == c.YColumn) {
            if (const std::int32_t status = ReadValue(line, lineNumber, f, m_y)) {
                return status;
            }
            m_yRead = true;
        }
    }
    return 0;
}

std::int32_t TLineLoader::AddDateParts(std::string_view line, std::int32_t lineNumber) {
    const TCurve& c = m_c;
    // All three columns are needed; with one unset, no date is added and the line still passes.
    // Parts "2021", "3" and "5" are joined to "2021-3-5" for IsDate.
    if (c.YearColumn == 0 || c.MonthColumn == 0 || c.DayColumn == 0) {
        return 0;
    }
    int y = 0, m = 0, d = 0;
    TDateTime date = 0;
    if (IsDate(m_year + "-" + m_month + "-" + m_day, y, m, d) && TryEncodeDate(y, m, d, date)) {
        m_dateTime += date;
        return 0;
    }
    KeepLineError(line, lineNumber,
                  "Columns " + std::to_string(c.YearColumn) + ", " + std::to_string(c.MonthColumn) + ", and " +
                      std::to_string(c.DayColumn) + " should be a date (year, month, day).",
                  LineCaption);
    return 1;
}

std::int32_t TLineLoader::AddTimeParts(std::string_view line, std::int32_t lineNumber) {
    const TCurve& c = m_c;
    // Unlike the date, one column is enough: Parse has preset the others to "00", so an hour
    // column holding "7" gives "7:00:00".
    if (c.HourColumn == 0 && c.MinuteColumn == 0 && c.SecondColumn == 0) {
        return 0;
    }
    int h = 0, mi = 0, s = 0;
    TDateTime t = 0;
    if (IsTime(m_hourText + ":" + m_minute + ":" + m_second, h, mi, s) && TryEncodeTime(h, mi, s, 0, t)) {
        m_dateTime += t;
        m_hour = h;
        return 0;
    }
    std::string tail;
    if (c.HourColumn != 0) {
        tail += "Column " + std::to_string(c.HourColumn) + " should be an hour";
    }
    if (c.MinuteColumn != 0) {
        tail += ", column " + std::to_string(c.MinuteColumn) + " should be a minute";
    }
    if (c.SecondColumn != 0) {
        tail += ", column " + std::to_string(c.SecondColumn) + " should be a second";
    }
    KeepLineError(line, lineNumber, tail + "." + "\r\r" + "(Only positive integer values are accepted.)",
                  "Error in TCurve.LoadFromCSVFile");
    return 1;
}

TDateTime TLocalToUTC::Shift(TDateTime local) {
    TDateTime utc = m_clock.ToUTC(local);
    if (m_clock.Doubled()) {
        // Lines that run back inside the doubled hour start its second pass, which lasts to its end.
        m_secondPass = m_secondPass || local <= m_lastLocal;
        if (m_secondPass) {
            utc = m_clock.ToUTC(local, true);
        }
    } else {
        // Cleared outside the doubled hour, so that the next autumn change in the file starts with
        // its first pass again.
        m_secondPass = false;
    }
    m_lastLocal = local;
    return FromUTC(utc);
}

TDateTime TLineLoader::ShiftedTime(TDateTime local) {
    // A date alone or a time alone does not fix a moment that could be shifted, so it is returned
    // unchanged.
    if (!m_c.UseDate || !m_c.UseTime) {
        return local;
    }
    return m_shift.Shift(local);
}

std::int32_t TLineLoader::Parse(std::string_view line, std::int32_t lineNumber, TParsedLine& parsed) {
    m_dateTime = 0;
    m_hour = 0;
    m_xRead = false;
    m_yRead = false;
    if (m_c.YearColumn != 0 || m_c.MonthColumn != 0 || m_c.DayColumn != 0 || m_c.HourColumn != 0 ||
        m_c.MinuteColumn != 0 || m_c.SecondColumn != 0) {
        m_year.clear(); // the part texts are only read with part columns
        m_month.clear();
        m_day.clear();
        m_hourText = "00";
        m_minute = "00";
        m_second = "00";
    }
    // ReadFields must come first, as it fills the part texts that the next two steps join. Each
    // step adds its share to m_dateTime, and the first failure ends the line with parsed
    // untouched.
    std::int32_t status = ReadFields(line, lineNumber);
    if (status == 0) {
        status = AddDateParts(line, lineNumber);
    }
    if (status == 0) {
        status = AddTimeParts(line, lineNumber);
    }
    if (status != 0) {
        return status;
    }
    // DateToAdd goes onto every line: if it is a day at midnight, a lone time of 06:00 becomes
    // 06:00 of that day.
    parsed = {m_dateTime + m_c.DateToAdd, m_hour, m_x, m_y, m_xRead, m_yRead};
    return 0;
}

// Uses nothing from the last Parse, so one loader can shift lines that others parsed, as
// LoadFromCSVFile does. The calls must follow file order, since Shift compares each time with the
// one before.
TCurveItem TLineLoader::Point(const TParsedLine& parsed) {
    m_hour = parsed.Hour;
    const TDateTime x = ShiftedTime(parsed.Local);
    return {m_c.UseDate || m_c.UseTime ? x : parsed.X, parsed.Y, true};
}

std::int32_t TLineLoader::Load(std::string_view line, std::int32_t lineNumber, TCurveItem& point,
                               TFeedback& feedback) {
    TParsedLine parsed;
    const std::int32_t status = Parse(line, lineNumber, parsed);
    if (status != 0) {
        feedback.Show(Error());
        return status;
    }
    point = Point(parsed);
    return 0;
}

} // namespace sunvera
