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
const TDateTime Day = EncodeDate(2024, 6, 21);

class TExpectedTest : public TWindowTest {
protected:
    void SetUp() override {
        StartWindow(true);
        folder.WriteFile("inverter.txt", "0.1 0.9\n0.5 0.96\n1 0.95\n");
        folder.WriteFile("module.txt", "100 0.9\n500 1\n1000 1.02\n");
        rec.Clear();
    }

    void TearDown() override {
        EXPECT_TRUE(dialogs.AllAnswered());
        EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "the busy cursor stayed";
    }

    // Own PV data of the day, hourly from 09:00 UTC, in kW as read from a kW file.
    void FillOwnPVData() {
        const double ys[] = {1.5, 2.5, 3.2, 3.4, 3.1, 2.4};
        for (int i = 0; i < 6; ++i) {
            frm->OwnPVData->AddItem(Day + (9 + i) / 24.0, ys[i]);
        }
        frm->OwnPVData->SetXMinMax();
        frm->OwnPVData->SetYMinMax();
        frm->OwnPVData->WattsPerUnit = 1000;
        frm->OwnPVData->OK = true;
    }

    std::size_t TriggerLines() const { return folder.ReadLines("Input.log").size(); }

    TRecordingMessages rec;
    TScriptedDialogs dialogs;
};

enum class TRerun { Nothing, Derive, Simulate };
} // namespace

TEST_F(TExpectedTest, EachControlDerivesAgainOrSimulatesAgain) {
    FillOwnPVData();
    SimulateAndWait();
    ASSERT_TRUE(frm->Simulated);
    TFrmMain& f = *frm;
    const struct {
        const char* Name;
        std::function<void()> Act;
        TRerun Expected;
    } cases[] = {
        {"power up", [&] { f.BtPowerUp->click(); }, TRerun::Simulate},
        {"power down", [&] { f.BtPowerDown->click(); }, TRerun::Simulate},
        {"inverter efficiency unchanged, Tab", [&] { QTest::keyClick(f.EdInverterEfficiency, Qt::Key_Tab); },
         TRerun::Nothing},
        {"inverter efficiency changed, Tab",
         [&] {
             f.EdInverterEfficiency->setText("95");
             QTest::keyClick(f.EdInverterEfficiency, Qt::Key_Tab);
         },
         TRerun::Derive},
        {"inverter efficiency, Enter", [&] { QTest::keyClick(f.EdInverterEfficiency, Qt::Key_Return); },
         TRerun::Derive},
        {"peak power unchanged, Tab", [&] { QTest::keyClick(f.EdPVPeakPower, Qt::Key_Tab); }, TRerun::Nothing},
        {"incident angle modifier", [&] { f.ChBUseIAM->toggle(); }, TRerun::Simulate},
        {"measured GTI", [&] { f.ChBUseGTI->toggle(); }, TRerun::Nothing},
        {"module curve on",
         [&] {
             f.Options->ModuleEfficiencyCurvePath = folder.Path("module.txt");
             f.ChBUseModuleEfficiencyCurve->setChecked(true);
         },
         TRerun::Derive},
        {"module curve path edited", [&] { f.EdModuleEfficiencyCurvePath->setText("elsewhere.txt"); }, TRerun::Derive},
        {"inverter curve on",
         [&] {
             f.Options->InverterEfficiencyCurvePath = folder.Path("inverter.txt");
             f.ChBUseInverterEfficiencyCurve->setChecked(true);
         },
         TRerun::Simulate},
        {"GHI correction without measured GHI", [&] { f.ChBCorrectWithMeasuredGHIData->setChecked(true); },
         TRerun::Nothing},
        {"GHI averaging without measured GHI", [&] { f.ChBAverageGHITimeIntervals->toggle(); }, TRerun::Nothing},
        {"unit W", [&] { f.RBW->setChecked(true); }, TRerun::Nothing},
        {"peak power typed", [&] { f.EdPVPeakPower->setText("7"); }, TRerun::Nothing},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        std::filesystem::remove(folder.Path("PV_Power_simulated.txt"));
        const std::size_t triggers = TriggerLines();
        c.Act();
        ASSERT_TRUE(AwaitSimulation());
        EXPECT_EQ(TriggerLines(), triggers + (c.Expected == TRerun::Simulate ? 1 : 0));
        EXPECT_EQ(std::filesystem::exists(folder.Path("PV_Power_simulated.txt")), c.Expected != TRerun::Nothing);
        EXPECT_TRUE(rec.Messages.empty()) << rec.Messages[0].Text;
    }
    EXPECT_TRUE(f.Options->UseModuleEfficiencyCurve);
    EXPECT_TRUE(f.Options->UseInverterEfficiencyCurve);
    EXPECT_FALSE(f.EdInverterEfficiency->isEnabled());
    EXPECT_FALSE(f.ChBCorrectWithMeasuredGHIData->isChecked());
    EXPECT_FALSE(f.Options->PVDataFileUnitkW);
}

