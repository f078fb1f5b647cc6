// Workbooks read as lines: serial dates and formats, every fixture against the same table as CSV,
// the sheet choice, and workbooks that must be refused (zip bombs, damaged bytes).
#include "import_test_support.h"
#include "recording_messages.h"

#include "My/datetime.h"
#include "My/files.h"
#include "My/importpolicy.h"
#include "My/importpreview.h"
#include "My/layouttext.h"
#include "My/tablelayout.h"
#include "My/workbook.h"
#include "My/workbook_cells.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace sunvera;

namespace {

// The workbooks written by the test set-up (tests/workbooks/make_workbooks.py), or "" when the
// writers were missing when the tests were built.
std::string WorkbookFolder() {
    const std::string folder = WORKBOOK_DIR;
    // The entry "written" decides, not the folder itself, so a folder without it counts as
    // missing.
    return std::filesystem::exists(folder + "/written") ? folder : std::string();
}

// This has to be a macro: GTEST_SKIP returns from the function it stands in, and from a helper it
// would leave just the helper while the test ran on. It belongs before the first use of a fixture.
#define REQUIRE_WORKBOOKS()                                                                                            \
    if (WorkbookFolder().empty()) {                                                                                    \
        GTEST_SKIP() << "The workbook fixtures were not written: install python3-openpyxl and python3-xlwt "           \
                        "(scripts/install-deps) and build again.";                                                     \
    }

struct TSerialCase {
    double Serial;
    bool Date1904;
    TDateFormat Format;
    const char* Stamp;
};

TEST(WorkbookCells, SerialDatesBecomeStampsInBothDateSystems) {
    const TDateFormat date{true, false}, time{false, true}, both{true, true};
    // The system of 1900 counts a 29 February that did not exist, so serial 60 is that day and 61
    // is 1 March. The system of 1904 starts 1462 days later: 43830 + 1462 = 45292, the same day in
    // both. 1/96 of a day is 15 minutes. 45292.999999999 is less than a tenth of a millisecond
    // short of midnight and must round up into the next day, date included.
    const TSerialCase cases[] = {
        {1, false, date, "1900-01-01"},
        {59, false, date, "1900-02-28"},
        {60, false, date, "1900-02-29"}, // the day that never was: named unreadable by the loader
        {61, false, date, "1900-03-01"},
        {45292, false, date, "2024-01-01"},
        {45292.5, false, date, "2024-01-01 12:00:00"}, // a date format shows a time the serial has
        {45292 + 1.0 / 96, false, both, "2024-01-01 00:15:00"},
        {45292.010416666664, false, both, "2024-01-01 00:15:00"}, // summed quarter hours
        {45292 + 1.5 / 86400, false, both, "2024-01-01 00:00:01.500"},
        {45292.999999999, false, both, "2024-01-02 00:00:00"},
        {0.75, false, time, "18:00:00"},
        {45292.75, false, time, "18:00:00"}, // a time format shows the time of day only
        {0, true, date, "1904-01-01"},
        {43830, true, both, "2024-01-01 00:00:00"},
        {2958465, false, date, "9999-12-31"},
    };
    for (const TSerialCase& c : cases) {
        std::string out;
        EXPECT_TRUE(SerialStamp(c.Serial, c.Date1904, c.Format, out)) << c.Serial;
        EXPECT_EQ(out, c.Stamp) << c.Serial;
    }
    std::string out;
    // The range ends on both sides: a negative serial is refused, and so is 2958466, the day after
    // 9999-12-31.
    EXPECT_FALSE(SerialStamp(-1, false, date, out));
    EXPECT_FALSE(SerialStamp(2958466, false, date, out));
}

TEST(WorkbookCells, DateFormatsAreToldFromNumberFormats) {
    struct TCase {
        const char* Code;
        bool Date, Time;
    };
    // A letter counts as part of a date just where it is a code of its own: the d in a quoted
    // text, after a backslash or in the colour [Red] means nothing, while [h] is still a time. mm
    // are minutes beside h or ss, and mmm beside yy is a month.
    const TCase cases[] = {
        {"yyyy-mm-dd hh:mm", true, true},
        {"dd.mm.yyyy", true, false},
        {"h:mm", false, true},
        {"mm:ss", false, true},
        {"[h]:mm:ss", false, true},
        {"mmm-yy", true, false},
        {"0.00", false, false},
        {"General", false, false},
        {"#,##0 \"kWh\"", false, false},
        {"0.0\\d", false, false},
        {"[Red]0.00", false, false},
        {"0;[Red]-0;\"d\"", false, false},
        {"[$-409]m/d/yy h:mm AM/PM", true, true},
    };
    for (const TCase& c : cases) {
        const TDateFormat f = DateFormatOfCode(c.Code);
        EXPECT_EQ(f.Date, c.Date) << c.Code;
        EXPECT_EQ(f.Time, c.Time) << c.Code;
    }
    // Built-in formats come as a number without a code text: 14 is a date, 20 a time, 22 both and
    // 2 a plain number.
    EXPECT_TRUE(BuiltInDateFormat(14).Date);
    EXPECT_TRUE(BuiltInDateFormat(22).Date && BuiltInDateFormat(22).Time);
    EXPECT_TRUE(BuiltInDateFormat(20).Time && !BuiltInDateFormat(20).Date);
    EXPECT_FALSE(BuiltInDateFormat(2).Any());
}

TEST(WorkbookCells, CellsBecomeFieldsOfTheirColumns) {
    std::string text;
    const TWorkbookLimits limits;
    // The writer appends to text, which must outlive it. Rows and columns count from 1, and 0
    // stands for the next one: BeginRow(2) leaves one empty line, Cell(2) and Cell(4) fill the
    // gaps with separators, and BeginRow(0) goes on with the following row.
    TSheetWriter w(text, limits);
    std::string field;
    ASSERT_EQ(w.BeginRow(2), 0); // row 1 missing: an empty line
    // The field must stay one field on one line: it is put in quotes because of the semicolon, its
    // own quotes become apostrophes and the tab a blank.
    TSheetWriter::Clean("a;b \"c\"\tz", field);
    EXPECT_EQ(field, "\"a;b 'c' z\"");
    ASSERT_EQ(w.Cell(2, field), 0);
    ASSERT_EQ(w.Cell(4, "1.5"), 0);
    ASSERT_EQ(w.Cell(0, ""), 0); // an empty cell at the end adds no field
    w.EndRow();
    ASSERT_EQ(w.BeginRow(0), 0);
    // Seventeen significant digits are written, enough to read the very same double back; "0.3"
    // would be another number.
    TSheetWriter::Number(0.1 + 0.2, field);
    ASSERT_EQ(w.Cell(0, field), 0);
    w.EndRow();
    EXPECT_EQ(text, "\n;\"a;b 'c' z\";;1.5\n0.30000000000000004\n");
    // One past either bound is refused with an error code; calls that succeed return 0.
    EXPECT_EQ(w.Cell(limits.MaxColumns + 1, "x"), IOWorkbookTooLarge);
    EXPECT_EQ(w.BeginRow(limits.MaxRows + 1), IOWorkbookTooLarge);
}

// The import of path as the window's does it without a preview, in time zone 1 with daylight saving;
// dates the file cannot order are taken day-first.
class TDayFirst : public TImportQuestions {
public:
    bool AskDateTimeColumns(TCurve&, TArrOfInt&) override { return false; }
    TDateOrder AskDateOrder(const std::string&, const std::string&) override { return TDateOrder::DMY; }
};

struct TImported {
    TCurve Curve;
    TImportLoad Load;
    // Starts as a failure, so a result that was not filled in cannot pass for success, which is 0.
    std::int32_t Status = 1;
};

TImported Import(const std::string& path) {
    TImported r;
    TDayFirst questions;
    r.Curve.Path = path;
    // Messages go to the current recorder; a test that wants to see them creates its
    // TRecordingMessages before it calls Import.
    const TImportLayout layout = AnalyzeImport(r.Curve, questions, CurrentRecording());
    // The assignment inside the condition is meant: the status is kept in the result, and a failed
    // analysis returns before its layout is used.
    if ((r.Status = layout.Status) != 0) {
        return r;
    }
    // A table layout names its default value column; otherwise the first column found by the
    // analysis is taken, which requires that a successful analysis has found one.
    r.Curve.YColumn = layout.Table ? DefaultValueColumn(layout) : r.Curve.ValueColumn.front();
    r.Curve.TimeZone = 1;
    r.Curve.DaylightSaving = true;
    // These settings act during the load and so must be in place before LoadImport.
    r.Curve.ShiftTimeToUTC = true;
    r.Load = LoadImport(r.Curve, layout);
    r.Status = r.Load.Status;
    return r;
}

TEST(Workbook, EveryFixtureReadsToThePointsOfTheSameTableAsCSV) {
    REQUIRE_WORKBOOKS();
    TRecordingMessages messages;
    int workbooks = 0;
    for (const auto& entry : std::filesystem::directory_iterator(WorkbookFolder())) {
        const std::string ext = entry.path().extension().string();
        if (ext != ".xlsx" && ext != ".xls") {
            continue;
        }
        ++workbooks;
        const std::string book = entry.path().string();
        std::filesystem::path csv = entry.path();
        // The expected values lie beside each workbook, under the same name with the ending .csv.
        csv.replace_extension(".csv");
        SCOPED_TRACE(book);
        const TImported a = Import(book);
        const TImported b = Import(csv.string());
        ASSERT_EQ(a.Status, 0);
        ASSERT_EQ(b.Status, 0);
        // Two nearly empty curves would agree without proving anything.
        ASSERT_GT(a.Curve.Count, 50);
        ASSERT_EQ(a.Curve.Count, b.Curve.Count);
        for (std::int32_t i = 0; i < a.Curve.Count; ++i) {
            const auto k = static_cast<std::size_t>(i);
            // The comparison is exact, without a tolerance: a time or value taken from a cell must
            // give the same double as its text in the CSV file.
            ASSERT_EQ(a.Curve.Item[k].X, b.Curve.Item[k].X) << Stamp(a.Curve.Item[k].X) << " point " << i;
            ASSERT_EQ(a.Curve.Item[k].Y, b.Curve.Item[k].Y) << "point " << i;
        }
        // Faulty rows are named by their sheet row, gaps and footers counted alike.
        EXPECT_EQ(a.Load.Warnings, b.Load.Warnings);
        EXPECT_EQ(a.Curve.ValueColumn, b.Curve.ValueColumn);
    }
    // With no workbook in the folder the loop would pass without a single check.
    EXPECT_GE(workbooks, 14);
    EXPECT_TRUE(messages.Messages.empty());
}

TEST(Workbook, FaultyRowsAreNamedByTheirSheetRow) {
    REQUIRE_WORKBOOKS();
    const TImported a = Import(WorkbookFolder() + "/text_dotted.xlsx");
    ASSERT_EQ(a.Status, 0);
    // The heading in row 1, the units in row 2, the day from row 3 on: 25:00 in the 41st of its rows.
    EXPECT_NE(std::find(a.Load.Warnings.begin(), a.Load.Warnings.end(), "1 line could not be read: 43"),
              a.Load.Warnings.end())
        << ::testing::PrintToString(a.Load.Warnings);
}

TEST(Workbook, TheSheetReadIsTheFirstHoldingATimeSeriesOrTheOneChosen) {
    REQUIRE_WORKBOOKS();
    const std::string path = WorkbookFolder() + "/two_sheets.xlsx";
    TFileLines file;
    ASSERT_TRUE(ReadFileLines(path, file));
    EXPECT_EQ(file.Sheets, (std::vector<std::string>{"Summary", "Data"}));
    // With no choice made, "Summary" is passed over although it comes first, since its months and
    // totals are no time series.
    EXPECT_EQ(file.Sheet, "Data");
    ASSERT_GE(file.Lines.size(), 2U);
    EXPECT_EQ(file.Lines[0], "Timestamp;P");
    struct TCase {
        const char* Choice;
        const char* Sheet;
        const char* FirstLine;
    };
    // A sheet can be chosen by its name or by its number, counted from 1.
    for (const TCase& c : {TCase{"Summary", "Summary", "Month;Total kWh"}, TCase{"1", "Summary", "Month;Total kWh"},
                           TCase{"2", "Data", "Timestamp;P"}}) {
        // The choice is kept for the path, not in the TFileLines, and takes effect at the next
        // reading.
        ChooseSheet(path, c.Choice);
        ASSERT_TRUE(ReadFileLines(path, file)) << c.Choice;
        EXPECT_EQ(file.Sheet, c.Sheet);
        EXPECT_EQ(file.Lines[0], c.FirstLine);
    }
    // An unknown name and a number beyond the two sheets are errors; the reader does not fall back
    // to another sheet.
    ChooseSheet(path, "Nothing");
    EXPECT_EQ(ReadFileLines(path, file).Code, IOWorkbookNoSheet);
    ChooseSheet(path, "3");
    EXPECT_EQ(ReadFileLines(path, file).Code, IOWorkbookNoSheet);
    // An empty choice brings back the automatic one. It also tidies up: the preview test opens the
    // same workbook and expects "Data" at first.
    ChooseSheet(path, "");
    ASSERT_TRUE(ReadFileLines(path, file));
    EXPECT_EQ(file.Sheet, "Data");
}

TEST(Workbook, ZipBombsAreRefusedBeforeTheyFillMemory) {
    REQUIRE_WORKBOOKS();
    // 600 MiB of blanks in a file of 600 KB: refused by its declared size, and, where the directory
    // claims 1000 bytes, by the bytes inflated (at a hundred times the file's size).
    for (const char* name : {"declared", "lying"}) {
        TFileLines file;
        EXPECT_EQ(ReadFileLines(WorkbookFolder() + "/bombs/" + name + ".xlsx", file).Code, IOWorkbookTooLarge) << name;
        // A refused file must not hand over the lines read up to that point.
        EXPECT_TRUE(file.Lines.empty());
    }
}

TEST(Workbook, AnXlsThatBreaksItsReaderIsReportedAndTheProgramGoesOn) {
    REQUIRE_WORKBOOKS();
    // The reader of .xls overruns a stack buffer on this file; it runs in a process of its own.
    const std::string path = WorkbookFolder() + "/bombs/freexl_overrun.xls";
    TFileLines file;
    EXPECT_EQ(ReadFileLines(path, file).Code, IOWorkbookDamaged);
    TRecordingMessages messages;
    // The same failure through the whole import: reading returned just a code, here the user gets
    // exactly one message.
    EXPECT_NE(Import(path).Status, 0);
    ASSERT_EQ(messages.Messages.size(), 1U);
    EXPECT_NE(messages.Messages[0].Text.find("Not a readable workbook"), std::string::npos);
    // The good one beside it is still read.
    EXPECT_TRUE(ReadFileLines(WorkbookFolder() + "/legacy.xls", file));
    EXPECT_EQ(file.Sheets, std::vector<std::string>{"Data"});
}

TEST(Workbook, TheBoundsOfASheetAreKept) {
    REQUIRE_WORKBOOKS();
    struct TCase {
        const char* What;
        TWorkbookLimits Limits;
        int Code;
    };
    // Each set lowers a single bound and leaves the others at their defaults, so a refusal can be
    // put down to that bound. The same workbook serves for all five.
    TWorkbookLimits rows, columns, cell, text, part;
    rows.MaxRows = 1000;
    columns.MaxColumns = 1;
    cell.MaxCellBytes = 5;
    text.MaxTextBytes = 100'000;
    part.MaxPartBytes = 1 << 20;
    for (const TCase& c : {TCase{"rows", rows, IOWorkbookTooLarge}, TCase{"columns", columns, IOWorkbookTooLarge},
                           TCase{"cell", cell, IOCellTooLong}, TCase{"text", text, IOWorkbookTooLarge},
                           TCase{"part", part, IOWorkbookTooLarge}}) {
        // The limits apply to later readings as well, so the former ones are kept and put back in
        // each round. The check between is an EXPECT for this reason: a failing ASSERT would leave
        // the function with the lowered limits still in force.
        const TWorkbookLimits before = SetWorkbookLimits(c.Limits);
        TFileLines file;
        EXPECT_EQ(ReadFileLines(WorkbookFolder() + "/large_100000.xlsx", file).Code, c.Code) << c.What;
        SetWorkbookLimits(before);
    }
}

TEST(Workbook, ADamagedWorkbookIsReportedWithoutItsBytes) {
    TTempFolder folder;
    struct TCase {
        const char* Name;
        std::string Bytes;
    };
    // The lengths 16 and 13 are given because the bytes contain zeros, at which a string made from
    // the bare literal would end.
    const TCase cases[] = {
        {"cut.xlsx", std::string("PK\x03\x04\x14\x00\x00\x00\x08\x00\xff\xfe\x01\x02\x80\x81", 16)},
        {"cut.xls", std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1\x00\x00\xff\xfe\x80", 13)},
    };
    for (const TCase& c : cases) {
        TRecordingMessages messages;
        TImported r = Import(folder.Write(c.Name, c.Bytes));
        EXPECT_NE(r.Status, 0) << c.Name;
        // Without a message the loop below would have nothing to check and would pass.
        ASSERT_FALSE(messages.Messages.empty()) << c.Name;
        for (const TRecordedMessage& m : messages.Messages) {
            EXPECT_NE(m.Text.find("Not a readable workbook"), std::string::npos) << m.Text;
            for (const char ch : m.Text) {
                // Where char is signed, a byte such as 0xFF would be negative and be printed as
                // -1. Allowed are printable ASCII and the carriage return that separates the lines
                // of a message.
                const auto u = static_cast<unsigned char>(ch);
                EXPECT_TRUE(u == '\r' || (u >= 0x20 && u < 0x7F)) << c.Name << ": byte " << static_cast<int>(u);
            }
        }
    }
}

} // namespace

namespace {

TEST(WorkbookPreview, ASheetChosenInThePreviewStaysAndALayoutNamesItsSheet) {
    REQUIRE_WORKBOOKS();
    const std::string path = WorkbookFolder() + "/two_sheets.xlsx";
    TImportPreview preview;
    ASSERT_TRUE(preview.Open(path, 1, true));
    EXPECT_EQ(preview.Sheets(), (std::vector<std::string>{"Summary", "Data"}));
    EXPECT_EQ(preview.Choices().Sheet, "Data");
    // The sheet goes out into the layout text and comes back from it, so a saved layout finds its
    // sheet again.
    const std::string text = LayoutToText(preview.Choices());
    EXPECT_NE(text.find("|sheet=Data|"), std::string::npos) << text;
    const TLayoutText read = LayoutFromText(text);
    ASSERT_TRUE(read.OK) << read.Error;
    EXPECT_EQ(read.Choices.Sheet, "Data");

    // A layout tried on a copy reads its sheet there and leaves the file's chosen sheet alone.
    TPreviewChoices summary = read.Choices;
    summary.Sheet = "Summary";
    // The copy has to be independent: taking another sheet there changes neither the lines of the
    // original nor the choice kept for the path, which is still empty.
    TImportPreview tried = preview;
    tried.Take(summary);
    EXPECT_EQ(tried.Lines().front(), "Month;Total kWh");
    EXPECT_EQ(preview.Lines().front(), "Timestamp;P");
    EXPECT_EQ(ChosenSheet(path), "");

    // The user's choice stays for every later reading of the file, until another is chosen.
    ASSERT_TRUE(preview.SetSheet("Summary"));
    EXPECT_EQ(ChosenSheet(path), "Summary");
    TImportPreview again;
    ASSERT_TRUE(again.Open(path, 1, true));
    EXPECT_EQ(again.Choices().Sheet, "Summary");
    // A failed choice sets the error text and changes nothing else: the preview and the stored
    // choice both stay with "Summary".
    EXPECT_FALSE(preview.SetSheet("Missing"));
    EXPECT_NE(preview.Error().find("The workbook holds no such sheet."), std::string::npos) << preview.Error();
    EXPECT_EQ(preview.Choices().Sheet, "Summary");
    EXPECT_EQ(ChosenSheet(path), "Summary");
    // The stored choice would outlast this test and change what others read from the same
    // workbook.
    ChooseSheet(path, "");
}

} // namespace
