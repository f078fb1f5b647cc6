// The expected power drawn in red over the measured one, the two efficiency curves, and the
// controls that either derive the expected power again or simulate again.
#include "document/plantdocument.h"
#include "document/powerdiagram.h"
#include "umain.h"

#include "My/files.h"
#include "My/messages.h"
#include "expected.h"
#include "importdialogs.h"
#include "jobplant.h"
#include "keypress.h"
#include "options.h"
#include "plantcheckview.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <utility>

using namespace sunvera;

namespace {

// Puts all four axis limits back to automatic, so that limits kept from an earlier curve do not
// cut off the new one, and names the curve the diagram is to use.
void SetAutoAxes(TDiagram& diagram, TCurve* useCurve) {
    diagram.UseCurve = useCurve;
    diagram.AutoXStart = true;
    diagram.AutoXEnd = true;
    diagram.AutoYStart = true;
    diagram.AutoYEnd = true;
}
} // namespace

// The toggled and textChanged signals also fire when the program itself fills the panel, unlike
// clicked. The handlers connected here must therefore cope with missing Options and with
// m_fillingPanel. The key handler gets the key by reference, so it can replace or swallow it.
void TFrmMain::ConnectSimulationEvents() {
    connect(BtSimulate, &QPushButton::clicked, this, &TFrmMain::BtSimulateClick);
    connect(BtPowerUp, &QToolButton::clicked, this, &TFrmMain::BtPowerUpClick);
    connect(BtPowerDown, &QToolButton::clicked, this, &TFrmMain::BtPowerDownClick);
    connect(BtInverterEfficiencyCurve, &QToolButton::clicked, this, &TFrmMain::BtInverterEfficiencyCurveClick);
    connect(BtModuleEfficiencyCurve, &QToolButton::clicked, this, &TFrmMain::BtModuleEfficiencyCurveClick);
    OnKeyPress(EdInverterEfficiency, [this](char& key) { EdInverterEfficiencyKeyPress(key); });
    connect(ChBUseInverterEfficiencyCurve, &QCheckBox::toggled, this, &TFrmMain::ChBUseInverterEfficiencyCurveChange);
    connect(ChBUseModuleEfficiencyCurve, &QCheckBox::toggled, this, &TFrmMain::ChBUseModuleEfficiencyCurveChange);
    connect(EdModuleEfficiencyCurvePath, &QLineEdit::textChanged, this, &TFrmMain::EdModuleEfficiencyCurvePathChange);
    connect(ChBCorrectWithMeasuredGHIData, &QCheckBox::toggled, this, &TFrmMain::ChBCorrectWithMeasuredGHIDataChange);
    connect(ChBAverageGHITimeIntervals, &QCheckBox::toggled, this, &TFrmMain::ChBAverageGHITimeIntervalsChange);
    connect(ChBUseIAM, &QCheckBox::toggled, this, &TFrmMain::ChBUseIAMChange);
    connect(ChBUseGTI, &QCheckBox::toggled, this, &TFrmMain::ChBUseGTIChange);
    connect(RBkW, &QRadioButton::toggled, this, &TFrmMain::RBkWChange);
}

// The outdated marks are cleared first, since the power diagram's legend reads m_resultsOutdated.
// CheckPlant runs before ShowDiagram because the labels depend on whether the check found
// clipping. Drawing earlier would show the legend of the previous result.
void TFrmMain::ShowExpectedPower() {
    m_resultsOutdated = false;
    if (PlantCheckView != nullptr) {
        PlantCheckView->SetOutdated(false);
    }
    m_diagrams.Power->Add(&m_document->SimulatedPVData);
    SetUpPowerDiagram(*m_diagrams.Power, m_document->OwnPVData);
    CheckPlant();
    ShowDiagram(*m_diagrams.Power, ImagePower);
}

