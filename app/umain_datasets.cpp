// The six measurement data sets: the menu commands that choose their files, the loaders that
// import them, scale the own PV power and match the weather series, and RemoveOwnPVData.
#include "expected.h"
#include "importdialogs.h"
#include "options.h"
#include "umain.h"
#include "upreview_join.h"
#include "weathersets.h"

#include "My/analysis.h"
#include "My/curve.h"
#include "My/diagram.h"
#include "My/files.h"

#include <QAction>
#include <QCheckBox>

namespace {
constexpr std::uint32_t clBlue = 0xFF0000;
constexpr std::uint32_t clGray = 0x808080;
constexpr std::uint32_t clPurple = 0x800080;
constexpr std::uint32_t clOlive = 0x008080;
} // namespace

void TFrmMain::ConnectDataSetCommands() {
    connect(MIOpenOwnPVData, &QAction::triggered, this, &TFrmMain::MIOpenOwnPVDataClick);
    connect(MIOpenTemperatureData, &QAction::triggered, this, &TFrmMain::MIOpenTemperatureDataClick);
    connect(MIOpenWindSpeedData, &QAction::triggered, this, &TFrmMain::MIOpenWindSpeedDataClick);
    connect(MIOpenMeasuredGHIData, &QAction::triggered, this, &TFrmMain::MIOpenMeasuredGHIDataClick);
    connect(MILoadModuleTemperatureData, &QAction::triggered, this, &TFrmMain::MIOpenModuleTemperatureDataClick);
    connect(MIOpenGlobalTiltedIrradianceData, &QAction::triggered, this,
            &TFrmMain::MIOpenGlobalTiltedIrradianceDataClick);
}

TWeatherSet TFrmMain::WeatherSet(TWeather weather) {
    TOptions& o = *Options;
    using F = TConstantField;
    switch (weather) {
    case TWeather::Temperature:
        return {*TemperatureDataLoaded,
                *TemperatureData,
                *DiagramTemperature,
                ImageTemperature,
                TSTemperature,
                DiaOpenTemperatureData,
                o.TemperatureDataPath,
                o.TemperatureDataColumn,
                o.TemperatureDataTimeZone,
                o.TemperatureDataDaylightSaving,
                2,
                clGray,
                true,
                0x008000,
                "No time overlap between temperature data and own PV data",
                F::Temperature,
                F::Temperature,
                false};
    case TWeather::WindSpeed:
        return {*WindSpeedDataLoaded,
                *WindSpeedData,
                *DiagramWindSpeed,
                ImageWindSpeed,
                TSWindSpeed,
                DiaOpenWindSpeedData,
                o.WindSpeedDataPath,
                o.WindSpeedDataColumn,
                o.WindSpeedDataTimeZone,
                o.WindSpeedDataDaylightSaving,
                3,
                clGray,
                true,
                0x808080,
                "No time overlap between wind speed data and own PV data",
                F::WindSpeed,
                F::WindSpeed,
                false};
    case TWeather::MeasuredGHI:
        return {*MeasuredGHIDataLoaded,
                *MeasuredGHIData,
                *DiagramInsolation,
                ImageInsolation,
                TSInsolation,
                DiaOpenMeasuredGHIData,
                o.MeasuredGHIDataPath,
                o.MeasuredGHIDataColumn,
                o.MeasuredGHIDataTimeZone,
                o.MeasuredGHIDataDaylightSaving,
                4,
                clGray,
                true,
                0x0073E5,
                "No time overlap between Insolation data and own PV data",
                F::None,
                F::None,
                false};
    case TWeather::ModuleTemperature:
        return {*ModuleTemperatureDataLoaded,
                *ModuleTemperatureData,
                *DiagramModuleTemperature,
                ImageModuleTemperature,
                TSModuleTemperature,
                DiaOpenModuleTemperatureData,
                o.ModuleTemperatureDataPath,
                o.ModuleTemperatureDataColumn,
                o.ModuleTemperatureDataTimeZone,
                o.ModuleTemperatureDataDaylightSaving,
                5,
                clPurple,
                false,
                0,
                "No time overlap between measured module temperature data and own PV data",
                F::Temperature,
                F::Temperature,
                true};
    case TWeather::GlobalTiltedIrradiance:
        break;
    }
    return {*GlobalTiltedIrradianceDataLoaded,
            *GlobalTiltedIrradianceData,
            *DiagramGlobalTiltedIrradiance,
            ImageGlobalTiltedIrradiance,
            TSGlobalTiltedIrradiance,
            DiaOpenGlobalTiltedIrradianceData,
            o.GlobalTiltedIrradianceDataPath,
            o.GlobalTiltedIrradianceDataColumn,
            o.GlobalTiltedIrradianceDataTimeZone,
            o.GlobalTiltedIrradianceDataDaylightSaving,
            6,
            clOlive,
            false,
            0,
            "No time overlap between measured global tilted irradiance data and own PV data",
            F::None,
            F::Temperature,
            true};
}

bool TFrmMain::ChooseDataFile(TFileDialog& dialog, std::string& path, TCurve& curve) {
    dialog.PresetTo(path);
    if (!ImportDialogs().ChooseOpenFile(dialog)) {
        return false;
    }
    curve.Init();
    curve.Path = dialog.FileName;
    std::string newPath;
    if (CheckUTF16(curve.Path, newPath)) {
        curve.Path = newPath;
    }
    path = curve.Path;
    RememberJoinedFiles(curve, dialog);
    return true;
}

