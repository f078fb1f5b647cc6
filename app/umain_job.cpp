// The simulation job in the window: Simulate with its wait for Plenwick, and LoadSimulatedData
// with the results, the averaging and correction with measured GHI, and the expected power.
#include "umain.h"

#include "My/files.h"
#include "My/format.h"
#include "My/messages.h"
#include "busycursor.h"
#include "expected.h"
#include "jobfile.h"
#include "options.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QEventLoop>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

namespace {
constexpr std::uint32_t Red = 0x0000FF;
constexpr int PollMilliseconds = 20;

// While Simulate waits: the commands that would start another simulation are disabled and
// Simulate refuses; every way out enables them again.
class TSimulationRun {
public:
    TSimulationRun(bool& running, const std::function<void(bool)>& enable) : m_running(running), m_enable(enable) {
        m_running = true;
        m_enable(false);
    }
    ~TSimulationRun() {
        m_running = false;
        m_enable(true);
    }
    TSimulationRun(const TSimulationRun&) = delete;
    TSimulationRun& operator=(const TSimulationRun&) = delete;

private:
    bool& m_running;
    std::function<void(bool)> m_enable;
};

TJobPlant JobPlant(const TOptions& o) {
    TJobPlant plant;
    plant.Longitude = o.Longitude;
    plant.Latitude = o.Latitude;
    plant.Altitude = o.Altitude;
    plant.PVAzimuth = o.PVAzimuth;
    plant.PVTilt = o.PVTilt;
    plant.PVPeakPower = o.PVPeakPower;
    plant.PVType = o.PVType;
    plant.PVTemperatureCoefficient = o.PVTemperatureCoefficient;
    plant.Albedo = o.Albedo;
    plant.UseIAM = o.UseIAM;
    plant.UseGTI = o.UseGTI;
    plant.Temperature = o.Temperature;
    plant.WindSpeed = o.WindSpeed;
    plant.LinkeTurbidity = o.LinkeTurbidity;
    return plant;
}
} // namespace

void TFrmMain::BtSimulateClick() {
    Simulate();
}

void TFrmMain::SetSimulationCommandsEnabled(bool enabled) {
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
    // What would simulate again, and the time formats page, whose changes re-load data sets.
    for (QWidget* w : std::initializer_list<QWidget*>{BtSimulate, BtPowerUp, BtPowerDown, ChBUseIAM,
                                                      ChBUseInverterEfficiencyCurve, TSTimeFormats}) {
        w->setEnabled(enabled);
    }
    // New data or a plant file opened during the wait would be drawn under results computed for
    // the old ones.
    for (QAction* a : {MIOpenOwnPVData, MIOpenTemperatureData, MIOpenWindSpeedData, MIOpenMeasuredGHIData,
                       MILoadModuleTemperatureData, MIOpenGlobalTiltedIrradianceData, MILoadSettings}) {
        a->setEnabled(enabled);
    }
    MIRecentFiles->menuAction()->setEnabled(enabled);
    if (enabled && m_focusBeforeRun) {
        m_focusBeforeRun->setFocus(Qt::OtherFocusReason);
        m_focusBeforeRun = nullptr;
    }
}

void TFrmMain::Simulate() {
    if (m_simulating || !Options) {
        return;
    }
    int32_t status = 0;
    if (Options->UseInverterEfficiencyCurve && InverterEfficiencyCurve->Count == 0) {
        LoadInverterEfficiencyCurve(status);
        if (status != 0) {
            return;
        }
    }
    if (Options->UseModuleEfficiencyCurve && ModuleEfficiencyCurve->Count == 0) {
        LoadModuleEfficiencyCurve(status);
        if (status != 0) {
            return;
        }
    }
    if (OwnPVData->Count == 0) {
        ErrorMessage("Load own PV data first", "Error");
        return;
    }
    GetFormValues(status);
    if (status != 0) {
        return;
    }
    const TBusyCursor busy;
    const bool done = [&] {
        const TSimulationRun run(m_simulating, [this](bool enabled) { SetSimulationCommandsEnabled(enabled); });
        const bool constantTemperature = UseConstant(*TemperatureData, *TemperatureDataLoaded, *OwnPVData);
        const bool constantWindSpeed = UseConstant(*WindSpeedData, *WindSpeedDataLoaded, *OwnPVData);
        const TFileAge oldAge = OutputLogAge();
        const TJobSeries series{
            *OwnPVData,           *TemperatureData, *TemperatureDataLoaded, *WindSpeedData,
            *WindSpeedDataLoaded, *MeasuredGHIData, *ModuleTemperatureData, *GlobalTiltedIrradianceData};
        return WriteJobFile(WorkDir + "Input.txt", JobPlant(*Options), series, constantTemperature,
                            constantWindSpeed) &&
               TriggerSimulation() && WaitForPlenwick(oldAge, OwnPVData->Count);
    }();
    if (!done || m_closed) {
        return;
    }
    Simulated = true;
    LoadSimulatedData(status);
    SetStatusText("");
}

