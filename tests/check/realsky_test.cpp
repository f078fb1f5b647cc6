// The check where the model is not the measured plant's world: a turbidity the model does not know, days
// whose shift scatters, interval means instead of samples; and the fit's filling of months and its bounds.
#include "check/checktext.h"
#include "check/fitpolicy.h"
#include "check/plantcheck.h"
#include "generated_series.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <random>

using namespace sunvera;

namespace {

const TGenPlant Plant = GeneratedPlant();
constexpr double Hour = 1.0 / 24;

bool Cloudy(const TGenerated& g, TDateTime date) {
    return std::find(g.CloudyDays.begin(), g.CloudyDays.end(), date) != g.CloudyDays.end();
}

int MonthOf(TDateTime date) {
    int y = 0, m = 0, d = 0;
    DecodeDate(date, y, m, d);
    return m;
}

std::array<double, 12> All(double tl) {
    std::array<double, 12> a{};
    a.fill(tl);
    return a;
}

// Clear skies of another turbidity than the model's neither hide clear days in any season nor make their
// flat tops look clipped.
TEST(TRealSky, AModelOffInTurbidityNeitherHidesClearDaysNorMakesClipping) {
    struct TCase {
        const char* Name;
        double TrueTurbidity, ModelTurbidity;
    } cases[] = {{"clean air, model hazy", 2.0, 4.5}, {"hazy air, model clean", 5.0, 2.0}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TSeriesCase series;
        series.StepMinutes = 15;
        series.TrueTurbidity = All(c.TrueTurbidity);
        const TGenerated g = Generate(Plant, series);
        const TCurve expected = ExpectedOn(Plant, g.Measured, All(c.ModelTurbidity));
        const TPlantCheck r = RunPlantCheck(g.Measured, expected, Plant.Check);
        ASSERT_EQ(r.Error, "");
        std::array<int, 13> clear{}, found{};
        for (const TDayRow& d : r.Days) {
            EXPECT_EQ(d.ClippedMinutes, 0) << IsoDate(d.Date);
            if (!Cloudy(g, d.Date) && d.MeasuredKWh > 0) {
                ++clear[static_cast<std::size_t>(MonthOf(d.Date))];
                found[static_cast<std::size_t>(MonthOf(d.Date))] += d.Clear ? 1 : 0;
            }
            EXPECT_FALSE(Cloudy(g, d.Date) && d.Clear) << IsoDate(d.Date);
        }
        for (int m = 1; m <= 12; ++m) {
            EXPECT_GE(found[static_cast<std::size_t>(m)], 0.9 * clear[static_cast<std::size_t>(m)]) << "month " << m;
        }
        EXPECT_TRUE(r.Clipping.empty());
    }
}

// Moves the points of each local day by its own minutes (late positive) and sorts them again.
void ShiftDays(TCurve& c, const std::function<double(TDateTime)>& minutesOfDay) {
    for (TCurveItem& p : c.Item) {
        p.X += minutesOfDay(std::floor(p.X + 2 * Hour)) / 1440;
    }
    std::sort(c.Item.begin(), c.Item.end(), [](const TCurveItem& a, const TCurveItem& b) { return a.X < b.X; });
}

// A logger whose days scatter by a few minutes around a constant offset gets no remark on any day; a day
// that is really off by half an hour does, and the offset is said once.
TEST(TRealSky, OnlyASignificantShiftIsRemarkedAndAConstantOffsetIsSaidOnce) {
    TSeriesCase series = MonthsOf(4, 4, 15);
    TGenerated g = Generate(Plant, series);
    const TDateTime odd = EncodeDate(2025, 6, 12);
    std::mt19937 random(5);
    std::normal_distribution<double> scatter(0, 2);
    std::map<TDateTime, double> offset;
    ShiftDays(g.Measured, [&](TDateTime day) {
        if (!offset.count(day)) {
            offset[day] = day == odd ? 30 : 5 + scatter(random);
        }
        return offset[day];
    });
    const TCurve expected = ExpectedOn(Plant, g.Measured, {});
    const TPlantCheck r = RunPlantCheck(g.Measured, expected, Plant.Check);
    int remarked = 0;
    for (const TDayRow& d : r.Days) {
        const bool told = d.Remark.find("clock") != std::string::npos;
        remarked += told ? 1 : 0;
        if (d.Date == odd && d.ShiftMinutes) {
            EXPECT_TRUE(told) << d.Remark;
        } else {
            EXPECT_FALSE(told) << IsoDate(d.Date) << ": " << d.Remark;
        }
    }
    EXPECT_LE(remarked, 1);
    const auto said = r.StampNote.find("The measured curve comes ");
    ASSERT_NE(said, std::string::npos) << r.StampNote;
    EXPECT_NEAR(std::stod(r.StampNote.substr(said + 25)), 5, 1.5) << r.StampNote;
    EXPECT_NE(r.StampNote.find(" min later than the expected on most days"), std::string::npos) << r.StampNote;
}

// Where measured GHI is given, a day whose PV curve is smooth but whose GHI shows a passing cloud is not
// clear; the same days without GHI are.
TEST(TRealSky, AClearDayNeedsASmoothGHIWhereItIsGiven) {
    TSeriesCase series = MonthsOf(5, 1, 10);
    series.CloudyShare = 0;
    const TGenerated g = Generate(Plant, series);
    const auto dipped = [](TDateTime utc) {
        const int day = static_cast<int>(std::floor(utc) - EncodeDate(2025, 5, 1)) + 1;
        const double hour = (utc - std::floor(utc)) * 24;
        return day % 5 == 0 && hour >= 10.5 && hour < 11.5;
    };
    TCurve ghi;
    for (const TCurveItem& p : g.Expected.Item) {
        ghi.AddItem(p.X, 200 * p.Y * (dipped(p.X) ? 0.6 : 1.0));
    }
    const TPlantCheck without = RunPlantCheck(g.Measured, g.Expected, Plant.Check);
    const TPlantCheck with = RunPlantCheck(g.Measured, g.Expected, Plant.Check, {}, &ghi);
    ASSERT_EQ(with.Days.size(), without.Days.size());
    int dippedDays = 0;
    for (std::size_t i = 0; i < with.Days.size(); ++i) {
        const TDayRow& d = with.Days[i];
        if (without.Days[i].MeasuredKWh <= 0) {
            continue;
        }
        SCOPED_TRACE(IsoDate(d.Date));
        EXPECT_TRUE(without.Days[i].Clear);
        const bool dip = dipped(d.Date + 11 * Hour);
        EXPECT_EQ(d.Clear, !dip);
        dippedDays += dip ? 1 : 0;
    }
    EXPECT_GE(dippedDays, 5);
}

// 15-minute means of a 1-minute logger, stamped at the end of their interval.
TCurve MeansEndingAtTheStamps(const TCurve& minutes) {
    TCurve means;
    double sum = 0;
    int n = 0;
    for (const TCurveItem& p : minutes.Item) {
        sum += p.Y;
        ++n;
        const long minute = std::lround(p.X * 1440);
        if (minute % 15 == 14) {
            means.AddItem((minute + 1) / 1440.0, sum / n);
            sum = 0;
            n = 0;
        }
    }
    means.DXMain = 15.0 / 1440;
    return means;
}

// Interval means compared as samples come half an interval late; compared as means over the interval that
// ends at their stamps they come on time.
TEST(TRealSky, IntervalMeansAreComparedWithTheExpectedAveragedOverTheSameInterval) {
    const TGenerated g = Generate(Plant, MonthsOf(6, 1, 1));
    const TCurve means = MeansEndingAtTheStamps(g.Measured);
    const TCurve expected = ExpectedOn(Plant, means, {});
    struct TCase {
        TStampConvention Stamps;
        double Shift; // minutes on the clear days
        const char* Said;
    } cases[] = {{TStampConvention::Sample, 7.5, "samples at their stamps"},
                 {TStampConvention::IntervalEnd, 0, "means over the logging interval that ends at their stamps"}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Said);
        TCheckPlant plant = Plant.Check;
        plant.Stamps = c.Stamps;
        const TPlantCheck r = RunPlantCheck(means, expected, plant);
        int days = 0;
        for (const TDayRow& d : r.Days) {
            if (d.Clear && d.ShiftMinutes) {
                EXPECT_NEAR(*d.ShiftMinutes, c.Shift, 1.5) << IsoDate(d.Date);
                EXPECT_NEAR(d.RatioPct, 100, 1) << IsoDate(d.Date);
                ++days;
            }
        }
        EXPECT_GT(days, 15);
        EXPECT_NE(r.StampNote.find(c.Said), std::string::npos) << r.StampNote;
    }
}

