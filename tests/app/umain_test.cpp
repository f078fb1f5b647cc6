// The main window: start with and without the background program, layout on resize, status-bar
// hints, the default button, and the stop signal at close.
#include "umain.h"

#include "document/plantdocument.h"

#include "My/datetime.h"
#include "My/files.h"
#include "app_support.h"
#include "keypress.h"
#include "recording_messages.h"

#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTabWidget>
#include <QTest>
#include <filesystem>
#include <gtest/gtest.h>

using namespace sunvera;

namespace {
// Adjacent literals are joined into one string, with the platform's program name in the middle.
// The whole text is compared, so spacing and the number of carriage returns count.
const char* const StartError = "Unable to start the background program\r\r"
#ifdef _WIN32
                               "Plenwick.exe"
#else
                               "Plenwick"
#endif
                               "\r\r\rMake sure that this program is available in the same directory as this program.";

// Plenwick is not placed in SetUp, because one test needs a folder without it. Tests that go
// through several cases build a folder of their own for each.
class TFrmMainTest : public ::testing::Test {
protected:
    void SetUp() override { EnsureQApplication(); }

    // A started main window on the program folder, with the stand-in beside it.
    std::unique_ptr<TFrmMain> Started() {
        // The order matters: the program must be in the folder and TempFolder set before
        // FormCreate, which looks for the one and uses the other.
        folder.AddPlenwick();
        auto frm = std::make_unique<TFrmMain>(folder.ExecutablePath());
        frm->Run.TempFolder = folder.Folder(); // no stale folders there
        EXPECT_TRUE(frm->FormCreate());
        return frm;
    }

    // Only the width is waited for, so callers that do not care about the height pass 0. The
    // result of the wait is dropped: after 2 seconds without success the caller's own checks fail
    // and show the real size. The last call handles events still queued, such as layout changes.
    static void Settle(TFrmMain& frm, QSize clientSize) {
        (void)QTest::qWaitFor([&] { return frm.width() == clientSize.width(); }, 2000);
        QCoreApplication::processEvents();
    }

    TProgramFolder folder;
};

// Gives the rectangle of a widget in the coordinates of client, so that widgets with different
// parents can be compared. Qt requires client to be an ancestor of the widget.
QRect InClient(const QWidget* w, const QWidget* client) {
    return QRect(w->mapTo(client, QPoint(0, 0)), w->size());
}
} // namespace

TEST_F(TFrmMainTest, StartsPlenwickFromItsFolderAndDeletesStaleExchangeFiles) {
    // Four leftovers of an earlier run. The start must delete Input.txt and Output.txt and leave
    // Output.log and GHI.txt alone.
    folder.WriteFile("Input.txt", "old job\n");
    folder.WriteFile("Output.txt", "2024-01-01 12:00:00\t1.5\n");
    folder.WriteFile("Output.log", "done\n");
    folder.WriteFile("GHI.txt", "2024-01-01 12:00:00\t800\n");
    // Taken before the start; together with Now() at the end it brackets StartTime without
    // assuming how long the start takes.
    const TDateTime before = Now();
    auto frm = Started();

    EXPECT_EQ(frm->Run.WorkDir, folder.Folder());
    EXPECT_EQ(NoFileName(frm->Link().Path()), folder.Folder());
    ASSERT_NE(frm->Link().Process(), nullptr);
    EXPECT_EQ(frm->Link().Process()->state(), QProcess::Running);
    EXPECT_EQ(frm->Link().Process()->program().toStdString(), frm->Link().Path());
    EXPECT_FALSE(std::filesystem::exists(folder.Path("Input.txt")));
    EXPECT_FALSE(std::filesystem::exists(folder.Path("Output.txt")));
    EXPECT_TRUE(std::filesystem::exists(folder.Path("Output.log")));
    EXPECT_TRUE(std::filesystem::exists(folder.Path("GHI.txt")));
    EXPECT_FALSE(frm->Run.StartupPhase);
    EXPECT_FALSE(frm->Document().Simulated);
    ASSERT_NE(&frm->Document().OwnPVData, nullptr);
    EXPECT_EQ(frm->Document().OwnPVData.Count, 0);
    ASSERT_NE(&frm->Document().ModuleEfficiencyCurve, nullptr);
    EXPECT_GE(frm->Run.StartTime, before);
    EXPECT_LE(frm->Run.StartTime, Now());
}

