// The inspector: command line, the import steps for files whose date and time the analysis finds,
// and the printing of layout and points.
#include "inspect/inspect.h"

#include "My/analysis.h"
#include "My/curve.h"
#include "My/datetime.h"
#include "My/files.h"
#include "My/importpolicy.h"
#include "My/loader.h"
#include "My/messages.h"
#include "My/tablekeys.h"
#include "My/tablelayout.h"
#include "My/text.h"
#include "My/workbook.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <ostream>
#include <string_view>

using namespace sunvera;

namespace {

// True only when the whole text is one number: from_chars stops at the first foreign character, so
// "12x" fails on the end check. In that case value already holds 12, so a caller must not use
// value after false.
bool ReadInt(std::string_view text, std::int32_t& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() && !text.empty();
}

bool ReadDate(std::string_view text, TDateTime& date) {
    std::int32_t y = 0, m = 0, d = 0;
    // Fixed positions, so the substr calls below stay in range; "2024-7-1" is refused for its
    // length.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') {
        return false;
    }
    return ReadInt(text.substr(0, 4), y) && ReadInt(text.substr(5, 2), m) && ReadInt(text.substr(8, 2), d) &&
           TryEncodeDate(y, m, d, date);
}

void PrintLayout(const TCurve& c, std::ostream& info) {
    info << "FirstBodyRow: " << c.FirstBodyRow << '\n'
         << "NumberOfColumnsInBody: " << c.NumberOfColumnsInBody << '\n'
         << "DateColumn: " << c.DateColumn << '\n'
         << "TimeColumn: " << c.TimeColumn << '\n'
         << "ValueColumn:";
    for (const std::int32_t v : c.ValueColumn) {
        info << ' ' << v;
    }
    info << '\n';
}

// Writes exactly two digits and no terminator; v must lie in 0 to 99, since a larger v would give
// a first character that is no digit.
char* PutTwo(char* p, long long v) {
    p[0] = static_cast<char>('0' + v / 10);
    p[1] = static_cast<char>('0' + v % 10);
    return p + 2;
}

// "yyyy-mm-dd" of days since 30 December 1899; returns the end.
char* PutDate(char* p, long long days) {
    int y = 0, m = 0, d = 0;
    CivilOfSerialDay(days, y, m, d);
    char year[24];
    const auto end = std::to_chars(year, year + sizeof year, y).ptr;
    // Pads the year to four digits, so 987 becomes "0987" and the date keeps its width.
    for (auto n = end - year; n < 4; ++n) {
        *p++ = '0';
    }
    p = std::copy(year, end, p);
    *p++ = '-';
    p = PutTwo(p, m);
    *p++ = '-';
    return PutTwo(p, d);
}

// y as "%.10g" writes it; a value of at most 10 significant digits with up to 6 decimals between
// 1e-4 and 1e9 (what loggers write) is written from its digits, any other by to_chars.
char* PutValue(char* q, char* end, double y) {
    const double a = std::fabs(y);
    // Zero, nan and infinities fail this test too and go to to_chars at the end.
    if (a >= 1e-4 && a < 1e9) {
        static constexpr std::uint64_t Powers[] = {1, 10, 100, 1000, 10000, 100000, 1000000};
        // Tries the fewest decimals first and takes the first scale that gives a whole number:
        // 12.5 fails at k = 0 and passes at k = 1 with n = 125, written as "12", a point and "5".
        for (int k = 0; k <= 6; ++k) {
            const double scaled = a * static_cast<double>(Powers[k]);
            if (std::nearbyint(scaled) != scaled) {
                continue;
            }
            auto n = static_cast<std::uint64_t>(scaled);
            while (k > 0 && n % 10 == 0) { // 286.28 may give 286280 only at three decimals
                n /= 10;
                --k;
            }
            // 123456789.25 gives n = 12345678925 at k = 2, which is 11 digits; to_chars then
            // rounds it to 10.
            if (n >= 10000000000ULL) {
                break; // more than 10 significant digits
            }
            char digits[24];
            char* d = std::to_chars(digits, digits + sizeof digits, n).ptr;
            auto length = d - digits;
            if (y < 0) {
                *q++ = '-';
            }
            if (k == 0) {
                return std::copy(digits, d, q);
            }
            // All digits lie behind the point: 0.05 has n = 5 and k = 2, so one zero is put
            // between "0." and the 5.
            if (length <= k) { // 0.00ddd
                *q++ = '0';
                *q++ = '.';
                for (auto z = length; z < k; ++z) {
                    *q++ = '0';
                }
                return std::copy(digits, d, q);
            }
            q = std::copy(digits, d - k, q);
            *q++ = '.';
            return std::copy(d - k, d, q);
        }
    }
    // Precision 10 in general format also switches to an exponent for very large and very small
    // values, as printf does.
    return std::to_chars(q, end, y, std::chars_format::general, 10).ptr;
}

