// The expected-power controls in the window: which control derives the expected power again and which
// simulates again (with the real Plenwick), the power buttons, the W/kW switch, the curve buttons and
// the curve loaders.
#include "umain.h"

#include "My/datetime.h"
#include "app_support.h"
#include "options.h"
#include "recording_messages.h"
#include "scripted_dialogs.h"
#include "window_fixture.h"

#include "document/plantdocument.h"
#include "plantcheckview.h"

#include <QLabel>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <string>

using namespace sunvera;

namespace {
// Drives the expected-power controls as a user would and checks what each one sets off. Two traces
// in the test folder tell the outcomes apart: a job sent to Plenwick adds a line to Input.log, and
// deriving the expected power writes PV_Power_simulated.txt. Tests that look for a rerun simulate
// once first, since before the first simulation a changed value starts nothing. File dialogs are
// answered from a script that must be filled before the click that opens them, and messages are
// recorded instead of shown.
const TDateTime Day = EncodeDate(2024, 6, 21);

class TExpectedTest : public TWindowTest {
protected:
    // The curve files are written once the window has started, and messages from the start are
    // dropped so that a test sees only those it causes itself.
    void SetUp() override {
        StartWindow(true);
        folder.WriteFile("inverter.txt", "0.1 0.9\n0.5 0.96\n1 0.95\n");
        folder.WriteFile("module.txt", "100 0.9\n500 1\n1000 1.02\n");
        rec.Clear();
    }

    // Runs after each test, so an answer that no dialog asked for, or a wait that never ended,
    // fails the test that left it.
    void TearDown() override {
        EXPECT_TRUE(dialogs.AllAnswered());
        EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "the busy cursor stayed";
    }

    // Own PV data of the day, hourly from 09:00 UTC, in kW as read from a kW file.
    void FillOwnPVData() {
        // The fourth value, 3.4 at 12:00 UTC, is the one the unit test follows as Item[3].
        const double ys[] = {1.5, 2.5, 3.2, 3.4, 3.1, 2.4};
        for (int i = 0; i < 6; ++i) {
            frm->Document().OwnPVData.AddItem(Day + (9 + i) / 24.0, ys[i]);
        }
        frm->Document().OwnPVData.SetXMinMax();
        frm->Document().OwnPVData.SetYMinMax();
        frm->Document().OwnPVData.WattsPerUnit = 1000;
        frm->Document().OwnPVData.OK = true;
    }

    // The log grows by one line for each job, so tests compare the count before and after an
    // action and don't rely on its absolute value.
    std::size_t TriggerLines() const { return folder.ReadLines("Input.log").size(); }

    TRecordingMessages rec;
    TScriptedDialogs dialogs;
    TImportDialogs* ScriptedDialogs() override { return &dialogs; }
};

// Derive computes the expected power again from the results already there, without a new job.
// Simulate sends a job and then derives as well, so it leaves both traces.
enum class TRerun { Nothing, Derive, Simulate };
} // namespace

