// The import preview in the window: shown by itself or from the menu, driven by scripted answers;
// remembered layouts; the preview window's controls and its size.
#include "layoutstore.h"
#include "options.h"
#include "preview_dialogs.h"
#include "ulayouts.h"
#include "upreview.h"
#include "window_fixture.h"

#include "My/datetime.h"
#include "My/importpreview.h"
#include "recording_messages.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QTableWidget>
#include <deque>
#include <functional>

using namespace sunvera;

namespace {

// Runs the import through the main window with answers queued in advance. A test queues a file
// path and, where the preview is expected, a callback that edits the preview and its query and
// returns true to accept or false to cancel. It then triggers the menu action and checks the curve
// in the document, the status text, the recorded queries and the stored layouts. Layouts live in
// the settings file, so a second import within one test can find what the first one remembered.
// The tests of the layouts and preview windows build those windows directly, without the main
// window.
std::string Data(const std::string& name) {
    return std::string(TEST_DATA_DIR) + "/preview/" + name;
}

// Date and time add up because a TDateTime counts days, with the time of day as its fraction:
// 12:00 adds 0.5.
TDateTime At(int year, int month, int day, int hour, int minute) {
    return EncodeDate(year, month, day) + EncodeTime(hour, minute, 0, 0);
}

// Takes the preview in UTC, month-first, decimal comma, -1 missing, remembered as "Logger".
bool MonthFirstInUTC(TImportPreview& p, TPreviewQuery& q) {
    p.SetTimeZone(0, false);
    p.SetDateOrder(TDateOrder::MDY);
    p.SetDecimalMark(',');
    // Rows holding -1 count as gaps and give no point.
    p.SetMissingValues("-1");
    // A name left in the query makes an accepted preview store its layout under that name; an
    // empty one stores nothing.
    q.RememberName = "Logger";
    return true;
}

class TPreviewWindow : public TWindowTest {
protected:
    // Runs after the test body, even when an ASSERT ended it early. An answer left in a queue
    // means that a dialog the test counted on never appeared, so it fails the test.
    void TearDown() override {
        EXPECT_TRUE(dialogs.AllAnswered());
        EXPECT_TRUE(dialogs.Answers.empty()) << "a queued preview answer was not used";
    }
    // Compares the own PV curve with the expected points in order, values in kW. The count is
    // checked first so that the loop stays within the curve; a failed ASSERT here leaves only this
    // helper, and the calling test goes on.
    void ExpectPoints(const std::vector<std::pair<TDateTime, double>>& points) {
        const TCurve& pv = frm->Document().OwnPVData;
        ASSERT_EQ(pv.Count, static_cast<std::int32_t>(points.size()));
        for (std::size_t i = 0; i < points.size(); ++i) {
            // The tolerance is in days: 1e-8 of a day is 0.000864 s, which absorbs the rounding of
            // day fractions but not a shift of a second.
            EXPECT_NEAR(pv.Item[i].X, points[i].first, 1e-8) << "point " << i;
            EXPECT_NEAR(pv.Item[i].Y, points[i].second, 1e-9) << "point " << i;
        }
    }
    std::string Status() const { return Widget<QStatusBar>(*frm, "StatusBar")->currentMessage().toStdString(); }

    TRecordingMessages messages;
    TPreviewDialogs dialogs;
    // The returned pointer is to a member of the fixture, so whoever receives it must not delete
    // it.
    TImportDialogs* ScriptedDialogs() override { return &dialogs; }
};

} // namespace

