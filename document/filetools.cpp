// The file tools of the "Extras" menu: the clean-up copy and the one-day file as UTC hours.
#include "filetools.h"

#include "My/fields.h"
#include "My/files.h"
#include "My/format.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace sunvera {

namespace {
// The message of an I/O failure in step env, as the program shows it; empty when code is 0.
std::string IOFailure(const std::string& env, int code) {
    return code == 0 ? std::string() : env + "\r\r" + IOErrorString(code) + ".";
}

TFileToolResult Failed(std::string error) {
    TFileToolResult result;
    result.Error = std::move(error);
    return result;
}
} // namespace

// The dot is looked for in the name alone, so a dot in a folder does not count: "a.b/log" gives
// "a.b/log_a". The last dot decides, so "x.tar.gz" becomes "x.tar_a.gz".
std::string CleanedFileName(const std::string& path) {
    const std::string name = FileName(path);
    const std::size_t dot = name.rfind('.');
    if (dot == std::string::npos) {
        return path + "_a";
    }
    const std::string folder = path.substr(0, path.size() - name.size());
    return folder + name.substr(0, dot) + "_a." + name.substr(dot + 1);
}

TFileToolResult CopyBody(const std::string& inputPath, const std::string& outputPath, std::int32_t columns) {
    TTextReader input(inputPath);
    if (input.IOCode() != 0) {
        return Failed(IOFailure("Open " + inputPath, input.IOCode()));
    }
    TTextWriter output;
    output.Open(outputPath);
    if (output.IOCode() != 0) {
        return Failed(IOFailure("Open file for writing\r\r" + outputPath, output.IOCode()));
    }
    TFileToolResult result;
    bool inBody = false;
    std::string line;
    while (input.ReadLine(line)) {
        const bool usual = GetNumberOfColumns(line, CleanUpSeparators, CleanUpIgnoreCharacters, true) == columns;
        // Up to the first line with the wanted count everything is copied; from then on a line
        // with another count is dropped. With columns 3, lines of 1, 3, 2 and 3 fields give a copy
        // of 1, 3 and 3, and Removed is 1. If no line has the count, the whole file is copied and
        // Removed stays 0.
        if (usual || !inBody) {
            output.WriteLine(line);
        } else {
            ++result.Removed;
        }
        inBody = inBody || usual;
    }
    input.Close();
    // The end of the loop does not tell the end of the file from a failed read; the code does.
    if (input.IOCode() != 0) {
        return Failed(IOFailure("Reading file\r\r" + inputPath, input.IOCode()));
    }
    output.Close();
    // The loop does not look at the writer's code, so a failed write is reported here, after
    // Close.
    if (output.IOCode() != 0) {
        return Failed(IOFailure("Writing to file\r\r" + outputPath, output.IOCode()));
    }
    result.OK = true;
    return result;
}

std::string TimeShiftMessage(std::int64_t shift) {
    const std::string unit = std::llabs(shift) > 1 ? " hours" : " hour";
    // The zone's offset is the negative of the shift: -2 reads "UTC+2" with 2 hours subtracted, 5
    // reads "UTC-5" with 5 hours added. A negative number brings its own sign.
    std::string text =
        "Time Zone UTC" + (shift < 0 ? "+" + std::to_string(-shift) : std::to_string(-shift)) + " detected." + "\r\r";
    if (shift > 0) {
        text += std::to_string(shift) + unit + " will be added" + "\r" + "to the times to get UTC.";
    } else {
        text += std::to_string(-shift) + unit + " will be subtracted" + "\r" + "from the times to get UTC.";
    }
    return text;
}

double OneDayStart(const TCurve& data, std::int32_t shift) {
    double first = data.XMin; // an empty curve keeps the minimum it has
    // The points need not be in order of time, so the smallest X is searched.
    for (std::int32_t i = 0; i < data.Count; ++i) {
        const double x = data.Item[static_cast<std::size_t>(i)].X;
        first = i == 0 ? x : std::min(first, x);
    }
    return std::nearbyint(shift / 24.0 + first);
}

TFileToolResult WriteHours(const TCurve& data, std::int32_t shift, double startOfDay, const std::string& path) {
    TTextWriter file;
    file.Open(path);
    if (file.IOCode() != 0) {
        return Failed(IOFailure("Open file for writing\r\r" + path, file.IOCode()));
    }
    for (std::int32_t i = 0; i < data.Count; ++i) {
        const TCurveItem& p = data.Item[static_cast<std::size_t>(i)];
        // X and startOfDay are in days: X 45000.5 with shift -2 and start 45000 gives 10 hours.
        // The shift must be the one given to OneDayStart.
        const double hours = (p.X + shift / 24.0 - startOfDay) * 24;
        file.WriteLine(FormatGeneral(hours, 4, FormatSettings, 4) + "\t" + FormatGeneral(p.Y, 4, FormatSettings, 4));
    }
    file.Close();
    if (file.IOCode() != 0) {
        return Failed(IOFailure("Writing to file\r\r" + path, file.IOCode()));
    }
    TFileToolResult result;
    result.OK = true;
    return result;
}

} // namespace sunvera
