// The expected power of the plant from Plenwick's module-field power.
#include "expected.h"

#include "My/text.h"

#include <cmath>

using namespace sunvera;

namespace sunvera {

namespace {
// Turns simulated module power into the expected power of the plant and brings measured PV data to
// kW. GHICorrectionFactors yields one factor per point, which DeriveExpectedPower can take in or
// ApplyFactors can multiply onto a curve. Points are paired by index, and only
// GHICorrectionFactors compares the times, so the other functions rely on curves that are already
// aligned. PrepareOwnPVData and ChangeOwnPVDataUnit share WattsPerUnit, which records how the
// numbers of the file were read.
constexpr double GHIThreshold = 0.05;
constexpr std::uint8_t TimeDigits = 6;

// The counts are compared first so that the loop stays within both curves; two empty curves count
// as equal.
bool SameTimes(const TCurve& a, const TCurve& b) {
    if (a.Count != b.Count) {
        return false;
    }
    for (std::int32_t i = 0; i < a.Count; ++i) {
        if (!AlmostEqual(a.Item[i].X, b.Item[i].X, TimeDigits)) {
            return false;
        }
    }
    return true;
}
} // namespace

std::optional<std::vector<double>> GHICorrectionFactors(const TCurve& measuredGHI, const TCurve& simulatedGHI,
                                                        const TCurve& target) {
    if (!SameTimes(measuredGHI, target) || !SameTimes(simulatedGHI, target)) {
        return std::nullopt;
    }
    // The cutoff follows the peak: with YMax 800 it is 40, and a point at 40 or below keeps the
    // factor 1. Dividing by the small values of dawn and dusk would give wildly large factors.
    const double threshold = GHIThreshold * simulatedGHI.YMax;
    std::vector<double> factors(static_cast<std::size_t>(target.Count), 1.0);
    for (std::int32_t i = 0; i < target.Count; ++i) {
        const double simulated = simulatedGHI.Item[i].Y;
        if (simulated > threshold) {
            factors[static_cast<std::size_t>(i)] = measuredGHI.Item[i].Y / simulated;
        }
    }
    return factors;
}

void ApplyFactors(TCurve& curve, const std::vector<double>& factors) {
    // A negative Count becomes 0 before the cast, which would otherwise turn it into a huge size.
    const std::size_t n = std::min(static_cast<std::size_t>(std::max(curve.Count, 0)), factors.size());
    for (std::size_t i = 0; i < n; ++i) {
        curve.Item[i].Y *= factors[i];
    }
}

void DeriveExpectedPower(const TCurve& simulated0, const TCurve& insolation, const TCurve& moduleEfficiencyCurve,
                         const TCurve& inverterEfficiencyCurve, const TExpectedPowerSettings& settings,
                         const std::vector<double>* ghiFactors, TCurve& expected) {
    const std::int32_t n = std::min(simulated0.Count, expected.Count);
    for (std::int32_t i = 0; i < n; ++i) {
        double p = simulated0.Item[i].Y;
        if (settings.UseModuleEfficiencyCurve && i < insolation.Count) {
            p *= moduleEfficiencyCurve.Y(insolation.Item[i].Y);
        }
        // The curve is read at the load fraction and gives a fraction, while the constant is in
        // percent: 6 kW at a limit of 10 kW looks up 0.6, and a constant of 97 gives 5.82 kW.
        double y = settings.UseInverterEfficiencyCurve ? p * inverterEfficiencyCurve.Y(p / settings.MaxInverterPower)
                                                       : p * settings.InverterEfficiency / 100.0;
        if (ghiFactors && static_cast<std::size_t>(i) < ghiFactors->size()) {
            y *= (*ghiFactors)[static_cast<std::size_t>(i)];
        }
        // Limiting comes last, so a GHI factor above 1 cannot lift the result over the inverter
        // limit.
        Limit(y, 0.0, settings.MaxInverterPower);
        expected.Item[i].Y = y;
    }
}

double StepPeakPower(double peakPower, double factor) {
    return std::nearbyint(peakPower * factor * 100.0) / 100.0;
}

void PrepareOwnPVData(TCurve& ownPVData, bool fileUnitkW) {
    // The tail is cut first so that its backward times do not enter the search for gaps.
    ownPVData.CutNonMonotoneEnd(4);
    ownPVData.AnalyzeDataHoles();
    if (fileUnitkW) {
        ownPVData.WattsPerUnit = 1000.0F;
    } else {
        for (std::int32_t i = 0; i < ownPVData.Count; ++i) {
            ownPVData.Item[static_cast<std::size_t>(i)].Y /= 1000.0;
        }
        ownPVData.WattsPerUnit = 1.0F;
    }
}

void ChangeOwnPVDataUnit(TCurve& ownPVData, bool kW) {
    if (ownPVData.Count == 0) {
        ownPVData.WattsPerUnit = kW ? 1000.0F : 1.0F;
        return;
    }
    // A file value of 5 read as W is stored as 0.005, and switching to kW makes it 5 again.
    // Testing the current mark keeps a repeated call from scaling twice.
    const bool toKW = kW && ownPVData.WattsPerUnit == 1.0F;
    const bool toW = !kW && ownPVData.WattsPerUnit == 1000.0F;
    if (!toKW && !toW) {
        return;
    }
    for (std::int32_t i = 0; i < ownPVData.Count; ++i) {
        ownPVData.Item[i].Y = toKW ? ownPVData.Item[i].Y * 1000.0 : ownPVData.Item[i].Y / 1000.0;
    }
    ownPVData.WattsPerUnit = toKW ? 1000.0F : 1.0F;
}

} // namespace sunvera
