// The plant check on generated years: clear days among clouds, clipping, gaps, and each clock fault found
// within ±5 minutes on the right dates, none on a clean series; corrections and their undo.
#include "check/checktext.h"
#include "check/plantcheck.h"
#include "check/timecheck.h"
#include "generated_series.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace sunvera;

namespace {

const TGenPlant Plant = GeneratedPlant();

bool Contains(const std::vector<TDateTime>& days, TDateTime d) {
    return std::find(days.begin(), days.end(), d) != days.end();
}

std::string Findings(const TPlantCheck& r) {
    std::string s;
    for (const TTimeFinding& f : r.TimeFindings) {
        s += f.Text + "\n";
    }
    return s;
}

// The measured shift at local date d that a correction leaves (minutes).
double ShiftOfCorrection(const TTimeCorrection& c, TDateTime utcNoon) {
    // The first span that holds the instant decides. Its drift grows from the span's start: 2 s
    // per day adds one minute after 30 days. Outside the spans the shift is 0.
    for (const TPointShift& s : c.Shifts) {
        if (utcNoon >= s.FromUTC && utcNoon <= s.ToUTC) {
            return s.ShiftMinutes + s.DriftSecondsPerDay * (utcNoon - s.FromUTC) / 60;
        }
    }
    return 0;
}

// Compares each day's Clear flag with the generator's list of cloudy days: at least 95 % of the
// days without clouds must be found, and not one cloudy day may pass.
TEST(TPlantCheck, CleanYearHasNoTimeFindingAndItsClearDaysAreFound) {
    TSeriesCase series;
    const TGenerated g = Generate(Plant, series);
    const TPlantCheck r = RunPlantCheck(g.Measured, g.Expected, Plant.Check);
    ASSERT_EQ(r.Error, "");
    EXPECT_TRUE(r.TimeFindings.empty()) << Findings(r);
    int clear = 0, clearFound = 0, cloudyFound = 0, shifts = 0;
    for (const TDayRow& d : r.Days) {
        const bool cloudy = Contains(g.CloudyDays, d.Date);
        clear += cloudy ? 0 : 1;
        clearFound += !cloudy && d.Clear ? 1 : 0;
        cloudyFound += cloudy && d.Clear ? 1 : 0;
        if (d.ShiftMinutes) {
            ++shifts;
            EXPECT_NEAR(*d.ShiftMinutes, 0, 1.5) << IsoDate(d.Date);
        }
        EXPECT_EQ(d.ClippedMinutes, 0);
    }
    EXPECT_GE(clearFound, 0.95 * clear);
    EXPECT_EQ(cloudyFound, 0) << "a day with clouds is never clear";
    EXPECT_GE(shifts, clear);
    EXPECT_TRUE(r.Clipping.empty());
}

// Generates one year per fault and reads it with unchanged settings, so exactly one finding with
// its kind, size, dates and correction must come out. A positive amount means stamps later than
// the true time; missing daylight saving therefore gives −60.
TEST(TPlantCheck, EveryClockFaultIsFoundOnItsDates) {
    const TDateTime dstFrom = LastSunday(2025, 3);
    // The clocks go back on the last Sunday itself, so the last whole day on summer time is the
    // Saturday before, 2025-10-25.
    const TDateTime dstTo = LastSunday(2025, 10) - 1;
    const TDateTime jump = EncodeDate(2025, 6, 10);
    using K = TTimeFinding::TKind;
    using C = TTimeCorrection::TKind;
    // A From of 0 means that the dates aren't compared. The drift's amount is what builds up from
    // the first day to the last: 2 s × 364 = 728 s, about 12.1 minutes.
    struct TCase {
        const char* Name;
        TClockFault Fault;
        K Kind;
        double Amount; // minutes
        TDateTime From, To;
        C Correction;
    } cases[] = {
        {"zone", TClockFault::ZoneOffByOneHour, K::TimeZone, 60, 0, 0, C::TimeZone},
        {"dst doubled", TClockFault::DaylightSavingDoubled, K::DaylightSaving, 60, dstFrom, dstTo, C::ShiftPoints},
        {"dst missing", TClockFault::DaylightSavingMissing, K::DaylightSaving, -60, dstFrom, dstTo, C::DaylightSaving},
        {"drift", TClockFault::Drift, K::Drift, 2.0 * 364 / 60, 0, 0, C::ShiftPoints},
        {"jump", TClockFault::Jump, K::Jump, 25, jump, jump, C::ShiftPoints},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TSeriesCase series;
        series.Fault = c.Fault;
        series.JumpDate = jump;
        series.Seed = 11;
        series.ClipKW = 4.4; // the flanks tell the shift, not the clipped top
        const TGenerated g = Generate(Plant, series);
        const TPlantCheck r = RunPlantCheck(g.Measured, g.Expected, Plant.Check);
        ASSERT_EQ(r.TimeFindings.size(), 1u) << Findings(r);
        const TTimeFinding& f = r.TimeFindings[0];
        EXPECT_EQ(f.Kind, c.Kind) << f.Text;
        EXPECT_NEAR(f.AmountMinutes, c.Amount, 5) << f.Text;
        EXPECT_EQ(f.Correction.Kind, c.Correction);
        if (c.Kind == K::Jump) {
            // A jump can only be placed between days whose shift is known, so the finding's dates
            // must enclose 10 June and lie at most four days apart.
            EXPECT_LE(f.FromDate, c.From) << f.Text;
            EXPECT_GE(f.ToDate, c.To) << f.Text;
            EXPECT_LE(f.ToDate - f.FromDate, 4) << "the days around the jump without sun";
        } else if (c.From != 0) {
            EXPECT_EQ(f.FromDate, c.From) << f.Text;
            EXPECT_EQ(f.ToDate, c.To) << f.Text;
        }
        if (c.Kind == K::Drift) {
            EXPECT_NEAR(f.DriftSecondsPerDay, 2, 0.3);
            for (const TDayRow& d : r.Days) {
                if (d.MeasuredKWh <= 0) {
                    continue; // the night after the last day, reached by the fast clock
                }
                // The shift the generator has put in by that day: 1 July is 181 days after 1
                // January, which gives 362 s or about 6 minutes.
                const double truth = 2.0 * (d.Date - EncodeDate(2025, 1, 1)) / 60;
                EXPECT_NEAR(ShiftOfCorrection(f.Correction, d.Date + 0.5), truth, 5) << IsoDate(d.Date);
            }
        }
    }
}

// Texts are compared as a whole, so a change of wording or rounding in a finding has to be made
// here too. The 6.3° of the last case are 25 minutes at 4 minutes of sun time per degree of
// longitude.
TEST(TPlantCheck, EachFindingSaysWhatToDo) {
    struct TCase {
        TClockFault Fault;
        bool DaylightSavingSet;
        TDateTime JumpDate;
        const char* Text;
        std::pair<std::int32_t, bool> Corrected; // time zone and daylight saving after the correction
    } cases[] = {
        {TClockFault::ZoneOffByOneHour, true, 0, "the data look like UTC+2, not UTC+1", {2, true}},
        {TClockFault::DaylightSavingMissing,
         true,
         0,
         "daylight saving is set, but the data keep standard time: 60 min early from 2025-03-30 to 2025-10-25; "
         "switch daylight saving off",
         {1, false}},
        {TClockFault::None,
         false,
         0,
         "the data follow daylight saving, which is not set: 60 min late from 2025-03-30 to 2025-10-25; switch "
         "daylight saving on",
         {1, true}},
        {TClockFault::Jump,
         true,
         EncodeDate(2024, 1, 1), // before the data: a constant shift
         "the clock is 25 min late throughout, or the plant lies 6.3° further west than set",
         {1, true}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Text);
        TGenPlant plant = Plant;
        plant.Check.DaylightSaving = c.DaylightSavingSet;
        TSeriesCase series;
        series.Fault = c.Fault;
        series.JumpDate = c.JumpDate;
        // The import inside Generate follows the plant's settings, so the altered copy has to go
        // in: without a fault but with daylight saving off, summer stamps are read an hour late.
        const TGenerated g = Generate(plant, series);
        const TPlantCheck r = RunPlantCheck(g.Measured, g.Expected, plant.Check);
        ASSERT_EQ(r.TimeFindings.size(), 1u) << Findings(r);
        EXPECT_EQ(r.TimeFindings[0].Text, c.Text);
        const TCheckPlant corrected = CorrectedPlant(plant.Check, r.TimeFindings[0].Correction);
        EXPECT_EQ(corrected.TimeZone, c.Corrected.first);
        EXPECT_EQ(corrected.DaylightSaving, c.Corrected.second);
    }
}

// Closes the loop: the correction goes into the plant's settings, and the same series with the
// same seed and fault is imported again. Its stamps are now read as UTC+2, and the shift has to be
// gone.
TEST(TPlantCheck, ReadAgainWithTheProposedZoneNothingIsLeft) {
    TSeriesCase series;
    series.Fault = TClockFault::ZoneOffByOneHour;
    const TGenerated g = Generate(Plant, series);
    const TPlantCheck r = RunPlantCheck(g.Measured, g.Expected, Plant.Check);
    ASSERT_EQ(r.TimeFindings.size(), 1u);
    const auto told =
        std::find_if(r.Days.begin(), r.Days.end(), [](const TDayRow& d) { return d.ShiftMinutes.has_value(); });
    ASSERT_NE(told, r.Days.end());
    EXPECT_NE(told->Remark.find("clock 60 min late"), std::string::npos) << told->Remark;

    TGenPlant corrected = Plant;
    corrected.Check = CorrectedPlant(Plant.Check, r.TimeFindings[0].Correction);
    const TGenerated again = Generate(corrected, series);
    const TPlantCheck after = RunPlantCheck(again.Measured, again.Expected, corrected.Check);
    EXPECT_TRUE(after.TimeFindings.empty()) << Findings(after);
}

TEST(TPlantCheck, ShiftingThePointsRemovesDriftAndUndoRestoresThem) {
    TSeriesCase series;
    series.Fault = TClockFault::Drift;
    series.Seed = 3;
    const TGenerated g = Generate(Plant, series);
    const TPlantCheck r = RunPlantCheck(g.Measured, g.Expected, Plant.Check);
    ASSERT_EQ(r.TimeFindings.size(), 1u);
    TCurve moved = g.Measured;
    ApplyTimeCorrection(moved, r.TimeFindings[0].Correction);
    // The stamps have moved, so the expected power must be modelled again on them; the old curve
    // belongs to the drifted times.
    const TCurve expected = ExpectedOn(Plant, moved, {});
    const TPlantCheck after = RunPlantCheck(moved, expected, Plant.Check);
    EXPECT_TRUE(after.TimeFindings.empty()) << Findings(after);
    for (const TDayRow& d : after.Days) {
        if (d.ShiftMinutes) {
            EXPECT_NEAR(*d.ShiftMinutes, 0, 2) << IsoDate(d.Date);
        }
    }
    UndoTimeCorrection(moved, r.TimeFindings[0].Correction);
    double worst = 0;
    for (std::int32_t i = 0; i < moved.Count; ++i) {
        // Points are compared by index, so the undo must keep their number and order. Adding a
        // shift and taking it off rounds the stamps, hence a limit of 1 ms instead of equality.
        worst = std::max(worst, std::fabs(moved.Item[i].X - g.Measured.Item[i].X) * 86400);
    }
    EXPECT_LT(worst, 1e-3) << "seconds";
}

// The 4 kW limit lies well below 5 kW × 0.96 = 4.8 kW, the peak power behind the inverter, so
// cloudless days in May and June get a flat top.
TEST(TPlantCheck, AClippingInverterIsCountedPerDayAndGivesSpans) {
    TSeriesCase series = MonthsOf(5, 2);
    series.ClipKW = 4.0;
    const TGenerated g = Generate(Plant, series);
    const TPlantCheck r = RunPlantCheck(g.Measured, g.Expected, Plant.Check);
    int clippedClear = 0;
    for (const TDayRow& d : r.Days) {
        if (!Contains(g.CloudyDays, d.Date) && d.MeasuredKWh > 0) {
            EXPECT_GT(d.ClippedMinutes, 60) << IsoDate(d.Date);
            EXPECT_NE(d.Remark.find("at 4 kW"), std::string::npos) << d.Remark;
            clippedClear += d.Clear ? 1 : 0;
        }
    }
    EXPECT_GT(clippedClear, 20) << "clipping leaves a clear day clear";
    ASSERT_FALSE(r.Clipping.empty());
    for (const TClipSpan& s : r.Clipping) {
        EXPECT_NEAR(s.LevelKW, 4.0, 0.02);
        EXPECT_GT(s.EndUTC, s.StartUTC);
    }
    EXPECT_TRUE(r.TimeFindings.empty()) << Findings(r);
}

TEST(TPlantCheck, GapsAndMarkersCountAsMissingDaylight) {
    // 09:00–11:30 local lost and a marker at 14:00 local, on a summer day and on the two days of the clock change.
    struct TCase {
        int Month, Day;
        double HoursAheadOfUTC; // at 09:00 local
    } cases[] = {{6, 12, 2}, {3, 30, 2}, {10, 26, 1}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Month);
        TSeriesCase series = MonthsOf(c.Month, 1);
        series.CloudyShare = 0;
        const TGenerated g = Generate(Plant, series);
        const TDateTime day = EncodeDate(2025, c.Month, c.Day);
        TCurve cut;
        for (std::int32_t i = 0; i < g.Measured.Count; ++i) {
            const TCurveItem& p = g.Measured.Item[i];
            // Hours since local midnight of the chosen day, on the offset valid at 09:00: in June,
            // 07:00 UTC gives 9. Hours before a clock change come out one off, which doesn't
            // matter because only 09:00 to 14:00 is altered.
            const double local = (p.X + c.HoursAheadOfUTC / 24 - day) * 24;
            // The margins keep the records at 09:00 and 11:30, so 09:05 to 11:25 is lost, 29
            // records of 5 minutes. With the marker that makes 30 × 5 = 150 missing minutes.
            if (local > 9 + 1e-6 && local < 11.5 - 1e-6) {
                continue;
            }
            cut.AddItem(p.X, std::fabs(local - 14) < 1e-6 ? -9999 : p.Y);
        }
        cut.DXMain = g.Measured.DXMain;
        const TPlantCheck r = RunPlantCheck(cut, g.Expected, Plant.Check);
        // Stops one row early because the cut day is compared with the day after it.
        for (std::size_t i = 0; i + 1 < r.Days.size(); ++i) {
            const TDayRow& d = r.Days[i];
            SCOPED_TRACE(IsoDate(d.Date));
            if (d.Date != day) {
                EXPECT_EQ(d.MissingMinutes, 0);
                continue;
            }
            EXPECT_NEAR(d.MissingMinutes, 150, 1e-6) << "29 records and one marker";
            // Only the long gap is named; the single marker counts in the minutes but stays out of
            // the remark.
            EXPECT_EQ(d.Remark, "gap 09:00\u201311:30");
            EXPECT_FALSE(d.Clear);
            EXPECT_LT(d.ExpectedKWh, 0.9 * r.Days[i + 1].ExpectedKWh) << "the long gap counts no expected energy";
            // Both energies leave out the long gap, so the ratio doesn't drop with it.
            EXPECT_NEAR(d.RatioPct, 100, 0.5);
        }
    }
}

} // namespace

