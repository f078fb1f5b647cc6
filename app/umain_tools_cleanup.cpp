// The data file clean-up: a copy of a data file whose body keeps only the lines with the file's
// usual number of readable fields.
#include "umain.h"

#include "My/analysis.h"
#include "My/fields.h"
#include "My/files.h"
#include "windowfeedback.h"
#include "options.h"

#include <cstdint>
#include <optional>

using namespace sunvera;

namespace {
const std::string Separators = "; \t";
const std::string IgnoreCharacters = "\"";

// The cleaned copy's name: "_a." before the extension of the file name (log.csv gives log_a.csv);
// a name without extension gets "_a" at its end.
std::string CleanedFileName(const std::string& path) {
    const std::string name = FileName(path);
    const std::size_t dot = name.rfind('.');
    if (dot == std::string::npos) {
        return path + "_a";
    }
    const std::string folder = path.substr(0, path.size() - name.size());
    return folder + name.substr(0, dot) + "_a." + name.substr(dot + 1);
}

// Copies the header (every line up to and including the first with columns readable fields) and
// then only the lines with that count. The number of dropped lines, or nullopt after an I/O failure
// that has been shown.
std::optional<std::int64_t> CopyBody(const std::string& inputPath, const std::string& outputPath,
                                     std::int32_t columns) {
    TTextReader input(inputPath);
    if (IOError("Open " + inputPath, input.IOCode())) {
        return std::nullopt;
    }
    TTextWriter output;
    output.Open(outputPath);
    if (IOError("Open file for writing\r\r" + outputPath, output.IOCode())) {
        return std::nullopt;
    }
    std::int64_t removed = 0;
    bool inBody = false;
    std::string line;
    while (input.ReadLine(line)) {
        const bool usual = GetNumberOfColumns(line, Separators, IgnoreCharacters, true) == columns;
        if (usual || !inBody) {
            output.WriteLine(line);
        } else {
            ++removed;
        }
        inBody = inBody || usual;
    }
    input.Close();
    if (IOError("Reading file\r\r" + inputPath, input.IOCode())) {
        return std::nullopt;
    }
    output.Close();
    if (IOError("Writing to file\r\r" + outputPath, output.IOCode())) {
        return std::nullopt;
    }
    return removed;
}
} // namespace

void TFrmMain::MICleanUpDataFileClick() {
    if (!Options) {
        return;
    }
    DiaOpenCleanUpDataFile.PresetTo(Options->CleanUpDataFilePath);
    if (!DiaOpenCleanUpDataFile.Execute(this)) {
        return;
    }
    std::string path = DiaOpenCleanUpDataFile.FileName;
    Options->CleanUpDataFilePath = path;
    std::string converted;
    if (CheckUTF16(path, converted, WindowFeedback())) {
        path = converted;
        Options->CleanUpDataFilePath = path;
    }
    const TDataFileLayout found = AnalyzeDataFile(path, Separators, IgnoreCharacters, true, false, WindowFeedback());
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
    if (const std::optional<std::int64_t> removed = CopyBody(path, outputPath, columns)) {
        TellSaved(std::to_string(*removed) + " lines removed from body.", outputPath);
    }
}
