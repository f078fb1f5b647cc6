// The plant's settings files (".pv"): the "Load Settings" and "Save Settings" commands.
#include "umain.h"

#include "options.h"

#include "My/files.h"

#include <QAction>
#include <QDir>

using namespace sunvera;

void TFrmMain::LoadPV(const std::string& Path) {
    Options->LoadFromPVFile(Path);
    setWindowTitle(QString::fromStdString("Sunvera - " + FileName(Path)));
    int32_t status = 0;
    if (FileExist(Options->InverterEfficiencyCurvePath)) {
        LoadInverterEfficiencyCurve(status);
    }
    if (FileExist(Options->ModuleEfficiencyCurvePath)) {
        LoadModuleEfficiencyCurve(status);
    }
    SetFormValues();
}

void TFrmMain::SavePV(const std::string& Path) {
    int32_t status = 0;
    GetFormValues(status);
    if (status != 0) {
        return;
    }
    if (Options->SaveToPVFile(Path)) {
        // The window names the plant file it now shows.
        setWindowTitle(QString::fromStdString("Sunvera - " + FileName(Path)));
    }
}

void TFrmMain::MILoadSettingsClick() {
    // An installed copy (its data folder is not the program's folder) has no plant files beside the
    // program: without a plant file of its own its first dialog opens in the home folder.
    const bool installed = Run.WorkDir != NoFileName(m_executablePath.toStdString());
    DiaLoadSettings.PresetTo(installed && !FileExist(Options->PVSettingsPath)
                                 ? QDir::homePath().toStdString() + PathDelim
                                 : Options->PVSettingsPath);
    if (DiaLoadSettings.Execute(this)) {
        Options->PVSettingsPath = DiaLoadSettings.FileName;
        LoadPV(Options->PVSettingsPath);
    }
}

void TFrmMain::MISaveSettingsClick() {
    DiaSaveSettings.PresetTo(Options->PVSettingsPath);
    if (DiaSaveSettings.Execute(this)) {
        Options->PVSettingsPath = DiaSaveSettings.FileName;
        SavePV(Options->PVSettingsPath);
    }
}

void TFrmMain::ConnectSettingsCommands() {
    connect(MILoadSettings, &QAction::triggered, this, &TFrmMain::MILoadSettingsClick);
    connect(MISaveSettings, &QAction::triggered, this, &TFrmMain::MISaveSettingsClick);
}