// Enter in every field of the panel takes its value and simulates, in the inverter efficiency it
// derives again; leaving every field unchanged does nothing, and a changed field marks the expected
// power as derived before the change until the next simulation.
TEST_F(TExpectedTest, EnterInEachPanelFieldSimulatesAndLeavingItUnchangedDoesNothing) {
    FillOwnPVData();
    frm->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frm.get()));
    frm->activateWindow();
    SimulateAndWait();
    ASSERT_TRUE(frm->Simulated);
    TFrmMain& f = *frm;
    const std::vector<QLineEdit*> fields = {
        f.EdLatitude,       f.EdLongitude,         f.EdAltitude,    f.EdPVAzimuth,
        f.EdPVTilt,         f.EdTemperature,       f.EdWindSpeed,   f.EdInverterEfficiency,
        f.EdMaxInverterPower, f.EdPVPeakPower,     f.EdPVTemperatureCoefficient, f.EdAlbedo,
        f.EdMinTimeSteps};
    for (QLineEdit* edit : fields) {
        SCOPED_TRACE("field at " + std::to_string(edit->x()) + "," + std::to_string(edit->y()) + ": " + edit->text().toStdString());
        std::filesystem::remove(folder.Path("PV_Power_simulated.txt"));
        const std::size_t triggers = TriggerLines();
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_Tab);
        ASSERT_TRUE(AwaitSimulation());
        EXPECT_EQ(TriggerLines(), triggers) << "leaving unchanged simulates nothing";
        EXPECT_FALSE(std::filesystem::exists(folder.Path("PV_Power_simulated.txt"))) << "and derives nothing";
        EXPECT_EQ(f.OwnPVData->Count, 6) << "and reads nothing again";

        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_Return);
        ASSERT_TRUE(AwaitSimulation());
        const bool deriveOnly = edit == f.EdInverterEfficiency;
        EXPECT_EQ(TriggerLines(), triggers + (deriveOnly ? 0 : 1));
        EXPECT_TRUE(std::filesystem::exists(folder.Path("PV_Power_simulated.txt")));
        EXPECT_TRUE(rec.Messages.empty()) << rec.Messages[0].Text;
    }

    f.EdAlbedo->setFocus();
    QTest::keyClick(f.EdAlbedo, Qt::Key_Backspace);
    QTest::keyClicks(f.EdAlbedo, "3");
    ASSERT_FALSE(f.Diagram->Legend.empty());
    EXPECT_EQ(f.Diagram->Legend.back().Text, f.Document->ExpectedLegend() + " (before the change)");
    EXPECT_NE(f.PlantCheckView->LbSummary->text().toStdString().find("computed before the latest change"),
              std::string::npos);
    QTest::keyClick(f.EdAlbedo, Qt::Key_Return);
    ASSERT_TRUE(AwaitSimulation());
    EXPECT_EQ(f.Diagram->Legend.back().Text, f.Document->ExpectedLegend());
    EXPECT_EQ(f.PlantCheckView->LbSummary->text().toStdString().find("computed before"), std::string::npos);
}

TEST_F(TExpectedTest, PowerButtonsStepByOnePercentRoundedToTenWatts) {
    frm->EdPVPeakPower->setText("12.00");
    for (const char* expected : {"12.12", "12.24", "12.36", "12.48"}) {
        frm->BtPowerUp->click();
        EXPECT_EQ(frm->EdPVPeakPower->text().toStdString(), expected);
    }
    frm->BtPowerDown->click();
    EXPECT_DOUBLE_EQ(frm->Options->PVPeakPower, 12.36);
    EXPECT_EQ(TriggerLines(), 0u) << "nothing simulated before the first simulation";
}

