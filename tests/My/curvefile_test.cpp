// Two-column curve files: the tolerant reader, its failures, and the writer for people.
#include "My/curvefile.h"

#include "My/curve.h"
#include "My/files.h"
#include "My/format.h"
#include "recording_messages.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using namespace sunvera;

namespace fs = std::filesystem;

namespace {

std::string Fixture(const std::string& name) {
    return std::string(TEST_DATA_DIR) + "/curvefile/" + name;
}

// Goes by Count, so entries of Item beyond it never reach a comparison.
std::vector<std::pair<double, double>> Points(const TCurve& c) {
    std::vector<std::pair<double, double>> p;
    for (std::int32_t i = 0; i < c.Count; ++i) {
        p.emplace_back(c.Item[i].X, c.Item[i].Y);
    }
    return p;
}

std::string ReadAll(const fs::path& path) {
    // Binary mode keeps line ends as they are in the file, so that the expected texts can spell
    // them out.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// A fresh folder for the files a test writes, removed afterwards.
class CurveFileWrite : public ::testing::Test {
protected:
    // FormatSettings is shared by the whole program, so its state is saved here before a test
    // changes it.
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "curvefile_XXXXXX").string();
        // mkdtemp replaces the six X in the string itself, so it needs a writable buffer, and
        // m_dir may be set only afterwards.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_dir = pattern;
        m_saved = FormatSettings;
    }
    void TearDown() override {
        // Without this, a decimal comma set by one test would leak into the numbers of the next.
        FormatSettings = m_saved;
        fs::remove_all(m_dir);
    }
    fs::path m_dir;
    TFormatSettings m_saved;
};

} // namespace

