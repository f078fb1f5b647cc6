// The diagram's axes: steps, snapping, grid, ticks, labels and their fitting, time axes, titles.
#include "diagram_fixture.h"

using namespace sunvera;
TEST_F(DiagramTest, WorkedYAxisExample) {
    FillLine(curve, 0, 1, 10, [](double x) { return 1000 * x; });
    diagram.Show(canvas);
    ASSERT_TRUE(messages.Messages.empty());
    EXPECT_NEAR(diagram.YStart, -100, 1e-9);
    EXPECT_NEAR(diagram.YEnd, 1200, 1e-9);
    EXPECT_NEAR(diagram.MajorStepY(), 500, 1e-9);
    EXPECT_NEAR(diagram.MinorStepY(), 100, 1e-9);
    // Half a text height above the plot for the top label; no x title, no row for it.
    EXPECT_EQ(diagram.Y1, 2 + 10);
    EXPECT_EQ(diagram.Y2, 500 - 20 - 2);

    // Plain decimals at the major values, and the top grid line (1200) labelled as well.
    const std::vector<TCanvasCall> labels = YLabels();
    ASSERT_EQ(labels.size(), 4u);
    EXPECT_EQ(labels[0].Text, "0");
    EXPECT_EQ(labels[1].Text, "500");
    EXPECT_EQ(labels[2].Text, "1000");
    EXPECT_EQ(labels[3].Text, "1200");
    EXPECT_EQ(labels[3].Y1, diagram.Y1 - 10);
    // Label box: right edge half a text height left of the plot, vertically centred on its row.
    const double fy = (diagram.Y2 - diagram.Y1) / (diagram.YEnd - diagram.YStart);
    const int ys500 = diagram.Y2 - static_cast<int>(600 * fy);
    EXPECT_EQ(labels[1].X1, diagram.X1 - 30 - 10);
    EXPECT_EQ(labels[1].Y1, ys500 - 10);
    // The widest label of any grid line ("-100", "1000": 40 px) plus half a text height.
    EXPECT_EQ(diagram.YLabelWidth, 50);
    EXPECT_EQ(diagram.X1, 52);

    // Dotted grid every 100 inside the plot (0 … 1100), solid grey at the labels.
    const std::vector<TCanvasCall> dotted = LinesIn(clLightGrey, false);
    ASSERT_EQ(dotted.size(), 12u);
    for (const TCanvasCall& c : dotted) {
        EXPECT_EQ(c.Pen.Style, TPenStyle::Dot);
        EXPECT_EQ(c.X1, diagram.X1 + 1);
        EXPECT_EQ(c.X2, diagram.X2 - 1);
    }
    const std::vector<TCanvasCall> solid = LinesIn(clGrey, false);
    ASSERT_EQ(solid.size(), 3u);
    EXPECT_EQ(solid[1].Y1, ys500);
    EXPECT_EQ(solid[1].Pen.Style, TPenStyle::Solid);
}

TEST_F(DiagramTest, WorkedNumberAxisExample) {
    diagram.XLabelDecimals = 1;
    FillLine(curve, 0, 1, 10, [](double x) { return x; });
    diagram.Show(canvas);
    ASSERT_TRUE(messages.Messages.empty());
    EXPECT_NEAR(diagram.XStart, -0.1, 1e-12);
    EXPECT_NEAR(diagram.XEnd, 1.2, 1e-12);
    EXPECT_NEAR(diagram.MajorStepX(), 0.5, 1e-12);
    EXPECT_NEAR(diagram.MinorStepX(), 0.1, 1e-12);
    EXPECT_EQ(XLabelTexts(), (std::vector<std::string>{"  0.0", "  0.5", "  1.0"}));
    const TCanvasCall half = canvas.TextCall("  0.5");
    EXPECT_EQ(half.X1, XS(0.5) - 25); // centred: five characters of 10 px
    // Grid and ticks every 0.1 strictly inside the frame (0 … 1.1), each with two ticks.
    const std::vector<TCanvasCall> grid = LinesIn(clGrey, true);
    ASSERT_EQ(grid.size(), 12u);
    EXPECT_EQ(grid[0].X1, XS(0));
    EXPECT_EQ(grid[0].Y1, diagram.Y1 + 1);
    EXPECT_EQ(grid[0].Y2, diagram.Y2 - 1);
    const std::vector<TCanvasCall> ticks = LinesIn(clBlack, true);
    ASSERT_EQ(ticks.size(), 24u);
    EXPECT_EQ(ticks[0].Y1, diagram.Y2 - 2);
    EXPECT_EQ(ticks[0].Y2, diagram.Y2 - diagram.TickLength - 1);
    EXPECT_EQ(ticks[1].Y1, diagram.Y1 + 1);
    EXPECT_EQ(ticks[1].Y2, diagram.Y1 + diagram.TickLength);
}