TEST_F(TFrmMainTest, MissingPlenwickGivesTheStartErrorAndNoMainWindow) {
    // A program of that name in the current folder or on the search path must not be taken.
    TProgramFolder elsewhere;
    // The decoy is put where a lookup by bare name would find it. The window's own folder stays
    // without Plenwick, so a successful start would mean that the decoy was run.
    elsewhere.AddPlenwick();
    const QString oldDir = QDir::currentPath();
    const QByteArray oldPath = qgetenv("PATH");
    QDir::setCurrent(QString::fromStdString(elsewhere.Folder()));
    qputenv("PATH", QByteArray::fromStdString(elsewhere.Folder()) + ":" + oldPath);

    TRecordingMessages rec;
    TFrmMain frm(folder.ExecutablePath());
    const bool started = frm.FormCreate();

    // The current folder and PATH belong to the whole process. They are restored before the first
    // check, so that a failing ASSERT cannot leave them changed for later tests.
    QDir::setCurrent(oldDir);
    qputenv("PATH", oldPath);
    EXPECT_FALSE(started);
    EXPECT_EQ(frm.Link().Process(), nullptr);
    // The flag stays set after a failed start; a successful one clears it.
    EXPECT_TRUE(frm.Run.StartupPhase);
    EXPECT_FALSE(frm.isVisible());
    ASSERT_EQ(rec.Messages.size(), 1u);
    EXPECT_EQ(rec.Messages[0].Kind, TMessageKind::Error);
    EXPECT_EQ(rec.Messages[0].Text, StartError);
    EXPECT_EQ(rec.Messages[0].Title, "Error");
}

// The offscreen screen (800 × 800) is narrower than the window: it keeps its minimum width with its
// menu and title bar on the screen.
TEST_F(TFrmMainTest, AppearsAtDesignHeightWidenedToTheMinimumWidthOnTheScreen) {
    auto frm = Started();
    frm->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frm.get()));
    Settle(*frm, {1060, 0});
    EXPECT_EQ(frm->width(), 1060);
    EXPECT_EQ(frm->height(), 741);
    EXPECT_EQ(frm->windowTitle(), "Sunvera");
    const QRect area = frm->screen()->availableGeometry();
    // Left, top and bottom are compared but not the right edge, since 1060 pixels cannot fit on a
    // screen 800 wide.
    EXPECT_GE(frm->frameGeometry().left(), area.left());
    EXPECT_GE(frm->frameGeometry().top(), area.top());
    EXPECT_LE(frm->frameGeometry().bottom(), area.bottom());
    EXPECT_EQ(Widget<TPageControl>(*frm, "PCCurves")->currentWidget(), Widget<QWidget>(*frm, "TSTimeFormats"));
    EXPECT_TRUE(
        Widget<TPageControl>(*frm, "PCCurves")
            ->isTabVisible(Widget<TPageControl>(*frm, "PCCurves")->indexOf(Widget<QWidget>(*frm, "TSInsolation"))));
}

TEST_F(TFrmMainTest, SpringsBackToTheMinimumClientSize) {
    auto frm = Started();
    frm->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frm.get()));
    QWidget* client = frm->centralWidget();
    // The central widget begins right below the menu bar, so its y is the height the menu takes
    // from the window.
    const int menuHeight = client->y();
    const int statusHeight = Widget<QStatusBar>(*frm, "StatusBar")->height();
    // Asked and Client leave out the menu but include the status bar. The cases fall short in both
    // directions, in height only and in width only: 1300 x 450 keeps its width and grows to 1300 x
    // 500, while 900 x 700 becomes 1060 x 700.
    struct TCase {
        QSize Asked, Client;
    } cases[] = {{{800, 400}, {1060, 500}}, {{1300, 450}, {1300, 500}}, {{900, 700}, {1060, 700}}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Asked.width() << "x" << c.Asked.height());
        // resize sets the size of the whole window, so the menu height is added to reach the
        // client height asked for. The window may correct the size later, which is why the checks
        // wait.
        frm->resize(c.Asked.width(), c.Asked.height() + menuHeight);
        (void)QTest::qWaitFor(
            [&] { return frm->width() == c.Client.width() && frm->height() == c.Client.height() + menuHeight; }, 2000);
        QCoreApplication::processEvents();
        EXPECT_EQ(frm->width(), c.Client.width());
        EXPECT_EQ(frm->height() - menuHeight, c.Client.height());
        // The diagram starts at y = 312 and ends at the status bar. With a client height of 500
        // and a status bar of 20, say, it is 500 - 312 - 20 = 168 pixels high.
        EXPECT_EQ(Widget<TImage>(*frm, "ImagePower")->geometry(),
                  QRect(0, 312, c.Client.width(), c.Client.height() - 312 - statusHeight));
    }
}