// The cases share one window and run in order, each on the state the earlier ones left. The
// inverter efficiency cases, for example, must come before the inverter curve is switched on,
// because that disables their field.
TEST_F(TExpectedTest, EachControlDerivesAgainOrSimulatesAgain) {
    FillOwnPVData();
    SimulateAndWait();
    ASSERT_TRUE(frm->Document().Simulated);
    TFrmMain& f = *frm;
    const struct {
        const char* Name;
        // Kept as a function so that the action runs inside the loop, after the traces of the
        // previous case have been cleared.
        std::function<void()> Act;
        TRerun Expected;
    } cases[] = {
        {"power up", [&] { Widget<QToolButton>(f, "BtPowerUp")->click(); }, TRerun::Simulate},
        {"power down", [&] { Widget<QToolButton>(f, "BtPowerDown")->click(); }, TRerun::Simulate},
        {"inverter efficiency unchanged, Tab",
         [&] { QTest::keyClick(Widget<TLabeledEdit>(f, "EdInverterEfficiency"), Qt::Key_Tab); }, TRerun::Nothing},
        {"inverter efficiency changed, Tab",
         [&] {
             // Setting the text alone isn't the action under test: the Tab that follows leaves the
             // field and makes the window take 95.
             Widget<TLabeledEdit>(f, "EdInverterEfficiency")->setText("95");
             QTest::keyClick(Widget<TLabeledEdit>(f, "EdInverterEfficiency"), Qt::Key_Tab);
         },
         TRerun::Derive},
        {"inverter efficiency, Enter",
         [&] { QTest::keyClick(Widget<TLabeledEdit>(f, "EdInverterEfficiency"), Qt::Key_Return); }, TRerun::Derive},
        {"peak power unchanged, Tab", [&] { QTest::keyClick(Widget<TLabeledEdit>(f, "EdPVPeakPower"), Qt::Key_Tab); },
         TRerun::Nothing},
        {"incident angle modifier", [&] { Widget<QCheckBox>(f, "ChBUseIAM")->toggle(); }, TRerun::Simulate},
        {"measured GTI", [&] { Widget<QCheckBox>(f, "ChBUseGTI")->toggle(); }, TRerun::Nothing},
        {"module curve on",
         [&] {
             // The path must name an existing file before the box is checked, or the window would
             // open a file dialog that has no scripted answer.
             f.Document().Options.ModuleEfficiencyCurvePath = folder.Path("module.txt");
             Widget<QCheckBox>(f, "ChBUseModuleEfficiencyCurve")->setChecked(true);
         },
         TRerun::Derive},
        {"module curve path edited",
         [&] { Widget<QLineEdit>(f, "EdModuleEfficiencyCurvePath")->setText("elsewhere.txt"); }, TRerun::Derive},
        {"inverter curve on",
         [&] {
             f.Document().Options.InverterEfficiencyCurvePath = folder.Path("inverter.txt");
             Widget<QCheckBox>(f, "ChBUseInverterEfficiencyCurve")->setChecked(true);
         },
         TRerun::Simulate},
        {"GHI correction without measured GHI",
         [&] { Widget<QCheckBox>(f, "ChBCorrectWithMeasuredGHIData")->setChecked(true); }, TRerun::Nothing},
        {"GHI averaging without measured GHI", [&] { Widget<QCheckBox>(f, "ChBAverageGHITimeIntervals")->toggle(); },
         TRerun::Nothing},
        {"unit W", [&] { Widget<QRadioButton>(f, "RBW")->setChecked(true); }, TRerun::Nothing},
        {"peak power typed", [&] { Widget<TLabeledEdit>(f, "EdPVPeakPower")->setText("7"); }, TRerun::Nothing},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // Removed before each case, so that the file can exist afterwards only if this case
        // derived the expected power.
        std::filesystem::remove(folder.Path("PV_Power_simulated.txt"));
        const std::size_t triggers = TriggerLines();
        c.Act();
        // Awaited in every case, also where no job is expected, so that a job started by mistake
        // is finished and counted before the next case.
        ASSERT_TRUE(AwaitSimulation());
        EXPECT_EQ(TriggerLines(), triggers + (c.Expected == TRerun::Simulate ? 1 : 0));
        EXPECT_EQ(std::filesystem::exists(folder.Path("PV_Power_simulated.txt")), c.Expected != TRerun::Nothing);
        // The streamed text is evaluated only when the check fails, so Messages[0] is not touched
        // while the list is empty.
        EXPECT_TRUE(rec.Messages.empty()) << rec.Messages[0].Text;
    }
    EXPECT_TRUE(f.Document().Options.UseModuleEfficiencyCurve);
    EXPECT_TRUE(f.Document().Options.UseInverterEfficiencyCurve);
    // The curve replaces the single efficiency value, so its field is locked while the curve is in
    // use.
    EXPECT_FALSE(Widget<TLabeledEdit>(f, "EdInverterEfficiency")->isEnabled());
    // The case checked this box, but without measured GHI the window takes the check back.
    EXPECT_FALSE(Widget<QCheckBox>(f, "ChBCorrectWithMeasuredGHIData")->isChecked());
    EXPECT_FALSE(f.Document().Options.PVDataFileUnitkW);
}

