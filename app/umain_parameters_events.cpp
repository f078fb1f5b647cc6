// Events of the parameter panel: keystroke filters of the numeric edits, and the handlers that
// re-read a time zone, daylight-saving flag or minimum time step and re-load the affected data.
#include "umain.h"

#include "document/plantdocument.h"

#include "keypress.h"
#include "options.h"
#include "plantcheckview.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QStatusBar>

using namespace sunvera;

namespace {

int Points(const TCurve* curve) {
    return curve ? curve->Count : 0;
}

// A time zone being typed passes through an empty text or a lone sign ("-" on the way to "-5");
// reading it then would refuse it before the user has finished.
bool StillBeingTyped(const QString& text) {
    const QString t = text.trimmed();
    return t.isEmpty() || t == QLatin1String("-") || t == QLatin1String("+");
}

// Calls handler when the focus leaves edit for another control of the window (not when another
// window, a menu or a message box takes it) with a text other than the one last taken: leaving the
// field without a change does nothing. ApplyIfChanged takes a changed text at once (Enter). A
// handler that returns false has not taken the text (a simulation is running): it stays changed.
class TChangeExitFilter : public QObject {
public:
    TChangeExitFilter(QLineEdit* edit, std::function<bool()> handler)
        : QObject(edit), m_edit(edit), m_handler(std::move(handler)) {
        edit->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::FocusIn && !m_inside) {
            m_inside = true;
            m_taken = m_edit->text();
        } else if (event->type() == QEvent::FocusOut) {
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
                m_inside = false;
                ApplyIfChanged();
            }
        }
        return false;
    }
    void ApplyIfChanged() {
        if (m_edit->text() != m_taken && m_handler()) {
            m_taken = m_edit->text();
        }
    }

private:
    QLineEdit* m_edit;
    std::function<bool()> m_handler;
    QString m_taken;
    bool m_inside = false;
};

} // namespace

void TFrmMain::ConnectParameterEvents() {
    OnKeyPress(EdLongitude, [this](char& key) { EdLongitudeKeyPress(key); });
    OnKeyPress(EdLatitude, [this](char& key) { EdLatitudeKeyPress(key); });
    OnKeyPress(EdAltitude, [this](char& key) { EdAltitudeKeyPress(key); });
    OnKeyPress(EdPVAzimuth, [this](char& key) { EdPVAzimuthKeyPress(key); });
    OnKeyPress(EdPVTilt, [this](char& key) { EdPVTiltKeyPress(key); });
    OnKeyPress(EdWindSpeed, [this](char& key) { EdWindSpeedKeyPress(key); });
    OnKeyPress(EdTemperature, [this](char& key) { EdWindSpeedKeyPress(key); });
    OnKeyPress(EdPVPeakPower, [this](char& key) { EdPVPeakPowerKeyPress(key); });

    const struct {
        QLineEdit* Edit;
        QCheckBox* DaylightSaving;
        void (TFrmMain::*ZoneChange)();
        void (TFrmMain::*DaylightSavingChange)();
    } sets[] = {
        {EdPVDataTimeZone, ChBPVDataDaylightSaving, &TFrmMain::EdPVDataTimeZoneChange,
         &TFrmMain::ChBPVDataDaylightSavingChange},
        {EdTemperatureDataTimeZone, ChBTemperatureDataDaylightSaving, &TFrmMain::EdTemperatureDataTimeZoneChange,
         &TFrmMain::ChBTemperatureDataDaylightSavingChange},
        {EdWindSpeedDataTimeZone, ChBWindSpeedDataDaylightSaving, &TFrmMain::EdWindSpeedDataTimeZoneChange,
         &TFrmMain::ChBWindSpeedDataDaylightSavingChange},
        {EdModuleTemperatureDataTimeZone, ChBModuleTemperatureDataDaylightSaving,
         &TFrmMain::EdModuleTemperatureDataTimeZoneChange, &TFrmMain::ChBModuleTemperatureDataDaylightSavingChange},
        {EdGlobalTiltedIrradianceDataTimeZone, ChBGlobalTiltedIrradianceDataDaylightSaving,
         &TFrmMain::EdGlobalTiltedIrradianceDataTimeZoneChange,
         &TFrmMain::ChBGlobalTiltedIrradianceDataDaylightSavingChange},
        {EdMeasuredGHIDataTimeZone, ChBMeasuredGHIDataDaylightSaving, &TFrmMain::EdMeasuredGHIDataTimeZoneChange,
         &TFrmMain::ChBMeasuredGHIDataDaylightSavingChange},
    };
    for (const auto& set : sets) {
        connect(set.Edit, &QLineEdit::textChanged, this, [this, change = set.ZoneChange](const QString& text) {
            if (!StillBeingTyped(text)) {
                (this->*change)();
            }
        });
        connect(set.DaylightSaving, &QCheckBox::toggled, this, set.DaylightSavingChange);
    }
    auto* minTimeSteps = new TChangeExitFilter(EdMinTimeSteps, [this] {
        // The focus taken from the box as a simulation starts is no exit: the data sets stay as sent.
        if (m_simulating) {
            return false;
        }
        EdMinTimeStepsExit();
        return true;
    });
    // Enter reads the data again with a changed step before it simulates with them.
    OnKeyPress(EdMinTimeSteps, [minTimeSteps](char& key) {
        if (key == '\r') {
            minTimeSteps->ApplyIfChanged();
        }
    });
    // A changed input that the expected power does not reflect yet is marked in the legend.
    for (QLineEdit* edit : m_panel->findChildren<QLineEdit*>()) {
        connect(edit, &QLineEdit::textEdited, this, &TFrmMain::MarkResultsOutdated);
    }
    connect(CBPVType, &QComboBox::activated, this, &TFrmMain::MarkResultsOutdated);
}

