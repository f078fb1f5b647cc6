// The data-file loader: settings checks, the line loop with its fields, the shift to UTC with the
// doubled hour of an autumn change, and the minimum spacing of time points.
#include "My/loader.h"
#include "My/datalines.h"
#include "My/fields.h"
#include "My/files.h"
#include "My/loader_line.h"
#include "My/messages.h"
#include "My/parallel.h"
#include "My/tablelayout.h"
#include "My/text.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

namespace sunvera {

namespace {

bool SettingsAccepted(const TCurve& c, TFeedback& feedback) {
    const char* caption = "Error in my.TCurve.LoadFromCSVFile";
    if (c.NumberOfValueColumns < 1) {
        feedback.Error("No Columns with values found in file\r\r" + c.Path, caption);
    } else if (c.NumberOfValueColumns < 2 && !c.UseTime && !c.UseDate) {
        feedback.Error("Only one column with values found in file\r\r" + c.Path + "\r\r" +
                         "A curve needs (x,y) pairs or (time,y) pairs" + "\r" +
                         "where time must be at least a date or a time",
                     caption);
    } else if (c.Separators.empty()) {
        feedback.Error("No separators between values identified in file\r\r" + c.Path, caption);
    } else if (c.FirstBodyRow == 0) {
        feedback.Error("No data body identified in file\r\r" + c.Path, caption);
    } else if (c.NumberOfColumnsInBody < 2) {
        feedback.Error("Number of columns in data body < 2\r\r" + c.Path, caption);
    } else {
        return true;
    }
    return false;
}

// Settings that name no x or y source are the caller's fault ("Programming Error my2"), told as an error.
bool SourcesAccepted(const TCurve& c, const std::string& newPath, TFeedback& feedback) {
    const bool dateOrTime = (c.DateColumn >= 1 || c.TimeColumn >= 1) && (c.UseDate || c.UseTime);
    const bool parts = c.YearColumn >= 1 || c.MonthColumn >= 1 || c.DayColumn >= 1 || c.HourColumn >= 1 ||
                       c.MinuteColumn >= 1 || c.SecondColumn >= 1;
    if (c.YColumn >= 1 && c.XColumn != c.YColumn && (dateOrTime || parts || c.XColumn >= 1)) {
        return true;
    }
    auto n = [](std::int32_t v) { return std::to_string(v); };
    feedback.Error(newPath + "\r\r" + "TimeColumn=" + n(c.TimeColumn) + "\r" + "DateColumn=" + n(c.DateColumn) + "\r" +
                     "XColumn=" + n(c.XColumn) + "\r" + "YColumn=" + n(c.YColumn) + "\r\r" +
                     "UseTime=" + StrOfBool(c.UseTime) + "\r" + "UseDate=" + StrOfBool(c.UseDate) + "\r" +
                     "Columns of Year Month Day Hour Min Sec =" + n(c.YearColumn) + " " + n(c.MonthColumn) + " " +
                     n(c.DayColumn) + " " + n(c.HourColumn) + " " + n(c.MinuteColumn) + " " + n(c.SecondColumn),
                 "Programming Error my2 in my.TCurve.LoadFromCSVFile");
    return false;
}

} // namespace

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

namespace {

// The lines of the body parsed in place: the local date-time (or x) and y of line i stand in
// Item[i - first], with its hour and whether it held x and y in State; parsing stops at a faulty line.
struct TParsedBody {
    std::size_t First = 0;
    std::vector<TCurveItem>* Items = nullptr;
    std::vector<std::uint8_t> Hour;
    std::vector<std::uint8_t> State; // bit 0: a point, bit 1: x read, bit 2: y read
};

// The parse of one stretch of lines [Begin, End) and its first faulty line.
struct TStretch {
    std::size_t Begin = 0, End = 0;
    std::int32_t Status = 0;
    std::unique_ptr<TLineLoader> Loader;
};

// The stretches lie side by side in memory: each thread works on locals and stores its stretch once.
void ParseStretch(const TCurve& c, const TFileLines& file, TParsedBody& body, TStretch& stretch) {
    stretch.Loader = std::make_unique<TLineLoader>(c);
    TLineLoader& loader = *stretch.Loader;
    const bool useTime = c.UseDate || c.UseTime;
    const std::size_t end = stretch.End;
    for (std::size_t i = stretch.Begin; i < end; ++i) {
        const std::string_view trimmed = TrimView(file.Lines[i]);
        const std::size_t k = i - body.First;
        if (trimmed.empty()) {
            continue;
        }
        TParsedLine parsed;
        const std::int32_t status = loader.Parse(trimmed, static_cast<std::int32_t>(i) + 1, parsed);
        if (status != 0) {
            stretch.Status = status;
            stretch.End = i;
            return;
        }
        (*body.Items)[k] = {useTime ? parsed.Local : parsed.X, parsed.Y, true};
        body.Hour[k] = static_cast<std::uint8_t>(parsed.Hour);
        body.State[k] = static_cast<std::uint8_t>(1 | (parsed.HasX ? 2 : 0) | (parsed.HasY ? 4 : 0));
    }
}

// Lines per stretch parsed on a thread of its own (a year of one-minute lines makes two).
constexpr std::size_t LinesPerThread = 100000;

// Parses the total lines of the body on up to two threads, one stretch each, in file order; the first
// exception a part threw (null when none).
std::exception_ptr ParseBody(const TCurve& c, const TFileLines& file, TParsedBody& body, std::size_t total,
                             std::vector<TStretch>& stretches) {
    const std::size_t parts = std::clamp<std::size_t>(total / LinesPerThread, 1, 2);
    stretches = std::vector<TStretch>(parts);
    for (std::size_t k = 0; k < parts; ++k) {
        stretches[k].Begin = body.First + total * k / parts;
        stretches[k].End = body.First + total * (k + 1) / parts;
    }
    return RunPartsCatching(static_cast<unsigned>(parts),
                            [&](unsigned k) { ParseStretch(c, file, body, stretches[k]); });
}

} // namespace

std::int32_t TCurve::LoadFromCSVFile(const std::string& newPath, TFeedback& feedback, const TLentLines* lent) {
    if (!FileOnDisk(newPath) || !SettingsAccepted(*this, feedback) || !SourcesAccepted(*this, newPath, feedback)) {
        return -1;
    }
    TSaidFileLines read = ReadFileLinesSaying(newPath, feedback, lent);
    if (!read.File) {
        return read.Opened ? 1 : -1;
    }
    const TFileLines& file = *read.File;
    TParsedBody body;
    body.First = std::min<std::size_t>(static_cast<std::size_t>(std::max(FirstBodyRow, 1)) - 1, file.Lines.size());
    const std::size_t total = file.Lines.size() - body.First;
    Item.assign((total / 100 + 1) * 100, TCurveItem{});
    body.Items = &Item;
    body.Hour.assign(total, 0);
    body.State.assign(total, 0);
    std::vector<TStretch> stretches;
    if (const std::exception_ptr fault = ParseBody(*this, file, body, total, stretches)) {
        feedback.Error("Reading file\r\r" + newPath + "\r\r" + ExceptionText(fault), "Error");
        return 1;
    }
    read.File.reset(); // the lines are no longer needed: their memory goes before the points are finished
    Count = 0;
    StampsWithOffset = 0;
    TLineLoader shifter(*this);
    double lastX = 0, lastY = 0;
    for (const TStretch& stretch : stretches) {
        for (std::size_t k = stretch.Begin - body.First; k < stretch.End - body.First; ++k) {
            if ((body.State[k] & 1) == 0) {
                continue;
            }
            const TCurveItem p = Item[k];
            TParsedLine parsed{p.X, body.Hour[k], p.X, p.Y, (body.State[k] & 2) != 0, (body.State[k] & 4) != 0};
            lastX = parsed.X = parsed.HasX ? parsed.X : lastX;
            lastY = parsed.Y = parsed.HasY ? parsed.Y : lastY;
            Item[static_cast<std::size_t>(Count)] = shifter.Point(parsed);
            ++Count;
            if (UseDate || UseTime) {
                KeepMinimumSpacing(*this);
            }
        }
        if (stretch.Status != 0) {
            Item[static_cast<std::size_t>(Count)] = TCurveItem{};
            ++Count; // the faulty line's point is counted but left incomplete
            feedback.Show(stretch.Loader->Error());
            return stretch.Status;
        }
    }
    if (Count > 0) {
        OK = true;
    }
    return 0;
}

} // namespace sunvera
