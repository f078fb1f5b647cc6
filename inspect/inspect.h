// The inspector's work: the import steps on one file and the printing of layout and points.
#pragma once

#include "My/datetime.h"
#include "My/stamps.h"

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>

// What the command line asks for.
struct TInspectRequest {
    std::string File;
    std::int32_t TimeZone = 0;
    bool DaylightSaving = false;
    // Keep the file's standard local time instead of shifting to UTC.
    bool Local = false;
    // File column (field position) of the value to read; 0 = the first value column.
    std::int32_t Column = 0;
    // Date added to every time of a file without dates.
    std::optional<TDateTime> Date;
    std::int32_t MinStep = 0;
    // Order of dates the file cannot decide itself; Unknown = not given.
    TDateOrder DateOrder = TDateOrder::Unknown;
    // Series of a long layout (a name of its key column); empty = the first.
    std::string Key;
};

// Exit codes of the inspector.
enum TInspectExit : int { InspectOK = 0, InspectFailed = 1, InspectUsage = 2 };

// Reads the command line into request; on failure returns the message for the user.
std::optional<std::string> ParseInspectArguments(int argc, const char* const* argv, TInspectRequest& request);

// Runs the import policy (analysis or table reading, then the load) on the file as the window's
// import does (a UTF-16 file converted in memory, without a copy), answering its questions from the
// request; writes the layout, how the file is read and the load's warnings to info and one
// "YYYY-MM-DD HH:MM:SS<TAB>y" line per point to out. Returns the exit code (0 when points were read, also when some lines could not be).
int RunInspect(const TInspectRequest& request, std::ostream& out, std::ostream& info);
