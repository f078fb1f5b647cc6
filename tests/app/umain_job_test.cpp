// Simulate in the window with the real Plenwick: the sample plant end to end, a second run within the
// same second, the refused second Simulate during the wait, the time-out question, the refusals
// before anything is written, LoadSimulatedData's correction with measured GHI, the controls in
// reach during the wait and every way out of it, and a job Plenwick refuses.
#include "umain.h"

#include "My/datetime.h"
#include "app_support.h"
#include "diagramview.h"
#include "options.h"
#include "plantcheckview.h"
#include "recording_messages.h"
#include "scripted_dialogs.h"
#include "window_fixture.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <string>
#include <vector>

using namespace sunvera;

namespace {
constexpr std::uint32_t Red = 0x0000FF;
const TDateTime Day = EncodeDate(2024, 6, 21);

// A result file of Plenwick: the values at 10:00, 11:00, … UTC.
std::string Results(const double (&ys)[5]) {
    std::string text;
    for (int i = 0; i < 5; ++i) {
        text += "2024-06-21 1" + std::to_string(i) + ":00:00\t" + std::to_string(ys[i]) + "\n";
    }
    return text;
}

std::string Example(const std::string& name) {
    return std::string(EXAMPLES_DIR) + "/" + name;
}

class TSimulateTest : public TWindowTest {
protected:
    void SetUp() override { EnsureQApplication(); }

    // Starts the window with the real Plenwick, or with the stand-in that never answers.
    void Start(bool realPlenwick = true) {
        StartWindow(realPlenwick);
        rec.Clear();
    }

    void TearDown() override {
        EXPECT_TRUE(dialogs.AllAnswered());
        EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "the busy cursor stayed";
        if (frm) {
            EXPECT_TRUE(Widget<QPushButton>(*frm, "BtSimulate")->isEnabled());
            EXPECT_TRUE(Widget<QToolButton>(*frm, "BtPowerUp")->isEnabled());
            EXPECT_FALSE(frm->SimulationRunning());
        }
    }

    // Own PV data of the day from 10:00 UTC, count points at step minutes, in kW.
    void FillOwnPVData(int count, int step = 30) {
        for (int i = 0; i < count; ++i) {
            frm->Document().OwnPVData.AddItem(Day + (10 * 60 + i * step) / 1440.0, 2.0 + 0.1 * i);
        }
        frm->Document().OwnPVData.SetXMinMax();
        frm->Document().OwnPVData.SetYMinMax();
        frm->Document().OwnPVData.OK = true;
    }

    std::size_t TriggerLines() const { return folder.ReadLines("Input.log").size(); }

    std::vector<std::string> Errors() const { return rec.TextsOf(TMessageKind::Error); }

    TRecordingMessages rec;
    TScriptedDialogs dialogs;
    TImportDialogs* ScriptedDialogs() override { return &dialogs; }
};
} // namespace

