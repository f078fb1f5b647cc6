// The main window as a desktop program: menus by their mnemonics, the shortcuts, the focus over a
// simulation, the recent files and the folders of the file dialogs from one start to the next.
#include "umain.h"
#include "windowplace.h"

#include "app_support.h"
#include "inifile.h"
#include "options.h"
#include "recentfiles.h"
#include "recording_messages.h"
#include "uabout.h"
#include "ucalculatesunangle.h"
#include "ucleanup.h"
#include "udate.h"
#include "utimecolumns.h"
#include "utimeshift.h"
#include "uvaluecolumns.h"
#include "window_fixture.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>
#include <vector>

using namespace sunvera;

namespace {

std::string Example(const std::string& name) {
    return std::string(EXAMPLES_DIR) + "/" + name;
}

// The mnemonic letter of a caption ("&File" gives 'f'), 0 without one.
char Mnemonic(const QString& caption) {
    const qsizetype at = caption.indexOf('&');
    return at >= 0 && at + 1 < caption.size() ? static_cast<char>(caption.at(at + 1).toLower().toLatin1()) : 0;
}

class TDesktopTest : public TWindowTest {
protected:
    void SetUp() override {
        StartWindow(RealPlenwick());
        frm->Run.TempFolder = folder.Folder();
    }
    virtual bool RealPlenwick() const { return false; }
    void TearDown() override { TFileDialog::SetAnswerer({}); }

    // Shows the window and makes it the active one, which keyboard shortcuts need.
    void ShowActive() {
        frm->show();
        frm->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(frm.get()));
    }

    // Every file dialog answers with the next path of the queue (an empty one cancels) and is recorded.
    void AnswerDialogs(std::vector<std::string> paths) {
        m_answers = std::move(paths);
        shown.clear();
        TFileDialog::SetAnswerer([this](TFileDialog& dialog) {
            shown.push_back(dialog);
            if (m_answers.empty()) {
                return false;
            }
            dialog.FileName = m_answers.front();
            m_answers.erase(m_answers.begin());
            return !dialog.FileName.empty();
        });
    }

    // Closes the window (the settings are written) and starts it again in the same folder.
    void Restart() {
        frm->FormClose();
        StartAgain();
    }
    // Creates the window anew in the same folder (the one before goes without writing anything).
    void StartAgain() {
        frm.reset();
        frm = std::make_unique<TFrmMain>(folder.ExecutablePath());
        frm->Run.TempFolder = folder.Folder();
        ASSERT_TRUE(frm->FormCreate());
    }

    std::vector<TFileDialog> shown;
    TRecordingMessages rec;

private:
    std::vector<std::string> m_answers;
};

// With the real background program, for the tests that simulate.
class TDesktopSimulateTest : public TDesktopTest {
protected:
    bool RealPlenwick() const override { return true; }
};

} // namespace

TEST_F(TDesktopTest, EveryMenuOpensByItsMnemonicAndEveryItemHasItsOwnLetter) {
    ShowActive();
    const QList<QAction*> menus = frm->menuBar()->actions();
    ASSERT_GE(menus.size(), 2);
    std::set<char> menuLetters;
    for (QAction* menuAction : menus) {
        QMenu* menu = menuAction->menu();
        SCOPED_TRACE(menuAction->text().toStdString());
        const char letter = Mnemonic(menuAction->text());
        ASSERT_NE(letter, 0) << "no mnemonic";
        EXPECT_TRUE(menuLetters.insert(letter).second) << "letter used twice in the menu bar";
        QTest::keyClick(frm.get(), static_cast<Qt::Key>(Qt::Key_A + (letter - 'a')), Qt::AltModifier);
        EXPECT_TRUE(QTest::qWaitFor([&] { return menu->isVisible(); }, 2000));
        std::set<char> itemLetters;
        for (QAction* item : menu->actions()) {
            if (item->isSeparator() || !item->isVisible()) {
                continue;
            }
            const char itemLetter = Mnemonic(item->text());
            EXPECT_NE(itemLetter, 0) << item->text().toStdString();
            EXPECT_TRUE(itemLetters.insert(itemLetter).second) << item->text().toStdString();
        }
        menu->close();
        (void)QTest::qWaitFor([&] { return !menu->isVisible(); }, 2000);
    }
    // Simulate by its mnemonic: the message that asks for own PV data first.
    QTest::keyClick(frm.get(), Qt::Key_M, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !rec.Messages.empty(); }, 2000));
    EXPECT_EQ(rec.TextsOf(TMessageKind::Error), std::vector<std::string>{"Load own PV data first"});
}

