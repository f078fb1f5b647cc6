// The private folder and the child process: posix_spawn with an argument vector, no shell, a time limit.
#include "report/plenwickrun.h"

#include "report/stalefolders.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <vector>

// Makes a private folder for one report and runs Plenwick on it as a child process. The folder
// object owns the directory and deletes it in its destructor, so it has to outlive each run. Its
// path ends in a separator, which RunPlenwickOnce relies on when it appends the name of the error
// file. Failures come back as text, from Error() for the folder and as the return value for a run.
extern char** environ;

namespace sunvera {

namespace {

const char* const ErrorFileName = "Plenwick.err";

std::string FirstLine(const std::string& path) {
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    return line;
}

std::string ExitText(int status) {
    // The status packs exit codes and signals together, so the case is tested before a value is
    // taken: exit(2) gives "exit code 2", a SIGKILL "signal 9".
    if (WIFEXITED(status)) {
        return "exit code " + std::to_string(WEXITSTATUS(status));
    }
    if (WIFSIGNALED(status)) {
        return "signal " + std::to_string(WTERMSIG(status));
    }
    return "status " + std::to_string(status);
}

} // namespace

TPrivateFolder::TPrivateFolder() {
    std::error_code ec;
    std::filesystem::path temp = std::filesystem::temp_directory_path(ec);
    if (ec) {
        temp = "/tmp";
    }
    // Folders of reports killed before their clean-up go first; this one carries the process id for the same.
    sunvera::RemoveFoldersOfEndedReports(temp);
    const std::string pattern = sunvera::ReportFolderPattern(temp);
    // mkdtemp writes the final name over the pattern, so it gets a writable copy with its own
    // terminating zero.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (mkdtemp(name.data()) == nullptr) {
        m_error = "Cannot make a temporary folder " + pattern + ": " + std::strerror(errno);
        return;
    }
    m_path = std::string(name.data()) + "/";
}

TPrivateFolder::~TPrivateFolder() {
    // An empty path means that no folder was made. The error_code overload keeps a failed deletion
    // from throwing out of the destructor.
    if (!m_path.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(m_path, ec);
    }
}

std::string RunPlenwickOnce(const std::string& plenwick, const std::string& folder, double timeLimit) {
    const std::string errorFile = folder + ErrorFileName;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // argv takes pointers to non-const char, hence these local copies.
    std::string once = "--once";
    std::string dir = folder;
    std::string program = plenwick;
    char* argv[] = {program.data(), once.data(), dir.data(), nullptr};
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, plenwick.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawn returns the error number itself, so errno is not consulted here.
    if (spawned != 0) {
        return "Cannot start " + plenwick + ": " + std::strerror(spawned);
    }
    // Plenwick needs well under a second for a year of minutes; the poll stays short but never spins.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeLimit);
    // The pause doubles up to a cap: 200, 400, 800, 1600, 3200, then 5000 microseconds. A short
    // run is noticed quickly, a long one costs few wake-ups.
    auto pause = std::chrono::microseconds(200);
    int status = 0;
    for (;;) {
        const pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid) {
            break;
        }
        if (done < 0 && errno != EINTR) {
            return std::string("Lost the Plenwick process: ") + std::strerror(errno);
        }
        if (std::chrono::steady_clock::now() > deadline) {
            kill(pid, SIGKILL);
            // The killed child must still be waited for, or it stays behind as a zombie; an
            // interrupted wait is repeated.
            while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
            }
            return "Plenwick gave no result within " + std::to_string(static_cast<long>(timeLimit)) + " s.";
        }
        std::this_thread::sleep_for(pause);
        pause = std::min(pause * 2, std::chrono::microseconds(5000));
    }
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) {
        return {};
    }
    const std::string message = FirstLine(errorFile);
    return "Plenwick failed (" + ExitText(status) + ")" + (message.empty() ? "." : ": " + message);
}

} // namespace sunvera
