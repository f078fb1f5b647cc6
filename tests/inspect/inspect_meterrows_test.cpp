// sunvera-inspect on meter and logger formats read as rows of a table: the series it lists and
// reads, what it says about the format, and the same points through a layout it printed.
#include "program_run.h"

#include <gtest/gtest.h>

namespace {

std::string Fixture(const std::string& name) {
    return "'" + std::string(TEST_DATA_DIR) + "/layouts/" + name + "'";
}

TRun Inspect(const std::string& arguments) {
    static const TTestFolder folder("sunvera-inspect-meter");
    return RunProgram(std::string("'") + INSPECT_EXE + "'", arguments, folder.Path());
}

TEST(SunveraInspectMeterRows, ListsReadsAndRefusesSeries) {
    struct Case {
        std::string arguments;
        int exit;
        std::string firstLines;
        std::string said;
    };
    const Case cases[] = {
        {Fixture("nem12_two_registers.csv") + " --timezone 10 --key 'QB01234567 E1'", 0,
         "2024-06-27 14:00:00\t0.44\n2024-06-27 14:30:00\t0.414\n",
         "Series in column 1: QB01234567 E1 (2 lines), QB01234567 B1 (2 lines)\nSeries read: QB01234567 E1\n"},
        {Fixture("nem12_two_registers.csv") + " --timezone 10 --key E1", 2, "", "Series E1 is not in this file."},
        {Fixture("nem12_5min_wh.csv") + " --timezone 10 --key 'QB07654321 B1'", 0, "2023-12-31 14:00:00\t0\n",
         "NEM12 times are Australian Eastern Standard Time (UTC+10) all year"},
        {Fixture("script_lines_newest_first.js") + " --timezone 1", 0,
         "2024-06-29 10:00:00\t2000\n2024-06-29 10:05:00\t2010\n",
         "The records are written newest first: they are read oldest first\n"},
        // the stamp of the rows counts as two columns (date and time), as the preview shows them
        {Fixture("script_lines_newest_first.js") + " --timezone 1 --column 7", 0, "2024-06-29 10:00:00\t1000\n",
         "1 line could not be read: 6\n"},
        {Fixture("green_button_delivered_received.csv") + " --timezone -8 --key 'Electricity, Energy Received'", 0,
         "2019-06-01 08:00:00\t0\n",
         "Series in column 8: Electricity, Energy Delivered (48 lines), Electricity, Energy Received (47 lines)\n"},
        {Fixture("green_button_daily.csv") + " --timezone -8", 0, "2019-06-01 08:00:00\t0.336\n",
         "2 blocks, each under its own banner and heading, are read as one table\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments);
        const TRun r = Inspect(c.arguments);
        EXPECT_EQ(r.Exit, c.exit) << r.Err;
        EXPECT_EQ(r.Out.substr(0, c.firstLines.size()), c.firstLines) << r.Err;
        EXPECT_NE(r.Err.find(c.said), std::string::npos) << r.Err;
    }
}

// The layout --show-layout prints reads the converted rows to the same points as the detection.
TEST(SunveraInspectMeterRows, ReadsTheSamePointsThroughThePrintedLayout) {
    const char* const files[] = {"nem12_two_registers.csv", "nem12_5min_wh.csv",
                                 "nem12_one_day.csv",       "script_lines_newest_first.js",
                                 "green_button_daily.csv",  "green_button_delivered_received.csv"};
    for (const char* file : files) {
        SCOPED_TRACE(file);
        const TRun detected = Inspect(Fixture(file));
        const TRun shown = Inspect(Fixture(file) + " --show-layout");
        ASSERT_EQ(shown.Exit, 0) << shown.Err;
        const std::string line = shown.Out.substr(0, shown.Out.find('\n'));
        const TRun again = Inspect(Fixture(file) + " --layout-text '" + line + "'");
        EXPECT_EQ(again.Exit, 0) << again.Err;
        EXPECT_GT(detected.Out.size(), 100u);
        EXPECT_EQ(again.Out, detected.Out);
    }
}

} // namespace
