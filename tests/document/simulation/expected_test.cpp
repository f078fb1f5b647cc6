// The expected power: inverter efficiency as a constant or a curve, the module efficiency curve,
// the correction with measured GHI and its refusal on mismatching times, the inverter limit, the
// power buttons' rounding and the unit switch of the own PV data.
#include "expected.h"

#include "My/datetime.h"

#include <gtest/gtest.h>

using namespace sunvera;

namespace {
// Feeds short hand-made curves to the functions behind the expected power and compares the results
// with values worked out by hand. Derive runs the whole chain: simulated power, optional GHI
// factors and module curve, then inverter efficiency, and the inverter limit last. The GHI factors
// are also tested alone, since they can be refused before any power is derived. The remaining
// tests cover the stepping of the peak power and the rescaling of the own data when its unit
// changes.
const TDateTime Noon = EncodeDate(2024, 6, 21) + 0.5;
const TDateTime Minute = 1.0 / 1440;

// The points lie one minute apart. Curves built with the same start and count therefore match in
// time, which the GHI correction demands.
TCurve Curve(std::vector<double> ys, TDateTime start = Noon) {
    TCurve c;
    for (std::size_t i = 0; i < ys.size(); ++i) {
        c.AddItem(start + static_cast<double>(i) * Minute, ys[i]);
    }
    c.SetXMinMax();
    c.SetYMinMax();
    return c;
}

TCurve Xy(std::vector<std::pair<double, double>> points) {
    TCurve c;
    for (const auto& [x, y] : points) {
        c.AddItem(x, y);
    }
    return c;
}

std::vector<double> Ys(const TCurve& c) {
    std::vector<double> ys;
    for (std::int32_t i = 0; i < c.Count; ++i) {
        ys.push_back(c.Item[i].Y);
    }
    return ys;
}

// The result curve starts as a copy of the simulated one, so it already has the points and times
// that DeriveExpectedPower fills with new values. Curves left at their empty default belong to
// settings that are off, and null factors mean no GHI correction.
std::vector<double> Derive(const TCurve& simulated0, const TExpectedPowerSettings& s, const TCurve& inverter = TCurve(),
                           const TCurve& insolation = TCurve(), const TCurve& module = TCurve(),
                           const std::vector<double>* factors = nullptr) {
    TCurve expected;
    expected.Assign(simulated0);
    DeriveExpectedPower(simulated0, insolation, module, inverter, s, factors, expected);
    return Ys(expected);
}
} // namespace

TEST(ExpectedPower, ConstantEfficiencyAndTheLimits) {
    TExpectedPowerSettings s;
    s.InverterEfficiency = 96;
    s.MaxInverterPower = 4.5;
    const std::vector<double> ys = Derive(Curve({5.0, 2.0, -0.3, 0}), s);
    ASSERT_EQ(ys.size(), 4u);
    EXPECT_DOUBLE_EQ(ys[0], 4.5); // 4.8 limited
    EXPECT_DOUBLE_EQ(ys[1], 1.92);
    // Negative power becomes 0 and not -0.288.
    EXPECT_DOUBLE_EQ(ys[2], 0); // night
    EXPECT_DOUBLE_EQ(ys[3], 0);
}

TEST(ExpectedPower, InverterCurveIsReadAtTheLoadFraction) {
    TExpectedPowerSettings s;
    s.UseInverterEfficiencyCurve = true;
    s.InverterEfficiency = 50; // not used with the curve
    s.MaxInverterPower = 10;
    const TCurve inverter = Xy({{0.1, 0.80}, {0.5, 0.95}, {1.0, 0.97}});
    // The load is the power divided by MaxInverterPower, here 0.05, 0.3, 1.0 and 1.2. Outside the
    // curve the nearest end value holds; nothing is extrapolated.
    const std::vector<double> ys = Derive(Curve({0.5, 3.0, 10.0, 12.0}), s, inverter);
    EXPECT_DOUBLE_EQ(ys[0], 0.5 * 0.80);                // 5 % load: the efficiency at x = 0.1
    EXPECT_DOUBLE_EQ(ys[1], 3.0 * (0.80 + 0.5 * 0.15)); // 30 %: between 0.1 and 0.5
    EXPECT_DOUBLE_EQ(ys[2], 9.7);
    EXPECT_DOUBLE_EQ(ys[3], 10); // 11.64 limited
}

TEST(ExpectedPower, ModuleCurveScalesByThePlaneIrradianceBeforeTheInverter) {
    TExpectedPowerSettings s;
    s.UseModuleEfficiencyCurve = true;
    s.UseInverterEfficiencyCurve = true;
    s.MaxInverterPower = 10;
    const TCurve module = Xy({{200, 0.9}, {1000, 1.0}});
    const TCurve inverter = Xy({{0.2, 0.9}, {0.6, 0.98}});
    const TCurve insolation = Curve({100, 600});
    // An irradiance of 100 lies below the module curve and takes its first value 0.9, while 600 is
    // halfway between 200 and 1000 and gives 0.95. The inverter load is taken from the power after
    // this step.
    const std::vector<double> ys = Derive(Curve({2.0, 6.0}), s, inverter, insolation, module);
    // 2.0 × 0.9 = 1.8 kW at 18 % load (0.9); 6.0 × 0.95 = 5.7 kW at 57 % (0.9 + 0.37 / 0.4 × 0.08).
    EXPECT_DOUBLE_EQ(ys[0], 1.8 * 0.9);
    EXPECT_NEAR(ys[1], 5.7 * (0.9 + 0.08 * (0.57 - 0.2) / 0.4), 1e-12);
}