TEST_F(TPreviewWindow, UndecidedDatesShowThePreviewAndItsChoicesAreImportedAndRemembered) {
    dialogs.AnswerFile(Data("semicolon_decimal_comma_undecided_dates.csv"));
    dialogs.Answers.push_back(MonthFirstInUTC);
    Widget<QAction>(*frm, "MIOpenOwnPVData")->trigger();
    // An ASSERT, since the next lines index the first query.
    ASSERT_EQ(dialogs.Queries.size(), 1U);
    EXPECT_TRUE(dialogs.Queries[0].PowerUnit);
    // The name offered at first is the file's name without its extension; the callback then
    // replaces it with "Logger".
    EXPECT_EQ(dialogs.Queries[0].RememberName, "semicolon_decimal_comma_undecided_dates");
    // Month-first turns the third and fourth into 4 March; read day-first, the same dates would
    // fall on 3 April. The step from 10:05 to 10:15 is where the one gap of the status text lies.
    ExpectPoints({{At(2024, 3, 4, 10, 0), 1.2345},
                  {At(2024, 3, 4, 10, 5), 1.3},
                  {At(2024, 3, 4, 10, 15), 1.4025},
                  {At(2024, 3, 4, 10, 20), 1.45}});
    EXPECT_EQ(Status(),
              "Read with the preview: 4 points and 1 gaps read from semicolon_decimal_comma_undecided_dates.csv");

    // Only a file is queued here, no preview answer: the number of queries has to stay at 1 from
    // the first import.
    dialogs.AnswerFile(Data("same_heading_next_file.csv"));
    Widget<QAction>(*frm, "MIOpenOwnPVData")->trigger();
    EXPECT_EQ(dialogs.Queries.size(), 1U) << "the remembered layout asks nothing";
    EXPECT_EQ(Status(), "Read with the layout 'Logger': 2 points and 1 gaps read from same_heading_next_file.csv");
    // Nobody states the date order or the decimal mark for this file, so 5 March and 2.1 show that
    // both came from the stored layout.
    ExpectPoints({{At(2024, 3, 5, 10, 0), 2.0}, {At(2024, 3, 5, 10, 5), 2.1}});
    EXPECT_TRUE(messages.TextsOf(TMessageKind::Error).empty());
}

TEST_F(TPreviewWindow, MenuOpensALongFileWithPreviewWhereSeriesAndUnitAreChosen) {
    // The item is looked up by its visible text, including the ampersand of its shortcut and the
    // ellipsis character, so a change of the caption has to be made here too.
    QAction* item = MenuItem(Widget<QMenu>(*frm, "MIFile"), QString::fromUtf8("Own &PV data\u2026"));
    ASSERT_NE(item, nullptr);
    dialogs.AnswerFile(Data("long_format_three_sensors.csv"));
    dialogs.Answers.push_back([](TImportPreview& p, TPreviewQuery& q) {
        p.SetTimeZone(0, false);
        // The file mixes the rows of several sensors; the key selects those of one, and just its
        // two points are expected.
        p.SetKey("inverter2");
        p.SetUnit(TValueUnit::kW);
        p.SetMissingValues("-1");
        q.RememberName.clear();
        return true;
    });
    item->trigger();
    ExpectPoints({{At(2024, 6, 1, 10, 0), 1.4}, {At(2024, 6, 1, 10, 30), 1.5}});
    // Reads the settings file anew, so it checks what was really written and not what a window
    // still holds.
    EXPECT_TRUE(TLayoutStore(SettingsFileName()).Read().empty()) << "not remembered when no name is given";
}

// A file without a heading that the detection cannot split: separator, roles and order given by
// hand, remembered by the shape of its lines, and the next such file read without a question.
TEST_F(TPreviewWindow, SeparatorGivenByHandIsRememberedByTheShapeOfTheLines) {
    QAction* item = MenuItem(Widget<QMenu>(*frm, "MIFile"), QString::fromUtf8("Own &PV data\u2026"));
    ASSERT_NE(item, nullptr);
    dialogs.AnswerFile(Data("pipe_separated.txt"));
    dialogs.Answers.push_back([](TImportPreview& p, TPreviewQuery& q) {
        EXPECT_FALSE(p.Problem().empty()) << "the detection leaves the file to the user";
        // The separator comes first because the column numbers below refer to the split line. In
        // "2024-06-02 11:00|600|ok", column 1 is the date with its time, column 2 the value 600
        // and column 3 a text.
        p.SetSeparator('|');
        p.SetRole(1, TColumnRole::DateTime);
        p.SetValueColumn(2);
        p.SetDateOrder(TDateOrder::YMD);
        // The curve holds kW, so values given in W are divided by 1000: 600 becomes 0.6.
        p.SetUnit(TValueUnit::W);
        p.SetTimeZone(0, false);
        q.RememberName = "Pipes";
        return true;
    });
    item->trigger();
    ExpectPoints({{At(2024, 6, 1, 10, 0), 0.5},
                  {At(2024, 6, 1, 10, 1), 0.51},
                  {At(2024, 6, 1, 10, 2), 0.52},
                  {At(2024, 6, 1, 10, 3), 0.53}});

    // Other dates and values but the same build of line: date-time, number, text, split by pipes.
    // With no heading to compare, this likeness is what has to find the layout "Pipes".
    folder.WriteFile("next_day.txt", "2024-06-02 11:00|600|ok\n2024-06-02 11:01|610|ok\n");
    dialogs.AnswerFile(folder.Path("next_day.txt"));
    Widget<QAction>(*frm, "MIOpenOwnPVData")->trigger();
    EXPECT_EQ(dialogs.Queries.size(), 1U) << "the remembered shape asks nothing";
    ExpectPoints({{At(2024, 6, 2, 11, 0), 0.6}, {At(2024, 6, 2, 11, 1), 0.61}});
    EXPECT_EQ(Status(), "Read with the layout 'Pipes': 2 points and 0 gaps read from next_day.txt");
}