void TFrmMain::MarkResultsOutdated() {
    if (m_document->Simulated && !m_resultsOutdated) {
        m_resultsOutdated = true;
        ShowDiagram(*m_diagrams.Power, ImagePower);
        if (PlantCheckView != nullptr) {
            PlantCheckView->SetOutdated(true);
        }
    }
}

void TFrmMain::EdLongitudeKeyPress(char& Key) {
    KeyMod(Key);
}
void TFrmMain::EdLatitudeKeyPress(char& Key) {
    KeyMod(Key);
}
void TFrmMain::EdAltitudeKeyPress(char& Key) {
    KeyMod(Key);
}
void TFrmMain::EdPVAzimuthKeyPress(char& Key) {
    KeyMod(Key);
}
void TFrmMain::EdPVTiltKeyPress(char& Key) {
    KeyMod(Key);
}
void TFrmMain::EdWindSpeedKeyPress(char& Key) {
    KeyMod(Key);
}

// Enter takes the value and passes on to simulate as in every field (a refused value stops it);
// Tab simulates again when it leaves a changed value over a shown result.
void TFrmMain::EdPVPeakPowerKeyPress(char& Key) {
    if (Key == ',') {
        Key = '.';
    } else if (Key == '\r' && Options && !GetPVPeakPower()) {
        Key = 0;
    } else if (Key == '\t' && Options) {
        const double before = Options->PVPeakPower;
        if (GetPVPeakPower() && m_document->Simulated && Options->PVPeakPower != before) {
            Simulate();
        }
    }
}

// Re-reads one data set's time zone and re-loads that set when its curve holds more than one point.
void TFrmMain::TimeZoneChange(void (TFrmMain::*getter)(int32_t&), TCurve* curve, const std::function<void()>& reload) {
    // During a simulation the time formats page is disabled: nothing may change the data sets.
    if (Run.StartupPhase || !Options || m_simulating || m_zoneFromBox) {
        return;
    }
    int32_t status = 0;
    (this->*getter)(status);
    if (status == 0 && Points(curve) > 1) {
        reload();
    }
}

void TFrmMain::EdPVDataTimeZoneChange() {
    const int tab = PCCurves->currentIndex();
    TimeZoneChange(&TFrmMain::GetPVDataTimeZone, &m_document->OwnPVData, [this] { LoadOwnPVData(); });
    PCCurves->setCurrentIndex(tab);
}

void TFrmMain::EdTemperatureDataTimeZoneChange() {
    TimeZoneChange(&TFrmMain::GetTemperatureDataTimeZone, &m_document->TemperatureData,
                   [this] { LoadTemperatureData(false); });
}

