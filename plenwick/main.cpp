// Plenwick: watches its program folder (or the folder given with --watch) for simulation jobs,
// or runs one job with --once. One Plenwick per folder: a second one on the same folder refuses.
#include "My/instancelock.h"
#include "plenwick/results.h"
#include "plenwick/runner.h"

#include <csignal>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <string_view>
#include <system_error>

#ifndef _WIN32
#include <unistd.h>
#endif

using namespace sunvera;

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
    "One Plenwick per folder: while one runs there (its lock file Plenwick.lock names it), another\n"
    "exits 3 with the reason on standard error. When the lock cannot be taken at all (a read-only\n"
    "folder), it exits 4 with the reason.\n"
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

// Exit code of a start refused because another Plenwick runs on the folder.
constexpr int RefusedExitCode = 3;
// Exit code of a start whose lock cannot be taken nor judged (a read-only folder, a folder of the lock's name).
constexpr int LockFailedExitCode = 4;

#ifndef _WIN32
// The lock file's path for the signal handler, which may only make async-signal-safe calls.
char g_lockPath[4096] = {};

// Removes the lock file, then ends the program as the signal would have without the handler.
void OnQuitSignal(int signal) {
    ::unlink(g_lockPath);
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

// A terminal or the session ending Plenwick (SIGTERM, SIGINT, SIGHUP) leaves no lock file behind; a
// signal ignored at the start stays ignored.
void RemoveLockOnQuitSignals(const std::string& lockPath) {
    if (lockPath.size() >= sizeof g_lockPath) {
        return;
    }
    std::memcpy(g_lockPath, lockPath.c_str(), lockPath.size() + 1);
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        struct sigaction old = {};
        if (sigaction(signal, nullptr, &old) != 0 || old.sa_handler == SIG_IGN) {
            continue;
        }
        struct sigaction action = {};
        action.sa_handler = OnQuitSignal;
        sigemptyset(&action.sa_mask);
        sigaction(signal, &action, nullptr);
    }
}
#endif

// Runs body while holding the lock of dir; when another Plenwick holds it, or it cannot be taken, says so on
// standard error and returns RefusedExitCode or LockFailedExitCode without running body.
template <typename TBody> int WithFolderLock(const std::filesystem::path& dir, TBody&& body) {
    TInstanceLock lock((dir / PlenwickLockName).string());
    const TLockResult taken = lock.Take();
    if (taken.State == TLockState::Held) {
        std::cerr << "error: Plenwick is already running in the folder " << dir.string();
        if (taken.HolderPid > 0) {
            std::cerr << " (process " << taken.HolderPid << ")";
        }
        std::cerr << '\n';
        return RefusedExitCode;
    }
    if (taken.State == TLockState::Failed) {
        std::cerr << "error: " << taken.Error << '\n';
        return LockFailedExitCode;
    }
#ifndef _WIN32
    RemoveLockOnQuitSignals(lock.Path());
    const int code = body();
    // From here on the lock file goes with the lock; a late signal must not remove another's.
    g_lockPath[0] = '\0';
    return code;
#else
    return body();
#endif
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
        std::error_code ec;
        if (!std::filesystem::is_directory(argv[2], ec)) {
            return RunOnce(argv[2]);
        }
        return WithFolderLock(argv[2], [&] { return RunOnce(argv[2]); });
    }
    if (argc == 1) {
        const std::filesystem::path dir = ProgramFolder(argv[0]);
        return WithFolderLock(dir, [&] { return plenwick::Watch(dir, 0); });
    }
    if (argc == 3 && first == "--watch") {
        std::error_code ec;
        if (!std::filesystem::is_directory(argv[2], ec)) {
            std::cerr << "error: no folder " << argv[2] << '\n';
            return 2;
        }
        return WithFolderLock(argv[2], [&] { return plenwick::Watch(argv[2], 0); });
    }
    std::cerr << Usage;
    return 2;
}
