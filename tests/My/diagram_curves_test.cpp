// The diagram's curves: order, pens, the fold of points per pixel column, the stop at a curve
// that runs back in x, and points that are not finite or far outside.
#include "diagram_fixture.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>
#include <map>

using namespace sunvera;

namespace {

// Lowest and highest row per pixel column.
using TColumnExtent = std::map<int, std::pair<int, int>>;

void Widen(TColumnExtent& extent, TCanvasPoint p) {
    auto [it, fresh] = extent.try_emplace(p.X, p.Y, p.Y);
    if (!fresh) {
        it->second.first = std::min(it->second.first, p.Y);
        it->second.second = std::max(it->second.second, p.Y);
    }
}

} // namespace

TEST_F(DiagramTest, CurvesAreDrawnInAddingOrderWithTheirColourAndPenWidthThree) {
    TCurve second;
    curve.Color = clRed;
    second.Color = clBlue;
    FillLine(curve, 0, 1, 10, [](double x) { return x; });
    FillLine(second, 0, 1, 10, [](double x) { return 1 - x; });
    diagram.Add(&second);
    diagram.Show(canvas, messages);
    ASSERT_TRUE(messages.Messages.empty());
    const std::vector<TCanvasCall> lines = canvas.CallsOf(TCanvasOp::Polyline);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].Pen, (TPen{clRed, 3, TPenStyle::Solid, TPenMode::Copy}));
    EXPECT_EQ(lines[1].Pen, (TPen{clBlue, 3, TPenStyle::Solid, TPenMode::Copy}));
    EXPECT_EQ(lines[0].Points.size(), 11u);
    EXPECT_EQ(lines[0].Points.front(), (TCanvasPoint{XS(0), YS(0)}));
    EXPECT_EQ(lines[1].Points.back(), (TCanvasPoint{XS(1), YS(0)}));
    EXPECT_EQ(canvas.Pen.Width, 1);
}

TEST_F(DiagramTest, PointsOnOnePixelColumnFoldIntoTheSamePicture) {
    // 20,000 noisy points on about 900 columns: per column the drawn line must reach exactly as
    // high and as low as the points do, in the same columns, from the same first to the same last.
    const int n = 20000;
    for (int i = 0; i < n; ++i) {
        const double x = static_cast<double>(i) / n;
        curve.AddItem(x, std::sin(40 * x) + 0.3 * std::sin(7777.0 * i));
    }
    diagram.BandPointsPerColumn = 1e9; // lines, not a band
    diagram.Show(canvas, messages);
    ASSERT_TRUE(messages.Messages.empty());
    const std::vector<TCanvasCall> lines = canvas.CallsOf(TCanvasOp::Polyline);
    ASSERT_EQ(lines.size(), 1u);
    const std::vector<TCanvasPoint>& drawn = lines[0].Points;

    TColumnExtent expected, got;
    for (int i = 0; i < curve.Count; ++i) {
        Widen(expected, {XS(curve.Item[i].X), YS(curve.Item[i].Y)});
    }
    std::map<int, int> perColumn;
    for (size_t i = 0; i < drawn.size(); ++i) {
        Widen(got, drawn[i]);
        ++perColumn[drawn[i].X];
        if (i > 0) {
            EXPECT_GE(drawn[i].X, drawn[i - 1].X);
        }
    }
    EXPECT_EQ(got, expected);
    for (const auto& [column, count] : perColumn) {
        EXPECT_LE(count, 4) << "column " << column;
    }
    EXPECT_EQ(drawn.front(), (TCanvasPoint{XS(curve.Item[0].X), YS(curve.Item[0].Y)}));
    EXPECT_EQ(drawn.back(), (TCanvasPoint{XS(curve.Item[n - 1].X), YS(curve.Item[n - 1].Y)}));
    EXPECT_LT(drawn.size(), 4000u);
}

TEST_F(DiagramTest, CurveGoingBackInXStopsTheDrawingThere) {
    TCurve second;
    FillLine(second, 0, 3, 3, [](double x) { return x; });
    Fill(curve, {{0, 0}, {1, 1}, {2, 2}, {1.5, 3}, {3, 2}});
    diagram.Add(&second);
    diagram.Show(canvas, messages);
    ASSERT_EQ(messages.Messages.size(), 1u);
    EXPECT_EQ(messages.Messages[0].Text,
              "The curve is not continuously in x\r\r(There is an X-value smaller than the previous one.)");
    EXPECT_EQ(messages.Messages[0].Title, "Error");
    // The backward segment is drawn, nothing after it and no second curve.
    const std::vector<TCanvasCall> lines = canvas.CallsOf(TCanvasOp::Polyline);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].Points.back(), (TCanvasPoint{XS(1.5), YS(3)}));
    EXPECT_EQ(lines[0].Points.size(), 4u);
}