// Enter in every field of the panel takes its value and simulates, in the inverter efficiency it
// derives again; leaving every field unchanged does nothing, and a changed field marks the expected
// power as derived before the change until the next simulation.
TEST_F(TExpectedTest, EnterInEachPanelFieldSimulatesAndLeavingItUnchangedDoesNothing) {
    FillOwnPVData();
    frm->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frm.get()));
    // Qt gives keyboard focus only within an active window; without it, leaving a field would not
    // count as losing the focus.
    frm->activateWindow();
    SimulateAndWait();
    ASSERT_TRUE(frm->Document().Simulated);
    TFrmMain& f = *frm;
    const std::vector<QLineEdit*> fields = {Widget<TLabeledEdit>(f, "EdLatitude"),
                                            Widget<TLabeledEdit>(f, "EdLongitude"),
                                            Widget<TLabeledEdit>(f, "EdAltitude"),
                                            Widget<TLabeledEdit>(f, "EdPVAzimuth"),
                                            Widget<TLabeledEdit>(f, "EdPVTilt"),
                                            Widget<TLabeledEdit>(f, "EdTemperature"),
                                            Widget<TLabeledEdit>(f, "EdWindSpeed"),
                                            Widget<TLabeledEdit>(f, "EdInverterEfficiency"),
                                            Widget<TLabeledEdit>(f, "EdMaxInverterPower"),
                                            Widget<TLabeledEdit>(f, "EdPVPeakPower"),
                                            Widget<QLineEdit>(f, "EdPVTemperatureCoefficient"),
                                            Widget<QLineEdit>(f, "EdAlbedo"),
                                            Widget<QLineEdit>(f, "EdMinTimeSteps")};
    for (QLineEdit* edit : fields) {
        // The position and text identify the field in a failure message.
        SCOPED_TRACE("field at " + std::to_string(edit->x()) + "," + std::to_string(edit->y()) + ": " +
                     edit->text().toStdString());
        std::filesystem::remove(folder.Path("PV_Power_simulated.txt"));
        const std::size_t triggers = TriggerLines();
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_Tab);
        ASSERT_TRUE(AwaitSimulation());
        EXPECT_EQ(TriggerLines(), triggers) << "leaving unchanged simulates nothing";
        EXPECT_FALSE(std::filesystem::exists(folder.Path("PV_Power_simulated.txt"))) << "and derives nothing";
        // The six points were filled in by the test and come from no file, so an import started by
        // leaving the field would change the count.
        EXPECT_EQ(f.Document().OwnPVData.Count, 6) << "and reads nothing again";

        // The Tab above moved the focus on, so the field has to get it back before Enter.
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_Return);
        ASSERT_TRUE(AwaitSimulation());
        // The inverter efficiency is applied after Plenwick's results are read, so Enter there
        // needs no new job; every other field in the list adds one line to the log.
        const bool deriveOnly = edit == Widget<TLabeledEdit>(f, "EdInverterEfficiency");
        EXPECT_EQ(TriggerLines(), triggers + (deriveOnly ? 0 : 1));
        EXPECT_TRUE(std::filesystem::exists(folder.Path("PV_Power_simulated.txt")));
        EXPECT_TRUE(rec.Messages.empty()) << rec.Messages[0].Text;
    }

    Widget<QLineEdit>(f, "EdAlbedo")->setFocus();
    // Typed by key, since Qt emits textEdited for typing but not for setText. Enter is held back
    // until the marks for an outdated result have been checked.
    QTest::keyClick(Widget<QLineEdit>(f, "EdAlbedo"), Qt::Key_Backspace);
    QTest::keyClicks(Widget<QLineEdit>(f, "EdAlbedo"), "3");
    ASSERT_FALSE(f.Diagrams().Power->Legend.empty());
    // The expected power is the last legend entry here. Its suffix must appear as soon as the text
    // changes, and the simulation below must remove it again.
    EXPECT_EQ(f.Diagrams().Power->Legend.back().Text, f.Document().ExpectedLegend() + " (before the change)");
    EXPECT_NE(Widget<TPlantCheckView>(f, "PlantCheckView")
                  ->LbSummary->text()
                  .toStdString()
                  .find("computed before the latest change"),
              std::string::npos);
    QTest::keyClick(Widget<QLineEdit>(f, "EdAlbedo"), Qt::Key_Return);
    ASSERT_TRUE(AwaitSimulation());
    EXPECT_EQ(f.Diagrams().Power->Legend.back().Text, f.Document().ExpectedLegend());
    EXPECT_EQ(Widget<TPlantCheckView>(f, "PlantCheckView")->LbSummary->text().toStdString().find("computed before"),
              std::string::npos);
}

