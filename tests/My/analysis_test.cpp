// Data file analysis: layouts found, the late-body warning, the position errors, UTF-16 detection.
#include "My/analysis.h"
#include "My/datalines.h"
#include "My/fields.h"
#include "My/files.h"
#include "My/tablelayout.h"
#include "My/text.h"
#include "import_test_support.h"
#include "recording_messages.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

using namespace sunvera;

namespace {

namespace fs = std::filesystem;

// Tests the layout analysis of data files, the line, field and number readers it is built on, and
// the UTF-16 check, using fixtures, generated files and slower counterparts. The layout tests go
// through Analyze, which calls AnalyzeDataFile with one fixed set of separators and sends its
// messages to CurrentRecording(). So a TRecordingMessages has to exist before Analyze is called,
// and the test reads the outcome from both the returned layout and that recorder. The reader tests
// hold a fast function against the slower one it must agree with. The CheckUTF16 tests hand their
// recorder over directly and queue the answer to its question beforehand.
std::string Fixture(const std::string& name) {
    return ImportFixture("analysis", name);
}

// A copy of the found layout that tests can compare. The -7 is no valid status, row or column, so
// a field that was not filled in stands out in a failed expectation instead of passing as 0 or 1.
struct TLayoutFound {
    std::int32_t Status = -7;
    std::int32_t FirstBodyRow = -7;
    std::int32_t Columns = -7;
    std::int32_t Date = -7;
    std::int32_t Time = -7;
    TArrOfInt Values;
};

// Fixes the arguments the layout tests share: semicolon, blank and tab separate fields, and the
// double quote is the ignored character. The recorder is not a parameter; a test that declares
// none before this call has nowhere to find the messages it wants to check.
TLayoutFound Analyze(const std::string& path, bool showStartOfBodyError = true) {
    TLayoutFound r;
    const TDataFileLayout found = AnalyzeDataFile(path, "; \t", "\"", true, showStartOfBodyError, CurrentRecording());
    r.Status = found.Status;
    // The layout is copied only on status 0. After a refusal the fields keep -7 and Values stays
    // empty, so the refusal tests look at Status and the messages alone.
    if (r.Status == 0) {
        r.FirstBodyRow = found.FirstBodyRow;
        r.Columns = found.NumberOfColumnsInBody;
        r.Date = found.DateColumn;
        r.Time = found.TimeColumn;
        r.Values = found.ValueColumn;
    }
    return r;
}

// Builds the full expected text, path and numbers included, so the tests compare the warning
// character by character. Its lines are separated by a bare \r, and a change of the wording in the
// analysis has to be repeated here.
std::string LateBodyWarning(const std::string& path, int columns, int line) {
    return "Analyzing file\r" + path + "\r\rContinuous rows with " + std::to_string(columns) +
           " readable columns\rare only found from line number " + std::to_string(line) +
           "!\r\rThere could be faulty lines within the data body.";
}

// 08.07.2019;hh:mm;v;w lines, as a logger writes them.
std::string DataLines(int n) {
    std::string s;
    for (int i = 0; i < n; ++i) {
        // The minute runs from 10 to 59 and so needs no padding. The times are not a rising
        // series: i = 49 gives 10:59, i = 50 gives 10:10 again and i = 60 gives 11:20. That is
        // enough for layout tests, which look at positions, but not for a test that needs distinct
        // times. The two values use a decimal comma and a decimal point, so both forms must count
        // as numbers.
        s += "08.07.2019;" + std::to_string(10 + i / 60) + ":" + std::to_string(10 + i % 50) + ";230,5;1.2\n";
    }
    return s;
}

} // namespace

