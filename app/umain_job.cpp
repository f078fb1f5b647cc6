// The simulation job in the window: Simulate with its wait for Plenwick, and LoadSimulatedData
// with the results, the averaging and correction with measured GHI, and the expected power.
#include "document/plantdocument.h"
#include "plantcheckstate.h"
#include "plenwick/job_format.h"
#include "umain.h"

#include "My/files.h"
#include "My/format.h"
#include "My/messages.h"
#include "busycursor.h"
#include "expected.h"
#include "jobfile.h"
#include "jobplant.h"
#include "options.h"
#include "simulationwait.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCheckBox>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <algorithm>

using namespace sunvera;

namespace {
constexpr int PollMilliseconds = 20;
} // namespace

void TFrmMain::BtSimulateClick() {
    Simulate();
}

void TFrmMain::CreateSimulationWait() {
    m_waitTimer = new QTimer(this);
    m_waitTimer->setInterval(PollMilliseconds);
    connect(m_waitTimer, &QTimer::timeout, this, &TFrmMain::PollSimulation);
    // Every command that changes the data sets, the settings or the job; the panel and the time
    // formats page go as a whole (their controls keep their own enabled state for afterwards).
    m_dataCommands = new QActionGroup(this);
    m_dataCommands->setExclusionPolicy(QActionGroup::ExclusionPolicy::None);
    for (QMenu* menu : {MIFile, MIExtras}) {
        for (QAction* a : menu->actions()) {
            if (a != MIQuit && a != MIAbout && !a->isSeparator()) {
                m_dataCommands->addAction(a);
            }
        }
    }
}

void TFrmMain::SetSimulationCommandsEnabled(bool requested) {
    // A fit of the plant runs many simulations: the inputs stay off until its last one has ended.
    const bool enabled = requested && !(PlantCheck && PlantCheck->Paused);
    if (enabled == m_panel->isEnabled()) {
        return;
    }
    if (!enabled) {
        // A control that is disabled would pass the focus on to the next one, its text selected;
        // the focus rests nowhere during the wait and goes back where the user left it.
        m_focusBeforeRun = QApplication::focusWidget();
        if (m_focusBeforeRun && window() == m_focusBeforeRun->window()) {
            m_focusBeforeRun->clearFocus();
        } else {
            m_focusBeforeRun = nullptr;
        }
    }
    // Data or settings changed during the wait would be drawn under results computed for the old
    // ones: one group, disabled and enabled together.
    m_panel->setEnabled(enabled);
    TSTimeFormats->setEnabled(enabled);
    m_dataCommands->setEnabled(enabled);
    SetPlantCheckCommandsEnabled(enabled);
    if (enabled && m_focusBeforeRun) {
        m_focusBeforeRun->setFocus(Qt::OtherFocusReason);
        m_focusBeforeRun = nullptr;
    }
}

void TFrmMain::BeginSimulationRun() {
    if (!m_waitTimer) {
        CreateSimulationWait();
    }
    m_simulating = true;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    SetSimulationCommandsEnabled(false);
}

void TFrmMain::EndSimulationRun() {
    if (m_waitTimer) {
        m_waitTimer->stop();
    }
    m_wait.Stop();
    if (!m_simulating) {
        return;
    }
    m_simulating = false;
    SetSimulationCommandsEnabled(true);
    QApplication::restoreOverrideCursor();
}

void TFrmMain::Simulate() {
    if (m_simulating || !Options || m_closed) {
        return;
    }
    int32_t status = 0;
    if (Options->UseInverterEfficiencyCurve && m_document->InverterEfficiencyCurve.Count == 0) {
        LoadInverterEfficiencyCurve(status);
        if (status != 0) {
            return;
        }
    }
    if (Options->UseModuleEfficiencyCurve && m_document->ModuleEfficiencyCurve.Count == 0) {
        LoadModuleEfficiencyCurve(status);
        if (status != 0) {
            return;
        }
    }
    if (m_document->OwnPVData.Count == 0) {
        ErrorMessage("Load own PV data first", "Error");
        return;
    }
    GetFormValues(status);
    if (status != 0) {
        return;
    }
    BeginSimulationRun();
    const TFileAge oldAge = m_link->OutputLogAge();
    if (!m_document->WriteJob(Run.WorkDir + plenwick::JobFileName) || !m_link->Trigger() || m_closed) {
        EndSimulationRun();
        return;
    }
    // The wait goes on in PollSimulation, between the window's other events.
    m_wait.Start(oldAge, SimulationTimeLimit(m_document->OwnPVData.Count), Now());
    m_waitTimer->start();
}

bool TFrmMain::SimulationRunning() const {
    return m_simulating || (PlantCheck && PlantCheck->Fitting());
}

void TFrmMain::PollSimulation() {
    if (!m_wait.Running() || m_closed) {
        EndSimulationRun();
        ContinueFit(false);
        return;
    }
    const TWaitPoll poll = m_wait.Poll(m_link->OutputLogAge(), Now());
    if (poll.Event == TWaitEvent::Answered) {
        EndSimulationRun();
        TakeAnswer();
        ContinueFit(true);
        return;
    }
    SetStatusText("Calculating " + std::string(static_cast<std::size_t>(std::max<std::int64_t>(poll.Seconds, 0)), '.'));
    if (poll.Event != TWaitEvent::TimedOut) {
        return;
    }
    m_waitTimer->stop();
    m_document->Simulated = false;
    const bool goOn = Query("No response from Plenwick.\r\rPlease start it a few seconds before\rpressing the "
                            "Simulate button.\r\r\rContinue waiting?",
                            "Timeout");
    if (m_closed || !m_wait.Running()) {
        return; // the window closed meanwhile and ended the wait
    }
    if (!goOn || !m_link->Trigger()) {
        EndSimulationRun();
        ContinueFit(false);
        return;
    }
    m_wait.Continue(Now());
    m_waitTimer->start();
}

void TFrmMain::TakeAnswer() {
    // A job Plenwick refused has left no results: the files still there belong to an earlier job.
    const TJobAnswer answer = ReadJobAnswer(Run.WorkDir + plenwick::CompletionFileName);
    if (answer.Refused) {
        m_document->Simulated = false;
        SetStatusText("");
        ErrorMessage("Plenwick did not simulate the job:\r\r" + answer.Text, "Error");
        return;
    }
    const TBusyCursor busy;
    m_document->Simulated = true;
    int32_t status = 0;
    LoadSimulatedData(status);
    SetStatusText("");
}

void TFrmMain::LoadSimulatedData(int32_t& Status) {
    const TBusyCursor busy;
    const TResultsRead read = m_document->ReadSimulatedData(Run.WorkDir);
    const bool shown = ShowResult(read.Result);
    if (shown && m_document->GHICorrectionApplies()) {
        if (m_diagrams.Insolation->CurveCount == 1) {
            m_diagrams.Insolation->Add(&m_document->SimulatedGHIData);
        }
        if (m_diagrams.Insolation->CurveCount == 2) {
            ShowDiagram(*m_diagrams.Insolation, ImageInsolation);
        }
    }
    if (read.AveragingImpossible) {
        ChBAverageGHITimeIntervals->setChecked(false);
    }
    Status = shown ? 0 : 1;
    if (shown) {
        ShowExpectedPower();
    }
}
