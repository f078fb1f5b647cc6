// The program start: without the background program the error box is the only window and the
// exit code is 0; with it the main window runs until it is closed and leaves the stop signal.
#include "program.h"

#include "My/files.h"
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
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {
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
        mainWindowVisible = FrmMain && FrmMain->isVisible();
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
    EXPECT_EQ(FrmMain, nullptr);
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(folder.Path("Input.txt"))));
}

TEST_F(TRunWindows, RunsTheEightWindowsUntilTheMainWindowCloses) {
    folder.AddPlenwick();
    bool allCreated = false;
    bool aboutOverMain = false;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (FrmMain && FrmMain->isVisible()) {
            poll.stop();
            allCreated = FrmCalculateSunAngle && FrmValueColumns && FrmDate && FrmTimeShift && FrmTimeColumns &&
                         FrmAbout && FrmCleanup;
            aboutOverMain = FrmAbout && FrmAbout->parentWidget() == FrmMain;
            FrmMain->close();
        }
    });
    poll.start();
    EXPECT_EQ(RunWindows(folder.ExecutablePath()), 0);
    EXPECT_TRUE(allCreated);
    EXPECT_TRUE(aboutOverMain);
    EXPECT_EQ(folder.ReadAll("Input.txt"), std::string("0") + std::string(LineEnding));
    EXPECT_EQ(folder.ReadLines("Input.log").size(), 1u);
    EXPECT_EQ(FrmMain, nullptr);
    EXPECT_EQ(FrmAbout, nullptr);
}
