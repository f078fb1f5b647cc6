// Running one job and watching the trigger file for the next.
#include "plenwick/runner.h"

#include "plenwick/results.h"
#include "plenwick/simulation.h"

#include <algorithm>
#include <fstream>
#include <iostream>
#include <new>
#include <stdexcept>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#ifndef _WIN32
#include <unistd.h>
#endif

namespace plenwick {

// Turns lines added to a trigger file into job runs in one folder, one after another. Watch polls
// the trigger through a TTriggerWatcher and calls RunJob once per counted line; RunJob reads the
// job file, replaces the results and hands failures back in its outcome, which CompletionText
// makes into one line for the completion file. The loop ends at a stop request or when
// TParentWatch sees another parent process. Lines already in the trigger when the watcher is built
// count as consumed, so JobWaitingAtStart finds a job written before that by comparing file times.
TJobOutcome RunJob(const std::filesystem::path& dir, unsigned threads) {
    TJobOutcome outcome;
    try {
        TJobReadResult read = ReadJobFile(dir / JobFileName, threads);
        if (read.Kind == TJobKind::Stop) {
            outcome.Status = TJobStatus::Stop;
            return outcome;
        }
        // After the stop check, so that a stop request leaves the last results in place, but
        // before the Invalid check, so that a rejected job is not left beside the results of the
        // previous one.
        DeleteResults(dir);
        if (read.Kind == TJobKind::Invalid) {
            outcome.Error = read.Error;
            return outcome;
        }
        WriteResults(dir, read.Job, threads);
        outcome.Status = TJobStatus::Done;
        outcome.Records = read.Job.Time.size();
    } catch (const std::bad_alloc&) {
        DeleteResults(dir);
        outcome.Error = {0, "not enough memory for the job"};
    } catch (const std::exception& e) {
        DeleteResults(dir);
        outcome.Error = {0, e.what()};
    }
    return outcome;
}

std::string CompletionText(const TJobOutcome& outcome) {
    if (outcome.Status == TJobStatus::Done) {
        return "ok " + std::to_string(outcome.Records);
    }
    std::string text = "error: " + outcome.Error.What;
    if (outcome.Error.Line > 0) {
        text += " (line " + std::to_string(outcome.Error.Line) + ")";
    }
    // Control characters become spaces to keep the text on one line. Without the cast, a byte such
    // as 0xC3 would be -61 where char is signed and would be blanked too.
    std::replace_if(
        text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == '\x7F'; }, ' ');
    return text;
}

TTriggerWatcher::TTriggerWatcher(std::filesystem::path path) : m_path(std::move(path)) {
    std::error_code ec;
    m_exists = std::filesystem::is_regular_file(m_path, ec);
    if (m_exists) {
        m_size = std::filesystem::file_size(m_path, ec);
        m_time = std::filesystem::last_write_time(m_path, ec);
        m_consumed = m_size;
    }
}

std::size_t TTriggerWatcher::Poll() {
    std::error_code ec;
    const bool exists = std::filesystem::is_regular_file(m_path, ec);
    if (!exists) {
        m_exists = false;
        // With both at 0, a trigger that appears again is read from its first byte.
        m_size = m_consumed = 0;
        return 0;
    }
    const std::uintmax_t size = std::filesystem::file_size(m_path, ec);
    const auto time = std::filesystem::last_write_time(m_path, ec);
    if (ec) {
        return 0;
    }
    if (m_exists && size == m_size && time == m_time) {
        constexpr int settlePolls = 3;
        // Three unchanged polls in a row end an unfinished line. A new file holding "run" gives 0
        // at first and 1 on the third unchanged poll, with m_consumed at 3; a "\n" added later is
        // skipped as owed instead of counting as a second line.
        if (m_consumed < m_size && ++m_unchangedPolls >= settlePolls) {
            m_consumed = m_size; // a last line without its line end
            m_lineEndOwed = true;
            return 1;
        }
        return 0;
    }
    // Growth counts as appending and is read on from m_consumed. A new time without growth means
    // new content, even at the same size, and is read from the start.
    const bool rewritten = !m_exists || size < m_consumed || (size <= m_size && time != m_time);
    if (rewritten) {
        m_lineEndOwed = false;
    }
    m_exists = true;
    m_size = size;
    m_time = time;
    m_unchangedPolls = 0;
    return TakeLines(rewritten ? 0 : m_consumed, size);
}

