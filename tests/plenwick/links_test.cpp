// Names planted in the exchange folder as links or pipes: nothing is written through them.
#include "job_builder.h"

#include "plenwick/results.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#ifndef _WIN32
#include <sys/stat.h>
#endif

using namespace plenwick;

#ifndef _WIN32
namespace {

// Plants symbolic links to a victim file at names the result and completion-log writers use, calls
// WriteResults and AppendCompletion on that folder, and then checks that the victim still holds
// its text. The log test goes on to a pipe and finally a free name. Each test works in its own
// TTempDir, so neither depends on the other having run.
const char* const ResultFiles[] = {"Output.txt", "PV_Irradiation.txt", "GHI.txt"};
const std::string VictimText = "export PATH=/usr/bin\n";

std::filesystem::path PlantVictim(const TTempDir& dir) {
    const std::filesystem::path victim = dir.Path() / "victim";
    std::ofstream(victim, std::ios::binary) << VictimText;
    return victim;
}

std::size_t CountLines(const std::string& text) {
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

} // namespace

TEST(PlenwickLinks, ResultTemporariesPlantedAsLinksAreNeverWrittenThrough) {
    TTempDir dir;
    const std::filesystem::path victim = PlantVictim(dir);
    for (const char* name : ResultFiles) {
        // The links sit at the temporary names, so a writer that opened one and followed it would
        // overwrite the victim.
        std::filesystem::create_symlink(victim, dir.Path() / (std::string(name) + TemporarySuffix));
    }
    TJobBuilder b = TJobBuilder::ReferencePlant();
    b.AddRecords(UnixSeconds(2019, 7, 8, 10), 5, 60, 20, 3);
    const TJobReadResult job = ParseJob(b.Text(), 1);
    ASSERT_EQ(job.Kind, TJobKind::Simulate);
    WriteResults(dir.Path(), job.Job, 1);
    EXPECT_EQ(ReadText(victim), VictimText);
    for (const char* name : ResultFiles) {
        SCOPED_TRACE(name);
        // symlink_status looks at the name itself; status would follow a link left there and
        // report the victim as a regular file.
        const auto status = std::filesystem::symlink_status(dir.Path() / name);
        EXPECT_TRUE(std::filesystem::is_regular_file(status));
        EXPECT_EQ(CountLines(ReadText(dir.Path() / name)), 5u);
    }
}

TEST(PlenwickLinks, TheCompletionLogIsOnlyAppendedToAsARegularFile) {
    TTempDir dir;
    const std::filesystem::path victim = PlantVictim(dir);
    const std::filesystem::path log = dir.Path() / CompletionFileName;
    std::filesystem::create_symlink(victim, log);
    EXPECT_FALSE(AppendCompletion(dir.Path(), "error: echo owned", 0));
    EXPECT_EQ(ReadText(victim), VictimText);
    // Removes the link, not its target, which frees the name for mkfifo.
    std::filesystem::remove(log);
    // A pipe without reader neither blocks nor takes the line.
    ASSERT_EQ(::mkfifo(log.c_str(), 0600), 0);
    EXPECT_FALSE(AppendCompletion(dir.Path(), "ok 1", 0));
    std::filesystem::remove(log);
    // With the name free the same call succeeds, so the refusals came from what stood there.
    EXPECT_TRUE(AppendCompletion(dir.Path(), "ok 1", 0));
    EXPECT_NE(ReadText(log).find(" ok 1\n"), std::string::npos);
}
#endif
