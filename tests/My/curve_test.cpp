// The curve model: defaults, size, search, interpolation, averaging, trimming, copying, ranges
// and the gap analysis.
#include "My/curve.h"
#include "My/text.h"
#include "recording_messages.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

using namespace sunvera;

namespace {

const double NaN = std::numeric_limits<double>::quiet_NaN();
const double Inf = std::numeric_limits<double>::infinity();

// Points without a matching entry in ys get their index as Y, so tests that care only about X can
// leave ys out.
TCurve CurveOf(const std::vector<double>& xs, const std::vector<double>& ys = {}) {
    TCurve c;
    for (std::size_t i = 0; i < xs.size(); ++i) {
        c.AddItem(xs[i], i < ys.size() ? ys[i] : static_cast<double>(i));
    }
    return c;
}

std::vector<double> Xs(const TCurve& c) {
    std::vector<double> xs;
    // Count decides how many points are valid to read; Item may be longer than that.
    for (std::int32_t i = 0; i < c.Count; ++i) {
        xs.push_back(c.Item[i].X);
    }
    return xs;
}

std::vector<double> Ys(const TCurve& c) {
    std::vector<double> ys;
    for (std::int32_t i = 0; i < c.Count; ++i) {
        ys.push_back(c.Item[i].Y);
    }
    return ys;
}

} // namespace

// Init is not a full reset. It restores the column, time zone and path defaults and empties the
// points, gaps and value columns, but the ranges, WattsPerUnit and the first and last item to use
// survive. The fields are first given values unlike their defaults, so that both a missed reset
// and an unwanted one show up.
TEST(TCurve, InitSetsDefaultsAndKeepsRangesAndFactor) {
    TCurve c;
    EXPECT_EQ(c.Count, 0);
    EXPECT_TRUE(c.Visible);
    EXPECT_EQ(c.XColumn, 1);
    EXPECT_EQ(c.YColumn, 2);
    EXPECT_EQ(c.TimeZone, 1);
    EXPECT_TRUE(c.DaylightSaving);
    EXPECT_EQ(c.SaveFormatSeparator, " ");
    EXPECT_EQ(c.SaveFormatPrecision, 4);
    EXPECT_FALSE(c.OK);
    EXPECT_EQ(c.WattsPerUnit, 0.0f);

    c.AddItem(1, 2);
    c.MissingData.push_back({1, 2});
    c.MissingDataCount = 1;
    c.ValueColumn = {2, 3};
    c.Path = "/data/pv.csv";
    c.WattsPerUnit = 1000;
    c.XMin = 1;
    c.XMax = 2;
    c.YMin = 3;
    c.YMax = 4;
    c.FirstItemToUse = 5;
    c.LastItemToUse = 6;
    c.TimeZone = 3;
    c.Init();
    EXPECT_EQ(c.Count, 0);
    EXPECT_TRUE(c.Item.empty());
    EXPECT_TRUE(c.MissingData.empty());
    EXPECT_TRUE(c.ValueColumn.empty());
    EXPECT_EQ(c.Path, "");
    EXPECT_EQ(c.TimeZone, 1);
    EXPECT_EQ(c.WattsPerUnit, 1000.0f);
    EXPECT_EQ(c.XMin, 1);
    EXPECT_EQ(c.XMax, 2);
    EXPECT_EQ(c.YMin, 3);
    EXPECT_EQ(c.YMax, 4);
    EXPECT_EQ(c.FirstItemToUse, 5);
    EXPECT_EQ(c.LastItemToUse, 6);
}