TEST_F(DiagramTest, PercentageLabelsOfAnEfficiencyCurve) {
    diagram.ShowYAxisAsPercentage = true;
    diagram.YDigits = 0;
    FillLine(curve, 0, 1, 10, [](double x) { return x; });
    diagram.Show(canvas);
    std::vector<std::string> texts;
    for (const TCanvasCall& c : YLabels()) {
        texts.push_back(c.Text);
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"0 %", "50 %", "100 %", "120 %"}));
}

TEST_F(DiagramTest, YLabelsArePlainDecimalsAtEveryScale) {
    const struct {
        double top;
        std::vector<std::string> labels;
    } cases[] = {
        {0.004, {"0.000", "0.005"}},
        {0.3, {"0.00", "0.05", "0.10", "0.15", "0.20", "0.25", "0.30", "0.35"}},
        // The minor step doubled to 0.02 still needs two decimals.
        {0.5, {"0.00", "0.10", "0.20", "0.30", "0.40", "0.50", "0.58"}},
        {1000, {"0", "500", "1000", "1200"}},
        {900000, {"0", "500000", "1000000"}}, // 1100000 stands too close to 1000000
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.top);
        canvas.Clear();
        curve.Init();
        FillLine(curve, 0, 1, 10, [&](double x) { return c.top * x; });
        diagram.Show(canvas);
        ASSERT_TRUE(messages.Messages.empty());
        std::vector<std::string> texts;
        for (const TCanvasCall& t : YLabels()) {
            EXPECT_EQ(t.Text.find('e'), std::string::npos) << t.Text;
            texts.push_back(t.Text);
        }
        EXPECT_EQ(texts, c.labels);
    }
}

namespace {

struct TTimeAxisCase {
    const char* name;
    double firstHour; // hours after midnight of 8 August 2019
    double lastHour;
    double stepHours;
    bool useDate;
    double expectedHdx, expectedDx; // days
    double expectedXanfHours;
    std::vector<std::string> timeLabels;
    std::vector<std::string> dateLabels;
};

} // namespace

TEST_F(DiagramTest, TimeAxes) {
    const TTimeAxisCase cases[] = {
        // Hourly labels, ticks every half hour; the axis runs from 6:00 to 16:30.
        {"10 hours",
         6 + 1.0 / 6,
         16 + 1.0 / 6,
         1.0 / 6,
         false,
         1.0 / 24,
         1.0 / 48,
         6,
         {"7:00", "8:00", "9:00", "10:00", "11:00", "12:00", "13:00", "14:00", "15:00", "16:00"},
         {}},
        // Every sixth hour, the date once per day below its first labelled tick.
        {"3 days",
         6,
         76,
         1,
         true,
         0.25,
         0.125,
         6,
         // The last tick, 6:00 at the right edge, would leave the image: it has no label.
         {"12:00", "18:00", "0:00", "6:00", "12:00", "18:00", "0:00", "6:00", "12:00", "18:00", "0:00"},
         {"2019-08-08", "2019-08-09", "2019-08-10", "2019-08-11"}},
        // Beyond a month: the days themselves, every seventh one (Mondays), ticks daily.
        {"40 days",
         7.2,
         40 * 24 + 7.2,
         6,
         true,
         7,
         1,
         0,
         {"2019-08-12", "2019-08-19", "2019-08-26", "2019-09-02", "2019-09-09"},
         {}},
    };
    const TDateTime day = EncodeDate(2019, 8, 8);
    for (const TTimeAxisCase& c : cases) {
        SCOPED_TRACE(c.name);
        canvas.Clear();
        curve.Init();
        curve.UseTime = true;
        curve.UseDate = c.useDate;
        for (double h = c.firstHour; h <= c.lastHour + 1e-9; h += c.stepHours) {
            curve.AddItem(day + h / 24, 100 + 50 * std::sin(h));
        }
        diagram.Show(canvas);
        ASSERT_TRUE(messages.Messages.empty());
        EXPECT_NEAR(diagram.MajorStepX(), c.expectedHdx, 1e-12);
        EXPECT_NEAR(diagram.MinorStepX(), c.expectedDx, 1e-12);
        EXPECT_NEAR(diagram.XStart, day + c.expectedXanfHours / 24, 1e-9);
        EXPECT_EQ(XLabelTexts(), c.timeLabels);
        std::vector<std::string> dates;
        for (const TCanvasCall& t : canvas.CallsOf(TCanvasOp::TextOut)) {
            EXPECT_EQ(t.Font.Orientation, 0) << t.Text;
            if (t.Y1 == diagram.Y2 + diagram.LabelTextHeight()) {
                dates.push_back(t.Text);
            }
        }
        EXPECT_EQ(dates, c.dateLabels);
        // Room below the plot: one row of labels, and one for the dates.
        EXPECT_EQ(diagram.XLabelHeight, (c.useDate ? 2 : 1) * diagram.LabelTextHeight());
    }
}