TEST_F(TSimulateTest, TheSamplePlantEndToEndDrawsTheExpectedPowerInRed) {
    Start();
    frm->LoadPV(Example("sample_plant.pv"));
    dialogs.AnswerFile(Example("own_pv_power_2024-06-21.csv"));
    Widget<QAction>(*frm, "MIOpenOwnPVData")->trigger();
    dialogs.AnswerFile(Example("air_temperature_2024-06-21.txt"));
    Widget<QAction>(*frm, "MIOpenTemperatureData")->trigger();
    const std::int32_t n = frm->Document().OwnPVData.Count;
    ASSERT_GT(n, 200);
    ASSERT_TRUE(frm->Document().TemperatureData.OK);

    Widget<QPushButton>(*frm, "BtSimulate")->click();
    ASSERT_TRUE(AwaitSimulation());

    ASSERT_TRUE(frm->Document().Simulated) << (rec.Messages.empty() ? "" : rec.Messages[0].Text);
    EXPECT_TRUE(rec.Messages.empty());
    EXPECT_EQ(folder.ReadLines("Input.txt").size(), static_cast<std::size_t>(28 + 6 * n + 1));
    EXPECT_EQ(folder.ReadLines("Input.txt")[28 + 1], "10.1") << "the measured air temperature at 03:00 UTC";
    EXPECT_EQ(frm->Document().SimulatedPVData.Count, n);
    EXPECT_EQ(frm->Document().SimulatedPVData.Color, Red);
    const auto& shown = frm->Diagrams().Power->CurveNo;
    EXPECT_NE(std::find(shown.begin(), shown.end(), &frm->Document().SimulatedPVData), shown.end());
    EXPECT_EQ(frm->Diagrams().Power->UseCurve, &frm->Document().OwnPVData);
    EXPECT_EQ(folder.ReadLines("PV_Power_simulated.txt").size(), static_cast<std::size_t>(n));
    EXPECT_TRUE(Widget<QStatusBar>(*frm, "StatusBar")->currentMessage().isEmpty());

    // Around noon the clear morning matches: the expected power lies near the measured one and never
    // above the inverter's maximum.
    double largest = 0;
    for (std::int32_t i = 0; i < n; ++i) {
        largest = std::max(largest, frm->Document().SimulatedPVData.Item[i].Y);
        EXPECT_NEAR(frm->Document().SimulatedPVData.Item[i].X, frm->Document().OwnPVData.Item[i].X, 1e-9);
    }
    EXPECT_LE(largest, frm->Document().Options.MaxInverterPower);
    const std::int32_t noon = static_cast<std::int32_t>(
        std::find_if(frm->Document().OwnPVData.Item.begin(), frm->Document().OwnPVData.Item.end(),
                     [](const TCurveItem& p) { return p.X >= Day + 10.0 / 24 - 1e-9; }) -
        frm->Document().OwnPVData.Item.begin());
    EXPECT_NEAR(frm->Document().SimulatedPVData.Item[noon].Y, frm->Document().OwnPVData.Item[noon].Y,
                0.1 * frm->Document().OwnPVData.Item[noon].Y);

    // A second run at once, within the same second as the first, is still seen to complete.
    std::filesystem::remove(folder.Path("PV_Power_simulated.txt"));
    SimulateAndWait();
    EXPECT_TRUE(frm->Document().Simulated);
    EXPECT_EQ(TriggerLines(), 2u);
    EXPECT_EQ(folder.ReadLines("PV_Power_simulated.txt").size(), static_cast<std::size_t>(n));

    // Closing the window leaves the stop request and ends the real Plenwick.
    const long long pid = frm->Link().Process()->processId();
    frm->FormClose();
    EXPECT_FALSE(ProcessRunning(pid));
    EXPECT_EQ(folder.ReadLines("Input.txt"), std::vector<std::string>{"0"});
}

// The plant's monthly Linke turbidity travels in line 19 of the job, and Plenwick answers it: a
// cleaner June sky gives more expected power at noon.
TEST_F(TSimulateTest, TheMonthlyLinkeTurbidityReachesTheJob) {
    Start();
    frm->LoadPV(Example("sample_plant.pv"));
    dialogs.AnswerFile(Example("own_pv_power_2024-06-21.csv"));
    Widget<QAction>(*frm, "MIOpenOwnPVData")->trigger();
    Widget<QPushButton>(*frm, "BtSimulate")->click();
    ASSERT_TRUE(AwaitSimulation());
    ASSERT_TRUE(frm->Document().Simulated);
    EXPECT_EQ(folder.ReadLines("Input.txt")[18], "0") << "all months at the default";
    frm->Document().SimulatedPVData.SetYMinMax();
    const double hazy = frm->Document().SimulatedPVData.YMax;
    frm->Document().Options.LinkeTurbidity[5] = 2;
    Widget<QPushButton>(*frm, "BtSimulate")->click();
    ASSERT_TRUE(AwaitSimulation());
    ASSERT_TRUE(frm->Document().Simulated);
    EXPECT_EQ(folder.ReadLines("Input.txt")[18], "3 3 3 3 3 2 3 3 3 3 3 3");
    frm->Document().SimulatedPVData.SetYMinMax();
    EXPECT_GT(frm->Document().SimulatedPVData.YMax, hazy * 1.01);
}

TEST_F(TSimulateTest, ASecondSimulateDuringTheWaitIsRefused) {
    Start();
    FillOwnPVData(5);
    frm->Simulate();
    ASSERT_TRUE(frm->SimulationRunning());
    frm->Simulate();
    EXPECT_EQ(TriggerLines(), 1u) << "no second job was sent";
    ASSERT_TRUE(AwaitSimulation());
    EXPECT_TRUE(frm->Document().Simulated);
    EXPECT_EQ(TriggerLines(), 1u);
    EXPECT_EQ(frm->Document().SimulatedPVData.Count, 5);
}

