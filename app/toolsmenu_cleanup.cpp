// The data file clean-up: a copy of a data file whose body keeps only the lines with the file's
// usual number of readable fields.
#include "toolsmenu.h"

#include "umain.h"

#include "My/analysis.h"
#include "My/files.h"
#include "windowfeedback.h"
#include "options.h"

#include "document/filetools.h"

#include <cstdint>

using namespace sunvera;

// Finds the number of columns that the body lines of a chosen file mostly have and has CopyBody
// write a copy without the lines that differ. Control runs through early returns, so a cancelled
// dialog, a non-zero analysis status or a false from OverwriteExistingFile ends the command before
// anything is copied. The options keep the chosen path, which presets the dialog next time, even
// when the analysis then fails.
void TToolsMenu::CleanUpDataFile() {
    if (!m_options) {
        return;
    }
    m_cleanUpDialog.PresetTo(m_options->CleanUpDataFilePath);
    if (!m_cleanUpDialog.Execute(&m_window)) {
        return;
    }
    std::string path = m_cleanUpDialog.FileName;
    m_options->CleanUpDataFilePath = path;
    std::string converted;
    // After a conversion the analysis, the copy and the output name all work from the converted
    // file.
    if (CheckUTF16(path, converted, WindowFeedback())) {
        path = converted;
        m_options->CleanUpDataFilePath = path;
    }
    const TDataFileLayout found = AnalyzeDataFile(path, CleanUpSeparators, CleanUpIgnoreCharacters, true, false, WindowFeedback());
    if (found.Status != 0) {
        return;
    }
    const std::int32_t columns = found.NumberOfColumnsInBody;
    const std::string outputPath = CleanedFileName(path);
    InfoMessage("The File \r\r" + path + "\r\r" + "contains mostly lines with " + std::to_string(columns) +
                    " columns." + "\r\r\r" + "We are now going to save a new file" + "\r\r" + outputPath + "\r\r" +
                    "where other lines are removed from the body.",
                "Clean up file");
    if (!OverwriteExistingFile(outputPath)) {
        return;
    }
    const TFileToolResult copied = CopyBody(path, outputPath, columns);
    if (!copied.OK) {
        ErrorMessage(copied.Error, "IOError");
        return;
    }
    TellSaved(std::to_string(copied.Removed) + " lines removed from body.", outputPath);
}