// Common end of both curve loaders. The curve is added before it is named as the one for the axes,
// and the y axis is labelled in percent without decimals to match the titles set by
// PrepareDiagram.
void TFrmMain::ShowEfficiencyCurve(TCurve& curve, TDiagram& diagram, TImage* image) {
    diagram.Add(&curve);
    SetAutoAxes(diagram, &curve);
    diagram.ShowYAxisAsPercentage = true;
    diagram.YDigits = 0;
    ShowDiagram(diagram, image);
}

// Status becomes 0 on success and 1 on failure. The diagram is shown in both cases, so after a
// failure it reflects whatever the document's curve then holds. One decimal on the x axis suits
// the ratio of power to nominal power.
void TFrmMain::LoadInverterEfficiencyCurve(int32_t& Status) {
    m_diagrams.Inverter->XLabelDecimals = 1;
    Status = m_document->LoadInverterEfficiencyCurve() ? 0 : 1;
    ShowEfficiencyCurve(m_document->InverterEfficiencyCurve, *m_diagrams.Inverter, ImageInverter);
}

void TFrmMain::LoadModuleEfficiencyCurve(int32_t& Status) {
    Status = m_document->LoadModuleEfficiencyCurve() ? 0 : 1;
    ShowEfficiencyCurve(m_document->ModuleEfficiencyCurve, *m_diagrams.Module, ImageModule);
}

// Shared by both curve buttons; load is the member that reads the chosen curve. The path parameter
// refers to the field in Options, so it is changed at once, and load, which gets no path, runs
// after that. Cancelling the dialog leaves path, curve, edit box and tab as they were.
void TFrmMain::ChooseEfficiencyCurve(TFileDialog& dialog, std::string& path, QLineEdit* edit,
                                     void (TFrmMain::*load)(int32_t&), QWidget* tab) {
    dialog.PresetTo(path);
    if (!ImportDialogs().ChooseOpenFile(dialog)) {
        return;
    }
    path = dialog.FileName;
    // Loaded before the edit box shows the path: a change of the module curve's path derives the
    // expected power again, and that must use the new curve.
    int32_t status = 0;
    (this->*load)(status);
    edit->setText(QString::fromStdString(path));
    PCCurves->setCurrentWidget(tab);
}

void TFrmMain::BtInverterEfficiencyCurveClick() {
    ChooseEfficiencyCurve(DiaOpenInverterEfficiencyCurve, Options->InverterEfficiencyCurvePath,
                          EdInverterEfficiencyCurvePath, &TFrmMain::LoadInverterEfficiencyCurve, TSInverter);
}

void TFrmMain::BtModuleEfficiencyCurveClick() {
    ChooseEfficiencyCurve(DiaOpenModuleEfficiencyCurve, Options->ModuleEfficiencyCurvePath, EdModuleEfficiencyCurvePath,
                          &TFrmMain::LoadModuleEfficiencyCurve, TSModule);
}

// Derives the expected power again from an existing simulation. While the panel is being filled
// the wish is only noted for RunPendingReruns. Without a simulation, or while one is running,
// nothing happens and nothing is noted.
void TFrmMain::ReDerive() {
    if (m_fillingPanel) {
        m_pendingDerive = true;
    } else if (m_document->Simulated && !m_simulating) {
        int32_t status = 0;
        LoadSimulatedData(status);
    }
}

// Repeats a simulation but never starts the first one: without a result, a changed setting waits
// for the user to press the button. During filling the wish is noted, as in ReDerive.
void TFrmMain::ReSimulate() {
    if (m_fillingPanel) {
        m_pendingSimulate = true;
    } else if (m_document->Simulated) {
        Simulate();
    }
}

// A simulation includes the derivation; each runs once however many handlers asked for it.
void TFrmMain::RunPendingReruns() {
    // Both flags are taken and cleared before anything runs, so a wish noted during the rerun
    // survives for the next call. With both set, only the simulation runs. m_fillingPanel must
    // already be false here, otherwise ReSimulate and ReDerive would merely set the flags again.
    const bool simulate = std::exchange(m_pendingSimulate, false);
    const bool derive = std::exchange(m_pendingDerive, false);
    if (simulate) {
        ReSimulate();
    } else if (derive) {
        ReDerive();
    }
}