TEST_F(TSimulateTest, RefusalsWriteNothing) {
    Start();
    frm->Simulate();
    ASSERT_EQ(Errors(), std::vector<std::string>{"Load own PV data first"});
    rec.Clear();

    FillOwnPVData(3);
    Widget<QComboBox>(*frm, "CBPVType")->setCurrentIndex(-1);
    frm->Simulate();
    EXPECT_EQ(Errors(), std::vector<std::string>{"PVType = 0\rbut must be 1,2,3, or 4."});
    EXPECT_EQ(TriggerLines(), 0u);
    EXPECT_FALSE(frm->Document().Simulated);
    EXPECT_TRUE(frm->isEnabled()) << "the program keeps running";
}

TEST_F(TSimulateTest, NoAnswerAsksAndContinuingSendsTheJobAgain) {
    Start(false);
    FillOwnPVData(5, 60);
    // The second trigger line: answer as Plenwick would, with results for the five records.
    QTimer watcher;
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        if (TriggerLines() == 2) {
            watcher.stop();
            const double power[] = {1, 2, 3, 2, 1}, plane[] = {300, 600, 800, 600, 300};
            folder.WriteFile("Output.txt", Results(power));
            folder.WriteFile("PV_Irradiation.txt", Results(plane));
            folder.WriteFile("Output.log", "ok 1\n");
        }
    });
    watcher.start(20);
    rec.Answer(true);
    SimulateAndWait();

    ASSERT_EQ(rec.Questions.size(), 1u);
    EXPECT_EQ(rec.Questions[0].Title, "Timeout");
    EXPECT_EQ(rec.Questions[0].Text, "No response from Plenwick.\r\rPlease start it a few seconds "
                                     "before\rpressing the Simulate button.\r\r\rContinue waiting?");
    EXPECT_TRUE(frm->Document().Simulated);
    EXPECT_TRUE(rec.Messages.empty()) << rec.Messages[0].Text;
    ASSERT_EQ(frm->Document().SimulatedPVData.Count, 5);
    EXPECT_DOUBLE_EQ(frm->Document().SimulatedPVData.Item[2].Y, 3 * frm->Document().Options.InverterEfficiency / 100);
}

TEST_F(TSimulateTest, NoAnswerAndStoppingLeavesTheResultsAlone) {
    Start(false);
    FillOwnPVData(1);
    rec.Answer(false);
    SimulateAndWait();
    ASSERT_EQ(rec.Questions.size(), 1u);
    EXPECT_FALSE(frm->Document().Simulated);
    EXPECT_EQ(frm->Document().SimulatedPVData.Count, 0);
    EXPECT_EQ(Widget<QStatusBar>(*frm, "StatusBar")->currentMessage().toStdString().rfind("Calculating .....", 0), 0u);
    EXPECT_EQ(TriggerLines(), 1u);
}

namespace {
// Results of Plenwick for three points of the day, written by the test.
class TLoadSimulatedDataTest : public TSimulateTest {
protected:
    void SetUp() override {
        TSimulateTest::SetUp();
        Start(false);
        FillOwnPVData(5, 60);
        const double power[] = {4, 4, 4, 4, 0.1}, plane[] = {800, 800, 800, 800, 20},
                     ghi[] = {1000, 1000, 1000, 1000, 40};
        folder.WriteFile("Output.txt", Results(power));
        folder.WriteFile("PV_Irradiation.txt", Results(plane));
        folder.WriteFile("GHI.txt", Results(ghi));
        frm->Document().Options.InverterEfficiency = 100;
        frm->Document().Options.MaxInverterPower = 10;
        frm->Document().Options.CorrectWithMeasuredGHIData = true;
    }

    // Measured GHI on the given day at 10:00, 11:00, … UTC.
    void SetMeasuredGHI(TDateTime day, std::vector<double> ys) {
        for (TCurve* c : {&frm->Document().MeasuredGHIDataLoaded, &frm->Document().MeasuredGHIData}) {
            c->Init();
            for (std::size_t i = 0; i < ys.size(); ++i) {
                c->AddItem(day + (10 + static_cast<double>(i)) / 24, ys[i]);
            }
            c->SetXMinMax();
            c->OK = true;
        }
    }

