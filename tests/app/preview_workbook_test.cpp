// The preview window of a workbook: its sheets listed, a change of sheet reading that sheet's rows.
#include "preview_dialogs.h"
#include "upreview.h"
#include "window_fixture.h"

#include "My/importpreview.h"
#include "My/workbook.h"
#include "recording_messages.h"

#include <QApplication>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <filesystem>

using namespace sunvera;

// Opens a workbook with two sheets and checks that the sheet box, the text and the parsed grid
// follow the chosen sheet, first in a preview window built directly, then by an import through the
// main window. The chosen sheet is kept per path outside the preview, through ChooseSheet and
// ChosenSheet, so tests on the same workbook share it and have to leave it empty. Tests that need
// the workbook are skipped when it was not generated.
TEST(TFrmPreviewWorkbook, ListsTheSheetsAndReadsTheOneChosen) {
    const std::string path = std::string(WORKBOOK_DIR) + "/two_sheets.xlsx";
    if (!std::filesystem::exists(path)) {
        GTEST_SKIP() << "The workbook fixtures were not written (python3-openpyxl, python3-xlwt missing).";
    }
    EnsureQApplication();
    TImportPreview preview;
    ASSERT_TRUE(preview.Open(path, 1, true));
    TPreviewQuery query{"Open two_sheets.xlsx", true, "Portal"};
    TFrmPreview window(preview, query, nullptr);
    window.show();
    QApplication::processEvents();
    ASSERT_TRUE(window.CbSheet->isVisible());
    ASSERT_EQ(window.CbSheet->count(), 2);
    EXPECT_EQ(window.CbSheet->itemText(0), "Summary");
    // "Summary" comes first in the file but holds no time series, so the preview opens on "Data".
    EXPECT_EQ(window.CbSheet->currentText(), "Data");
    // A sheet's rows are shown as lines of text with semicolons between the cells.
    EXPECT_TRUE(window.MemoFile->toPlainText().startsWith(QStringLiteral("Timestamp;P\n2024-05-01 00:00:00;0")));
    if (const char* folder = std::getenv("SUNVERA_SCREENSHOTS")) {
        window.grab().save(QString::fromUtf8(folder) + QStringLiteral("/preview_workbook.png"));
    }
    window.CbSheet->setCurrentIndex(0);
    // Setting the index in code does not emit activated, so the user's choice is signalled by
    // hand.
    emit window.CbSheet->activated(0);
    EXPECT_EQ(preview.Choices().Sheet, "Summary");
    EXPECT_TRUE(window.MemoFile->toPlainText().startsWith(QStringLiteral("Month;Total kWh\nMay;812.5")));
    EXPECT_FALSE(preview.Problem().empty()) << "the summary holds no time series";
    window.CbSheet->setCurrentIndex(1);
    emit window.CbSheet->activated(1);
    EXPECT_EQ(preview.Choices().Sheet, "Data");
    // Going back must also clear the problem that the summary sheet raised.
    EXPECT_TRUE(preview.Problem().empty()) << preview.Problem();
    EXPECT_EQ(window.GridParsed->rowCount(), static_cast<int>(preview.Rows().size()));
    // Clears the choice kept for this path, which would otherwise carry over to another test
    // reading the same workbook.
    ChooseSheet(path, "");
}

TEST(TFrmPreviewWorkbook, ATextFileShowsNoSheetChoice) {
    EnsureQApplication();
    TImportPreview preview;
    ASSERT_TRUE(preview.Open(std::string(TEST_DATA_DIR) + "/preview/long_format_three_sensors.csv", 0, false));
    TPreviewQuery query{"Open", true, ""};
    TFrmPreview window(preview, query, nullptr);
    window.show();
    QApplication::processEvents();
    // This says something only because the window is shown: in a window not shown, isVisible is
    // false for every child.
    EXPECT_FALSE(window.CbSheet->isVisible());
    EXPECT_TRUE(preview.Choices().Sheet.empty());
}

// Has no check at teardown, so a test using it must itself ask whether the queued answers were
// used.
class TWorkbookWindow : public TWindowTest {
protected:
    TRecordingMessages messages;
    TPreviewDialogs dialogs;
    TImportDialogs* ScriptedDialogs() override { return &dialogs; }
};

TEST_F(TWorkbookWindow, ASheetChosenEarlierThatTheFileNoLongerHoldsGivesWayToTheFirstTimeSeries) {
    const std::string path = std::string(WORKBOOK_DIR) + "/two_sheets.xlsx";
    if (!std::filesystem::exists(path)) {
        GTEST_SKIP() << "The workbook fixtures were not written (python3-openpyxl, python3-xlwt missing).";
    }
    // The workbook holds "Summary" and "Data", so "Gone" plays a choice that has become stale.
    ChooseSheet(path, "Gone");
    dialogs.AnswerFile(path);
    Widget<QAction>(*frm, "MIOpenOwnPVData")->trigger();
    EXPECT_EQ(frm->Document().OwnPVData.Count, 96);
    // The stale name is dropped and not just passed over, so the next import does not meet it
    // again.
    EXPECT_EQ(ChosenSheet(path), "");
    EXPECT_TRUE(messages.TextsOf(TMessageKind::Error).empty());
    EXPECT_TRUE(dialogs.AllAnswered());
}
