// The built Plenwick program end to end in a temporary program folder: trigger, results, completion line,
// further jobs, a broken job, the stop request, the --once and --help forms, and one Plenwick per folder.
#include "job_builder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <functional>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace {

using namespace std::chrono_literals;

const char* const ResultFiles[] = {"Output.txt", "PV_Irradiation.txt", "GHI.txt"};

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t nl; (nl = text.find('\n', start)) != std::string::npos; start = nl + 1) {
        lines.push_back(text.substr(start, nl - start));
    }
    return lines;
}

void AppendTrigger(const std::filesystem::path& dir) {
    std::ofstream(dir / "Input.log", std::ios::binary | std::ios::app) << "2024-05-01 12:00:00\r\n";
}

// Waits until Output.log holds `count` lines; false after the timeout.
bool WaitForCompletions(const std::filesystem::path& dir, std::size_t count, std::chrono::milliseconds timeout) {
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < end) {
        if (Lines(ReadText(dir / "Output.log")).size() >= count) {
            return true;
        }
        std::this_thread::sleep_for(10ms);
    }
    return false;
}

// A copy of the built program in a fresh folder, started there in its watching form.
class TRunningPlenwick {
public:
    // prepare may lay out the folder's files before the program starts.
    explicit TRunningPlenwick(const std::function<void(const std::filesystem::path&)>& prepare = {}) {
        if (prepare) {
            prepare(m_dir.Path());
        }
        m_exe = m_dir.Path() / "Plenwick";
        std::filesystem::copy_file(PLENWICK_EXE, m_exe);
        char* argv[] = {const_cast<char*>(m_exe.c_str()), nullptr};
        m_started = posix_spawn(&m_pid, m_exe.c_str(), nullptr, nullptr, argv, environ) == 0;
    }
    ~TRunningPlenwick() {
        if (m_started && !m_ended) {
            kill(m_pid, SIGKILL);
            waitpid(m_pid, nullptr, 0);
        }
    }
    TRunningPlenwick(const TRunningPlenwick&) = delete;
    TRunningPlenwick& operator=(const TRunningPlenwick&) = delete;

    const std::filesystem::path& Dir() const { return m_dir.Path(); }
    bool Started() const { return m_started; }
    pid_t Pid() const { return m_pid; }

    // Waits for the program's end; returns its exit code, or -1 when it still runs after the timeout.
    int WaitForExit(std::chrono::milliseconds timeout) {
        const auto end = std::chrono::steady_clock::now() + timeout;
        while (std::chrono::steady_clock::now() < end) {
            int status = 0;
            if (waitpid(m_pid, &status, WNOHANG) == m_pid) {
                m_ended = true;
                return WIFEXITED(status) ? WEXITSTATUS(status) : 128;
            }
            std::this_thread::sleep_for(10ms);
        }
        return -1;
    }

    bool Running() {
        int status = 0;
        return !m_ended && waitpid(m_pid, &status, WNOHANG) == 0;
    }

private:
    TTempDir m_dir;
    std::filesystem::path m_exe;
    pid_t m_pid = 0;
    bool m_started = false;
    bool m_ended = false;
};

TJobBuilder MinuteJob(std::size_t records) {
    TJobBuilder b = TJobBuilder::ReferencePlant();
    b.AddRecords(UnixSeconds(2019, 7, 8, 11), records, 60, 20, 3);
    return b;
}

// User and system CPU time of a process in clock ticks.
long CpuTicks(pid_t pid) {
    const std::string stat = ReadText("/proc/" + std::to_string(pid) + "/stat");
    std::size_t pos = stat.rfind(')');
    for (int field = 2; field < 14 && pos != std::string::npos; ++field) {
        pos = stat.find(' ', pos + 1);
    }
    if (pos == std::string::npos) {
        return -1;
    }
    char* end = nullptr;
    const long utime = std::strtol(stat.c_str() + pos + 1, &end, 10);
    const long stime = std::strtol(end, nullptr, 10);
    return utime + stime;
}

} // namespace

