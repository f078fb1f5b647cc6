// The plant check as the window keeps it, without a window: corrections and their undo on generated series
// with clock faults, the texts of the day table, the clipping strip's columns and the fit's proposal.
#include "plantcheckstate.h"

#include "My/format.h"
#include "generated_series.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

using namespace sunvera;

namespace {

// The tests share this plant unchanged; the one that needs another site copies it first, so no
// test sees settings left by another.
const TGenPlant Plant = GeneratedPlant();
// A TDateTime counts days, so one hour is 1/24.
constexpr double Hour = 1.0 / 24;

// Gives the index of the first finding of the kind, or the number of findings when there is none.
// The result is therefore a valid index only after a check against the size.
std::size_t FindingOf(const TPlantCheckState& state, TTimeFinding::TKind kind) {
    const auto& f = state.Result().TimeFindings;
    return static_cast<std::size_t>(
        std::find_if(f.begin(), f.end(), [&](const TTimeFinding& t) { return t.Kind == kind; }) - f.begin());
}

// Correct and Undo change the curve they are given in place, so the tests hand them a copy and
// keep the generated series as the reference.
TCurve Copy(const TCurve& c) {
    TCurve copy;
    copy.Assign(c);
    return copy;
}

TEST(TPlantCheckState, MovedPointsComeBackExactlyAndOnlyOnce) {
    TSeriesCase series = MonthsOf(3, 2, 10);
    series.Fault = TClockFault::DaylightSavingDoubled;
    const TGenerated g = Generate(Plant, series);
    TPlantCheckState state;
    state.Run(g.Measured, g.Expected, Plant.Check);
    const std::size_t i = FindingOf(state, TTimeFinding::TKind::DaylightSaving);
    ASSERT_LT(i, state.Result().TimeFindings.size());
    // Only a correction that shifts points works on the curve itself; a finding answered by new
    // time settings would leave pv as it is and the comparisons below would prove nothing.
    ASSERT_EQ(state.Result().TimeFindings[i].Correction.Kind, TTimeCorrection::TKind::ShiftPoints);
    TCurve pv = Copy(g.Measured);
    const TCurve before = Copy(g.Measured);

    const TCorrectionStep step = state.Correct(i, pv, Plant.Check);

    EXPECT_EQ(step.Action, TCorrectionStep::TAction::PointsMoved);
    ASSERT_TRUE(state.CanUndo());
    // Searching backwards from position 0 can match at the start only, so this tests the beginning
    // of the text and leaves the details after it open.
    EXPECT_EQ(state.UndoText().rfind("Undo: Daylight saving applied twice", 0), 0u) << state.UndoText();
    ASSERT_EQ(pv.Count, before.Count);
    // Points shifted by different amounts could overtake each other. The range ends at Count, the
    // number of points in use, and two equal times would still pass.
    EXPECT_TRUE(std::is_sorted(pv.Item.begin(), pv.Item.begin() + pv.Count,
                               [](const TCurveItem& a, const TCurveItem& b) { return a.X < b.X; }));
    // The moved data checked against their own expected power show no fault any more.
    const TPlantCheck again = RunPlantCheck(pv, ExpectedOn(Plant, pv, {}), Plant.Check);
    // The text of the first finding is read only when the expectation fails, that is when there is
    // at least one finding, so index 0 exists.
    EXPECT_TRUE(again.TimeFindings.empty()) << again.TimeFindings[0].Text;

    const TCorrectionStep undo = state.Undo(pv);

    EXPECT_EQ(undo.Action, TCorrectionStep::TAction::PointsMoved);
    ASSERT_EQ(pv.Count, before.Count);
    for (std::int32_t k = 0; k < pv.Count; ++k) {
        const auto j = static_cast<std::size_t>(k);
        // Exact equality is meant here: adding a shift and subtracting it again can leave a
        // difference in the last bits, and such an undo would fail this test. The first mismatch
        // ends the test instead of reporting every point.
        ASSERT_EQ(pv.Item[j].X, before.Item[j].X) << k;
        ASSERT_EQ(pv.Item[j].Y, before.Item[j].Y) << k;
    }
    // The values the curve keeps about its points must come back with them, not just the points.
    EXPECT_EQ(pv.MissingDataCount, before.MissingDataCount);
    EXPECT_EQ(pv.DXMain, before.DXMain);
    EXPECT_FALSE(state.CanUndo());
    // There is one undo for one correction. A second call changes nothing and says why in Error.
    const TCorrectionStep nothing = state.Undo(pv);
    EXPECT_EQ(nothing.Action, TCorrectionStep::TAction::None);
    EXPECT_NE(nothing.Error, "");
}

TEST(TPlantCheckState, UndoLeavesDataThatWereReadAgainAlone) {
    TSeriesCase series = MonthsOf(3, 2, 10);
    series.Fault = TClockFault::DaylightSavingDoubled;
    const TGenerated g = Generate(Plant, series);
    TPlantCheckState state;
    state.Run(g.Measured, g.Expected, Plant.Check);
    TCurve pv = Copy(g.Measured);
    ASSERT_EQ(state.Correct(FindingOf(state, TTimeFinding::TKind::DaylightSaving), pv, Plant.Check).Action,
              TCorrectionStep::TAction::PointsMoved);
    // Stands for the file read a second time: the points carry their uncorrected times again, so
    // taking the shift back here would move times that were never shifted.
    TCurve reread = Copy(g.Measured);
    const TCorrectionStep undo = state.Undo(reread);
    EXPECT_EQ(undo.Action, TCorrectionStep::TAction::None);
    EXPECT_NE(undo.Error.find("read again"), std::string::npos) << undo.Error;
    EXPECT_EQ(reread.Item[100].X, g.Measured.Item[100].X);
    EXPECT_FALSE(state.CanUndo()) << "the undo went with the data it belonged to";
}

TEST(TPlantCheckState, TimeSettingsAreProposedAndTakenBackAndForgottenWithAnotherFile) {
    TSeriesCase series = MonthsOf(6, 1, 10);
    series.Fault = TClockFault::ZoneOffByOneHour;
    TGenerated g = Generate(Plant, series);
    // The state tells one file from another by this path; the end of the test relies on it.
    g.Measured.Path = "/data/pv.csv";
    TPlantCheckState state;
    state.Run(g.Measured, g.Expected, Plant.Check);
    ASSERT_EQ(state.Result().TimeFindings.size(), 1u);
    // Asking for the change also resets it, so the second call says false. A new run raises it
    // again only when the findings differ from the ones before.
    EXPECT_TRUE(state.TakeFindingsChanged());
    EXPECT_FALSE(state.TakeFindingsChanged());
    state.Run(g.Measured, g.Expected, Plant.Check);
    EXPECT_FALSE(state.TakeFindingsChanged()) << "the same findings again";
    EXPECT_EQ(state.FindingText(0), "The data look like UTC+2, not UTC+1");

    TCurve pv = Copy(g.Measured);
    // A wrong zone is not mended in the points. The step carries the settings to read the file
    // with, here zone 2 in place of 1, and the caller has to do the reading.
    const TCorrectionStep step = state.Correct(0, pv, Plant.Check);
    EXPECT_EQ(step.Action, TCorrectionStep::TAction::SetTimeSettings);
    EXPECT_EQ(step.TimeZone, 2);
    EXPECT_TRUE(step.DaylightSaving);
    EXPECT_EQ(pv.Item[50].X, g.Measured.Item[50].X) << "the file is read again instead";
    EXPECT_EQ(state.UndoText(), "Undo: The data look like UTC+2, not UTC+1");
    // The undo of a settings step is again a settings step, with the values that were in force
    // when the correction was made.
    const TCorrectionStep undo = state.Undo(pv);
    EXPECT_EQ(undo.Action, TCorrectionStep::TAction::SetTimeSettings);
    EXPECT_EQ(undo.TimeZone, 1);
    EXPECT_TRUE(undo.DaylightSaving);

    (void)state.Correct(0, pv, Plant.Check);
    ASSERT_TRUE(state.CanUndo());
    state.Run(g.Measured, g.Expected, Plant.Check);
    EXPECT_TRUE(state.CanUndo()) << "the check of the same file keeps the undo";
    // The points are the same as before and only the path differs, which is enough to drop the
    // undo.
    TCurve other = Copy(g.Measured);
    other.Path = "/data/other.csv";
    state.Run(other, g.Expected, Plant.Check);
    EXPECT_FALSE(state.CanUndo());
    // An index beyond the findings is answered with no action instead of an access past the end.
    EXPECT_EQ(state.Correct(7, pv, Plant.Check).Action, TCorrectionStep::TAction::None);
}

// A logger whose clock follows US daylight saving while its stamps say -07:00: the correction reads the file
// with the zone that fits and without the stamps' offsets; its undo goes back to the settings before.
TEST(TPlantCheckState, AZoneIsProposedForAnOffsetStampedLoggerAndTakenBack) {
    // The position is set in the header and in the check settings alike; otherwise the two would
    // describe different sites and the sun times would not fit together.
    TGenPlant plant = Plant;
    plant.Header.Latitude = plant.Check.Latitude = 39.74;
    plant.Header.Longitude = plant.Check.Longitude = -105.17;
    plant.Check.TimeZone = -7;
    plant.Check.DaylightSaving = false;
    plant.Check.StampOffsets = true;
    TSeriesCase series;
    // In summer this clock runs at UTC-6 while its stamps claim -07:00: a reading at 12:00 on the
    // clock is 18:00 UTC, but the stamp makes it 19:00 UTC.
    series.LoggerZone = "America/Denver";
    series.StampOffsets = true;
    TGenerated g = Generate(plant, series);
    g.Measured.Path = "/data/pv.csv";
    TPlantCheckState state;
    state.Run(g.Measured, g.Expected, plant.Check);
    ASSERT_EQ(state.Result().TimeFindings.size(), 1u);
    TCurve pv = Copy(g.Measured);
    const TCorrectionStep step = state.Correct(0, pv, plant.Check);
    EXPECT_EQ(step.Action, TCorrectionStep::TAction::SetTimeSettings);
    EXPECT_TRUE(step.UseZone);
    EXPECT_EQ(step.Zone, "America/Denver");
    EXPECT_TRUE(step.IgnoreStampOffsets);
    // A fixed zone of -7 with daylight saving gives -7 in winter and -6 in summer, which is what
    // the named zone does apart from the dates of the change.
    EXPECT_EQ(step.TimeZone, -7) << "the old keys as near as they go";
    EXPECT_TRUE(step.DaylightSaving);
    const TCorrectionStep undo = state.Undo(pv);
    // UseZone is set in the undo as well as in the correction, so the caller has to take over the
    // Zone field both times.
    EXPECT_TRUE(undo.UseZone);
    EXPECT_EQ(undo.Zone, "");
    EXPECT_FALSE(undo.IgnoreStampOffsets);
    EXPECT_EQ(undo.TimeZone, -7);
    EXPECT_FALSE(undo.DaylightSaving);
}

TEST(TPlantCheckState, TheDayTableInWordsForPeople) {
    TSeriesCase series = MonthsOf(6, 1, 10);
    // Half of the days are cloudy so that the table holds both kinds of row; without them the
    // branch for days without a shift would not be reached.
    series.CloudyShare = 0.5;
    const TGenerated g = Generate(Plant, series);
    TPlantCheckState state;
    EXPECT_EQ(state.Summary(), "The plant check runs after each simulation.");
    state.Run(g.Measured, g.Expected, Plant.Check);
    const auto& days = state.Result().Days;
    ASSERT_EQ(days.size(), 30u);
    EXPECT_EQ(state.Summary().rfind("30 days, ", 0), 0u) << state.Summary();
    // The format settings are global. They are put back after the loop, and the loop uses EXPECT
    // throughout, because a failing ASSERT would leave the test with the comma still set for those
    // that follow.
    const TFormatSettings saved = FormatSettings;
    FormatSettings.DecimalSeparator = ",";
    // Minus infinity sorts below negative shifts too, whereas 0 would mix these days with days
    // whose clock is right.
    const double none = -std::numeric_limits<double>::infinity();
    bool withoutShift = false;
    for (std::size_t r = 0; r < days.size(); ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(state.Cell(r, TDayColumn::Clear), days[r].Clear ? "yes" : "");
        // The table sorts by the unrounded number, not by the text of the cell: as text, "10,00"
        // would come before "9,00".
        EXPECT_EQ(state.SortKey(r, TDayColumn::Measured), days[r].MeasuredKWh);
        const std::string measured = state.Cell(r, TDayColumn::Measured);
        EXPECT_EQ(measured, FormatFixed(std::round(days[r].MeasuredKWh * 100) / 100, 2));
        EXPECT_NE(measured.find(','), std::string::npos);
        if (!days[r].ShiftMinutes) {
            withoutShift = true;
            EXPECT_EQ(state.Cell(r, TDayColumn::Shift), "");
            EXPECT_EQ(state.SortKey(r, TDayColumn::Shift), none) << "below every shift";
        }
    }
    FormatSettings = saved;
    EXPECT_TRUE(withoutShift) << "an overcast day has too little sun for a shift";
    // The row one past the last gives an empty text.
    EXPECT_EQ(state.Cell(days.size(), TDayColumn::Date), "");
    EXPECT_EQ(state.Cell(0, TDayColumn::Date), "2025-06-01");
    EXPECT_EQ(TPlantCheckState::Heading(TDayColumn::Ratio), "Ratio %");

    state.Clear();
    EXPECT_FALSE(state.HasResult());
    EXPECT_EQ(state.ShiftCurve().Count, 0);
}

// The first days of a curve (its points before until).
TCurve Before(const TCurve& c, TDateTime until) {
    TCurve cut;
    // The loop ends at the first point at or after until, so it relies on ascending times.
    for (std::int32_t i = 0; i < c.Count && c.Item[static_cast<std::size_t>(i)].X < until; ++i) {
        // Only times and values are taken over; the path and the other properties of the curve
        // stay behind.
        cut.AddItem(c.Item[static_cast<std::size_t>(i)].X, c.Item[static_cast<std::size_t>(i)].Y);
    }
    return cut;
}

TEST(TPlantCheckState, TheTimeCheckSaysWhenItCannotTell) {
    TSeriesCase series = MonthsOf(6, 1, 10);
    series.CloudyShare = 0;
    const TGenerated g = Generate(Plant, series);
    TPlantCheckState state;
    EXPECT_EQ(state.TimeCheckNote(), "The time check runs after each simulation.");
    state.Run(g.Measured, g.Expected, Plant.Check);
    EXPECT_EQ(state.TimeCheckNote(), "No fault of the clock or of the time settings is seen in the data.");
    EXPECT_NE(state.Summary().find("no clock fault"), std::string::npos) << state.Summary();

    // The curve's times are in UTC and June is at UTC+2, so the cut lies at 22:00 UTC on 5 June
    // and leaves the local days 1 to 5.
    const TDateTime june6 = EncodeDate(2025, 6, 6) - 2 * Hour; // local midnight in UTC
    // Both curves are cut at the same time so that each measured point keeps its expected one.
    state.Run(Before(g.Measured, june6), Before(g.Expected, june6), Plant.Check);
    ASSERT_EQ(state.Result().Days.size(), 5u);
    EXPECT_EQ(state.TimeCheckNote(), "The time check needs at least 10 days with enough sun; these data have 5.");
    EXPECT_NE(state.Summary().find("too few days with sun for the time check"), std::string::npos) << state.Summary();

    series.Fault = TClockFault::ZoneOffByOneHour;
    const TGenerated late = Generate(Plant, series);
    state.Run(late.Measured, late.Expected, Plant.Check);
    EXPECT_EQ(state.TimeCheckNote(), "") << "the findings speak for themselves";
}

TEST(ClipColumns, SpansBecomeMergedColumnsOfThePlot) {
    // A plot of day 10 to 11 from pixel 100 to 200.
    const struct TCase {
        const char* Name;
        // Each span begins with its start and end as day numbers.
        std::vector<TClipSpan> Spans;
        // First and last pixel column of each bar. One day covers 100 pixels here, so 10.25 lies
        // at 100 + 0.25 × 100 = 125, and a start of 9.9 is held at the plot's edge, 100.
        std::vector<std::pair<int, int>> Columns;
    } cases[] = {
        {"inside", {{10.25, 10.5, 4}}, {{125, 150}}},
        {"left of the plot", {{9.0, 9.5, 4}}, {}},
        {"cut at the left edge", {{9.9, 10.1, 4}}, {{100, 110}}},
        {"cut at the right edge", {{10.95, 11.5, 4}}, {{195, 200}}},
        {"touching spans merge", {{10.6, 10.7, 4}, {10.7, 10.8, 4}}, {{160, 180}}},
        {"apart spans stay apart", {{10.1, 10.2, 4}, {10.5, 10.6, 4}}, {{110, 120}, {150, 160}}},
        {"a short span keeps one column", {{10.5, 10.5 + 1e-6, 4}}, {{150, 150}}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(ClipColumns(c.Spans, 10, 11, 100, 200), c.Columns);
    }
    EXPECT_TRUE(ClipColumns({{10.2, 10.3, 4}}, 11, 11, 100, 200).empty()) << "no x range";
}

TEST(TPlantCheckState, TheFitProposesRoundedValuesAndWordsThem) {
    TSeriesCase series = MonthsOf(6, 1, 10);
    // The measured power is 0.9 of the expected one, so a plant entered with 5 kW should be fitted
    // to 5 × 0.9 = 4.5 kW.
    series.TrueFactor = 0.9;
    const TGenerated g = Generate(Plant, series);
    TPlantCheckState state;
    // Takes the place of the simulation: Fit calls it with twelve monthly turbidities and gets the
    // expected power at the measured times. The optional leaves room for a failed run, which does
    // not occur here.
    const auto simulate = [&](const std::array<double, 12>& tl) {
        return std::optional<TCurve>(ExpectedOn(Plant, g.Measured, tl));
    };
    std::array<double, 12> start;
    start.fill(3.0);
    // January differs from the other months so that a value kept from the start can be told from
    // one filled in for all.
    start[0] = 2.5;
    const TFitProposal early = state.Fit(g.Measured, g.Expected, Plant.Check, 5, start, simulate);
    EXPECT_FALSE(early.OK);
    EXPECT_NE(early.Error, "") << "no check yet";

    state.Run(g.Measured, g.Expected, Plant.Check);
    const TFitProposal p = state.Fit(g.Measured, g.Expected, Plant.Check, 5, start, simulate);
    ASSERT_TRUE(p.OK) << p.Error;
    EXPECT_NEAR(p.PeakPower, 4.5, 0.03);
    // The proposal is rounded to 0.01 kW, so a hundred times its value is a whole number apart
    // from the floating point error.
    EXPECT_NEAR(p.PeakPower * 100, std::round(p.PeakPower * 100), 1e-9);
    // The months count from 0, so index 5 is June, the month of the series.
    EXPECT_NEAR(p.LinkeTurbidity[5], 3.0, 0.1);
    EXPECT_EQ(p.LinkeTurbidity[0], 2.5) << "a month without clear days keeps its value";
    EXPECT_GT(p.Days[5], 10);
    // The text is expected with a decimal point, so this depends on the global format settings
    // being back at their default.
    EXPECT_NE(p.Question.find("PV peak power: " + FormatFixed(p.PeakPower, 2) + " kW (now 5.00 kW)"), std::string::npos)
        << p.Question;
    EXPECT_NE(p.Question.find("Jun: " + FormatFixed(p.LinkeTurbidity[5], 2) + " (now 3.00, "), std::string::npos)
        << p.Question;
    EXPECT_EQ(p.Question.find("Jan:"), std::string::npos);
    EXPECT_NE(p.Question.find("Apply these values to the plant?"), std::string::npos);
}

} // namespace
