// Reading and writing two-column curve files: data lines are those with the file's usual number of
// numeric words, whatever titles, units or comments stand around them.
#include "My/curvefile.h"

#include "My/curve.h"
#include "My/datetime.h"
#include "My/fields.h"
#include "My/files.h"
#include "My/format.h"
#include "My/messages.h"
#include "My/text.h"

#include <cmath>
#include <utility>
#include <vector>

namespace sunvera {

namespace {

const char* const LoadCaption = "Error (TCurve.LoadFromFile)";

// The next word of a data line, stripped as the column count strips it.
std::string NextNumberWord(std::string_view& line) {
    std::string word = TrimSpacesAndQuotes(GetFirstWord(line));
    if (!word.empty() && word.back() == ',') {
        word.pop_back();
    }
    return word;
}

// Reads word as a finite number: 0, ParseNumber's status, or 1 for a not-a-number or infinite value.
std::int32_t ReadFinite(const std::string& word, double& value) {
    const std::int32_t status = ParseNumber(word, value);
    return status == 0 && !std::isfinite(value) ? 1 : status;
}

// Reads x from word 1 and y from word useColumn of a data line; tells the message for a word that is
// no finite number and returns its status (0 when both were read).
std::int32_t ReadDataLine(std::string_view line, std::int64_t lineNumber, std::int32_t useColumn,
                          const std::string& path, double& x, double& y, TFeedback& feedback) {
    std::string word = NextNumberWord(line);
    std::int32_t status = ReadFinite(word, x);
    if (status != 0) {
        feedback.Error(path + "\r\r" + "Line " + std::to_string(lineNumber) + " starts with the expression" + "\r\r" +
                         ShortEcho(word) + "\r\r" + "which could not be converted into a number.",
                     LoadCaption);
        return status;
    }
    for (std::int32_t column = 2; column <= useColumn; ++column) {
        word = NextNumberWord(line);
    }
    status = ReadFinite(word, y);
    if (status != 0) {
        feedback.Error(path + "\r\r" + "Line " + std::to_string(lineNumber) + ", Column " + std::to_string(useColumn) +
                         " contains the expression" + "\r\r" + ShortEcho(word) + "\r\r" +
                         "which could not be converted into a number.",
                     LoadCaption);
    }
    return status;
}

// Number texts as people read them: the locale's decimal separator, general format.
std::string NumberText(double v, std::int32_t precision) {
    return FormatGeneral(v, precision, FormatSettings, 4);
}

} // namespace

std::int32_t NumberOfColumns(const std::string& path, TFeedback& feedback) {
    TTextReader file(path);
    if (IOError(feedback, "Open " + path, file.IOCode())) {
        return 0;
    }
    std::vector<std::pair<std::int32_t, std::int64_t>> frequency; // column count, lines
    std::string line;
    while (file.ReadLine(line)) {
        const std::int32_t columns = GetNumberOfColumns(line);
        if (columns == 0) {
            continue;
        }
        auto it = frequency.begin();
        while (it != frequency.end() && it->first != columns) {
            ++it;
        }
        if (it == frequency.end()) {
            frequency.emplace_back(columns, 1);
        } else {
            ++it->second;
        }
    }
    file.Close();
    if (IOError(feedback, "Reading file\r\r" + path, file.IOCode())) {
        return 0;
    }
    if (frequency.empty()) {
        feedback.Error(path + "\r\r" + "No line with readable values found!",
                     "Error in TCurve.LoadFromFile: NumberOfColumns");
        return 0;
    }
    auto best = frequency.begin();
    for (auto it = frequency.begin(); it != frequency.end(); ++it) {
        if (it->second > best->second) {
            best = it;
        }
    }
    return best->first;
}

std::int32_t TCurve::LoadFromFile(const std::string& newPath, std::int32_t useColumn, TFeedback& feedback) {
    const std::int32_t columns = NumberOfColumns(newPath, feedback);
    if (columns == 0) {
        return 1;
    }
    // A column below 2 is the caller's fault: x stands in column 1.
    if (useColumn < 2) {
        feedback.Error("UseColumn must be >= 2", "Programming Error my3 (TCurve.LoadFromFile)");
        return 1;
    }
    if (columns < useColumn) {
        feedback.Error(newPath + "\r\r" + "contains only " + std::to_string(columns) + " columns, but," + "\r\r" +
                         "column nr. " + std::to_string(useColumn) + " was adviced to use.",
                     LoadCaption);
        return 1;
    }
    TTextReader file(newPath);
    if (IOError(feedback, "Open " + newPath, file.IOCode())) {
        return 1;
    }
    SetSize(0);
    std::int64_t lineNumber = 0;
    std::string line;
    while (file.ReadLine(line)) {
        ++lineNumber;
        if (GetNumberOfColumns(line) != columns) {
            continue;
        }
        double x = 0;
        double y = 0;
        if (const std::int32_t status = ReadDataLine(line, lineNumber, useColumn, newPath, x, y, feedback)) {
            return status;
        }
        AddItem(x, y);
    }
    file.Close();
    if (IOError(feedback, "Reading file\r\r" + newPath, file.IOCode())) {
        return 1;
    }
    Path = newPath;
    Sort();
    if (Count > 0) {
        OK = true;
    }
    return 0;
}

std::int32_t TCurve::SaveToFile(const std::string& newPath, TFeedback& feedback) {
    if (Count < 1) {
        feedback.Error("Curve is empty.", "TCurve.SaveToFile");
        return 1;
    }
    TTextWriter file;
    file.Open(newPath);
    if (IOError(feedback, "Open file for writing\r\r" + newPath, file.IOCode())) {
        return 1;
    }
    if (!XType.empty() && !YType.empty()) {
        file.WriteLine(XType + SaveFormatSeparator + YType);
    }
    std::string text;
    for (std::int32_t i = 0; i < Count; ++i) {
        const TCurveItem& p = Item[i];
        text = SaveFormatUsesTime ? DateTimeToStr(p.X, FormatSettings, true) : NumberText(p.X, SaveFormatPrecision);
        text += SaveFormatSeparator;
        text += NumberText(p.Y, SaveFormatPrecision);
        file.WriteLine(text);
    }
    file.Close();
    if (IOError(feedback, "Writing to file\r\r" + newPath, file.IOCode())) {
        return 1;
    }
    Path = newPath;
    return 0;
}

} // namespace sunvera
