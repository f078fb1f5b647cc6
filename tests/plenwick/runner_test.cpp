// One job from the job file to the result files, the completion line, and the trigger watcher.
#include "job_builder.h"

#include "plenwick/results.h"
#include "plenwick/runner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>

using namespace plenwick;

namespace {

// The tests loop over these names after both good and failed jobs, so a renamed or added result
// file must be changed here too.
const char* const ResultFiles[] = {"Output.txt", "PV_Irradiation.txt", "GHI.txt"};

// Counts line feeds, so a last line without a line end is not counted.
std::size_t CountLines(const std::string& text) {
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

// Binary mode keeps "\r\n" and "\n" exactly as given. Append mode creates a missing file, and the
// stream closes on return, so the next Poll sees the text.
void Append(const std::filesystem::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::app);
    out << text;
}

} // namespace

TEST(PlenwickRunner, JobWritesThreeResultFilesInRecordOrder) {
    TTempDir dir;
    TJobBuilder b = TJobBuilder::ReferencePlant();
    b.AddRecords(UnixSeconds(2019, 7, 8, 10), 90, 60, 20, 3);
    b.Write(dir.Path() / "Input.txt");
    const TJobOutcome outcome = RunJob(dir.Path(), 2);
    ASSERT_EQ(outcome.Status, TJobStatus::Done) << outcome.Error.What;
    EXPECT_EQ(outcome.Records, 90u);
    EXPECT_EQ(CompletionText(outcome), "ok 90");
    for (const char* name : ResultFiles) {
        SCOPED_TRACE(name);
        const std::string text = ReadText(dir.Path() / name);
        EXPECT_EQ(CountLines(text), 90u);
        // rfind with position 0 can match only at the very start, which makes this a "starts with"
        // check on the first record.
        EXPECT_EQ(text.rfind("2019-07-08 10:00:00\t", 0), 0u);
        // The last of 90 records a minute apart is 89 minutes after 10:00, so 11:29. The leading
        // line feed ties the match to a line start.
        EXPECT_NE(text.find("\n2019-07-08 11:29:00\t"), std::string::npos);
        EXPECT_FALSE(std::filesystem::exists(dir.Path() / (std::string(name) + ".tmp")));
    }
    const std::string job = ReadText(dir.Path() / "Input.txt");
    EXPECT_EQ(job, b.Text()) << "the job file is never changed";
}

TEST(PlenwickRunner, FailedJobLeavesNoResults) {
    TTempDir dir;
    // Old results are planted first, so the test proves that a failed job removes them and does
    // not merely skip writing.
    for (const char* name : ResultFiles) {
        std::ofstream(dir.Path() / name) << "2019-01-01 00:00:00\t1\n";
    }
    TJobBuilder b = TJobBuilder::ReferencePlant();
    b.AddRecords(UnixSeconds(2019, 7, 8, 10), 4, 60, 20, 3);
    // Leaving out the seconds spoils the last record only. Index 3 appears as "record 4" because
    // the message counts from 1.
    b.Records[3][0] = "2019-07-08 10:03";
    b.Write(dir.Path() / "Input.txt");
    const TJobOutcome outcome = RunJob(dir.Path(), 1);
    EXPECT_EQ(outcome.Status, TJobStatus::Failed);
    EXPECT_EQ(CompletionText(outcome),
              "error: record 4: \"2019-07-08 10:03\" is no valid date and time (YYYY-MM-DD HH:MM:SS) (line 47)");
    for (const char* name : ResultFiles) {
        EXPECT_FALSE(std::filesystem::exists(dir.Path() / name)) << name;
    }
}

// Unlike a failed job, a stop request must leave earlier results in place, so the planted
// Output.txt has to survive unchanged.
TEST(PlenwickRunner, StopRequestTouchesNothing) {
    TTempDir dir;
    std::ofstream(dir.Path() / "Input.txt") << "0\r\n";
    std::ofstream(dir.Path() / "Output.txt") << "kept\n";
    EXPECT_EQ(RunJob(dir.Path(), 1).Status, TJobStatus::Stop);
    EXPECT_EQ(ReadText(dir.Path() / "Output.txt"), "kept\n");
}

TEST(PlenwickRunner, CompletionTextIsOneLine) {
    TJobOutcome outcome;
    outcome.Error = {0, "cannot write Output.txt.tmp: No space left on device"};
    EXPECT_EQ(CompletionText(outcome), "error: cannot write Output.txt.tmp: No space left on device");
    // Carriage return and line feed each become one space, hence the two spaces expected between
    // the words.
    outcome.Error = {5, "two\r\nlines"};
    EXPECT_EQ(CompletionText(outcome), "error: two  lines (line 5)");
}

TEST(PlenwickRunner, WritingIntoAMissingFolderThrowsAndLeavesNothing) {
    TTempDir dir;
    TJobBuilder b = TJobBuilder::ReferencePlant();
    b.AddRecords(UnixSeconds(2019, 7, 8, 10), 3, 60, 20, 3);
    // The job is parsed from memory and never written to the folder. The folder therefore starts
    // empty, and the last check catches both leftover files and a newly created "missing" folder.
    const TJobReadResult job = ParseJob(b.Text(), 1);
    ASSERT_EQ(job.Kind, TJobKind::Simulate);
    EXPECT_THROW(WriteResults(dir.Path() / "missing", job.Job, 1), std::runtime_error);
    EXPECT_TRUE(std::filesystem::is_empty(dir.Path()));
}

