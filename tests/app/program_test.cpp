// The program start: without the background program the error box is the only window and the
// exit code is 0; with it the main window runs until it is closed and leaves the stop signal. One
// Sunvera per folder: a second start there is refused.
#include "program.h"

#include "My/files.h"
#include "My/instancelock.h"
#include "app_support.h"
#include "qtmessages.h"
#include "uabout.h"
#include "ucalculatesunangle.h"
#include "ucleanup.h"
#include "udate.h"
#include "umain.h"
#include "utimecolumns.h"
#include "utimeshift.h"
#include "uvaluecolumns.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>

#include <csignal>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace sunvera;

extern char** environ;

namespace {

// The main window while one exists: a top-level widget of its class, shown or not.
TFrmMain* MainWindow() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* main = qobject_cast<TFrmMain*>(w)) {
            return main;
        }
    }
    return nullptr;
}

// Whether a widget of class T exists.
template <class T> bool AnyWidget() {
    const QWidgetList widgets = QApplication::allWidgets();
    return std::any_of(widgets.begin(), widgets.end(), [](QWidget* w) { return qobject_cast<T*>(w) != nullptr; });
}
class TRunWindows : public ::testing::Test {
protected:
    void SetUp() override {
        EnsureQApplication();
        previous = SetMessageHandler(&messages);
    }
    void TearDown() override { SetMessageHandler(previous); }

    TQtMessages messages;
    TMessageHandler* previous = nullptr;
    TProgramFolder folder;
};
} // namespace

TEST_F(TRunWindows, WithoutPlenwickOnlyTheStartErrorAppearsAndTheExitCodeIsZero) {
    QString text;
    bool mainWindowVisible = true;
    int topLevelWindows = -1;
    AnswerNextMessageBox([&](QMessageBox& box) {
        text = box.text();
        mainWindowVisible = MainWindow() && MainWindow()->isVisible();
        topLevelWindows = 0;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            topLevelWindows += w->isVisible() ? 1 : 0;
        }
        box.button(QMessageBox::Ok)->click();
    });
    EXPECT_EQ(RunWindows(folder.ExecutablePath()), 0);
    EXPECT_TRUE(text.startsWith("Unable to start the background program\n\nPlenwick")) << text.toStdString();
    EXPECT_FALSE(mainWindowVisible);
    EXPECT_EQ(topLevelWindows, 1);
    EXPECT_EQ(MainWindow(), nullptr);
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(folder.Path("Input.txt"))));
}

TEST_F(TRunWindows, RunsTheEightWindowsUntilTheMainWindowCloses) {
    folder.AddPlenwick();
    bool allCreated = false;
    bool aboutOverMain = false;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (MainWindow() && MainWindow()->isVisible()) {
            poll.stop();
            TFrmMain* main = MainWindow();
            allCreated = main->findChild<TFrmCalculateSunAngle*>() && main->findChild<TFrmValueColumns*>() &&
                         main->findChild<TFrmDate*>() && main->findChild<TFrmTimeShift*>() &&
                         main->findChild<TFrmTimeColumns*>() && main->findChild<TFrmAbout*>() &&
                         main->findChild<TFrmCleanup*>();
            const auto* about = main->findChild<TFrmAbout*>();
            aboutOverMain = about && about->parentWidget() == main;
            MainWindow()->Run.TempFolder = folder.Folder();
            MainWindow()->close();
        }
    });
    poll.start();
    EXPECT_EQ(RunWindows(folder.ExecutablePath()), 0);
    EXPECT_TRUE(allCreated);
    EXPECT_TRUE(aboutOverMain);
    EXPECT_EQ(folder.ReadAll("Input.txt"), std::string("0") + std::string(LineEnding));
    EXPECT_EQ(folder.ReadLines("Input.log").size(), 1u);
    EXPECT_EQ(MainWindow(), nullptr);
    EXPECT_FALSE(AnyWidget<TFrmAbout>());
}

namespace {

// Starts program with at most one argument; its id, 0 when it could not be started.
pid_t Spawn(const char* program, const char* argument = nullptr) {
    char* argv[] = {const_cast<char*>(program), const_cast<char*>(argument), nullptr};
    pid_t pid = 0;
    return posix_spawn(&pid, program, nullptr, nullptr, argv, environ) == 0 ? pid : 0;
}

// The id of a process that has ended and been collected.
pid_t EndedPid() {
    const pid_t pid = Spawn("/bin/true");
    if (pid > 0) {
        waitpid(pid, nullptr, 0);
    }
    return pid;
}

std::string PidNamed(long long pid) {
    return std::to_string(pid) + " ";
}

} // namespace