// One "yyyy-mm-dd hh:nn:ss<TAB>y" line per point, x rounded to the millisecond, which is written
// (".fff") where it is not 0 (loggers of 10 Hz); the date text is made once per day (the points of
// a day share it).
void PrintPoints(const TCurve& c, std::ostream& out) {
    // Lines are gathered here and handed to the stream in blocks of about 1 MiB, which spares a
    // stream call per point.
    std::string text;
    constexpr std::size_t Block = std::size_t{1} << 20;
    text.reserve(Block);
    char date[32];
    std::size_t dateLength = 0;
    long long lastDays = 0;
    bool dated = false;
    for (std::int32_t i = 0; i < c.Count; ++i) {
        const TCurveItem& p = c.Item[static_cast<std::size_t>(i)];
        // X counts days. Rounding to whole milliseconds first keeps a time stored a hair below
        // 12:00:00 from being cut to 11:59:59 by the integer divisions that follow.
        const long long ms = std::llround(p.X * 86400000.0);
        // Rounds down for negative times as well, so the time within the day is never negative: ms
        // = -1 gives day -1 and 23:59:59.999, where plain division would give day 0.
        const long long days = ms >= 0 ? ms / 86400000 : -((-ms + 86399999) / 86400000);
        const long long inDay = (ms - days * 86400000) / 1000;
        const long long fraction = (ms - days * 86400000) % 1000;
        // The dated flag forces the text for the first point, whose day may be 0 and so equal the
        // initial lastDays.
        if (!dated || days != lastDays) {
            dateLength = static_cast<std::size_t>(PutDate(date, days) - date);
            lastDays = days;
            dated = true;
        }
        char line[96];
        char* q = std::copy(date, date + dateLength, line);
        *q++ = ' ';
        q = PutTwo(q, inDay / 3600);
        *q++ = ':';
        q = PutTwo(q, inDay / 60 % 60);
        *q++ = ':';
        q = PutTwo(q, inDay % 60);
        if (fraction != 0) {
            *q++ = '.';
            *q++ = static_cast<char>('0' + fraction / 100);
            // The fraction keeps its leading zeros: 50 ms is written as ".050".
            q = PutTwo(q, fraction % 100);
        }
        *q++ = '\t';
        // The end passed is one short of the buffer, which leaves room for the line feed.
        q = PutValue(q, line + sizeof line - 1, p.Y);
        *q++ = '\n';
        text.append(line, q);
        // Flushes as soon as a further full line might not fit, so the text never outgrows the
        // space reserved.
        if (text.size() > Block - sizeof line) {
            out << text;
            text.clear();
        }
    }
    out << text;
}

// Answers the import's questions from the command line; a question it cannot answer ends the run
// with the usage exit code.
class TFlagQuestions : public TImportQuestions {
public:
    // Keeps references only: the request and the stream must outlive this object.
    TFlagQuestions(const TInspectRequest& request, std::ostream& info) : m_request(request), m_info(info) {}
    // Accepts the columns the analysis found and changes none of them. It refuses when there is no
    // time column, or no date column and no --date to supply the day.
    bool AskDateTimeColumns(TCurve& c, TArrOfInt& newValueColumns) override {
        PrintLayout(c, m_info);
        if (c.TimeColumn == 0 || (c.DateColumn == 0 && !m_request.Date)) {
            m_info << "The analysis found no " << (c.TimeColumn == 0 ? "time" : "date")
                   << " column; the import would ask for the date and time columns"
                   << (c.TimeColumn != 0 ? " (give the day with --date)" : "") << ".\n";
            Unanswered = true;
            return false;
        }
        // The count limits how many entries of ValueColumn are taken; a negative count is raised
        // to 0 first, as the conversion to size_t would turn it into a huge one.
        newValueColumns.assign(c.ValueColumn.begin(),
                               c.ValueColumn.begin() +
                                   std::min<std::size_t>(c.ValueColumn.size(), std::max(c.NumberOfValueColumns, 0)));
        return true;
    }
    // Without --date-order this returns Unknown and sets Unanswered, so the caller gets no guessed
    // order.
    TDateOrder AskDateOrder(const std::string& path, const std::string& example) override {
        if (m_request.DateOrder == TDateOrder::Unknown) {
            m_info << "The dates of " << path << " (such as " << example
                   << ") do not tell whether the day or the month comes first; give --date-order DMY, MDY or "
                      "YMD.\n";
            Unanswered = true;
        }
        return m_request.DateOrder;
    }
    // RunInspect reads this after a failed analysis to tell a missing option (usage code) from a
    // file that cannot be read (failed code).
    bool Unanswered = false;

private:
    const TInspectRequest& m_request;
    std::ostream& m_info;
};