TEST(PlenwickProtocol, WatchesRunsJobsAndStops) {
    TRunningPlenwick plenwick;
    ASSERT_TRUE(plenwick.Started());
    const std::filesystem::path& dir = plenwick.Dir();

    // First job, triggered once: the program may not be watching yet, and then runs it at its first look.
    MinuteJob(30).Write(dir / "Input.txt");
    AppendTrigger(dir);
    ASSERT_TRUE(WaitForCompletions(dir, 1, 20000ms)) << "no completion line";
    std::vector<std::string> log = Lines(ReadText(dir / "Output.log"));
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log.back().substr(19), " ok 30");
    for (const char* name : ResultFiles) {
        const std::vector<std::string> lines = Lines(ReadText(dir / name));
        ASSERT_EQ(lines.size(), 30u) << name;
        EXPECT_EQ(lines[0].substr(0, 20), "2019-07-08 11:00:00\t");
        EXPECT_EQ(lines[29].substr(0, 20), "2019-07-08 11:29:00\t");
    }

    // Idle, it sleeps between its looks at the trigger file.
    const long before = CpuTicks(plenwick.Pid());
    std::this_thread::sleep_for(1000ms);
    const long after = CpuTicks(plenwick.Pid());
    ASSERT_GE(before, 0);
    EXPECT_LE(after - before, 10) << "CPU ticks used in one idle second";

    // Second job: exactly one more completion line.
    std::size_t lines = log.size();
    MinuteJob(45).Write(dir / "Input.txt");
    AppendTrigger(dir);
    ASSERT_TRUE(WaitForCompletions(dir, lines + 1, 20000ms));
    log = Lines(ReadText(dir / "Output.log"));
    EXPECT_EQ(log.size(), lines + 1);
    EXPECT_EQ(log.back().substr(19), " ok 45");
    EXPECT_EQ(Lines(ReadText(dir / "GHI.txt")).size(), 45u);

    // A broken job: an error line, no results, and the program goes on watching.
    TJobBuilder broken = MinuteJob(5);
    broken.WriteEnd = false;
    broken.Write(dir / "Input.txt");
    AppendTrigger(dir);
    ASSERT_TRUE(WaitForCompletions(dir, lines + 2, 20000ms));
    log = Lines(ReadText(dir / "Output.log"));
    EXPECT_EQ(log.back().substr(19), " error: the file ends after line 58 without END (line 59)");
    for (const char* name : ResultFiles) {
        EXPECT_FALSE(std::filesystem::exists(dir / name)) << name;
    }
    EXPECT_TRUE(plenwick.Running());

    MinuteJob(2).Write(dir / "Input.txt");
    AppendTrigger(dir);
    ASSERT_TRUE(WaitForCompletions(dir, lines + 3, 20000ms));
    EXPECT_EQ(Lines(ReadText(dir / "Output.log")).back().substr(19), " ok 2");

    // The stop request ends the program with exit code 0 and adds no completion line.
    std::ofstream(dir / "Input.txt", std::ios::binary | std::ios::trunc) << "0\r\n";
    AppendTrigger(dir);
    EXPECT_EQ(plenwick.WaitForExit(10000ms), 0);
    EXPECT_EQ(Lines(ReadText(dir / "Output.log")).size(), lines + 3);
}

