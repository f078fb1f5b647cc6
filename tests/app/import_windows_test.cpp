// The column windows of the import: lists and codes of the column window, run-time buttons, their
// layout and focus in the value window, and both windows answered through the Qt dialogs.
#include "importdialogs.h"
#include "utimecolumns.h"
#include "uvaluecolumns.h"

#include "app_support.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTimer>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace sunvera;

namespace {
// The window tests share this fixture because a QWidget can only be constructed once a
// QApplication exists. The layout tests use plain TEST, since LayoutValueColumns takes and returns
// bare numbers.
class TImportWindowsTest : public ::testing::Test {
protected:
    void SetUp() override { EnsureQApplication(); }
};

// Describes a file whose columns 3, 4 and 5 hold values. MessageLines is 7, the number of carriage
// returns in Message, and the window test below passes the same 7 to the layout, so text and count
// must change together.
TValueColumnsQuery ThreeColumns() {
    TValueColumnsQuery query;
    query.Caption = "Open /data/pv.csv";
    query.Lines = {"Date;Time;A;B;C", "08.07.2019;12:00;1;2;3"};
    query.Message = "Column 1: Date\rColumn 2: Time\r\rColumn 3: Values\rColumn 4: Values\rColumn 5: Values\r\r"
                    "Which of the value columns should be used?";
    query.MessageLines = 7;
    query.Columns = {3, 4, 5};
    // A position in Columns counted from 0, not a column number: 1 stands for column 4, the middle
    // button.
    query.Preselected = 1;
    return query;
}
} // namespace

TEST(LayoutValueColumns, OneRowOfButtonsAlongTheBottom) {
    // The memo starts below the message, 18 pixels lower for each message line: 139 here for seven
    // lines, 103 for five in the next test. It ends at 139 + 290 = 429, 10 pixels above the
    // buttons, which themselves end 10 pixels above the bottom edge at 479. Buttons 75 wide repeat
    // every 95 pixels.
    const TValueColumnsLayout three = LayoutValueColumns(3, 1118, 479, 479, 8, 7);
    EXPECT_EQ(three.MemoTop, 139);
    EXPECT_EQ(three.MemoHeight, 290);
    const std::vector<TButtonPlace> expected = {{20, 439, 75, 30}, {115, 439, 75, 30}, {210, 439, 75, 30}};
    EXPECT_EQ(three.Buttons, expected);

    const TValueColumnsLayout one = LayoutValueColumns(1, 1118, 479, 479, 8, 1);
    EXPECT_EQ(one.Buttons, (std::vector<TButtonPlace>{{20, 439, 75, 30}}));

    // 14 buttons no longer fit at 75 pixels: 62 wide with gaps of 16.
    const TValueColumnsLayout fourteen = LayoutValueColumns(14, 1118, 479, 479, 8, 4);
    EXPECT_EQ(fourteen.Buttons[1], (TButtonPlace{98, 439, 62, 30}));
    EXPECT_EQ(fourteen.Buttons[13], (TButtonPlace{13 * 78 + 20, 439, 62, 30}));
}

TEST(LayoutValueColumns, RowsOfTwentyBeyondTwentyColumns) {
    // Beyond twenty columns the width is divided into twenty places: (1118 - 10) / 20 = 55.4 gives
    // a pitch of 55, with buttons 44 wide. Button 20 starts the second row back at 5, 33 pixels
    // lower.
    const TValueColumnsLayout layout = LayoutValueColumns(25, 1118, 479, 479, 8, 5);
    ASSERT_EQ(layout.Buttons.size(), 25U);
    EXPECT_EQ(layout.MemoTop, 103);
    EXPECT_EQ(layout.MemoHeight, 306);
    EXPECT_EQ(layout.Buttons[0], (TButtonPlace{5, 413, 44, 30}));
    EXPECT_EQ(layout.Buttons[19], (TButtonPlace{19 * 55 + 5, 413, 44, 30}));
    EXPECT_EQ(layout.Buttons[20], (TButtonPlace{5, 446, 44, 30}));
    EXPECT_EQ(layout.Buttons[24], (TButtonPlace{4 * 55 + 5, 446, 44, 30}));
}