    static void ExpectYs(const TCurve& c, const std::vector<double>& ys) {
        ASSERT_EQ(c.Count, static_cast<std::int32_t>(ys.size()));
        for (std::size_t i = 0; i < ys.size(); ++i) {
            EXPECT_NEAR(c.Item[i].Y, ys[i], 1e-9) << "point " << i;
        }
    }
};
} // namespace

TEST_F(TLoadSimulatedDataTest, MeasuredGHICorrectsIrradianceAndPowerAboveFivePercent) {
    SetMeasuredGHI(Day, {500, 1100, 1000, 1000, 10});
    std::int32_t status = 1;
    frm->LoadSimulatedData(status);
    ASSERT_EQ(status, 0);
    EXPECT_TRUE(rec.Messages.empty());
    ExpectYs(frm->Document().SimulatedPVInsolationData, {400, 880, 800, 800, 20});
    ExpectYs(frm->Document().SimulatedPVData, {2, 4.4, 4, 4, 0.1});
    EXPECT_EQ(folder.ReadLines("PV_Irradiation_GHI_corrected.txt").size(), 5u);
    EXPECT_EQ(frm->Document().SimulatedGHIData.Color, Red);
}

TEST_F(TLoadSimulatedDataTest, MeasuredGHIAtOtherTimesIsReportedAndNotApplied) {
    const struct {
        const char* Name;
        TDateTime MeasuredDay;
        std::vector<double> Ys;
    } cases[] = {{"another day", Day - 3, {500, 1100, 1000, 1000, 10}}, {"fewer points", Day, {500, 1100}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        rec.Clear();
        SetMeasuredGHI(c.MeasuredDay, c.Ys);
        std::int32_t status = 1;
        frm->LoadSimulatedData(status);
        ASSERT_EQ(rec.Messages.size(), 1u);
        EXPECT_EQ(rec.Messages[0].Title, "Information");
        EXPECT_NE(rec.Messages[0].Text.find("do not match the simulated time"), std::string::npos);
        ExpectYs(frm->Document().SimulatedPVInsolationData, {800, 800, 800, 800, 20});
        ExpectYs(frm->Document().SimulatedPVData, {4, 4, 4, 4, 0.1});
        EXPECT_EQ(folder.ReadLines("PV_Power_simulated.txt").size(), 5u);
    }
}

TEST_F(TLoadSimulatedDataTest, AveragingOverFinerMeasuredStepsIsRefused) {
    SetMeasuredGHI(Day, {500, 1100, 1000, 1000, 10});
    frm->Document().OwnPVData.DXMain = 1.0 / 24;
    frm->Document().MeasuredGHIDataLoaded.DXMain = 1.0 / 24;
    frm->Document().Options.AverageGHITimeIntervals = true;
    Widget<QCheckBox>(*frm, "ChBAverageGHITimeIntervals")->setChecked(true);
    std::int32_t status = 0;
    frm->LoadSimulatedData(status);
    EXPECT_EQ(status, 1);
    ASSERT_FALSE(rec.Messages.empty());
    EXPECT_EQ(rec.Messages[0].Title, "Information");
    EXPECT_EQ(rec.Messages[0].Text,
              "Measured GHI data time steps: 1 hour\r\rSimulated GHI data time steps: 1 hour\r\r\r"
              "Averaging simulated GHI data over smaller intervals not possible.");
    EXPECT_FALSE(Widget<QCheckBox>(*frm, "ChBAverageGHITimeIntervals")->isChecked());
    EXPECT_FALSE(frm->Document().Options.AverageGHITimeIntervals);
}

// Plenwick's result files are never the subject of a question: of several value columns the first,
// the one Plenwick writes, is read.
TEST_F(TLoadSimulatedDataTest, AResultWithSeveralValueColumnsIsReadWithoutAQuestion) {
    SetMeasuredGHI(Day, {1000, 1000, 1000, 1000, 40});
    // Each result with a second value column (twice the first).
    for (const char* name : {"Output.txt", "PV_Irradiation.txt", "GHI.txt"}) {
        const std::vector<std::string> lines = folder.ReadLines(name);
        std::string text;
        for (const std::string& line : lines) {
            text += line + "\t" + std::to_string(2 * std::stod(line.substr(line.find('\t') + 1))) + "\n";
        }
        folder.WriteFile(name, text);
    }
    std::int32_t status = 1;
    frm->LoadSimulatedData(status);
    ASSERT_EQ(status, 0);
    EXPECT_TRUE(dialogs.ValueColumnQueries.empty());
    ExpectYs(frm->Document().SimulatedGHIDataLoaded, {1000, 1000, 1000, 1000, 40});
}

namespace {
// What a user can reach in the window: the enabled widgets that take input, and the enabled
// commands of the menus (submenus included) and of the window's shortcuts.
bool TakesInput(const QWidget* w) {
    return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QLineEdit*>(w) ||
           qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
           qobject_cast<const QAbstractSlider*>(w) || qobject_cast<const QTabBar*>(w) ||
           w->focusPolicy() != Qt::NoFocus;
}

std::vector<QWidget*> EnabledInputs(TFrmMain& frm) {
    std::vector<QWidget*> found;
    for (QWidget* w : frm.findChildren<QWidget*>()) {
        if (w->window() == &frm && w->isEnabled() && TakesInput(w)) {
            found.push_back(w);
        }
    }
    return found;
}

void AddCommands(const QList<QAction*>& actions, std::set<QAction*>& found) {
    for (QAction* a : actions) {
        if (a->isSeparator() || !a->isVisible() || !a->isEnabled()) {
            continue;
        }
        found.insert(a);
        if (a->menu()) {
            emit a->menu()->aboutToShow(); // the recent files fill their menu as it opens
            AddCommands(a->menu()->actions(), found);
        }
    }
}

std::set<QAction*> EnabledCommands(TFrmMain& frm) {
    std::set<QAction*> found;
    AddCommands(frm.menuBar()->actions(), found);
    for (QAction* a : frm.findChildren<QAction*>()) {
        if (a->isEnabled() && !a->shortcuts().isEmpty()) {
            found.insert(a);
        }
    }
    return found;
}

std::string Name(const QObject* o) {
    if (const auto* a = qobject_cast<const QAction*>(o)) {
        return "command '" + a->text().toStdString() + "'";
    }
    const auto* w = qobject_cast<const QWidget*>(o);
    std::string text;
    if (const auto* b = qobject_cast<const QAbstractButton*>(w)) {
        text = b->text().toStdString();
    }
    return std::string(o->metaObject()->className()) + " '" + text + "' " + w->objectName().toStdString() + " in " +
           (w->parentWidget() ? w->parentWidget()->metaObject()->className() : "") + " " + w->statusTip().toStdString();
}

// The enabled state of every widget and command of the window.
std::map<const QObject*, bool> EnabledStates(TFrmMain& frm) {
    std::map<const QObject*, bool> states;
    for (QWidget* w : frm.findChildren<QWidget*>()) {
        states[w] = w->isEnabled();
    }
    for (QAction* a : frm.findChildren<QAction*>()) {
        states[a] = a->isEnabled();
    }
    return states;
}

class TWaitTest : public TSimulateTest {
protected:
    // The stand-in that never answers, own PV data from a file, recent files to offer, and the
    // window on the screen so that mouse and keys reach it as they would a user's.
    void SetUp() override {
        TSimulateTest::SetUp();
        Start(false);
        folder.WriteFile("pv.csv", "Date;Time;Power/W\n21.06.2024;10:00;2000\n21.06.2024;10:30;2100\n"
                                   "21.06.2024;11:00;2200\n21.06.2024;11:30;2300\n21.06.2024;12:00;2400\n");
        Widget<TLabeledEdit>(*frm, "EdPVDataTimeZone")->setText("0");
        Widget<QCheckBox>(*frm, "ChBPVDataDaylightSaving")->setChecked(false);
        Widget<QRadioButton>(*frm, "RBkW")->setChecked(true);
        dialogs.AnswerFile(folder.Path("pv.csv"));
        Widget<QAction>(*frm, "MIOpenOwnPVData")->trigger();
        ASSERT_EQ(frm->Document().OwnPVData.Count, 5);
        dialogs.FileDialogs.clear();
        frm->show();
        frm->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(frm.get()));
        rec.Clear();
    }

    // Plenwick's completion line, and results for the five records when it says ok.
    void Answer(const std::string& line) const {
        if (line.rfind("ok", 0) == 0) {
            const double power[] = {1, 2, 3, 2, 1}, plane[] = {300, 600, 800, 600, 300};
            folder.WriteFile("Output.txt", Results(power));
            folder.WriteFile("PV_Irradiation.txt", Results(plane));
        }
        folder.WriteFile("Output.log", "2024-06-21 12:00:00 " + line + "\n");
    }

    std::vector<TCurveItem> Points() const { return frm->Document().OwnPVData.Item; }
};

bool SamePoints(const std::vector<TCurveItem>& a, const std::vector<TCurveItem>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const TCurveItem& p, const TCurveItem& q) { return p.X == q.X && p.Y == q.Y; });
}
} // namespace

