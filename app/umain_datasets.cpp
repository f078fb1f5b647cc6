// The six measurement data sets: the menu commands that choose their files, the loaders that
// import them, scale the own PV power and match the weather series, and RemoveOwnPVData.
#include "expected.h"
#include "importdialogs.h"
#include "options.h"
#include "umain.h"
#include "upreview_join.h"
#include "weathersets.h"

#include "document/plantdocument.h"
#include "document/powerdiagram.h"

#include "My/analysis.h"
#include "My/curve.h"
#include "My/diagram.h"
#include "My/files.h"
#include "My/seriescolors.h"

#include <QAction>
#include <QCheckBox>
#include <QMenu>

#include <functional>
#include <utility>

using namespace sunvera;

// Connects one handler to each of the six open commands. The menu actions have to exist by then,
// because connect needs a valid sender.
void TFrmMain::ConnectDataSetCommands() {
    connect(MIOpenOwnPVData, &QAction::triggered, this, &TFrmMain::MIOpenOwnPVDataClick);
    connect(MIOpenTemperatureData, &QAction::triggered, this, &TFrmMain::MIOpenTemperatureDataClick);
    connect(MIOpenWindSpeedData, &QAction::triggered, this, &TFrmMain::MIOpenWindSpeedDataClick);
    connect(MIOpenMeasuredGHIData, &QAction::triggered, this, &TFrmMain::MIOpenMeasuredGHIDataClick);
    connect(MILoadModuleTemperatureData, &QAction::triggered, this, &TFrmMain::MIOpenModuleTemperatureDataClick);
    connect(MIOpenGlobalTiltedIrradianceData, &QAction::triggered, this,
            &TFrmMain::MIOpenGlobalTiltedIrradianceDataClick);
}

// Gathers for one kind of weather data the document's binding, the diagram, the image, the tab
// page and the file dialog, so that the functions below need no cases of their own for these
// parts. The diagrams are dereferenced here and must therefore have been created before the first
// call.
TWeatherSet TFrmMain::WeatherSet(TWeather weather) {
    const TWeatherBinding binding = m_document->Weather(weather);
    switch (weather) {
    case TWeather::Temperature:
        return {binding, *m_diagrams.Temperature, ImageTemperature, TSTemperature, DiaOpenTemperatureData, true,
                seriescolor::AirTemperature};
    case TWeather::WindSpeed:
        return {binding, *m_diagrams.WindSpeed, ImageWindSpeed, TSWindSpeed, DiaOpenWindSpeedData, true,
                seriescolor::WindSpeed};
    case TWeather::MeasuredGHI:
        return {binding, *m_diagrams.Insolation, ImageInsolation, TSInsolation, DiaOpenMeasuredGHIData, true,
                seriescolor::MeasuredGHI};
    case TWeather::ModuleTemperature:
        return {binding,
                *m_diagrams.ModuleTemperature,
                ImageModuleTemperature,
                TSModuleTemperature,
                DiaOpenModuleTemperatureData,
                false,
                0};
    // Leaves the switch for the return below it, so that the function ends with a value on every
    // path. A new kind needs its own case, or it would be handled as tilted irradiance.
    case TWeather::GlobalTiltedIrradiance:
        break;
    }
    return {binding,
            *m_diagrams.GlobalTiltedIrradiance,
            ImageGlobalTiltedIrradiance,
            TSGlobalTiltedIrradiance,
            DiaOpenGlobalTiltedIrradianceData,
            false,
            0};
}

// Returns false when the user cancels, and then path and curve are as before. On true the curve is
// already emptied and both hold the new file name, but nothing has been read yet. Callers that may
// want the old data back have to keep them before this call.
bool TFrmMain::ChooseDataFile(TFileDialog& dialog, std::string& path, TCurve& curve) {
    dialog.PresetTo(path);
    if (!ImportDialogs().ChooseOpenFile(dialog)) {
        return false;
    }
    curve.Init();
    curve.Path = dialog.FileName;
    std::string newPath;
    // When CheckUTF16 returns true, the file name it supplies replaces the chosen one, in the
    // curve and also in path, which is set only afterwards.
    if (CheckUTF16(curve.Path, newPath)) {
        curve.Path = newPath;
    }
    path = curve.Path;
    RememberJoinedFiles(curve, dialog);
    return true;
}