void TFrmMain::EdWindSpeedDataTimeZoneChange() {
    TimeZoneChange(&TFrmMain::GetWindSpeedDataTimeZone, &m_document->WindSpeedData,
                   [this] { LoadWindSpeedData(false); });
}

void TFrmMain::EdModuleTemperatureDataTimeZoneChange() {
    TimeZoneChange(&TFrmMain::GetModuleTemperatureDataTimeZone, &m_document->ModuleTemperatureData,
                   [this] { LoadModuleTemperatureData(false); });
}

void TFrmMain::EdGlobalTiltedIrradianceDataTimeZoneChange() {
    TimeZoneChange(&TFrmMain::GetGlobalTiltedIrradianceDataTimeZone, &m_document->GlobalTiltedIrradianceData,
                   [this] { LoadGlobalTiltedIrradianceData(false); });
}

void TFrmMain::EdMeasuredGHIDataTimeZoneChange() {
    TimeZoneChange(&TFrmMain::GetMeasuredGHIDataTimeZone, &m_document->MeasuredGHIData,
                   [this] { LoadMeasuredGHIData(false); });
}

void TFrmMain::ChBPVDataDaylightSavingChange() {
    if (Options) {
        Options->PVDataDaylightSaving = ChBPVDataDaylightSaving->isChecked();
    }
    EdPVDataTimeZoneChange();
}

void TFrmMain::ChBTemperatureDataDaylightSavingChange() {
    if (Options) {
        Options->TemperatureDataDaylightSaving = ChBTemperatureDataDaylightSaving->isChecked();
    }
    EdTemperatureDataTimeZoneChange();
}

void TFrmMain::ChBWindSpeedDataDaylightSavingChange() {
    if (Options) {
        Options->WindSpeedDataDaylightSaving = ChBWindSpeedDataDaylightSaving->isChecked();
    }
    EdWindSpeedDataTimeZoneChange();
}

void TFrmMain::ChBModuleTemperatureDataDaylightSavingChange() {
    if (Options) {
        Options->ModuleTemperatureDataDaylightSaving = ChBModuleTemperatureDataDaylightSaving->isChecked();
    }
    EdModuleTemperatureDataTimeZoneChange();
}

void TFrmMain::ChBGlobalTiltedIrradianceDataDaylightSavingChange() {
    if (Options) {
        Options->GlobalTiltedIrradianceDataDaylightSaving = ChBGlobalTiltedIrradianceDataDaylightSaving->isChecked();
    }
    EdGlobalTiltedIrradianceDataTimeZoneChange();
}

void TFrmMain::ChBMeasuredGHIDataDaylightSavingChange() {
    if (Options) {
        Options->MeasuredGHIDataDaylightSaving = ChBMeasuredGHIDataDaylightSaving->isChecked();
    }
    EdMeasuredGHIDataTimeZoneChange();
}

void TFrmMain::EdMinTimeStepsExit() {
    // The focus taken from the box as a simulation starts is no exit: the data sets stay as sent.
    if (Run.StartupPhase || !Options || m_simulating) {
        return;
    }
    int32_t status = 0;
    GetFormValues(status);
    if (status != 0) {
        return;
    }
    SetStatusText("Re-Loading datafiles ");
    QApplication::processEvents();
    const int tab = PCCurves->currentIndex();
    if (Points(&m_document->OwnPVData) > 0) {
        LoadOwnPVData();
    }
    const struct {
        const TCurve* Curve;
        void (TFrmMain::*Load)(bool);
    } weather[] = {
        {&m_document->TemperatureData, &TFrmMain::LoadTemperatureData},
        {&m_document->WindSpeedData, &TFrmMain::LoadWindSpeedData},
        {&m_document->MeasuredGHIData, &TFrmMain::LoadMeasuredGHIData},
        {&m_document->ModuleTemperatureData, &TFrmMain::LoadModuleTemperatureData},
        {&m_document->GlobalTiltedIrradianceData, &TFrmMain::LoadGlobalTiltedIrradianceData},
    };
    for (const auto& set : weather) {
        if (Points(set.Curve) > 0) {
            (this->*set.Load)(true);
        }
    }
    PCCurves->setCurrentIndex(tab);
    SetStatusText("");
    QApplication::processEvents();
}