// During the wait only what shows the data is in reach: the pages, the diagrams, the Diagram
// menu, About and Quit. Everything else is tried as a user would and changes nothing.
TEST_F(TWaitTest, DuringTheWaitNoControlInReachChangesDataSettingsOrTheJob) {
    const std::vector<TCurveItem> before = Points();
    frm->Simulate();
    ASSERT_TRUE(frm->SimulationRunning());
    EXPECT_NE(QApplication::overrideCursor(), nullptr);

    std::set<QAction*> allowedCommands = {Widget<QAction>(*frm, "MIQuit"), Widget<QAction>(*frm, "MIAbout")};
    for (QAction* menu : frm->menuBar()->actions()) {
        allowedCommands.insert(menu); // opening a menu shows it
    }
    for (QAction* a : Widget<QMenu>(*frm, "MIDiagram")->actions()) {
        allowedCommands.insert(a);
    }
    for (QAction* a : EnabledCommands(*frm)) {
        EXPECT_TRUE(allowedCommands.count(a)) << Name(a) << " is enabled during the wait";
    }
    const QTabBar* tabs = Widget<TPageControl>(*frm, "PCCurves")->findChild<QTabBar*>();
    std::vector<QWidget*> allowed;
    for (QWidget* w : EnabledInputs(*frm)) {
        // The day table and the time check are read, sorted and copied during the wait; their buttons
        // (Correct, Undo, Fit, Save) are off.
        const bool plantCheck = ((Widget<TPlantCheckView>(*frm, "PlantCheckView")->isAncestorOf(w) ||
                                  Widget<TTimeCheckView>(*frm, "TimeCheckView")->isAncestorOf(w)) &&
                                 !qobject_cast<QPushButton*>(w)) ||
                                w == Widget<QTabBar>(*frm, "TabSetPowerArea") ||
                                w->parentWidget() == Widget<QTabBar>(*frm, "TabSetPowerArea");
        const bool view = plantCheck || qobject_cast<TDiagramPane*>(w) || w == tabs || w->parentWidget() == tabs ||
                          w == Widget<TPageControl>(*frm, "PCCurves") || qobject_cast<QMenu*>(w) ||
                          qobject_cast<QMenuBar*>(w) || qobject_cast<QMenuBar*>(w->parentWidget());
        EXPECT_TRUE(view) << Name(w) << " is enabled during the wait";
        if (view) {
            allowed.push_back(w);
        }
    }
    EXPECT_FALSE(allowed.empty());

    // W during the wait: the own PV data stay in kW as they were sent.
    QTest::mouseClick(Widget<QRadioButton>(*frm, "RBW"), Qt::LeftButton);
    EXPECT_TRUE(Widget<QRadioButton>(*frm, "RBkW")->isChecked());
    // Into the minimum time step, a new value typed and the box left: nothing is imported again.
    QTest::mouseClick(Widget<QLineEdit>(*frm, "EdMinTimeSteps"), Qt::LeftButton);
    QTest::keyClicks(Widget<QLineEdit>(*frm, "EdMinTimeSteps"), "1800");
    QTest::keyClick(Widget<QLineEdit>(*frm, "EdMinTimeSteps"), Qt::Key_Tab);
    EXPECT_EQ(Widget<QLineEdit>(*frm, "EdMinTimeSteps")->text(), "0");
    // The time formats page: a new time zone typed.
    Widget<TPageControl>(*frm, "PCCurves")->setCurrentWidget(Widget<QWidget>(*frm, "TSTimeFormats"));
    QTest::mouseClick(Widget<TLabeledEdit>(*frm, "EdPVDataTimeZone"), Qt::LeftButton);
    QTest::keyClicks(Widget<TLabeledEdit>(*frm, "EdPVDataTimeZone"), "5");
    EXPECT_EQ(Widget<TLabeledEdit>(*frm, "EdPVDataTimeZone")->text(), "0");
    QTest::mouseClick(Widget<QCheckBox>(*frm, "ChBPVDataDaylightSaving"), Qt::LeftButton);
    EXPECT_FALSE(Widget<QCheckBox>(*frm, "ChBPVDataDaylightSaving")->isChecked());
    // The power buttons, Simulate and the keys that simulate, open data or load settings.
    for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{
             Widget<QToolButton>(*frm, "BtPowerUp"), Widget<QToolButton>(*frm, "BtPowerDown"),
             Widget<QPushButton>(*frm, "BtSimulate"), Widget<QCheckBox>(*frm, "ChBUseIAM")}) {
        QTest::mouseClick(b, Qt::LeftButton);
    }
    for (const QKeySequence& keys :
         {QKeySequence(Qt::Key_F5), QKeySequence(Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_O),
          QKeySequence(Qt::CTRL | Qt::Key_L), QKeySequence(Qt::CTRL | Qt::Key_S)}) {
        QTest::keySequence(frm.get(), keys);
    }
    // What is in reach, clicked; the menus are covered by their commands above.
    for (QWidget* w : allowed) {
        if (!qobject_cast<QMenu*>(w) && !qobject_cast<QMenuBar*>(w) && !qobject_cast<QMenuBar*>(w->parentWidget())) {
            QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(2, 2));
        }
    }
    QTest::qWait(100);
    EXPECT_TRUE(frm->SimulationRunning());
    EXPECT_TRUE(SamePoints(Points(), before)) << "the own PV data changed during the wait";
    EXPECT_DOUBLE_EQ(frm->Document().OwnPVData.Item[0].Y, 2000);
    EXPECT_EQ(frm->Document().Options.MinTimeSteps, 0);
    EXPECT_EQ(frm->Document().Options.PVDataTimeZone, 0);
    EXPECT_DOUBLE_EQ(frm->Document().Options.PVPeakPower, 12);
    EXPECT_TRUE(frm->Document().Options.PVDataFileUnitkW);
    EXPECT_TRUE(dialogs.FileDialogs.empty()) << "a dialog opened during the wait";
    EXPECT_EQ(TriggerLines(), 1u) << "a second job was sent";
    EXPECT_TRUE(rec.Messages.empty()) << rec.Messages[0].Text;

    Answer("ok 5");
    ASSERT_TRUE(AwaitSimulation());
    EXPECT_TRUE(frm->Document().Simulated);
    EXPECT_EQ(frm->Document().SimulatedPVData.Count, 5);
    // Afterwards W works again.
    QTest::mouseClick(Widget<QRadioButton>(*frm, "RBW"), Qt::LeftButton);
    EXPECT_TRUE(Widget<QRadioButton>(*frm, "RBW")->isChecked());
    EXPECT_DOUBLE_EQ(frm->Document().OwnPVData.Item[0].Y, 2.0);
}