TEST_F(TFrmMainTest, PowerDiagramFillsTheBottomAndPagesTheWidthRightOfThePanel) {
    auto frm = Started();
    frm->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frm.get()));
    QWidget* client = frm->centralWidget();
    const QRect tilt = InClient(Widget<TLabeledEdit>(*frm, "EdPVTilt"), client);
    // x plus width is the first pixel past the edit; QRect::right() would be one less. It is
    // measured once, before the resizing, so the checks also require the panel to keep its place
    // at all four widths.
    const int panelRight = tilt.x() + tilt.width();
    for (int clientWidth : {1060, 1100, 1500, 2560}) {
        SCOPED_TRACE(clientWidth);
        frm->resize(clientWidth, 800);
        Settle(*frm, {clientWidth, 0});
        const int clientHeight = frm->height() - client->y();
        const int imageHeight = clientHeight - 312 - Widget<QStatusBar>(*frm, "StatusBar")->height();
        EXPECT_EQ(Widget<TImage>(*frm, "ImagePower")->geometry(), QRect(0, 312, clientWidth, imageHeight));
        // The bitmap must be resized with the widget, or the diagram would be drawn at the old
        // size.
        EXPECT_EQ(Widget<TImage>(*frm, "ImagePower")->Bitmap.size(), QSize(clientWidth, imageHeight));
        EXPECT_EQ(Widget<TImage>(*frm, "ImagePower")->Bitmap.format(), QImage::Format_RGB888);
        // No gap between the panel and the pages at any width: 10 pixels on either side of them.
        EXPECT_EQ(Widget<TPageControl>(*frm, "PCCurves")->geometry(),
                  QRect(panelRight + 10, 10, clientWidth - panelRight - 20, 292));
    }
}

TEST_F(TFrmMainTest, ControlsOfThePanelOverlapNeitherEachOtherNorThePagesNorTheDiagram) {
    auto frm = Started();
    frm->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frm.get()));
    Settle(*frm, {1060, 0});
    QWidget* client = frm->centralWidget();
    QWidget* panel = Widget<TLabeledEdit>(*frm, "EdPVTilt")->parentWidget();
    // Direct children only: a nested widget lies inside its parent and would be taken for an
    // overlap. Hidden children are included too, as findChildren does not look at visibility.
    QList<QWidget*> controls = panel->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    // These two labels are added by hand and so must not be direct children of the panel; listed
    // twice, a label would overlap itself.
    controls.push_back(Widget<QLabel>(*frm, "LbPower"));
    controls.push_back(Widget<QLabel>(*frm, "LbRedCurves"));
    const QRect pages = Widget<TPageControl>(*frm, "PCCurves")->geometry();
    for (qsizetype i = 0; i < controls.size(); ++i) {
        const QRect r = InClient(controls[i], client);
        SCOPED_TRACE(controls[i]->metaObject()->className());
        // right() and bottom() name the last pixel inside the rectangle, so a control that touches
        // the pages or the diagram without covering them still passes.
        EXPECT_LT(r.right(), pages.left());
        EXPECT_LT(r.bottom(), 312);
        // Starting at i + 1 compares each pair once and no control with itself.
        for (qsizetype j = i + 1; j < controls.size(); ++j) {
            EXPECT_FALSE(r.intersects(InClient(controls[j], client)))
                << controls[j]->metaObject()->className() << " at " << r.x() << "," << r.y();
        }
    }
}