TEST(LayoutValueColumns, HalvesRoundToTheEvenNeighbourAndTheMemoKeeps30Pixels) {
    // Column pitch (60 - 10) / 20 = 2.5 rounds to 2; the memo would shrink below 30 pixels.
    const TValueColumnsLayout layout = LayoutValueColumns(21, 60, 479, 479, 8, 22);
    // With 18 pixels per message line, 22 lines push the memo top to 8 + 22 * 18 + 5 = 409. That
    // is where the memo of the previous test ended (103 + 306), so no height would be left and the
    // minimum applies.
    EXPECT_EQ(layout.MemoHeight, 30);
    // 5 + 2 = 7; rounding 2.5 upwards would put this button at 8.
    EXPECT_EQ(layout.Buttons[1].Left, 7);
    EXPECT_EQ(layout.Buttons[1].Width, 2);
}

TEST_F(TImportWindowsTest, ValueWindowCreatesButtonsAndFocusesThePreselectedOne) {
    TFrmValueColumns window;
    EXPECT_EQ(window.size(), QSize(1118, 479));
    window.Prepare(ThreeColumns());
    EXPECT_EQ(window.windowTitle().toStdString(), "Open /data/pv.csv");
    // The lines reach the memo joined by line feeds, and the carriage returns of the message
    // become line feeds in the label.
    EXPECT_EQ(window.Memo->toPlainText().toStdString(), "Date;Time;A;B;C\n08.07.2019;12:00;1;2;3");
    EXPECT_TRUE(window.Lb->text().startsWith("Column 1: Date\nColumn 2: Time\n\nColumn 3: Values"));
    ASSERT_EQ(window.Buttons().size(), 3U);
    // Takes the label's real position, so the expected places follow the form instead of a copied
    // number.
    const TValueColumnsLayout layout = LayoutValueColumns(3, 1118, 479, 479, window.Lb->y(), 7);
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const QPushButton* button = window.Buttons()[i];
        EXPECT_EQ(button->text().toInt(), static_cast<int>(i) + 3);
        const TButtonPlace& place = layout.Buttons[i];
        EXPECT_EQ(button->geometry(), QRect(place.Left, place.Top, place.Width, place.Height));
    }
    EXPECT_EQ(window.Memo->y(), layout.MemoTop);
    // focusWidget() gives the child that last asked for the focus within this window, so it
    // answers although the window was never shown.
    EXPECT_EQ(window.focusWidget(), window.Buttons()[1]);

    // A second Prepare has to replace the buttons: three must remain, not six. No event loop runs
    // in between, so a child button merely queued for deletion would still be counted by
    // findChildren.
    window.Prepare(ThreeColumns());
    EXPECT_EQ(window.findChildren<QPushButton*>().size(), 3);
    window.RemoveButtons();
    EXPECT_TRUE(window.findChildren<QPushButton*>().isEmpty());
}

TEST_F(TImportWindowsTest, ValueWindowClosesThroughAButtonOrEscapeWhichChoosesNone) {
    TFrmValueColumns window;
    window.Prepare(ThreeColumns());
    window.show();
    window.Buttons()[2]->click();
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(window.Button, 5);

    // The click has left 5 in Button, so the 0 expected after Escape cannot be a leftover of the
    // first round.
    window.Prepare(ThreeColumns());
    window.show();
    QTest::keyClick(&window, Qt::Key_Escape);
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(window.Button, 0) << "Escape chooses no column";
}

TEST_F(TImportWindowsTest, QtDialogsAnswerWithTheButtonClickedAndRemoveTheButtons) {
    TFrmValueColumns window;
    TQtImportDialogs dialogs({nullptr, nullptr, &window, nullptr});
    // Queued before the query, because QueryValueColumn returns only once the window is answered.
    // The lambda asks for the buttons when it runs, by which time the query has created them.
    QTimer::singleShot(0, [&] { window.Buttons()[0]->click(); });
    EXPECT_EQ(dialogs.QueryValueColumn(ThreeColumns()), 3);
    EXPECT_TRUE(window.Buttons().empty());
}

