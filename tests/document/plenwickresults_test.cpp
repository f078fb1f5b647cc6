// Plenwick's result files read back: the lines Plenwick writes for a job, onto the job's records; a file that
// does not belong to the job refused with the line named; the times as written where no job is given.
#include "document/plenwickresults.h"

#include "plenwick/job_format.h"
#include "plenwick/runner.h"
#include "program_run.h"

#include "My/datetime.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

using namespace sunvera;

namespace {

// A job of n records every 10 minutes from 2024-06-21 08:00 UTC for a plant at 48° N, 11° E, with its
// record times as own PV times.
std::string Job(int n, TCurve& own) {
    std::string text =
        "1\n11\n48\n500\n180\n30\n5\n-3.47\n-0.0594\n3\n-0.4\n0.2\n0\n0\n0\n" + std::to_string(n) + "\n6\n28\n0\n";
    for (int line = 20; line <= 28; ++line) {
        text += "0\n";
    }
    const TDateTime day = EncodeDate(2024, 6, 21);
    for (int i = 0; i < n; ++i) {
        const int minutes = 8 * 60 + 10 * i;
        char stamp[32];
        std::snprintf(stamp, sizeof stamp, "2024-06-21 %02d:%02d:00", minutes / 60, minutes % 60);
        text += std::string(stamp) + "\n20\n1\n-1\n-1000\n-1\n";
        own.AddItem(day + minutes / 1440.0, 1);
    }
    return text + "END\n";
}

TEST(ReadResultFile, ReadsWhatPlenwickWritesOntoTheRecordsOfTheJob) {
    TTestFolder folder("results");
    TCurve own;
    WriteText(folder.Path() / plenwick::JobFileName, Job(30, own));
    ASSERT_EQ(plenwick::RunJob(folder.Path(), 1).Status, plenwick::TJobStatus::Done);
    for (const char* name : {plenwick::PowerFileName, plenwick::IrradianceFileName, plenwick::GHIFileName}) {
        SCOPED_TRACE(name);
        TCurve onJob, asWritten;
        const std::string path = (folder.Path() / name).string();
        ASSERT_EQ(ReadResultFile(path, own, onJob), "");
        ASSERT_EQ(ReadResultFile(path, asWritten), "");
        ASSERT_EQ(onJob.Count, own.Count);
        ASSERT_EQ(asWritten.Count, own.Count);
        for (std::int32_t i = 0; i < own.Count; ++i) {
            EXPECT_EQ(onJob.Item[i].X, own.Item[i].X);
            EXPECT_NEAR(asWritten.Item[i].X, own.Item[i].X, 0.5 / 86400);
            EXPECT_EQ(asWritten.Item[i].Y, onJob.Item[i].Y);
        }
        EXPECT_GT(onJob.YMax, 0); // a June morning at 48° N: the sun is up
    }
}

TEST(ReadResultFile, RefusesResultsThatDoNotBelongToTheJob) {
    TTestFolder folder("results");
    const std::filesystem::path& f = folder.Path();
    TCurve own;
    own.AddItem(45464.5, 1);              // 2024-06-21 12:00:00 UTC
    own.AddItem(45464.5 + 5.0 / 1440, 1); // 12:05
    const struct {
        std::string Text;
        std::string Error; // empty: read
    } cases[] = {
        {"2024-06-21 12:00:00\t1.5\n2024-06-21 12:05:00\t2\n", ""},
        {"2024-06-21 12:00:00\t1.5\r\n2024-06-21 12:05:00\t2", ""},
        {"2024-06-21 12:00:00\t1.5\n", "1 lines for 2 records"},
        {"2024-06-21 12:00:00\t1.5\n2024-06-21 12:06:00\t2\n", "line 2 has another time"},
        {"2024-06-21 12:00:00\t1.5\n2024-06-21 12:05:00\tnan\n", "line 2 is no time stamp and value"},
        {"2024-06-21 12:00:00 1.5\n", "line 1 is no time stamp and value"},
        {"2024-06-21 12:00:00\t1\n2024-06-21 12:05:00\t2\n2024-06-21 12:10:00\t3\n", "more lines"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Text);
        WriteText(f / "Output.txt", c.Text);
        TCurve result;
        const std::string error = ReadResultFile((f / "Output.txt").string(), own, result);
        if (c.Error.empty()) {
            EXPECT_EQ(error, "");
            ASSERT_EQ(result.Count, 2);
            EXPECT_EQ(result.Item[0].X, own.Item[0].X);
            EXPECT_DOUBLE_EQ(result.Item[1].Y, 2);
        } else {
            EXPECT_NE(error.find(c.Error), std::string::npos) << error;
        }
    }
    TCurve result;
    EXPECT_NE(ReadResultFile((f / "missing.txt").string(), own, result).find("no missing.txt"), std::string::npos);
}

// Without a job the times are taken as written, in UTC: repeated ones (the own PV data's hour given twice)
// sorted as the own PV data were, a value column after the first ignored.
TEST(ReadResultFile, TakesTheTimesAsWrittenWithoutAJob) {
    TTestFolder folder("results");
    const std::string path = (folder.Path() / "GHI.txt").string();
    const TDateTime noon = EncodeDate(2024, 6, 21) + 0.5;
    const struct {
        std::string Text;
        std::vector<double> Xs; // minutes after noon
        std::vector<double> Ys;
    } cases[] = {
        {"2024-06-21 12:00:00\t1.5\n2024-06-21 12:05:00\t2\n", {0, 5}, {1.5, 2}},
        {"2024-06-21 12:00:00\t1.5\t3\r\n2024-06-21 12:05:00\t2\t4\r\n", {0, 5}, {1.5, 2}},
        {"2024-06-21 12:00:00\t1\n2024-06-21 12:05:00\t2\n2024-06-21 12:00:00\t3\n2024-06-21 12:05:00\t4\n",
         {0, 0, 5, 5},
         {1, 3, 2, 4}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Text);
        WriteText(path, c.Text);
        TCurve result;
        ASSERT_EQ(ReadResultFile(path, result), "");
        ASSERT_EQ(result.Count, static_cast<std::int32_t>(c.Xs.size()));
        for (std::size_t i = 0; i < c.Xs.size(); ++i) {
            EXPECT_NEAR(result.Item[i].X, noon + c.Xs[i] / 1440, 1e-9) << i;
            EXPECT_EQ(result.Item[i].Y, c.Ys[i]) << i;
        }
        EXPECT_EQ(result.TimeZone, 0);
        EXPECT_FALSE(result.DaylightSaving);
        EXPECT_TRUE(result.OK);
    }
    WriteText(path, "2024-06-21 12:00:00\t1\n2024-13-21 12:05:00\t2\n");
    TCurve result;
    EXPECT_EQ(ReadResultFile(path, result), "GHI.txt of Plenwick: line 2 is no time stamp and value.");
}

} // namespace