// The old data are kept before the dialog, because ChooseDataFile empties the curve and a failed
// load removes what is left. An invalid entry in the form ends the command before any dialog
// opens, since the condition tests status first.
void TFrmMain::MIOpenOwnPVDataClick() {
    std::int32_t status = 0;
    GetFormValues(status);
    TDataSetKeep kept = m_document->KeepOwnPVData();
    if (status != 0 || !ChooseDataFile(DiaOpenOwnPVData, Options->OwnPVDataPath, m_document->OwnPVData)) {
        return;
    }
    if (!LoadOwnPVData()) {
        PutBackOwnPVData(std::move(kept));
    }
}

void TFrmMain::PutBackOwnPVData(TDataSetKeep kept) {
    if (kept.Used.Count < 1) {
        return; // nothing was loaded before
    }
    // The name has to be read before the next line, because kept is moved away there and its path
    // can no longer be relied on.
    const std::string name = FileName(kept.Path);
    m_document->PutBackOwnPVData(std::move(kept));
    DrawOwnPVData();
    // The expected power comes second, because DrawOwnPVData clears the whole power diagram and
    // would take those curves away again.
    if (m_document->Simulated) {
        ShowExpectedPower();
    }
    SetStatusText("Nothing read: the own PV data of " + name + " stay as they were");
}

// The common path of the weather commands. The member function passed in reads the time zone of
// this data set, and a status other than 0 ends the command before the file dialog, with the
// loaded data untouched.
void TFrmMain::OpenWeatherData(TWeather weather, void (TFrmMain::*getTimeZone)(std::int32_t&)) {
    std::int32_t status = 0;
    (this->*getTimeZone)(status);
    if (status != 0) {
        return;
    }
    const TWeatherSet set = WeatherSet(weather);
    TDataSetKeep kept = m_document->KeepWeatherData(weather);
    // The order of the two conditions matters: after a cancelled dialog nothing is loaded and
    // nothing needs to be put back. Only a chosen file that fails to load leads to the old data.
    if (ChooseDataFile(set.Dialog, set.Data.Path, set.Data.Loaded) && !LoadWeatherData(weather, true)) {
        PutBackWeatherData(weather, std::move(kept));
    }
}

// If no points were loaded before, the set stays empty as the failed load left it. Otherwise the
// old series is restored and goes through the same display and matching as a fresh one.
void TFrmMain::PutBackWeatherData(TWeather weather, TDataSetKeep kept) {
    if (kept.Loaded.Count < 1) {
        return;
    }
    const std::string name = FileName(kept.Path);
    m_document->PutBackWeatherData(weather, std::move(kept));
    ShowLoadedWeather(weather, true);
    SetStatusText("Nothing read: the data of " + name + " stay as they were");
}

void TFrmMain::MIOpenTemperatureDataClick() {
    OpenWeatherData(TWeather::Temperature, &TFrmMain::GetTemperatureDataTimeZone);
}
void TFrmMain::MIOpenWindSpeedDataClick() {
    OpenWeatherData(TWeather::WindSpeed, &TFrmMain::GetWindSpeedDataTimeZone);
}
// Does not go through OpenWeatherData, because LoadMeasuredGHIData checks the time zone and opens
// the dialog itself.
void TFrmMain::MIOpenMeasuredGHIDataClick() {
    LoadMeasuredGHIData(true);
}
void TFrmMain::MIOpenModuleTemperatureDataClick() {
    OpenWeatherData(TWeather::ModuleTemperature, &TFrmMain::GetModuleTemperatureDataTimeZone);
}
void TFrmMain::MIOpenGlobalTiltedIrradianceDataClick() {
    OpenWeatherData(TWeather::GlobalTiltedIrradiance, &TFrmMain::GetGlobalTiltedIrradianceDataTimeZone);
}

