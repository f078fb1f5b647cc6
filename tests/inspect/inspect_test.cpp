// sunvera-inspect, run as a program: layout on standard error, points on standard output, exit codes.
#include "program_run.h"
#include "zone_cases.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// The path comes back without quotes, because it is also used bare: as the source of copy_file and
// inside an expected error text. A test that puts it on a command line adds the single quotes
// itself.
std::string Fixture(const std::string& name) {
    return std::string(TEST_DATA_DIR) + "/" + name;
}

// Runs the inspector with arguments (already quoted where needed) in a fresh folder.
class Inspector {
public:
    // One folder serves all runs of the same Inspector, so a file that a test puts there, or that
    // one run leaves behind, is still there for the next run.
    Inspector() : m_folder("sunvera-inspect") {}
    // Only the program path is quoted here. The arguments are handed on as one string, so the
    // caller must quote each path in it and leave the options outside the quotes. The result
    // carries the exit code and both output streams separately.
    TRun Run(const std::string& arguments) const {
        return RunProgram(std::string("'") + INSPECT_EXE + "'", arguments, m_folder.Path());
    }
    // Tests put their own input files here and look here for files the program should not have
    // written. The reference is valid only as long as the Inspector.
    const fs::path& Folder() const { return m_folder.Path(); }

private:
    TTestFolder m_folder;
};

} // namespace

TEST(SunveraInspect, PrintsLayoutAndPointsOfADateTimeFile) {
    Inspector inspector;
    // July is summer time, so --timezone 1 with --dst means UTC+2: the first stamp, 10:00 local,
    // must come out as 08:00.
    const TRun r = inspector.Run("'" + Fixture("analysis/header_5_lines.csv") + "' --timezone 1 --dst");
    EXPECT_EQ(r.Exit, 0) << r.Err;
    // The five layout lines are searched as one string, so their order and the absence of anything
    // between them are checked too. Two value columns are found, 3 and 4; without --column the
    // points come from column 3, which is why 230.5 is expected below and not the 1 of column 4.
    EXPECT_NE(r.Err.find("FirstBodyRow: 6\nNumberOfColumnsInBody: 4\nDateColumn: 1\nTimeColumn: 2\n"
                         "ValueColumn: 3 4\n"),
              std::string::npos)
        << r.Err;
    const std::string first = "2019-07-08 08:00:00\t230.5\n2019-07-08 08:01:00\t231.5\n";
    EXPECT_EQ(r.Out.substr(0, first.size()), first);
    // One line end per point: the count notices points lost or added after the two that are
    // compared by value.
    EXPECT_EQ(std::count(r.Out.begin(), r.Out.end(), '\n'), 30);
}