// Sets the value column and the time settings; returns the exit code for a choice that does not
// fit the file (0 when all is set).
int ChooseColumns(const TInspectRequest& request, const TImportLayout& layout, TCurve& c, std::ostream& info,
                  TFeedback& feedback) {
    // Checked first, because front() below needs at least one value column.
    if (c.NumberOfValueColumns == 0) {
        feedback.Error("No column with values was found.", "Load " + c.Path);
        return InspectFailed;
    }
    c.YColumn = layout.Table ? DefaultValueColumn(layout) : c.ValueColumn.front();
    // 0 means that --column was not given. Any other number must be one of the value columns
    // found, so a date or time column cannot be picked by mistake.
    if (request.Column != 0) {
        if (std::find(c.ValueColumn.begin(), c.ValueColumn.end(), request.Column) == c.ValueColumn.end()) {
            info << "Column " << request.Column << " is no value column of this file.\n";
            return InspectUsage;
        }
        c.YColumn = request.Column;
    }
    // The file gives no day of its own, so each time is set on the day of --date. Precondition:
    // request.Date holds a value here; AskDateTimeColumns demands one when DateColumn is 0.
    if (!c.UseDate && c.DayColumn < 1) {
        c.UseDate = true;
        c.DateToAdd = *request.Date;
    }
    c.TimeZone = request.TimeZone;
    c.DaylightSaving = request.DaylightSaving;
    c.TimeZoneName = request.Zone;
    c.ShiftTimeToUTC = !request.Local;
    c.MinTimeSteps = request.MinStep;
    return InspectOK;
}

// --zone NAME or --offset ±HH:MM; the message for the user when the value names no basis.
std::optional<std::string> ReadZoneArgument(std::string_view arg, const char* value, TInspectRequest& request) {
    // The caller passes null when the option is the last argument.
    if (value == nullptr) {
        return std::string(arg) + " needs a value";
    }
    TTimeBasis basis;
    std::string error;
    // Prefixing "UTC" turns +05:30 into "UTC+05:30", so both options share one parser. The kind is
    // checked afterwards, so --offset accepts nothing but an offset.
    const std::string text = arg == "--offset" ? "UTC" + std::string(value) : std::string(value);
    if (!TimeBasisFromText(text, basis, error) || (arg == "--offset" && basis.Kind != TTimeBasis::TKind::Offset)) {
        // error is empty when the text was understood but is no offset; that case needs a message
        // of its own.
        return error.empty() ? "bad value for --offset: " + std::string(value) : error;
    }
    // Stores the text made from the parsed basis instead of the user's spelling. A refused value
    // leaves the request as it was.
    request.Zone = TimeBasisText(basis);
    return std::nullopt;
}

// --timezone H: whole hours, or quarter hours (5.5, 5.75, -3.5) as a fixed offset.
bool ReadHours(std::string_view value, TInspectRequest& request) {
    // Whole hours go to TimeZone alone and leave Zone as it is. For "5.5" ReadInt fails but has
    // already put 5 into TimeZone; the code below overwrites it or refuses the value.
    if (ReadInt(value, request.TimeZone)) {
        return std::abs(request.TimeZone) <= 24;
    }
    double hours = 0;
    const std::string text(value);
    char* end = nullptr;
    hours = std::strtod(text.c_str(), &end);
    const double quarters = hours * 4;
    // Four times the hours must be whole: 5.75 gives 23 and passes, 5.3 gives 21.2 and fails. The
    // text "nan" is refused here too, as nan differs from its own rounding.
    if (text.empty() || *end != '\0' || std::fabs(hours) > 24 || quarters != std::round(quarters)) {
        return false;
    }
    const auto minutes = static_cast<std::int32_t>(std::lround(hours * 60));
    // Division cuts towards zero: -3.5 hours are -210 minutes and leave -3 here, so the exact
    // offset is carried by Zone, which takes precedence.
    request.TimeZone = static_cast<std::int32_t>(minutes / 60);
    request.Zone = "UTC" + OffsetText(minutes);
    return true;
}

