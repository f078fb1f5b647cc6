// Sorting: the fast sort must give exactly the permutation of the classic exchange sort.
#include "My/curve.h"

#include <gtest/gtest.h>

#include <limits>
#include <random>
#include <vector>

using namespace sunvera;

namespace {

// The exchange sort the curve's order is defined by, in its literal two-loop form.
void ExchangeSort(std::vector<TCurveItem>& p) {
    // The bound is written i + 1 < size() because size() is unsigned: with an empty vector, size()
    // - 1 would wrap to a huge number and the loop would read past the end.
    for (std::size_t i = 0; i + 1 < p.size(); ++i) {
        for (std::size_t j = i + 1; j < p.size(); ++j) {
            // The strict comparison leaves equal X alone, and a not-a-number X on either side
            // compares false, so it stays where it is. Equal points can still change order, since
            // a swap carries p[i] across the points in between.
            if (p[i].X > p[j].X) {
                std::swap(p[i], p[j]);
            }
        }
    }
}

TCurve CurveOf(const std::vector<double>& xs) {
    TCurve c;
    for (std::size_t i = 0; i < xs.size(); ++i) {
        // Y holds the original index, which tells points with equal X apart after sorting.
        c.AddItem(xs[i], static_cast<double>(i));
    }
    return c;
}

// The y values (the original positions) in point order.
std::vector<double> Ys(const std::vector<TCurveItem>& p, std::size_t n) {
    std::vector<double> ys;
    for (std::size_t i = 0; i < n; ++i) {
        ys.push_back(p[i].Y);
    }
    return ys;
}

} // namespace

// Worked by hand: X 2,1,2,1 with Y a,b,cc,d. The first pass swaps the first two points, giving
// b,a,cc,d; the second swaps a with d, giving b,d,cc,a. The two points at X=2 end reversed, which
// a stable sort would not do.
TEST(TCurveSort, EqualXKeepTheExchangeSortOrder) {
    TCurve c;
    const double a = 10, b = 20, cc = 30, d = 40;
    c.AddItem(2, a);
    c.AddItem(1, b);
    c.AddItem(2, cc);
    c.AddItem(1, d);
    c.Sort();
    ASSERT_EQ(c.Count, 4);
    const double xs[] = {1, 1, 2, 2};
    const double ys[] = {b, d, cc, a};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(c.Item[i].X, xs[i]) << i;
        EXPECT_EQ(c.Item[i].Y, ys[i]) << i;
        EXPECT_TRUE(c.Item[i].Valid) << i;
    }
}

TEST(TCurveSort, SmallCasesMatchTheExchangeSort) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const std::vector<std::vector<double>> cases = {
        {},
        {5},
        {1, 2, 2, 3},          // already in order: nothing moves
        {3, 2, 1},             // distinct
        {2, 2, 2, 1},          // equal run before a smaller point
        {1, 0, 1, 0, 1, 0},    // alternating
        {3, 3, 1, 3, 2, 3, 1}, // runs split by smaller points of two values
        {1, nan, 0},           // not-a-number points keep their places
        {nan, 2, 1, nan, 2, 1},
        {0.0, -0.0, -1, 0.0}, // -0 equals 0
        {inf, -inf, 1, inf, -inf},
    };
    for (const auto& xs : cases) {
        SCOPED_TRACE(::testing::PrintToString(xs));
        TCurve c = CurveOf(xs);
        // The copy has to be taken before Sort, so that both sorts start from the same order.
        std::vector<TCurveItem> expected = c.Item;
        ExchangeSort(expected);
        c.Sort();
        ASSERT_EQ(c.Count, static_cast<std::int32_t>(xs.size()));
        // Comparing Y shows the permutation itself. Comparing X would miss swapped duplicates and
        // would fail on not-a-number, which is unequal to itself.
        EXPECT_EQ(Ys(c.Item, xs.size()), Ys(expected, xs.size()));
    }
}

TEST(TCurveSort, RandomArraysRichInDuplicatesMatchTheExchangeSort) {
    std::mt19937 rng(20240611);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (int round = 0; round < 20000; ++round) {
        const int n = std::uniform_int_distribution<int>(0, 24)(rng);
        // At most 6 different values over up to 24 points make long runs of equal X likely.
        const int distinct = std::uniform_int_distribution<int>(1, 6)(rng);
        const bool withNaN = round % 10 == 0;
        const bool nearlySorted = round % 3 == 0;
        std::vector<double> xs;
        for (int i = 0; i < n; ++i) {
            double x = std::uniform_int_distribution<int>(0, distinct - 1)(rng);
            if (nearlySorted) {
                // Integer division gives rising triples 0,0,0,1,1,1, and about one point in six is
                // lowered by one: i = 7 gives 2 or 1.
                x = i / 3 + (std::uniform_int_distribution<int>(0, 5)(rng) == 0 ? -1 : 0);
            }
            if (withNaN && std::uniform_int_distribution<int>(0, 6)(rng) == 0) {
                x = nan;
            }
            xs.push_back(x);
        }
        TCurve c = CurveOf(xs);
        std::vector<TCurveItem> expected = c.Item;
        ExchangeSort(expected);
        c.Sort();
        ASSERT_EQ(Ys(c.Item, xs.size()), Ys(expected, xs.size())) << ::testing::PrintToString(xs);
    }
}

TEST(TCurveSort, SortsOnlyTheCountedPointsAndKeepsTheArrayLength) {
    TCurve c = CurveOf({3, 1, 2});
    // Count stays 3 while the array grows to 100. The X of -5 at index 3 would move to the front
    // if the sort went by the array length.
    c.Item.resize(100);
    c.Item[3] = {-5, 99, true};
    c.Sort();
    ASSERT_EQ(c.Item.size(), 100u);
    EXPECT_EQ(c.Item[0].X, 1);
    EXPECT_EQ(c.Item[1].X, 2);
    EXPECT_EQ(c.Item[2].X, 3);
    EXPECT_EQ(c.Item[3].X, -5);
}

TEST(TCurveSort, LargeReversedInputWithDuplicatesMatchesTheExchangeSort) {
    // Newest-first logger files with a doubled hour: long chains and many equal pairs.
    std::vector<double> xs;
    for (int i = 1500; i > 0; --i) {
        // Integer division again: 1500 gives 750, then 1499 and 1498 both give 749, down to a
        // single 0 for i = 1.
        xs.push_back(i / 2);
    }
    TCurve c = CurveOf(xs);
    std::vector<TCurveItem> expected = c.Item;
    ExchangeSort(expected);
    c.Sort();
    EXPECT_EQ(Ys(c.Item, xs.size()), Ys(expected, xs.size()));
}