TEST_F(TDesktopTest, ShortcutsFireTheirCommandsWhereverTheFocusIs) {
    ShowActive();
    AnswerDialogs({});
    struct TCase {
        QKeySequence Keys;
        QAction* Command;
        const char* Dialog; // the title of the dialog the command opens
    } cases[] = {
        {QKeySequence(Qt::CTRL | Qt::Key_O), Widget<QAction>(*frm, "MIOpenOwnPVData"),
         "Open file with own PV power data"},
        {QKeySequence(Qt::CTRL | Qt::Key_S), Widget<QAction>(*frm, "MISaveSettings"), "Save Settings"},
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), Widget<QAction>(*frm, "MISaveSettings"), "Save Settings"},
        {QKeySequence(Qt::CTRL | Qt::Key_L), Widget<QAction>(*frm, "MILoadSettings"), "Load Settings"},
        {QKeySequence(Qt::Key_F1), Widget<QAction>(*frm, "MIAbout"), nullptr},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Keys.toString().toStdString());
        shown.clear();
        QSignalSpy fired(c.Command, &QAction::triggered);
        // The window without a file dialog is the About window, which is closed once it is up.
        bool aboutShown = false;
        if (c.Dialog == nullptr) {
            QTimer::singleShot(0, frm.get(), [&] {
                auto* about = frm->findChild<TFrmAbout*>();
                aboutShown = QTest::qWaitForWindowActive(about);
                about->reject();
            });
        }
        Widget<TLabeledEdit>(*frm, "EdPVTilt")->setFocus();
        QTest::keySequence(Widget<TLabeledEdit>(*frm, "EdPVTilt"), c.Keys);
        EXPECT_EQ(fired.count(), 1);
        if (c.Dialog != nullptr) {
            ASSERT_EQ(shown.size(), 1u);
            EXPECT_EQ(shown[0].Title, c.Dialog);
        } else {
            EXPECT_TRUE(aboutShown);
            // The main window is active again after the modal window.
            frm->activateWindow();
            ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == frm.get(); }));
        }
    }
    QSignalSpy simulate(Widget<QPushButton>(*frm, "BtSimulate"), &QPushButton::clicked);
    QTest::keyClick(Widget<QLineEdit>(*frm, "EdAlbedo"), Qt::Key_F5);
    EXPECT_EQ(simulate.count(), 1);
    EXPECT_EQ(rec.TextsOf(TMessageKind::Error), std::vector<std::string>{"Load own PV data first"});

    // Ctrl+Q closes the window as its close box does: the stop signal is written.
    QTest::keySequence(Widget<QLineEdit>(*frm, "EdAlbedo"), QKeySequence(Qt::CTRL | Qt::Key_Q));
    EXPECT_FALSE(frm->isVisible());
    EXPECT_EQ(folder.ReadLines("Input.txt"), std::vector<std::string>{"0"});
}

TEST_F(TDesktopTest, SaveSettingsAddsPvToANameWithoutExtension) {
    struct TCase {
        const char* Typed;
        const char* Saved;
    } cases[] = {
        {"roof", "roof.pv"}, {"roof.pv", "roof.pv"}, {"barn.ini", "barn.ini"}, {"old.plant/barn", "old.plant/barn.pv"}};
    std::filesystem::create_directory(folder.Path("old.plant"));
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Typed);
        std::filesystem::remove(folder.Path(c.Saved));
        AnswerDialogs({folder.Path(c.Typed)});
        Widget<QAction>(*frm, "MISaveSettings")->trigger();
        EXPECT_EQ(frm->Document().Options.PVSettingsPath, folder.Path(c.Saved));
        EXPECT_TRUE(std::filesystem::is_regular_file(folder.Path(c.Saved)));
        EXPECT_EQ(frm->windowTitle().toStdString(), "Sunvera - " + std::filesystem::path(c.Saved).filename().string())
            << "the title follows the name saved under";
    }
    EXPECT_FALSE(std::filesystem::exists(folder.Path("roof")));
}

