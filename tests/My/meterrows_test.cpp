// Meter and logger formats read as rows of a plain table: the rows each converter makes, the files
// it leaves alone, and the points the import policy reads from the fixtures through the loader.
#include "My/importpolicy.h"
#include "My/importpreview.h"
#include "My/meterrows.h"
#include "My/stamps.h"
#include "import_test_support.h"
#include "recording_messages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>

using namespace sunvera;

namespace {

// The lines of text as ReadFileLines gives them (before any conversion).
TFileLines LinesOf(const std::string& text) {
    TFileLines file;
    file.Bytes = std::shared_ptr<char[]>(new char[text.size() + 1]);
    std::memcpy(file.Bytes.get(), text.data(), text.size());
    std::string_view rest(file.Bytes.get(), text.size());
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        file.Lines.push_back(rest.substr(0, end));
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
    }
    return file;
}

std::vector<std::string_view> Fields(const std::string& row) {
    return SplitPlain(row, ';');
}

// 48 half-hour values "0.100,0.101,..." of a NEM12 day.
std::string HalfHours() {
    std::string s;
    for (int k = 0; k < 48; ++k) {
        s += (k ? "," : "") + NumberText(0.1 + k / 1000.0);
    }
    return s;
}

std::string Nem12(const std::string& unit, const std::string& days) {
    return "100,NEM12,202407011200,MDPA,RETAILB\n200,NMI0000001,E1,1,E1,N1,M1," + unit + ",30,\n" + days + "900\n";
}