namespace {

// Runs the program with arguments through the shell; returns the exit code and standard error.
int RunPlenwick(const std::string& arguments, const std::filesystem::path& errFile) {
    const std::string command =
        "'" + std::string(PLENWICK_EXE) + "' " + arguments + " >/dev/null 2>'" + errFile.string() + "'";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace

TEST(PlenwickProtocol, OnceRunsOneJobAndReportsFailures) {
    TTempDir dir;
    TTempDir job;
    const std::filesystem::path err = dir.Path() / "stderr.txt";
    MinuteJob(10).Write(job.Path() / "Input.txt");
    EXPECT_EQ(RunPlenwick("--once '" + job.Path().string() + "'", err), 0);
    EXPECT_EQ(ReadText(err), "");
    EXPECT_EQ(Lines(ReadText(job.Path() / "Output.txt")).size(), 10u);
    EXPECT_EQ(Lines(ReadText(job.Path() / "Output.log")).back().substr(19), " ok 10");

    TJobBuilder broken = MinuteJob(3);
    broken.Records[1][2] = "strong";
    broken.Write(job.Path() / "Input.txt");
    EXPECT_NE(RunPlenwick("--once '" + job.Path().string() + "'", err), 0);
    const std::string expected = "error: record 2: wind speed is not a number: \"strong\" (line 37)";
    EXPECT_EQ(ReadText(err), expected + "\n");
    EXPECT_EQ(Lines(ReadText(job.Path() / "Output.log")).back().substr(20), expected);
    EXPECT_FALSE(std::filesystem::exists(job.Path() / "Output.txt"));

    EXPECT_NE(RunPlenwick("--once '" + (job.Path() / "missing").string() + "'", err), 0);
    EXPECT_EQ(ReadText(err), "error: cannot open Input.txt (line 1)\n");
}

TEST(PlenwickProtocol, HelpAndUnknownArguments) {
    TTempDir dir;
    const std::filesystem::path err = dir.Path() / "stderr.txt";
    EXPECT_EQ(RunPlenwick("--help", err), 0);
    EXPECT_EQ(RunPlenwick("--frobnicate", err), 2);
    EXPECT_NE(ReadText(err).find("Usage:"), std::string::npos);
}

// Started by a program that then ends without the stop request (killed, or its session closed),
// Plenwick must not stay behind watching a folder nobody writes to any more.
TEST(PlenwickProtocol, EndsWhenTheStartingProgramHasGone) {
    TTempDir dir;
    const std::filesystem::path exe = dir.Path() / "Plenwick";
    std::filesystem::copy_file(PLENWICK_EXE, exe);
    const std::filesystem::path pidFile = dir.Path() / "pid";
    // The shell starts Plenwick, notes its id and ends a moment later.
    const std::string script = "\"$0\" & echo $! > \"$1\"; sleep 0.5";
    char* argv[] = {const_cast<char*>("/bin/sh"),       const_cast<char*>("-c"),
                    const_cast<char*>(script.c_str()),  const_cast<char*>(exe.c_str()),
                    const_cast<char*>(pidFile.c_str()), nullptr};
    pid_t shell = 0;
    ASSERT_EQ(posix_spawn(&shell, "/bin/sh", nullptr, nullptr, argv, environ), 0);
    int status = 0;
    ASSERT_EQ(waitpid(shell, &status, 0), shell);
    const std::string pid = Lines(ReadText(pidFile)).at(0);
    ASSERT_FALSE(pid.empty());

    // Ended means gone, or a zombie waiting for its new parent to collect it.
    const auto ended = [&] {
        const std::string stat = ReadText("/proc/" + pid + "/stat");
        const std::size_t close = stat.rfind(')');
        return stat.empty() || (close != std::string::npos && stat.compare(close + 1, 3, " Z ") == 0);
    };
    const auto end = std::chrono::steady_clock::now() + 5s;
    while (!ended() && std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(20ms);
    }
    const bool stopped = ended();
    if (!stopped) {
        kill(std::stoi(pid), SIGKILL);
    }
    EXPECT_TRUE(stopped) << "Plenwick still runs after its starting program ended";
}

namespace {
// Sets a file's modification time to seconds before now.
void Age(const std::filesystem::path& file, int seconds) {
    std::filesystem::last_write_time(file,
                                     std::filesystem::file_time_type::clock::now() - std::chrono::seconds(seconds));
}
} // namespace

// Sunvera may write its first job and trigger while Plenwick is still starting, before it first
// looks at "Input.log"; that job is run, and only that one.
TEST(PlenwickProtocol, AJobAskedForWhileStartingIsRun) {
    TRunningPlenwick plenwick([](const std::filesystem::path& dir) {
        MinuteJob(10).Write(dir / "Input.txt");
        AppendTrigger(dir);
        Age(dir / "Input.txt", 2);
        Age(dir / "Input.log", 1);
    });
    ASSERT_TRUE(plenwick.Started());
    const std::filesystem::path& dir = plenwick.Dir();
    ASSERT_TRUE(WaitForCompletions(dir, 1, 10000ms));
    EXPECT_EQ(Lines(ReadText(dir / "Output.log")).back().substr(19), " ok 10");
    EXPECT_EQ(Lines(ReadText(dir / "Output.txt")).size(), 10u);

    std::ofstream(dir / "Input.txt", std::ios::binary | std::ios::trunc) << "0\r\n";
    AppendTrigger(dir);
    EXPECT_EQ(plenwick.WaitForExit(10000ms), 0);
    EXPECT_EQ(Lines(ReadText(dir / "Output.log")).size(), 1u);
}

TEST(PlenwickProtocol, WhatWasAnsweredOrIsNoJobIsNotRunAtStart) {
    const struct {
        const char* Name;
        std::function<void(const std::filesystem::path&)> Prepare;
    } cases[] = {
        {"answered already",
         [](const std::filesystem::path& dir) {
             MinuteJob(10).Write(dir / "Input.txt");
             AppendTrigger(dir);
             std::ofstream(dir / "Output.log") << "2024-05-01 12:00:01 ok 10\n";
             Age(dir / "Input.txt", 3);
             Age(dir / "Input.log", 2);
             Age(dir / "Output.log", 1);
         }},
        {"job newer than the trigger",
         [](const std::filesystem::path& dir) {
             MinuteJob(10).Write(dir / "Input.txt");
             AppendTrigger(dir);
             Age(dir / "Input.log", 2);
             Age(dir / "Input.txt", 1);
         }},
        {"an earlier run's stop request",
         [](const std::filesystem::path& dir) {
             std::ofstream(dir / "Input.txt", std::ios::binary) << "0\r\n";
             AppendTrigger(dir);
             Age(dir / "Input.txt", 2);
             Age(dir / "Input.log", 1);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TRunningPlenwick plenwick(c.Prepare);
        ASSERT_TRUE(plenwick.Started());
        const std::filesystem::path& dir = plenwick.Dir();
        const std::size_t before = Lines(ReadText(dir / "Output.log")).size();

        // A new job is answered, and is the only one.
        MinuteJob(3).Write(dir / "Input.txt");
        AppendTrigger(dir);
        ASSERT_TRUE(WaitForCompletions(dir, before + 1, 10000ms));
        std::this_thread::sleep_for(300ms);
        const std::vector<std::string> log = Lines(ReadText(dir / "Output.log"));
        EXPECT_EQ(log.size(), before + 1);
        EXPECT_EQ(log.back().substr(19), " ok 3");
        EXPECT_TRUE(plenwick.Running());
    }
}

namespace {

// Waits until the lock file in dir names the process pid; false after the timeout.
bool WaitForLock(const std::filesystem::path& dir, pid_t pid, std::chrono::milliseconds timeout) {
    const std::string named = std::to_string(pid) + " ";
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < end) {
        if (ReadText(dir / "Plenwick.lock").starts_with(named)) {
            return true;
        }
        std::this_thread::sleep_for(10ms);
    }
    return false;
}

// Runs exe with arguments through the shell; returns the exit code and standard error.
int RunProgram(const std::filesystem::path& exe, const std::string& arguments, const std::filesystem::path& errFile) {
    const std::string command = "'" + exe.string() + "' " + arguments + " >/dev/null 2>'" + errFile.string() + "'";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The id of a process that has ended and been collected.
pid_t EndedPid() {
    char* argv[] = {const_cast<char*>("/bin/true"), nullptr};
    pid_t pid = 0;
    if (posix_spawn(&pid, "/bin/true", nullptr, nullptr, argv, environ) != 0) {
        return 0;
    }
    waitpid(pid, nullptr, 0);
    return pid;
}

} // namespace

// Two Plenwicks on one folder would answer one job twice and truncate each other's results: the second
// refuses in every form, touches none of the exchange files, and the first goes on answering.
TEST(PlenwickProtocol, ASecondPlenwickOnOneFolderRefuses) {
    TRunningPlenwick plenwick;
    ASSERT_TRUE(plenwick.Started());
    const std::filesystem::path& dir = plenwick.Dir();
    ASSERT_TRUE(WaitForLock(dir, plenwick.Pid(), 10000ms)) << "no lock file naming the running Plenwick";
    MinuteJob(10).Write(dir / "Input.txt");

    TTempDir scratch;
    const std::filesystem::path err = scratch.Path() / "stderr.txt";
    const std::string holder = " (process " + std::to_string(plenwick.Pid()) + ")\n";
    const struct {
        const char* Name;
        std::filesystem::path Exe;
        std::string Arguments;
    } cases[] = {
        {"watching the folder named", PLENWICK_EXE, "--watch '" + dir.string() + "'"},
        {"one job in the folder", PLENWICK_EXE, "--once '" + dir.string() + "'"},
        {"watching its own folder", dir / "Plenwick", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(RunProgram(c.Exe, c.Arguments, err), 3);
        const std::string text = ReadText(err);
        EXPECT_TRUE(text.starts_with("error: Plenwick is already running in the folder ")) << text;
        EXPECT_TRUE(text.ends_with(holder)) << text;
        EXPECT_FALSE(std::filesystem::exists(dir / "Output.log"));
        EXPECT_FALSE(std::filesystem::exists(dir / "Output.txt"));
    }
    EXPECT_EQ(ReadText(err), "error: Plenwick is already running in the folder " + dir.string() + holder);

    AppendTrigger(dir);
    ASSERT_TRUE(WaitForCompletions(dir, 1, 20000ms));
    EXPECT_EQ(Lines(ReadText(dir / "Output.log")).back().substr(19), " ok 10");
    EXPECT_TRUE(ReadText(dir / "Plenwick.lock").starts_with(std::to_string(plenwick.Pid()) + " "))
        << "the refused starts left the lock alone";

    // Ended by the stop request, it gives the folder back.
    std::ofstream(dir / "Input.txt", std::ios::binary | std::ios::trunc) << "0\r\n";
    AppendTrigger(dir);
    ASSERT_EQ(plenwick.WaitForExit(10000ms), 0);
    EXPECT_FALSE(std::filesystem::exists(dir / "Plenwick.lock"));
    MinuteJob(3).Write(dir / "Input.txt");
    EXPECT_EQ(RunProgram(PLENWICK_EXE, "--once '" + dir.string() + "'", err), 0) << ReadText(err);
    EXPECT_FALSE(std::filesystem::exists(dir / "Plenwick.lock"));
}

// A lock that cannot be taken at all (a folder of its name, a read-only folder) is no second Plenwick: its own
// exit code, the reason on standard error.
TEST(PlenwickProtocol, ALockThatCannotBeTakenHasItsOwnExitCode) {
    TTempDir dir;
    TTempDir scratch;
    const std::filesystem::path err = scratch.Path() / "stderr.txt";
    MinuteJob(2).Write(dir.Path() / "Input.txt");
    std::filesystem::create_directory(dir.Path() / "Plenwick.lock");
    EXPECT_EQ(RunProgram(PLENWICK_EXE, "--once '" + dir.Path().string() + "'", err), 4);
    EXPECT_NE(ReadText(err).find("Plenwick.lock"), std::string::npos) << ReadText(err);
    std::filesystem::remove(dir.Path() / "Plenwick.lock");
    if (::geteuid() != 0) { // the superuser writes into a read-only folder all the same
        std::filesystem::permissions(dir.Path(), std::filesystem::perms::owner_write,
                                     std::filesystem::perm_options::remove);
        EXPECT_EQ(RunProgram(PLENWICK_EXE, "--watch '" + dir.Path().string() + "'", err), 4) << ReadText(err);
        std::filesystem::permissions(dir.Path(), std::filesystem::perms::owner_write,
                                     std::filesystem::perm_options::add);
    }
}

TEST(PlenwickProtocol, ALockLeftByAnEndedPlenwickIsTakenOver) {
    const pid_t ended = EndedPid();
    ASSERT_GT(ended, 0);
    TRunningPlenwick plenwick([ended](const std::filesystem::path& dir) {
        std::ofstream(dir / "Plenwick.lock", std::ios::binary) << ended << " 1\n";
    });
    ASSERT_TRUE(plenwick.Started());
    const std::filesystem::path& dir = plenwick.Dir();
    ASSERT_TRUE(WaitForLock(dir, plenwick.Pid(), 10000ms));
    MinuteJob(5).Write(dir / "Input.txt");
    AppendTrigger(dir);
    ASSERT_TRUE(WaitForCompletions(dir, 1, 20000ms));
    EXPECT_EQ(Lines(ReadText(dir / "Output.log")).back().substr(19), " ok 5");
}

// Ended from a terminal or by the session, it removes its lock file on the way out.
TEST(PlenwickProtocol, EndedByASignalItLeavesNoLockBehind) {
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(signal);
        TRunningPlenwick plenwick;
        ASSERT_TRUE(plenwick.Started());
        ASSERT_TRUE(WaitForLock(plenwick.Dir(), plenwick.Pid(), 10000ms));
        ASSERT_EQ(kill(plenwick.Pid(), signal), 0);
        EXPECT_EQ(plenwick.WaitForExit(10000ms), 128) << "ended by the signal";
        EXPECT_FALSE(std::filesystem::exists(plenwick.Dir() / "Plenwick.lock"));
    }
}
