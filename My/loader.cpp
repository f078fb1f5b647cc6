// The data-file loader: settings checks, the line loop with its fields, the shift to UTC with the
// doubled hour of the October change, and the minimum spacing of time points.
#include "My/loader.h"
#include "My/datalines.h"
#include "My/fields.h"
#include "My/files.h"
#include "My/loader_line.h"
#include "My/messages.h"
#include "My/text.h"

#include <cmath>

namespace {

constexpr double OneHour = 1.0 / 24.0;

// The last Sunday of March (month 3) or October (10) of year at 03:00 local.
TDateTime LastSundayAtThree(int year, int month) {
    TDateTime day = EncodeDate(year, month, 31);
    day -= DayOfWeek(day) - 1;
    return day + EncodeTime(3, 0, 0, 0);
}

bool SettingsAccepted(const TCurve& c) {
    const char* caption = "Error in my.TCurve.LoadFromCSVFile";
    if (c.NumberOfValueColumns < 1) {
        ErrorMessage("No Columns with values found in file\r\r" + c.Path, caption);
    } else if (c.NumberOfValueColumns < 2 && !c.UseTime && !c.UseDate) {
        ErrorMessage("Only one column with values found in file\r\r" + c.Path + "\r\r" +
                         "A curve needs (x,y) pairs or (time,y) pairs" + "\r" +
                         "where time must be at least a date or a time",
                     caption);
    } else if (c.Separators.empty()) {
        ErrorMessage("No separators between values identified in file\r\r" + c.Path, caption);
    } else if (c.FirstBodyRow == 0) {
        ErrorMessage("No data body identified in file\r\r" + c.Path, caption);
    } else if (c.NumberOfColumnsInBody < 2) {
        ErrorMessage("Number of columns in data body < 2\r\r" + c.Path, caption);
    } else {
        return true;
    }
    return false;
}

bool SourcesAccepted(const TCurve& c, const std::string& newPath) {
    const bool dateOrTime = (c.DateColumn >= 1 || c.TimeColumn >= 1) && (c.UseDate || c.UseTime);
    const bool parts = c.YearColumn >= 1 || c.MonthColumn >= 1 || c.DayColumn >= 1 || c.HourColumn >= 1 ||
                       c.MinuteColumn >= 1 || c.SecondColumn >= 1;
    if (c.YColumn >= 1 && c.XColumn != c.YColumn && (dateOrTime || parts || c.XColumn >= 1)) {
        return true;
    }
    auto n = [](std::int32_t v) { return std::to_string(v); };
    ErrorMessage(newPath + "\r\r" + "TimeColumn=" + n(c.TimeColumn) + "\r" + "DateColumn=" + n(c.DateColumn) + "\r" +
                     "XColumn=" + n(c.XColumn) + "\r" + "YColumn=" + n(c.YColumn) + "\r\r" +
                     "UseTime=" + StrOfBool(c.UseTime) + "\r" + "UseDate=" + StrOfBool(c.UseDate) + "\r" +
                     "Columns of Year Month Day Hour Min Sec =" + n(c.YearColumn) + " " + n(c.MonthColumn) + " " +
                     n(c.DayColumn) + " " + n(c.HourColumn) + " " + n(c.MinuteColumn) + " " + n(c.SecondColumn),
                 "Programming Error my2 in my.TCurve.LoadFromCSVFile");
    return false;
}

// Drops the newest point when it lies closer than MinTimeSteps seconds to the one before.
void KeepMinimumSpacing(TCurve& c) {
    if (c.Count > 1 && (c.UseDate || c.UseTime) && c.MinTimeSteps > 0 &&
        SecondsBetween(c.Item[c.Count - 1].X, c.Item[c.Count - 2].X) < c.MinTimeSteps) {
        --c.Count;
    }
}

} // namespace

void DaylightSavingPeriod(int year, TDateTime& dstStart, TDateTime& dstEnd) {
    dstStart = LastSundayAtThree(year, 3);
    dstEnd = LastSundayAtThree(year, 10);
}

TDateTime TimeToUTC(TDateTime time, std::int32_t timeZone, TDateTime& dstStart, TDateTime& dstEnd) {
    int year = 0, month = 0, day = 0;
    DecodeDate(time, year, month, day);
    dstStart = 0;
    dstEnd = 0;
    if (year > 0) {
        DaylightSavingPeriod(year, dstStart, dstEnd);
        if (dstStart <= time && time < dstEnd) {
            time -= OneHour;
        }
    }
    return time - timeZone / 24.0;
}

bool DateContained(const std::string& s, TDateTime& date) {
    const std::string t = CutSurroundingSpaces(s);
    if (t.size() < 10) {
        return false;
    }
    for (std::size_t length = 10; length >= 7; --length) {
        for (std::size_t start = 0; start + length <= t.size(); ++start) {
            const std::string window = t.substr(start, length);
            int y = 0, m = 0, d = 0;
            if ((IsDate(window, y, m, d) || IsSpecialDate(window, y, m, d)) && TryEncodeDate(y, m, d, date)) {
                return true;
            }
        }
    }
    return false;
}

void TCurve::LoadFromCSVFile(const std::string& newPath, std::int32_t& status) {
    status = -1;
    if (!FileOnDisk(newPath) || !SettingsAccepted(*this) || !SourcesAccepted(*this, newPath)) {
        return;
    }
    TTextReader reader;
    IOResult();
    if (!reader.Open(newPath)) {
        IOError("Open " + newPath);
        return;
    }
    std::string line;
    for (std::int32_t skipped = 1; skipped < FirstBodyRow && reader.ReadLine(line); ++skipped) {
    }
    std::int32_t lineNumber = FirstBodyRow - 1;
    Count = 0;
    Item.assign(100, TCurveItem{});
    TLineLoader loader(*this);
    while (reader.ReadLine(line)) {
        const std::string_view trimmed = TrimView(line);
        ++lineNumber;
        if (!trimmed.empty()) {
            ++Count;
            if (static_cast<std::size_t>(Count) > Item.size()) {
                Item.resize(Item.size() + 100);
            }
            TCurveItem point;
            status = loader.Load(trimmed, lineNumber, point);
            if (status != 0) {
                return;
            }
            Item[static_cast<std::size_t>(Count) - 1] = point;
        }
        KeepMinimumSpacing(*this);
    }
    if (IOError("Reading file\r\r" + newPath)) {
        status = ErrorCode;
        return;
    }
    status = 0;
    if (Count > 0) {
        OK = true;
    }
}