TEST_F(TImportWindowsTest, ColumnWindowShowsTheListsOfTheCodesGiven) {
    TFrmTimeColumns window;
    EXPECT_EQ(window.size(), QSize(697, 427));
    TTimeColumnsQuery query;
    query.Caption = "Open /data/times.csv";
    query.Lines = {"12:00;230"};
    query.Message = "Column 1: time\rChoose the columns that contain the date, if any.";
    // Code 0 hides a column, and code n selects entry n - 1 of its list: 9 shows "full time" and
    // 10 the last entry, "Value".
    query.Codes = {9, 1, 10, 0, 2, 1};
    window.Prepare(query);
    EXPECT_EQ(window.windowTitle().toStdString(), "Open /data/times.csv");
    EXPECT_EQ(window.Lb->text().toStdString(), "Column 1: time\nChoose the columns that contain the date, if any.");
    // isVisible() is false for children of a hidden window, so the window must be shown before the
    // lists are checked.
    window.show();
    for (int k = 0; k < 6; ++k) {
        SCOPED_TRACE(k);
        const bool shown = query.Codes[static_cast<std::size_t>(k)] != 0;
        EXPECT_EQ(window.CB[k]->isVisible(), shown);
        EXPECT_EQ(window.LbCol[k]->isVisible(), shown);
        EXPECT_EQ(window.CB[k]->count(), 10);
        EXPECT_EQ(window.LbCol[k]->text().toStdString(), "Column " + std::to_string(k + 1));
    }
    EXPECT_EQ(window.CB[0]->currentText().toStdString(), "full time");
    EXPECT_EQ(window.CB[2]->currentText().toStdString(), "Value");
    EXPECT_EQ(window.Code(0), 9);
    EXPECT_EQ(window.Code(3), 0);
    // setEditText changes the text but not the current index, so Code has to look the text up:
    // "year" gives 2 although the column was prepared with 1, and a text that is not in the list
    // gives 0.
    window.CB[1]->setEditText("year");
    EXPECT_EQ(window.Code(1), 2);
    window.CB[5]->setEditText("Weekday");
    EXPECT_EQ(window.Code(5), 0);
}

TEST_F(TImportWindowsTest, QtDialogsReadTheListsAfterOkAndKeepTheCodesAfterCancel) {
    TFrmTimeColumns window;
    TQtImportDialogs dialogs({nullptr, &window, nullptr, nullptr});
    TTimeColumnsQuery query;
    query.Codes = {1, 1, 1, 1, 1, 1};
    TColumnCodes codes = query.Codes;
    QTimer::singleShot(0, [&] {
        // List entries count from 0 and codes from 1, so entries 1 and 4 come back as codes 2 and
        // 5.
        window.CB[0]->setCurrentIndex(1);
        window.CB[3]->setCurrentIndex(4);
        window.BtOK->click();
    });
    EXPECT_TRUE(dialogs.QueryTimeColumns(query, codes));
    EXPECT_EQ(codes, (TColumnCodes{2, 1, 1, 5, 1, 1}));

    QTimer::singleShot(0, [&] {
        // Entry 2 would become code 3, but Cancel must leave codes as the first query wrote them.
        window.CB[1]->setCurrentIndex(2);
        window.BtCancel->click();
    });
    EXPECT_FALSE(dialogs.QueryTimeColumns(query, codes));
    EXPECT_EQ(codes, (TColumnCodes{2, 1, 1, 5, 1, 1}));
}

// The columns to choose stand at the start of the lines: both windows open on the file's first line
// and first column, however long the file and its lines.
TEST_F(TImportWindowsTest, BothWindowsShowTheBeginningOfTheFile) {
    std::vector<std::string> lines;
    for (int i = 1; i <= 301; ++i) {
        lines.push_back(std::to_string(i) + ";" + std::string(400, 'x'));
    }
    const auto expectTopLeft = [](QPlainTextEdit* memo) {
        // Lets pending layout and scroll events run, so that the scroll bars are read in their
        // settled state.
        QCoreApplication::processEvents();
        EXPECT_EQ(memo->verticalScrollBar()->value(), 0);
        EXPECT_EQ(memo->horizontalScrollBar()->value(), 0);
        EXPECT_GT(memo->verticalScrollBar()->maximum(), 0) << "the memo must need scrolling";
        EXPECT_EQ(memo->document()->blockCount(), 301);
        EXPECT_EQ(memo->document()->firstBlock().text().left(2).toStdString(), "1;");
    };
    TFrmTimeColumns timeWindow;
    TTimeColumnsQuery timeQuery;
    timeQuery.Lines = lines;
    timeQuery.Codes = {1, 1, 1, 1, 1, 1};
    // Shown before Prepare, in contrast to the tests above, so the memo is filled while it is
    // visible.
    timeWindow.show();
    timeWindow.Prepare(timeQuery);
    expectTopLeft(timeWindow.Memo);

    TFrmValueColumns valueWindow;
    // The buttons come from Columns, not from the lines, so this query still serves with lines of
    // only two fields.
    TValueColumnsQuery valueQuery = ThreeColumns();
    valueQuery.Lines = lines;
    valueWindow.show();
    valueWindow.Prepare(valueQuery);
    expectTopLeft(valueWindow.Memo);
}