void TFrmMain::MIOpenOwnPVDataClick() {
    std::int32_t status = 0;
    GetFormValues(status);
    if (status != 0 || !ChooseDataFile(DiaOpenOwnPVData, Options->OwnPVDataPath, *OwnPVData)) {
        return;
    }
    LoadOwnPVData();
}

void TFrmMain::OpenWeatherData(TWeather weather, void (TFrmMain::*getTimeZone)(std::int32_t&)) {
    std::int32_t status = 0;
    (this->*getTimeZone)(status);
    if (status != 0) {
        return;
    }
    const TWeatherSet set = WeatherSet(weather);
    if (ChooseDataFile(set.Dialog, set.Path, set.Loaded)) {
        LoadWeatherData(weather, true);
    }
}

void TFrmMain::MIOpenTemperatureDataClick() {
    OpenWeatherData(TWeather::Temperature, &TFrmMain::GetTemperatureDataTimeZone);
}
void TFrmMain::MIOpenWindSpeedDataClick() {
    OpenWeatherData(TWeather::WindSpeed, &TFrmMain::GetWindSpeedDataTimeZone);
}
void TFrmMain::MIOpenMeasuredGHIDataClick() {
    LoadMeasuredGHIData(true);
}
void TFrmMain::MIOpenModuleTemperatureDataClick() {
    OpenWeatherData(TWeather::ModuleTemperature, &TFrmMain::GetModuleTemperatureDataTimeZone);
}
void TFrmMain::MIOpenGlobalTiltedIrradianceDataClick() {
    OpenWeatherData(TWeather::GlobalTiltedIrradiance, &TFrmMain::GetGlobalTiltedIrradianceDataTimeZone);
}

void TFrmMain::LoadOwnPVData() {
    TCurve& pv = *OwnPVData;
    pv.TimeZone = Options->PVDataTimeZone;
    pv.DaylightSaving = Options->PVDataDaylightSaving;
    pv.ShiftTimeToUTC = true;
    pv.MinTimeSteps = Options->MinTimeSteps;
    // Curves of the file before, of a failed import or of other time settings are drawn no more.
    RemoveAllCurves(*Diagram, Image1);
    std::int32_t status = 0;
    LoadFromCSVFileWithAnalyze4(pv, pv.Path, Options->OwnPVDataColumn, 1, status);
    if (status != 0) {
        // No points of the file before may reach a simulation.
        RemoveOwnPVData();
        OwnPVDataLoaded->Init();
        Simulated = false;
        return;
    }
    PrepareOwnPVData(pv, Options->PVDataFileUnitkW);
    pv.Color = clBlue;
    OwnPVDataLoaded->Assign(pv);
    for (const TWeather weather : AllWeather) {
        if (WeatherSet(weather).Used.Count >= 1) {
            MatchWeatherData(weather, true);
        }
    }
    Simulated = false;
    // A module temperature or GTI series without overlap has removed the own PV data again.
    if (pv.Count < 1) {
        return;
    }
    TDiagram& diagram = *Diagram;
    diagram.MaxFontSize = 18;
    diagram.Add(&pv);
    diagram.UseCurve = &pv;
    diagram.AutoXanf = diagram.AutoXend = diagram.AutoYanf = diagram.AutoYend = true;
    diagram.ShowYAxisAsPercentage = false;
    diagram.YDigits = 3;
    ShowDiagram(diagram, Image1);
}

void TFrmMain::LoadWeatherData(TWeather weather, bool ShowTab) {
    const TWeatherSet set = WeatherSet(weather);
    set.Loaded.TimeZone = set.TimeZone;
    set.Loaded.DaylightSaving = set.DaylightSaving;
    set.Loaded.ShiftTimeToUTC = true;
    std::int32_t status = 0;
    LoadFromCSVFileWithAnalyze4(set.Loaded, set.Loaded.Path, set.Column, set.DataType, status);
    if (status != 0) {
        EmptyWeatherData(weather);
        return;
    }
    if (weather == TWeather::MeasuredGHI) {
        set.Loaded.AnalyzeDataHoles();
    }
    set.Loaded.Color = set.LoadedColor;
    if (OwnPVData->Count >= 1) {
        MatchWeatherData(weather, ShowTab);
    } else {
        set.Used.Assign(set.Loaded);
        if (ShowTab) {
            ShowWeatherData(weather);
        }
        MarkConstantField(set.LoadedField, false);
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
    set.Loaded.Init();
    set.Used.Init();
    RemoveAllCurves(set.Diagram, set.Image);
    if (weather == TWeather::GlobalTiltedIrradiance) {
        ChBUseGTI->setEnabled(false);
    }
    for (const TConstantField field : {set.LoadedField, set.MatchedField}) {
        if (field == TConstantField::None) {
            continue;
        }
        bool replaced = false;
        for (const TWeather other : AllWeather) {
            const TWeatherSet o = WeatherSet(other);
            replaced = replaced || (other != weather && o.Used.Count > 0 && o.Used.OK &&
                                    (o.LoadedField == field || o.MatchedField == field));
        }
        MarkConstantField(field, !replaced);
    }
}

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

void TFrmMain::LoadMeasuredGHIData(bool ShowTab) {
    std::int32_t status = 0;
    GetMeasuredGHIDataTimeZone(status);
    if (status != 0) {
        return;
    }
    const TWeatherSet set = WeatherSet(TWeather::MeasuredGHI);
    if (ChooseDataFile(set.Dialog, set.Path, set.Loaded)) {
        LoadWeatherData(TWeather::MeasuredGHI, ShowTab);
    }
}

void TFrmMain::RemoveOwnPVData() {
    OwnPVData->Init();
    RemoveAllCurves(*Diagram, Image1);
    ShowDiagram(*Diagram, Image1);
}
