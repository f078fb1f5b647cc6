// One job from the job file to the result files, and the watching of the trigger file.
#pragma once

#include "plenwick/job.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>

namespace plenwick {

// How a job ended: results written, the stop request, or failed without results.
enum class TJobStatus { Done, Stop, Failed };

// The outcome of one job, the source of its completion line.
struct TJobOutcome {
    TJobStatus Status = TJobStatus::Failed;
    std::size_t Records = 0; // with Done
    TJobError Error;         // with Failed; Line 0 when the fault lies in no line of the job file
};

// Reads "Input.txt" in dir. A stop request returns Stop and touches nothing. Otherwise the earlier results are
// deleted, the job is read, simulated on up to `threads` threads (0: all cores) and its results written;
// a job that cannot be read or written leaves no result file. Never throws.
TJobOutcome RunJob(const std::filesystem::path& dir, unsigned threads);

// Returns the text of the completion line: "ok N" or "error: <what> (line <n>)" (without the line part
// for Line 0), always on one line: control bytes become blanks.
std::string CompletionText(const TJobOutcome& outcome);

// Follows the trigger file "Input.log": counts the lines appended to it since it was last looked at.
// A file that shrinks, appears, or changes its time without growing was written anew: all its lines count.
// A last line without line end counts once it has stayed unchanged for a few polls.
class TTriggerWatcher {
public:
    // Starts from the file's present state; the lines already in it do not count.
    explicit TTriggerWatcher(std::filesystem::path path);

    // Returns the number of new lines since the previous call.
    std::size_t Poll();
    // Whether the file existed when last looked at, and its modification time then.
    bool Exists() const { return m_exists; }
    std::filesystem::file_time_type LastWriteTime() const { return m_time; }

private:
    std::size_t TakeLines(std::uintmax_t from, std::uintmax_t size);

    std::filesystem::path m_path;
    bool m_exists = false;
    std::uintmax_t m_size = 0;
    std::filesystem::file_time_type m_time{};
    std::uintmax_t m_consumed = 0; // bytes up to the end of the last counted line
    int m_unchangedPolls = 0;
    bool m_lineEndOwed = false; // a settled last line was counted before its line end arrived
};

// Notices that the program which started this one has ended (the process was re-parented).
// Where the platform gives no such notice, Gone() stays false.
class TParentWatch {
public:
    TParentWatch();
    bool Gone() const;

private:
    long long m_parent = 0;
};

// True when dir holds a job that was asked for before this program looked at "Input.log" for the
// first time: "Input.txt" is not newer than the trigger file's time triggerTime, and no completion
// line has been written since ("Output.log" is missing or older).
bool JobWaitingAtStart(const std::filesystem::path& dir, std::filesystem::file_time_type triggerTime);

// Time between two looks at the trigger file.
constexpr std::chrono::milliseconds PollInterval{30};

// Watches dir: every new line of "Input.log" runs one job and appends its completion line to "Output.log";
// returns 0 when a job file holds the stop request or when the starting program has ended.
int Watch(const std::filesystem::path& dir, unsigned threads);

} // namespace plenwick