// Reads the file chosen before. On failure the own PV data are gone when this returns false, and
// it is up to the caller to put older data back.
bool TFrmMain::LoadOwnPVData() {
    // Curves of the file before, of a failed import or of other time settings are drawn no more.
    RemoveAllCurves(*m_diagrams.Power, ImagePower);
    const TDocResult r =
        WithQuestions(1, [this](TDocumentQuestions& questions) { return m_document->LoadOwnPVData(questions); });
    if (!ShowResult(r)) {
        RemoveOwnPVData();
        return false;
    }
    TCurve& pv = m_document->OwnPVData;
    pv.Color = seriescolor::MeasuredPower;
    m_document->OwnPVDataLoaded.Color = seriescolor::MeasuredPower;
    // The weather series are matched to the own PV data, so this has to wait until the new data
    // are in. An earlier simulation belongs to the old data, hence the flag is cleared next.
    RematchWeatherData(true);
    m_document->Simulated = false;
    // A module temperature or GTI series without overlap has removed the own PV data again.
    if (pv.Count >= 1) {
        DrawOwnPVData();
    }
    return true;
}

// Clears the diagram before adding the curve, so repeated calls do not pile up curves. Expected
// curves disappear as well and have to be drawn again by the caller.
void TFrmMain::DrawOwnPVData() {
    TCurve& pv = m_document->OwnPVData;
    TDiagram& diagram = *m_diagrams.Power;
    RemoveAllCurves(diagram, ImagePower);
    diagram.Add(&pv);
    SetUpPowerDiagram(diagram, pv);
    ShowDiagram(diagram, ImagePower);
}

// Loads from the path already stored in the binding and asks for no file. After a failure the set
// is empty, not back at its former state.
bool TFrmMain::LoadWeatherData(TWeather weather, bool ShowTab) {
    const TWeatherSet set = WeatherSet(weather);
    const TDocResult r = WithQuestions(set.Data.DataType, [this, weather](TDocumentQuestions& questions) {
        return m_document->LoadWeatherData(weather, questions);
    });
    if (!ShowResult(r)) {
        EmptyWeatherData(weather);
        return false;
    }
    ShowLoadedWeather(weather, ShowTab);
    return true;
}

// With own PV data present, the series is matched to them at once. Without them only the loaded
// series can be shown, and the matching is made up for when LoadOwnPVData calls
// RematchWeatherData.
void TFrmMain::ShowLoadedWeather(TWeather weather, bool ShowTab) {
    const TWeatherSet set = WeatherSet(weather);
    if (m_document->OwnPVData.Count >= 1) {
        MatchWeatherData(weather, ShowTab);
    } else {
        if (ShowTab) {
            ShowWeatherData(weather);
        }
        MarkConstantField(set.Data.LoadedField, false);
    }
    if (weather == TWeather::GlobalTiltedIrradiance) {
        ChBUseGTI->setChecked(true);
    }
}

// A weather set whose file was refused holds no points: the next simulation takes the panel's
// constant instead of the series before, and the constant field is in use again unless another
// set still replaces it.
void TFrmMain::EmptyWeatherData(TWeather weather) {
    const TWeatherSet set = WeatherSet(weather);
    m_document->EmptyWeatherData(weather);
    RemoveAllCurves(set.Diagram, set.Image);
    if (weather == TWeather::GlobalTiltedIrradiance) {
        ChBUseGTI->setEnabled(false);
    }
    // The loaded and the matched series can each stand in for a constant, so both fields are
    // looked at; None means that there is no field to mark.
    for (const TConstantField field : {set.Data.LoadedField, set.Data.MatchedField}) {
        if (field != TConstantField::None) {
            MarkConstantField(field, !m_document->ConstantReplaced(field, weather));
        }
    }
}