// Energies per hour become the mean power of the hour before (the first line: of the hour after).
TEST_F(TPreviewWindow, EnergyPerIntervalIsReadAsMeanPower) {
    QAction* item = MenuItem(Widget<QMenu>(*frm, "MIFile"), QString::fromUtf8("Own &PV data\u2026"));
    ASSERT_NE(item, nullptr);
    dialogs.AnswerFile(Data("hourly_energy_wh.csv"));
    dialogs.Answers.push_back([](TImportPreview& p, TPreviewQuery& q) {
        // Checked before the callback changes anything, so the unit can only come from the
        // detection.
        EXPECT_EQ(p.Choices().Unit, TValueUnit::Wh) << "the heading names the unit";
        p.SetTimeZone(0, false);
        q.RememberName.clear();
        return true;
    });
    item->trigger();
    // Over one hour the energy in Wh equals the mean power in W, so 1500 Wh give 1.5 kW.
    ExpectPoints({{At(2024, 6, 1, 10, 0), 1.0}, {At(2024, 6, 1, 11, 0), 1.5}, {At(2024, 6, 1, 12, 0), 2.0}});
}

TEST_F(TPreviewWindow, AFileTheRecognisersReadIsReadAsBeforeAndCancelKeepsTheOldData) {
    dialogs.AnswerFile(std::string(TEST_DATA_DIR) + "/import/date_time_one_value.csv");
    Widget<QAction>(*frm, "MIOpenOwnPVData")->trigger();
    EXPECT_TRUE(dialogs.Queries.empty());
    const std::int32_t count = frm->Document().OwnPVData.Count;
    // More than one point must be loaded, or the unchanged count after Cancel would prove little.
    ASSERT_GT(count, 1);
    dialogs.AnswerFile(Data("semicolon_decimal_comma_undecided_dates.csv"));
    // Returning false stands for Cancel in the preview.
    dialogs.Answers.push_back([](TImportPreview&, TPreviewQuery&) { return false; });
    Widget<QAction>(*frm, "MIOpenOwnPVData")->trigger();
    EXPECT_EQ(dialogs.Queries.size(), 1U);
    EXPECT_TRUE(TLayoutStore(SettingsFileName()).Read().empty());
    // Cancel must leave the whole earlier import in place: the curve in use, the curve as loaded
    // and the path in the options. Changing one of them before the preview is accepted would leave
    // the document describing two files at once.
    EXPECT_EQ(frm->Document().OwnPVData.Count, count);
    EXPECT_EQ(frm->Document().OwnPVDataLoaded.Count, count);
    EXPECT_EQ(frm->Document().Options.OwnPVDataPath, std::string(TEST_DATA_DIR) + "/import/date_time_one_value.csv");
    EXPECT_TRUE(messages.TextsOf(TMessageKind::Error).empty()) << "Cancel is no error";
}