// A day flagged A keeps every value; N makes all of them gaps; V takes the flags of its 400
// records, an interval no 400 record covers being a gap; estimates and substitutes are values.
TEST(Nem12Rows, MakesGapsOfNullAndUncoveredIntervals) {
    struct Case {
        const char* name;
        std::string records;
        std::vector<std::size_t> gaps; // 1-based intervals left empty
    };
    const Case cases[] = {
        {"actual", "300,20240628," + HalfHours() + ",A,,,,\n", {}},
        {"estimate", "300,20240628," + HalfHours() + ",E52,,,,\n", {}},
        {"null", "300,20240628," + HalfHours() + ",N,,,,\n", {1, 2, 24, 48}},
        {"variable",
         "300,20240628," + HalfHours() + ",V,,,,\n400,1,10,A,,\n400,11,12,N,,\n400,13,47,S53,,\n",
         {11, 12, 48}},
        {"variable without 400", "300,20240628," + HalfHours() + ",V,,,,\n", {1, 30, 48}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TMeterRows r = Nem12Rows(LinesOf(Nem12("kWh", c.records)));
        ASSERT_TRUE(r.Found);
        ASSERT_GE(r.Lines.size(), 3u);
        EXPECT_EQ(r.Lines[0], "# 100,NEM12,202407011200,MDPA,RETAILB");
        EXPECT_EQ(r.Lines[1].substr(0, 32), "#Register;Date;00:00;00:30;01:00");
        const std::vector<std::string_view> f = Fields(r.Lines[2]);
        ASSERT_EQ(f.size(), 50u);
        EXPECT_EQ(f[0], "NMI0000001 E1");
        EXPECT_EQ(f[1], "2024-06-28");
        for (const std::size_t k : c.gaps) {
            EXPECT_EQ(f[k + 1], "") << "interval " << k;
        }
        if (c.gaps.empty()) {
            EXPECT_EQ(f[2], "0.2"); // 0.100 kWh in half an hour: 0.2 kW
            EXPECT_EQ(f[49], "0.294");
        }
        EXPECT_EQ(r.Lines.back(), "# 900");
    }
}

// Energies per interval are mean power over it, in kilo units; a power register is read as it is.
TEST(Nem12Rows, ReadsEachUnitAsKilowatts) {
    const struct {
        const char* unit;
        const char* first; // of the value 0.1 in the first half hour
    } cases[] = {{"kWh", "0.2"}, {"Wh", "0.0002"}, {"MWh", "200"}, {"KVARH", "0.2"}, {"kW", "0.1"}, {"V", "0.1"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.unit);
        const TMeterRows r = Nem12Rows(LinesOf(Nem12(c.unit, "300,20240628," + HalfHours() + ",A,,,,\n")));
        ASSERT_TRUE(r.Found);
        EXPECT_EQ(Fields(r.Lines[2])[2], c.first);
    }
}

// A record that cannot be read keeps its line, with a date the loader cannot read; a later
// register's record is a comment, so that the heading stands once above the rows.
TEST(Nem12Rows, KeepsAFaultyRecordForTheLoaderToName) {
    const std::string days = "300,20240631," + HalfHours() + ",A,,,,\n300,20240628,0.1,0.2,A,,,,\n300,20240629," +
                             HalfHours() + ",A,,,,\n200,NMI0000001,E1,2,B1,N2,M1,kWh,30,\n";
    const TMeterRows r = Nem12Rows(LinesOf(Nem12("kWh", days)));
    ASSERT_TRUE(r.Found);
    ASSERT_EQ(r.Lines.size(), 7u);
    EXPECT_EQ(r.Lines[2].substr(0, 24), "NMI0000001 E1;20240631?;");
    EXPECT_EQ(r.Lines[3].substr(0, 24), "NMI0000001 E1;20240628?;");
    EXPECT_EQ(r.Lines[3], "NMI0000001 E1;20240628?;0.1;0.2;A;;;;") << "the fields as written";
    EXPECT_EQ(r.Lines[4].substr(0, 25), "NMI0000001 E1;2024-06-29;");
    EXPECT_EQ(r.Lines[5], "# 200,NMI0000001,E1,2,B1,N2,M1,kWh,30,");
}

// Each register's days follow one another in the file; the rows are put together by day, so that
// any stretch of the rows holds every register, and each line says where it was.
TEST(Nem12Rows, PutsTheRegistersOfADayTogether) {
    const std::string day28 = "300,20240628," + HalfHours() + ",A,,,,\n";
    const std::string day29 = "300,20240629," + HalfHours() + ",V,,,,\n400,1,48,A,,\n";
    TFileLines file = LinesOf(Nem12("kWh", day28 + day29 + "200,NMI0000001,E1,2,B1,N2,M1,kWh,30,\n" + day28 + day29));
    ASSERT_TRUE(ConvertMeterRows(file));
    std::vector<std::string> starts;
    for (const std::string_view line : file.Lines) {
        starts.emplace_back(line.substr(0, 24));
    }
    const std::vector<std::string> expected = {"# 100,NEM12,202407011200", "#Register;Date;00:00;00:",
                                               "NMI0000001 E1;2024-06-28", "NMI0000001 B1;2024-06-28",
                                               "NMI0000001 E1;2024-06-29", "# 400,1,48,A,,",
                                               "# 200,NMI0000001,E1,2,B1", "NMI0000001 B1;2024-06-29",
                                               "# 400,1,48,A,,",           "# 900"};
    EXPECT_EQ(starts, expected);
    EXPECT_EQ(file.SourceLines, (std::vector<std::int32_t>{1, 2, 3, 7, 4, 5, 6, 8, 9, 10}));
}

// Files that only look alike are left as they are.
TEST(MeterRows, LeavesOtherFilesAlone) {
    const char* const texts[] = {
        "100,NEM13,202407011200,MDPA,RETAILB\n250,NMI0000001,E1\n",
        "100;200;300\n1;2;3\n4;5;6\n",
        "Date;Time;Power\n08.07.2019;12:00;1,5\n08.07.2019;12:01;2,5\n",
        // Spreadsheet-style ="..." fields hold no record.
        "Date;EAN;Volume\n22/10/2023;=\"123456879123456789\";0,173\n23/10/2023;=\"123456879123456789\";0,2\n",
        // One record among other lines is no script file.
        "var m=new Array();\nm[mi++]=\"29.06.24 11:55:00|2110;2230\"\nx=1\ny=2\nz=3\n",
        // A heading said twice without data between.
        "Date,Power\nDate,Power\n2019-07-08 12:00,1\n2019-07-08 12:01,2\n",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        TFileLines file = LinesOf(text);
        const std::vector<std::string_view> before = file.Lines;
        EXPECT_FALSE(ConvertMeterRows(file));
        EXPECT_EQ(file.Lines, before);
        EXPECT_TRUE(file.Notes.empty());
    }
}

// Script records: day-first dates with two-digit years, and the values of every part in one row.
TEST(ScriptLineRows, ReadsStampsAndParts) {
    const TMeterRows r = ScriptLineRows(LinesOf("var m=new Array();var mi=0;\n"
                                                "m[mi++]=\"01.01.70 00:00|4;5|6\";\n"
                                                "m[mi++]=\"02.01.70|7;8|9\"\n"
                                                "m[mi++]=\"30.02.70 10:00:00|1;1|1\"\n"
                                                "m[mi++]=\"31.12.69 23:59:59|1;2|3\"\n"));
    ASSERT_TRUE(r.Found);
    const std::vector<std::string> expected = {"# var m=new Array();var mi=0;", "1970-01-01 00:00:00;4;5;6",
                                               "1970-01-02;7;8;9", "30.02.70 10:00:00;1;1;1",
                                               "2069-12-31 23:59:59;1;2;3"};
    EXPECT_EQ(r.Lines, expected);
    EXPECT_TRUE(r.SourceLines.empty()) << "oldest first already";
}

// A file written newest first is turned round, and its lines say where in the file they were.
TEST(ScriptLineRows, TurnsANewestFirstFileRound) {
    TFileLines file = LinesOf("var m=new Array();\n"
                              "m[mi++]=\"29.06.24 11:10:00|3\"\n"
                              "m[mi++]=\"29.06.24 11:0x:00|2\"\n"
                              "m[mi++]=\"29.06.24 11:00:00|1\"\n");
    ASSERT_TRUE(ConvertMeterRows(file));
    const std::vector<std::string_view> expected = {"# var m=new Array();", "2024-06-29 11:00:00;1",
                                                    "29.06.24 11:0x:00;2", "2024-06-29 11:10:00;3"};
    EXPECT_EQ(file.Lines, expected);
    EXPECT_EQ(file.SourceLines, (std::vector<std::int32_t>{1, 4, 3, 2}));
    EXPECT_EQ(FileLineNumbers(file, {4, 2}), (std::vector<std::int32_t>{2, 4}));
    EXPECT_EQ(file.Notes.back(), "The records are written newest first: they are read oldest first");
}

// Blocks under their own banner: one table when they follow each other in time (also newest
// first), a series column when they cover the same period again.
TEST(BannerBlockRows, JoinsBlocksAndNamesThoseThatCoverThePeriodAgain) {
    const std::string block1 = "Reading: import\nStamp,kWh\n2019-07-08 12:00,1\n2019-07-08 13:00,2\n";
    const std::string block2 = "Reading: import\nStamp,kWh\n2019-07-08 14:00,3\n2019-07-08 15:00,4\n";
    const std::string again = "Reading: export\nStamp,kWh\n2019-07-08 12:00,5\n2019-07-08 13:00,6\n";
    const TMeterRows days = BannerBlockRows(LinesOf("Meter 7\n" + block2 + "\n" + block1));
    ASSERT_TRUE(days.Found);
    EXPECT_EQ(days.Lines[3], "2019-07-08 14:00,3");
    EXPECT_EQ(days.Lines[5], "#");
    EXPECT_EQ(days.Lines[6], "#Reading: import");
    EXPECT_EQ(days.Lines[7], "#Stamp,kWh");
    EXPECT_EQ(days.Lines[8], "2019-07-08 12:00,1");
    EXPECT_EQ(days.Notes.size(), 1u);
    const TMeterRows parts = BannerBlockRows(LinesOf("Meter 7\n" + block1 + block2 + again));
    ASSERT_TRUE(parts.Found);
    EXPECT_EQ(parts.Lines[2], "Stamp,kWh,Series");
    EXPECT_EQ(parts.Lines[3], "2019-07-08 12:00,1,import");
    EXPECT_EQ(parts.Lines[8], "2019-07-08 15:00,4,import");
    EXPECT_EQ(parts.Lines[11], "2019-07-08 12:00,5,export");
    EXPECT_EQ(parts.Notes.back(), "2 parts of the file cover the same period again: each is a series (\"import\", "
                                  "\"export\")");
    const TMeterRows unnamed = BannerBlockRows(LinesOf(block1 + block1));
    ASSERT_TRUE(unnamed.Found);
    EXPECT_EQ(unnamed.Lines[6], "2019-07-08 12:00,1,Series 2");
}

struct TRead {
    TImportLayout Layout;
    TImportLoad Load;
};

class TNoQuestions : public TImportQuestions {
public:
    bool AskDateTimeColumns(TCurve&, TArrOfInt&) override {
        ADD_FAILURE() << "unexpected date and time column question";
        return false;
    }
    TDateOrder AskDateOrder(const std::string&, const std::string&) override {
        ADD_FAILURE() << "unexpected date-order question";
        return TDateOrder::Unknown;
    }
};

TRead Read(TCurve& c, const std::string& path, std::int32_t timeZone, const std::string& key) {
    TRead r;
    TNoQuestions questions;
    c.Path = path;
    r.Layout = AnalyzeImport(c, questions, CurrentRecording());
    EXPECT_EQ(r.Layout.Status, 0);
    c.YColumn = r.Layout.Table ? DefaultValueColumn(r.Layout) : c.ValueColumn.front();
    c.TimeZone = timeZone;
    c.DaylightSaving = false;
    c.ShiftTimeToUTC = true;
    if (!key.empty()) {
        r.Layout.Key = key;
    }
    r.Load = LoadImport(c, r.Layout);
    return r;
}

std::string Stamp(double x) {
    return FormatDateTime("yyyy-mm-dd hh:nn:ss", std::round(x * 86400.0) / 86400.0, InvariantFormatSettings());
}

// Each fixture through the policy and the loader: its series, points (UTC), warnings and notes.
TEST(MeterRows, ReadsEachFixtureThroughThePolicy) {
    struct Case {
        const char* file;
        std::int32_t timeZone;
        const char* key; // empty: the default
        std::int32_t count;
        const char* firstX;
        double firstY;
        std::int32_t probe; // index of a point further on
        const char* probeX;
        double probeY;
        std::vector<std::string> warnings;
        const char* note; // part of a note of the layout
    };
    const Case cases[] = {
        // 0.220 kWh in the first half hour of 28 June, AEST (UTC+10); the four null intervals of 29
        // June (10:00 to 11:30) are gaps, then 0.199 kWh from 12:00; the record of 31 June is faulty.
        {"nem12_two_registers.csv",
         10,
         "QB01234567 E1",
         92,
         "2024-06-27 14:00:00",
         0.44,
         68,
         "2024-06-29 02:00:00",
         0.398,
         {"1 line could not be read: 4",
          "4 fields of the day rows hold no value (empty, NaN, NA, a status word): gaps."},
         "24 interval values are estimates or substitutes"},
        // Generation: 29 June is flagged N (no data) as a whole.
        {"nem12_two_registers.csv",
         10,
         "QB01234567 B1",
         48,
         "2024-06-27 14:00:00",
         0,
         24,
         "2024-06-28 02:00:00",
         3.194,
         {"1 line could not be read: 4",
          "48 fields of the day rows hold no value (empty, NaN, NA, a status word): gaps."},
         "one series per register (QB01234567 E1, QB01234567 B1)"},
        // 399.976 Wh in five minutes is 4.799712 kW.
        {"nem12_5min_wh.csv",
         10,
         "QB07654321 B1",
         576,
         "2023-12-31 14:00:00",
         0,
         144,
         "2024-01-01 02:00:00",
         4.799712,
         {},
         "Interval values in Wh read as mean power"},
        // A register of quarter hours on the rows of five minutes: each value three times.
        {"nem12_5min_wh.csv",
         10,
         "QB07654321 E1",
         288,
         "2023-12-31 14:00:00",
         0.133624,
         2,
         "2023-12-31 14:10:00",
         0.133624,
         {},
         "has 15-minute intervals: each value is held for 3 columns"},
        // One register of one day: 0.900 kWh in the quarter hour from 12:00 AEST is 3.6 kW.
        {"nem12_one_day.csv",
         10,
         "",
         96,
         "2024-06-30 14:00:00",
         0,
         48,
         "2024-07-01 02:00:00",
         3.6,
         {},
         "one series per register (QB05550001 B1), one row per day of 15-minute intervals"},
        {"script_lines_newest_first.js",
         1,
         "",
         11,
         "2024-06-29 10:00:00",
         2000,
         7,
         "2024-06-29 10:40:00",
         2080,
         {"1 line could not be read: 6"},
         "written newest first"},
        // Pacific standard time; the banners and headings of the second day are no faulty lines.
        {"green_button_daily.csv",
         -8,
         "",
         48,
         "2019-06-01 08:00:00",
         0.336,
         36,
         "2019-06-02 20:00:00",
         0.294,
         {},
         "2 blocks, each under its own banner and heading"},
        {"green_button_delivered_received.csv",
         -8,
         "Electricity, Energy Received",
         47,
         "2019-06-01 08:00:00",
         0,
         12,
         "2019-06-01 20:00:00",
         2.5,
         {"1 line could not be read: 104"},
         "each is a series"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " " + c.key);
        TRecordingMessages messages;
        TCurve curve;
        const TRead r = Read(curve, ImportFixture("layouts", c.file), c.timeZone, c.key);
        ASSERT_EQ(r.Load.Status, 0);
        ASSERT_EQ(curve.Count, c.count);
        EXPECT_EQ(Stamp(curve.Item[0].X), c.firstX);
        EXPECT_NEAR(curve.Item[0].Y, c.firstY, 1e-9);
        EXPECT_EQ(Stamp(curve.Item[static_cast<std::size_t>(c.probe)].X), c.probeX);
        EXPECT_NEAR(curve.Item[static_cast<std::size_t>(c.probe)].Y, c.probeY, 1e-9);
        EXPECT_EQ(r.Load.Warnings, c.warnings);
        const bool noted = std::any_of(r.Layout.Notes.begin(), r.Layout.Notes.end(),
                                       [&](const std::string& n) { return n.find(c.note) != std::string::npos; });
        EXPECT_TRUE(noted) << c.note;
        EXPECT_TRUE(messages.Messages.empty());
    }
}

// The preview (and so the window, a join of files and a remembered layout) shows and reads the
// rows: the register column is the series, and the points are those of the policy.
TEST(MeterRows, ThePreviewShowsAndReadsTheRows) {
    TRecordingMessages messages;
    const std::string path = ImportFixture("layouts", "nem12_two_registers.csv");
    TImportPreview preview;
    ASSERT_TRUE(preview.Open(path, 10, false));
    EXPECT_EQ(preview.Lines()[1].substr(0, 24), "#Register;Date;00:00;00:");
    EXPECT_EQ(preview.Choices().Layout.KeyColumn, 1);
    preview.SetKey("QB01234567 E1");
    TCurve shown;
    shown.ShiftTimeToUTC = true;
    ASSERT_EQ(preview.Load(shown, true).Status, 0);
    TCurve read;
    const TRead r = Read(read, path, 10, "QB01234567 E1");
    ASSERT_EQ(shown.Count, read.Count);
    for (std::int32_t i = 0; i < read.Count; ++i) {
        const auto k = static_cast<std::size_t>(i);
        EXPECT_DOUBLE_EQ(shown.Item[k].X, read.Item[k].X);
        EXPECT_DOUBLE_EQ(shown.Item[k].Y, read.Item[k].Y);
    }
}

// A real utility download of three blocks over the same two days: the first block, as written.
TEST(MeterRows, ReadsTheFirstOfThreeBlocksOfARealUtilityDownload) {
    const std::string path = std::string(REFERENCE_DIR) + "/../realdata/realworld/united_power_hourly.csv";
    if (!std::filesystem::exists(path)) {
        GTEST_SKIP() << "the real files beside the project are absent: " << path;
    }
    TRecordingMessages messages;
    TCurve curve;
    const TRead r = Read(curve, path, -6, "");
    ASSERT_EQ(r.Load.Status, 0);
    EXPECT_EQ(r.Layout.Layout.Keys, (std::vector<std::string>{"Series 1", "Series 2", "Series 3"}));
    ASSERT_EQ(curve.Count, 48);
    EXPECT_EQ(Stamp(curve.Item[2].X), "2025-10-19 08:00:00");
    EXPECT_DOUBLE_EQ(curve.Item[2].Y, -0.01);
    EXPECT_TRUE(r.Load.Warnings.empty());
}

} // namespace