// Each step starts from the rounded value before it: 12.12 * 1.01 = 12.2412 becomes 12.24, and
// 12.24 * 1.01 = 12.3624 becomes 12.36. One step down from 12.48 returns to 12.36.
TEST_F(TExpectedTest, PowerButtonsStepByOnePercentRoundedToTenWatts) {
    Widget<TLabeledEdit>(*frm, "EdPVPeakPower")->setText("12.00");
    for (const char* expected : {"12.12", "12.24", "12.36", "12.48"}) {
        Widget<QToolButton>(*frm, "BtPowerUp")->click();
        EXPECT_EQ(Widget<TLabeledEdit>(*frm, "EdPVPeakPower")->text().toStdString(), expected);
    }
    Widget<QToolButton>(*frm, "BtPowerDown")->click();
    EXPECT_DOUBLE_EQ(frm->Document().Options.PVPeakPower, 12.36);
    EXPECT_EQ(TriggerLines(), 0u) << "nothing simulated before the first simulation";
}

TEST_F(TExpectedTest, WattsAndBackRestoreTheOwnPVDataAndRedrawEachTime) {
    FillOwnPVData();
    frm->Diagrams().Power->Add(&frm->Document().OwnPVData);
    frm->Diagrams().Power->UseCurve = &frm->Document().OwnPVData;
    frm->ShowDiagram(*frm->Diagrams().Power, Widget<TImage>(*frm, "ImagePower"));
    // A copy, because the bitmap itself is blackened below and the last check compares against
    // this first drawing.
    const QImage drawn = Widget<TImage>(*frm, "ImagePower")->Bitmap.copy();
    // A black image shows whether the switch draws the diagram again.
    auto blacken = [&] { Widget<TImage>(*frm, "ImagePower")->Bitmap.fill(Qt::black); };

    blacken();
    Widget<QRadioButton>(*frm, "RBW")->setChecked(true);
    // Read as watts, 3.4 becomes 0.0034 kW, and WattsPerUnit drops from 1000 to 1 along with it.
    EXPECT_DOUBLE_EQ(frm->Document().OwnPVData.Item[3].Y, 0.0034);
    EXPECT_FLOAT_EQ(frm->Document().OwnPVData.WattsPerUnit, 1);
    EXPECT_FALSE(frm->Document().Options.PVDataFileUnitkW);
    EXPECT_NE(Widget<TImage>(*frm, "ImagePower")->Bitmap.pixel(0, 0), QColor(Qt::black).rgb()) << "drawn again";

    blacken();
    Widget<QRadioButton>(*frm, "RBkW")->setChecked(true);
    // Compared with a tolerance, because dividing by 1000 and multiplying again need not give back
    // exactly the same double.
    EXPECT_NEAR(frm->Document().OwnPVData.Item[3].Y, 3.4, 1e-12);
    EXPECT_FLOAT_EQ(frm->Document().OwnPVData.WattsPerUnit, 1000);
    EXPECT_TRUE(frm->Document().Options.PVDataFileUnitkW);
    EXPECT_EQ(Widget<TImage>(*frm, "ImagePower")->Bitmap, drawn);
}

TEST_F(TExpectedTest, CheckingTheInverterCurveWithoutAFileAsksAndCancelKeepsItOff) {
    // Neither the file nor its folder exists, so the dialog must fall back to the test folder with
    // an empty file name.
    frm->Document().Options.InverterEfficiencyCurvePath = folder.Path("missing/inverter.txt");
    // An empty answer stands for Cancel.
    dialogs.AnswerFile(std::nullopt);
    Widget<QCheckBox>(*frm, "ChBUseInverterEfficiencyCurve")->setChecked(true);
    ASSERT_EQ(dialogs.FileDialogs.size(), 1u);
    // The last character of Folder() is cut off, as the dialog is given the folder without its
    // closing separator.
    EXPECT_EQ(dialogs.FileDialogs[0].InitialDir, folder.Folder().substr(0, folder.Folder().size() - 1));
    EXPECT_EQ(dialogs.FileDialogs[0].FileName, "");
    EXPECT_FALSE(Widget<QCheckBox>(*frm, "ChBUseInverterEfficiencyCurve")->isChecked());
    EXPECT_FALSE(frm->Document().Options.UseInverterEfficiencyCurve);
    EXPECT_TRUE(Widget<TLabeledEdit>(*frm, "EdInverterEfficiency")->isEnabled());
    EXPECT_FALSE(Widget<QToolButton>(*frm, "BtInverterEfficiencyCurve")->isEnabled());
}

