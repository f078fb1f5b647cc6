// Conversions of multimeter logs and of the fixed radiation file into plain text files.
#include "My/meterlog.h"

#include "My/files.h"
#include "My/format.h"
#include "My/text.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <functional>

namespace sunvera {

namespace {
constexpr std::size_t TimeWordLength = 10;

// A finite decimal number with a point filling the whole word.
bool ParseReading(const std::string& word, double& value) {
    double v = 0;
    const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), v, std::chars_format::general);
    if (word.empty() || ec != std::errc() || end != word.data() + word.size() || !std::isfinite(v)) {
        return false;
    }
    value = v;
    return true;
}

// Two digits as a whole number.
bool ParseTwoDigits(const std::string& piece, int& value) {
    if (piece.size() != 2 || !IsDigit(piece[0]) || !IsDigit(piece[1])) {
        return false;
    }
    value = (piece[0] - '0') * 10 + (piece[1] - '0');
    return true;
}

// The hour of a 12-hour clock time on the 24-hour clock: 1 pm to 11 pm add 12, 12 am is 0; other
// hours keep their two characters.
bool HourText(const std::string& time, std::string& hour) {
    const std::string piece = time.substr(0, 2);
    const std::string half = time.substr(8, 2);
    int h = 0;
    if (!ParseTwoDigits(piece, h) || (half != "am" && half != "pm")) {
        return false;
    }
    if (half == "pm" && h != 12) {
        hour = std::to_string(h + 12);
    } else if (half == "am" && h == 12) {
        hour = "0";
    } else {
        hour = piece;
    }
    return true;
}

bool JumpTooLarge(double x, double xOld) {
    return xOld > 0.001 && std::fabs(x - xOld) / xOld > 0.5;
}

// Opens inputPath and creates outputPath, lets convert copy from the one to the other and closes
// both. False after a failure to open, read or write, which has been told to feedback by IOError.
bool ConvertTextFile(const std::string& inputPath, const std::string& outputPath,
                     const std::function<void(TTextReader&, TTextWriter&)>& convert, TFeedback& feedback) {
    TTextReader input(inputPath);
    if (IOError(feedback, "Open " + inputPath, input.IOCode())) {
        return false;
    }
    TTextWriter output;
    output.Open(outputPath);
    if (IOError(feedback, "Open file for writing\r\r" + outputPath, output.IOCode())) {
        return false;
    }
    convert(input, output);
    input.Close();
    if (IOError(feedback, "Reading file\r\r" + inputPath, input.IOCode())) {
        return false;
    }
    output.Close();
    return !IOError(feedback, "Writing to file\r\r" + outputPath, output.IOCode());
}
} // namespace

std::string ConvertedFileName(const std::string& path) {
    return NoExtender(path) + "_converted.txt";
}

bool ConvertDMMLine(const std::string& line, double& xOld, std::string& text) {
    std::string rest = line;
    const std::string reading = GetFirstWord(rest);
    const std::string unit = GetFirstWord(rest);
    GetFirstWord(rest);
    const std::string time = GetFirstWord(rest);
    double x = 0;
    if (!ParseReading(reading, x) || time.size() != TimeWordLength) {
        return false;
    }
    if (unit == "mV") {
        x /= 1000;
    } else if (unit != "V") {
        return false;
    }
    if (JumpTooLarge(x, xOld)) {
        return false;
    }
    int minute = 0, second = 0;
    std::string hour;
    if (!ParseTwoDigits(time.substr(3, 2), minute) || !ParseTwoDigits(time.substr(6, 2), second) ||
        !HourText(time, hour)) {
        return false;
    }
    text =
        hour + ":" + time.substr(3, 2) + ":" + time.substr(6, 2) + "\t" + FormatGeneral(1000 * x, 4, FormatSettings, 4);
    xOld = x;
    return true;
}

bool ConvertDMMFile(const std::string& inputPath, const std::string& outputPath, TFeedback& feedback) {
    return ConvertTextFile(inputPath, outputPath, [](TTextReader& input, TTextWriter& output) {
        output.WriteLine("Time(UTC+1) GHI");
        double xOld = 0;
        std::string line, text;
        while (input.ReadLine(line)) {
            if (ConvertDMMLine(line, xOld, text)) {
                output.WriteLine(text);
            }
        }
    }, feedback);
}

std::string ConvertFixedRadiationLine(std::string line) {
    std::array<std::string, 25> w;
    for (std::string& word : w) {
        word = GetFirstWord(line);
    }
    return w[0] + "-" + w[1] + "-" + w[2] + " " + w[3] + ":" + w[4] + " " + w[5] + " " + w[6] + " " + w[13];
}

bool ConvertFixedRadiationFile(const std::string& inputPath, const std::string& outputPath, TFeedback& feedback) {
    return ConvertTextFile(inputPath, outputPath, [](TTextReader& input, TTextWriter& output) {
        std::string line;
        // The header lines and the one line after them (the column titles).
        while (input.ReadLine(line) && !line.empty() && line[0] == '%') {
        }
        while (input.ReadLine(line)) {
            output.WriteLine(ConvertFixedRadiationLine(line));
        }
    }, feedback);
}

} // namespace sunvera
