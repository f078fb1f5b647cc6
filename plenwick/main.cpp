// Plenwick: watches its program folder (or the folder given with --watch) for simulation jobs,
// or runs one job with --once.
#include "plenwick/results.h"
#include "plenwick/runner.h"

#include <ctime>
#include <filesystem>
#include <iostream>
#include <string_view>
#include <system_error>

namespace {

constexpr std::string_view Usage =
    "Usage:\n"
    "  Plenwick             watch the program folder: every new line in Input.log runs the job in\n"
    "                       Input.txt; a job file whose first line is 0 ends the program\n"
    "  Plenwick --watch DIR watch DIR instead of the program folder\n"
    "  Plenwick --once DIR  run the job DIR/Input.txt once, write the results and the completion\n"
    "                       line of Output.log into DIR; exit 0 on success, else 1 with the\n"
    "                       error on standard error\n"
    "  Plenwick --help      show this text\n"
    "\n"
    "Results: Output.txt (DC power, kW), PV_Irradiation.txt (plane irradiance, W/m2) and\n"
    "GHI.txt (clear-sky GHI, W/m2), one line per record: UTC time stamp, tab, value.\n";

// The folder of the running executable.
std::filesystem::path ProgramFolder(const char* argv0) {
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec || exe.empty()) {
        exe = std::filesystem::absolute(argv0, ec);
    }
    return exe.parent_path();
}

int RunOnce(const std::filesystem::path& dir) {
    const plenwick::TJobOutcome outcome = plenwick::RunJob(dir, 0);
    if (outcome.Status == plenwick::TJobStatus::Stop) {
        return 0;
    }
    const std::string text = plenwick::CompletionText(outcome);
    const bool logged = plenwick::AppendCompletion(dir, text, std::time(nullptr));
    if (outcome.Status != plenwick::TJobStatus::Done) {
        std::cerr << text << '\n';
        return 1;
    }
    if (!logged) {
        std::cerr << "error: cannot append to " << plenwick::CompletionFileName << '\n';
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    const std::string_view first = argc > 1 ? argv[1] : "";
    if (argc == 2 && (first == "--help" || first == "-h")) {
        std::cout << Usage;
        return 0;
    }
    if (argc == 3 && first == "--once") {
        return RunOnce(argv[2]);
    }
    if (argc == 1) {
        return plenwick::Watch(ProgramFolder(argv[0]), 0);
    }
    if (argc == 3 && first == "--watch") {
        std::error_code ec;
        if (!std::filesystem::is_directory(argv[2], ec)) {
            std::cerr << "error: no folder " << argv[2] << '\n';
            return 2;
        }
        return plenwick::Watch(argv[2], 0);
    }
    std::cerr << Usage;
    return 2;
}