TEST_F(TFrmMainTest, StatusBarShowsTheHintOfTheControlUnderTheMouse) {
    auto frm = Started();
    frm->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frm.get()));
    // The edit and its label are separate widgets under the mouse and must both give the same
    // hint.
    struct TCase {
        QWidget* Control;
        const char* Hint;
    } cases[] = {
        {Widget<TLabeledEdit>(*frm, "EdPVTilt"), "Angle between solar cell plane and horizontal plane"},
        {Widget<TLabeledEdit>(*frm, "EdPVTilt")->EditLabel, "Angle between solar cell plane and horizontal plane"},
        {Widget<TImage>(*frm, "ImagePower"), "PV power in kW"},
        {Widget<QLineEdit>(*frm, "EdMinTimeSteps"),
         "Minimum time interval in seconds. Data points in between will be ignored.  Disable with zero."},
        {Widget<QWidget>(*frm, "TSTimeFormats"), "Set time zones BEFORE loading data"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Hint);
        // Aims 3 pixels inside the lower right corner: in a control of 120 x 20 the point is (117,
        // 17).
        QTest::mouseMove(c.Control, QPoint(c.Control->width() - 3, c.Control->height() - 3));
        (void)QTest::qWaitFor(
            [&] { return Widget<QStatusBar>(*frm, "StatusBar")->currentMessage() == QString::fromUtf8(c.Hint); }, 1000);
        // The wait above drops its result, so a hint that does not come within a second fails
        // here, with both texts in the report.
        EXPECT_EQ(Widget<QStatusBar>(*frm, "StatusBar")->currentMessage().toStdString(), c.Hint);
    }
    // A menu item's hint shows while it is selected; "About" is the last visible item of "Extras".
    frm->menuBar()->setActiveAction(Widget<QMenu>(*frm, "MIExtras")->menuAction());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Widget<QMenu>(*frm, "MIExtras")));
    // With no item selected yet, the Up key wraps round to the last one.
    QTest::keyClick(Widget<QMenu>(*frm, "MIExtras"), Qt::Key_Up);
    EXPECT_EQ(Widget<QMenu>(*frm, "MIExtras")->activeAction(), Widget<QAction>(*frm, "MIAbout"));
    EXPECT_EQ(Widget<QStatusBar>(*frm, "StatusBar")->currentMessage().toStdString(),
              "Some background of this software and licence information");
    // An open popup menu keeps taking mouse and keyboard input, so it is closed before the test
    // ends.
    Widget<QMenu>(*frm, "MIExtras")->close();
}

TEST_F(TFrmMainTest, EnterPressesSimulateUnlessTheEditFilterDropsIt) {
    auto frm = Started();
    frm->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frm.get()));
    // The spy adds up clicks over the whole test. The second check therefore expects 1 again: the
    // dropped Enter must add nothing.
    QSignalSpy clicks(Widget<QPushButton>(*frm, "BtSimulate"), &QPushButton::clicked);
    Widget<QLineEdit>(*frm, "EdAlbedo")->setFocus();
    QTest::keyClick(Widget<QLineEdit>(*frm, "EdAlbedo"), Qt::Key_Return);
    EXPECT_EQ(clicks.count(), 1);

    // The filter gets the key by reference, and setting it to 0 drops it. Enter arrives as '\r';
    // other keys pass unchanged.
    OnKeyPress(Widget<QLineEdit>(*frm, "EdAlbedo"), [](char& key) { key = key == '\r' ? 0 : key; });
    QTest::keyClick(Widget<QLineEdit>(*frm, "EdAlbedo"), Qt::Key_Return);
    EXPECT_EQ(clicks.count(), 1);
}

TEST_F(TFrmMainTest, CloseWritesTheStopSignalAndEndsPlenwick) {
    struct TCase {
        const char* Name;
        bool LogExists;
    } cases[] = {{"earlier log", true}, {"no log yet", false}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Declared before the window, so the window is destroyed first and its folder is still
        // there until then.
        TProgramFolder fresh;
        fresh.AddPlenwick();
        if (c.LogExists) {
            fresh.WriteFile("Input.log", "1.1.2024 10:00:00\n1.1.2024 10:05:00\n");
        }
        TFrmMain frm(fresh.ExecutablePath());
        frm.Run.TempFolder = fresh.Folder();
        ASSERT_TRUE(frm.FormCreate());
        // Written after FormCreate, which would have deleted it. It plays the last job, which the
        // stop signal must replace entirely and not extend.
        fresh.WriteFile("Input.txt", "job of the last simulation\nEND\n");
        // Kept now, because Process() is null after the close and the id could no longer be asked
        // for.
        const long long pid = frm.Link().Process()->processId();
        frm.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&frm));
        frm.close();

        EXPECT_EQ(fresh.ReadAll("Input.txt"), std::string("0") + std::string(LineEnding));
        const auto log = fresh.ReadLines("Input.log");
        // Unlike Input.txt, the log is appended to: two earlier lines and the new one make 3, and
        // without a log the new line stands alone. The ASSERT also guards back() on an empty list.
        ASSERT_EQ(log.size(), c.LogExists ? 3u : 1u);
        EXPECT_FALSE(log.back().empty());
        EXPECT_EQ(frm.Link().Process(), nullptr);
        EXPECT_FALSE(ProcessRunning(pid));
    }
}

