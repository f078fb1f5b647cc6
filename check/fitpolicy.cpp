// FitPlant: one fit policy for the report and the window.
#include "check/fitpolicy.h"

#include "check/checktext.h"

#include <cmath>

namespace sunvera {

// The extern declaration in the header gives this const array external linkage. Index 0 is
// January, as in the monthly arrays of the fit.
const char* const FitMonthNames[12] = {"January", "February", "March",     "April",   "May",      "June",
                                       "July",    "August",   "September", "October", "November", "December"};

namespace {

// Months (0 … 11) of the local dates that hold measured energy.
std::array<bool, 12> MonthsWithData(const TPlantCheck& check) {
    std::array<bool, 12> has{};
    for (const TDayRow& d : check.Days) {
        // A day whose energy is zero or not a number does not count, so a month made up of such
        // days alone is never interpolated.
        if (d.MeasuredKWh > 0) {
            int y = 0, m = 0, day = 0;
            DecodeDate(d.Date, y, m, day);
            // The clamp keeps the index within 0 … 11 even when decoding leaves m at 0.
            has[static_cast<std::size_t>(std::clamp(m, 1, 12) - 1)] = true;
        }
    }
    return has;
}

// The nearest fitted month in direction step (±1) around the year and its distance; -1 without any.
int NearestFitted(const std::array<TMonthFit, 12>& source, int month, int step, int& distance) {
    // The search starts one month away, so a month is never its own neighbour, and eleven steps
    // reach all the others. A single fitted month is therefore found in both directions. Without
    // any, distance is left at 12.
    for (distance = 1; distance < 12; ++distance) {
        // The remainder of a negative number is negative in C++, hence the + 12: from January (0)
        // three steps back give -3, then 9, October.
        const int k = ((month + step * distance) % 12 + 12) % 12;
        if (source[static_cast<std::size_t>(k)] == TMonthFit::Fitted) {
            return k;
        }
    }
    return -1;
}

void Interpolate(TPlantFit& f, const std::array<bool, 12>& hasData) {
    for (int m = 0; m < 12; ++m) {
        const auto i = static_cast<std::size_t>(m);
        if (f.Source[i] == TMonthFit::Fitted || !hasData[i]) {
            continue;
        }
        int before = 0, after = 0;
        // Only Fitted months serve as ends, so a month filled earlier in this loop does not
        // influence a later one.
        const int a = NearestFitted(f.Source, m, -1, before);
        const int b = NearestFitted(f.Source, m, +1, after);
        if (a < 0 || b < 0) {
            continue;
        }
        const double ta = f.Turbidity.LinkeTurbidity[static_cast<std::size_t>(a)];
        const double tb = f.Turbidity.LinkeTurbidity[static_cast<std::size_t>(b)];
        // With October fitted at 3.0 and February at 4.0, January has before = 3 and after = 1 and
        // gets 3.0 + 1.0 · 3 / 4 = 3.75. When both ends are the same month, this returns its
        // value. The divisor is at least 2.
        f.LinkeTurbidity[i] = ta + (tb - ta) * before / (before + after);
        f.Source[i] = TMonthFit::Interpolated;
    }
}

void NoteBounds(TPlantFit& f) {
    for (std::size_t m = 0; m < 12; ++m) {
        if (f.Source[m] != TMonthFit::Fitted || f.Turbidity.Bound[m] == 0) {
            continue;
        }
        const bool low = f.Turbidity.Bound[m] < 0;
        const std::string bound =
            low ? "lower bound " + Fixed(MinFitTurbidity, 1) : "upper bound " + Fixed(MaxFitTurbidity, 1);
        f.Notes.push_back(std::string("The Linke turbidity of ") + FitMonthNames[m] + " sits on the search's " + bound +
                          (low ? ": its clear days give more energy than the expected under the clearest sky at the "
                                 "fitted peak power (a bright ground, snow, or another orientation of the modules?)."
                               : ": its clear days give less energy than the expected under the haziest sky at the "
                                 "fitted peak power (shade, soiling, or another orientation of the modules?)."));
    }
}

} // namespace

// Fits the peak power alone at once, on the expected curve passed in, so a fallback exists before
// the first simulation. Months start with the plant's turbidity and the source Kept, the
// enumerator of value 0.
TPlantFitRun::TPlantFitRun(const TCurve& measured, const TCurve& expected, const TPlantCheck& check,
                           const TCheckPlant& plant, double peakPower, const std::array<double, 12>& turbidity,
                           const TCheckSettings& settings)
    : m_turbidity(measured, check, plant, peakPower, turbidity, settings), m_hasData(MonthsWithData(check)) {
    m_fit.PeakPowerBefore = peakPower;
    m_fit.PeakOnly = FitPeakPower(measured, expected, check, plant, peakPower, settings);
    for (std::size_t m = 0; m < 12; ++m) {
        m_fit.LinkeTurbidity[m] = TurbidityOrDefault(turbidity[m]);
    }
}

// Next is empty both after the last round and after a failed simulation; Finish tells the two
// apart by the OK flags.
void TPlantFitRun::Take(const std::optional<TCurve>& expected) {
    m_turbidity.Take(expected);
    if (!m_turbidity.Next()) {
        Finish();
    }
}

// Takes the monthly fit if it succeeded, else the peak power fitted alone, with the starting
// turbidities left in place.
void TPlantFitRun::Finish() {
    TPlantFit& f = m_fit;
    f.Turbidity = m_turbidity.Result();
    if (f.Turbidity.OK && f.Turbidity.PeakPower.OK) {
        f.PeakPower = f.Turbidity.PeakPower.PeakPower;
        f.Days = f.Turbidity.PeakPower.Days;
        for (std::size_t m = 0; m < 12; ++m) {
            if (f.Turbidity.Days[m] > 0) {
                f.LinkeTurbidity[m] = f.Turbidity.LinkeTurbidity[m];
                f.Source[m] = TMonthFit::Fitted;
            }
        }
        // Needs the Fitted marks of the loop above, from which it finds the neighbours.
        Interpolate(f, m_hasData);
        NoteBounds(f);
    } else if (f.PeakOnly.OK) {
        f.PeakPower = f.PeakOnly.PeakPower;
        f.Days = f.PeakOnly.Days;
    }
    // A fitted peak power of 0 counts as no fit. When the fallback succeeds, Error is empty and
    // the reason the monthly fit failed stays in Turbidity.Error.
    f.OK = f.PeakPower > 0;
    f.Error = f.OK ? "" : !f.Turbidity.Error.empty() ? f.Turbidity.Error : f.PeakOnly.Error;
}

TPlantFit FitPlant(const TCurve& measured, const TCurve& expected, const TPlantCheck& check, const TCheckPlant& plant,
                   double peakPower, const std::array<double, 12>& turbidity, const TExpectedOfTurbidity& simulate,
                   const TCheckSettings& settings) {
    TPlantFitRun run(measured, expected, check, plant, peakPower, turbidity, settings);
    // Runs at most 13 simulations for the shape round and 15 for each of three level rounds, 58 in
    // all.
    while (run.Next()) {
        run.Take(simulate(*run.Next()));
    }
    return run.Result();
}

} // namespace sunvera
