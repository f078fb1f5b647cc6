// The wait for Plenwick's answer to one job, as a state that the window's timer drives, and the
// reading of the answer from "Output.log". No Qt: the tests drive it with made-up ages and times.
#pragma once

#include "My/datetime.h"
#include "My/files.h"

#include <cstdint>
#include <string>

namespace sunvera {

// What one look at the completion mark found.
enum class TWaitEvent {
    Waiting,  // no answer yet; Seconds says how long the job has been waited for
    Answered, // the completion mark changed: the wait is over
    TimedOut, // the time limit has passed: the user is asked whether to go on waiting
};

struct TWaitPoll {
    TWaitEvent Event = TWaitEvent::Waiting;
    std::int64_t Seconds = 0; // whole seconds since the job was (last) sent
};

// Idle until Start; Waiting while the job runs; Asking after a time-out until the user answers.
enum class TWaitPhase { Idle, Waiting, Asking };

class TSimulationWait {
public:
    // The job has been sent: its answer is the first completion mark other than oldAge, expected
    // within timeLimit seconds from now.
    void Start(const sunvera::TFileAge& oldAge, double timeLimit, sunvera::TDateTime now);
    // One look at the completion mark, age as read now. Only while Waiting; a time-out moves to Asking.
    TWaitPoll Poll(const sunvera::TFileAge& age, sunvera::TDateTime now);
    // The user goes on waiting after a time-out (the job has been sent again): the limit starts anew.
    void Continue(sunvera::TDateTime now);
    // The wait ends without an answer (the user gave up, the window closed) or after it.
    void Stop() { m_phase = TWaitPhase::Idle; }

    TWaitPhase Phase() const { return m_phase; }
    bool Running() const { return m_phase != TWaitPhase::Idle; }

private:
    TWaitPhase m_phase = TWaitPhase::Idle;
    sunvera::TFileAge m_oldAge;
    double m_timeLimit = 0; // seconds
    sunvera::TDateTime m_start = 0;
};

// Plenwick's verdict on a job, from the last line of "Output.log": "<local time> ok N" or
// "<local time> error: <what> (line <n>)".
struct TJobAnswer {
    bool Refused = false;
    std::string Text; // with Refused: from "error:" to the end of the line
};

// The verdict of the last non-empty line of logText; a line without "error:" counts as done.
TJobAnswer JobAnswerOfLog(const std::string& logText);
// The same for the file at path; a file that cannot be read counts as done (the results tell).
TJobAnswer ReadJobAnswer(const std::string& path);

} // namespace sunvera