TEST_F(TDesktopTest, RecentFilesAndLastFoldersSurviveARestart) {
    std::filesystem::create_directories(folder.Path("plants"));
    std::filesystem::create_directories(folder.Path("logs"));
    std::filesystem::copy_file(Example("own_pv_power_2024-06-21.csv"), folder.Path("logs/day.csv"));
    // Keys of other programs in the same sections stay.
    folder.WriteFile("PV.ini", "[Recent files]\nPinned=keep me\n[Last folders]\nOther Tool=/srv/other/\n");
    StartAgain();
    AnswerDialogs({folder.Path("logs/day.csv"), folder.Path("plants/roof")});
    Widget<QAction>(*frm, "MIOpenOwnPVData")->trigger();
    ASSERT_GT(frm->Document().OwnPVData.Count, 0);
    Widget<QAction>(*frm, "MISaveSettings")->trigger();
    ASSERT_EQ(frm->RecentFiles->Items().size(), 2u);

    Restart();
    const std::vector<TRecentFile>& items = frm->RecentFiles->Items();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].Path, folder.Path("plants/roof.pv"));
    EXPECT_EQ(items[0].Kind, TRecentKind::PlantFile);
    EXPECT_EQ(items[1].Path, folder.Path("logs/day.csv"));
    EXPECT_EQ(items[1].Kind, TRecentKind::OwnPVData);
    emit Widget<QMenu>(*frm, "MIRecentFiles")->aboutToShow();
    const QList<QAction*> entries = Widget<QMenu>(*frm, "MIRecentFiles")->actions();
    ASSERT_EQ(entries.size(), 2);
    EXPECT_EQ(entries[0]->text().toStdString(), "&1 roof.pv (plant file)");
    EXPECT_EQ(entries[1]->text().toStdString(), "&2 day.csv (own PV data)");
    EXPECT_EQ(entries[1]->statusTip().toStdString(), folder.Path("logs/day.csv"));

    // The entries load their files; the own PV data file goes to the top again.
    entries[1]->trigger();
    EXPECT_GT(frm->Document().OwnPVData.Count, 0);
    EXPECT_EQ(frm->RecentFiles->Items()[0].Path, folder.Path("logs/day.csv"));
    entries[0]->trigger();
    EXPECT_EQ(frm->windowTitle().toStdString(), "Sunvera - roof.pv");

    // Each kind of dialog starts in its own last folder, also without a preset file.
    frm->Document().Options.OwnPVDataPath.clear();
    frm->Document().Options.PVSettingsPath.clear();
    AnswerDialogs({});
    Widget<QAction>(*frm, "MIOpenOwnPVData")->trigger();
    Widget<QAction>(*frm, "MILoadSettings")->trigger();
    Widget<QAction>(*frm, "MICleanUpDataFile")->trigger();
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0].InitialDir, folder.Path("logs/"));
    EXPECT_EQ(shown[1].InitialDir, folder.Path("plants/"));
    EXPECT_NE(shown[2].InitialDir, folder.Path("plants/")) << "a kind never used has no last folder";

    frm->FormClose();
    const TIniFile ini(folder.Path("PV.ini"));
    EXPECT_EQ(ini.ReadString("Recent files", "Pinned", ""), "keep me");
    EXPECT_EQ(ini.ReadString("Last folders", "Other Tool", ""), "/srv/other/");
    EXPECT_EQ(ini.ReadString("Last folders", "Settings", ""), folder.Path("plants/"));
}

TEST_F(TDesktopTest, ARecentFileThatIsGoneIsReportedAndLeavesTheList) {
    const std::string gone = folder.Path("gone.pv");
    frm->RecentFiles->Add(gone, TRecentKind::PlantFile);
    emit Widget<QMenu>(*frm, "MIRecentFiles")->aboutToShow();
    ASSERT_EQ(Widget<QMenu>(*frm, "MIRecentFiles")->actions().size(), 1);
    Widget<QMenu>(*frm, "MIRecentFiles")->actions()[0]->trigger();
    EXPECT_EQ(rec.TextsOf(TMessageKind::Error), std::vector<std::string>{gone + "\r\rdoes not exist any more."});
    EXPECT_TRUE(frm->RecentFiles->Items().empty());
}

