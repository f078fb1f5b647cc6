// sunvera-inspect FILE [options]: shows how Sunvera's import reads a data file.
#include "inspect/inspect.h"

#include "My/messages.h"
#include "My/timebasis.h"

#include <cerrno>
#include <cstring>
#include <iostream>
#include <malloc.h>
#include <string_view>

using namespace sunvera;

namespace {

const char* const Usage =
    "usage: sunvera-inspect FILE [--timezone H] [--dst] [--zone NAME | --offset +HH:MM] [--local] [--column K]\n"
    "                       [--date YYYY-MM-DD] [--min-step S]\n"
    "                       [--date-order DMY|MDY|YMD] [--key NAME] [--sheet NAME|N]\n"
    "                       [--layout NAME [--settings FILE] | --layout-text TEXT] [--show-layout]\n"
    "  --timezone H      hours the file's standard local time is ahead of UTC (default 0; 5.5 for +05:30)\n"
    "  --dst             the file's times follow daylight saving (European rule, changing at 01:00 UTC)\n"
    "  --zone NAME       the file's times are local times of the zone NAME of the tz database\n"
    "                    (America/Denver, Europe/Berlin, Asia/Kolkata), with its whole history\n"
    "  --offset +HH:MM   the file's times are ahead of UTC by this fixed offset (-07:00, +05:30)\n"
    "  --version         print the version and the tz data version in use\n"
    "  --local           keep standard local time instead of UTC\n"
    "  --column K        file column of the value to read (default: the first value column)\n"
    "  --date YYYY-MM-DD day of a file that holds times only\n"
    "  --min-step S      keep only points at least S seconds apart\n"
    "  --date-order O    order of dates the file cannot tell itself: DMY, MDY or YMD\n"
    "  --key NAME        series of a long layout (a name in its key column; default: the first)\n"
    "  --sheet NAME|N    sheet of a workbook (.xlsx, .xls) by name or number (default: the first holding\n"
    "                    a time series)\n"
    "  --layout NAME     read with the remembered layout NAME (its own time zone, column and unit)\n"
    "  --settings FILE   settings file of the remembered layouts (default: PV.ini of the program folder)\n"
    "  --layout-text T   read with the layout T, one line as --show-layout prints it\n"
    "  --show-layout     print the layout (detected, or the one given) as one line instead of the points\n";

// Messages as "title: text" on standard error, line breaks shown as such; questions take their default.
class TStderrMessages : public TFeedback {
public:
    void Show(TMessageKind, const std::string& text, const std::string& title) override {
        std::cerr << title << ": " << Printable(text) << '\n';
    }
    bool Ask(const std::string& question, const std::string& title, bool defaultYes) override {
        std::cerr << title << ": " << Printable(question) << (defaultYes ? " Yes" : " No") << '\n';
        return defaultYes;
    }

private:
    static std::string Printable(std::string text) {
        for (char& c : text) {
            if (c == '\r') {
                c = '\n';
            }
        }
        return text;
    }
};

} // namespace

int main(int argc, char** argv) {
    // The analysis frees its tens of MB before the loader asks for as much: kept in the heap, they
    // are used again instead of being returned to the system and faulted in anew.
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 256 << 20);
    if (argc == 2 && std::string_view(argv[1]) == "--version") {
        std::cout << "sunvera-inspect " << SUNVERA_VERSION_TEXT << ", tz data " << TzDataVersion() << '\n';
        return InspectOK;
    }
    TInspectRequest request;
    if (const auto problem = ParseInspectArguments(argc, argv, request)) {
        std::cerr << *problem << '\n' << Usage;
        return InspectUsage;
    }
    TStderrMessages messages;
    const int code = RunInspect(request, std::cout, std::cerr, messages);
    std::cout.flush();
    // A full disk or a closed pipe cuts the points short: that is no success.
    if (!std::cout) {
        std::cerr << "error: cannot write the output: " << std::strerror(errno != 0 ? errno : EIO) << '\n';
        return InspectFailed;
    }
    return code;
}