TEST_F(DiagramTest, PointsOutsideTheXRangeNeitherDrawNorStop) {
    diagram.AutoXStart = diagram.AutoXEnd = false;
    diagram.XStart = 1;
    diagram.XEnd = 5;
    Fill(curve, {{0, 0}, {-1, 1}, {2, 2}, {3, 3}, {7, 0}, {4, 4}});
    diagram.Show(canvas, messages);
    EXPECT_TRUE(messages.Messages.empty());
    const std::vector<TCanvasCall> lines = canvas.CallsOf(TCanvasOp::Polyline);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].Points, (std::vector<TCanvasPoint>{{XS(2), YS(2)}, {XS(3), YS(3)}}));
}

TEST_F(DiagramTest, PointsThatAreNotFiniteAreSkipped) {
    constexpr double inf = std::numeric_limits<double>::infinity();
    Fill(curve, {{0, 0}, {1, NAN}, {2, 10}, {inf, 5}, {3, -inf}, {4, 20}});
    diagram.Show(canvas, messages);
    EXPECT_TRUE(messages.Messages.empty());
    EXPECT_EQ(diagram.YMin, 0);
    EXPECT_EQ(diagram.YMax, 20);
    EXPECT_EQ(diagram.XMax, 4);
    const std::vector<TCanvasCall> lines = canvas.CallsOf(TCanvasOp::Polyline);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].Points, (std::vector<TCanvasPoint>{{XS(0), YS(0)}, {XS(2), YS(10)}, {XS(4), YS(20)}}));
}

TEST_F(DiagramTest, FarOutsidePointsAreClampedIntoTheIntegerRange) {
    diagram.AutoYStart = diagram.AutoYEnd = false;
    diagram.YStart = 0;
    diagram.YEnd = 10;
    Fill(curve, {{0, 1}, {1, 1e300}, {2, -1e300}, {3, 1}});
    diagram.Show(canvas, messages);
    EXPECT_TRUE(messages.Messages.empty());
    const std::vector<TCanvasCall> lines = canvas.CallsOf(TCanvasOp::Polyline);
    ASSERT_EQ(lines.size(), 1u);
    ASSERT_EQ(lines[0].Points.size(), 4u);
    EXPECT_EQ(lines[0].Points[1].Y, INT_MIN);
    EXPECT_EQ(lines[0].Points[2].Y, INT_MAX);
}

TEST_F(DiagramTest, DenseCurvesAreBandsAndTheTopCurveIsDrawnLast) {
    // 20,000 points on about 900 columns: each curve a pale band per column, edged by its highest
    // and lowest line; the measured curve (TopCurve) above the expected one though added first.
    TCurve expected;
    expected.Color = clRed;
    curve.Color = clBlue;
    for (int i = 0; i < 20000; ++i) {
        const double x = i / 20000.0;
        curve.AddItem(x, std::sin(40 * x) + 0.3 * std::sin(7777.0 * i));
        expected.AddItem(x, 1.2 * std::sin(40 * x));
    }
    diagram.Add(&expected);
    diagram.TopCurve = &curve;
    diagram.Legend = {{"Measured", clBlue}, {"Expected", clRed}};
    diagram.Show(canvas, messages);
    ASSERT_TRUE(messages.Messages.empty());

    std::map<TColor, int> fills;
    for (const TCanvasCall& c : canvas.CallsOf(TCanvasOp::FillRect)) {
        ++fills[c.Brush.Color];
        EXPECT_EQ(c.X2 - c.X1, 1);
    }
    // One pale column per pixel column that holds points.
    const int columns = XS(curve.Item[curve.Count - 1].X) - XS(0) + 1;
    EXPECT_EQ(fills[0xFFB3B3], columns) << "pale blue";
    EXPECT_EQ(fills[0xB3B3FF], columns) << "pale red";
    // All red edges first, then the blue ones; the blue edges reach as high and as low as its
    // points do.
    bool blueSeen = false;
    int drawnHighest = diagram.Y2, drawnLowest = diagram.Y1;
    for (const TCanvasCall& c : canvas.CallsOf(TCanvasOp::Polyline)) {
        blueSeen = blueSeen || c.Pen.Color == clBlue;
        EXPECT_EQ(c.Pen.Color, blueSeen ? clBlue : clRed);
        for (const TCanvasPoint& p : c.Points) {
            if (c.Pen.Color == clBlue) {
                drawnHighest = std::min(drawnHighest, p.Y);
                drawnLowest = std::max(drawnLowest, p.Y);
            }
        }
    }
    EXPECT_TRUE(blueSeen);
    int highest = diagram.Y2, lowest = diagram.Y1;
    for (int i = 0; i < curve.Count; ++i) {
        highest = std::min(highest, YS(curve.Item[i].Y));
        lowest = std::max(lowest, YS(curve.Item[i].Y));
    }
    EXPECT_EQ(drawnHighest, highest);
    EXPECT_EQ(drawnLowest, lowest);
    EXPECT_TRUE(canvas.Wrote("Measured"));
    EXPECT_TRUE(canvas.Wrote("Expected"));
    EXPECT_GT(canvas.TextCall("Measured").Y1, diagram.Y1);
    EXPECT_GT(canvas.TextCall("Measured").X1, diagram.X1);
}