TEST(TFrmMainWorkDir, IsTheProgramFolderWhenWritableElseTheUserDataFolder) {
    EnsureQApplication();
    TProgramFolder writable;
    EXPECT_EQ(TFrmMain::ChooseWorkDir(writable.ExecutablePath()), writable.Folder());
    // A folder that does not exist cannot take "PV.ini" either: the data folder, made on demand.
    QStandardPaths::setTestModeEnabled(true);
    const QString location = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QDir(location).removeRecursively();
    const std::string data = TFrmMain::ChooseWorkDir(QStringLiteral("/no/such/folder/Sunvera"));
    EXPECT_EQ(data, location.toStdString() + "/");
    EXPECT_TRUE(std::filesystem::is_directory(data));
    // An installed copy uses the data folder even where its bin folder is writable (root in /usr/bin).
    TProgramFolder prefix;
    std::filesystem::create_directories(prefix.Folder() + "bin");
    std::filesystem::create_directories(prefix.Folder() + "share/metainfo");
    std::ofstream(prefix.Folder() + "share/metainfo/org.sunvera.Sunvera.metainfo.xml") << "<component/>";
    EXPECT_EQ(TFrmMain::ChooseWorkDir(QString::fromStdString(prefix.Folder() + "bin/Sunvera")),
              location.toStdString() + "/");
    QDir(location).removeRecursively();
    QStandardPaths::setTestModeEnabled(false);
}

TEST_F(TDesktopSimulateTest, TheFocusStaysWhereTheUserLeftItOverASimulation) {
    ShowActive();
    frm->LoadPV(Example("sample_plant.pv"));
    AnswerDialogs({Example("own_pv_power_2024-06-21.csv")});
    Widget<QAction>(*frm, "MIOpenOwnPVData")->trigger();
    ASSERT_GT(frm->Document().OwnPVData.Count, 200);
    struct TCase {
        const char* Name;
        QWidget* Focus;
        Qt::Key Key;
    } cases[] = {{"tilt edit, F5", Widget<TLabeledEdit>(*frm, "EdPVTilt"), Qt::Key_F5},
                 {"Simulate button, space", Widget<QPushButton>(*frm, "BtSimulate"), Qt::Key_Space}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        frm->Document().Simulated = false;
        c.Focus->setFocus();
        Widget<TLabeledEdit>(*frm, "EdPVTilt")->setCursorPosition(1);
        QTest::keyClick(c.Focus, c.Key);
        ASSERT_TRUE(QTest::qWaitFor([&] { return frm->Document().Simulated && !frm->SimulationRunning(); }, 30000))
            << (rec.Messages.empty() ? "" : rec.Messages[0].Text);
        EXPECT_EQ(QApplication::focusWidget(), c.Focus);
        EXPECT_FALSE(Widget<TLabeledEdit>(*frm, "EdMaxInverterPower")->hasSelectedText());
        EXPECT_FALSE(Widget<TLabeledEdit>(*frm, "EdPVTilt")->hasSelectedText());
        EXPECT_EQ(Widget<TLabeledEdit>(*frm, "EdPVTilt")->cursorPosition(), 1);
    }
}

TEST_F(TDesktopTest, TabOrderFollowsThePanelRowByRow) {
    ShowActive();
    Widget<TLabeledEdit>(*frm, "EdLatitude")->setFocus();
    const QWidget* expected[] = {
        Widget<TLabeledEdit>(*frm, "EdLongitude"), Widget<TLabeledEdit>(*frm, "EdAltitude"),
        Widget<TLabeledEdit>(*frm, "EdPVAzimuth"), Widget<TLabeledEdit>(*frm, "EdTemperature"),
        Widget<TLabeledEdit>(*frm, "EdWindSpeed"), Widget<TLabeledEdit>(*frm, "EdInverterEfficiency"),
        Widget<TLabeledEdit>(*frm, "EdPVTilt"),    Widget<TLabeledEdit>(*frm, "EdPVPeakPower")};
    for (const QWidget* next : expected) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), next) << next->metaObject()->className();
    }
}