namespace {

// At 10-minute steps a jump of 25 minutes is 2.5 steps, so a shift counted in whole steps would
// miss the limit of one minute.
TEST(TPlantCheck, TheShiftIsToldAtEveryLoggingStep) {
    struct TCase {
        int Step;
        TClockFault Fault;
        double Minutes; // from 2025-06-01 on
    } cases[] = {{1, TClockFault::ZoneOffByOneHour, 60},
                 {15, TClockFault::ZoneOffByOneHour, 60},
                 {10, TClockFault::Jump, 25}}; // half a step off the grid after the jump
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Step);
        TSeriesCase series = MonthsOf(5, 2, c.Step);
        series.Fault = c.Fault;
        series.JumpDate = EncodeDate(2025, 6, 1);
        const TGenerated g = Generate(Plant, series);
        const TPlantCheck r = RunPlantCheck(g.Measured, g.Expected, Plant.Check);
        EXPECT_EQ(r.StepMinutes, c.Step);
        ASSERT_EQ(r.TimeFindings.size(), 1u) << Findings(r);
        EXPECT_NEAR(r.TimeFindings[0].AmountMinutes, c.Minutes, 1);
        for (const TDayRow& d : r.Days) {
            // Days before the jump have no shift, so the comparison starts on 1 June. The zone
            // fault holds throughout and is tested on the same days.
            if (d.ShiftMinutes && d.Date >= series.JumpDate) {
                EXPECT_NEAR(*d.ShiftMinutes, c.Minutes, 1.5) << IsoDate(d.Date);
            }
        }
    }
}

