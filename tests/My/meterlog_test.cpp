// Tests of the meter log conversion and of the fixed radiation file conversion.
#include "My/format.h"
#include "My/meterlog.h"
#include "recording_messages.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <random>
#include <sstream>
#include <string>
#include <vector>

using namespace sunvera;

namespace {
namespace fs = std::filesystem;

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// getline splits at the line feed, so a carriage return would stay at the end of the line and fail
// the comparison: the converted files must end lines with a bare line feed.
std::vector<std::string> Lines(const fs::path& path) {
    std::vector<std::string> lines;
    std::istringstream in(ReadAll(path));
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// A fresh folder with a copy of one fixture.
struct TFolder {
    explicit TFolder(const std::string& fixture) {
        // The random number keeps test processes running side by side out of each other's folder.
        folder = fs::temp_directory_path() / ("sunvera_meterlog_" + std::to_string(std::random_device()()));
        fs::remove_all(folder);
        fs::create_directories(folder);
        input = folder / fixture;
        fs::copy_file(fs::path(TEST_DATA_DIR) / "tools" / fixture, input);
    }
    // Removes the converted files too, which are written beside the input.
    ~TFolder() { fs::remove_all(folder); }
    fs::path folder, input;
};
} // namespace

TEST(ConvertDMMLine, TurnsTwelveHourTimesAndUnitsIntoMillivolts) {
    struct TCase {
        const char* Line;
        double XOld;
        const char* Text; // nullptr: refused
    };
    // Volts become millivolts, so 0.5 V gives 500, and the hour 12 am is written as a single 0.
    // Upper and lower case matter in the unit and in am or pm. The jump filter starts above 0.001
    // V: from 1.0 the value 1.5 is off by exactly half and passes, while 1.6 is refused; from
    // 0.001 a leap to 5 passes, from 0.0011 it does not.
    const TCase cases[] = {
        {"12.5 mV DC 08:15:30am", 0, "08:15:30\t12.5"},
        {"0.5 V DC 01:00:00pm", 0, "13:00:00\t500"},
        {"0.5 V DC 12:30:00pm", 0, "12:30:00\t500"},
        {"0.5 V DC 12:30:00am", 0, "0:30:00\t500"},
        {"0.5 V DC 11:59:59pm", 0, "23:59:59\t500"},
        {"0.5   V\tDC  08.15.30am extra", 0, "08:15:30\t500"}, // other separators inside the time
        {"0.5 MV DC 08:15:30am", 0, nullptr},
        {"0.5 v DC 08:15:30am", 0, nullptr},
        {"0.5 V DC 08:15:30AM", 0, nullptr},
        {"0.5 V DC 08:15:30xm", 0, nullptr},
        {"0.5 V DC 8:15:30am", 0, nullptr},
        {"0.5 V DC 08:1x:30am", 0, nullptr},
        {"0,5 V DC 08:15:30am", 0, nullptr},
        {"Value Unit Mode Time", 0, nullptr},
        {"0.5 V DC", 0, nullptr},
        {"", 0, nullptr},
        // The jump filter: more than half of the last accepted value away is refused.
        {"1.6 V DC 08:15:30am", 1.0, nullptr},
        {"0.4 V DC 08:15:30am", 1.0, nullptr},
        {"1.4 V DC 08:15:30am", 1.0, "08:15:30\t1400"},
        {"1.5 V DC 08:15:30am", 1.0, "08:15:30\t1500"},
        {"5 V DC 08:15:30am", 0.001, "08:15:30\t5000"},
        {"5 V DC 08:15:30am", 0.0011, nullptr},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Line);
        double xOld = c.XOld;
        // A refused line must leave both text and xOld alone; otherwise the next reading would be
        // compared with a value that was never accepted.
        std::string text = "untouched";
        const bool accepted = ConvertDMMLine(c.Line, xOld, text);
        ASSERT_EQ(accepted, c.Text != nullptr);
        EXPECT_EQ(text, c.Text ? c.Text : "untouched");
        if (!accepted) {
            EXPECT_EQ(xOld, c.XOld);
        }
    }
}

TEST(ConvertDMMLine, WritesFourDigitsWithTheLocalesSeparatorAndKeepsVolts) {
    const TFormatSettings saved = FormatSettings;
    FormatSettings.DecimalSeparator = ",";
    double xOld = 0;
    std::string volts, millivolts;
    const bool first = ConvertDMMLine("1.23456 V DC 08:15:30am", xOld, volts);
    const double afterFirst = xOld;
    // Without the reset the second line would be refused as a jump, since 0.0125 V is more than
    // half away from 1.23456 V.
    xOld = 0;
    const bool second = ConvertDMMLine("12.5 mV DC 08:15:30am", xOld, millivolts);
    // FormatSettings is shared state, so it is put back before the checks; left at a comma, it
    // would change the numbers written in later tests.
    FormatSettings = saved;
    EXPECT_TRUE(first && second);
    // 1234.56 mV at four digits is 1235, while xOld keeps the unrounded 1.23456 V, so the jump
    // filter does not work with rounded values.
    EXPECT_EQ(volts, "08:15:30\t1235");
    EXPECT_EQ(millivolts, "08:15:30\t12,5");
    EXPECT_DOUBLE_EQ(afterFirst, 1.23456);
    EXPECT_DOUBLE_EQ(xOld, 0.0125);
}