// The array length has to follow Count after both calls. Growing from 2 to 3 keeps the old points
// and adds a zero point that is not Valid until it is filled.
TEST(TCurve, SetSizeAndAddItemKeepTheLengthAtCount) {
    TCurve c = CurveOf({1, 2}, {10, 20});
    c.SetSize(3);
    ASSERT_EQ(c.Item.size(), 3u);
    EXPECT_EQ(c.Item[1].Y, 20);
    EXPECT_EQ(c.Item[2].X, 0);
    EXPECT_FALSE(c.Item[2].Valid);
    c.Item.resize(100); // as the data-file loader leaves it
    // AddItem writes at index Count, not at the end of the array: with Count 3 and 100 entries the
    // new point lands at index 3 and the array shrinks to 4.
    c.AddItem(7, 70);
    EXPECT_EQ(c.Count, 4);
    ASSERT_EQ(c.Item.size(), 4u);
    EXPECT_EQ(c.Item[3].X, 7);
    EXPECT_TRUE(c.Item[3].Valid);
    // A negative size counts as zero.
    c.SetSize(-5);
    EXPECT_EQ(c.Count, 0);
    EXPECT_TRUE(c.Item.empty());
    c.AddItem(1, 1);
    c.Destroy();
    EXPECT_EQ(c.Count, 0);
    // Destroy gives the memory back as well, where emptying the vector alone would keep its
    // capacity.
    EXPECT_EQ(c.Item.capacity(), 0u);
}

// The result is an index with two special values: -1 when x0 lies before the first point and -2
// when the curve is empty. Callers must check for both before using it as an index. Beyond the
// last point, and for a not-a-number x0, the last index comes back.
TEST(TCurve, IndexBeforeFindsThePointAtOrBefore) {
    const TCurve c = CurveOf({1, 2, 3, 5, 8});
    // The jump from 3 to 1000 makes the position within the X range a poor hint for the index: 2.5
    // is near the very start of the range, yet belongs to index 2.
    const TCurve uneven = CurveOf({0, 1, 2, 3, 1000});
    const TCurve one = CurveOf({3});
    // With three equal X the answer depends on the side: exactly 2 gives the first index 0, while
    // anything above gives the last index 2.
    const TCurve flat = CurveOf({2, 2, 2});
    const TCurve empty;
    const struct {
        const TCurve* curve;
        double x0;
        std::int32_t index;
    } cases[] = {
        {&c, 0, -1},       {&c, 1, 0},        {&c, 1.5, 0},   {&c, 2, 1},      {&c, 4, 2},
        {&c, 5, 3},        {&c, 7.9, 3},      {&c, 8, 4},     {&c, 100, 4},    {&c, -1e300, -1},
        {&c, 1e300, 4},    {&c, -Inf, -1},    {&c, Inf, 4},   {&c, NaN, 4},    {&uneven, 2.5, 2},
        {&uneven, 999, 3}, {&uneven, 0.5, 0}, {&one, 3, 0},   {&one, 4, 0},    {&one, 2, -1},
        {&flat, 2, 0},     {&flat, 3, 2},     {&flat, 1, -1}, {&empty, 1, -2}, {&empty, NaN, -2},
    };
    for (const auto& t : cases) {
        SCOPED_TRACE(::testing::Message() << "x0=" << t.x0 << " count=" << t.curve->Count);
        EXPECT_EQ(t.curve->IndexBefore(t.x0), t.index);
    }
}

// Between two points the value is linear: at x = 3, halfway from (2, 20) to (4, 0), it is 10.
// Outside the points the first or last Y is held, infinity included, and an empty curve gives 0.
TEST(TCurve, YInterpolatesAndHoldsTheEnds) {
    const TCurve c = CurveOf({1, 2, 4}, {10, 20, 0});
    const TCurve one = CurveOf({3}, {7});
    const TCurve empty;
    const struct {
        const TCurve* curve;
        double x;
        double y;
    } cases[] = {
        {&c, 0, 10}, {&c, 1, 10},    {&c, 1.5, 15}, {&c, 2, 20},   {&c, 3, 10},  {&c, 4, 0},
        {&c, 5, 0},  {&c, -Inf, 10}, {&c, Inf, 0},  {&one, -9, 7}, {&one, 9, 7}, {&empty, 1, 0},
    };
    for (const auto& t : cases) {
        SCOPED_TRACE(::testing::Message() << "x=" << t.x << " count=" << t.curve->Count);
        EXPECT_DOUBLE_EQ(t.curve->Y(t.x), t.y);
    }
    // Checked apart from the table, because a not-a-number result never compares equal to an
    // expected value.
    EXPECT_TRUE(std::isnan(c.Y(NaN)));
}