bool TFrmMain::WaitForPlenwick(const TFileAge& oldAge, int32_t records) {
    const double timeLimit = SimulationTimeLimit(records);
    TDateTime start = Now();
    for (;;) {
        QEventLoop pause;
        QTimer::singleShot(PollMilliseconds, &pause, &QEventLoop::quit);
        pause.exec();
        if (m_closed) {
            return false; // the window closed meanwhile; its state is gone
        }
        if (!(OutputLogAge() == oldAge)) {
            return true;
        }
        const auto waited = SecondsBetween(start, Now());
        SetStatusText("Calculating " + std::string(static_cast<std::size_t>(waited), '.'));
        if (static_cast<double>(waited) > timeLimit) {
            Simulated = false;
            if (!Query("No response from Python program.\r\rPlease start it a few seconds before\rpressing the "
                       "Simulate button.\r\r\rContinue waiting?",
                       "Timeout")) {
                return false;
            }
            start = Now();
            if (!TriggerSimulation()) {
                return false;
            }
        }
    }
}

void TFrmMain::LoadSimulatedData(int32_t& Status) {
    const bool ghiCorrection = GHI_Correction && Options->CorrectWithMeasuredGHIData && MeasuredGHIData->Count > 1;
    int32_t column = 2;
    SimulatedPVData0->Init();
    SimulatedPVData0->TimeZone = 0;
    SimulatedPVData0->DaylightSaving = false;
    LoadFromCSVFileWithAnalyze4(*SimulatedPVData0, WorkDir + "Output.txt", column, 0, Status);
    if (Status != 0) {
        return;
    }
    SimulatedPVData0->Color = Red;
    SimulatedPVData->Assign(*SimulatedPVData0);
    SimulatedPVInsolationData->ShiftTimeToUTC = false;
    SimulatedPVInsolationData->DaylightSaving = false;
    LoadFromCSVFileWithAnalyze4(*SimulatedPVInsolationData, WorkDir + "PV_Irradiation.txt", column, 0, Status);
    if (Status != 0) {
        return;
    }
    std::optional<std::vector<double>> factors;
    if (ghiCorrection) {
        if (!LoadSimulatedGHIData(column, Status)) {
            return;
        }
        CorrectInsolationWithMeasuredGHI(factors);
    }
    ShowExpectedPower(factors ? &*factors : nullptr);
}

// Reads "GHI.txt", averages it over the measured GHI's intervals when asked, and draws it beside
// the measured GHI. column is the value column preferred by the reads before. False when the later
// steps must not run.
bool TFrmMain::LoadSimulatedGHIData(int32_t& column, int32_t& Status) {
    SimulatedGHIDataLoaded->Init();
    SimulatedGHIDataLoaded->TimeZone = 0;
    SimulatedGHIDataLoaded->DaylightSaving = false;
    LoadFromCSVFileWithAnalyze4(*SimulatedGHIDataLoaded, WorkDir + "GHI.txt", column, 0, Status);
    if (Status != 0) {
        return false;
    }
    SimulatedGHIDataLoaded->SetXMinMax();
    if (Options->AverageGHITimeIntervals) {
        if (OwnPVData->DXMain >= MeasuredGHIDataLoaded->DXMain) {
            InfoMessage("Measured GHI data time steps: " + TimeIntervalToStr(MeasuredGHIDataLoaded->DXMain) + "\r\r" +
                            "Simulated GHI data time steps: " + TimeIntervalToStr(OwnPVData->DXMain) + "\r\r\r" +
                            "Averaging simulated GHI data over smaller intervals not possible.",
                        "Information");
            ChBAverageGHITimeIntervals->setChecked(false);
            Status = 1;
            return false;
        }
        const std::string r = SimulatedGHIData->AverageFrom(*SimulatedGHIDataLoaded, *MeasuredGHIDataLoaded);
        if (!r.empty()) {
            ErrorMessage("Averaging simulated GHI data with time steps of measured GHI data.\r\r" + r,
                         "Error in LoadSimulatedData");
            Status = 1;
            return false;
        }
    } else {
        SimulatedGHIData->Assign(*SimulatedGHIDataLoaded);
    }
    SimulatedGHIData->Color = Red;
    if (DiagramInsolation->CurveCount == 1) {
        DiagramInsolation->Add(SimulatedGHIData.get());
    }
    if (DiagramInsolation->CurveCount == 2) {
        ShowDiagram(*DiagramInsolation, ImageInsolation);
    }
    return true;
}

// Scales the simulated plane irradiance by measured / simulated GHI and saves it beside the
// irradiance file; measured GHI at other times than the simulation's is reported and not used.
void TFrmMain::CorrectInsolationWithMeasuredGHI(std::optional<std::vector<double>>& factors) {
    SimulatedGHIData->SetYMinMax();
    factors = GHICorrectionFactors(*MeasuredGHIData, *SimulatedGHIData, *SimulatedPVInsolationData);
    if (!factors) {
        InfoMessage("The measured GHI data do not match the simulated time points.\r\rThe correction with measured "
                    "GHI is not applied.",
                    "Information");
        return;
    }
    ApplyFactors(*SimulatedPVInsolationData, *factors);
    const std::string path = NoExtender(SimulatedPVInsolationData->Path) + "_GHI_corrected.txt";
    SimulatedPVInsolationData->SaveFormatUsesTime = true;
    int32_t status = 0;
    SimulatedPVInsolationData->SaveToFile(path, status);
}