TEST_F(TExpectedTest, WattsAndBackRestoreTheOwnPVDataAndRedrawEachTime) {
    FillOwnPVData();
    frm->Diagram->Add(frm->OwnPVData);
    frm->Diagram->UseCurve = frm->OwnPVData;
    frm->ShowDiagram(*frm->Diagram, frm->ImagePower);
    const QImage drawn = frm->ImagePower->Bitmap.copy();
    // A black image shows whether the switch draws the diagram again.
    auto blacken = [&] { frm->ImagePower->Bitmap.fill(Qt::black); };

    blacken();
    frm->RBW->setChecked(true);
    EXPECT_DOUBLE_EQ(frm->OwnPVData->Item[3].Y, 0.0034);
    EXPECT_FLOAT_EQ(frm->OwnPVData->WattsPerUnit, 1);
    EXPECT_FALSE(frm->Options->PVDataFileUnitkW);
    EXPECT_NE(frm->ImagePower->Bitmap.pixel(0, 0), QColor(Qt::black).rgb()) << "drawn again";

    blacken();
    frm->RBkW->setChecked(true);
    EXPECT_NEAR(frm->OwnPVData->Item[3].Y, 3.4, 1e-12);
    EXPECT_FLOAT_EQ(frm->OwnPVData->WattsPerUnit, 1000);
    EXPECT_TRUE(frm->Options->PVDataFileUnitkW);
    EXPECT_EQ(frm->ImagePower->Bitmap, drawn);
}

TEST_F(TExpectedTest, CheckingTheInverterCurveWithoutAFileAsksAndCancelKeepsItOff) {
    frm->Options->InverterEfficiencyCurvePath = folder.Path("missing/inverter.txt");
    dialogs.AnswerFile(std::nullopt);
    frm->ChBUseInverterEfficiencyCurve->setChecked(true);
    ASSERT_EQ(dialogs.FileDialogs.size(), 1u);
    EXPECT_EQ(dialogs.FileDialogs[0].InitialDir, folder.Folder().substr(0, folder.Folder().size() - 1));
    EXPECT_EQ(dialogs.FileDialogs[0].FileName, "");
    EXPECT_FALSE(frm->ChBUseInverterEfficiencyCurve->isChecked());
    EXPECT_FALSE(frm->Options->UseInverterEfficiencyCurve);
    EXPECT_TRUE(frm->EdInverterEfficiency->isEnabled());
    EXPECT_FALSE(frm->BtInverterEfficiencyCurve->isEnabled());
}

TEST_F(TExpectedTest, TheCurveButtonsPresetTheDialogAndLoadAndDrawTheCurve) {
    frm->Options->InverterEfficiencyCurvePath = folder.Path("inverter.txt");
    dialogs.AnswerFile(folder.Path("inverter.txt"));
    frm->BtInverterEfficiencyCurveClick();
    ASSERT_EQ(dialogs.FileDialogs.size(), 1u);
    EXPECT_EQ(dialogs.FileDialogs[0].FileName, "inverter.txt");
    EXPECT_EQ(frm->EdInverterEfficiencyCurvePath->text().toStdString(), folder.Path("inverter.txt"));
    EXPECT_EQ(frm->InverterEfficiencyCurve->Count, 3);
    EXPECT_EQ(frm->DiagramInverter->UseCurve, frm->InverterEfficiencyCurve);
    EXPECT_TRUE(frm->DiagramInverter->ShowYAxisAsPercentage);
    EXPECT_EQ(frm->DiagramInverter->XLabelDecimals, 1);
    EXPECT_EQ(frm->PCCurves->currentWidget(), frm->TSInverter);

    dialogs.AnswerFile(folder.Path("module.txt"));
    frm->BtModuleEfficiencyCurveClick();
    EXPECT_EQ(frm->Options->ModuleEfficiencyCurvePath, folder.Path("module.txt"));
    EXPECT_EQ(frm->ModuleEfficiencyCurve->Count, 3);
    EXPECT_EQ(frm->DiagramModule->UseCurve, frm->ModuleEfficiencyCurve);
    EXPECT_EQ(frm->PCCurves->currentWidget(), frm->TSModule);
    EXPECT_FALSE(std::filesystem::exists(folder.Path("PV_Power_simulated.txt"))) << "no derivation here";
}

