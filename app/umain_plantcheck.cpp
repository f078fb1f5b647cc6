// The plant check in the main window: the "Day table" beside the power diagram, the "Clock" page with the
// "Time check" box and the daily shift, the clipping band under the power diagram, and the commands Correct,
// Undo, Fit and Save. The results and their undo live in TPlantCheckState; these methods only carry out the
// steps it returns.
#include "umain.h"

#include "My/files.h"
#include "My/messages.h"
#include "diagramview.h"
#include "document/plantdocument.h"
#include "jobplant.h"
#include "options.h"
#include "plantcheckstate.h"
#include "plantcheckview.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QTabBar>

#include <algorithm>

using namespace sunvera;

namespace {
constexpr const char* FitTitle = "Fit to clear days";
constexpr int PowerDiagramTab = 0;
constexpr int DayTableTab = 1;

} // namespace

void TFrmMain::CreatePlantCheck() {
    PlantCheck = std::make_unique<TPlantCheckState>();
    PlantCheckView = new TPlantCheckView(*PlantCheck, m_client);
    PlantCheckView->hide();
    TimeCheckView = new TTimeCheckView(*PlantCheck, nullptr);
    TSTimeCheck = TimeCheckView;
    SetHint(TSTimeCheck, "Faults of the clock and of the time settings, seen from the daily shift between measured "
                         "and expected power");
    // A short caption, so that every tab of the pages fits at the smallest width of the window.
    const int page = PCCurves->addTab(TSTimeCheck, QStringLiteral("Clock"));
    PCCurves->setTabToolTip(page, TSTimeCheck->statusTip());

    // Sheet tabs under the power diagram: the diagram or the day table fills the area.
    TabSetPowerArea = new QTabBar(StatusBar);
    TabSetPowerArea->setShape(QTabBar::RoundedSouth);
    TabSetPowerArea->setDrawBase(false);
    TabSetPowerArea->setExpanding(false);
    TabSetPowerArea->addTab(QStringLiteral("Power diagram"));
    TabSetPowerArea->addTab(QStringLiteral("Day table"));
    TabSetPowerArea->setTabToolTip(PowerDiagramTab, QStringLiteral("Measured and expected power over time"));
    TabSetPowerArea->setTabToolTip(DayTableTab, QStringLiteral("Measured against expected energy day by day"));
    SetHint(TabSetPowerArea, "Show the power diagram or the day table of the plant check");
    StatusBar->addPermanentWidget(TabSetPowerArea);
    connect(TabSetPowerArea, &QTabBar::currentChanged, this, &TFrmMain::ShowPowerArea);

    DiaSaveDayTable.Title = "Save day table as CSV";
    DiaSaveDayTable.Filter = "CSV table (*.csv)";
    DiaSaveDayTable.Kind = TFileDialog::TKind::Save;
    DiaSaveDayTable.DefaultSuffix = "csv";
    connect(PlantCheckView->BtSaveDayTable, &QPushButton::clicked, this, &TFrmMain::BtSaveDayTableClick);
    connect(PlantCheckView->BtFitToClearDays, &QPushButton::clicked, this, &TFrmMain::BtFitToClearDaysClick);
    connect(TimeCheckView->BtUndo, &QPushButton::clicked, this, &TFrmMain::BtUndoTimeClick);
    TimeCheckView->CorrectClick = [this](std::size_t finding) { BtCorrectTimeClick(finding); };
}

void TFrmMain::ShowPowerArea(int index) {
    const bool table = index == DayTableTab;
    PlantCheckView->setVisible(table);
    for (QWidget* w : std::initializer_list<QWidget*>{ImagePower, LbPower, LbRedCurves}) {
        w->setVisible(!table);
    }
    if (table) {
        PlantCheckView->raise();
    }
}

void TFrmMain::PlacePlantCheck() {
    PlantCheckView->setGeometry(ImagePower->geometry());
}

TCheckPlant TFrmMain::CheckPlantSettings() const {
    if (!Options) {
        const TOptions none; // the place and the limit unknown
        return CheckPlantOf(none, m_document->OwnPVData);
    }
    return CheckPlantOf(*Options, m_document->OwnPVData);
}

void TFrmMain::CheckPlant() {
    if (PlantCheck->Paused) {
        return;
    }
    const TCurve& ghi = m_document->MeasuredGHIData;
    PlantCheck->Run(m_document->OwnPVData, m_document->SimulatedPVData, CheckPlantSettings(),
                    ghi.Count > 0 ? &ghi : nullptr);
    RefreshPlantCheck();
}

void TFrmMain::RefreshPlantCheck() {
    PlantCheckView->Refresh();
    TimeCheckView->Refresh();
    if (PlantCheck->TakeFindingsChanged()) {
        PCCurves->setCurrentWidget(TSTimeCheck);
    }
}

void TFrmMain::SetPlantCheckCommandsEnabled(bool enabled) {
    TimeCheckView->SetCommandsEnabled(enabled);
    PlantCheckView->BtFitToClearDays->setEnabled(enabled);
    PlantCheckView->BtSaveDayTable->setEnabled(enabled);
    if (enabled) {
        PlantCheckView->Refresh();
    }
}

bool TFrmMain::PlantCheckFoundClipping() const {
    return PlantCheck && PlantCheck->HasResult() && !PlantCheck->Result().Clipping.empty();
}

bool TFrmMain::PlantCheckCurveShown() const {
    const auto& shown = m_diagrams.Power->CurveNo;
    return std::find(shown.begin(), shown.end(), &m_document->SimulatedPVData) != shown.end();
}