TEST(TPlantCheck, ExpectedOnACoarserGridIsInterpolated) {
    const TGenerated g = Generate(Plant, MonthsOf(6, 1));
    TCurve coarse;
    // Every third point turns 5-minute steps into 15-minute ones while the measured curve keeps
    // its own, so two of three measured stamps have no expected value at their time.
    for (std::int32_t i = 0; i < g.Expected.Count; i += 3) {
        coarse.AddItem(g.Expected.Item[i].X, g.Expected.Item[i].Y);
    }
    const TPlantCheck fine = RunPlantCheck(g.Measured, g.Expected, Plant.Check);
    const TPlantCheck interpolated = RunPlantCheck(g.Measured, coarse, Plant.Check);
    ASSERT_EQ(fine.Days.size(), interpolated.Days.size());
    for (std::size_t i = 0; i < fine.Days.size(); ++i) {
        EXPECT_NEAR(interpolated.Days[i].ExpectedKWh, fine.Days[i].ExpectedKWh, 0.002 * fine.Days[i].ExpectedKWh);
        EXPECT_EQ(interpolated.Days[i].Clear, fine.Days[i].Clear);
    }
}

TEST(TPlantCheck, DataThatAreNoSortedDatesAreRefused) {
    const TGenerated g = Generate(Plant, MonthsOf(6, 1));
    TCurve unsorted = g.Measured;
    std::swap(unsorted.Item.front(), unsorted.Item.back());
    TCurve notADate = g.Measured;
    // NaN compares false with everything, so a test of the order alone could let it pass.
    notADate.Item.front().X = std::nan("");
    for (const TCurve* c : {&unsorted, &notADate}) {
        const TPlantCheck r = RunPlantCheck(*c, g.Expected, Plant.Check);
        EXPECT_NE(r.Error, "");
        EXPECT_TRUE(r.Days.empty());
    }
}

} // namespace