TEST_F(TDesktopTest, EveryControlOfThePanelAndTheTimeFormatsHasAHint) {
    ShowActive();
    Widget<TPageControl>(*frm, "PCCurves")->setCurrentWidget(Widget<QWidget>(*frm, "TSTimeFormats"));
    std::set<QWidget*> checked;
    for (QWidget* area : {Widget<TLabeledEdit>(*frm, "EdPVTilt")->parentWidget(),
                          Widget<QWidget>(*frm, "TSTimeFormats"), frm->centralWidget()}) {
        for (QWidget* control : area->findChildren<QWidget*>()) {
            // Popups of the combo box are windows of their own; the pages are covered by their tabs.
            if (control->window() != frm.get() || !control->isVisibleTo(frm.get()) ||
                control->inherits("QStackedWidget") || control->inherits("QTabBar") ||
                control->inherits("QTabWidget") || control == Widget<TLabeledEdit>(*frm, "EdPVTilt")->parentWidget()) {
                continue;
            }
            checked.insert(control);
            EXPECT_FALSE(control->statusTip().isEmpty())
                << control->metaObject()->className() << " " << control->objectName().toStdString() << " at "
                << control->mapTo(frm.get(), QPoint(0, 0)).x() << "," << control->mapTo(frm.get(), QPoint(0, 0)).y();
        }
    }
    // The panel alone has more than 50 controls and labels; the loop must have seen them.
    EXPECT_GT(checked.size(), 50u);
}

TEST(TDialogSizes, EveryWindowFitsAScreenOf1366By768) {
    EnsureQApplication();
    TProgramFolder folder;
    folder.AddPlenwick();
    TFrmMain frm(folder.ExecutablePath());
    ASSERT_TRUE(frm.FormCreate());
    TFrmTimeColumns timeColumns(&frm);
    TFrmValueColumns valueColumns(&frm);
    TFrmCalculateSunAngle sunAngle(&frm);
    TFrmTimeShift timeShift(&frm);
    TFrmDate date(frm.Document().Options, &frm);
    TFrmCleanup cleanup(&frm);
    // A work area of 1366 × 768 less a panel of 40 pixels and a title bar of 30.
    const QSize area(1366, 768 - 40 - 30);
    for (QWidget* window :
         std::initializer_list<QWidget*>{&timeColumns, &valueColumns, &sunAngle, &timeShift, &date, &cleanup}) {
        SCOPED_TRACE(window->metaObject()->className());
        window->show();
        QCoreApplication::processEvents();
        EXPECT_LE(window->width(), area.width());
        EXPECT_LE(window->height(), area.height());
        EXPECT_LE(window->minimumSizeHint().height(), area.height());
        window->hide();
    }
}

// The window opens where it fits: its last place if that lies on the screen, else centred, no
// larger than the screen, with the title bar on it (a 1280 × 720 screen is smaller than the window's
// first size).
TEST(TPlaceMainWindow, FitsTheScreenAndTakesItsLastPlaceWhereThatFits) {
    const QMargins frame(1, 32, 1, 1);
    const QSize wanted(1060, 741);
    const QSize minimum(1060, 524);
    const struct {
        const char* name;
        QRect available;
        QRect saved;
        QRect placed;
    } cases[] = {
        {"large screen, centred", {0, 0, 1600, 1000}, {}, {270, 145, 1060, 741}},
        {"small screen, as high as it is", {0, 0, 1280, 720}, {}, {110, 32, 1060, 687}},
        {"small screen below a panel", {0, 27, 1280, 693}, {}, {110, 59, 1060, 660}},
        {"last place fits", {0, 0, 1600, 1000}, {40, 60, 1200, 800}, {40, 60, 1200, 800}},
        {"last place off the screen", {0, 0, 1280, 720}, {900, 300, 1200, 800}, {110, 32, 1060, 687}},
        {"screen narrower than the minimum: the menu on it", {0, 0, 800, 600}, {}, {1, 32, 1060, 567}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QRect placed = PlaceMainWindow(wanted, minimum, c.saved, c.available, frame);
        EXPECT_EQ(placed, c.placed);
        EXPECT_TRUE(c.available.contains(placed.marginsAdded(frame)) || c.available.width() < minimum.width());
        EXPECT_GE(placed.top() - frame.top(), c.available.top()) << "the title bar on the screen";
    }
}