// Two Sunveras on one folder would overwrite each other's job and results: while one runs, a second
// start there shows why and ends with code 1 before any window, leaving the first one's files alone.
TEST_F(TRunWindows, ASecondStartInTheFolderOfARunningOneIsRefused) {
    folder.AddPlenwick();
    folder.WriteFile("Input.txt", "job of the running one\r\n");
    folder.WriteFile("Output.txt", "its results\r\n");
    const pid_t other = Spawn("/bin/sleep", "60");
    ASSERT_GT(other, 0);
    const struct {
        const char* Name;
        bool InThisProcess;
    } cases[] = {{"held in this process", true}, {"held by another process", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TInstanceLock running(folder.Path(SunveraLockName));
        if (c.InThisProcess) {
            ASSERT_EQ(running.Take().State, TLockState::Taken);
        } else {
            // The lock names the other process as its own would: with its start.
            folder.WriteFile(SunveraLockName,
                             PidNamed(other) + std::to_string(DefaultLockSystem().Process(other).StartTicks) + "\n");
        }
        const std::string held = folder.ReadAll(SunveraLockName);
        QString text;
        bool windowCreated = true;
        AnswerNextMessageBox([&](QMessageBox& box) {
            text = box.text();
            windowCreated = MainWindow() != nullptr;
            box.button(QMessageBox::Ok)->click();
        });
        EXPECT_EQ(RunProgram(folder.ExecutablePath()), 1);
        EXPECT_EQ(text.toStdString(),
                  "Sunvera is already running in this folder:\n\n" + folder.Folder() + "\n\nClose it first.");
        EXPECT_FALSE(windowCreated);
        EXPECT_EQ(folder.ReadAll("Input.txt"), "job of the running one\r\n");
        EXPECT_EQ(folder.ReadAll("Output.txt"), "its results\r\n");
        EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(folder.Path("Input.log"))));
        EXPECT_EQ(folder.ReadAll(SunveraLockName), held);
    }
    kill(other, SIGKILL);
    waitpid(other, nullptr, 0);
}

// Something else under the lock's name is neither followed nor removed: the start says what to remove.
TEST_F(TRunWindows, ALinkNamedLikeTheLockStopsTheStartWithWhatToRemove) {
    folder.AddPlenwick();
    folder.WriteFile("PV.ini", "[Plant]\r\n");
    std::filesystem::create_symlink(folder.Path("PV.ini"), folder.Path(SunveraLockName));
    QString text;
    AnswerNextMessageBox([&](QMessageBox& box) {
        text = box.text();
        box.button(QMessageBox::Ok)->click();
    });
    EXPECT_EQ(RunProgram(folder.ExecutablePath()), 1);
    EXPECT_EQ(text.toStdString(), "Sunvera cannot start in this folder:\n\n" + folder.Folder() + "\n\n" +
                                      folder.Path(SunveraLockName) + " is not a lock file of this program; remove it.");
    EXPECT_EQ(folder.ReadAll("PV.ini"), "[Plant]\r\n");
    EXPECT_TRUE(std::filesystem::is_symlink(folder.Path(SunveraLockName)));
}

// A crashed run left its lock behind: the next start takes it over, holds the folder while it runs,
// and at the end neither its own lock nor that of the Plenwick it killed stays.
TEST_F(TRunWindows, TakesOverTheLockOfACrashedRunAndLeavesNoneBehind) {
    folder.AddRealPlenwick();
    const pid_t ended = EndedPid();
    ASSERT_GT(ended, 0);
    folder.WriteFile(SunveraLockName, PidNamed(ended) + "1\n");
    std::string whileRunning;
    bool plenwickLocked = false;
    QTimer poll;
    poll.setInterval(10);
    QElapsedTimer waited;
    waited.start();
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (!MainWindow() || !MainWindow()->isVisible()) {
            return;
        }
        plenwickLocked = QFileInfo::exists(QString::fromStdString(folder.Path(PlenwickLockName)));
        if (plenwickLocked || waited.elapsed() > 10000) {
            poll.stop();
            whileRunning = folder.ReadAll(SunveraLockName);
            MainWindow()->Run.TempFolder = folder.Folder();
            MainWindow()->close();
        }
    });
    poll.start();
    EXPECT_EQ(RunProgram(folder.ExecutablePath()), 0);
    EXPECT_TRUE(whileRunning.starts_with(PidNamed(getpid()))) << whileRunning;
    EXPECT_TRUE(plenwickLocked) << "Plenwick took no lock of its own";
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(folder.Path(SunveraLockName))));
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(folder.Path(PlenwickLockName))));
}

// Where the program folder cannot be written, the exchange files live in the user's data folder:
// that is the folder locked.
TEST_F(TRunWindows, LocksTheDataFolderWhereTheProgramFolderCannotBeWritten) {
    // A data folder of its own: other window tests clear theirs while this one runs.
    const QString name = QCoreApplication::applicationName();
    QCoreApplication::setApplicationName(QStringLiteral("sunvera-program-test"));
    QStandardPaths::setTestModeEnabled(true);
    const QString location = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QDir(location).removeRecursively();
    const QString program = QStringLiteral("/no/such/folder/Sunvera");
    const std::string dataFolder = location.toStdString() + "/";
    const std::string lockPath = dataFolder + SunveraLockName;
    bool lockedThere = false;
    AnswerNextMessageBox([&](QMessageBox& box) {
        lockedThere = std::filesystem::exists(lockPath);
        box.button(QMessageBox::Ok)->click();
    });
    EXPECT_EQ(RunProgram(program), 0) << "no Plenwick beside it: the start's own error";
    EXPECT_TRUE(lockedThere);
    EXPECT_FALSE(std::filesystem::exists(lockPath));

    TInstanceLock running(lockPath);
    ASSERT_EQ(running.Take().State, TLockState::Taken);
    QString text;
    AnswerNextMessageBox([&](QMessageBox& box) {
        text = box.text();
        box.button(QMessageBox::Ok)->click();
    });
    EXPECT_EQ(RunProgram(program), 1);
    EXPECT_EQ(text.toStdString(),
              "Sunvera is already running in this folder:\n\n" + dataFolder + "\n\nClose it first.");
    running.Release();
    QDir(location).removeRecursively();
    QStandardPaths::setTestModeEnabled(false);
    QCoreApplication::setApplicationName(name);
}