TEST(ConvertDMMFile, WritesTheHeaderAndTheAcceptedReadingsAndLeavesTheLogAlone) {
    TFolder f("dmm_log_am_pm_crlf.txt");
    const std::string before = ReadAll(f.input);
    const fs::path output = ConvertedFileName(f.input.string());
    EXPECT_EQ(output.filename(), "dmm_log_am_pm_crlf_converted.txt");
    for (int run = 0; run < 2; ++run) { // a second run replaces the first output
        SCOPED_TRACE(run);
        ASSERT_TRUE(ConvertDMMFile(f.input.string(), output.string(), CurrentRecording()));
        // The first reading, 0.5 mV, is 0.0005 V and so below the filter's start, which lets 1000
        // mV follow it. After that each step is 400 mV or less, against a limit of half the last
        // value.
        const std::vector<std::string> expected = {"Time(UTC+1) GHI", "08:15:30\t0.5",  "08:15:40\t1000",
                                                   "13:00:00\t1400",  "12:30:00\t1300", "0:30:00\t1200"};
        EXPECT_EQ(Lines(output), expected);
    }
    EXPECT_EQ(ReadAll(f.input), before);
}

TEST(ConvertDMMFile, ReportsAMissingLogAndWritesNothing) {
    TRecordingMessages messages;
    const fs::path folder = fs::temp_directory_path();
    const fs::path missing = folder / "sunvera_no_such_dmm_log.txt";
    const fs::path output = ConvertedFileName(missing.string());
    fs::remove(output);
    EXPECT_FALSE(ConvertDMMFile(missing.string(), output.string(), messages));
    ASSERT_EQ(messages.Messages.size(), 1u);
    EXPECT_EQ(messages.Messages[0].Title, "IOError");
    EXPECT_EQ(messages.Messages[0].Text.rfind("Open " + missing.string(), 0), 0u);
    EXPECT_FALSE(fs::exists(output));
}

#ifdef __linux__
// A full disk found while the converted lines go out (more than the writer's buffer) is reported once,
// as the failure to write the output, never as one to read the log.
TEST(ConvertDMMFile, ADiskFullIsReportedAsTheWriteFailure) {
    if (!fs::exists("/dev/full")) {
        GTEST_SKIP() << "no /dev/full";
    }
    TFolder f("dmm_log_am_pm_crlf.txt");
    const fs::path log = f.folder / "long_log.txt";
    {
        std::ofstream out(log, std::ios::binary);
        for (int i = 0; i < 100000; ++i) { // 13 bytes out for each: 1.3 MB
            out << "0.5 V DC 08:15:30am\r\n";
        }
    }
    TRecordingMessages messages;
    // /dev/full can be opened, but writing to it fails as on a full disk, so the fault appears in
    // the middle of the conversion.
    EXPECT_FALSE(ConvertDMMFile(log.string(), "/dev/full", messages));
    ASSERT_EQ(messages.Messages.size(), 1u);
    EXPECT_EQ(messages.Messages[0].Title, "IOError");
    EXPECT_EQ(messages.Messages[0].Text, "Writing to file\r\r/dev/full\r\rDisk write error.");
}
#endif

TEST(ConvertFixedRadiationFile, DropsTheHeaderAndTheTitleLineAndPicksTheWords) {
    TFolder f("radiation_percent_header.txt");
    const std::string before = ReadAll(f.input);
    const fs::path output = ConvertedFileName(f.input.string());
    ASSERT_TRUE(ConvertFixedRadiationFile(f.input.string(), output.string(), CurrentRecording()));
    // The separators are written even when words are missing: one line comes out as bare dashes,
    // colon and spaces, and the one that ends early keeps its trailing spaces.
    const std::vector<std::string> expected = {"2006-08-06 06:00 120.5 80.1 14.2", "2006-08-06 06:10 140.0 85.3 14.6",
                                               "-- :   ", "2006-08-06 06:20 151.5  "};
    EXPECT_EQ(Lines(output), expected);
    EXPECT_EQ(ReadAll(f.input), before);
}

// An extension of three letters is replaced, the four of .xlsx count as part of the name, and a
// name without one gets the ending added.
TEST(ConvertedFileName, ReplacesShortExtensionsOnly) {
    EXPECT_EQ(ConvertedFileName("/data/dmm.txt"), "/data/dmm_converted.txt");
    EXPECT_EQ(ConvertedFileName("/data/dmm"), "/data/dmm_converted.txt");
    EXPECT_EQ(ConvertedFileName("/data/dmm.xlsx"), "/data/dmm.xlsx_converted.txt");
}