TEST_F(DiagramTest, TimeLabelsAreCentredOnTheirTick) {
    const TDateTime day = EncodeDate(2019, 8, 8);
    curve.UseTime = true;
    FillLine(curve, day + 6.5 / 24, day + 16.5 / 24, 60, [](double x) { return x; });
    diagram.Show(canvas);
    const TCanvasCall noon = canvas.TextCall("12:00");
    EXPECT_EQ(noon.X1, XS(day + 0.5) - 25);
    EXPECT_EQ(noon.Y1, diagram.Y2);
    EXPECT_EQ(noon.Font.Color, clBlack);
}

TEST_F(DiagramTest, XLabelFontShrinksToSeventyPercentOfTheLabelDistance) {
    // 200 px wide: label font 6 pt; fourteen-character labels do not fit between the ticks.
    TRecordingCanvas narrow(200, 300);
    diagram.XLabelDecimals = 10;
    FillLine(curve, 0, 1, 10, [](double x) { return x; });
    diagram.Show(narrow);
    ASSERT_TRUE(messages.Messages.empty());
    const double fx = (diagram.X2 - diagram.X1) / (diagram.XEnd - diagram.XStart);
    const double room = 0.7 * fx * diagram.MajorStepX();
    EXPECT_EQ(diagram.LabelFont.Size, 6);
    EXPECT_LT(diagram.XLabelFont.Size, 6);
    EXPECT_LE(14 * TRecordingCanvas::CharWidth(diagram.XLabelFont.Size), room);
    EXPECT_EQ(narrow.TextCall("  0.5000000000").Font.Size, diagram.XLabelFont.Size);
}

TEST_F(DiagramTest, TimeAxisLabelsNeverGoBelowSevenPoints) {
    TRecordingCanvas narrow(300, 300);
    const TDateTime day = EncodeDate(2019, 8, 8);
    curve.UseTime = true;
    FillLine(curve, day + 6.5 / 24, day + 16.5 / 24, 60, [](double x) { return x; });
    diagram.Show(narrow);
    ASSERT_TRUE(messages.Messages.empty());
    EXPECT_EQ(diagram.LabelFont.Size, 6);
    EXPECT_EQ(diagram.XLabelFont.Size, 7);
    EXPECT_EQ(narrow.TextCall("12:00").Font.Size, 7);
}

TEST_F(DiagramTest, AxisTitlesAreCentred) {
    diagram.XAxisTitle = "Time";
    diagram.YAxisTitle = "Power / kW";
    FillLine(curve, 0, 1, 10, [](double x) { return 1000 * x; });
    diagram.Show(canvas);
    const int nameChar = TRecordingCanvas::CharWidth(diagram.NameFont.Size);
    const TCanvasCall x = canvas.TextCall("Time");
    EXPECT_EQ(x.X1, diagram.X1 + (diagram.X2 - diagram.X1 - 4 * nameChar) / 2);
    EXPECT_EQ(x.Y1, diagram.Y2 + diagram.XLabelHeight);
    // The y title reads upwards at the left edge, centred on the plot's height.
    const TCanvasCall y = canvas.TextCall("Power / kW");
    const int width = 10 * nameChar;
    EXPECT_EQ(y.Font.Orientation, 900);
    EXPECT_EQ(y.X1, diagram.Border);
    EXPECT_EQ(y.Y1, diagram.Y1 + (diagram.Y2 - diagram.Y1 - width) / 2 + width);
    EXPECT_EQ(y.Font.Size, diagram.NameFont.Size);
    // Its height (in the title font) widens the left margin beside the labels.
    const int lineHeight = TRecordingCanvas::LineHeight(diagram.NameFont.Size);
    EXPECT_EQ(diagram.YLabelWidth, 40 + 10 + lineHeight + 5);
    EXPECT_EQ(canvas.Font.Orientation, 0);
}
