// The Extras tools of the main window: the sun position calculator and the hidden conversions
// of meter logs and of the fixed radiation file.
#include "toolsmenu.h"

#include "umain.h"

#include "My/files.h"
#include "My/messages.h"
#include "My/meterlog.h"
#include "options.h"
#include "ucalculatesunangle.h"

#include <QAction>
#include <utility>

using namespace sunvera;

// The settings pointer is held by reference, so each tool's null check sees the window's pointer
// as it is at the click, not as it was at construction. The three names passed with the dialogs
// are different, which keeps their remembered folders apart.
TToolsMenu::TToolsMenu(TFrmMain& window, TOptions*& options, TFolderMemory& folders)
    : QObject(&window), m_window(window), m_options(options), m_sunAngle(new TFrmCalculateSunAngle(&window)) {
    m_cleanUpDialog.Title = "Open file to clean up";
    m_simplifyDialog.Title = "Open data file to simplify";
    m_testFileDialog.Title = "Open testfile";
    m_cleanUpDialog.RememberFoldersIn(folders, "Clean Up Data File");
    m_simplifyDialog.RememberFoldersIn(folders, "Simplify Data");
    m_testFileDialog.RememberFoldersIn(folders, "Test File");
}

void TToolsMenu::Connect(QAction* sunAngle, QAction* meterLog, QAction* radiationFile, QAction* cleanUp,
                         QAction* simplify) {
    // With this object as the receiver, Qt drops the connections when it is destroyed.
    connect(sunAngle, &QAction::triggered, this, &TToolsMenu::CalculateSunAngle);
    connect(meterLog, &QAction::triggered, this, &TToolsMenu::ConvertMeterLog);
    connect(radiationFile, &QAction::triggered, this, &TToolsMenu::ConvertRadiationFile);
    connect(cleanUp, &QAction::triggered, this, &TToolsMenu::CleanUpDataFile);
    connect(simplify, &QAction::triggered, this, &TToolsMenu::SimplifyOneDayDataFile);
}

void TToolsMenu::TellSaved(const std::string& text, const std::string& path) {
    InfoMessage(text + "\r\r" + "Saved as" + "\r\r" + path, "Ready");
}

void TToolsMenu::CalculateSunAngle() {
    if (!m_options) {
        return;
    }
    int32_t status = 0;
    // The panel is read before the settings are handed over, so the window is filled after that
    // reading and not before it.
    m_window.GetFormValues(status);
    m_sunAngle->SetFormValues(*m_options);
    m_sunAngle->show();
    // For a window that is already open, show() changes nothing; these two calls bring it to the
    // front and give it the focus.
    m_sunAngle->raise();
    m_sunAngle->activateWindow();
}

void TToolsMenu::ConvertMeterLog() {
    if (!m_options) {
        return;
    }
    // The dialog starts from the configured test file, but the file chosen goes only into the
    // local path; this method does not store it in the settings.
    m_testFileDialog.PresetTo(m_options->TestFilePath);
    if (!m_testFileDialog.Execute(&m_window)) {
        return;
    }
    const std::string path = m_testFileDialog.FileName;
    if (!FileExist(path)) {
        ErrorMessage(path + "\r\r" + "does not exist.", "Error");
        return;
    }
    const std::string outputPath = ConvertedFileName(path);
    // The closing message depends on success; after a false result this method adds no message of
    // its own.
    if (ConvertDMMFile(path, outputPath)) {
        TellSaved("The meter log has been converted.", outputPath);
    }
}

// Unlike the meter log, this asks for no file: the input is the configured test file itself, and
// the output name is derived from it.
void TToolsMenu::ConvertRadiationFile() {
    if (!m_options) {
        return;
    }
    const std::string outputPath = ConvertedFileName(m_options->TestFilePath);
    if (ConvertFixedRadiationFile(m_options->TestFilePath, outputPath)) {
        TellSaved("The radiation file has been converted.", outputPath);
    }
}