void TFrmMain::EndPlantCheckWithoutItsCurve() {
    // The check belongs to the expected power drawn; new own PV data or other time settings end it.
    if (PlantCheck && !PlantCheckCurveShown() && PlantCheck->HasResult() && !PlantCheck->Paused) {
        PlantCheck->Clear();
        RefreshPlantCheck();
    }
}

void TFrmMain::DrawPlantCheckBand(TCanvas& canvas) {
    if (PlantCheck && PlantCheckCurveShown() && PlantCheck->HasResult()) {
        DrawClipBand(canvas, *m_diagrams.Power, PlantCheck->Result().Clipping);
    }
}

void TFrmMain::BtCorrectTimeClick(std::size_t finding) {
    if (m_simulating || !PlantCheck->HasResult()) {
        return;
    }
    CarryOutCorrection(PlantCheck->Correct(finding, m_document->OwnPVData, CheckPlantSettings()));
}

void TFrmMain::BtUndoTimeClick() {
    if (m_simulating) {
        return;
    }
    CarryOutCorrection(PlantCheck->Undo(m_document->OwnPVData));
}

void TFrmMain::CarryOutCorrection(const TCorrectionStep& step) {
    if (!step.Error.empty()) {
        InfoMessage(step.Error, "Time check");
    }
    using A = TCorrectionStep::TAction;
    if (step.Action == A::SetTimeSettings && step.UseZone) {
        // Through the zone box of the own PV data, which reads them again.
        const bool sameZone = Options->PVDataZone == step.Zone;
        Options->PVDataIgnoreStampOffsets = step.IgnoreStampOffsets;
        SetZoneOfSet(0, step.Zone);
        if (sameZone) {
            EdPVDataTimeZoneChange(); // only the stamps' offsets are set aside: read the file again all the same
        }
        if (step.Zone.empty()) {
            UDPVDataTimeZone->SetPosition(step.TimeZone);
            ChBPVDataDaylightSaving->setChecked(step.DaylightSaving);
        }
    } else if (step.Action == A::SetTimeSettings) {
        // Through the controls of the Time Formats page, whose change handlers read the own PV data again.
        if (ChBPVDataDaylightSaving->isChecked() != step.DaylightSaving) {
            ChBPVDataDaylightSaving->setChecked(step.DaylightSaving);
        }
        if (Options->PVDataTimeZone != step.TimeZone) {
            UDPVDataTimeZone->SetPosition(step.TimeZone);
        }
    } else if (step.Action == A::PointsMoved) {
        RematchWeatherData(false);
    }
    if (step.Action != A::None && m_document->OwnPVData.Count > 1) {
        Simulate();
    }
    RefreshPlantCheck();
}

void TFrmMain::BtFitToClearDaysClick() {
    if (m_simulating || !PlantCheck->HasResult() || PlantCheck->Fitting()) {
        return;
    }
    int32_t status = 0;
    GetFormValues(status);
    if (status != 0) {
        return;
    }
    m_fitTurbidityBefore = Options->LinkeTurbidity;
    const std::string error = PlantCheck->BeginFit(m_document->OwnPVData, m_document->SimulatedPVData,
                                                   CheckPlantSettings(), Options->PVPeakPower, m_fitTurbidityBefore);
    if (!error.empty()) {
        ErrorMessage(error, FitTitle);
        return;
    }
    // Each step of the search is one simulation with other turbidities, started when the one before has
    // answered (ContinueFit); the check is held back meanwhile.
    PlantCheck->Paused = true;
    RunFitSimulation();
}

void TFrmMain::RunFitSimulation() {
    Options->LinkeTurbidity = *PlantCheck->FitNext();
    Simulate();
    if (!m_simulating) {
        ContinueFit(false); // the simulation could not start
    }
}

void TFrmMain::ContinueFit(bool answered) {
    if (!PlantCheck || !PlantCheck->Fitting()) {
        return;
    }
    PlantCheck->FitTake(answered && m_document->Simulated && !m_closed
                            ? std::optional<TCurve>(m_document->SimulatedPVData)
                            : std::nullopt);
    if (PlantCheck->FitNext() && !m_closed) {
        RunFitSimulation();
        return;
    }
    const TFitProposal fit = PlantCheck->EndFit();
    PlantCheck->Paused = false;
    Options->LinkeTurbidity = m_fitTurbidityBefore;
    if (m_closed) {
        return;
    }
    if (!fit.OK) {
        ErrorMessage(fit.Error, FitTitle);
    } else if (Query(fit.Question, FitTitle, true)) {
        Options->PVPeakPower = fit.PeakPower;
        Options->LinkeTurbidity = fit.LinkeTurbidity;
        SetFormValues();
    }
    // The expected power and the check of the plant as it stands now.
    Simulate();
}

void TFrmMain::BtSaveDayTableClick() {
    if (!PlantCheck->HasResult() || PlantCheck->Result().Days.empty()) {
        return;
    }
    // Beside the own PV data file, under a new name.
    const std::string dataPath =
        m_document->OwnPVData.Path.empty() ? Run.WorkDir + "own_pv_data" : m_document->OwnPVData.Path;
    DiaSaveDayTable.InitialDir = NoFileName(dataPath);
    DiaSaveDayTable.FileName = NoExtender(FileName(dataPath)) + "_day_table.csv";
    if (!DiaSaveDayTable.Execute(this)) {
        return;
    }
    const std::string error = WriteDayTableCSV(DiaSaveDayTable.FileName, PlantCheck->Result().Days);
    if (!error.empty()) {
        ErrorMessage(error, "Error");
        return;
    }
    SetStatusText("Day table saved as " + DiaSaveDayTable.FileName);
}