// This and the next three drop the result: they keep no older data, so after a failed load the set
// simply stays empty.
void TFrmMain::LoadTemperatureData(bool ShowTab) {
    LoadWeatherData(TWeather::Temperature, ShowTab);
}
void TFrmMain::LoadWindSpeedData(bool ShowTab) {
    LoadWeatherData(TWeather::WindSpeed, ShowTab);
}
void TFrmMain::LoadModuleTemperatureData(bool ShowTab) {
    LoadWeatherData(TWeather::ModuleTemperature, ShowTab);
}
void TFrmMain::LoadGlobalTiltedIrradianceData(bool ShowTab) {
    LoadWeatherData(TWeather::GlobalTiltedIrradiance, ShowTab);
}

// Unlike the other functions of this kind, this one asks the user for a file. It follows the steps
// of OpenWeatherData, but lets the caller decide about the tab.
void TFrmMain::LoadMeasuredGHIData(bool ShowTab) {
    std::int32_t status = 0;
    GetMeasuredGHIDataTimeZone(status);
    if (status != 0) {
        return;
    }
    const TWeatherSet set = WeatherSet(TWeather::MeasuredGHI);
    TDataSetKeep kept = m_document->KeepWeatherData(TWeather::MeasuredGHI);
    if (ChooseDataFile(set.Dialog, set.Data.Path, set.Data.Loaded) &&
        !LoadWeatherData(TWeather::MeasuredGHI, ShowTab)) {
        PutBackWeatherData(TWeather::MeasuredGHI, std::move(kept));
    }
}

// Needs the File menu and its "Load Settings" entry, because the new submenu is inserted right
// before that entry.
void TFrmMain::CreateRemoveDataMenu() {
    auto* sub = new QMenu(QStringLiteral("R&emove data"), this);
    sub->menuAction()->setStatusTip(
        QStringLiteral("Take a loaded data set out of the next simulation; its file stays as it is"));
    // The inner function copies name and remove, since it runs on a later click when this call is
    // long over. Only the pointer of name is copied, so the text must outlive the menu, as a
    // string literal does.
    const auto add = [this, sub](const char* caption, const char* name, std::function<void()> remove) {
        QAction* item = sub->addAction(QString::fromUtf8(caption));
        connect(item, &QAction::triggered, this, [this, name, remove] {
            remove();
            SetStatusText(std::string("Removed the ") + name + " (the file stays as it is)");
        });
    };
    // RemoveOwnPVData empties only the series in use and its diagram. The series as loaded and the
    // simulated one are emptied here too, so that nothing remains of the removed file.
    add("Own &PV data", "own PV data", [this] {
        RemoveOwnPVData();
        m_document->OwnPVDataLoaded.Init();
        m_document->SimulatedPVData.Init();
        m_document->Simulated = false;
    });
    const struct {
        const char* Caption;
        const char* Name;
        TWeather Weather;
    } sets[] = {
        {"&Temperature data", "air temperature data", TWeather::Temperature},
        {"&Wind speed data", "wind speed data", TWeather::WindSpeed},
        {"Measured &GHI data", "measured GHI data", TWeather::MeasuredGHI},
        {"&Module temperature data", "module temperature data", TWeather::ModuleTemperature},
        {"Global tilted &irradiation (GTI) data", "GTI data", TWeather::GlobalTiltedIrradiance},
    };
    // The kind is copied into each function, because the table is local and no longer exists when
    // a menu entry is clicked.
    for (const auto& set : sets) {
        add(set.Caption, set.Name, [this, weather = set.Weather] { EmptyWeatherData(weather); });
    }
    MIFile->insertMenu(MILoadSettings, sub);
}

// Also called after a failed load. It leaves the loaded series, the simulated series and the
// Simulated flag alone; callers that want those reset do it themselves. The last call shows the
// diagram without its curves.
void TFrmMain::RemoveOwnPVData() {
    m_document->OwnPVData.Init();
    RemoveAllCurves(*m_diagrams.Power, ImagePower);
    ShowDiagram(*m_diagrams.Power, ImagePower);
}