TEST_F(DiagramTest, BarsStandSideBySideFromZero) {
    TCurve second;
    second.Color = clRed;
    curve.Color = clBlue;
    Fill(curve, {{0, 10}, {1, 20}, {2, 30}});
    Fill(second, {{0, 5}, {1, 25}, {2, 15}});
    diagram.Add(&second);
    diagram.Bars = true;
    diagram.ViewSet = true;
    diagram.ViewXanf = 0;
    diagram.ViewXend = 3;
    diagram.Show(canvas, messages);
    ASSERT_TRUE(messages.Messages.empty());
    EXPECT_LE(diagram.YStart, 0);
    const std::vector<TCanvasCall> bars = canvas.CallsOf(TCanvasOp::FillRect);
    ASSERT_EQ(bars.size(), 6u);
    for (size_t i = 0; i < 3; ++i) {
        const TCanvasCall& blue = bars[i];
        const TCanvasCall& red = bars[i + 3];
        EXPECT_EQ(blue.Brush.Color, clBlue);
        EXPECT_EQ(red.Brush.Color, clRed);
        EXPECT_LE(blue.X2, red.X1 + 1) << "side by side";
        EXPECT_EQ(blue.Y2, YS(0) + 1);
        EXPECT_EQ(blue.Y1, YS(curve.Item[i].Y));
    }
}

// The legend takes the corner of the plot where it hides the least of the curves: the upper left
// over a curve that stays low there, another corner over one that fills it.
TEST_F(DiagramTest, TheLegendTakesTheCornerWhereItHidesTheLeastOfTheCurves) {
    const struct {
        const char* shape;
        double (*y)(double);
        bool left, top;
    } cases[] = {
        {"rising: upper left free", [](double x) { return x; }, true, true},
        {"falling: upper right free", [](double x) { return 1 - x; }, false, true},
        {"along the top: lower left free", [](double) { return 0.95; }, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shape);
        TRecordingCanvas drawn(900, 500);
        curve.Init();
        for (int i = 0; i <= 200; ++i) {
            curve.AddItem(i / 200.0, c.y(i / 200.0));
        }
        diagram.Legend = {{"Measured", clBlue}, {"Expected, clipped at 5 kW (before the change)", clRed}};
        // The plot reaches from 0 to the curve's highest value.
        diagram.AutoYStart = diagram.AutoYEnd = false;
        diagram.YStart = 0;
        diagram.YEnd = 1;
        diagram.Show(drawn, messages);
        const std::vector<TCanvasCall> boxes = drawn.CallsOf(TCanvasOp::Rectangle);
        ASSERT_FALSE(boxes.empty());
        const TCanvasCall& box = boxes.back();
        // A box in a corner lies within a few character heights of its two edges.
        EXPECT_EQ(box.X1 - diagram.X1 < diagram.X2 - box.X2, c.left);
        EXPECT_EQ(box.Y1 - diagram.Y1 < diagram.Y2 - box.Y2, c.top);
        for (int i = 0; i <= 200; i += 5) {
            const int x = XS(curve.Item[i].X), y = YS(curve.Item[i].Y);
            EXPECT_FALSE(x > box.X1 && x < box.X2 && y > box.Y1 && y < box.Y2) << "point " << i << " hidden";
        }
    }
}
