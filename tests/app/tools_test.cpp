// The Extras tools of the main window: the sun position window from the menu and the hidden
// conversions of meter logs and of the fixed radiation file.
#include "options.h"
#include "tools_fixture.h"
#include "ucalculatesunangle.h"

#include <QAction>
#include <QToolButton>
#include <filesystem>
#include <string>
#include <vector>

using namespace sunvera;

// Triggers the tools through their actions and checks the windows, files and messages they leave
// behind. The sun angle window takes its position from the panel as it opens; calculating writes
// it to the options and leaves the panel alone. The two converters write a "_converted.txt" beside
// their source and leave the source as it was. One asks for its file, starting at
// Options.TestFilePath, so Choose has to be called before the trigger; the other takes that path
// without a dialog.
TEST_F(TTools, SunAngleWindowTakesThePanelAndChangesOnlyTheSettings) {
    TFrmCalculateSunAngle& window = *frm->findChild<TFrmCalculateSunAngle*>();
    Widget<TLabeledEdit>(*frm, "EdLongitude")->setText("-3.25");
    Widget<TLabeledEdit>(*frm, "EdLatitude")->setText("40.5");
    Widget<QAction>(*frm, "MICalculateSunAngle")->trigger();
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.EdLongitude->text().toStdString(), "-3.25");
    EXPECT_EQ(window.EdLatitude->text().toStdString(), "40.5");

    window.EdLongitude->setText("11.6");
    window.EdLatitude->setText("48.1");
    window.BtCalculate->click();
    EXPECT_DOUBLE_EQ(frm->Document().Options.Longitude, 11.6);
    EXPECT_EQ(Widget<TLabeledEdit>(*frm, "EdLongitude")->text().toStdString(), "-3.25");
    EXPECT_TRUE(rec.Messages.empty()) << testing::PrintToString(Texts());
}

TEST_F(TTools, ConvertDMMStartsAtTheTestFileAndWritesBesideTheChosenLog) {
    folder.WriteFile("dmm.txt", ToolFixture("dmm_log_am_pm_crlf.txt"));
    const std::string log = folder.Path("dmm.txt");
    frm->Document().Options.TestFilePath = log;
    Choose(log);
    Widget<QAction>(*frm, "MIConvertMeterLog")->trigger();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].Title, "Open testfile");
    EXPECT_EQ(shown[0].InitialDir, folder.Folder());
    EXPECT_EQ(shown[0].FileName, "dmm.txt");
    EXPECT_EQ(frm->Document().Options.TestFilePath, log);
    const std::vector<std::string> lines = folder.ReadLines("dmm_converted.txt");
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[0], "Time(UTC+1) GHI");
    EXPECT_EQ(lines[3], "13:00:00\t1400");
    EXPECT_EQ(folder.ReadAll("dmm.txt"), ToolFixture("dmm_log_am_pm_crlf.txt"));
    EXPECT_EQ(Texts(), std::vector<std::string>{"Ready: The meter log has been converted.\r\rSaved as\r\r" +
                                                folder.Path("dmm_converted.txt")});
    // The action is not shown in the menu, yet trigger() still runs it.
    EXPECT_FALSE(Widget<QAction>(*frm, "MIConvertMeterLog")->isVisible());
}

TEST_F(TTools, ConvertDMMRefusesANameThatIsNoFile) {
    frm->Document().Options.TestFilePath = folder.Path("gone/dmm.txt");
    const std::string missing = folder.Path("missing.txt");
    // The scripted dialog hands back a name that does not exist, so the command itself has to
    // check it.
    Choose(missing);
    Widget<QAction>(*frm, "MIConvertMeterLog")->trigger();
    ASSERT_EQ(shown.size(), 1u);
    // The remembered folder "gone" does not exist either, so the dialog opens in its parent and
    // without a file name.
    EXPECT_EQ(shown[0].InitialDir + "/", folder.Folder());
    EXPECT_EQ(shown[0].FileName, "");
    // The error is the only message, so no "Ready" follows it.
    EXPECT_EQ(Texts(), std::vector<std::string>{"Error: " + missing + "\r\rdoes not exist."});
    EXPECT_FALSE(std::filesystem::exists(folder.Path("missing_converted.txt")));
}

TEST_F(TTools, MITest2ConvertsTheTestFileAgainWithoutAsking) {
    folder.WriteFile("radiation.txt", ToolFixture("radiation_percent_header.txt"));
    frm->Document().Options.TestFilePath = folder.Path("radiation.txt");
    // An earlier output is in place from the start, so a question would have to show up in
    // rec.Questions if this command asked one.
    folder.WriteFile("radiation_converted.txt", "old\n");
    Widget<QAction>(*frm, "MITest2")->trigger();
    // The second run meets the output of the first. Four lines afterwards show that the file is
    // replaced and not added to.
    Widget<QAction>(*frm, "MITest2")->trigger();
    const std::vector<std::string> lines = folder.ReadLines("radiation_converted.txt");
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "2006-08-06 06:00 120.5 80.1 14.2");
    EXPECT_TRUE(rec.Questions.empty());
    const std::string ready =
        "Ready: The radiation file has been converted.\r\rSaved as\r\r" + folder.Path("radiation_converted.txt");
    // One message for each run, as the record is not cleared between them.
    EXPECT_EQ(Texts(), (std::vector<std::string>{ready, ready}));
    EXPECT_EQ(folder.ReadAll("radiation.txt"), ToolFixture("radiation_percent_header.txt"));
    EXPECT_FALSE(Widget<QAction>(*frm, "MITest2")->isVisible());
}