// The form is read first, so that edits not yet taken over are in Options before SetFormValues
// writes all fields back; in the other order they would be lost. A form with invalid input stops
// the step and leaves the peak power unchanged.
void TFrmMain::StepPeakPowerClick(double factor) {
    int32_t status = 0;
    GetFormValues(status);
    if (status != 0) {
        return;
    }
    Options->PVPeakPower = StepPeakPower(Options->PVPeakPower, factor);
    SetFormValues();
    ReSimulate();
}

void TFrmMain::BtPowerUpClick() {
    StepPeakPowerClick(1.01);
}

void TFrmMain::BtPowerDownClick() {
    StepPeakPowerClick(0.99);
}

// The efficiency only derives the expected power again: Tab when it leaves a changed value, Enter
// over a shown result (without one, Enter passes on and simulates).
void TFrmMain::EdInverterEfficiencyKeyPress(char& Key) {
    // A decimal comma is turned into a point while typing, so "97,5" arrives in the box as "97.5".
    if (Key == ',') {
        Key = '.';
    } else if ((Key == '\r' || Key == '\t') && Options && (Key == '\t' || m_document->Simulated)) {
        // The old value must be kept before GetInverterEfficiency, which can change Options. For
        // example, with 96 stored, Tab over an unchanged 96 does nothing, Tab after typing 97
        // derives again, and Enter derives again in both cases. If the input is not accepted,
        // nothing is derived.
        const double before = Options->InverterEfficiency;
        if (GetInverterEfficiency() && (Key == '\r' || Options->InverterEfficiency != before)) {
            ReDerive();
        }
        // Enter is used up here, even after rejected input, so that it does not also start a
        // simulation. Tab is left alone because it still has to move the focus.
        if (Key == '\r') {
            Key = 0;
        }
    }
}

// Keeps three things in step: the option, the enabled controls (a fixed efficiency or a curve
// file, never both) and the loaded curve. The fixed value is editable exactly when the curve is
// off.
void TFrmMain::ChBUseInverterEfficiencyCurveChange() {
    if (!Options) {
        return;
    }
    const bool checked = ChBUseInverterEfficiencyCurve->isChecked();
    Options->UseInverterEfficiencyCurve = checked;
    EdInverterEfficiency->setEnabled(!checked);
    EdInverterEfficiencyCurvePath->setEnabled(checked);
    BtInverterEfficiencyCurve->setEnabled(checked);
    int32_t status = 0;
    // Loads only when the path in Options differs from that of the curve in memory, which avoids
    // reading the same file at each click.
    if (Options->InverterEfficiencyCurvePath != m_document->InverterEfficiencyCurve.Path &&
        FileExist(Options->InverterEfficiencyCurvePath)) {
        LoadInverterEfficiencyCurve(status);
    }
    // Switching the curve on without an existing file asks for one. The dialog may be cancelled,
    // so the file is tested once more below instead of relying on an answer.
    if (checked && !FileExist(Options->InverterEfficiencyCurvePath)) {
        BtInverterEfficiencyCurveClick();
    }
    if (!FileExist(Options->InverterEfficiencyCurvePath)) {
        Options->UseInverterEfficiencyCurve = false;
        // If the box was checked, this fires toggled and enters the handler again with the box
        // off, which enables the fixed efficiency again. The inner call finds the box already
        // unchecked, so no further signal follows and the recursion ends there.
        ChBUseInverterEfficiencyCurve->setChecked(false);
    } else {
        ReSimulate();
    }
}

