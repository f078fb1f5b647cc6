// Fitting the plant on clear days: the peak power, and monthly turbidities that make expected daily energy
// agree on the other clear days of a season.
#include "check/fit.h"
#include "generated_series.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace sunvera;

namespace {

const TGenPlant Plant = GeneratedPlant();

// A high, dry site: clean winter air, hazier summer air.
constexpr std::array<double, 12> DrySite{2.0, 2.0, 2.3, 2.7, 3.0, 3.4, 3.5, 3.4, 3.0, 2.6, 2.2, 2.0};

TEST(TPlantFit, PeakPowerComesFromTheClearDaysOnly) {
    TSeriesCase series = MonthsOf(4, 3, 10);
    series.TrueFactor = 1.08;
    series.ClipKW = 4.6; // clipping points stay out of the fit
    const TGenerated g = Generate(Plant, series);
    const TPlantCheck check = RunPlantCheck(g.Measured, g.Expected, Plant.Check);
    const TPeakPowerFit fit = FitPeakPower(g.Measured, g.Expected, check, Plant.Check, Plant.Header.PeakPower);
    ASSERT_TRUE(fit.OK) << fit.Error;
    EXPECT_GT(fit.Days, 40);
    EXPECT_NEAR(fit.PeakPower, 5 * 1.08, 0.02);

    TPlantCheck none = check;
    for (TDayRow& d : none.Days) {
        d.Clear = false;
    }
    const TPeakPowerFit nothing = FitPeakPower(g.Measured, g.Expected, none, Plant.Check, 5);
    EXPECT_FALSE(nothing.OK);
    EXPECT_NE(nothing.Error, "");
}

// Measured and expected energy of the clear days not used in the fit (even dates), per season.
struct TSeasonError {
    double Worst = 0; // largest |expected / measured − 1| of a held-out clear day
    int Days = 0;
};

TSeasonError HeldOutError(const TPlantCheck& check, const TCurve& measured, const TCurve& expected, double factor) {
    const TPlantCheck again = RunPlantCheck(measured, expected, Plant.Check);
    TSeasonError e;
    for (std::size_t i = 0; i < check.Days.size(); ++i) {
        int y = 0, m = 0, d = 0;
        DecodeDate(check.Days[i].Date, y, m, d);
        if (check.Days[i].Clear && d % 2 == 0) {
            const double ratio = factor * again.Days[i].ExpectedKWh / again.Days[i].MeasuredKWh;
            e.Worst = std::max(e.Worst, std::fabs(ratio - 1));
            ++e.Days;
        }
    }
    return e;
}

TEST(TPlantFit, TurbidityPerMonthMakesTheOtherClearDaysAgreeWithinThreePercent) {
    TSeriesCase series;
    series.TrueTurbidity = DrySite;
    series.TrueFactor = 0.97;
    series.StepMinutes = 15;
    const TGenerated g = Generate(Plant, series);
    TPlantCheck check = RunPlantCheck(g.Measured, g.Expected, Plant.Check);
    TPlantCheck fitDays = check;
    for (TDayRow& d : fitDays.Days) {
        int y = 0, m = 0, day = 0;
        DecodeDate(d.Date, y, m, day);
        d.Clear = d.Clear && day % 2 == 1;
    }
    const TSeasonError before = HeldOutError(check, g.Measured, g.Expected, 1);
    EXPECT_GT(before.Worst, 0.05) << "turbidity 3 everywhere misses the winter days";

    auto simulate = [&](const std::array<double, 12>& tl) -> std::optional<TCurve> {
        return ExpectedOn(Plant, g.Measured, tl);
    };
    const TTurbidityFit fit = FitLinkeTurbidity(g.Measured, fitDays, Plant.Check, Plant.Header.PeakPower, {}, simulate);
    ASSERT_TRUE(fit.OK) << fit.Error;
    EXPECT_LE(fit.Simulations, 13 + 15) << "the shape round and one round of level settle it";
    for (std::size_t m = 0; m < 12; ++m) {
        SCOPED_TRACE(m + 1);
        EXPECT_GT(fit.Days[m], 0);
        EXPECT_NEAR(fit.LinkeTurbidity[m], DrySite[m], 0.25);
    }
    EXPECT_NEAR(fit.PeakPower.PeakPower, 5 * 0.97, 0.1);
    const TSeasonError after =
        HeldOutError(check, g.Measured, ExpectedOn(Plant, g.Measured, fit.LinkeTurbidity), fit.PeakPower.Factor);
    EXPECT_GT(after.Days, 60);
    EXPECT_LT(after.Worst, 0.03);
}

// The mean of measured / (k · expected) energy over a month's clear days.
double MonthRatio(const TPlantCheck& check, int month, double k) {
    double sum = 0;
    int days = 0;
    for (const TDayRow& d : check.Days) {
        int y = 0, m = 0, day = 0;
        DecodeDate(d.Date, y, m, day);
        if (d.Clear && m == month) {
            sum += d.MeasuredKWh / (k * d.ExpectedKWh);
            ++days;
        }
    }
    return days > 0 ? sum / days : 0;
}

// A month whose plant gives less than its shape says (a month of soiling): its turbidity leaves the shape's
// optimum so that its clear days' energy agrees with the plant's one peak power; the other months keep theirs.
TEST(TPlantFit, AMonthsOwnLevelMovesItsTurbidityNotThePeakPower) {
    TSeriesCase series;
    series.TrueTurbidity = DrySite;
    series.TrueFactor = 1.06;
    series.StepMinutes = 15;
    TGenerated g = Generate(Plant, series);
    constexpr int Soiled = 10;
    for (TCurveItem& p : g.Measured.Item) {
        int y = 0, m = 0, d = 0;
        DecodeDate(p.X, y, m, d);
        p.Y *= m == Soiled ? 0.95 : 1;
    }
    const TPlantCheck check = RunPlantCheck(g.Measured, g.Expected, Plant.Check);
    auto simulate = [&](const std::array<double, 12>& tl) -> std::optional<TCurve> {
        return ExpectedOn(Plant, g.Measured, tl);
    };
    const TTurbidityFit fit = FitLinkeTurbidity(g.Measured, check, Plant.Check, Plant.Header.PeakPower, {}, simulate);
    ASSERT_TRUE(fit.OK) << fit.Error;
    EXPECT_NEAR(fit.PeakPower.PeakPower, 5 * 1.06, 0.1);
    EXPECT_GT(fit.LinkeTurbidity[Soiled - 1], DrySite[Soiled - 1] + 0.3);
    const TPlantCheck after = RunPlantCheck(g.Measured, ExpectedOn(Plant, g.Measured, fit.LinkeTurbidity), Plant.Check);
    for (int m = 1; m <= 12; ++m) {
        SCOPED_TRACE(m);
        EXPECT_NEAR(MonthRatio(after, m, fit.PeakPower.Factor), 1, 0.015);
        if (m != Soiled) {
            EXPECT_NEAR(fit.LinkeTurbidity[static_cast<std::size_t>(m - 1)], DrySite[static_cast<std::size_t>(m - 1)],
                        0.3);
        }
    }
}

// Winter air cleaner than the search reaches: those months sit on the lower bound, and the peak power goes
// to where their clear days' energy agrees, the other months' turbidities following it.
TEST(TPlantFit, MonthsOnABoundSetThePeakPowerSoThatEveryMonthsEnergyAgrees) {
    TSeriesCase series;
    series.TrueTurbidity = {1.1, 1.2, 2.3, 2.7, 3.0, 3.4, 3.5, 3.4, 3.0, 2.6, 1.2, 1.1};
    series.TrueFactor = 0.97;
    series.StepMinutes = 15;
    const TGenerated g = Generate(Plant, series);
    const TPlantCheck check = RunPlantCheck(g.Measured, g.Expected, Plant.Check);
    auto simulate = [&](const std::array<double, 12>& tl) -> std::optional<TCurve> {
        return ExpectedOn(Plant, g.Measured, tl);
    };
    const TTurbidityFit fit = FitLinkeTurbidity(g.Measured, check, Plant.Check, Plant.Header.PeakPower, {}, simulate);
    ASSERT_TRUE(fit.OK) << fit.Error;
    int onBound = 0;
    for (std::size_t m = 0; m < 12; ++m) {
        onBound += fit.Bound[m] != 0;
        EXPECT_TRUE(fit.Bound[m] == 0 || m == 0 || m == 11) << m + 1 << ": " << fit.LinkeTurbidity[m];
    }
    EXPECT_GE(onBound, 1) << "January or December";
    EXPECT_GT(fit.PeakPower.PeakPower, 5 * 0.97);
    const TPlantCheck after = RunPlantCheck(g.Measured, ExpectedOn(Plant, g.Measured, fit.LinkeTurbidity), Plant.Check);
    for (int m = 1; m <= 12; ++m) {
        SCOPED_TRACE(m);
        EXPECT_NEAR(MonthRatio(after, m, fit.PeakPower.Factor), 1, 0.015);
    }
}

TEST(TPlantFit, AFailingSimulationEndsTheFitWithAMessage) {
    const TSeriesCase series = MonthsOf(6, 1, 15);
    const TGenerated g = Generate(Plant, series);
    const TPlantCheck check = RunPlantCheck(g.Measured, g.Expected, Plant.Check);
    const TTurbidityFit fit = FitLinkeTurbidity(g.Measured, check, Plant.Check, 5, {},
                                                [](const std::array<double, 12>&) { return std::optional<TCurve>(); });
    EXPECT_FALSE(fit.OK);
    EXPECT_NE(fit.Error, "");
    EXPECT_EQ(fit.Simulations, 1);
}

} // namespace