TEST_F(TPreviewWindow, LayoutsWindowRenamesAndDeletesAndForeignKeysStay) {
    const TLayoutStore store(SettingsFileName());
    // Save returns an empty result on success. The three parts are the name, the signature a file
    // is recognised by, and the layout as text.
    ASSERT_TRUE(store.Save({"A", "heading:a", "sep=;|kind=date-time|stamp=1|first=2|value=2|order=YMD"}).empty());
    ASSERT_TRUE(store.Save({"B", "heading:b", "sep=,|kind=date-time|stamp=1|first=2|value=3|order=YMD"}).empty());
    // Stands in for the user in the layouts window and edits the list in place. After the first
    // entry is erased, the former second one, B, sits at index 0 and is the one renamed.
    dialogs.LayoutsAnswer = [](std::vector<TStoredLayout>& layouts) {
        layouts.erase(layouts.begin());
        layouts[0].Name = "Roof";
        return true;
    };
    QAction* item = MenuItem(Widget<QMenu>(*frm, "MIExtras"), QString::fromUtf8("Import &layouts\u2026"));
    ASSERT_NE(item, nullptr);
    item->trigger();
    ASSERT_EQ(dialogs.Shown.size(), 2U);
    // The store is read again after the window closed. The signature must still be that of B: a
    // rename changes the name alone, so files with that heading are still recognised.
    const std::vector<TStoredLayout> left = store.Read();
    ASSERT_EQ(left.size(), 1U);
    EXPECT_EQ(left[0].Name, "Roof");
    EXPECT_EQ(left[0].Signature, "heading:b");
    EXPECT_FALSE(store.FindByName("A"));
}

TEST(TFrmLayouts, DeleteAndRenameInTheGrid) {
    EnsureQApplication();
    TFrmLayouts window({{"A", "heading:a", "x"}, {"B", "heading:b", "y"}}, nullptr);
    // DeleteCurrent works on the row of the current cell, so one has to be set first.
    window.GridLayouts->setCurrentCell(0, 0);
    window.DeleteCurrent();
    // B has moved up to row 0. The blanks around the new name are there to check that the result
    // comes back trimmed.
    window.GridLayouts->item(0, 0)->setText(QStringLiteral(" Roof "));
    const std::vector<TStoredLayout> result = window.Result();
    ASSERT_EQ(result.size(), 1U);
    EXPECT_EQ(result[0].Name, "Roof");
    // The text "y" belongs to B, so a row still leads to its own layout after the row above it was
    // deleted.
    EXPECT_EQ(result[0].Text, "y");
}

