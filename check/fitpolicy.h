// The fit of a plant to its clear days as the report and the window both carry it out: the peak power with
// the plant's own turbidities, the monthly Linke turbidities with the peak power that goes with them, the
// months without clear days filled from their neighbours, and notes on fits that sit on a bound.
#pragma once

#include "check/fit.h"

#include <array>
#include <string>
#include <vector>

namespace sunvera {

// Where a month's turbidity of the fitted plant comes from.
enum class TMonthFit { Kept, Fitted, Interpolated };

struct TPlantFit {
    bool OK = false; // a fitted plant is proposed: PeakPower and LinkeTurbidity
    double PeakPowerBefore = 0;
    TPeakPowerFit PeakOnly;  // with the plant's turbidities
    TTurbidityFit Turbidity; // the monthly fit
    double PeakPower = 0;    // kW of the fitted plant
    int Days = 0;            // clear days the fitted peak power rests on
    std::array<double, 12> LinkeTurbidity{};
    std::array<TMonthFit, 12> Source{};
    std::vector<std::string> Notes; // "The Linke turbidity of August sits on the search's lower bound 1.5 …"
    std::string Error;
};

// Fits the plant: the turbidity fit when it succeeds, else the peak power alone. Months with own PV data in
// check but no clear day take the turbidity interpolated linearly between the nearest fitted months before
// and after them (around the year; the nearer one's when only one side has a fitted month); months without
// data keep theirs. turbidity holds the plant's (0: 3.0).
TPlantFit FitPlant(const sunvera::TCurve& measured, const sunvera::TCurve& expected, const TPlantCheck& check,
                   const TCheckPlant& plant, double peakPower, const std::array<double, 12>& turbidity,
                   const TExpectedOfTurbidity& simulate, const TCheckSettings& settings = {});

// FitPlant one simulation at a time, for a caller that simulates in the background (see TTurbidityFitRun):
// the peak power alone is fitted at once, Result is complete once Next is empty.
class TPlantFitRun {
public:
    TPlantFitRun(const sunvera::TCurve& measured, const sunvera::TCurve& expected, const TPlantCheck& check,
                 const TCheckPlant& plant, double peakPower, const std::array<double, 12>& turbidity,
                 const TCheckSettings& settings = {});
    const std::optional<std::array<double, 12>>& Next() const { return m_turbidity.Next(); }
    void Take(const std::optional<sunvera::TCurve>& expected);
    const TPlantFit& Result() const { return m_fit; }

private:
    void Finish();
    TTurbidityFitRun m_turbidity;
    std::array<bool, 12> m_hasData{};
    TPlantFit m_fit;
};

// The English month names, January first.
extern const char* const FitMonthNames[12];

} // namespace sunvera