TEST_F(TExpectedTest, TheCurveButtonsPresetTheDialogAndLoadAndDrawTheCurve) {
    frm->Document().Options.InverterEfficiencyCurvePath = folder.Path("inverter.txt");
    // The answer is queued first, because the click opens the dialog and reads it at once.
    dialogs.AnswerFile(folder.Path("inverter.txt"));
    Widget<QToolButton>(*frm, "BtInverterEfficiencyCurve")->click();
    ASSERT_EQ(dialogs.FileDialogs.size(), 1u);
    // The existing file is preset by its name alone, without the folder.
    EXPECT_EQ(dialogs.FileDialogs[0].FileName, "inverter.txt");
    EXPECT_EQ(Widget<QLineEdit>(*frm, "EdInverterEfficiencyCurvePath")->text().toStdString(),
              folder.Path("inverter.txt"));
    EXPECT_EQ(frm->Document().InverterEfficiencyCurve.Count, 3);
    EXPECT_EQ(frm->Diagrams().Inverter->UseCurve, &frm->Document().InverterEfficiencyCurve);
    EXPECT_TRUE(frm->Diagrams().Inverter->ShowYAxisAsPercentage);
    EXPECT_EQ(frm->Diagrams().Inverter->XLabelDecimals, 1);
    EXPECT_EQ(Widget<TPageControl>(*frm, "PCCurves")->currentWidget(), Widget<QWidget>(*frm, "TSInverter"));

    dialogs.AnswerFile(folder.Path("module.txt"));
    Widget<QToolButton>(*frm, "BtModuleEfficiencyCurve")->click();
    EXPECT_EQ(frm->Document().Options.ModuleEfficiencyCurvePath, folder.Path("module.txt"));
    EXPECT_EQ(frm->Document().ModuleEfficiencyCurve.Count, 3);
    EXPECT_EQ(frm->Diagrams().Module->UseCurve, &frm->Document().ModuleEfficiencyCurve);
    EXPECT_EQ(Widget<TPageControl>(*frm, "PCCurves")->currentWidget(), Widget<QWidget>(*frm, "TSModule"));
    // Nothing has been simulated in this test, so loading curves leaves no results to derive from.
    EXPECT_FALSE(std::filesystem::exists(folder.Path("PV_Power_simulated.txt"))) << "no derivation here";
}

TEST_F(TExpectedTest, ACurveFileThatCannotBeReadGivesAStatusAndAnEmptyCurve) {
    // Each line holds one number and no efficiency to go with it, so no point can be read.
    folder.WriteFile("broken.txt", "0.1\n0.5\n1\n");
    frm->Document().Options.ModuleEfficiencyCurvePath = folder.Path("broken.txt");
    // Starts at 0, so a nonzero value afterwards must have been set by the call.
    std::int32_t status = 0;
    frm->LoadModuleEfficiencyCurve(status);
    EXPECT_NE(status, 0);
    EXPECT_FALSE(rec.Messages.empty());
    // The empty curve is still attached to the diagram, so what is shown agrees with the document.
    EXPECT_EQ(frm->Diagrams().Module->UseCurve, &frm->Document().ModuleEfficiencyCurve);
    EXPECT_EQ(frm->Document().ModuleEfficiencyCurve.Count, 0);
}