std::size_t TTriggerWatcher::TakeLines(std::uintmax_t from, std::uintmax_t size) {
    std::ifstream in(m_path, std::ios::binary);
    in.seekg(static_cast<std::streamoff>(from));
    std::uintmax_t position = from;
    std::size_t lines = 0;
    char chunk[65536];
    while (position < size && in) {
        // Stops at the size Poll recorded; bytes added since then change the size again and are
        // left to the next poll.
        const auto want = static_cast<std::streamsize>(std::min<std::uintmax_t>(sizeof chunk, size - position));
        in.read(chunk, want);
        const auto got = static_cast<std::size_t>(std::max<std::streamsize>(in.gcount(), 0));
        std::size_t i = 0;
        if (m_lineEndOwed && got > 0) {
            // The line end of a line already counted belongs to it.
            i = chunk[0] == '\n' ? 1 : (got > 1 && chunk[0] == '\r' && chunk[1] == '\n' ? 2 : 0);
            m_consumed = position + i;
            m_lineEndOwed = false;
        }
        for (; i < got; ++i) {
            if (chunk[i] == '\n') {
                ++lines;
                // Moves only past a line end: after "a\nb" in a new file it is 2, so the next read
                // starts at "b" again and counts it once its line end arrives.
                m_consumed = position + i + 1;
            }
        }
        position += got;
        if (got == 0) {
            break;
        }
    }
    return lines;
}

#ifdef _WIN32
TParentWatch::TParentWatch() = default;
bool TParentWatch::Gone() const {
    return false;
}
#else
TParentWatch::TParentWatch() : m_parent(getppid()) {}
bool TParentWatch::Gone() const {
    // When the parent ends, the system gives this process another parent, so the number changes.
    return getppid() != m_parent;
}
#endif

bool JobWaitingAtStart(const std::filesystem::path& dir, std::filesystem::file_time_type triggerTime) {
    std::error_code ec;
    const std::filesystem::path job = dir / JobFileName;
    if (!std::filesystem::is_regular_file(job, ec)) {
        return false;
    }
    const auto jobTime = std::filesystem::last_write_time(job, ec);
    if (ec || jobTime > triggerTime) {
        return false;
    }
    const std::filesystem::path completion = dir / CompletionFileName;
    if (!std::filesystem::exists(completion, ec)) {
        return true;
    }
    const auto completionTime = std::filesystem::last_write_time(completion, ec);
    // A completion as new as the trigger or newer means that the job was already answered.
    return !ec && completionTime < triggerTime;
}

int Watch(const std::filesystem::path& dir, unsigned threads) {
    // Built before the check below, so that a line added in between is still counted by Poll.
    TTriggerWatcher trigger(dir / TriggerFileName);
    // Sunvera may write its first job and trigger while this program is still starting; such a job
    // is run at once. A stop request found that way was meant for an earlier run and is ignored.
    bool startJob = trigger.Exists() && JobWaitingAtStart(dir, trigger.LastWriteTime());
    const TParentWatch parent;
    // Runs the job in the folder; false when it was a stop request that ends the watching.
    const auto runJob = [&](bool stopEnds) {
        const TJobOutcome outcome = RunJob(dir, threads);
        if (outcome.Status == TJobStatus::Stop) {
            return !stopEnds;
        }
        if (!AppendCompletion(dir, CompletionText(outcome), std::time(nullptr))) {
            std::cerr << "Plenwick: cannot append to " << CompletionFileName << '\n';
        }
        return true;
    };
    for (;;) {
        if (parent.Gone()) {
            // Sunvera ended without sending the stop request (killed, or the session ended):
            // nobody will ever ask for another job.
            std::cerr << "Plenwick: the starting program has ended; stopping\n";
            return 0;
        }
        std::size_t n = 0;
        try {
            n = trigger.Poll();
        } catch (const std::exception& e) {
            std::cerr << "Plenwick: cannot read " << TriggerFileName << ": " << e.what() << '\n';
        }
        if (std::exchange(startJob, false)) {
            runJob(false);
        }
        for (; n > 0; --n) {
            if (!runJob(true)) {
                return 0;
            }
        }
        std::this_thread::sleep_for(PollInterval);
    }
}

} // namespace plenwick
