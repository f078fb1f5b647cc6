// The wait for Plenwick's answer and the reading of its completion line.
#include "simulationwait.h"

#include <fstream>
#include <ios>
#include <sstream>

using namespace sunvera;

namespace sunvera {

// Recognises Plenwick's answer by a changed file age and takes an error text from the last line of
// a log. Start needs the age from before the job, and Poll then compares against it. An answer
// ends the wait, while a timeout suspends it, and Poll reports no event until Continue restarts
// the clock. The log functions do not touch this state.
void TSimulationWait::Start(const TFileAge& oldAge, double timeLimit, TDateTime now) {
    m_oldAge = oldAge;
    m_timeLimit = timeLimit;
    m_start = now;
    m_phase = TWaitPhase::Waiting;
}

TWaitPoll TSimulationWait::Poll(const TFileAge& age, TDateTime now) {
    TWaitPoll poll;
    if (m_phase != TWaitPhase::Waiting) {
        return poll;
    }
    poll.Seconds = SecondsBetween(m_start, now);
    // Tested before the time limit, so an answer found after the limit still counts as an answer.
    if (!(age == m_oldAge)) {
        m_phase = TWaitPhase::Idle;
        poll.Event = TWaitEvent::Answered;
    } else if (static_cast<double>(poll.Seconds) > m_timeLimit) {
        m_phase = TWaitPhase::Asking;
        poll.Event = TWaitEvent::TimedOut;
    }
    return poll;
}

void TSimulationWait::Continue(TDateTime now) {
    if (m_phase == TWaitPhase::Asking) {
        // The old age is kept, so an answer that came during the question is found by the next
        // Poll.
        m_start = now;
        m_phase = TWaitPhase::Waiting;
    }
}

TJobAnswer JobAnswerOfLog(const std::string& logText) {
    // Line ends at the close of the log are passed over; otherwise the last line would be empty.
    std::size_t end = logText.find_last_not_of("\r\n");
    if (end == std::string::npos) {
        return {};
    }
    const std::size_t lineStart = logText.find_last_of("\r\n", end);
    const std::size_t begin = lineStart == std::string::npos ? 0 : lineStart + 1;
    const std::string line = logText.substr(begin, end + 1 - begin);
    const std::size_t error = line.find("error:");
    if (error == std::string::npos) {
        return {};
    }
    return {true, line.substr(error)};
}

TJobAnswer ReadJobAnswer(const std::string& path) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) {
        return {};
    }
    // One line per job is appended: the last few kilobytes hold the last line.
    constexpr std::streamoff Tail = 8192;
    const std::streamoff size = in.tellg();
    // The first line read may be cut off, which does not matter because only the last one is used.
    in.seekg(size > Tail ? size - Tail : 0);
    std::ostringstream text;
    text << in.rdbuf();
    return JobAnswerOfLog(text.str());
}

} // namespace sunvera