// However the wait ends, every control and command is as enabled as before it; closing the
// window ends the wait at once, with no question left to come.
TEST_F(TWaitTest, EveryWayOutOfTheWaitEnablesWhatItDisabled) {
    enum class TExit { Answer, Refusal, GiveUp, Close };
    const struct {
        const char* Name;
        TExit Exit;
    } cases[] = {{"answer", TExit::Answer},
                 {"refusal", TExit::Refusal},
                 {"time-out, given up", TExit::GiveUp},
                 {"window closed", TExit::Close}};
    const std::map<const QObject*, bool> before = EnabledStates(*frm);
    ASSERT_FALSE(Widget<QCheckBox>(*frm, "ChBUseGTI")->isEnabled()) << "a control disabled of its own: no GTI data";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        rec.Clear();
        frm->Simulate();
        ASSERT_TRUE(frm->SimulationRunning());
        EXPECT_FALSE(Widget<TLabeledEdit>(*frm, "EdLatitude")->isEnabled());
        EXPECT_FALSE(Widget<QAction>(*frm, "MIOpenOwnPVData")->isEnabled());
        switch (c.Exit) {
        case TExit::Answer:
            Answer("ok 5");
            break;
        case TExit::Refusal:
            Answer("error: the record count 9 does not match 5 records (line 16)");
            break;
        case TExit::GiveUp:
            rec.Answer(false);
            break;
        case TExit::Close:
            frm->close();
            EXPECT_FALSE(frm->SimulationRunning()) << "the wait ends with the window";
            QTest::qWait(200);
            EXPECT_TRUE(rec.Questions.empty());
            break;
        }
        ASSERT_TRUE(AwaitSimulation(20000));
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        EXPECT_EQ(rec.Questions.size(), c.Exit == TExit::GiveUp ? 1u : 0u);
        EXPECT_EQ(frm->Document().Simulated, c.Exit == TExit::Answer);
        const std::map<const QObject*, bool> after = EnabledStates(*frm);
        for (const auto& [object, enabled] : before) {
            // The plant check's buttons follow its result, which the first answer brings.
            const auto* widget = qobject_cast<const QWidget*>(object);
            const bool followsTheCheck =
                widget && (Widget<TPlantCheckView>(*frm, "PlantCheckView")->isAncestorOf(widget) ||
                           Widget<TTimeCheckView>(*frm, "TimeCheckView")->isAncestorOf(widget));
            if (after.count(object) && !followsTheCheck) {
                EXPECT_EQ(after.at(object), enabled) << Name(object);
            }
        }
        frm->Document().Simulated = false;
    }
}