TEST_F(TExpectedTest, SimulateUsesTheInverterCurveAtTheLoadFraction) {
    FillOwnPVData();
    frm->Document().Options.InverterEfficiencyCurvePath = folder.Path("inverter.txt");
    Widget<QCheckBox>(*frm, "ChBUseInverterEfficiencyCurve")->setChecked(true);
    // A peak of 5 kW on a 100 kW inverter is a load of about 0.05, to the left of the curve's
    // first point at 0.1. Simulate takes both texts without Enter.
    Widget<TLabeledEdit>(*frm, "EdMaxInverterPower")->setText("100");
    Widget<TLabeledEdit>(*frm, "EdPVPeakPower")->setText("5");
    SimulateAndWait();
    ASSERT_TRUE(frm->Document().Simulated);
    // Every load lies below 10 % of 100 kW: the curve's first efficiency, 90 %, applies.
    for (std::int32_t i = 0; i < frm->Document().SimulatedPVPower.Count; ++i) {
        // SimulatedPVPower is the power before the inverter and SimulatedPVData the one after it:
        // 4 kW must come out as 3.6 kW.
        EXPECT_NEAR(frm->Document().SimulatedPVData.Item[i].Y, 0.9 * frm->Document().SimulatedPVPower.Item[i].Y, 1e-12);
    }
}

TEST_F(TExpectedTest, LoadingSettingsAfterASimulationKeepsEveryLoadedValueAndSimulatesOnce) {
    FillOwnPVData();
    SimulateAndWait();
    ASSERT_TRUE(frm->Document().Simulated);
    // Several of these values belong to controls that simulate again when changed by hand. Loading
    // them together must send a single job, and only after all of them are in place.
    folder.WriteFile("plant.pv", "[General]\nUse Incident Angle Modifier=0\n[PV]\nMax Inverter Power=20\n"
                                 "[Paths]\nModule Efficiency Curve Path=" +
                                     folder.Path("module.txt") + "\n[Import]\nMin Time Steps=60\n");
    const std::size_t triggers = TriggerLines();
    frm->LoadPV(folder.Path("plant.pv"));
    ASSERT_TRUE(AwaitSimulation());
    EXPECT_FALSE(frm->Document().Options.UseIAM);
    EXPECT_EQ(frm->Document().Options.MinTimeSteps, 60);
    EXPECT_EQ(Widget<QLineEdit>(*frm, "EdMinTimeSteps")->text().toStdString(), "60");
    EXPECT_EQ(frm->Document().Options.ModuleEfficiencyCurvePath, folder.Path("module.txt"));
    EXPECT_DOUBLE_EQ(frm->Document().Options.MaxInverterPower, 20);
    EXPECT_EQ(TriggerLines(), triggers + 1) << "simulated again once, with the whole panel filled";
    // Reports every message with its title, where a check for an empty list would only say that
    // there was one.
    for (const auto& m : rec.Messages) {
        ADD_FAILURE() << m.Title << ": " << m.Text;
    }
}

TEST_F(TExpectedTest, AModuleCurveChosenAfterASimulationIsTheOneTheExpectedPowerUses) {
    FillOwnPVData();
    frm->Document().Options.ModuleEfficiencyCurvePath = folder.Path("module.txt");
    Widget<QCheckBox>(*frm, "ChBUseModuleEfficiencyCurve")->setChecked(true);
    SimulateAndWait();
    ASSERT_TRUE(frm->Document().Simulated);

    // A flat curve gives 0.5 at any irradiance from 0 to 2000, so the expected values can be
    // computed without interpolating.
    folder.WriteFile("half.txt", "0 0.5\n2000 0.5\n");
    dialogs.AnswerFile(folder.Path("half.txt"));
    Widget<QToolButton>(*frm, "BtModuleEfficiencyCurve")->click();
    ASSERT_TRUE(AwaitSimulation());

    // Two points show that the new file has replaced the three of module.txt.
    ASSERT_EQ(frm->Document().ModuleEfficiencyCurve.Count, 2);
    const TOptions& o = frm->Document().Options;
    // Both curves are indexed with the same i below, so their counts must agree first.
    ASSERT_EQ(frm->Document().SimulatedPVData.Count, frm->Document().SimulatedPVPower.Count);
    for (std::int32_t i = 0; i < frm->Document().SimulatedPVPower.Count; ++i) {
        // With an inverter efficiency of 96 %, for example, 10 kW would give 10 * 0.5 * 0.96 = 4.8
        // kW, limited to the range from 0 to the inverter's maximum. Values still derived from
        // module.txt would be about twice as large.
        const double expected = std::clamp(
            frm->Document().SimulatedPVPower.Item[i].Y * 0.5 * o.InverterEfficiency / 100, 0.0, o.MaxInverterPower);
        EXPECT_NEAR(frm->Document().SimulatedPVData.Item[i].Y, expected, 1e-12) << "point " << i;
    }
}
