// The inspector's work: the import steps on one file and the printing of layout and points.
#pragma once

#include "My/datetime.h"
#include "My/messages.h"
#include "My/stamps.h"

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>

namespace sunvera {
class TCurve;
struct TFileLines;
} // namespace sunvera

// What the command line asks for.
struct TInspectRequest {
    std::string File;
    std::int32_t TimeZone = 0;
    bool DaylightSaving = false;
    // The time basis by name or offset ("America/Denver", "UTC+05:30"); set, it counts instead of the two above.
    std::string Zone;
    // Keep the file's standard local time instead of shifting to UTC.
    bool Local = false;
    // File column (field position) of the value to read; 0 = the first value column.
    std::int32_t Column = 0;
    // Date added to every time of a file without dates.
    std::optional<sunvera::TDateTime> Date;
    std::int32_t MinStep = 0;
    // Order of dates the file cannot decide itself; Unknown = not given.
    sunvera::TDateOrder DateOrder = sunvera::TDateOrder::Unknown;
    // Series of a long layout (a name of its key column); empty = the first.
    std::string Key;
    // Sheet of a workbook, by name or 1-based number; empty = the first holding a time series.
    std::string Sheet;
    // A remembered layout by name, or a layout given as text (see LayoutToText), read instead of
    // the analysis; Settings is the file of the remembered layouts (empty: "PV.ini" of the program folder).
    std::string Layout;
    std::string LayoutText;
    std::string Settings;
    // Prints the layout (detected, or the one given) as one line of text instead of the points.
    bool ShowLayout = false;
};

// Exit codes of the inspector.
enum TInspectExit : int { InspectOK = 0, InspectFailed = 1, InspectUsage = 2 };

// Reads the command line into request; on failure returns the message for the user.
std::optional<std::string> ParseInspectArguments(int argc, const char* const* argv, TInspectRequest& request);

// Takes the layout option at argv[i] (--layout NAME, --layout-text TEXT, --settings FILE,
// --show-layout), moving i past its value. False when argv[i] is none of them; error is set for a
// missing or empty value.
bool ParseLayoutArgument(int argc, const char* const* argv, int& i, TInspectRequest& request, std::string& error);

// Runs the import policy (analysis or table reading, then the load) on the file as the window's
// import does (a UTF-16 file converted in memory, without a copy), answering its questions from the
// request; writes the layout, how the file is read and the load's warnings to info and one
// "YYYY-MM-DD HH:MM:SS<TAB>y" line per point to out. Returns the exit code (0 when points were read, also when some
// lines could not be).
int RunInspect(const TInspectRequest& request, std::ostream& out, std::ostream& info, sunvera::TFeedback& feedback);

// Reads the file with the layout of the request's --layout, --layout-text or --show-layout, as the
// window's preview does: the layout's own time zone, column, series and unit (said; the values are
// printed as written); --column and --key choose instead of it. Prints the points (or the layout line on out for
// --show-layout). Returns the exit code; a layout that is not found or leaves a choice open gives
// the usage code.
int RunInspectLayout(const TInspectRequest& request, std::ostream& out, std::ostream& info);
// Whether the request reads by a layout (RunInspectLayout) instead of the analysis.
bool UsesLayout(const TInspectRequest& request);

// Sorts the points of a file written newest first (most steps run back), as the window does when the
// user agrees, and says so; times that run back only somewhere are said and kept in file order.
void SortForPrinting(sunvera::TCurve& curve, std::ostream& info);

// "Sheet read: NAME (sheets: A B)" for the lines of a workbook; nothing for a text file.
void PrintInspectSheet(const sunvera::TFileLines* file, std::ostream& info);
// One "YYYY-MM-DD HH:MM:SS<TAB>y" line per point of curve.
void PrintInspectPoints(const sunvera::TCurve& curve, std::ostream& out);
