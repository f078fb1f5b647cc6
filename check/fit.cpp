// Least-squares fits of peak power and monthly Linke turbidity on the clear days.
#include "check/fit.h"

#include "check/dayanalysis.h"
#include "check/daygrid.h"

#include <algorithm>
#include <cmath>

namespace {

// Sums of measured ≈ k · expected over the clear, unclipped daylight cells, per month of the local date.
struct TMonthSums {
    std::array<double, 12> Smm{}, Sme{}, See{};
    std::array<int, 12> Days{};
    int AllDays = 0;
};

int MonthOf(TDateTime date) {
    int y = 0, m = 0, d = 0;
    DecodeDate(date, y, m, d);
    return std::clamp(m, 1, 12);
}

void AddDay(const TGrid& g, const TDayGrid& d, const TDayRow& row, TMonthSums& sums) {
    const int lag = row.ShiftMinutes ? static_cast<int>(std::lround(*row.ShiftMinutes / (g.Step * 1440))) : 0;
    std::vector<unsigned char> clipped;
    const TDayClip clip = DayClipping(g, d, lag, row.Scale, clipped);
    // Also the points on the way into the plateau, where expected is less than 3 % above it.
    const double clipLevel = clip.Minutes > 0 ? 0.98 * clip.LevelKW : 1e300;
    double emax = 0;
    for (int j = 0; j < d.Cells; ++j) {
        const double ea = Aligned(g, d, j, lag);
        emax = Has(ea) ? std::max(emax, ea) : emax;
    }
    const auto month = static_cast<std::size_t>(MonthOf(d.Date) - 1);
    for (int j = 0; j < d.Cells; ++j) {
        const double m = g.M[d.Offset + static_cast<std::size_t>(j)];
        const double ea = Aligned(g, d, j, lag);
        if (Has(m) && Has(ea) && ea >= 0.05 * emax && !clipped[static_cast<std::size_t>(j)] && m < clipLevel) {
            sums.Smm[month] += m * m;
            sums.Sme[month] += m * ea;
            sums.See[month] += ea * ea;
        }
    }
    ++sums.Days[month];
    ++sums.AllDays;
}

TMonthSums Sums(const TCurve& measured, const TCurve& expected, const TPlantCheck& check, const TCheckPlant& plant,
                const TCheckSettings& settings, std::string& error) {
    TMonthSums sums;
    const TGrid g = BuildGrid(measured, expected, plant, settings);
    error = g.Error;
    if (!error.empty() || g.Days.size() != check.Days.size()) {
        error = error.empty() ? "The check does not belong to these data." : error;
        return sums;
    }
    for (std::size_t i = 0; i < g.Days.size(); ++i) {
        if (check.Days[i].Clear) {
            AddDay(g, g.Days[i], check.Days[i], sums);
        }
    }
    return sums;
}

TPeakPowerFit PeakPowerOf(const TMonthSums& s, double peakPower) {
    TPeakPowerFit r;
    double sme = 0;
    double see = 0;
    for (std::size_t m = 0; m < 12; ++m) {
        sme += s.Sme[m];
        see += s.See[m];
    }
    r.Days = s.AllDays;
    if (s.AllDays == 0 || !(see > 0)) {
        r.Error = "No clear day to fit on.";
        return r;
    }
    r.OK = true;
    r.Factor = sme / see;
    r.PeakPower = r.Factor * peakPower;
    return r;
}

// 1 − cos² between measured and expected of a month: 0 when expected has measured's shape.
double ShapeCost(const TMonthSums& s, std::size_t m) {
    return s.Smm[m] > 0 && s.See[m] > 0 ? 1 - s.Sme[m] * s.Sme[m] / (s.Smm[m] * s.See[m]) : 1;
}

} // namespace

TPeakPowerFit FitPeakPower(const TCurve& measured, const TCurve& expected, const TPlantCheck& check,
                           const TCheckPlant& plant, double peakPower, const TCheckSettings& settings) {
    std::string error;
    const TMonthSums sums = Sums(measured, expected, check, plant, settings, error);
    if (!error.empty()) {
        TPeakPowerFit r;
        r.Error = error;
        return r;
    }
    return PeakPowerOf(sums, peakPower);
}

TTurbidityFit FitLinkeTurbidity(const TCurve& measured, const TPlantCheck& check, const TCheckPlant& plant,
                                double peakPower, std::array<double, 12> start, const TExpectedOfTurbidity& simulate,
                                const TCheckSettings& settings) {
    TTurbidityFit r;
    for (double& t : start) {
        t = t > 0 ? t : 3.0;
    }
    r.LinkeTurbidity = start;
    // Golden-section search per month on [lo, hi] with inner probes x1 < x2 (Kiefer, 1953).
    const double ratio = (std::sqrt(5.0) - 1) / 2;
    std::array<double, 12> lo, hi, x1, x2, f1, f2;
    lo.fill(MinFitTurbidity);
    hi.fill(MaxFitTurbidity);
    std::string error;
    auto evaluate = [&](const std::array<double, 12>& tl, TMonthSums& sums) {
        ++r.Simulations;
        const std::optional<TCurve> expected = simulate(tl);
        if (!expected) {
            error = "The simulation for the turbidity fit failed.";
            return false;
        }
        sums = Sums(measured, *expected, check, plant, settings, error);
        return error.empty();
    };
    for (std::size_t m = 0; m < 12; ++m) {
        x1[m] = hi[m] - ratio * (hi[m] - lo[m]);
        x2[m] = lo[m] + ratio * (hi[m] - lo[m]);
    }
    TMonthSums s1, s2;
    if (!evaluate(x1, s1) || !evaluate(x2, s2)) {
        r.Error = error;
        return r;
    }
    r.Days = s1.Days;
    for (std::size_t m = 0; m < 12; ++m) {
        f1[m] = ShapeCost(s1, m);
        f2[m] = ShapeCost(s2, m);
    }
    constexpr int steps = 18; // the interval shrinks to 0.618^18 of 5.5: below 0.01
    for (int step = 0; step < steps; ++step) {
        std::array<double, 12> probe{};
        std::array<bool, 12> lower{};
        for (std::size_t m = 0; m < 12; ++m) {
            lower[m] = f1[m] < f2[m];
            if (lower[m]) {
                hi[m] = x2[m], x2[m] = x1[m], f2[m] = f1[m];
                x1[m] = probe[m] = hi[m] - ratio * (hi[m] - lo[m]);
            } else {
                lo[m] = x1[m], x1[m] = x2[m], f1[m] = f2[m];
                x2[m] = probe[m] = lo[m] + ratio * (hi[m] - lo[m]);
            }
        }
        TMonthSums s;
        if (!evaluate(probe, s)) {
            r.Error = error;
            return r;
        }
        for (std::size_t m = 0; m < 12; ++m) {
            (lower[m] ? f1[m] : f2[m]) = ShapeCost(s, m);
        }
    }
    for (std::size_t m = 0; m < 12; ++m) {
        r.LinkeTurbidity[m] = r.Days[m] > 0 ? 0.5 * (lo[m] + hi[m]) : start[m];
    }
    TMonthSums final;
    if (!evaluate(r.LinkeTurbidity, final)) {
        r.Error = error;
        return r;
    }
    r.PeakPower = PeakPowerOf(final, peakPower);
    r.OK = r.PeakPower.OK;
    r.Error = r.PeakPower.Error;
    return r;
}
