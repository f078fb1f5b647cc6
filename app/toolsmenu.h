// The tools of the "Extras" menu: the sun position window, the conversions of a meter log and of the
// fixed radiation file, the clean-up copy of a data file and the one-day file as UTC hours. Owns
// their file dialogs and the sun position window; the main window hands it its commands.
#pragma once

#include "dialogs.h"

#include <QObject>
#include <string>

class QAction;
class TFrmCalculateSunAngle;
class TFrmMain;
namespace sunvera {
class TOptions;
}
using sunvera::TOptions;

class TToolsMenu final : public QObject {
public:
    // window: the main window the tools read the panel of and import with; options: its settings
    // (null before it has started and after it has closed); folders: the remembered last folders.
    TToolsMenu(TFrmMain& window, sunvera::TOptions*& options, sunvera::TFolderMemory& folders);

    // Runs each tool from its command.
    void Connect(QAction* sunAngle, QAction* meterLog, QAction* radiationFile, QAction* cleanUp, QAction* simplify);

private:
    // Reads the panel and shows the sun position window filled from the settings.
    void CalculateSunAngle();
    // Write "_converted.txt" files of test data: a meter log, and the fixed radiation file.
    void ConvertMeterLog();
    void ConvertRadiationFile();
    // Writes a copy of a data file without the stray lines inside its body ("_a." before the extension).
    void CleanUpDataFile();
    // Writes a data file as UTC hours and one value column ("_simple.txt" beside it).
    void SimplifyOneDayDataFile();
    // The closing message of a tool that wrote a file: text, then "Saved as" and its full name.
    static void TellSaved(const std::string& text, const std::string& path);

    TFrmMain& m_window;
    sunvera::TOptions*& m_options;
    TFileDialog m_cleanUpDialog;
    TFileDialog m_simplifyDialog;
    TFileDialog m_testFileDialog;
    TFrmCalculateSunAngle* m_sunAngle;
};