TEST(AnalyzeDataFile, FindsTheLayoutOfConsistentFiles) {
    struct Case {
        const char* file;
        bool showWarning;
        // Rows and columns count from 1. A first body row of 6 means five lines stand before the
        // data, and values {3, 4} are the fields behind the date in 1 and the time in 2.
        std::int32_t firstBodyRow, columns, date, time;
        TArrOfInt values;
        int warningLine; // 0: no warning expected
    };
    // late_body.csv appears twice with the same expected layout: switching the warning off may
    // silence the message but must not change what is found.
    const Case cases[] = {
        {"header_5_lines.csv", true, 6, 4, 1, 2, {3, 4}, 0},
        {"late_body.csv", true, 11, 4, 1, 2, {3, 4}, 11},
        {"late_body.csv", false, 11, 4, 1, 2, {3, 4}, 0},
        // the line without its value (two semicolons) moves the body behind it
        {"missing_value_near_end.csv", true, 33, 4, 1, 2, {3, 4}, 33},
        // an empty line in the data does too; the empty lines at the end are skipped
        {"empty_line_inside.csv", true, 10, 4, 1, 2, {3, 4}, 10},
        {"crlf_blank_separated.txt", true, 2, 3, 1, 2, {3}, 0},
        // a heading on line 1 of a short file is the ordinary layout: no warning
        {"heading_three_rows.csv", true, 2, 4, 1, 2, {3, 4}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + (c.showWarning ? " with warning" : " without warning"));
        // A new recorder for each case keeps the messages of one file out of the count of the
        // next.
        TRecordingMessages messages;
        const std::string path = Fixture(c.file);
        const TLayoutFound r = Analyze(path, c.showWarning);
        EXPECT_EQ(r.Status, 0);
        EXPECT_EQ(r.FirstBodyRow, c.firstBodyRow);
        EXPECT_EQ(r.Columns, c.columns);
        EXPECT_EQ(r.Date, c.date);
        EXPECT_EQ(r.Time, c.time);
        EXPECT_EQ(r.Values, c.values);
        if (c.warningLine == 0) {
            EXPECT_TRUE(messages.Messages.empty());
        } else {
            // Fatal on purpose: the lines below index the first message, which must exist.
            ASSERT_EQ(messages.Messages.size(), 1U);
            EXPECT_EQ(messages.Messages[0].Kind, TMessageKind::Info);
            EXPECT_EQ(messages.Messages[0].Title, "Warning");
            EXPECT_EQ(messages.Messages[0].Text, LateBodyWarning(path, c.columns, c.warningLine));
        }
    }
}

TEST(AnalyzeDataFile, WarnsOnlyWhenTheBodyStartsAfterTheFirstFifth) {
    TTempFolder folder;
    struct Case {
        int headerLines;
        bool warning;
    };
    // 5 + 100 lines: body at 6, not above 21; 40 + 100: body at 41, above 28
    for (const Case c : {Case{5, false}, Case{40, true}}) {
        SCOPED_TRACE(c.headerLines);
        std::string text;
        for (int i = 0; i < c.headerLines; ++i) {
            // Blanks separate fields here too, so this line splits into four words. None of them
            // is a number, date or time, which keeps the line from counting towards the body.
            text += "Header line without numbers\n";
        }
        // Both cases write the same file name, the second replacing the first; each file is
        // analysed before the next is written.
        const std::string path = folder.Write("header.csv", text + DataLines(100));
        TRecordingMessages messages;
        const TLayoutFound r = Analyze(path);
        EXPECT_EQ(r.Status, 0);
        EXPECT_EQ(r.FirstBodyRow, c.headerLines + 1);
        EXPECT_EQ(r.Values, (TArrOfInt{3, 4}));
        ASSERT_EQ(messages.Messages.size(), c.warning ? 1U : 0U);
        if (c.warning) {
            EXPECT_EQ(messages.Messages[0].Text, LateBodyWarning(path, 4, 41));
        }
    }
}

TEST(AnalyzeDataFile, TakesTheFirstListedCountOnATie) {
    TTempFolder folder;
    // three lines of two numbers, then three of three: the two wins the tie and its run is the body
    const std::string path = folder.Write("tie.txt", "1;2\n3;4\n5;6\n1;2;3\n4;5;6\n7;8;9\n");
    TRecordingMessages messages;
    const TLayoutFound r = Analyze(path);
    EXPECT_EQ(r.Status, 0);
    EXPECT_EQ(r.Columns, 2);
    EXPECT_EQ(r.FirstBodyRow, 1);
    EXPECT_EQ(r.Values, (TArrOfInt{1, 2})); // further values of the longer lines are ignored
}