namespace {

// True for "YYYY-MM-DD HH:MM:SS".
bool IsLocalTime(std::string_view t) {
    // A '0' in the form stands for any digit, and other characters must match exactly. Only the
    // shape is checked, so a month of 99 would pass.
    const std::string_view form = "0000-00-00 00:00:00";
    if (t.size() != form.size()) {
        return false;
    }
    for (std::size_t i = 0; i < t.size(); ++i) {
        // The cast is needed because isdigit is undefined for negative char values.
        if (form[i] == '0' ? !std::isdigit(static_cast<unsigned char>(t[i])) : t[i] != form[i]) {
            return false;
        }
    }
    return true;
}

} // namespace

TEST(PlenwickRunner, CompletionLinesAreAppendedWithTheLocalTime) {
    TTempDir dir;
    ASSERT_TRUE(AppendCompletion(dir.Path(), "ok 3", 0));
    ASSERT_TRUE(AppendCompletion(dir.Path(), "error: x (line 2)", 86400 * 365));
    const std::string log = ReadText(dir.Path() / "Output.log");
    const std::size_t nl = log.find('\n');
    ASSERT_NE(nl, std::string::npos);
    const std::string first = log.substr(0, nl);
    const std::string second = log.substr(nl + 1);
    // The stamp takes 19 characters. Only its shape is tested, because the local time of instant 0
    // depends on the time zone and may still fall in 1969.
    EXPECT_TRUE(IsLocalTime(std::string_view(first).substr(0, 19))) << first;
    EXPECT_EQ(first.substr(19), " ok 3");
    EXPECT_TRUE(IsLocalTime(std::string_view(second).substr(0, 19))) << second;
    EXPECT_EQ(second.substr(19), " error: x (line 2)\n");
    // Day 545 after 1 January 1970 is 30 June 1971 at 0:00 UTC. A zone behind UTC shows 29 June,
    // so the month holds everywhere.
    EXPECT_EQ(LocalTimeText(86400 * 545).substr(0, 8), "1971-06-");
    EXPECT_FALSE(AppendCompletion(dir.Path() / "missing", "ok 1", 0));
}

TEST(PlenwickTriggerWatcher, CountsAppendedLines) {
    TTempDir dir;
    const std::filesystem::path log = dir.Path() / "Input.log";
    Append(log, "old line\r\n");
    // Construction sets the starting point, so the line already in the file must not trigger a
    // job.
    TTriggerWatcher watcher(log);
    EXPECT_EQ(watcher.Poll(), 0u) << "lines before the start do not count";
    Append(log, "2024-05-01 12:00:00\r\n");
    EXPECT_EQ(watcher.Poll(), 1u);
    EXPECT_EQ(watcher.Poll(), 0u);
    Append(log, "a\r\nb\r\n");
    EXPECT_EQ(watcher.Poll(), 2u);
    Append(log, "half");
    EXPECT_EQ(watcher.Poll(), 0u) << "a line still being written";
    Append(log, " line\n");
    EXPECT_EQ(watcher.Poll(), 1u);
}

TEST(PlenwickTriggerWatcher, AFileWrittenAnewCountsAllItsLines) {
    TTempDir dir;
    const std::filesystem::path log = dir.Path() / "Input.log";
    TTriggerWatcher watcher(log);
    EXPECT_EQ(watcher.Poll(), 0u) << "no file yet";
    Append(log, "first\n");
    EXPECT_EQ(watcher.Poll(), 1u) << "the file appeared";
    std::filesystem::remove(log);
    EXPECT_EQ(watcher.Poll(), 0u);
    Append(log, "x\n");
    EXPECT_EQ(watcher.Poll(), 1u) << "created again";
    // "y\n" is as long as "x\n", so the size cannot reveal the rewrite. The write time is moved on
    // by a second so that the change shows even where file times are coarse.
    std::ofstream(log, std::ios::binary | std::ios::trunc) << "y\n";
    const auto later = std::filesystem::last_write_time(log) + std::chrono::seconds(1);
    std::filesystem::last_write_time(log, later);
    EXPECT_EQ(watcher.Poll(), 1u) << "rewritten with the same size";
}

TEST(PlenwickTriggerWatcher, ALastLineWithoutLineEndCountsOnceSettled) {
    TTempDir dir;
    const std::filesystem::path log = dir.Path() / "Input.log";
    // Appending nothing still creates the file, so the watcher starts on an existing empty one.
    Append(log, "");
    TTriggerWatcher watcher(log);
    Append(log, "no line end");
    // Summing five polls leaves open which of them accepts the unfinished line, but requires that
    // exactly one does.
    std::size_t total = 0;
    for (int i = 0; i < 5; ++i) {
        total += watcher.Poll();
    }
    EXPECT_EQ(total, 1u);
    Append(log, "\n");
    EXPECT_EQ(watcher.Poll(), 0u) << "its line end adds no second job";
}
