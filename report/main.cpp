// sunvera-report PLANT.pv OWN_PV_FILE [options]: checks a plant without a window.
#include "report/painterhost.h"
#include "report/report.h"

#include "My/timebasis.h"

#include "My/files.h"

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <pwd.h>
#include <unistd.h>

using namespace sunvera;

namespace {

namespace fs = std::filesystem;

// The user's data folder of Sunvera, as the window finds it: $XDG_DATA_HOME/Sunvera, else
// ~/.local/share/Sunvera (the home folder from $HOME, else from the user database).
std::string UserDataFolder() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg != nullptr && *xdg != '\0') {
        return std::string(xdg) + "/Sunvera";
    }
    std::string home;
    if (const char* h = std::getenv("HOME"); h != nullptr && *h != '\0') {
        home = h;
    } else if (const passwd* user = getpwuid(getuid()); user != nullptr && user->pw_dir != nullptr) {
        home = user->pw_dir;
    }
    return (home.empty() ? std::string("/") : home) + "/.local/share/Sunvera";
}

// The folder whose "PV.ini" holds the remembered import layouts, by the window's rule: the program
// folder where it can be written and is no installed one, else the user's data folder of Sunvera.
std::string SettingsFolder(const std::string& programFolder) {
    std::error_code ec;
    const bool installed =
        fs::is_regular_file(programFolder + "/../share/metainfo/org.sunvera.Sunvera.metainfo.xml", ec);
    if (fs::is_directory(programFolder, ec) && access(programFolder.c_str(), W_OK) == 0 && !installed) {
        return programFolder;
    }
    return fs::absolute(UserDataFolder(), ec).string();
}

int Run(TReportArguments& arguments, const char* argv0) {
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) {
        exe = std::filesystem::absolute(argv0, ec);
    }
    arguments.Request.ProgramDir = exe.parent_path().string();
    // As in the window, the settings file lies in the folder of the program path.
    SetProgramPath(SettingsFolder(arguments.Request.ProgramDir) + "/sunvera-report");
    const int code = RunReport(arguments.Request, std::cout, std::cerr);
    std::cout.flush();
    return code;
}

} // namespace

int main(int argc, char** argv) {
    TReportArguments arguments = ParseReportArguments(argc, argv);
    if (arguments.Help) {
        std::cout << ReportUsage;
        return ReportOK;
    }
    if (arguments.Version) {
        std::cout << "sunvera-report " << SUNVERA_VERSION_TEXT << ", tz data " << sunvera::TzDataVersion() << '\n';
        return ReportOK;
    }
    if (!arguments.Error.empty()) {
        std::cerr << "sunvera-report: " << arguments.Error << '\n' << ReportUsage;
        return ReportFailed;
    }
    // Only the picture needs the painter (and, through it, the font set-up); without it the report
    // starts nothing of the GUI.
    if (!arguments.Request.Picture) {
        return Run(arguments, argv[0]);
    }
    return RunWithPainter(argc, argv, [&] { return Run(arguments, argv[0]); });
}