TEST(AnalyzeDataFile, StopsAtTheFirstLineThatBreaksThePositions) {
    struct Case {
        const char* file;
        std::string text;
    };
    // In the first case the line still has four readable fields, because "off" is not one: only
    // the position of the first value changes, from field 3 to field 4, and a comparison of counts
    // alone would miss it. In the second the time moves from field 2 to field 3. In the third the
    // footer has no date at all.
    const Case cases[] = {
        {"shifted_values.csv", "1. value columns are not at the same positions.\r\r"
                               "Line 17: 08.07.2019;10:11;241,5;1.1\r\r"
                               "does not match the previous one\r"
                               "Line 18: 08.07.2019;10:12;off;242,5;1.2"},
        {"time_moved.csv", "Time columns are not at the same positions.\r\r"
                           "Line 20, col 2: 08.07.2019;10:14;244,5;1.4\r"
                           "Line 21, col 3: 08.07.2019;230,5;10:15;1.5"},
        {"footer_total.csv", "Date columns are not at the same positions.\r\r"
                             "Line 35: 08.07.2019;10:29;259,5;1.9\r\r"
                             "does not match the previous one\r"
                             "Line 36: Total;5000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        TRecordingMessages messages;
        const std::string path = Fixture(c.file);
        EXPECT_EQ(Analyze(path).Status, 1);
        // Exactly one message: the analysis ends at the first mismatch and does not report the
        // lines behind it.
        ASSERT_EQ(messages.Messages.size(), 1U);
        EXPECT_EQ(messages.Messages[0].Kind, TMessageKind::Error);
        EXPECT_EQ(messages.Messages[0].Title, "AnalyzeDataFile " + path);
        EXPECT_EQ(messages.Messages[0].Text, c.text);
    }
}

// Lines with more fields than the census keeps positions for (over 255) are split again: the layout of
// a wide file, and a value moved right far along a line, are found as in a narrow one.
TEST(AnalyzeDataFile, FindsTheLayoutOfLinesWiderThanTheKeptPositions) {
    // The process id in the name keeps test processes that run at the same time out of each
    // other's folder.
    const fs::path folder = fs::temp_directory_path() / ("sunvera_wide_" + std::to_string(::getpid()));
    fs::create_directories(folder);
    // Makes one line of a date, a time and 300 values in fields 3 to 302. A textAt of 0 matches no
    // column, since the loop starts at 3, and so gives a regular line. Any textAt from 3 to 302
    // puts "off" in that field.
    auto line = [](int minute, int textAt) {
        std::string s = "08.07.2019;10:" + std::string(minute < 10 ? "0" : "") + std::to_string(minute);
        for (int column = 3; column <= 302; ++column) {
            s += column == textAt ? ";off" : ";" + std::to_string(column) + ",5";
        }
        // The extra value makes up for the one that "off" replaced. The line has 303 fields but
        // still 300 values, so it passes as a body line by its count and has to be caught by its
        // positions.
        return s + (textAt != 0 ? ";1,5\n" : "\n"); // as many values, one moved right
    };
    std::string wide, astray;
    for (int i = 0; i < 20; ++i) {
        wide += line(i, 0);
        astray += line(i, i == 12 ? 280 : 0);
    }
    const std::string widePath = (folder / "wide.csv").string(), astrayPath = (folder / "astray.csv").string();
    // The stream is a temporary and closes at the end of this statement, so the bytes are in the
    // file before Analyze opens it.
    std::ofstream(widePath, std::ios::binary) << wide;
    std::ofstream(astrayPath, std::ios::binary) << astray;
    {
        TRecordingMessages messages;
        const TLayoutFound r = Analyze(widePath);
        ASSERT_EQ(r.Status, 0);
        EXPECT_EQ(r.Columns, 302);
        EXPECT_EQ(r.Date, 1);
        EXPECT_EQ(r.Time, 2);
        // Fatal, because front() and back() need a list that is not empty.
        ASSERT_EQ(r.Values.size(), 300U);
        EXPECT_EQ(r.Values.front(), 3);
        EXPECT_EQ(r.Values.back(), 302);
        EXPECT_TRUE(messages.Messages.empty());
    }
    {
        TRecordingMessages messages;
        EXPECT_EQ(Analyze(astrayPath).Status, 1);
        ASSERT_EQ(messages.Messages.size(), 1U);
        // rfind with start 0 can match only at the beginning, so a result of 0 means the text
        // starts with these words. The rest holds lines of some 300 fields and is not compared in
        // full.
        EXPECT_EQ(messages.Messages[0].Text.rfind("278. value columns are not at the same positions.", 0), 0U)
            << messages.Messages[0].Text;
        EXPECT_NE(messages.Messages[0].Text.find("Line 13: "), std::string::npos) << messages.Messages[0].Text;
    }
    fs::remove_all(folder);
}

TEST(AnalyzeDataFile, RefusesFilesWithoutReadableLines) {
    TTempFolder folder;
    struct Case {
        std::string path;
        std::string title;
        std::string text;
    };
    const std::string textOnly = Fixture("text_only.txt");
    const std::string empty = folder.Write("empty.csv", "");
    // Only the name is formed here and no file is written, so the analysis meets a path it cannot
    // open. An empty file, in contrast, opens and gets the same message as one without readable
    // lines.
    const std::string missing = folder.Path("missing.csv");
    const Case cases[] = {
        {textOnly, "Error", textOnly + " holds no time series: no line has a date or time and a number."},
        {empty, "Error", empty + " holds no time series: no line has a date or time and a number."},
        {missing, "Error in procedure AnalyzeDataFile",
         "Failed to open \"" + missing + "\".\r\r\rCheck if it is blocked by another program or removed."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        TRecordingMessages messages;
        EXPECT_EQ(Analyze(c.path).Status, 1);
        ASSERT_EQ(messages.Messages.size(), 1U);
        EXPECT_EQ(messages.Messages[0].Title, c.title);
        EXPECT_EQ(messages.Messages[0].Text, c.text);
    }
}

// The census counts fields with the view splitter; every line must count as GetNumberOfColumns does.
TEST(AnalyzeDataFile, CountsFieldsAsTheFieldRecogniserDoes) {
    // One classifier and one work string serve all lines and separator sets below, so anything
    // they kept from an earlier line would show up as a wrong count.
    TFieldClassifier classifier;
    std::string work;
    for (const char* name : {"header_5_lines.csv", "shifted_values.csv", "crlf_blank_separated.txt", "text_only.txt",
                             "missing_value_near_end.csv", "footer_total.csv"}) {
        std::istringstream lines(ReadBytes(Fixture(name)));
        std::string line;
        // getline cuts at \n only. In a file with CRLF line ends the \r stays on the line, and
        // both counters must treat it alike.
        while (std::getline(lines, line)) {
            SCOPED_TRACE(line);
            for (const char* separators : {"; \t", ", \t", ";"}) {
                EXPECT_EQ(CountReadableFields(line, separators, "\"", true, classifier, work),
                          GetNumberOfColumns(line, separators, "\"", true));
            }
        }
    }
    for (const char* line : {"2019-07-08;12:00;5,3;;x", "\"1\";\"2\" ; 3", "a ; b;;c;", " 1\t2  3 ", "nan;1;inf",
                             "-1e5;+2,5;1.;.5;1,2.3",
                             // plain digits beyond any plant's value (3.3e52) are no value, as in the loader
                             "1;033333333333333333333333333333333333333333240630031500;2"}) {
        SCOPED_TRACE(line);
        EXPECT_EQ(CountReadableFields(line, "; \t", "\"", true, classifier, work),
                  GetNumberOfColumns(line, "; \t", "\"", true));
        // Equal counts could hide different cuts, so the fields are also compared one by one.
        // GetFirstWordUntilSeparators takes each word off the front of rest, and the splitter
        // walks the trimmed line beside it.
        std::string rest = TrimSpacesAndQuotes(line);
        TFieldSplitter splitter(TrimView1(line), "; \t");
        std::string_view field;
        while (!rest.empty()) {
            const std::string word = GetFirstWordUntilSeparators(rest, "; \t");
            // Fatal: if the splitter ran out first, field would hold an old value and the
            // comparison would mean nothing.
            ASSERT_TRUE(splitter.Next(field));
            EXPECT_EQ(field, word);
        }
        // Both must end together; a field left over here would be one the word cutter does not
        // see.
        EXPECT_FALSE(splitter.Next(field));
    }
}

TEST(ReadPlainDecimal, ReadsWhatVal1ReadsOrLeavesItToVal1) {
    // The long texts carry more digits than a double holds exactly (whole numbers are exact up to
    // 2^53, about 9.0e15), so they test the rounding as well as the syntax.
    for (const char* text : {"0", "-12", "+7", "230,5", "1.25", "-0,001", "007", "12345678901234567890",
                             "-1234567890123456,5", "+12345678901234567.25", "0,0000000000000001"}) {
        SCOPED_TRACE(text);
        double fast = 0, slow = 0;
        int status = -9;
        ASSERT_TRUE(ReadPlainDecimal(text, fast));
        status = ParseNumber(text, slow);
        EXPECT_EQ(status, 0);
        // Compared exactly and without a tolerance: a value must not depend on which of the two
        // readers handled it.
        EXPECT_EQ(fast, slow);
    }
    // False does not mean that the text is no number: 1e5 is one. It means that the fast reader
    // leaves the text to the slower one, so a caller has to try that next.
    for (const char* text : {"", "-", "1e5", "1.", ".5", "1,2.3", "nan", " 1", "1 ", "12:00", "+-1"}) {
        SCOPED_TRACE(text);
        double v = 0;
        EXPECT_FALSE(ReadPlainDecimal(text, v));
    }
}

// The fast clock reader takes exactly the plain h:mm and h:mm:ss texts, with the parts IsTime reads;
// every other text is left to IsTime.
TEST(PlainClockParts, ReadsThePlainClockTextsAsIsTimeDoes) {
    // The last three texts have the right shape but are out of range. The fast reader accepts them
    // and returns 24, 60 or 99, so a caller must check the range itself; IsTime refuses them.
    for (const char* text : {"0:00", "9:05", "00:00", "23:59", "23:59:59", "7:30:15", "24:00", "12:60", "99:99:99"}) {
        SCOPED_TRACE(text);
        int h = -1, m = -1, s = -1;
        ASSERT_TRUE(PlainClockParts(text, h, m, s));
        std::int32_t th = -1, tm = -1, ts = -1;
        const bool inRange = h <= 23 && m <= 59 && s <= 59;
        EXPECT_EQ(IsTime(text, th, tm, ts), inRange);
        // The parts are compared only where IsTime succeeds. For h:mm texts this includes the
        // seconds, which must be what IsTime reports.
        if (inRange) {
            EXPECT_EQ(h, th);
            EXPECT_EQ(m, tm);
            EXPECT_EQ(s, ts);
        }
    }
    // Each text breaks the shape in one place: a minute or second of one digit, an hour of three
    // digits or none, a wrong separator, or something left over at the end.
    for (const char* text : {"", "1:2", "12:3", "123:00", ":1:00", "::00", "1::00", "12:00:", "12:00:5", "12:0a",
                             "ab:cd", "12:00:00x", "12.00", "12:00-00", "-1:00", "1:00:0:0"}) {
        SCOPED_TRACE(text);
        int h = 0, m = 0, s = 0;
        EXPECT_FALSE(PlainClockParts(text, h, m, s));
    }
}

// Texts of every length up to 20 bytes are the same only when every byte is: a change at any
// position, or one more byte, makes them differ.
TEST(SameText, FindsADifferenceAtEveryPosition) {
    for (std::size_t n = 0; n <= 20; ++n) {
        // The sample has 19 characters, so lengths 0 to 19 are prefixes of it and length 20 gets
        // one x appended.
        const std::string a = std::string("01.02.2019;12:34:56").substr(0, std::min<std::size_t>(n, 19)) +
                              std::string(n > 19 ? n - 19 : 0, 'x');
        ASSERT_EQ(a.size(), n);
        // The copy has a buffer of its own, so comparing addresses would not be enough to find the
        // two equal.
        EXPECT_TRUE(SameText(a, std::string(a)));
        EXPECT_FALSE(SameText(a, a + "0"));
        for (std::size_t i = 0; i < n; ++i) {
            std::string b = a;
            // Flips the lowest bit of one byte, 0 becoming 1 for example. The byte is certain to
            // differ and the length stays the same, so only the comparison of contents can notice
            // it.
            b[i] = static_cast<char>(b[i] ^ 1);
            SCOPED_TRACE(a + " vs " + b);
            EXPECT_FALSE(SameText(a, b));
        }
    }
}

// The field view is the field as TrimSpacesAndQuotes trims it with every ignored character removed.
TEST(CleanFieldView, TrimsAndRemovesTheIgnoredCharacters) {
    for (const char* ignore : {"\"", "", "\"'"}) {
        for (const char* field : {"12", "\"12\"", " 5,5 ", "1\"2", "a'b", "\"", "", "\t\"x y\" ", "'q'"}) {
            SCOPED_TRACE(std::string(ignore) + " | " + field);
            // The order matters: trim first, then delete. With an empty ignore list the trimming
            // still takes place, but a quote inside a field such as 1"2 stays.
            std::string expected = TrimSpacesAndQuotes(field);
            for (const char c : std::string(ignore)) {
                DeleteChar(c, expected);
            }
            // Declared outside the call because the returned view may point into it and has to
            // stay valid during the comparison.
            std::string buffer;
            EXPECT_EQ(CleanFieldView(field, ignore, buffer), expected);
        }
    }
}

// A file of many megabytes is read into memory of its own: every line as written, the byte-order
// mark and the carriage returns removed, the last line without a line end kept, and the bytes stay
// readable through a copy of the lines after the first reading is gone.
TEST(FileLines, ReadsALargeFileWhole) {
    TTempFolder folder;
    std::string bytes = "\xEF\xBB\xBF";
    constexpr int LineCount = 400000; // some 11 MB
    for (int i = 0; i < LineCount; ++i) {
        // Odd lines end in \n and even ones in \r\n, so the carriage return has to be dealt with
        // line by line and not once for the file.
        bytes += "01.01.2019;" + std::to_string(i) + ";" + std::to_string(i % 977) + ",5" + (i % 2 ? "\n" : "\r\n");
    }
    bytes += "last;line";
    const std::string path = folder.Write("large.csv", bytes);
    // Stands outside the block so that it outlives the first reading, which ends with the block.
    TFileLines copy;
    {
        TFileLines file;
        ASSERT_TRUE(ReadFileLines(path, file));
        ASSERT_EQ(file.Lines.size(), static_cast<std::size_t>(LineCount) + 1);
        for (const int i : {0, 1, 2, 262143, 262144, LineCount - 1}) {
            EXPECT_EQ(file.Lines[static_cast<std::size_t>(i)],
                      "01.01.2019;" + std::to_string(i) + ";" + std::to_string(i % 977) + ",5");
        }
        // Bytes and Lines are copied together: the copied lines are read after file is destroyed,
        // and copy.Bytes is what keeps their text alive.
        copy.Bytes = file.Bytes;
        copy.Lines = file.Lines;
    }
    EXPECT_EQ(copy.Lines.back(), "last;line");
    EXPECT_EQ(copy.Lines[LineCount / 2], "01.01.2019;200000;692,5");
}

TEST(Utf16LEToUtf8, ConvertsWholeUnitsAndReplacesUnpairedSurrogates) {
    struct Case {
        // The inputs are built with an explicit length because they contain zero bytes, at which
        // the plain constructor from a literal would stop.
        std::string utf16;
        std::string utf8;
    };
    // Some literals are split before the A because a hex escape takes every hex digit that
    // follows, and \xFEA would be read as one escape. The pair 3D D8 00 DE is D83D DE00, giving
    // 0x10000 + 0x3D * 0x400 + 0x200 = 0x1F600, the four bytes F0 9F 98 80. EF BF BD is U+FFFD,
    // the replacement character. A byte-order mark is converted like any other character and stays
    // in front.
    const Case cases[] = {
        {std::string("\xFF\xFE"
                     "A\0",
                     4),
         "\xEF\xBB\xBF"
         "A"},
        {std::string("A\0B", 3), "A"},                              // odd last byte dropped
        {std::string("\xE4\0\xAC\x20", 4), "\xC3\xA4\xE2\x82\xAC"}, // a-umlaut, euro sign
        {std::string("\x3D\xD8\x00\xDE", 4), "\xF0\x9F\x98\x80"},   // surrogate pair
        {std::string("\x3D\xD8"
                     "A\0",
                     4),
         "\xEF\xBF\xBD"
         "A"}, // high surrogate alone
        {std::string("\x00\xDE"
                     "A\0",
                     4),
         "\xEF\xBF\xBD"
         "A"},                                                // low surrogate alone
        {std::string("A\0\x3D\xD8", 4), "A\xEF\xBF\xBD"},     // high surrogate at the end
        {std::string("A\0\x3D\xD8\x00", 5), "A\xEF\xBF\xBD"}, // and an odd byte after it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.utf8);
        EXPECT_EQ(Utf16LEToUtf8(c.utf16), c.utf8);
    }
}

TEST(CheckUTF16, AsksAndWritesTheUtf8Copy) {
    TTempFolder folder;
    // Works on a copy in the temporary folder, because the converted file is written beside its
    // source.
    const std::string path = folder.Copy(Fixture("utf16le_bom.csv"));
    const std::string copy = folder.Path("utf16le_bom_UTF8.csv");
    std::string newPath;
    TRecordingMessages messages;
    // The answer has to be queued before the call, which asks during its run.
    messages.Answer(true);
    EXPECT_TRUE(CheckUTF16(path, newPath, messages));
    EXPECT_EQ(newPath, copy);
    ASSERT_EQ(messages.Questions.size(), 1U);
    EXPECT_EQ(messages.Questions[0].Title, "Question");
    EXPECT_EQ(messages.Questions[0].Text, path + "\r\rseems to be UTF-16 encoded which is not readable by this program."
                                                 "\r\r\rShould I convert it to UTF-8\rand save it as "
                                                 "\"utf16le_bom_UTF8.csv\"?");
    EXPECT_EQ(ReadBytes(copy), "\xEF\xBB\xBF"
                               "Datum;Zeit;Leistung\n08.07.2019;10:00;230,5;1.0\n"
                               "08.07.2019;10:01;231,5;1.1\n08.07.2019;10:02;232,5;1.2\n");
    // 204 bytes are 102 units of two bytes: the byte-order mark, 20 for the heading with its line
    // end and 3 * 27 for the data lines.
    EXPECT_EQ(ReadBytes(path).size(), 204U); // the user's file stays as it was
    const TLayoutFound r = Analyze(copy);
    EXPECT_EQ(r.Status, 0);
    EXPECT_EQ(r.FirstBodyRow, 2);
}

TEST(CheckUTF16, LeavesOtherFilesAlone) {
    TTempFolder folder;
    struct Case {
        std::string path;
        bool asks;
        std::string newPath;
    };
    const std::string le = folder.Copy(Fixture("utf16le_bom.csv"));
    const std::string be = folder.Copy(Fixture("utf16be_bom.csv"));
    const std::string plain = Fixture("header_5_lines.csv");
    // A single FF is the first half of a byte-order mark; a file too short for the whole mark must
    // not lead to a question.
    const std::string oneByte = folder.Write("one.csv", "\xFF");
    const Case cases[] = {
        {le, true, le}, // answered No
        {be, false, be},
        {plain, false, plain},
        {oneByte, false, oneByte},
        {folder.Path("missing.csv"), false, "untouched"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        TRecordingMessages messages;
        if (c.asks) {
            messages.Answer(false);
        }
        // The marker separates two outcomes that both return false: a file that was looked at
        // gives its own path back, while for a missing one newPath is not written at all.
        std::string newPath = "untouched";
        EXPECT_FALSE(CheckUTF16(c.path, newPath, messages));
        EXPECT_EQ(newPath, c.newPath);
        EXPECT_EQ(messages.Questions.size(), c.asks ? 1U : 0U);
        EXPECT_TRUE(messages.Messages.empty());
    }
    // Checked after the loop: the answer No must leave no converted file behind.
    EXPECT_FALSE(fs::exists(folder.Path("utf16le_bom_UTF8.csv")));
}

TEST(CheckUTF16, ReportsAFileThatExistsButCannotBeOpened) {
    TTempFolder folder;
    // A socket exists in the folder but cannot be opened as a file, not even by root.
    const std::string path = folder.Path("socket.csv");
    const int s = socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(s, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // Strictly smaller, to leave room for the closing zero. copy() appends none; it comes from the
    // zeroed address.
    ASSERT_LT(path.size(), sizeof address.sun_path);
    path.copy(address.sun_path, path.size());
    // bind is what creates the entry at this path; socket() alone leaves nothing in the folder.
    ASSERT_EQ(bind(s, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    TRecordingMessages messages;
    std::string newPath;
    EXPECT_FALSE(CheckUTF16(path, newPath, messages));
    // Unlike a missing file, one that exists but does not open still gives its own path back,
    // together with an error message.
    EXPECT_EQ(newPath, path);
    ASSERT_EQ(messages.Messages.size(), 1U);
    EXPECT_EQ(messages.Messages[0].Title, "IOError");
    // Only the beginning is compared; the reason that follows the path is left open.
    EXPECT_EQ(messages.Messages[0].Text.rfind("Open " + path + "\r\r", 0), 0U);
    close(s);
}