// A month without clear days between two with them takes the turbidity between theirs; a sky clearer than the
// search allows ends on its bound and says so.
TEST(TRealSky, TheFitFillsAMonthWithoutClearDaysAndSaysWhenItSitsOnABound) {
    TSeriesCase series = MonthsOf(2, 4, 15);
    series.TrueTurbidity = {2, 2, 2.6, 3.2, 1.2, 3, 3, 3, 3, 3, 3, 3};
    const TGenerated g = Generate(Plant, series);
    TPlantCheck check = RunPlantCheck(g.Measured, g.Expected, Plant.Check);
    for (TDayRow& d : check.Days) {
        d.Clear = d.Clear && MonthOf(d.Date) != 3;
    }
    const auto simulate = [&](const std::array<double, 12>& tl) {
        return std::optional<TCurve>(ExpectedOn(Plant, g.Measured, tl));
    };
    const TPlantFit f = FitPlant(g.Measured, g.Expected, check, Plant.Check, 5, {}, simulate);
    ASSERT_TRUE(f.OK) << f.Error;
    EXPECT_EQ(f.Source[1], TMonthFit::Fitted);
    EXPECT_NEAR(f.LinkeTurbidity[1], 2.0, 0.25);
    EXPECT_EQ(f.Source[2], TMonthFit::Interpolated);
    EXPECT_NEAR(f.LinkeTurbidity[2], 0.5 * (f.LinkeTurbidity[1] + f.LinkeTurbidity[3]), 1e-9);
    EXPECT_EQ(f.Source[0], TMonthFit::Kept) << "no data in January";
    EXPECT_EQ(f.LinkeTurbidity[0], 3.0);
    EXPECT_EQ(f.Turbidity.Bound[4], -1);
    ASSERT_EQ(f.Notes.size(), 1u);
    EXPECT_NE(f.Notes[0].find("The Linke turbidity of May sits on the search's lower bound 1.5"), std::string::npos)
        << f.Notes[0];
    EXPECT_EQ(f.PeakPower, f.Turbidity.PeakPower.PeakPower);
    EXPECT_EQ(f.Days, f.Turbidity.PeakPower.Days);
}