// The series of a long layout the request names (of any column naming series); false when it names
// none of the file's. Says every series of the file with its number of lines.
bool ChooseKey(const TInspectRequest& request, TImportLayout& layout, std::ostream& info) {
    TTableLayout& l = layout.Layout;
    // Without a key column there is nothing to choose: that is fine unless the user asked for a
    // series.
    if (l.KeyColumn == 0) {
        if (!request.Key.empty()) {
            info << "Series " << ShortEcho(request.Key) << " is not in this file (no column names series).\n";
        }
        return request.Key.empty();
    }
    if (!request.Key.empty()) {
        // Done before the list is printed, so the list describes the layout as it stands after the
        // choice.
        if (!ChooseSeriesColumn(*layout.File, l, request.Key)) {
            info << "Series " << ShortEcho(request.Key) << " is not in this file.\n";
            return false;
        }
        layout.Key = request.Key;
    }
    info << "Series in column " << ColumnOfField(l, l.KeyColumn) << ":";
    for (std::size_t i = 0; i < l.Keys.size(); ++i) {
        info << (i == 0 ? " " : ", ") << ShortEcho(l.Keys[i]);
        // KeyLines may be shorter than Keys; a series without a count is then listed by name only.
        if (i < l.KeyLines.size()) {
            info << " (" << l.KeyLines[i] << (l.KeyLines[i] == 1 ? " line)" : " lines)");
        }
    }
    info << '\n';
    info << "Series read: " << ShortEcho(layout.Key) << '\n';
    return true;
}

} // namespace

// Walks the arguments once, with i moved past each value an option consumes. It stops at the first
// error, and request then keeps what was read up to there.
std::optional<std::string> ParseInspectArguments(int argc, const char* const* argv, TInspectRequest& request) {
    for (int i = 1; i < argc; ++i) {
        std::string layoutError;
        // A true result means the argument was a layout option, even a faulty one, so layoutError
        // has to be looked at before going on.
        if (ParseLayoutArgument(argc, argv, i, request, layoutError)) {
            if (!layoutError.empty()) {
                return layoutError;
            }
            continue;
        }
        const std::string_view arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--dst") {
            request.DaylightSaving = true;
        } else if (arg == "--local") {
            request.Local = true;
        } else if (arg == "--zone" || arg == "--offset") {
            if (const auto e = ReadZoneArgument(arg, hasValue ? argv[++i] : nullptr, request)) {
                return e;
            }
        } else if (arg == "--timezone" || arg == "--column" || arg == "--min-step" || arg == "--date" ||
                   arg == "--date-order" || arg == "--key" || arg == "--sheet") {
            if (!hasValue) {
                return std::string(arg) + " needs a value";
            }
            // The value is taken whatever it starts with, so "--timezone -3" works.
            const std::string_view value = argv[++i];
            TDateTime date = 0;
            bool ok = true;
            if (arg == "--timezone") {
                ok = ReadHours(value, request);
            } else if (arg == "--column") {
                ok = ReadInt(value, request.Column) && request.Column >= 1;
            } else if (arg == "--min-step") {
                ok = ReadInt(value, request.MinStep) && request.MinStep >= 0;
            } else if (arg == "--date-order") {
                ok = DateOrderFromCode(value, request.DateOrder);
            } else if (arg == "--key" || arg == "--sheet") {
                (arg == "--key" ? request.Key : request.Sheet) = value;
                ok = !value.empty();
            } else {
                ok = ReadDate(value, date);
                // Stored even when ReadDate failed; the check of ok below then ends the parsing
                // with an error.
                request.Date = date;
            }
            if (!ok) {
                return "bad value for " + std::string(arg) + ": " + std::string(value);
            }
        } else if (arg.starts_with("--") || !request.File.empty()) {
            return "unexpected argument: " + std::string(arg);
        } else {
            request.File = arg;
        }
    }
    if (request.File.empty()) {
        return std::string("no file given");
    }
    // Done after the loop because --dst may stand before or after the zone. "UTC+05:30" becomes
    // "UTC+05:30 EU"; a zone that already has the suffix is left alone, and so is an empty Zone,
    // where the DaylightSaving flag serves.
    if (request.DaylightSaving && request.Zone.rfind("UTC", 0) == 0 && request.Zone.find(" EU") == std::string::npos) {
        request.Zone += " EU"; // --timezone 5.5 --dst: the European rule on that offset
    }
    return std::nullopt;
}

