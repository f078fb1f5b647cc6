// The wait for Plenwick as a state, driven with made-up completion marks and clock times, and
// the reading of Plenwick's verdict from its completion lines.
#include "simulationwait.h"

#include "program_run.h"

#include <fstream>
#include <gtest/gtest.h>
#include <string>

using namespace sunvera;

namespace {
// Steps a TSimulationWait through its phases by handing it file marks and clock times, so no test
// has to sleep or start a program. Start remembers the old mark, and each Poll compares it with
// the current one. A different mark ends the wait, while a passed limit leads to the asking phase,
// which Continue or Stop leaves. The last two tests read the verdict from the log, first from text
// and then from a file.
const TDateTime T0 = EncodeDate(2024, 6, 21) + 0.5;

TDateTime After(double seconds) {
    return T0 + seconds / 86400;
}

// A default TFileAge stands for a missing log, so Exists must be set here as well.
TFileAge Age(std::uintmax_t size) {
    TFileAge age;
    age.Exists = true;
    age.Size = size;
    return age;
}
} // namespace

TEST(SimulationWait, EndsOnTheFirstMarkOtherThanTheOldOne) {
    const struct {
        const char* Name;
        TFileAge Old, New;
    } cases[] = {
        {"the log appears", TFileAge{}, Age(20)},
        {"a line is appended", Age(20), Age(40)},
        {"the log is gone", Age(20), TFileAge{}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TSimulationWait wait;
        EXPECT_FALSE(wait.Running());
        wait.Start(c.Old, 5, T0);
        EXPECT_EQ(wait.Phase(), TWaitPhase::Waiting);
        // Seconds are counted whole, so 2.5 is reported as 2.
        const TWaitPoll same = wait.Poll(c.Old, After(2.5));
        EXPECT_EQ(same.Event, TWaitEvent::Waiting);
        EXPECT_EQ(same.Seconds, 2);
        EXPECT_EQ(wait.Poll(c.New, After(3)).Event, TWaitEvent::Answered);
        EXPECT_FALSE(wait.Running());
        // An ended wait also reports Waiting, so only Running tells the two apart.
        EXPECT_EQ(wait.Poll(Age(99), After(4)).Event, TWaitEvent::Waiting) << "nothing is awaited any more";
    }
}

TEST(SimulationWait, TimesOutOnlyAfterTheLimitAndStartsAnewWhenContinued) {
    TSimulationWait wait;
    const TFileAge old = Age(10);
    wait.Start(old, 5.5, T0);
    EXPECT_EQ(wait.Poll(old, After(5.9)).Event, TWaitEvent::Waiting) << "5 whole seconds are within 5.5";
    // The limit is compared with whole seconds: 5.9 counts as 5 and is within 5.5, 6.1 counts as 6
    // and is over it.
    const TWaitPoll late = wait.Poll(old, After(6.1));
    EXPECT_EQ(late.Event, TWaitEvent::TimedOut);
    EXPECT_EQ(late.Seconds, 6);
    EXPECT_EQ(wait.Phase(), TWaitPhase::Asking);
    EXPECT_TRUE(wait.Running());
    EXPECT_EQ(wait.Poll(Age(11), After(7)).Event, TWaitEvent::Waiting) << "no answer is taken while asking";

    // The clock starts again at 30, but the old mark stays, so the unchanged log is still no
    // answer.
    wait.Continue(After(30));
    EXPECT_EQ(wait.Phase(), TWaitPhase::Waiting);
    EXPECT_EQ(wait.Poll(old, After(35)).Seconds, 5) << "counted from the new start";
    EXPECT_EQ(wait.Poll(old, After(36.5)).Event, TWaitEvent::TimedOut);
    wait.Stop();
    EXPECT_FALSE(wait.Running());
    wait.Continue(After(40));
    EXPECT_FALSE(wait.Running()) << "a stopped wait is not taken up again";
}

TEST(SimulationWait, TheLastCompletionLineGivesTheVerdict) {
    const struct {
        const char* Log;
        bool Refused;
        const char* Text;
    } cases[] = {
        {"", false, ""},
        {"2024-06-21 12:00:00 ok 5\n", false, ""},
        {"2024-06-21 12:00:00 error: latitude 95 is outside -90 ... 90 (line 3)\n", true,
         "error: latitude 95 is outside -90 ... 90 (line 3)"},
        {"2024-06-21 12:00:00 error: no END (line 41)\r\n2024-06-21 12:01:00 ok 5\r\n\r\n", false, ""},
        {"2024-06-21 12:00:00 ok 5\r\n2024-06-21 12:01:00 error: not enough memory for the job", true,
         "error: not enough memory for the job"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Log);
        const TJobAnswer answer = JobAnswerOfLog(c.Log);
        EXPECT_EQ(answer.Refused, c.Refused);
        EXPECT_EQ(answer.Text, c.Text);
    }
}

TEST(SimulationWait, TheVerdictIsReadFromTheEndOfALongLog) {
    const TTestFolder dir("sunvera-simulationwait-test");
    const std::string path = (dir.Path() / "Output.log").string();
    {
        std::ofstream out(path, std::ios::binary);
        // About 55 kB of ok lines stand before the one that matters.
        for (int i = 0; i < 2000; ++i) {
            out << "2024-06-21 12:00:00 ok " << i << "\n";
        }
        out << "2024-06-21 12:30:00 error: the record count 3 does not match 2 records (line 16)\n";
    }
    const TJobAnswer answer = ReadJobAnswer(path);
    EXPECT_TRUE(answer.Refused);
    EXPECT_EQ(answer.Text, "error: the record count 3 does not match 2 records (line 16)");
    // A log that cannot be read is no refusal.
    EXPECT_FALSE(ReadJobAnswer((dir.Path() / "missing.log").string()).Refused);
}
