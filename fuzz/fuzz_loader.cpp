// Fuzz target: the curve loader on arbitrary file contents. The first bytes choose the loader
// settings (date and time fields as found by the analysis, separate date and time parts, or x/y
// pairs, time zone, daylight saving, minimum spacing); the rest is the file.
#include "fuzz_support.h"

#include "My/analysis.h"
#include "My/curve.h"
#include "My/datetime.h"
#include "My/loader.h"

#include <cmath>

using namespace sunvera;

namespace {

constexpr std::size_t SettingsBytes = 10;

void ChooseSettings(const std::uint8_t* s, TCurve& c) {
    c.YColumn = c.ValueColumn.empty() ? 1 + s[1] % 6 : c.ValueColumn.front();
    switch (s[0] & 3) {
    case 0: // as the import does for files with date and time fields
        c.UseDate = c.DateColumn > 0 || (s[0] & 16);
        c.UseTime = true;
        c.XColumn = 0;
        break;
    case 1: // separate parts
        c.YearColumn = s[2] % 7;
        c.MonthColumn = s[3] % 7;
        c.DayColumn = s[4] % 7;
        c.HourColumn = s[5] % 7;
        c.MinuteColumn = s[6] % 7;
        c.SecondColumn = s[1] % 7;
        c.UseDate = c.YearColumn > 0 && c.MonthColumn > 0 && c.DayColumn > 0;
        c.UseTime = c.HourColumn > 0;
        c.XColumn = 0;
        break;
    case 2: // x/y pairs
        c.XColumn = 1 + s[2] % 5;
        break;
    default: // date only
        c.UseDate = true;
        c.XColumn = 0;
        break;
    }
    c.DaylightSaving = (s[0] & 4) != 0;
    c.ShiftTimeToUTC = (s[0] & 8) != 0;
    c.TimeZone = static_cast<std::int8_t>(s[7]) % 25;
    c.MinTimeSteps = s[8] % 130;
    c.DateToAdd = (s[0] & 32) ? 43000.0 + s[9] : 0.0;
}

void CheckCurve(const TCurve& c, std::int32_t status) {
    FUZZ_CHECK(c.Count >= 0 && static_cast<std::size_t>(c.Count) <= c.Item.size());
    FUZZ_CHECK(status == -1 || c.Item.size() % 100 == 0);
    if (status != 0) {
        return;
    }
    FUZZ_CHECK(c.OK == (c.Count > 0));
    for (std::int32_t i = 0; i < c.Count; ++i) {
        const TCurveItem& p = c.Item[static_cast<std::size_t>(i)];
        FUZZ_CHECK(p.Valid && std::isfinite(p.X) && std::isfinite(p.Y));
        if (i > 0 && c.MinTimeSteps > 0 && (c.UseDate || c.UseTime)) {
            FUZZ_CHECK(SecondsBetween(p.X, c.Item[static_cast<std::size_t>(i) - 1].X) >= c.MinTimeSteps);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    TSilentMessages silent;
    if (size < SettingsBytes) {
        return 0;
    }
    const std::string path = WriteScratchFile(data + SettingsBytes, size - SettingsBytes, "input.csv");
    TCurve c;
    c.Path = path;
    c.Separators = (data[0] & 64) ? ", \t" : "; \t";
    c.IgnoreCharacters = "\"";
    const TDataFileLayout found = AnalyzeDataFile(path, c.Separators, c.IgnoreCharacters, true, false, silent);
    std::int32_t status = found.Status;
    found.TakeInto(c);
    if (status != 0) {
        c.FirstBodyRow = 1 + data[9] % 4;
        c.NumberOfColumnsInBody = 2;
        c.NumberOfValueColumns = 2;
    }
    ChooseSettings(data, c);
    status = c.LoadFromCSVFile(path, silent);
    CheckCurve(c, status);
    return 0;
}
