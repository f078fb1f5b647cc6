// The one-day file simplification: a data file of any layout that the import reads becomes a
// two-column file of UTC hours from a midnight and one value column.
#include "umain.h"

#include "My/curve.h"
#include "My/files.h"
#include "My/format.h"
#include "windowfeedback.h"
#include "busycursor.h"
#include "options.h"
#include "utimeshift.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

using namespace sunvera;

namespace {
// What the shift (hours to add to the file's times to get UTC) means, as told to the user.
std::string TimeShiftMessage(std::int64_t shift) {
    const std::string unit = std::llabs(shift) > 1 ? " hours" : " hour";
    std::string text =
        "Time Zone UTC" + (shift < 0 ? "+" + std::to_string(-shift) : std::to_string(-shift)) + " detected." + "\r\r";
    if (shift > 0) {
        text += std::to_string(shift) + unit + " will be added" + "\r" + "to the times to get UTC.";
    } else {
        text += std::to_string(-shift) + unit + " will be subtracted" + "\r" + "from the times to get UTC.";
    }
    return text;
}

// Writes one line per point: UTC hours since startOfDay, a tab and the value, both in the general
// format with 4 significant digits. False after an I/O failure, which has been shown.
bool WriteHours(const TCurve& data, std::int32_t shift, double startOfDay, const std::string& path) {
    const TBusyCursor busy;
    TTextWriter file;
    file.Open(path);
    if (IOError("Open file for writing\r\r" + path, file.IOCode())) {
        return false;
    }
    for (std::int32_t i = 0; i < data.Count; ++i) {
        const TCurveItem& p = data.Item[static_cast<std::size_t>(i)];
        const double hours = (p.X + shift / 24.0 - startOfDay) * 24;
        file.WriteLine(FormatGeneral(hours, 4, FormatSettings, 4) + "\t" + FormatGeneral(p.Y, 4, FormatSettings, 4));
    }
    file.Close();
    return !IOError("Writing to file\r\r" + path, file.IOCode());
}
} // namespace

void TFrmMain::MiSimplifyOneDayDataFileClick() {
    if (!Options) {
        return;
    }
    // Lives for this command only, whichever way it ends.
    TCurve simplifyData;
    if (!ChooseDataFile(DiaOpenSimplifyData, Options->SimplifyDataPath, simplifyData)) {
        return;
    }
    // The loader keeps the file's own times; the shift to UTC is applied when writing.
    simplifyData.ShiftTimeToUTC = false;
    simplifyData.DaylightSaving = false;
    std::int32_t status = 0;
    LoadDataFileWithAnalysis(simplifyData, simplifyData.Path, Options->SimplifyDataColumn, 0, status);
    if (status != 0) {
        return;
    }
    GetTimeShift(simplifyData.Path, Options->SimplifyDataTimeShift);
    const std::int32_t shift = Options->SimplifyDataTimeShift;
    if (shift != 0) {
        InfoMessage(TimeShiftMessage(shift), "Information");
    }
    simplifyData.SetXMinMax();
    // The UTC midnight nearest to the first point; std::nearbyint rounds halves to even.
    const double startOfDay = std::nearbyint(shift / 24.0 + simplifyData.XMin);
    const std::string destinationPath = NoExtender(simplifyData.Path) + "_simple.txt";
    if (!OverwriteExistingFile(destinationPath)) {
        return;
    }
    if (WriteHours(simplifyData, shift, startOfDay, destinationPath)) {
        TellSaved("The one-day file has been simplified.", destinationPath);
    }
}