TEST(SunveraInspect, FollowsItsOptions) {
    Inspector inspector;
    struct Case {
        std::string arguments;
        std::string firstLines;
    };
    // One file read three ways. Its stamps are 12:00 on a winter and on a summer day. With
    // --timezone 1 --dst they become 11:00 and 10:00 UTC. Adding --local prints them in standard
    // time, UTC+1 all year, so the summer point shows 11:00 and not the 12:00 of the file. Without
    // a time zone they are printed as written.
    const std::string summer = "'" + Fixture("loader/summer_and_winter.csv") + "'";
    // Each entry holds only the beginning of the expected output. For the times-only file, --date
    // supplies the missing day and --timezone 2 turns 06:30 into 04:30. For the ten-second file,
    // --min-step 60 keeps the points at 0, 60 and 120 seconds and drops those between.
    const Case cases[] = {
        {summer + " --timezone 1 --dst", "2019-01-08 11:00:00\t1.5\n2019-07-08 10:00:00\t2.5\n"},
        {summer + " --timezone 1 --dst --local", "2019-01-08 12:00:00\t1.5\n2019-07-08 11:00:00\t2.5\n"},
        {summer, "2019-01-08 12:00:00\t1.5\n2019-07-08 12:00:00\t2.5\n"},
        {"'" + Fixture("analysis/header_5_lines.csv") + "' --column 4", "2019-07-08 10:00:00\t1\n"},
        {"'" + Fixture("loader/times_only.csv") + "' --date 2019-07-08 --timezone 2",
         "2019-07-08 04:30:00\t60\n2019-07-08 05:30:00\t70\n"},
        {"'" + Fixture("loader/ten_second_steps.csv") + "' --min-step 60",
         "2019-07-08 12:00:00\t0\n2019-07-08 12:01:00\t60\n2019-07-08 12:02:00\t120\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments);
        const TRun r = inspector.Run(c.arguments);
        EXPECT_EQ(r.Exit, 0) << r.Err;
        // A comparison of the first characters only. Output shorter than the expected text gives a
        // plain mismatch, since substr from position 0 cannot throw.
        EXPECT_EQ(r.Out.substr(0, c.firstLines.size()), c.firstLines);
    }
    // The comparison in the loop cannot see lines after the third, so the thinned file is run once
    // more and its lines are counted: a point that --min-step should have dropped would raise the
    // count above 3.
    const std::string spaced = inspector.Run("'" + Fixture("loader/ten_second_steps.csv") + "' --min-step 60").Out;
    EXPECT_EQ(std::count(spaced.begin(), spaced.end(), '\n'), 3);
}

// Exit code 1 stands for a file that cannot be opened or holds nothing to read; arguments that
// have to be changed give 2, as the test of bad arguments checks.
TEST(SunveraInspect, ExitsWithOneWhenAnalysisOrLoaderFails) {
    Inspector inspector;
    struct Case {
        std::string file;
        std::string message;
    };
    // The paths are kept bare because the first message repeats the path as it was given. The
    // second file is missing because nothing creates it in the test's own folder, and its message
    // is compared only up to the words "Failed to open".
    const Case cases[] = {
        {Fixture("analysis/text_only.txt"),
         "Error: " + Fixture("analysis/text_only.txt") +
             " holds no time series: no line has a date or time and a number.\n"},
        {(inspector.Folder() / "missing.csv").string(), "Error in procedure AnalyzeDataFile: Failed to open"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const TRun r = inspector.Run("'" + c.file + "'");
        EXPECT_EQ(r.Exit, 1);
        EXPECT_NE(r.Err.find(c.message), std::string::npos) << r.Err;
        // A failed run must leave standard output empty, so that a program reading the points does
        // not take an error text or a partial series for data.
        EXPECT_TRUE(r.Out.empty());
    }
}

// An infinite value ("inf", 1e309) is no value: its line is a gap, named, and the rest of the file is read.
TEST(SunveraInspect, AnInfiniteValueIsAFaultyLineNotTheEndOfTheFile) {
    Inspector inspector;
    const TRun r = inspector.Run("'" + Fixture("loader/infinite_value.csv") + "'");
    EXPECT_EQ(r.Exit, 0) << r.Err;
    // The faulty line is reported by its number in the file, while the run still succeeds with
    // exit code 0.
    EXPECT_NE(r.Err.find("1 line could not be read: 3"), std::string::npos) << r.Err;
    // The stamp of the faulty line must not appear with any value. The search is for the bare
    // text, so the fixture must hold no other stamp containing it, such as 11:12:01.
    EXPECT_EQ(r.Out.find("12:01"), std::string::npos) << r.Out;
}

// Two kinds of refusal share exit code 2: arguments that are wrong in themselves, and files that
// need a choice the arguments do not make. The times-only file is read once --date is given, and
// the file with undecided dates once --date-order is given; other tests here do both.
TEST(SunveraInspect, ExitsWithTwoForBadArgumentsAndMissingColumnChoices) {
    Inspector inspector;
    const std::string file = "'" + Fixture("analysis/header_5_lines.csv") + "'";
    // Every element has to be a std::string, otherwise the type of the braced list cannot be
    // deduced; hence std::string() for the run without arguments. Column 5 is refused because the
    // body of this file has 4 columns, and 2019-02-30 because no such day exists.
    for (const std::string& arguments :
         {std::string(), file + " --timezone x", file + " --column", file + " --column 5", file + " --date 2019-02-30",
          file + " --bogus", file + " " + file, "'" + Fixture("loader/times_only.csv") + "'",
          file + " --date-order XYZ", "'" + Fixture("layouts/date_order_undecided.csv") + "'", file + " --key a"}) {
        SCOPED_TRACE(arguments);
        const TRun r = inspector.Run(arguments);
        EXPECT_EQ(r.Exit, 2) << r.Err;
        EXPECT_TRUE(r.Out.empty());
        // The wording is not compared here, only that a refusal says something on standard error.
        EXPECT_FALSE(r.Err.empty());
    }
}

TEST(SunveraInspect, ReadsAUtf16FileConvertedInMemoryAndWritesNothing) {
    Inspector inspector;
    const fs::path file = inspector.Folder() / "utf16.csv";
    // The program gets a copy in the test's folder, so a converted file written beside the input
    // would turn up there and not among the fixtures.
    fs::copy_file(Fixture("analysis/utf16le_bom.csv"), file);
    const TRun r = inspector.Run("'" + file.string() + "'");
    EXPECT_EQ(r.Exit, 0) << r.Err;
    // The name looked for is the stem of the copy plus "_UTF8"; if the copy is renamed, this name
    // must change with it or the check proves nothing.
    EXPECT_FALSE(fs::exists(inspector.Folder() / "utf16_UTF8.csv"));
    // The whole output is compared, so exactly three points are allowed.
    EXPECT_EQ(r.Out, "2019-07-08 10:00:00\t230.5\n2019-07-08 10:01:00\t231.5\n2019-07-08 10:02:00\t232.5\n");
}

// A pipe without writer, a device and a folder are refused at once with a clear text (a pipe used to
// hang the inspector for ever).
TEST(SunveraInspect, RefusesPipesDevicesAndFoldersAtOnce) {
    Inspector inspector;
    const fs::path fifo = inspector.Folder() / "pipe.csv";
    // This has to be an ASSERT: the loop below skips paths that do not exist, so a failed mkfifo
    // would silently drop the pipe from the test. Nothing opens the pipe for writing, and a plain
    // open for reading would wait for a writer.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // The folder carries a .csv name, so its ending does not tell it from a data file.
    const fs::path folder = inspector.Folder() / "folder.csv";
    fs::create_directory(folder);
    // /dev/zero delivers bytes without end, so a program that reads to the end of its input would
    // not finish. The explicit fs::path gives all three elements the same type, which the braced
    // list needs.
    for (const fs::path& path : {fifo, fs::path("/dev/zero"), folder}) {
        SCOPED_TRACE(path.string());
        // For a system without /dev/zero. The check asks only for the status of the path and does
        // not open it, so it does not block on the pipe.
        if (!fs::exists(path)) {
            continue;
        }
        const TRun r = inspector.Run("'" + path.string() + "'");
        EXPECT_EQ(r.Exit, 1) << r.Err;
        EXPECT_NE(r.Err.find("Not a file but a folder, a device or a pipe"), std::string::npos) << r.Err;
        EXPECT_TRUE(r.Out.empty());
    }
}

// Each layout of a logger, portal or meter file is read to the right UTC points; what the file says
// about its reading (offsets, intervals, units, gaps, faulty lines) is said on standard error.
TEST(SunveraInspect, ReadsEachLayout) {
    Inspector inspector;
    // An empty text in said checks nothing, because find returns 0 for an empty string; such a
    // case tests only the exit code and the first points. The file is a name below layouts/, and
    // firstLines is only the beginning of the output.
    struct Case {
        std::string file;
        std::string flags;
        std::string firstLines;
        std::string said;
    };
    // Some numbers to check a new case against: in wide_quarter_hours.csv 00:15 local on 8 July at
    // UTC+2 is 22:15 UTC on 7 July, while in wide_hours_total.txt 00:00 on 30 March, still winter
    // time, is 23:00 UTC the day before. Unix times are UTC already, so --timezone 3 leaves 12:00
    // alone. Daily values stay at 00:00 of their own date whatever the zone. The undecided file
    // gives 6 May with MDY and 5 June with DMY.
    const Case cases[] = {
        {"comma_no_readable_first_pass.csv", "", "2019-07-08 12:00:00\t100.5\n2019-07-08 12:01:00\t101.5\n", ""},
        {"quoted_fields.csv", "", "2019-07-08 12:00:00\t1.5\n2019-07-08 12:01:00\t2.5\n", ""},
        {"comma_quoted_decimal_comma.csv", "", "2019-07-08 12:00:00\t1.5\n2019-07-08 12:01:00\t2.5\n", ""},
        {"sep_line_first.csv", "--timezone 2", "2019-07-08 10:00:00\t1.5\n", ""},
        {"bom_trailing_separator_crcrlf.csv", "", "2019-07-08 12:00:00\t1.5\n2019-07-08 12:01:00\t2.5\n", ""},
        {"hash_comments_heading_inside.csv", "--timezone 5 --dst", "2019-07-08 12:00:00\t1.5\n",
         "Stamps carry their UTC offset"},
        {"banner_and_footer.csv", "--timezone 1 --dst", "2019-07-08 10:00:00\t1.5\n",
         "1 line after the data holds no data (a footer)."},
        {"month_first_above_12.csv", "", "2019-07-13 12:00:00\t1.5\n", "Dates: month-first (MDY)"},
        {"month_first_by_steps.csv", "", "2019-01-02 12:00:00\t1.5\n2019-01-03 12:00:00\t2.5\n", ""},
        {"day_first_two_digit_year.csv", "", "2019-01-02 12:00:00\t1.5\n2019-01-03 12:00:00\t2.5\n", ""},
        {"year_first_two_digit.csv", "", "2019-07-08 12:00:00\t1.5\n2019-07-09 12:00:00\t2.5\n", ""},
        {"date_order_undecided.csv", "--date-order MDY", "2019-05-06 12:00:00\t1.5\n", ""},
        {"date_order_undecided.csv", "--date-order DMY", "2019-06-05 12:00:00\t1.5\n", ""},
        {"iso_fraction_offset.csv", "--timezone 1",
         "2019-07-08 10:00:00\t1.5\n2019-07-08 10:01:00.500\t2.5\n2019-07-08 19:02:00\t3.5\n", "exact UTC"},
        {"am_pm_clock.csv", "", "2019-07-08 11:59:00\t1.5\n2019-07-08 12:00:00\t2.5\n2019-07-09 00:00:00\t3.5\n", ""},
        {"hour_ending_24.csv", "", "2019-07-13 23:00:00\t1.5\n2019-07-14 00:00:00\t2.5\n2019-07-14 01:00:00\t3.5\n",
         "24:00"},
        {"day_of_year_hhmm_year_above.csv", "--timezone -8 --column 3",
         "2019-07-08 08:01:00\t5.5\n2019-07-08 08:02:00\t5.7\n2019-07-08 08:59:00\t6.5\n2019-07-08 09:00:00\t7.5\n",
         "Day of year in column 1, HHMM in column 2, year 2019"},
        {"separate_parts.txt", "", "2019-07-08 12:00:00\t1.5\n2019-07-08 12:01:00\t2.5\n", ""},
        {"epoch_seconds.csv", "--timezone 3", "2019-07-08 12:00:00\t1.5\n", "Unix time in seconds"},
        {"epoch_milliseconds.csv", "", "2019-07-08 12:00:00\t1.5\n", "Unix time in milliseconds"},
        {"date_only_daily.csv", "--timezone 1", "2019-07-01 00:00:00\t11.25\n2019-07-02 00:00:00\t12.25\n",
         "Unit of column 2: kWh"},
        {"iso_interval.csv", "", "2019-07-08 12:00:00\t1.5\n", "the start of each interval is taken"},
        {"interval_to.csv", "", "2019-07-08 12:00:00\t1.5\n2019-07-08 12:15:00\t2.5\n",
         "the start of each interval is taken"},
        {"long_format_key.csv", "", "2019-07-08 12:00:00\t1.5\n2019-07-08 12:01:00\t2.5\n",
         "Series in column 3: ac_power (3 lines), dc_power (3 lines)"},
        {"long_format_key.csv", "--key dc_power", "2019-07-08 12:00:00\t1.6\n2019-07-08 12:01:00\t2.6\n",
         "Series read: dc_power"},
        {"identifier_column.csv", "", "2019-07-08 12:00:00\t1.5\n", ""},
        {"missing_words.csv", "", "2019-07-08 12:00:00\t1.5\n2019-07-08 12:07:00\t2.5\n",
         "6 lines hold no value in column 3"},
        {"sentinel_9999.csv", "", "2019-07-08 12:00:00\t1.5\n2019-07-08 12:02:00\t2.5\n2019-07-08 12:04:00\t3.5\n",
         "2 values -9999 are missing-value markers"},
        {"unit_in_heading.csv", "", "2019-07-08 12:00:00\t1.5\n", "Unit of column 3: kW"},
        {"faulty_lines_inside.csv", "",
         "2019-07-08 12:00:00\t1.5\n2019-07-08 12:01:00\t2.5\n2019-07-08 12:03:00\t3.5\n",
         "2 lines could not be read: 4, 6"},
        {"date_before_1899.csv", "", "2019-07-08 12:01:00\t2.5\n", "before 30 December 1899"},
        {"blocks_with_headings.csv", "",
         "2019-07-08 12:00:00\t1.5\n2019-07-08 12:01:00\t2.5\n2019-07-08 12:02:00\t3.5\n2019-07-08 12:03:00\t4.5\n"
         "2019-07-08 12:04:00\t5.5\n2019-07-09 12:00:00\t6.5\n2019-07-09 12:01:00\t7.5\n2019-07-09 12:03:00\t8.5\n",
         "2 blocks, each under its own heading, are read as one series.\n1 line could not be read: 15\n"},
        {"wide_quarter_hours.csv", "--timezone 1 --dst", "2019-07-07 22:15:00\t0.5\n2019-07-07 22:30:00\t1.5\n",
         "One row per day: columns 2 to 97 hold the values at 00:15, 00:30 ... 24:00 local time (every 15 minutes)"},
        {"wide_hours_total.txt", "--timezone 1 --dst", "2019-03-29 23:00:00\t0.25\n2019-03-30 00:00:00\t10.25\n",
         "ValueColumn: 2 26\n"},
        {"wide_hours_total.txt", "--column 26", "2019-03-30 00:00:00\t999.5\n2019-03-31 00:00:00\t999.5\n", ""},
        {"flag_column_qc.csv", "", "2019-07-08 12:00:00\t1.5\n2019-07-08 12:02:00\t2.5\n2019-07-08 12:04:00\t3.5\n",
         "2 values of column 3 marked bad or missing by the flag in column 4"},
        {"flag_column_words.csv", "", "2019-07-08 12:00:00\t1.5\n2019-07-08 12:02:00\t2.5\n",
         "Flags in column 4 mark the values of column 3; good: ok"},
        {"status_words.csv", "", "2019-07-08 12:00:00\t1.5\n2019-07-08 12:04:00\t2.5\n",
         "4 lines hold no value in column 3 (empty, NaN, NA, a status word): gaps."},
        // 96 quarter-hour columns headed by their ranges: every one read, the first at 00:00 local
        {"wide_quarter_ranges.csv", "--timezone 1 --dst", "2024-08-31 22:00:00\t0.25\n2024-08-31 22:15:00\t1.25\n",
         "columns 2 to 97 hold the values at 00:00, 00:15 ... 23:45 local time"},
        {"year_month_day_daily.csv", "",
         "2019-07-01 00:00:00\t30.5\n2019-07-02 00:00:00\t28.25\n2019-07-04 00:00:00\t20.5\n",
         "Year in column 3, month in column 4, day in column 5: one point per day"},
        // tenths of a second kept; the record number is no default; --column counts date and time
        // of the stamp field as columns 1 and 2
        {"tenth_seconds.csv", "", "2019-07-08 12:00:00\t1\n2019-07-08 12:00:00.100\t1.01\n", "to the millisecond"},
        {"tenth_seconds.csv", "--min-step 1", "2019-07-08 12:00:00\t1\n2019-07-08 12:00:01\t1.1\n", ""},
        {"tenth_seconds.csv", "--column 5", "2019-07-08 12:00:00\t0\n2019-07-08 12:00:00.100\t-0.25\n", ""},
        {"declared_format_am_pm.csv", "--column 5",
         "2019-06-01 00:00:00\t0\n2019-06-01 00:05:00\t0.01\n2019-06-01 11:55:00\t1.25\n2019-06-01 12:00:00\t1.5\n",
         "Dates: day-first (DMY), as the heading declares"},
        {"long_register_blocks.csv", "", "2019-07-08 12:00:00\t1\n2019-07-08 12:15:00\t1.1\n",
         "Series in column 2: E1 (6 lines), B1 (3 lines)"},
        // 12-hour clocks: AM and PM in a field of their own, or against the seconds of a stamp
        {"am_pm_own_column.csv", "",
         "2019-07-08 00:00:00\t1.5\n2019-07-08 00:30:00\t2.5\n2019-07-08 12:00:00\t3.5\n2019-07-09 13:00:00\t4.5\n",
         ""},
        {"am_pm_in_stamp.csv", "", "2019-07-08 00:00:00\t1.5\n2019-07-08 00:30:00\t2.5\n2019-07-08 12:00:00\t3.5\n",
         ""},
        // a clock with a character no clock holds is a faulty line, not another time
        {"clock_junk.csv", "",
         "2019-07-08 00:00:00\t0.5\n2019-07-08 01:00:00\t1.5\n2019-07-08 02:00:00\t2.5\n"
         "2019-07-08 04:00:00\t4.5\n",
         "3 lines could not be read: 5, 7, 9"},
        {"newest_first.csv", "", "2019-07-08 12:01:00\t1\n2019-07-08 12:02:00\t2\n2019-07-08 12:03:00\t3\n",
         "The file is written newest first: the points are printed sorted by time."},
        // thousands separators, decided per file and said
        {"thousands_quoted.csv", "",
         "2019-07-13 10:00:00\t2376\n2019-07-13 10:15:00\t1234\n2019-07-13 10:30:00\t987.5\n"
         "2019-07-13 10:45:00\t1001.25\n",
         "Values: '.' is the decimal mark, ',' groups thousands"},
        {"thousands_decimal_comma.csv", "",
         "2019-07-08 12:00:00\t1234.5\n2019-07-08 12:01:00\t0.5\n"
         "2019-07-08 12:02:00\t2001\n",
         "Values: ',' is the decimal mark, '.' groups thousands"},
        {"thousands_untold.csv", "", "2019-07-08 12:00:00\t2.376\n", "the file does not tell thousands"},
        // a date inside a quoted series name is no stamp, and the comma of the file stays its separator
        {"quoted_series_with_date.csv", "", "2019-07-08 12:00:00\t1.5\n2019-07-08 12:15:00\t1.6\n",
         "Series in column 3: PV 01.02.2019 west (3 lines), PV 01.02.2019 east (3 lines)"},
        // --key takes a name of any column naming the series
        {"long_two_name_columns.csv", "--key generation", "2019-07-08 12:00:00\t5\n2019-07-08 12:15:00\t5.1\n",
         "Series in column 2: consumption (4 lines), generation (4 lines)"},
        {"long_register_blocks.csv", "--key B1", "2019-07-08 12:00:00\t5\n2019-07-08 12:15:00\t5.1\n",
         "Series read: B1"},
    };
    for (const Case& c : cases) {
        // The flags belong in the trace because several files occur more than once with different
        // flags.
        SCOPED_TRACE(c.file + " " + c.flags);
        // The quotes close before the flags, so that these remain separate words and are not taken
        // as part of the file name.
        const TRun r = inspector.Run("'" + Fixture("layouts/" + c.file) + "' " + c.flags);
        EXPECT_EQ(r.Exit, 0) << r.Err;
        // On a mismatch the standard error text is shown, since it tells which layout the program
        // chose and so why the points differ.
        EXPECT_EQ(r.Out.substr(0, c.firstLines.size()), c.firstLines) << r.Err;
        EXPECT_NE(r.Err.find(c.said), std::string::npos) << r.Err;
    }
}

// A footer line and daily rows, once refused, are read now.
TEST(SunveraInspect, ReadsAFooterFileAndDailyRows) {
    Inspector inspector;
    const TRun footer = inspector.Run("'" + Fixture("analysis/footer_total.csv") + "' --timezone 1 --dst");
    EXPECT_EQ(footer.Exit, 0) << footer.Err;
    EXPECT_NE(footer.Err.find("1 line after the data holds no data (a footer)."), std::string::npos) << footer.Err;
    // 24 characters are the stamp (19), the tab and "230.", so the decimals of the value are not
    // compared.
    EXPECT_EQ(footer.Out.substr(0, 24), "2019-07-08 08:00:00\t230.");
    const TRun daily = inspector.Run("'" + Fixture("loader/daily_values.csv") + "' --timezone 1");
    EXPECT_EQ(daily.Exit, 0) << daily.Err;
    // With --timezone 1 midnight would move to 23:00 of the day before; a daily value keeps its
    // date instead.
    const std::string days = "2019-07-01 00:00:00\t11.25\n2019-07-02 00:00:00\t12.25\n";
    EXPECT_EQ(daily.Out.substr(0, days.size()), days);
}

// Every local time of the covered zones, read by --zone, prints the UTC the zone database gives; a fixed
// offset by --offset or a quarter-hour --timezone, and a name the database does not know.
TEST(SunveraInspect, ReadsEachZoneByItsName) {
    Inspector inspector;
    for (const TZoneYears& z : CoveredZones()) {
        SCOPED_TRACE(z.Zone);
        const std::vector<TZoneCase> cases = ZoneCases(z, false);
        const fs::path file = inspector.Folder() / "zone.csv";
        // The same file is overwritten for each zone, so the run must follow before the next zone
        // is written.
        WriteText(file, ZoneCaseFile(cases));
        const TRun r = inspector.Run("'" + file.string() + "' --zone " + z.Zone);
        // An ASSERT, since comparing lines after a failed run would only bury its message under
        // further failures.
        ASSERT_EQ(r.Exit, 0) << r.Err;
        std::istringstream out(r.Out);
        std::size_t i = 0;
        // The bound on i keeps cases[i] valid if more lines are printed than there are cases. If
        // fewer are printed, i stops early and the check after the loop reports it.
        for (std::string line; std::getline(out, line) && i < cases.size(); ++i) {
            // The first 16 characters are date, hour and minute; seconds and value are left out. A
            // failure also shows the local time that was converted.
            EXPECT_EQ(line.substr(0, 16), StampText(cases[i].UTCSeconds)) << StampText(cases[i].LocalSeconds);
        }
        EXPECT_EQ(i, cases.size());
    }
    const fs::path file = inspector.Folder() / "india.csv";
    WriteText(file, "Date;Time;Power\n2019-07-01;12:00;1\n");
    // Three ways to say the same offset: hours and minutes, decimal hours, and a zone name. 12:00
    // less 5:30 is 06:30 UTC, and India has no summer time that could make the named zone differ
    // in July.
    for (const char* basis : {"--offset +05:30", "--timezone 5.5", "--zone Asia/Kolkata"}) {
        const TRun r = inspector.Run("'" + file.string() + "' " + basis);
        EXPECT_EQ(r.Out, "2019-07-01 06:30:00\t1\n") << basis << r.Err;
    }
    // A misspelled zone is refused like any bad argument; the file is not read with some other
    // offset in its place.
    const TRun wrong = inspector.Run("'" + file.string() + "' --zone Europe/Berln");
    EXPECT_EQ(wrong.Exit, 2);
    EXPECT_NE(wrong.Err.find("Unknown time zone \"Europe/Berln\"."), std::string::npos) << wrong.Err;
}

#ifdef __linux__
// Output that cannot be written (a full disk) is no success: exit 1 with the reason.
TEST(SunveraInspect, OutputThatCannotBeWrittenFailsTheRun) {
    // Every write to /dev/full fails with "no space left", which imitates a full disk without
    // filling one.
    if (!fs::exists("/dev/full")) {
        GTEST_SKIP() << "no /dev/full";
    }
    Inspector inspector;
    const fs::path err = inspector.Folder() / "full.err";
    // The command is put together by hand because Run hands back standard output as text, while
    // here it has to go to /dev/full. Standard error goes to a file so that the message can be
    // read afterwards.
    const std::string line = std::string("'") + INSPECT_EXE + "' '" + Fixture("analysis/header_5_lines.csv") +
                             "' >/dev/full 2>'" + err.string() + "'";
    const int raw = std::system(line.c_str());
    // std::system returns a wait status, not the exit code. WEXITSTATUS has a meaning only if the
    // command ended normally, so this is checked first.
    ASSERT_TRUE(WIFEXITED(raw));
    EXPECT_EQ(WEXITSTATUS(raw), 1);
    // The part after the colon is the system's own text for the error, so the reason must reach
    // the user and not just the fact of the failure.
    EXPECT_NE(ReadText(err).find("error: cannot write the output: No space left on device"), std::string::npos)
        << ReadText(err);
}
#endif

// CR-only line ends and UTF-16 big-endian are read like any other file; UTF-32 is named as an encoding that
// is not read.
TEST(SunveraInspect, ReadsCROnlyAndUtf16BigEndianAndNamesUtf32) {
    Inspector inspector;
    const struct {
        const char* File;
        int Exit;
        const char* Said;
    } cases[] = {
        {"cr_only_line_ends.csv", 0, "Points: 4"},
        {"utf16be_bom.csv", 0, "Points: 4"},
        {"utf32le_bom.csv", 1, "The file is written in UTF-32, an encoding that is not read"},
    };
    // The struct has no name, so the element type can only be written as auto.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.File);
        const TRun r = inspector.Run("'" + Fixture(std::string("import/") + c.File) + "'");
        EXPECT_EQ(r.Exit, c.Exit) << r.Err;
        EXPECT_NE(r.Err.find(c.Said), std::string::npos) << r.Err;
        // The UTF-32 file is refused and has no points to look for. The two files that are read
        // must both contain the same point, printed as written because no time zone is given.
        if (c.Exit == 0) {
            EXPECT_NE(r.Out.find("2019-06-01 10:15:00\t4\n"), std::string::npos) << r.Out;
        }
    }
}