TEST_F(TFrmMainTest, AnExchangeFileThatCannotBeWrittenIsReportedAndTheCloseGoesOn) {
    // The cases follow the order of the close: Input.txt is written first, then Input.log. If the
    // first is blocked, neither file is written; if the second is blocked, the stop signal is
    // already there. Either way there is one message and Plenwick ends.
    struct TCase {
        const char* Blocked;
        const char* Env;
        bool StopSignalWritten;
    } cases[] = {{"Input.txt", "Open file for writing\r\r", false}, {"Input.log", "Open file for writing\r\r", true}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Blocked);
        TProgramFolder fresh;
        fresh.AddPlenwick();
        TFrmMain frm(fresh.ExecutablePath());
        frm.Run.TempFolder = fresh.Folder();
        ASSERT_TRUE(frm.FormCreate());
        const long long pid = frm.Link().Process()->processId();
        // A folder in the file's place cannot be opened for writing, not even by an administrator.
        std::filesystem::create_directory(fresh.Path(c.Blocked));
        // Created after the start, so it holds the messages of the close alone.
        TRecordingMessages rec;
        frm.FormClose();

        ASSERT_EQ(rec.Messages.size(), 1u);
        EXPECT_EQ(rec.Messages[0].Title, "IOError");
        // A prefix test: the message must begin with the action and the full path. What follows is
        // left open and printed if the check fails.
        EXPECT_EQ(rec.Messages[0].Text.rfind(c.Env + fresh.Path(c.Blocked) + "\r\r", 0), 0u) << rec.Messages[0].Text;
        // Asks for a regular file and not for mere existence, because the blocking folder carries
        // the same name.
        EXPECT_EQ(std::filesystem::is_regular_file(fresh.Path("Input.txt")), c.StopSignalWritten);
        EXPECT_FALSE(std::filesystem::is_regular_file(fresh.Path("Input.log")));
        EXPECT_EQ(frm.Link().Process(), nullptr);
        EXPECT_FALSE(ProcessRunning(pid));
    }
}

TEST_F(TFrmMainTest, TriggerAppendsTheCurrentDateAndTime) {
    const TFormatSettings saved = FormatSettings;
    // FormatSettings is global, and the log line is written with it. The invariant settings give
    // the fixed form that the pattern below expects, whatever the locale of the machine.
    FormatSettings = InvariantFormatSettings();
    auto frm = Started();
    ASSERT_TRUE(frm->Link().Trigger());
    ASSERT_TRUE(frm->Link().Trigger());
    FormatSettings = saved;
    const auto log = folder.ReadLines("Input.log");
    // Two triggers must give two lines; a log rewritten each time would hold one.
    ASSERT_EQ(log.size(), 2u);
    for (const std::string& line : log) {
        // Checks the form of the line and not the time itself, for example "2024-01-31 09:05:00".
        // The anchors rule out anything before or after it.
        EXPECT_TRUE(QRegularExpression("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d$")
                        .match(QString::fromStdString(line))
                        .hasMatch())
            << line;
    }
}

TEST_F(TFrmMainTest, CompletionMarkChangesWithEveryFinishedJob) {
    auto frm = Started();
    // Asking for the mark before a job has finished is allowed and gives a value with Exists
    // false. It must differ from the mark of the first job, or that job would go unnoticed.
    const TFileAge missing = frm->Link().OutputLogAge();
    EXPECT_FALSE(missing.Exists);
    folder.WriteFile("Output.log", "10:00:00 ok 3\n");
    const TFileAge first = frm->Link().OutputLogAge();
    EXPECT_TRUE(first.Exists);
    EXPECT_NE(first, missing);
    // A second job finished within the same second still changes the mark.
    folder.WriteFile("Output.log", "10:00:00 ok 3\n10:00:00 ok 3\n");
    EXPECT_NE(frm->Link().OutputLogAge(), first);
    // Two readings without a write in between must be equal, or an unchanged log would look like a
    // finished job.
    EXPECT_EQ(frm->Link().OutputLogAge(), frm->Link().OutputLogAge());
}
