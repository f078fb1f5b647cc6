// Fitting the plant to its clear days: the peak power, and a Linke turbidity per month.
#pragma once

#include "check/plantcheck.h"

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace sunvera {

// A month's Linke turbidity as a job carries it: a 0 in the plant's list is the simulation's default 3.0
// (Ineichen and Perez, 2002), which the fit begins from.
constexpr double DefaultFitTurbidity = 3.0;
constexpr double TurbidityOrDefault(double turbidity) {
    return turbidity > 0 ? turbidity : DefaultFitTurbidity;
}

// The peak power that makes expected match measured on the clear days.
struct TPeakPowerFit {
    bool OK = false;
    double PeakPower = 0; // kW: the factor times the peak power the expected power was simulated with
    double Factor = 0;    // least-squares factor of expected onto measured
    int Days = 0;         // clear days used
    std::string Error;
};

// Fits measured ≈ factor · expected by least squares over the clear days' energies: the day table's, or on a
// day with clipping those of its unclipped daylight points (expected above 5 % of its maximum of the day,
// aligned by the day's shift). Expected power grows in proportion to the peak power, so factor · peakPower
// is the fitted peak power (the inverter's limit and an efficiency curve make this an
// approximation near their bends).
TPeakPowerFit FitPeakPower(const sunvera::TCurve& measured, const sunvera::TCurve& expected, const TPlantCheck& check,
                           const TCheckPlant& plant, double peakPower, const TCheckSettings& settings = {});

// Expected power (kW) on the measured times for twelve monthly Linke turbidities, January first; nothing when
// the simulation fails.
using TExpectedOfTurbidity = std::function<std::optional<sunvera::TCurve>(const std::array<double, 12>&)>;

// Monthly turbidities and the peak power that goes with them.
struct TTurbidityFit {
    bool OK = false;
    std::array<double, 12> LinkeTurbidity{}; // months without a clear day keep their start value
    std::array<int, 12> Days{};              // clear days per month used
    std::array<int, 12> Bound{};             // −1 / +1: the month's fit ends on the lower / upper bound
    TPeakPowerFit PeakPower;                 // fitted with the new turbidities
    int Simulations = 0;
    std::string Error;
};

// Turbidity range searched, after Ineichen and Perez (2002): clean, dry air near 2, hazy summer air 4 to 6.
constexpr double MinFitTurbidity = 1.5;
constexpr double MaxFitTurbidity = 7;

// The turbidity fit of FitLinkeTurbidity, one simulation at a time, for a caller that simulates in the
// background: Next names the turbidities to simulate (none when the fit is over), Take gets the expected
// power they gave (none: the simulation failed, which ends the fit with an error). Result is complete once
// Next is empty.
class TTurbidityFitRun {
public:
    TTurbidityFitRun(const sunvera::TCurve& measured, const TPlantCheck& check, const TCheckPlant& plant,
                     double peakPower, std::array<double, 12> start, const TCheckSettings& settings = {});
    ~TTurbidityFitRun();
    TTurbidityFitRun(TTurbidityFitRun&&) noexcept;
    TTurbidityFitRun& operator=(TTurbidityFitRun&&) noexcept;
    const std::optional<std::array<double, 12>>& Next() const;
    void Take(const std::optional<sunvera::TCurve>& expected);
    const TTurbidityFit& Result() const;

private:
    struct TState;
    std::unique_ptr<TState> m_state;
};

// Fits, per month with clear days, the Linke turbidity by golden-section searches run for all months at
// once (each step is one simulation): first the turbidity that gives expected power the shape of the measured
// (least squares after one scale factor per month, so that the peak power does not enter); then, in rounds
// until the peak power settles, the one that makes the month's clear-day energies agree with the plant's one
// peak power (months on a bound of the search set it). Then the peak power with those turbidities. start
// holds the turbidities to begin from (0 for 3.0).
TTurbidityFit FitLinkeTurbidity(const sunvera::TCurve& measured, const TPlantCheck& check, const TCheckPlant& plant,
                                double peakPower, std::array<double, 12> start, const TExpectedOfTurbidity& simulate,
                                const TCheckSettings& settings = {});

} // namespace sunvera