// A job Plenwick refuses: its own words, with the job's line, instead of a result file that could
// not be opened; the results of the job before stay as they were and are not taken for this one.
TEST_F(TSimulateTest, PlenwicksRefusalIsShownInItsOwnWords) {
    Start();
    FillOwnPVData(5);
    SimulateAndWait();
    ASSERT_TRUE(frm->Document().Simulated);
    const std::vector<TCurveItem> earlier = frm->Document().SimulatedPVData.Item;
    ASSERT_EQ(earlier.size(), 5u);

    Widget<TLabeledEdit>(*frm, "EdLongitude")->setText("200");
    SimulateAndWait();
    ASSERT_EQ(Errors().size(), 1u) << (rec.Messages.empty() ? "" : rec.Messages[0].Text);
    const std::string shown = Errors()[0];
    EXPECT_EQ(shown.rfind("Plenwick did not simulate the job:\r\rerror: longitude 200 is outside -180", 0), 0u)
        << shown;
    EXPECT_NE(shown.find("(line 2)"), std::string::npos) << shown;
    EXPECT_EQ(shown.find("Failed to open"), std::string::npos);
    EXPECT_EQ(rec.Messages[0].Title, "Error");
    EXPECT_FALSE(frm->Document().Simulated);
    EXPECT_TRUE(Widget<QStatusBar>(*frm, "StatusBar")->currentMessage().isEmpty());
    EXPECT_TRUE(std::equal(earlier.begin(), earlier.end(), frm->Document().SimulatedPVData.Item.begin(),
                           frm->Document().SimulatedPVData.Item.end(),
                           [](const TCurveItem& a, const TCurveItem& b) { return a.X == b.X && a.Y == b.Y; }));

    // Corrected, the next job is simulated as usual.
    rec.Clear();
    Widget<TLabeledEdit>(*frm, "EdLongitude")->setText("20");
    SimulateAndWait();
    EXPECT_TRUE(frm->Document().Simulated);
    EXPECT_TRUE(rec.Messages.empty());
}

// A window that goes while it waits leaves no busy cursor behind and no timer that would poll
// for it.
TEST_F(TWaitTest, AWindowDestroyedDuringTheWaitLeavesNothingBehind) {
    frm->Simulate();
    ASSERT_TRUE(frm->SimulationRunning());
    frm.reset();
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    QTest::qWait(100);
    EXPECT_TRUE(rec.Messages.empty());
    EXPECT_TRUE(rec.Questions.empty());
}
