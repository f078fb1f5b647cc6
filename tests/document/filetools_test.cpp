// The file tools without a window: the clean-up copy of a data file and the one-day file as UTC hours,
// with their failures returned as messages.
#include "document/filetools.h"

#include "My/files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

using namespace sunvera;

namespace {

namespace fs = std::filesystem;

// A fresh folder of the running test, with its trailing separator.
std::string TestFolder() {
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    const fs::path folder = fs::path(::testing::TempDir()) / (std::string("filetools_") + test->name());
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder.string() + "/";
}

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string Lines(std::initializer_list<const char*> lines) {
    std::string text;
    for (const char* line : lines) {
        text += std::string(line) + std::string(LineEnding);
    }
    return text;
}

TEST(TFileTools, TheCleanedCopyIsNamedBeforeTheExtensionOfTheFileName) {
    const std::pair<const char*, const char*> cases[] = {
        {"/data/log.csv", "/data/log_a.csv"},
        {"/data/pv.2019.txt", "/data/pv.2019_a.txt"},
        {"/data/v1.5/log", "/data/v1.5/log_a"}, // the dot of the folder is no extension
        {"log", "log_a"},
    };
    for (const auto& [path, cleaned] : cases) {
        EXPECT_EQ(CleanedFileName(path), cleaned) << path;
    }
}

TEST(TFileTools, CopyBodyKeepsTheHeaderAndDropsTheStrayLinesOfTheBody) {
    const std::string folder = TestFolder();
    const std::string output = folder + "stray_lines_a.csv";
    const TFileToolResult copied = CopyBody(TEST_DATA_DIR "/filetools/stray_lines.csv", output, 3);
    ASSERT_TRUE(copied.OK) << copied.Error;
    EXPECT_TRUE(copied.Error.empty());
    // The empty line and the logger's remark inside the body go; the lines above the first row stay.
    EXPECT_EQ(copied.Removed, 2);
    EXPECT_EQ(ReadAll(output), Lines({"Logger 7", "Date;Time;Power", "01.06.2019;12:00;1.5", "01.06.2019;12:05;1.7",
                                      "01.06.2019;12:10;1.9"}));
}

TEST(TFileTools, ToolsReturnTheirFailureAndWriteNothingElse) {
    const std::string folder = TestFolder();
    const TFileToolResult missing = CopyBody(folder + "gone.csv", folder + "gone_a.csv", 3);
    EXPECT_FALSE(missing.OK);
    EXPECT_EQ(missing.Error.rfind("Open " + folder + "gone.csv\r\r", 0), 0u) << missing.Error;
    EXPECT_FALSE(fs::exists(folder + "gone_a.csv"));

    const std::string unwritable = folder + "no/such/folder/out.txt";
    const TFileToolResult copied = CopyBody(TEST_DATA_DIR "/filetools/stray_lines.csv", unwritable, 3);
    EXPECT_FALSE(copied.OK);
    EXPECT_EQ(copied.Error.rfind("Open file for writing\r\r" + unwritable + "\r\r", 0), 0u) << copied.Error;

    TCurve day;
    day.Item.push_back({0.5, 1.0});
    day.Count = 1;
    const TFileToolResult written = WriteHours(day, 0, 0.0, unwritable);
    EXPECT_FALSE(written.OK);
    EXPECT_EQ(written.Error.rfind("Open file for writing\r\r" + unwritable + "\r\r", 0), 0u) << written.Error;
}

TEST(TFileTools, TheTimeShiftIsToldWithItsZoneAndDirection) {
    const std::pair<std::int64_t, const char*> cases[] = {
        {-2, "Time Zone UTC+2 detected.\r\r2 hours will be subtracted\rfrom the times to get UTC."},
        {-1, "Time Zone UTC+1 detected.\r\r1 hour will be subtracted\rfrom the times to get UTC."},
        {5, "Time Zone UTC-5 detected.\r\r5 hours will be added\rto the times to get UTC."},
    };
    for (const auto& [shift, text] : cases) {
        EXPECT_EQ(TimeShiftMessage(shift), text) << shift;
    }
}

TEST(TFileTools, TheOneDayFileCountsUTCHoursFromTheNearestMidnight) {
    // Local times of 12 June 2019 (day 43628) in UTC+2: 07:00, 12:30 and 19:15, unordered.
    const double day = 43628;
    TCurve data;
    data.Item = {{day + 12.5 / 24, 5.25}, {day + 7.0 / 24, 0.125}, {day + 19.25 / 24, 1.0}};
    data.Count = 3;
    const std::int32_t shift = -2;
    // The first point is 05:00 UTC: the nearest midnight is the one before it, not the one after.
    EXPECT_DOUBLE_EQ(OneDayStart(data, shift), day);
    const std::string path = TestFolder() + "day_simple.txt";
    const TFileToolResult written = WriteHours(data, shift, OneDayStart(data, shift), path);
    ASSERT_TRUE(written.OK) << written.Error;
    EXPECT_EQ(ReadAll(path), Lines({"10.5\t5.25", "5\t0.125", "17.25\t1"}));
}

} // namespace