// A not-a-number X among the points can leave the search without a usable interval. CheckedY then
// returns not-a-number together with a Fault that describes the problem, and Y gives the same
// value without the description.
TEST(TCurve, YReportsASearchStoppedByANotANumberX) {
    TRecordingMessages rec;
    const TCurve c = CurveOf({1, 2, NaN, 4}, {1, 2, 3, 4});
    const TCheckedNumber y = c.CheckedY(5);
    EXPECT_TRUE(std::isnan(y.Value));
    EXPECT_TRUE(std::isnan(c.Y(5)));
    // The fault has to be present before it is dereferenced in the next line, so this check must
    // stop the test.
    ASSERT_TRUE(y.Fault);
    // The fault is plain data until it is handed to a message receiver; showing it yields one
    // message with the text and title checked below.
    rec.Show(*y.Fault);
    ASSERT_EQ(rec.Messages.size(), 1u);
    EXPECT_EQ(rec.Messages[0].Text, "i2<>count-1");
    EXPECT_EQ(rec.Messages[0].Title, "Programming Error my1 in function my.TCurve.Y");
}

// The average keeps the X values of the fine series s and replaces its Y values; t only supplies
// the interval borders.
TEST(TCurve, AverageFromDrawsALineThroughIntervalMeans) {
    TCurve s = CurveOf({0, 1, 2, 3, 4, 5, 6}, {0, 10, 20, 30, 40, 50, 60});
    // AverageFrom relies on the stored range of s, so the range has to be brought up to date after
    // the points are added.
    s.SetXMinMax();
    s.Path = "fine";
    const TCurve t = CurveOf({0, 3, 6});
    TCurve avg;
    EXPECT_EQ(avg.AverageFrom(s, t), "");
    EXPECT_EQ(avg.Path, "fine");
    EXPECT_EQ(Xs(avg), Xs(s));
    // The values lie on straight lines through 0 at x = 0, 5 at 1, 20 at 3 and 45 at 6. Here 5 is
    // the mean of 0 and 10, 20 the mean of 10, 20 and 30, and 45 the mean of 30, 40, 50 and 60.
    // From 3 to 6 the line climbs by 25/3 per point.
    const std::vector<double> expected = {0, 5, 12.5, 20, 20 + 25.0 / 3, 20 + 50.0 / 3, 45};
    ASSERT_EQ(avg.Count, 7);
    for (int i = 0; i < 7; ++i) {
        EXPECT_DOUBLE_EQ(avg.Item[i].Y, expected[i]) << i;
    }
    EXPECT_EQ(Ys(s), (std::vector<double>{0, 10, 20, 30, 40, 50, 60}));
}

// XMax claims 10 and t has borders up to 10, but s ends at index 3. The averaging must end with
// the points and not read on towards XMax. The results 5, 15 and 25 are the means of neighbouring
// Y values.
TEST(TCurve, AverageFromStopsAtTheLastPointOfTheFineSeries) {
    TCurve s = CurveOf({0, 1, 2, 3}, {0, 10, 20, 30});
    s.XMin = 0;
    s.XMax = 10; // stale: beyond the last point
    const TCurve t = CurveOf({0, 2, 4, 6, 8, 10});
    TCurve avg;
    EXPECT_EQ(avg.AverageFrom(s, t), "");
    EXPECT_EQ(Ys(avg), (std::vector<double>{0, 5, 15, 25}));
}