void SortForPrinting(TCurve& c, std::ostream& info) {
    if (TimesIncrease(c)) {
        return;
    }
    // Counts the steps that go to an earlier time; equal neighbours do not count.
    std::int32_t back = 0;
    for (std::int32_t i = 1; i < c.Count; ++i) {
        back += c.Item[static_cast<std::size_t>(i)].X < c.Item[static_cast<std::size_t>(i) - 1].X ? 1 : 0;
    }
    // Sorts only when the backward steps exceed half the number of points. Ten points written
    // newest first have 9, and 18 > 10 sorts them; with 3 backward steps 6 <= 10 keeps the order.
    // Two reversed points have one step, and 2 <= 2 keeps them as they are.
    if (back * 2 <= c.Count) {
        info << (back == 0 ? std::string("Some times repeat")
                           : "The times run back " + std::to_string(back) + (back == 1 ? " time" : " times"))
             << "; the points are printed in the file's order (the window asks whether to sort them).\n";
        return;
    }
    info << "The file is written newest first: the points are printed sorted by time.\n";
    c.Sort();
}

void PrintInspectSheet(const TFileLines* file, std::ostream& info) {
    // A null file is accepted and prints nothing, like a file without sheets.
    if (!file || file->Sheets.empty()) {
        return;
    }
    info << "Sheet read: " << ShortEcho(file->Sheet) << " (sheets:";
    for (const std::string& sheet : file->Sheets) {
        info << ' ' << ShortEcho(sheet);
    }
    info << ")\n";
}

// Gives code outside this file access to PrintPoints, which is local to it.
void PrintInspectPoints(const TCurve& curve, std::ostream& out) {
    PrintPoints(curve, out);
}

int RunInspect(const TInspectRequest& request, std::ostream& out, std::ostream& info, TFeedback& feedback) {
    // The choice is made by path and must come before the file is read, since the analysis call
    // below is not given the sheet.
    if (!request.Sheet.empty()) {
        ChooseSheet(request.File, request.Sheet);
    }
    SetUTF16InMemory(true); // also for a reading by a layout
    // A request with a layout leaves here, so the questions and the choice of series and columns
    // below do not apply to it.
    if (UsesLayout(request)) {
        return RunInspectLayout(request, out, info);
    }
    TCurve c;
    c.Path = request.File;
    TFlagQuestions questions(request, info);
    // The analysis fills c and may call questions on the way; the object therefore has to exist
    // before the call and is consulted after it.
    TImportLayout layout = AnalyzeImport(c, questions, feedback);
    if (layout.Status != 0) {
        return questions.Unanswered ? InspectUsage : InspectFailed;
    }
    PrintLayout(c, info);
    PrintInspectSheet(layout.File.get(), info);
    for (const std::string& note : layout.Notes) {
        info << note << '\n';
    }
    // Series and columns are settled before LoadImport, which takes both from layout and c.
    if (!ChooseKey(request, layout, info)) {
        return InspectUsage;
    }
    // InspectOK is 0, so only a refusal enters the branch.
    if (const int code = ChooseColumns(request, layout, c, info, feedback)) {
        return code;
    }
    const TImportLoad load = LoadImport(c, layout);
    if (load.Status != 0) {
        for (const TMessage& m : load.Errors) {
            feedback.Show(m);
        }
        return InspectFailed;
    }
    for (const std::string& note : load.Notes) {
        info << note << '\n';
    }
    for (const std::string& warning : load.Warnings) {
        info << warning << '\n';
    }
    // A load without errors may still yield no point; that counts as a failure, and out stays
    // empty.
    if (c.Count == 0) {
        info << "No point was read.\n";
        return InspectFailed;
    }
    // Must precede the printing, as it may reorder the points of c.
    SortForPrinting(c, info);
    PrintPoints(c, out);
    // The count goes to info, so out carries nothing but point lines and can be piped on.
    info << "Points: " << c.Count << '\n';
    return InspectOK;
}
