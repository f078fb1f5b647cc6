// The trend part of the time check on daily shifts as real plants give them: a wave through the seasons
// from the model's shape error, with or without a clock fault on top.
#include "check/timecheck_trend.h"

#include "My/datetime.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace sunvera;

namespace {

// Shifts of every second day from first for days, with a wave of amplitude minutes peaking at midsummer,
// a little alternating noise, and fault(t) minutes added.
template <class Fault>
std::vector<TDailyShift> Shifts(TDateTime first, int days, double amplitude, Fault fault) {
    std::vector<TDailyShift> s;
    const TDateTime midsummer = EncodeDate(2011, 6, 21);
    for (int i = 0; i < days; i += 2) {
        const TDateTime t = first + i;
        const double wave = amplitude * std::cos(2 * M_PI * (t - midsummer) / 365.2422);
        s.push_back({t, wave + (i % 4 == 0 ? 0.8 : -0.8) + fault(t)});
    }
    return s;
}

std::vector<TTimeFinding> Trend(const std::vector<TDailyShift>& s) {
    TCheckPlant plant;
    plant.TimeZone = -7;
    plant.DaylightSaving = false;
    std::vector<TTimeFinding> findings;
    FindTrend(s, plant, s.front().Date, s.back().Date + 1, findings);
    return findings;
}

} // namespace

TEST(TimeCheckTrend, AWaveThroughTheSeasonsIsNoClockFault) {
    // Nearly two years whose shifts swing by ±7 min between summer and winter: cut in the autumn of the
    // second year, the two levels look like a jump of 8 min, but the first winter had them too.
    const auto s = Shifts(EncodeDate(2011, 4, 15), 658, 7, [](TDateTime) { return 0.0; });
    EXPECT_TRUE(Trend(s).empty()) << Trend(s).front().Text;
}

TEST(TimeCheckTrend, AJumpOnTopOfTheWaveIsStillFound) {
    const TDateTime reset = EncodeDate(2012, 5, 1);
    for (const double minutes : {-20.0, 25.0}) {
        SCOPED_TRACE(minutes);
        const auto findings =
            Trend(Shifts(EncodeDate(2011, 4, 15), 658, 7, [&](TDateTime t) { return t >= reset ? minutes : 0.0; }));
        ASSERT_EQ(findings.size(), 1u);
        EXPECT_EQ(findings.front().Kind, TTimeFinding::TKind::Jump) << findings.front().Text;
        EXPECT_NEAR(findings.front().ToDate, reset, 2);
    }
}

TEST(TimeCheckTrend, UnderAYearAJumpIsNotTakenForAWave) {
    // Half a year: a wave of one year's period is not tried, so a real jump stays a jump.
    const TDateTime reset = EncodeDate(2016, 10, 1);
    const auto findings =
        Trend(Shifts(EncodeDate(2016, 7, 1), 184, 0, [&](TDateTime t) { return t >= reset ? 12.0 : 0.0; }));
    ASSERT_EQ(findings.size(), 1u);
    EXPECT_EQ(findings.front().Kind, TTimeFinding::TKind::Jump);
}