// Both NumberOfColumns and LoadFromFile have to agree on the same layout. Columns count from 1 and
// X is column 1, so useColumn 2 reads Y from the one beside it: the three-column file gives 10 and
// 20 for column 2, but 100 and 200 for column 3. The points come back ordered by X.
TEST(TCurveLoadFromFile, ReadsTheDataLinesOfTolerantLayouts) {
    using P = std::vector<std::pair<double, double>>;
    const struct {
        const char* file;
        std::int32_t useColumn;
        std::int32_t columns;
        P points;
    } cases[] = {
        {"titles_units_stray_line.txt", 2, 2, {{0.1, 80.5}, {0.5, 94.0}, {1.0, 96.25}, {2.0, 95.5}}},
        {"comma_and_blank.txt", 2, 2, {{0.1, 95.2}, {0.5, 96.0}}},
        {"decimal_comma.txt", 2, 2, {{0.1, 95.2}, {0.5, 96.0}}},
        {"tie_three_columns_first.txt", 2, 3, {{1, 10}, {2, 20}}},
        {"tie_three_columns_first.txt", 3, 3, {{1, 100}, {2, 200}}},
        {"unsorted.txt", 2, 2, {{1, 10}, {1, 11}, {2, 20}, {3, 30}}},
        {"quoted_crlf.txt", 2, 2, {{1, 2}, {3, 4}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.file << " column " << c.useColumn);
        TRecordingMessages rec;
        EXPECT_EQ(NumberOfColumns(Fixture(c.file), rec), c.columns);
        TCurve curve;
        const std::int32_t status = curve.LoadFromFile(Fixture(c.file), c.useColumn, rec);
        EXPECT_EQ(status, 0);
        EXPECT_TRUE(rec.Messages.empty());
        EXPECT_EQ(Points(curve), c.points);
        EXPECT_EQ(curve.Path, Fixture(c.file));
        EXPECT_TRUE(curve.OK);
        // After loading, the array is exactly Count long, with no spare entries left from reading.
        EXPECT_EQ(curve.Item.size(), static_cast<std::size_t>(curve.Count));
        EXPECT_TRUE(curve.Item.front().Valid);
    }
}

// These failures are found before any point is stored, so the curve keeps its old point and path.
// The first has no readable line, the next two ask for a column that is too high or too low, and
// the last cannot open its file. Each gives exactly one message.
TEST(TCurveLoadFromFile, RefusedFilesLeaveTheCurveUnchanged) {
    const std::string missing = Fixture("no_such_file.txt");
    const struct {
        std::string file;
        std::int32_t useColumn;
        std::string text;
        std::string title;
    } cases[] = {
        {Fixture("only_text.txt"), 2, Fixture("only_text.txt") + "\r\rNo line with readable values found!",
         "Error in TCurve.LoadFromFile: NumberOfColumns"},
        {Fixture("comma_and_blank.txt"), 3,
         Fixture("comma_and_blank.txt") + "\r\rcontains only 2 columns, but,\r\rcolumn nr. 3 was adviced to use.",
         "Error (TCurve.LoadFromFile)"},
        {Fixture("comma_and_blank.txt"), 1, "UseColumn must be >= 2", "Programming Error my3 (TCurve.LoadFromFile)"},
        {missing, 2, "Open " + missing + "\r\rFile not found.", "IOError"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        TRecordingMessages rec;
        TCurve curve;
        curve.AddItem(7, 8);
        curve.Path = "before";
        std::int32_t status = 0;
        status = curve.LoadFromFile(c.file, c.useColumn, rec);
        EXPECT_NE(status, 0);
        ASSERT_EQ(rec.Messages.size(), 1u);
        EXPECT_EQ(rec.Messages[0].Kind, TMessageKind::Error);
        EXPECT_EQ(rec.Messages[0].Text, c.text);
        EXPECT_EQ(rec.Messages[0].Title, c.title);
        EXPECT_EQ(Points(curve), (std::vector<std::pair<double, double>>{{7, 8}}));
        EXPECT_EQ(curve.Path, "before");
        // OK was never set here, so it also shows that a failed load does not claim success.
        EXPECT_FALSE(curve.OK);
    }
}

// The words nan and inf can be read as floating-point numbers, but as points they would upset
// sorting and searching, so they get the same message as text. The wording depends on the place: a
// bad X is reported as the start of the line, a bad Y with its column number.
TEST(TCurveLoadFromFile, NonFiniteNumbersAreRefusedLikeText) {
    const struct {
        const char* file;
        std::string text;
        std::vector<std::pair<double, double>> kept;
    } cases[] = {
        {"nan_value.txt",
         "\r\rLine 2, Column 2 contains the expression\r\rnan\r\rwhich could not be converted into a number.",
         {{1, 10}}},
        {"infinite_x.txt",
         "\r\rLine 2 starts with the expression\r\rinf\r\rwhich could not be converted into a number.",
         {{1, 10}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        TRecordingMessages rec;
        TCurve curve;
        curve.Path = "before";
        std::int32_t status = 0;
        status = curve.LoadFromFile(Fixture(c.file), 2, rec);
        EXPECT_EQ(status, 1);
        ASSERT_EQ(rec.Messages.size(), 1u);
        EXPECT_EQ(rec.Messages[0].Text, Fixture(c.file) + c.text);
        EXPECT_EQ(rec.Messages[0].Title, "Error (TCurve.LoadFromFile)");
        // Unlike the refusals above, this failure comes in the middle of reading, so a caller
        // finds a partly filled curve and has to go by the status.
        EXPECT_EQ(Points(curve), c.kept); // the lines before stay read
        EXPECT_EQ(curve.Path, "before");
        EXPECT_FALSE(curve.OK);
    }
}

// With both types set, a header line comes first. Numbers get four significant digits: 12346
// becomes 1,235E0004 and 1/3 becomes 0,3333, while 0,5 is not padded with zeros. Points are
// written in the order they were added, so 12346 stays before 2.
TEST_F(CurveFileWrite, WritesHeaderAndPointsInTheLocaleFormat) {
    FormatSettings.DecimalSeparator = ",";
    TCurve c;
    c.XType = "P_in";
    c.YType = "eta";
    c.AddItem(0.5, 95.25);
    c.AddItem(12346, 0.000001);
    c.AddItem(2, 1.0 / 3);
    const fs::path out = m_dir / "eta.txt";
    std::int32_t status = 1;
    TRecordingMessages rec;
    status = c.SaveToFile(out.string(), rec);
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(rec.Messages.empty());
    EXPECT_EQ(c.Path, out.string());
    EXPECT_EQ(ReadAll(out), "P_in eta\n0,5 95,25\n1,235E0004 1E-0006\n2 0,3333\n");
}

// YType is left empty, and one missing type is enough to drop the header. The slash in the date
// format stands for DateSeparator and comes out as a dot.
TEST_F(CurveFileWrite, WritesTimesWithoutHeaderWhenATypeIsMissing) {
    FormatSettings.ShortDateFormat = "dd/mm/yyyy";
    FormatSettings.DateSeparator = ".";
    FormatSettings.LongTimeFormat = "hh:nn:ss";
    TCurve c;
    c.XType = "Time";
    c.SaveFormatUsesTime = true;
    c.SaveFormatSeparator = ";";
    c.SaveFormatPrecision = 6;
    c.AddItem(45474.0, 12.5);                  // 1 July 2024, midnight
    // Half a day is noon, and 1/86400 of a day adds one second. With six digits 1234567 is rounded
    // to 1.23457E0006.
    c.AddItem(45474.5 + 1.0 / 86400, 1234567); // 12:00:01
    const fs::path out = m_dir / "power.txt";
    std::int32_t status = 1;
    status = c.SaveToFile(out.string(), CurrentRecording());
    EXPECT_EQ(status, 0);
    EXPECT_EQ(ReadAll(out), "01.07.2024 00:00:00;12.5\n01.07.2024 12:00:01;1.23457E0006\n");
}

// An empty curve is refused before the file is opened, so no empty file is left behind or an
// existing one overwritten.
TEST_F(CurveFileWrite, ReportsAnEmptyCurveAndAFolderThatIsMissing) {
    TRecordingMessages rec;
    TCurve c;
    const fs::path out = m_dir / "empty.txt";
    std::int32_t status = 0;
    status = c.SaveToFile(out.string(), rec);
    EXPECT_EQ(status, 1);
    ASSERT_EQ(rec.Messages.size(), 1u);
    EXPECT_EQ(rec.Messages[0].Text, "Curve is empty.");
    EXPECT_EQ(rec.Messages[0].Title, "TCurve.SaveToFile");
    EXPECT_FALSE(fs::exists(out));

    // Clearing the recorder makes the count of one below refer to the second save alone.
    rec.Clear();
    c.AddItem(1, 2);
    c.Path = "before";
    const fs::path nowhere = m_dir / "missing" / "out.txt";
    status = c.SaveToFile(nowhere.string(), rec);
    EXPECT_EQ(status, 1);
    ASSERT_EQ(rec.Messages.size(), 1u);
    EXPECT_EQ(rec.Messages[0].Title, "IOError");
    // Only the beginning of the message is compared; rfind with position 0 tests for a prefix. The
    // reason that follows the path is left open.
    EXPECT_EQ(rec.Messages[0].Text.rfind("Open file for writing\r\r" + nowhere.string() + "\r\r", 0), 0u);
    // Path changes only when a save succeeds, so it still names the last file that worked.
    EXPECT_EQ(c.Path, "before");
}

// Eight digits hold 0.125 and -2.5 exactly, so the values can be compared without a tolerance. The
// points return in the order 1, 3 although 3 was written first, because loading sorts them.
TEST_F(CurveFileWrite, WrittenNumbersReadBack) {
    TCurve c;
    c.SaveFormatPrecision = 8;
    c.AddItem(3, 0.125);
    c.AddItem(1, -2.5);
    const fs::path out = m_dir / "roundtrip.txt";
    std::int32_t status = 1;
    status = c.SaveToFile(out.string(), CurrentRecording());
    ASSERT_EQ(status, 0);
    TCurve back;
    status = back.LoadFromFile(out.string(), 2, CurrentRecording());
    EXPECT_EQ(status, 0);
    EXPECT_EQ(Points(back), (std::vector<std::pair<double, double>>{{1, -2.5}, {3, 0.125}}));
}

// Failures that other work left unreported (a file that was missing, a write to a file never opened)
// are not shown by a later load or save of good files, which report only their own.
TEST_F(CurveFileWrite, FailuresOfOtherWorkAreNotReportedByALaterLoadOrSave) {
    TRecordingMessages rec;
    // Both objects stay alive to the end of the test, so their own codes can be read after the
    // curve has been loaded and saved.
    const TTextReader unreported(Fixture("no_such_file.txt"));
    TTextWriter neverOpened;
    neverOpened.WriteLine("lost");
    TCurve curve;
    std::int32_t status = 1;
    status = curve.LoadFromFile(Fixture("comma_and_blank.txt"), 2, rec);
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(curve.OK);
    const fs::path out = m_dir / "curve.txt";
    status = curve.SaveToFile(out.string(), rec);
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(fs::exists(out));
    EXPECT_TRUE(rec.Messages.empty());
    // Each reader or writer keeps its own code: 2 for the missing file and 103 for the writer
    // never opened. A code shared between them would have been overwritten, or picked up by the
    // load or save above.
    EXPECT_EQ(unreported.IOCode(), 2);
    EXPECT_EQ(neverOpened.IOCode(), 103);
}

#ifdef __linux__
// A full disk is reported as the failure to write the curve file.
TEST_F(CurveFileWrite, ADiskFullIsReportedAsAWriteFailure) {
    if (!fs::exists("/dev/full")) {
        GTEST_SKIP() << "no /dev/full";
    }
    TRecordingMessages rec;
    TCurve c;
    c.AddItem(1, 2);
    c.Path = "before";
    std::int32_t status = 0;
    status = c.SaveToFile("/dev/full", rec);
    EXPECT_EQ(status, 1);
    ASSERT_EQ(rec.Messages.size(), 1u);
    EXPECT_EQ(rec.Messages[0].Title, "IOError");
    EXPECT_EQ(rec.Messages[0].Text, "Writing to file\r\r/dev/full\r\rDisk write error.");
    EXPECT_EQ(c.Path, "before");
}
#endif

// A value of 100,000 digits is echoed cut to a readable length; the message text stays as it is.
TEST_F(CurveFileWrite, AHugeValueIsEchoedShort) {
    const std::string path = (m_dir / "huge_value.txt").string();
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before it is loaded. A number of 100,000 digits lies far beyond the range of double and
    // cannot be converted.
    std::ofstream(path, std::ios::binary) << "1 10\n2 " << std::string(100000, '7') << "\n";
    TRecordingMessages rec;
    TCurve curve;
    std::int32_t status = 0;
    status = curve.LoadFromFile(path, 2, rec);
    EXPECT_EQ(status, 1);
    ASSERT_EQ(rec.Messages.size(), 1u);
    // The echo is cut after 200 characters and marked with three dots; the sentence around it
    // stays complete.
    EXPECT_EQ(rec.Messages[0].Text, path + "\r\rLine 2, Column 2 contains the expression\r\r" + std::string(200, '7') +
                                        "...\r\rwhich could not be converted into a number.");
}