TEST(GHICorrection, FactorsAboveFivePercentOfTheLargestSimulatedGHI) {
    const TCurve simulated = Curve({1000, 60, 40, 0});
    const TCurve measured = Curve({800, 90, 10, 5});
    const TCurve target = Curve({1, 1, 1, 1});
    const auto factors = GHICorrectionFactors(measured, simulated, target);
    ASSERT_TRUE(factors);
    // The threshold is 5 % of 1000, which is 50. So 60 is corrected by 90 / 60 = 1.5, but 40 keeps
    // the factor 1 instead of 10 / 40, and the night value 0 is never a divisor.
    EXPECT_EQ(*factors, (std::vector<double>{0.8, 1.5, 1, 1}));

    TCurve irradiance = Curve({900, 50, 30, 0});
    ApplyFactors(irradiance, *factors);
    EXPECT_EQ(Ys(irradiance), (std::vector<double>{720, 75, 30, 0}));

    TExpectedPowerSettings s;
    s.InverterEfficiency = 100;
    s.MaxInverterPower = 4;
    // The limit comes after the correction: 4.5 × 0.8 = 3.6 stays below 4. Limiting first would
    // give 4 × 0.8 = 3.2.
    const std::vector<double> power = Derive(Curve({4.5, 0.2, 0.1, 0}), s, TCurve(), TCurve(), TCurve(), &*factors);
    const std::vector<double> expected = {3.6, 0.3, 0.1, 0};
    ASSERT_EQ(power.size(), expected.size());
    for (std::size_t i = 0; i < power.size(); ++i) {
        EXPECT_NEAR(power[i], expected[i], 1e-12) << i;
    }
}

TEST(GHICorrection, IsRefusedWhenTheMeasuredTimesDoNotMatch) {
    const TCurve simulated = Curve({1000, 500, 100});
    const TCurve target = Curve({1, 1, 1});
    const struct {
        const char* Name;
        TCurve Measured;
    } cases[] = {{"one point short", Curve({800, 400})},
                 {"one point more", Curve({800, 400, 100, 0})},
                 {"another day", Curve({800, 400, 100}, Noon - 3)},
                 {"half a day later", Curve({800, 400, 100}, Noon + 0.5)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_FALSE(GHICorrectionFactors(c.Measured, simulated, target));
    }
    // Half a second of difference is still taken as the same time.
    EXPECT_TRUE(GHICorrectionFactors(Curve({800, 400, 100}, Noon + 0.5 / 86400), simulated, target));
}

TEST(PowerButtons, StepByOnePercentRoundedToTenWatts) {
    double p = 12.00;
    std::vector<double> up;
    for (int i = 0; i < 4; ++i) {
        // Each step starts from the rounded result of the one before: 12.12 × 1.01 = 12.2412
        // becomes 12.24, and that gives 12.3624 and so 12.36.
        p = StepPeakPower(p, 1.01);
        up.push_back(p);
    }
    EXPECT_EQ(up, (std::vector<double>{12.12, 12.24, 12.36, 12.48}));
    EXPECT_EQ(StepPeakPower(12.00, 0.99), 11.88);
    EXPECT_EQ(StepPeakPower(0.5, 0.99), 0.5);   // 49.5 goes to the even 50
    EXPECT_EQ(StepPeakPower(0.25, 1.01), 0.25); // 25.25
}

TEST(OwnPVDataUnit, SwitchingToWattsAndBackRestoresTheData) {
    TCurve own = Curve({1.5, 2.25, 0});
    own.WattsPerUnit = 1000;
    ChangeOwnPVDataUnit(own, false);
    EXPECT_EQ(own.WattsPerUnit, 1.0F);
    // The values follow the ratio of the new unit to the old one: 1.5 × 1 / 1000 = 0.0015. A
    // second switch to the same unit must not scale them again.
    EXPECT_EQ(Ys(own), (std::vector<double>{0.0015, 0.00225, 0}));
    ChangeOwnPVDataUnit(own, false); // already W
    EXPECT_EQ(Ys(own), (std::vector<double>{0.0015, 0.00225, 0}));
    ChangeOwnPVDataUnit(own, true);
    EXPECT_EQ(own.WattsPerUnit, 1000.0F);
    const std::vector<double> back = Ys(own);
    EXPECT_DOUBLE_EQ(back[0], 1.5);
    EXPECT_DOUBLE_EQ(back[1], 2.25);

    // Without any points the unit must still change.
    TCurve empty;
    ChangeOwnPVDataUnit(empty, false);
    EXPECT_EQ(empty.WattsPerUnit, 1.0F);
    ChangeOwnPVDataUnit(empty, true);
    EXPECT_EQ(empty.WattsPerUnit, 1000.0F);
}