TEST_F(TExpectedTest, ACurveFileThatCannotBeReadGivesAStatusAndAnEmptyCurve) {
    folder.WriteFile("broken.txt", "0.1\n0.5\n1\n");
    frm->Options->ModuleEfficiencyCurvePath = folder.Path("broken.txt");
    std::int32_t status = 0;
    frm->LoadModuleEfficiencyCurve(status);
    EXPECT_NE(status, 0);
    EXPECT_FALSE(rec.Messages.empty());
    EXPECT_EQ(frm->DiagramModule->UseCurve, frm->ModuleEfficiencyCurve);
    EXPECT_EQ(frm->ModuleEfficiencyCurve->Count, 0);
}

TEST_F(TExpectedTest, SimulateUsesTheInverterCurveAtTheLoadFraction) {
    FillOwnPVData();
    frm->Options->InverterEfficiencyCurvePath = folder.Path("inverter.txt");
    frm->ChBUseInverterEfficiencyCurve->setChecked(true);
    frm->EdMaxInverterPower->setText("100");
    frm->EdPVPeakPower->setText("5");
    SimulateAndWait();
    ASSERT_TRUE(frm->Simulated);
    // Every load lies below 10 % of 100 kW: the curve's first efficiency, 90 %, applies.
    for (std::int32_t i = 0; i < frm->SimulatedPVPower->Count; ++i) {
        EXPECT_NEAR(frm->SimulatedPVData->Item[i].Y, 0.9 * frm->SimulatedPVPower->Item[i].Y, 1e-12);
    }
}

TEST_F(TExpectedTest, LoadingSettingsAfterASimulationKeepsEveryLoadedValueAndSimulatesOnce) {
    FillOwnPVData();
    SimulateAndWait();
    ASSERT_TRUE(frm->Simulated);
    folder.WriteFile("plant.pv", "[General]\nUse Incident Angle Modifier=0\n[PV]\nMax Inverter Power=20\n"
                                 "[Paths]\nModule Efficiency Curve Path=" +
                                     folder.Path("module.txt") + "\n[Import]\nMin Time Steps=60\n");
    const std::size_t triggers = TriggerLines();
    frm->LoadPV(folder.Path("plant.pv"));
    ASSERT_TRUE(AwaitSimulation());
    EXPECT_FALSE(frm->Options->UseIAM);
    EXPECT_EQ(frm->Options->MinTimeSteps, 60);
    EXPECT_EQ(frm->EdMinTimeSteps->text().toStdString(), "60");
    EXPECT_EQ(frm->Options->ModuleEfficiencyCurvePath, folder.Path("module.txt"));
    EXPECT_DOUBLE_EQ(frm->Options->MaxInverterPower, 20);
    EXPECT_EQ(TriggerLines(), triggers + 1) << "simulated again once, with the whole panel filled";
    for (const auto& m : rec.Messages) {
        ADD_FAILURE() << m.Title << ": " << m.Text;
    }
}

TEST_F(TExpectedTest, AModuleCurveChosenAfterASimulationIsTheOneTheExpectedPowerUses) {
    FillOwnPVData();
    frm->Options->ModuleEfficiencyCurvePath = folder.Path("module.txt");
    frm->ChBUseModuleEfficiencyCurve->setChecked(true);
    SimulateAndWait();
    ASSERT_TRUE(frm->Simulated);

    folder.WriteFile("half.txt", "0 0.5\n2000 0.5\n");
    dialogs.AnswerFile(folder.Path("half.txt"));
    frm->BtModuleEfficiencyCurveClick();
    ASSERT_TRUE(AwaitSimulation());

    ASSERT_EQ(frm->ModuleEfficiencyCurve->Count, 2);
    const TOptions& o = *frm->Options;
    ASSERT_EQ(frm->SimulatedPVData->Count, frm->SimulatedPVPower->Count);
    for (std::int32_t i = 0; i < frm->SimulatedPVPower->Count; ++i) {
        const double expected =
            std::clamp(frm->SimulatedPVPower->Item[i].Y * 0.5 * o.InverterEfficiency / 100, 0.0, o.MaxInverterPower);
        EXPECT_NEAR(frm->SimulatedPVData->Item[i].Y, expected, 1e-12) << "point " << i;
    }
}