namespace {

TEST(TPlantCheck, ADayWithoutDataKeepsItsRow) {
    const TGenerated g = Generate(Plant, MonthsOf(6, 1));
    const TDateTime day = EncodeDate(2025, 6, 12);
    TCurve cut;
    for (std::int32_t i = 0; i < g.Measured.Count; ++i) {
        const TCurveItem& p = g.Measured.Item[i];
        // Local time in June is two hours ahead of UTC, so the records dropped are those of the
        // local day, from 11 June 22:00 UTC up to 12 June 22:00 UTC.
        if (std::floor(p.X + 2.0 / 24) != day) {
            cut.AddItem(p.X, p.Y);
        }
    }
    cut.DXMain = g.Measured.DXMain;
    const TPlantCheck r = RunPlantCheck(cut, g.Expected, Plant.Check);
    const auto row = std::find_if(r.Days.begin(), r.Days.end(), [&](const TDayRow& d) { return d.Date == day; });
    ASSERT_NE(row, r.Days.end());
    EXPECT_EQ(row->MeasuredKWh, 0);
    // Without data no expected energy is counted either, so the ratio has no value and is NaN
    // instead of 0.
    EXPECT_EQ(row->ExpectedKWh, 0);
    EXPECT_TRUE(std::isnan(row->RatioPct));
    EXPECT_FALSE(row->ShiftMinutes.has_value());
    EXPECT_FALSE(row->Clear);
    EXPECT_EQ(row->Remark, "no data");
    EXPECT_GT(row->MissingMinutes, 14 * 60) << "the daylight of a June day at 50° N from a sun height of 3°";
    EXPECT_LT(row->MissingMinutes, 16 * 60);
    // The fourth field is empty: a value that doesn't exist is written as nothing, not as nan or
    // 0, and the later columns keep their places.
    EXPECT_NE(DayTableCSV({*row}).find("2025-06-12,0,0,,0,0,"), std::string::npos);
}

} // namespace
