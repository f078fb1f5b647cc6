// The inspector: command line, the import steps for files whose date and time the analysis finds,
// and the printing of layout and points.
#include "inspect/inspect.h"

#include "My/analysis.h"
#include "My/curve.h"
#include "My/files.h"
#include "My/loader.h"
#include "My/messages.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <ostream>
#include <string_view>

namespace {

bool ReadInt(std::string_view text, std::int32_t& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() && !text.empty();
}

bool ReadDate(std::string_view text, TDateTime& date) {
    std::int32_t y = 0, m = 0, d = 0;
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') {
        return false;
    }
    return ReadInt(text.substr(0, 4), y) && ReadInt(text.substr(5, 2), m) && ReadInt(text.substr(8, 2), d) &&
           TryEncodeDate(y, m, d, date);
}

// Analyses as the import does: first with ";", blank and tab, and again with "," for ";" when the
// first pass finds no value column. False when the analysis failed.
bool Analyze(TCurve& c) {
    c.Separators = "; \t";
    c.IgnoreCharacters = "\"";
    for (;;) {
        std::int32_t status = 1;
        AnalyzeDataFile(c.Path, c.Separators, c.IgnoreCharacters, true, c.FirstBodyRow, c.NumberOfColumnsInBody,
                        c.DateColumn, c.TimeColumn, c.NumberOfValueColumns, c.ValueColumn, true, status);
        if (status != 0) {
            return false;
        }
        const auto semicolon = c.Separators.find(';');
        if (c.NumberOfValueColumns > 0 || semicolon == std::string::npos) {
            return true;
        }
        c.Separators[semicolon] = ',';
    }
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

void PrintPoints(const TCurve& c, std::ostream& out) {
    std::string text;
    char number[32];
    for (std::int32_t i = 0; i < c.Count; ++i) {
        const TCurveItem& p = c.Item[static_cast<std::size_t>(i)];
        const TDateTime wholeSeconds = std::round(p.X * 86400.0) / 86400.0;
        text = FormatDateTime("yyyy-mm-dd hh:nn:ss", wholeSeconds, InvariantFormatSettings());
        text += '\t';
        const auto result = std::to_chars(number, number + sizeof number, p.Y, std::chars_format::general, 10);
        text.append(number, result.ptr);
        text += '\n';
        out << text;
    }
}

// Sets the loader fields as the import does for the date and time the analysis found; returns the
// exit code for files that need choices the inspector cannot make (0 when all is set).
int ChooseColumns(const TInspectRequest& request, TCurve& c, std::ostream& info) {
    if (c.TimeColumn == 0 || (c.DateColumn == 0 && !request.Date)) {
        info << "The analysis found no " << (c.TimeColumn == 0 ? "time" : "date")
             << " column; the import would ask for the date and time columns"
             << (c.TimeColumn != 0 ? " (give the day with --date)" : "") << ".\n";
        return InspectUsage;
    }
    if (c.NumberOfValueColumns == 0) {
        ErrorMessage("No column with values are found.", "Load " + c.Path);
        return InspectFailed;
    }
    c.YColumn = c.ValueColumn.front();
    if (request.Column != 0) {
        if (std::find(c.ValueColumn.begin(), c.ValueColumn.end(), request.Column) == c.ValueColumn.end()) {
            info << "Column " << request.Column << " is no value column of this file.\n";
            return InspectUsage;
        }
        c.YColumn = request.Column;
    }
    c.XColumn = 0;
    c.UseDate = true;
    c.UseTime = true;
    if (c.DateColumn == 0) {
        c.DateToAdd = *request.Date;
    }
    c.TimeZone = request.TimeZone;
    c.DaylightSaving = request.DaylightSaving;
    c.ShiftTimeToUTC = !request.Local;
    c.MinTimeSteps = request.MinStep;
    return InspectOK;
}

} // namespace

std::optional<std::string> ParseInspectArguments(int argc, const char* const* argv, TInspectRequest& request) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--dst") {
            request.DaylightSaving = true;
        } else if (arg == "--local") {
            request.Local = true;
        } else if (arg == "--timezone" || arg == "--column" || arg == "--min-step" || arg == "--date") {
            if (!hasValue) {
                return std::string(arg) + " needs a value";
            }
            const std::string_view value = argv[++i];
            TDateTime date = 0;
            bool ok = true;
            if (arg == "--timezone") {
                ok = ReadInt(value, request.TimeZone) && std::abs(request.TimeZone) <= 24;
            } else if (arg == "--column") {
                ok = ReadInt(value, request.Column) && request.Column >= 1;
            } else if (arg == "--min-step") {
                ok = ReadInt(value, request.MinStep) && request.MinStep >= 0;
            } else {
                ok = ReadDate(value, date);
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
    return std::nullopt;
}

int RunInspect(const TInspectRequest& request, std::ostream& out, std::ostream& info) {
    TCurve c;
    c.Path = request.File;
    SetUTF16InMemory(true);
    if (!Analyze(c)) {
        return InspectFailed;
    }
    PrintLayout(c, info);
    if (const int code = ChooseColumns(request, c, info)) {
        return code;
    }
    std::int32_t status = 0;
    c.LoadFromCSVFile(c.Path, status);
    if (status != 0) {
        return InspectFailed;
    }
    PrintPoints(c, out);
    info << "Points: " << c.Count << '\n';
    return InspectOK;
}
