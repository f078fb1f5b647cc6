// The Extras tools of the main window: the sun position calculator and the hidden conversions
// of meter logs and of the fixed radiation file.
#include "umain.h"

#include "My/files.h"
#include "windowfeedback.h"
#include "My/meterlog.h"
#include "options.h"
#include "ucalculatesunangle.h"

#include <QAction>

using namespace sunvera;

void TFrmMain::ConnectTools() {
    DiaOpenTestfile.Title = "Open testfile";
    connect(MICalculateSunAngle, &QAction::triggered, this, &TFrmMain::MICalculateSunAngleClick);
    connect(MIConvertMeterLog, &QAction::triggered, this, &TFrmMain::MIConvertMeterLogClick);
    connect(MITest2, &QAction::triggered, this, &TFrmMain::MITest2Click);
    connect(MICleanUpDataFile, &QAction::triggered, this, &TFrmMain::MICleanUpDataFileClick);
    connect(MiSimplifyOneDayDataFile, &QAction::triggered, this, &TFrmMain::MiSimplifyOneDayDataFileClick);
}

// The closing message shared by the converters; they call it only after a success, so a failed
// conversion never reports a saved file.
void TFrmMain::TellSaved(const std::string& text, const std::string& path) {
    InfoMessage(text + "\r\r" + "Saved as" + "\r\r" + path, "Ready");
}

void TFrmMain::MICalculateSunAngleClick() {
    if (!Options || !FrmCalculateSunAngle) {
        return;
    }
    int32_t status = 0;
    // The status is not tested: the calculator opens whatever it says, with the values that
    // Options then holds.
    GetFormValues(status);
    FrmCalculateSunAngle->SetFormValues(*Options);
    FrmCalculateSunAngle->show();
    // Showing a window that is already open does not bring it forward, so it is also raised and
    // given the focus.
    FrmCalculateSunAngle->raise();
    FrmCalculateSunAngle->activateWindow();
}

void TFrmMain::MIConvertMeterLogClick() {
    ConvertDMM();
}

void TFrmMain::ConvertDMM() {
    if (!Options) {
        return;
    }
    DiaOpenTestfile.PresetTo(Options->TestFilePath);
    if (!DiaOpenTestfile.Execute(this)) {
        return;
    }
    const std::string path = DiaOpenTestfile.FileName;
    // Checked before the output name is formed, so a missing input ends with one message and no
    // conversion.
    if (!FileExist(path)) {
        ErrorMessage(path + "\r\r" + "does not exist.", "Error");
        return;
    }
    const std::string outputPath = ConvertedFileName(path);
    if (ConvertDMMFile(path, outputPath, WindowFeedback())) {
        TellSaved("The meter log has been converted.", outputPath);
    }
}

// Works without a dialog: the input is the path that Options holds, the same one that ConvertDMM
// presets in its dialog. The output name comes from ConvertedFileName in both.
void TFrmMain::MITest2Click() {
    if (!Options) {
        return;
    }
    const std::string outputPath = ConvertedFileName(Options->TestFilePath);
    if (ConvertFixedRadiationFile(Options->TestFilePath, outputPath, WindowFeedback())) {
        TellSaved("The radiation file has been converted.", outputPath);
    }
}
