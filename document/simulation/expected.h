// The expected power of the plant from Plenwick's module-field power: module efficiency curve,
// inverter efficiency (constant or curve), the correction with measured GHI and the inverter limit.
#pragma once

#include "My/curve.h"

#include <optional>
#include <vector>

namespace sunvera {

struct TExpectedPowerSettings {
    bool UseModuleEfficiencyCurve = false;
    bool UseInverterEfficiencyCurve = false;
    double InverterEfficiency = 100; // %, used without the inverter curve
    double MaxInverterPower = 0;     // kW, the upper limit of the expected power
};

// Per point of target, the correction factor with measured GHI: measured / simulated GHI where the
// simulated GHI exceeds 5 % of simulatedGHI.YMax (kept current by the caller), else 1. None when the
// three series do not share their time points: different counts, or a time that differs by more
// than a relative 10⁻⁶ of the date-time value.
std::optional<std::vector<double>> GHICorrectionFactors(const sunvera::TCurve& measuredGHI,
                                                        const sunvera::TCurve& simulatedGHI,
                                                        const sunvera::TCurve& target);

// Multiplies y of point i of curve by factors[i] (as far as both reach).
void ApplyFactors(sunvera::TCurve& curve, const std::vector<double>& factors);

// Sets y of every point i of expected (a copy of simulated0, power in kW) to
//   P × f(G) × η × k, limited to 0 … MaxInverterPower,
// with P the simulated power, f the module efficiency curve at the plane irradiance G of point i of
// insolation (1 without that curve or irradiance), η the inverter curve at P × f / MaxInverterPower
// or InverterEfficiency / 100, and k the GHI factor of point i (1 without factors).
void DeriveExpectedPower(const sunvera::TCurve& simulated0, const sunvera::TCurve& insolation,
                         const sunvera::TCurve& moduleEfficiencyCurve, const sunvera::TCurve& inverterEfficiencyCurve,
                         const TExpectedPowerSettings& settings, const std::vector<double>* ghiFactors,
                         sunvera::TCurve& expected);

// Readies freshly read own PV data for the simulation: cuts a tail that runs backwards, finds the gaps
// and main step, and takes the power to kW (a file in W is divided by 1000; WattsPerUnit 1000 marks one in kW).
void PrepareOwnPVData(sunvera::TCurve& ownPVData, bool fileUnitkW);

// The peak power after one click on a power button: peakPower × factor rounded to 0.01 kW, halves
// to the even neighbour (12.00 × 1.01 gives 12.12).
double StepPeakPower(double peakPower, double factor);

// Changes the unit in which the own PV data file is read: with points, switching to kW while
// WattsPerUnit is 1 multiplies every y by 1000 (WattsPerUnit 1000), switching to W while WattsPerUnit is 1000
// divides by 1000 (WattsPerUnit 1); without points only WattsPerUnit is set (1000 for kW, 1 for W).
void ChangeOwnPVDataUnit(sunvera::TCurve& ownPVData, bool kW);

} // namespace sunvera