// Works like the handler of the inverter curve, but ends in ReDerive: the module curve enters when
// the expected power is derived, so the simulation need not be repeated.
void TFrmMain::ChBUseModuleEfficiencyCurveChange() {
    if (!Options) {
        return;
    }
    Options->UseModuleEfficiencyCurve = ChBUseModuleEfficiencyCurve->isChecked();
    int32_t status = 0;
    if (m_document->ModuleEfficiencyCurve.Count == 0 && FileExist(Options->ModuleEfficiencyCurvePath)) {
        LoadModuleEfficiencyCurve(status);
    }
    if (ChBUseModuleEfficiencyCurve->isChecked() && !FileExist(Options->ModuleEfficiencyCurvePath)) {
        BtModuleEfficiencyCurveClick();
    }
    if (!FileExist(Options->ModuleEfficiencyCurvePath)) {
        Options->UseModuleEfficiencyCurve = false;
        ChBUseModuleEfficiencyCurve->setChecked(false);
    }
    // Checked after the dialog and the fallback, because the path may have changed meanwhile. The
    // curve in memory must match the path in Options before the derivation below uses it.
    if (Options->ModuleEfficiencyCurvePath != m_document->ModuleEfficiencyCurve.Path &&
        FileExist(Options->ModuleEfficiencyCurvePath)) {
        LoadModuleEfficiencyCurve(status);
    }
    ReDerive();
}

// The text itself is not read. Whoever sets the box must have loaded the curve beforehand, as
// ChooseEfficiencyCurve does.
void TFrmMain::EdModuleEfficiencyCurvePathChange() {
    if (Options) {
        ReDerive();
    }
}

void TFrmMain::ChBCorrectWithMeasuredGHIDataChange() {
    if (!Options) {
        return;
    }
    // Without measured irradiance there is nothing to correct with, so the box is unchecked again
    // and the option stays untouched. Unchecking calls this handler once more, which returns here
    // without a further signal.
    if (m_document->MeasuredGHIData.Count == 0) {
        ChBCorrectWithMeasuredGHIData->setChecked(false);
        return;
    }
    Options->CorrectWithMeasuredGHIData = ChBCorrectWithMeasuredGHIData->isChecked();
    ChBAverageGHITimeIntervals->setEnabled(ChBCorrectWithMeasuredGHIData->isChecked());
    ReDerive();
}

void TFrmMain::ChBAverageGHITimeIntervalsChange() {
    if (!Options) {
        return;
    }
    if (m_document->MeasuredGHIData.Count == 0) {
        ChBCorrectWithMeasuredGHIData->setChecked(false);
        return;
    }
    Options->AverageGHITimeIntervals = ChBAverageGHITimeIntervals->isChecked();
    ReDerive();
}

void TFrmMain::ChBUseIAMChange() {
    if (Run.StartupPhase || !Options) {
        return;
    }
    // GetFormValues must not run on a half-filled panel, since it would copy fields not yet set
    // back into Options.
    if (m_fillingPanel) {
        ReSimulate(); // noted; Simulate reads the panel once it is filled
        return;
    }
    int32_t status = 0;
    GetFormValues(status);
    if (status == 0) {
        ReSimulate();
    }
}

void TFrmMain::ChBUseGTIChange() {
    // The choice is only stored. Neither a derivation nor a simulation starts from here, so the
    // shown result stays as it is.
    if (Options) {
        Options->UseGTI = ChBUseGTI->isChecked();
    }
}

// One connection is enough for a pair of radio buttons, as toggled fires both when kW is chosen
// and when it is left. The loaded curve is changed to the new unit without reading the file again.
void TFrmMain::RBkWChange() {
    if (!Options) {
        return;
    }
    Options->PVDataFileUnitkW = RBkW->isChecked();
    ChangeOwnPVDataUnit(m_document->OwnPVData, Options->PVDataFileUnitkW);
    if (m_document->OwnPVData.Count > 0) {
        ShowDiagram(*m_diagrams.Power, ImagePower);
        // A switch against the file's heading is said as when the file was opened so.
        const std::string warning = m_document->OwnPVUnitWarning(Options->PVDataFileUnitkW);
        if (!warning.empty()) {
            InfoMessage(warning, "Load " + FileName(m_document->OwnPVData.Path));
        }
    }
}
