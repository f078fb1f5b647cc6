// Curve loader failures: the unreadable field naming its line, bad date and time parts, rejected
// settings and a missing file.
#include "My/loader.h"
#include "import_test_support.h"
#include "program_run.h"
#include "recording_messages.h"

#include <gtest/gtest.h>

using namespace sunvera;

namespace {
std::string Fixture(const std::string& name) {
    return ImportFixture("loader", name);
}
} // namespace

TEST(LoadFromCSVFile, StopsAtAnUnreadableFieldNamingItsLine) {
    struct Case {
        const char* file;
        std::int32_t status;
        std::int32_t count;
        std::string text;
    };
    const Case cases[] = {
        {"bad_time_line17.csv", 1, 16,
         "Reading bad_time_line17.csv\r\rLine 17: 08.07.2019;25:00;16\r\r\r"
         "Column 2 should be a time"},
        // a value ParseNumber reads as not-a-number is refused like text
        {"nan_value.csv", 1, 2,
         "Reading nan_value.csv\r\rLine 3: 08.07.2019;12:01;nan\r\r\rColumn 3 should be a value"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // Load is handed no message sink, yet its reports arrive in this object, so it has to be
        // built before the call. A new one for each case keeps the count of one message below free
        // of the reports of earlier cases.
        TRecordingMessages messages;
        TCurve curve;
        curve.Path = Fixture(c.file);
        curve.Separators = "; \t";
        curve.FirstBodyRow = 2;
        curve.NumberOfColumnsInBody = 3;
        curve.NumberOfValueColumns = 1;
        curve.DateColumn = 1;
        curve.TimeColumn = 2;
        curve.UseDate = curve.UseTime = true;
        curve.XColumn = 0;
        curve.YColumn = 3;
        EXPECT_EQ(Load(curve), c.status);
        EXPECT_EQ(curve.Count, c.count); // the failing line is counted, the lines before it kept
        EXPECT_EQ(Stamp(curve.Item[0].X), "2019-07-08 11:00:00"); // standard local time
        EXPECT_FALSE(curve.OK);
        // This has to come before Messages[0] is read, as an empty list has no such element. A
        // failure leaves the whole test, including the remaining cases.
        ASSERT_EQ(messages.Messages.size(), 1U);
        EXPECT_EQ(messages.Messages[0].Title, "Error in My.TCurve.LoadFromCSVFile");
        EXPECT_EQ(messages.Messages[0].Text, c.text);
    }
}

TEST(LoadFromCSVFile, ReportsUnreadableDateAndTimeParts) {
    TTempFolder folder;
    const std::string path =
        folder.Write("parts.txt", "2019\t7\t8\t12\t30\t1\n2019\t2\t30\t12\t30\t2\n2019\t7\t8\t12\t61\t3\n");
    struct Case {
        int firstBodyRow;
        bool withSeconds;
        std::string title;
        std::string text;
    };
    // The file is written with tabs, but the expected messages show four spaces for each of them.
    const Case cases[] = {
        {1, false, "Error in My.TCurve.LoadFromCSVFile",
         "Reading parts.txt\r\rLine 2: 2019    2    30    12    30    2\r\r\r"
         "Columns 1, 2, and 3 should be a date (year, month, day)."},
        {3, true, "Error in TCurve.LoadFromCSVFile",
         "Reading parts.txt\r\rLine 3: 2019    7    8    12    61    3\r\r\r"
         "Column 4 should be an hour, column 5 should be a minute, column 6 should be a second.\r\r"
         "(Only positive integer values are accepted.)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TRecordingMessages messages;
        TCurve curve;
        curve.Path = path;
        curve.Separators = "; \t";
        curve.FirstBodyRow = c.firstBodyRow;
        curve.NumberOfColumnsInBody = 6;
        curve.NumberOfValueColumns = 6;
        curve.YearColumn = 1;
        curve.MonthColumn = 2;
        curve.DayColumn = 3;
        curve.HourColumn = 4;
        curve.MinuteColumn = 5;
        curve.SecondColumn = c.withSeconds ? 6 : 0;
        curve.UseDate = curve.UseTime = true;
        curve.XColumn = 0;
        curve.YColumn = 6;
        EXPECT_EQ(Load(curve), 1);
        ASSERT_EQ(messages.Messages.size(), 1U);
        EXPECT_EQ(messages.Messages[0].Title, c.title);
        EXPECT_EQ(messages.Messages[0].Text, c.text);
    }
}

// Analysed supplies a complete set of settings, and each case then spoils part of it. Refused
// settings give -1 and a Count of 0, where a line that cannot be read gives 1.
TEST(LoadFromCSVFile, RejectsIncompleteSettingsBeforeReading) {
    const std::string path = Fixture("summer_and_winter.csv");
    const std::string caption = "Error in my.TCurve.LoadFromCSVFile";
    struct Case {
        const char* what;
        void (*change)(TCurve&);
        std::string title;
        std::string text;
    };
    const Case cases[] = {
        {"no values", [](TCurve& c) { c.NumberOfValueColumns = 0; }, caption,
         "No Columns with values found in file\r\r" + path},
        {"one value without time",
         [](TCurve& c) {
             c.NumberOfValueColumns = 1;
             c.UseDate = c.UseTime = false;
         },
         caption,
         "Only one column with values found in file\r\r" + path +
             "\r\rA curve needs (x,y) pairs or (time,y) pairs\rwhere time must be at least a date or a time"},
        {"no separators", [](TCurve& c) { c.Separators.clear(); }, caption,
         "No separators between values identified in file\r\r" + path},
        {"no body", [](TCurve& c) { c.FirstBodyRow = 0; }, caption, "No data body identified in file\r\r" + path},
        {"one column", [](TCurve& c) { c.NumberOfColumnsInBody = 1; }, caption,
         "Number of columns in data body < 2\r\r" + path},
        {"no x source",
         [](TCurve& c) {
             // Two value columns get the curve past the check for a single one, so that the
             // missing x source is what stops it: no date, no time, no hour column and XColumn 0.
             // The message still lists TimeColumn=2 and DateColumn=1, since the flags were cleared
             // and not the columns.
             c.UseDate = c.UseTime = false;
             c.NumberOfValueColumns = 2;
             c.HourColumn = 0;
             c.XColumn = 0;
         },
         "Programming Error my2 in my.TCurve.LoadFromCSVFile",
         path + "\r\rTimeColumn=2\rDateColumn=1\rXColumn=0\rYColumn=3\r\rUseTime=NO\rUseDate=NO\r"
                "Columns of Year Month Day Hour Min Sec =0 0 0 0 0 0"},
        {"x is y", [](TCurve& c) { c.XColumn = 3; }, "Programming Error my2 in my.TCurve.LoadFromCSVFile",
         path + "\r\rTimeColumn=2\rDateColumn=1\rXColumn=3\rYColumn=3\r\rUseTime=YES\rUseDate=YES\r"
                "Columns of Year Month Day Hour Min Sec =0 0 0 0 0 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TRecordingMessages messages;
        TCurve curve = Analysed(path);
        c.change(curve);
        EXPECT_EQ(Load(curve), -1);
        EXPECT_EQ(curve.Count, 0);
        ASSERT_EQ(messages.Messages.size(), 1U);
        EXPECT_EQ(messages.Messages[0].Title, c.title);
        EXPECT_EQ(messages.Messages[0].Text, c.text);
    }
}

TEST(LoadFromCSVFile, EndsSilentlyForAMissingFile) {
    TRecordingMessages messages;
    TCurve c = Analysed(Fixture("summer_and_winter.csv"));
    // The settings come from a file that exists, so the missing file is the sole cause of the -1.
    // No message accompanies it, and a caller learns of it from the return value.
    c.Path = Fixture("no_such_file.csv");
    EXPECT_EQ(Load(c), -1);
    EXPECT_TRUE(messages.Messages.empty());
}

// A file whose lines cannot be read (here one in UTF-32, which the reader refuses) is named with the I/O
// fault, status 1, and nothing is loaded.
TEST(LoadFromCSVFile, SaysAFileWhoseLinesCannotBeRead) {
    TTestFolder folder("loader");
    TRecordingMessages messages;
    TCurve c = Analysed(Fixture("summer_and_winter.csv"));
    c.Path = (folder.Path() / "utf32.csv").string();
    // The lengths are needed because the bytes contain zeros: built from the bare literal, the
    // first string would end after FF FE, which is the UTF-16 mark. With them the file has 4 + 8 =
    // 12 bytes, the mark and two characters of four bytes.
    WriteText(c.Path, std::string("\xFF\xFE\0\0", 4) + std::string("1\0\0\0;\0\0\0", 8));
    EXPECT_EQ(Load(c), 1);
    EXPECT_EQ(c.Count, 0);
    ASSERT_EQ(messages.Messages.size(), 1U);
    // rfind from position 0 tests for a prefix. The wording of the fault after the path is left
    // open and is printed on failure.
    EXPECT_EQ(messages.Messages[0].Text.rfind("Reading file\r\r" + c.Path + "\r\r", 0), 0U)
        << messages.Messages[0].Text;
}

// The loader reads fields through views and caches; its points must equal a plain reading with the
// word and field functions, line by line.
