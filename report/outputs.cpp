// The text files of the report.
#include "report/outputs.h"

#include "check/checktext.h"
#include "jobfile.h"

#include <charconv>

namespace sunvera {

// Builds the contents of the report's text files as strings and leaves writing them to the caller.
// The curve becomes a table that programs can read back, the time check and the fit become
// sentences, one a line. A fit that failed is reported by its error text in place of its values.
std::string ExpectedText(const TCurve& expected) {
    std::string text;
    text.reserve(static_cast<std::size_t>(expected.Count) * 28);
    // Ample for six significant digits with sign and exponent, so the result's error code needs no
    // test.
    char number[32];
    for (std::int32_t i = 0; i < expected.Count; ++i) {
        const TCurveItem& p = expected.Item[static_cast<std::size_t>(i)];
        text += JobTimeText(p.X);
        text += '\t';
        // to_chars ignores the locale and writes a decimal point everywhere; 1234.5678 becomes
        // "1234.57".
        const auto r = std::to_chars(number, number + sizeof number, p.Y, std::chars_format::general, 6);
        text.append(number, r.ptr);
        text += '\n';
    }
    return text;
}

std::string TimeCheckText(const std::vector<TTimeFinding>& findings) {
    std::string text;
    for (const TTimeFinding& f : findings) {
        text += f.Text + '\n';
    }
    return text;
}

std::string FitText(const TPlantFit& f) {
    std::string text = "Peak power of the plant file: " + Fixed(f.PeakPowerBefore, 2) + " kW\n";
    if (f.PeakOnly.OK) {
        text += "Peak power fitted with the plant file's turbidity: " + Fixed(f.PeakOnly.PeakPower, 2) + " kW (" +
                std::to_string(f.PeakOnly.Days) + " clear days)\n";
    } else {
        text += "Peak power not fitted: " + f.PeakOnly.Error + "\n";
    }
    const TTurbidityFit& t = f.Turbidity;
    // Without fitted turbidities the text ends here: the months, the notes and the number of
    // simulations are left out.
    if (!t.OK) {
        return text + "Linke turbidity not fitted: " + t.Error + "\n";
    }
    for (std::size_t m = 0; m < 12; ++m) {
        // The day count is given only for a fitted month; the other two cases say where the value
        // came from instead.
        const std::string how = f.Source[m] == TMonthFit::Fitted ? " (" + std::to_string(t.Days[m]) +
                                                                       (t.Days[m] == 1 ? " clear day)" : " clear days)")
                                : f.Source[m] == TMonthFit::Interpolated ? " (interpolated, no clear day)"
                                                                         : " (kept, no data)";
        text += std::string("Linke turbidity ") + FitMonthNames[m] + ": " + Fixed(f.LinkeTurbidity[m], 2) + how + "\n";
    }
    for (const std::string& note : f.Notes) {
        text += note + "\n";
    }
    if (t.PeakPower.OK) {
        text += "Peak power fitted with these turbidities: " + Fixed(t.PeakPower.PeakPower, 2) + " kW\n";
    }
    text += "Simulations: " + std::to_string(t.Simulations) + "\n";
    return text;
}

const char* const NoPictureMessage =
    "This sunvera-report was built without Qt and draws no picture; run it with --no-picture.";

} // namespace sunvera