// The preview window's controls change the preview at once; at 1060 x 500 nothing is cut off.
// A mark the detection leaves open ("either") shows as the one the read values are written with.
TEST(TFrmPreview, TheDecimalMarkShowsTheOneTheValuesAreWrittenWith) {
    EnsureQApplication();
    const struct {
        const char* file;
        const char* shown;
    } cases[] = {{"semicolon_decimal_comma_undecided_dates.csv", ", comma"}, {"hourly_energy_wh.csv", "either"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        TImportPreview preview;
        ASSERT_TRUE(preview.Open(Data(c.file), 0, false));
        // The first file leaves its date order open; settling it lets its values be read, and the
        // mark shown depends on them.
        preview.SetDateOrder(TDateOrder::MDY);
        TPreviewQuery query{"Open " + std::string(c.file), true, "Logger"};
        TFrmPreview window(preview, query, nullptr);
        window.Refresh();
        EXPECT_EQ(window.CbDecimalMark->currentText().toStdString(), c.shown);
    }
}

TEST(TFrmPreview, ControlsChangeThePreviewAndFitTheSmallSize) {
    EnsureQApplication();
    struct TCase {
        const char* File;
        int Column, ValueColumnOfTable;
    } cases[] = {{"semicolon_decimal_comma_undecided_dates.csv", 3, 3}, {"long_format_three_sensors.csv", 3, 3}};
    for (const TCase& k : cases) {
        SCOPED_TRACE(k.File);
        TImportPreview preview;
        ASSERT_TRUE(preview.Open(Data(k.File), 0, false));
        TPreviewQuery query{"Open " + std::string(k.File), true, "Logger"};
        // The window works on the preview and query given to it, and the test reads both back
        // below. They are declared before it and so outlive it.
        TFrmPreview window(preview, query, nullptr);
        window.show();
        QApplication::processEvents();
        if (preview.Choices().Layout.OrderUndecided) {
            // While the date order is open, OK stays disabled, so an ambiguous file cannot be
            // accepted by accident.
            EXPECT_FALSE(window.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->isEnabled());
            window.CbDateOrder->setCurrentIndex(1);
            // Setting the index in code does not emit activated, which Qt sends for a choice by
            // the user; without this line the window would not hear of the change.
            emit window.CbDateOrder->activated(1);
            EXPECT_EQ(preview.Choices().Layout.Order, TDateOrder::MDY);
        }
        const QStringList shown = window.MemoFile->toPlainText().split(QLatin1Char('\n'));
        // Must hold before front and back are compared; a text ending in a line break would give
        // one entry too many.
        ASSERT_EQ(shown.size(), static_cast<qsizetype>(preview.Lines().size())) << "the file's lines as text";
        EXPECT_EQ(shown.front().toStdString(), preview.Lines().front());
        EXPECT_EQ(shown.back().toStdString(), preview.Lines().back());
        EXPECT_EQ(window.GridParsed->rowCount(), static_cast<int>(preview.Rows().size()));
        // Column 0 of the grid comes before the file's columns, which take 1 to Columns(), so the
        // UTC time stands at Columns() + 1.
        const int timeColumn = preview.Columns() + 1;
        EXPECT_EQ(window.GridParsed->horizontalHeaderItem(timeColumn)->text(), "UTC time");
        ASSERT_NE(window.GridParsed->item(1, timeColumn), nullptr) << "line 2 is read";
        // The first ten characters are the date. The first letter of the file name tells the two
        // cases apart: 's' for the semicolon file, otherwise the long one.
        EXPECT_EQ(window.GridParsed->item(1, timeColumn)->text().left(10),
                  k.File[0] == 's' ? "2024-03-04" : "2024-06-01");
        // the columns are numbered as the user counts them: a date and a time in one field are 1-2
        EXPECT_TRUE(window.GridParsed->horizontalHeaderItem(1)->text().startsWith(
            k.File[0] == 's' ? QStringLiteral("1 date") : QStringLiteral("1-2 date-time")))
            << window.GridParsed->horizontalHeaderItem(1)->text().toStdString();
        // The second entry is "2:" where date and time have separate fields, but "3:" where one
        // field already took the numbers 1-2.
        EXPECT_TRUE(
            window.CbColumn->itemText(1).startsWith(k.File[0] == 's' ? QStringLiteral("2:") : QStringLiteral("3:")));
        // Column counts the entries of the box from 1, not the numbers shown in them: 3 selects
        // index 2, the value column in both files.
        window.CbColumn->setCurrentIndex(k.Column - 1);
        emit window.CbColumn->activated(k.Column - 1);
        EXPECT_EQ(window.CbRole->currentText(), "value");
        window.EdMissing->setText(QStringLiteral("-1"));
        // As with the boxes, setText alone does not emit textEdited, the signal of typing.
        emit window.EdMissing->textEdited(QStringLiteral("-1"));
        EXPECT_EQ(preview.MissingValuesText(), "-1");

        for (const QSize size : {QSize(1060, 500), window.screen()->availableGeometry().size()}) {
            window.resize(size);
            // Lets the layout place the controls for the new size before their geometry is
            // measured.
            QApplication::processEvents();
            for (QWidget* w : window.findChildren<QWidget*>()) {
                // A widget's geometry is relative to its parent, so only direct children of the
                // window can be compared with its rectangle. Hidden ones take no space and are
                // passed over.
                if (!w->isVisible() || w->parentWidget() != &window) {
                    continue;
                }
                EXPECT_TRUE(window.rect().contains(w->geometry())) << w->metaObject()->className();
            }
            // At least six rows of the parsed grid must stay in view, even at the small height.
            EXPECT_GE(window.GridParsed->viewport()->height(),
                      6 * window.GridParsed->verticalHeader()->defaultSectionSize());
            EXPECT_GE(window.CbSeparator->width(), window.CbSeparator->minimumSizeHint().width());
            // Pictures are saved only when the variable names a folder; file and width go into the
            // name so that the cases do not overwrite each other.
            if (const char* folder = std::getenv("SUNVERA_SCREENSHOTS")) {
                window.grab().save(QString::fromUtf8(folder) + QStringLiteral("/preview_%1_%2.png")
                                                                   .arg(k.File[0] == 's' ? "semicolon" : "long")
                                                                   .arg(size.width()));
            }
        }
        window.accept();
        EXPECT_EQ(query.RememberName, "Logger");
    }
}
