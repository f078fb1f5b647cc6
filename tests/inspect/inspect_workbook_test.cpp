// sunvera-inspect on workbooks: the sheet read, --sheet by name or number, the sheet in the layout text.
#include "program_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace {

// Runs the inspect program on a workbook with two sheets and checks its exit code, its standard
// error text and its rows. Each test first makes sure that the workbook exists, then starts the
// program anew for every set of arguments. The remarks about the sheet are looked for in Err and
// the rows in Out. The layout test feeds the text printed by one run into the next.
std::string TwoSheets() {
    return std::string(WORKBOOK_DIR) + "/two_sheets.xlsx";
}

// The arguments are appended as they stand, so that one string can hold several options; a caller
// quotes values that a shell would split. The folder is a local and so outlives the run.
TRun Inspect(const std::string& arguments) {
    const TTestFolder folder("sunvera-inspect-workbook");
    return RunProgram(std::string("'") + INSPECT_EXE + "'", "'" + TwoSheets() + "' " + arguments, folder.Path());
}

} // namespace

TEST(SunveraInspectWorkbook, ReadsTheSheetChosenByNameOrNumber) {
    if (!std::filesystem::exists(TwoSheets())) {
        GTEST_SKIP() << "The workbook fixtures were not written (python3-openpyxl, python3-xlwt missing).";
    }
    struct TCase {
        std::string Arguments;
        int Exit;
        std::string Said;
    };
    // Data is read by default although Summary is listed first. Numbers count from 1 in the listed
    // order, so 2 is Data and 3 is one past the end.
    const TCase cases[] = {
        {"", 0, "Sheet read: Data (sheets: Summary Data)"},
        {"--sheet Data", 0, "Sheet read: Data"},
        {"--sheet 2", 0, "Sheet read: Data"},
        {"--sheet Summary", 2, "found no time column"}, // the summary holds no time series
        {"--sheet 3", 1, "The workbook holds no such sheet."},
        {"--sheet", 2, "--sheet needs a value"},
    };
    for (const TCase& c : cases) {
        const TRun r = Inspect(c.Arguments);
        EXPECT_EQ(r.Exit, c.Exit) << c.Arguments << "\n" << r.Err;
        EXPECT_NE(r.Err.find(c.Said), std::string::npos) << c.Arguments << "\n" << r.Err;
    }
    const TRun data = Inspect("");
    EXPECT_EQ(std::count(data.Out.begin(), data.Out.end(), '\n'), 96);
    // 19 characters of time stamp and the tab after it make the 20.
    EXPECT_EQ(data.Out.substr(0, 20), "2024-05-01 00:00:00\t");
}

TEST(SunveraInspectWorkbook, TheLayoutTextKeepsTheSheet) {
    if (!std::filesystem::exists(TwoSheets())) {
        GTEST_SKIP() << "The workbook fixtures were not written (python3-openpyxl, python3-xlwt missing).";
    }
    const TRun shown = Inspect("--show-layout");
    ASSERT_EQ(shown.Exit, 0) << shown.Err;
    // Must hold before going on: the replacement below would throw on a position of npos.
    ASSERT_NE(shown.Out.find("|sheet=Data|"), std::string::npos) << shown.Out;
    std::string text = shown.Out.substr(0, shown.Out.find('\n'));
    // The layout text contains "|", which a shell would take for a pipe without the single quotes.
    const TRun same = Inspect("--layout-text '" + text + "'");
    EXPECT_EQ(same.Exit, 0) << same.Err;
    EXPECT_EQ(std::count(same.Out.begin(), same.Out.end(), '\n'), 96);
    // Read with the layout on the summary sheet, its one row gives no point; --sheet chooses over it.
    text.replace(text.find("sheet=Data"), 10, "sheet=Summary");
    EXPECT_EQ(Inspect("--layout-text '" + text + "'").Exit, 1);
    const TRun chosen = Inspect("--layout-text '" + text + "' --sheet Data");
    EXPECT_EQ(chosen.Exit, 0) << chosen.Err;
    EXPECT_EQ(chosen.Out, same.Out);
}