// A refusal comes back as text, while success gives an empty string. Overlap needs t to start no
// later than s and to end after the start of s; ending exactly at 10, where s begins, is not
// enough. The last case overlaps, but no border of t falls inside s, so there is no interval to
// average over.
TEST(TCurve, AverageFromRefusesRangesThatDoNotFit) {
    TCurve s = CurveOf({10, 11, 12, 13}, {1, 2, 3, 4});
    s.SetXMinMax();
    TCurve emptyS;
    const struct {
        const char* what;
        const TCurve* s;
        TCurve t;
        const char* message;
    } cases[] = {
        {"t starts after s", &s, CurveOf({10.5, 12, 14}), "AverageFrom: Range does not overlap."},
        {"t ends at the start of s", &s, CurveOf({8, 9, 10}), "AverageFrom: Range does not overlap."},
        {"t ends before s", &s, CurveOf({1, 2}), "AverageFrom: Range does not overlap."},
        {"t is empty", &s, TCurve(), "AverageFrom: Range does not overlap."},
        {"s is empty", &emptyS, CurveOf({0, 100}), "AverageFrom: Range does not overlap."},
        {"s inside one interval", &s, CurveOf({0, 100}), "AverageFrom: Range is zero."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TCurve avg;
        EXPECT_EQ(avg.AverageFrom(*c.s, c.t), c.message);
        // Even when refused, the target is overwritten with the points of s, so a caller cannot
        // count on its former content.
        EXPECT_EQ(Ys(avg), Ys(*c.s)); // a plain copy of s
    }
}

// Source and target are the same object here. Means taken from values already replaced would
// differ, so the result is compared with an average written to a separate curve.
TEST(TCurve, AverageFromItselfReadsTheOriginalValues) {
    TCurve s = CurveOf({0, 1, 2, 3, 4, 5, 6}, {0, 10, 20, 30, 40, 50, 60});
    s.SetXMinMax();
    TCurve expected;
    // This has to run before the call on s itself, which overwrites the values it reads.
    ASSERT_EQ(expected.AverageFrom(s, CurveOf({0, 3, 6})), "");
    EXPECT_EQ(s.AverageFrom(s, CurveOf({0, 3, 6})), "");
    EXPECT_EQ(Ys(s), Ys(expected));
}

// A backward step in X is cut away with all that follows it, provided this removes no more than
// maxItemsToCut points. In the first case the step from 5 to 3 costs two points, which 4 allows.
// In the second the step from 3 to 1 would cost six, so the curve stays whole. A limit of 0
// switches the cut off.
TEST(TCurve, CutNonMonotoneEndRemovesABackwardTail) {
    const struct {
        std::vector<double> xs;
        std::int32_t maxItemsToCut;
        std::vector<double> kept;
    } cases[] = {
        {{1, 2, 3, 4, 5, 3, 4}, 4, {1, 2, 3, 4, 5}},
        {{1, 2, 3, 1, 5, 6, 7, 8, 9}, 4, {1, 2, 3, 1, 5, 6, 7, 8, 9}}, // backward step too early
        {{1, 2, 3, 2, 1}, 4, {1, 2, 3}},                               // cut at the lowest backward step
        {{5, 1}, 4, {5}},
        {{1, 2, 3, 4, 5, 3, 4}, 0, {1, 2, 3, 4, 5, 3, 4}},
        {{3}, 4, {3}},
        {{1, 2, 3, 2}, 1, {1, 2, 3}},
        {{1, 2, 1, 2, 3}, 1, {1, 2, 1, 2, 3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.xs));
        TCurve curve = CurveOf(c.xs);
        curve.CutNonMonotoneEnd(c.maxItemsToCut);
        EXPECT_EQ(Xs(curve), c.kept);
        // Only Count has to shrink; the array may stay longer, but never shorter.
        EXPECT_LE(static_cast<std::size_t>(curve.Count), curve.Item.size());
    }
}

// Assign copies points, settings and gaps, but YMin, FirstItemToUse and XShift stay with the
// target. The target gets negative values for these three beforehand, so that an accidental copy
// would be noticed. A new field needs a decision on which of the two groups it belongs to.
TEST(TCurve, AssignCopiesInOrderAndLeavesTheSourceAlone) {
    TCurve b = CurveOf({1, 2}, {3, 4});
    b.DXMain = 0.5;
    b.Visible = false;
    b.Color = 0xFF;
    b.Path = "/data/pv.csv";
    b.XType = "Time";
    b.YType = "P";
    b.WattsPerUnit = 1000;
    b.ValueColumn = {3, 4};
    b.NumberOfValueColumns = 2;
    b.HourColumn = 4;
    b.TimeZone = -5;
    b.XMin = 1;
    b.XMax = 2;
    b.YMin = 3;
    b.YMax = 4;
    b.Separators = ";";
    b.OK = true;
    b.MinTimeSteps = 60;
    b.MissingData = {{1, 2}};
    b.MissingDataCount = 1;
    b.DateToAdd = 45000;
    b.SaveFormatUsesTime = true;
    b.SaveFormatSeparator = "\t";
    b.SaveFormatPrecision = 6;
    b.FirstItemToUse = 7;
    b.XShift = 9;

    TCurve a;
    a.YMin = -1;
    a.FirstItemToUse = -2;
    a.XShift = -3;
    a.Assign(b);
    EXPECT_EQ(Xs(a), Xs(b));
    EXPECT_EQ(Ys(a), Ys(b));
    EXPECT_EQ(a.DXMain, 0.5);
    EXPECT_FALSE(a.Visible);
    EXPECT_EQ(a.Color, 0xFFu);
    EXPECT_EQ(a.Path, b.Path);
    EXPECT_EQ(a.WattsPerUnit, 1000.0f);
    EXPECT_EQ(a.ValueColumn, b.ValueColumn);
    EXPECT_EQ(a.HourColumn, 4);
    EXPECT_EQ(a.TimeZone, -5);
    EXPECT_EQ(a.XMax, 2);
    EXPECT_EQ(a.Separators, ";");
    EXPECT_TRUE(a.OK);
    EXPECT_EQ(a.MinTimeSteps, 60);
    ASSERT_EQ(a.MissingDataCount, 1);
    ASSERT_EQ(a.MissingData.size(), 1u);
    EXPECT_EQ(a.MissingData[0].XEnd, 2);
    EXPECT_EQ(a.DateToAdd, 45000);
    EXPECT_TRUE(a.SaveFormatUsesTime);
    EXPECT_EQ(a.SaveFormatSeparator, "\t");
    EXPECT_EQ(a.SaveFormatPrecision, 6);
    EXPECT_EQ(a.YMin, -1);
    EXPECT_EQ(a.FirstItemToUse, -2);
    EXPECT_EQ(a.XShift, -3);
    // The source is looked at again to show that copying moved nothing out of it.
    EXPECT_EQ(b.Count, 2);
    EXPECT_EQ(b.YMin, 3);

    // Assigning a curve to itself must not empty the points before they are copied.
    a.Assign(a);
    EXPECT_EQ(Ys(a), Ys(b));
}

// An empty source is a special case: the points are dropped and Path, OK and MinTimeSteps are
// taken over, but the gaps, DateToAdd and the save format of the target remain. Copying these
// unconditionally would lose the user-visible save settings of the target.
TEST(TCurve, AssignFromAnEmptyCurveKeepsGapsDateAndSaveSettings) {
    TCurve a = CurveOf({1, 2, 3});
    a.DateToAdd = 45000;
    a.SaveFormatPrecision = 7;
    a.SaveFormatSeparator = ";";
    a.MissingDataCount = 1;
    a.MissingData = {{1, 2}};
    TCurve b;
    b.Path = "new";
    b.OK = false;
    b.MinTimeSteps = 30;
    a.OK = true;
    a.Assign(b);
    EXPECT_EQ(a.Count, 0);
    EXPECT_TRUE(a.Item.empty());
    EXPECT_EQ(a.Path, "new");
    EXPECT_FALSE(a.OK);
    EXPECT_EQ(a.MinTimeSteps, 30);
    EXPECT_EQ(a.DateToAdd, 45000);
    EXPECT_EQ(a.SaveFormatPrecision, 7);
    EXPECT_EQ(a.SaveFormatSeparator, ";");
    EXPECT_EQ(a.MissingDataCount, 1);
}

// The extremes of X and Y sit at different indices, and the Y extremes lie inside the array, so
// looking at the end points alone would fail. An empty curve has no extremes, and its old limits
// stay as they were.
TEST(TCurve, RangesWidenOverAllPoints) {
    TCurve c = CurveOf({3, -1, 7, 2}, {5, 9, -4, 0});
    c.SetXMinMax();
    c.SetYMinMax();
    EXPECT_EQ(c.XMin, -1);
    EXPECT_EQ(c.XMax, 7);
    EXPECT_EQ(c.YMin, -4);
    EXPECT_EQ(c.YMax, 9);
    TCurve empty;
    empty.XMin = 11;
    empty.YMax = 12;
    empty.SetXMinMax();
    empty.SetYMinMax();
    EXPECT_EQ(empty.XMin, 11);
    EXPECT_EQ(empty.YMax, 12);
}

namespace {

// Times are counted in days, and a day has 1440 minutes.
constexpr double FiveMinutes = 5.0 / 1440.0;

// Times every five minutes from 6:00 on 1 July 2024, as a loader builds them (date plus time of day).
std::vector<double> FiveMinuteTimes(int from, int to) {
    std::vector<double> xs;
    for (int i = from; i < to; ++i) {
        // The 360 is 6:00 in minutes, so i = 0 gives .25 of a day and i = 168 gives 20:00. With
        // the large date part added, the steps between neighbours carry rounding errors, which is
        // why they are compared with AlmostEqual rather than ==.
        xs.push_back(45474.0 + (360.0 + 5.0 * i) / 1440.0);
    }
    return xs;
}

std::vector<double> Join(std::vector<double> a, const std::vector<double>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The gap analysis in its literal form: every histogram entry is compared with every step.
void LiteralDataHoles(const std::vector<double>& xs, double& dxMain, std::vector<TDataHole>& holes) {
    struct Entry {
        int Number;
        double Value;
    };
    std::vector<Entry> hist;
    for (std::size_t i = 0; i + 1 < xs.size(); ++i) {
        const double step = xs[i + 1] - xs[i];
        bool found = false;
        for (Entry& e : hist) {
            // The loop goes on after a match on purpose: a step can lie within the tolerance of
            // two entries and is then counted in both.
            if (AlmostEqual(step, e.Value, 8)) {
                ++e.Number;
                found = true;
            }
        }
        if (!found) {
            // An entry keeps the first step that opened it as its value; later matches raise the
            // number but do not shift the value.
            hist.push_back({1, step});
        }
    }
    std::size_t best = 0;
    for (std::size_t e = 0; e < hist.size(); ++e) {
        // With >= the later entry wins a tie: steps 5, 5, 10, 10 give two entries of two, and 10
        // becomes the main step.
        if (hist[e].Number >= hist[best].Number) {
            best = e;
        }
    }
    dxMain = hist[best].Value;
    for (std::size_t i = 0; i + 1 < xs.size(); ++i) {
        // Any step unlike the main one is a hole, shorter ones included, so a repeated time with
        // step 0 is listed too.
        if (!AlmostEqual(xs[i + 1] - xs[i], dxMain, 8)) {
            holes.push_back({xs[i], xs[i + 1]});
        }
    }
}

} // namespace

TEST(TCurveDataHoles, FindsTheMainStepAndTheGaps) {
    const std::vector<double> day = FiveMinuteTimes(0, 30);
    std::vector<double> oneMissing = day;
    // Without the point at index 10, its neighbours at 9 and 10 are ten minutes apart.
    oneMissing.erase(oneMissing.begin() + 10);
    std::vector<double> doubled = day;
    // The copy goes in front of the original, so indices 5 and 6 hold the same time.
    doubled.insert(doubled.begin() + 5, day[5]);
    std::vector<double> lastGap = FiveMinuteTimes(0, 10);
    lastGap.push_back(lastGap.back() + 3 * FiveMinutes);
    const std::vector<double> night = Join(FiveMinuteTimes(0, 168), FiveMinuteTimes(288, 300)); // 20:00 to 06:00
    const std::vector<double> tie = {0, 5, 10, 20, 30};                                         // 5, 5, 10, 10
    const std::vector<double> zeroMain = {1, 1, 1, 2};
    const struct {
        const char* what;
        std::vector<double> xs;
        double dxMain;
        std::vector<std::pair<std::size_t, std::size_t>> holes; // indices of XStart and XEnd
    } cases[] = {
        {"one point missing", oneMissing, FiveMinutes, {{9, 10}}},
        {"a night without data", night, FiveMinutes, {{167, 168}}},
        {"the same time twice", doubled, FiveMinutes, {{5, 6}}},
        {"a gap between the last two points", lastGap, FiveMinutes, {{9, 10}}},
        {"a tie goes to the later step", tie, 10, {{0, 1}, {1, 2}}},
        {"a main step of zero", zeroMain, 0, {{2, 3}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TCurve curve = CurveOf(c.xs);
        curve.AnalyzeDataHoles();
        EXPECT_TRUE(AlmostEqual(curve.DXMain, c.dxMain, 8)) << curve.DXMain;
        ASSERT_EQ(curve.MissingDataCount, static_cast<std::int32_t>(c.holes.size()));
        ASSERT_EQ(curve.MissingData.size(), c.holes.size());
        // Borders are looked up by index in the input and compared exactly, because a hole takes
        // over X values of points without any calculation.
        for (std::size_t h = 0; h < c.holes.size(); ++h) {
            EXPECT_EQ(curve.MissingData[h].XStart, c.xs[c.holes[h].first]) << h;
            EXPECT_EQ(curve.MissingData[h].XEnd, c.xs[c.holes[h].second]) << h;
        }
    }
}

// Two points give a single step, which says nothing about a usual step. The old step and the gaps
// already stored must then stay.
TEST(TCurveDataHoles, FewerThanThreePointsChangeNothing) {
    TCurve c = CurveOf({1, 5});
    c.DXMain = 0.25;
    c.MissingData = {{7, 8}};
    c.MissingDataCount = 1;
    c.AnalyzeDataHoles();
    EXPECT_EQ(c.DXMain, 0.25);
    ASSERT_EQ(c.MissingDataCount, 1);
    EXPECT_EQ(c.MissingData[0].XStart, 7);
}

// The steps 1, 1, 2 make 1 the main step and 2 to 4 the gap, which goes behind the one already
// stored. MissingDataCount has to grow along with the vector.
TEST(TCurveDataHoles, NewGapsAreAppended) {
    TCurve c = CurveOf({0, 1, 2, 4});
    c.MissingData = {{-2, -1}};
    c.MissingDataCount = 1;
    c.AnalyzeDataHoles();
    ASSERT_EQ(c.MissingDataCount, 2);
    EXPECT_EQ(c.MissingData[0].XStart, -2);
    EXPECT_EQ(c.MissingData[1].XStart, 2);
    EXPECT_EQ(c.MissingData[1].XEnd, 4);
}

TEST(TCurveDataHoles, MatchesTheLiteralHistogramOnStepsNearTheTolerance) {
    // Step widths within and just beyond 1E-8 of each other, so that one step can equal two entries.
    const double widths[] = {1, 1 + 0.6e-8, 1 + 1.2e-8, 1 - 0.7e-8, 1 + 2e-8, 2, 0, 1e-9, 3, Inf, NaN};
    std::mt19937 rng(5);
    for (int round = 0; round < 3000; ++round) {
        const int n = std::uniform_int_distribution<int>(3, 40)(rng);
        // Only the first kinds entries of widths are drawn, so the order of that table matters: 1
        // gives equal steps throughout, 10 lets Inf in and 11 adds NaN. After an infinite step the
        // following differences are not numbers either.
        const int kinds = std::uniform_int_distribution<int>(1, 11)(rng);
        // Starting at 45000 instead of 0 adds the rounding of real dates to the steps.
        std::vector<double> xs = {std::uniform_int_distribution<int>(0, 1)(rng) == 0 ? 0.0 : 45000.0};
        for (int i = 1; i < n; ++i) {
            xs.push_back(xs.back() + widths[std::uniform_int_distribution<int>(0, kinds - 1)(rng)]);
        }
        double dxMain = 0;
        std::vector<TDataHole> holes;
        LiteralDataHoles(xs, dxMain, holes);
        TCurve c = CurveOf(xs);
        c.AnalyzeDataHoles();
        SCOPED_TRACE(::testing::PrintToString(xs));
        // The main step must be the very same number as in the literal form, not just a close one,
        // since the choice of entry is what is being tested. Two not-a-number results count as
        // agreement, which == alone would deny.
        ASSERT_TRUE(c.DXMain == dxMain || (std::isnan(c.DXMain) && std::isnan(dxMain)));
        ASSERT_EQ(c.MissingData.size(), holes.size());
        for (std::size_t h = 0; h < holes.size(); ++h) {
            ASSERT_TRUE(c.MissingData[h].XStart == holes[h].XStart || std::isnan(holes[h].XStart));
        }
    }
}
