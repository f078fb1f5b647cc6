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

// Reads word as a finite number; status is ParseNumber's, or 1 for a not-a-number or infinite value.
bool ReadFinite(const std::string& word, double& value, std::int32_t& status) {
    int valStatus = 0;
    ParseNumber(word, value, valStatus);
    status = valStatus;
    if (status == 0 && !std::isfinite(value)) {
        status = 1;
    }
    return status == 0;
}

// Reads x from word 1 and y from word useColumn of a data line; shows the message for a word that is
// no finite number and returns false with its status.
bool ReadDataLine(std::string_view line, std::int64_t lineNumber, std::int32_t useColumn, const std::string& path,
                  double& x, double& y, std::int32_t& status) {
    std::string word = NextNumberWord(line);
    if (!ReadFinite(word, x, status)) {
        ErrorMessage(path + "\r\r" + "Line " + std::to_string(lineNumber) + " starts with the expression" + "\r\r" +
                         ShortEcho(word) + "\r\r" + "which could not be converted into a number.",
                     LoadCaption);
        return false;
    }
    for (std::int32_t column = 2; column <= useColumn; ++column) {
        word = NextNumberWord(line);
    }
    if (!ReadFinite(word, y, status)) {
        ErrorMessage(path + "\r\r" + "Line " + std::to_string(lineNumber) + ", Column " + std::to_string(useColumn) +
                         " contains the expression" + "\r\r" + ShortEcho(word) + "\r\r" +
                         "which could not be converted into a number.",
                     LoadCaption);
        return false;
    }
    return true;
}

// Number texts as people read them: the locale's decimal separator, general format.
std::string NumberText(double v, std::int32_t precision) {
    return FormatGeneral(v, precision, FormatSettings, 4);
}

} // namespace

std::int32_t NumberOfColumns(const std::string& path, std::int32_t& status) {
    status = 1;
    TTextReader file(path);
    if (IOError("Open " + path, file.IOCode())) {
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
    if (IOError("Reading file\r\r" + path, file.IOCode())) {
        return 0;
    }
    if (frequency.empty()) {
        ErrorMessage(path + "\r\r" + "No line with readable values found!",
                     "Error in TCurve.LoadFromFile: NumberOfColumns");
        return 0;
    }
    auto best = frequency.begin();
    for (auto it = frequency.begin(); it != frequency.end(); ++it) {
        if (it->second > best->second) {
            best = it;
        }
    }
    status = 0;
    return best->first;
}

void TCurve::LoadFromFile(const std::string& newPath, std::int32_t useColumn, std::int32_t& status) {
    const std::int32_t columns = NumberOfColumns(newPath, status);
    if (status != 0) {
        return;
    }
    status = 1;
    if (useColumn < 2) {
        ErrorMessage("UseColumn must be >= 2", "Programming Error my3 (TCurve.LoadFromFile)");
        return;
    }
    if (columns < useColumn) {
        ErrorMessage(newPath + "\r\r" + "contains only " + std::to_string(columns) + " columns, but," + "\r\r" +
                         "column nr. " + std::to_string(useColumn) + " was adviced to use.",
                     LoadCaption);
        return;
    }
    TTextReader file(newPath);
    if (IOError("Open " + newPath, file.IOCode())) {
        return;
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
        if (!ReadDataLine(line, lineNumber, useColumn, newPath, x, y, status)) {
            return;
        }
        AddItem(x, y);
    }
    file.Close();
    if (IOError("Reading file\r\r" + newPath, file.IOCode())) {
        status = 1;
        return;
    }
    Path = newPath;
    status = 0;
    Sort();
    if (Count > 0) {
        OK = true;
    }
}

void TCurve::SaveToFile(const std::string& newPath, std::int32_t& status) {
    status = 1;
    if (Count < 1) {
        ErrorMessage("Curve is empty.", "TCurve.SaveToFile");
        return;
    }
    TTextWriter file;
    file.Open(newPath);
    if (IOError("Open file for writing\r\r" + newPath, file.IOCode())) {
        return;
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
    if (IOError("Writing to file\r\r" + newPath, file.IOCode())) {
        return;
    }
    status = 0;
    Path = newPath;
}

} // namespace sunvera
