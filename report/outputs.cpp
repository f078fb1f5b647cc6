// The text files of the report.
#include "report/outputs.h"

#include "check/checktext.h"
#include "jobfile.h"

#include <charconv>

using namespace sunvera;

std::string ExpectedText(const TCurve& expected) {
    std::string text;
    text.reserve(static_cast<std::size_t>(expected.Count) * 28);
    char number[32];
    for (std::int32_t i = 0; i < expected.Count; ++i) {
        const TCurveItem& p = expected.Item[static_cast<std::size_t>(i)];
        text += JobTimeText(p.X);
        text += '\t';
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

std::string FitText(double peakPowerBefore, const TPeakPowerFit& peakOnly, const TTurbidityFit& fit) {
    static const char* const months[12] = {"January", "February", "March",     "April",   "May",      "June",
                                           "July",    "August",   "September", "October", "November", "December"};
    std::string text = "Peak power of the plant file: " + Fixed(peakPowerBefore, 2) + " kW\n";
    if (peakOnly.OK) {
        text += "Peak power fitted with the plant file's turbidity: " + Fixed(peakOnly.PeakPower, 2) + " kW (" +
                std::to_string(peakOnly.Days) + " clear days)\n";
    } else {
        text += "Peak power not fitted: " + peakOnly.Error + "\n";
    }
    if (!fit.OK) {
        return text + "Linke turbidity not fitted: " + fit.Error + "\n";
    }
    for (int m = 0; m < 12; ++m) {
        const auto i = static_cast<std::size_t>(m);
        text += std::string("Linke turbidity ") + months[m] + ": " + Fixed(fit.LinkeTurbidity[i], 2) +
                (fit.Days[i] > 0 ? " (" + std::to_string(fit.Days[i]) + " clear days)" : " (kept, no clear day)") +
                "\n";
    }
    if (fit.PeakPower.OK) {
        text += "Peak power fitted with these turbidities: " + Fixed(fit.PeakPower.PeakPower, 2) + " kW\n";
    }
    text += "Simulations: " + std::to_string(fit.Simulations) + "\n";
    return text;
}