// When the simulations of the turbidity fit fail, the policy proposes the peak power alone, with the clear
// days it rests on and every month's turbidity kept: the window and the report add no choice of their own.
TEST(TRealSky, WithoutTurbiditiesThePolicyProposesThePeakPowerAlone) {
    const TGenerated g = Generate(Plant, MonthsOf(5, 2, 15));
    const TPlantCheck check = RunPlantCheck(g.Measured, g.Expected, Plant.Check);
    const auto failing = [](const std::array<double, 12>&) { return std::optional<TCurve>(); };
    const TPlantFit f = FitPlant(g.Measured, g.Expected, check, Plant.Check, 5, {0, 0, 0, 0, 2.5}, failing);
    ASSERT_TRUE(f.OK) << f.Error;
    ASSERT_TRUE(f.PeakOnly.OK);
    EXPECT_FALSE(f.Turbidity.OK);
    EXPECT_EQ(f.PeakPower, f.PeakOnly.PeakPower);
    EXPECT_EQ(f.Days, f.PeakOnly.Days);
    EXPECT_GT(f.Days, 0);
    for (std::size_t m = 0; m < 12; ++m) {
        EXPECT_EQ(f.Source[m], TMonthFit::Kept) << m;
        EXPECT_EQ(f.LinkeTurbidity[m], m == 4 ? 2.5 : DefaultFitTurbidity) << m;
    }
}

} // namespace
