// The diagram's axes: steps, snapping, grid, ticks, labels and their fitting, time axes, titles.
#include "diagram_fixture.h"
TEST_F(DiagramTest, WorkedYAxisExample) {
    FillLine(curve, 0, 1, 10, [](double x) { return 1000 * x; });
    diagram.Show(canvas);
    ASSERT_TRUE(messages.Messages.empty());
    EXPECT_NEAR(diagram.Yanf, -100, 1e-9);
    EXPECT_NEAR(diagram.Yend, 1200, 1e-9);
    EXPECT_NEAR(diagram.HDY(), 500, 1e-9);
    EXPECT_NEAR(diagram.DY(), 100, 1e-9);
    EXPECT_EQ(diagram.Y1, 2);
    EXPECT_EQ(diagram.Y2, 500 - 20 - 20 - 2);

    const std::vector<TCanvasCall> labels = YLabels();
    ASSERT_EQ(labels.size(), 3u);
    EXPECT_EQ(labels[0].Text, "0");
    EXPECT_EQ(labels[1].Text, "500");
    EXPECT_EQ(labels[2].Text, "1.00e3");
    // Label box: right edge half a text height left of the plot, vertically centred on its row.
    const double fy = (diagram.Y2 - diagram.Y1) / (diagram.Yend - diagram.Yanf);
    const int ys500 = diagram.Y2 - static_cast<int>(600 * fy);
    EXPECT_EQ(labels[1].X1, diagram.X1 - 30 - 10);
    EXPECT_EQ(labels[1].Y1, ys500 - 10);
    // The widest label ("1.00e3", 60 px) plus half a text height sets the margin.
    EXPECT_EQ(diagram.YLabelWidth, 70);
    EXPECT_EQ(diagram.X1, 72);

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
    diagram.XLabelNachkommastellen = 1;
    FillLine(curve, 0, 1, 10, [](double x) { return x; });
    diagram.Show(canvas);
    ASSERT_TRUE(messages.Messages.empty());
    EXPECT_NEAR(diagram.Xanf, -0.1, 1e-12);
    EXPECT_NEAR(diagram.Xend, 1.2, 1e-12);
    EXPECT_NEAR(diagram.HDX(), 0.5, 1e-12);
    EXPECT_NEAR(diagram.DX(), 0.1, 1e-12);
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
    EXPECT_EQ(texts, (std::vector<std::string>{"0 %", "50 %", "100 %"}));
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
    size_t gridLines;
};

} // namespace

TEST_F(DiagramTest, TimeAxes) {
    const std::vector<std::string> noDates;
    const TTimeAxisCase cases[] = {
        {"10 hours",
         6 + 1.0 / 6,
         16 + 1.0 / 6,
         1.0 / 6,
         false,
         1.0 / 24,
         1.0 / 48,
         6,
         {"7:00", "8:00", "9:00", "10:00", "11:00", "12:00", "13:00", "14:00", "15:00"},
         noDates,
         19},
        {"3 days", 6, 76, 1, true, 1, 0.5, 0, {"0:00", "0:00"}, {"2019-08-09", "2019-08-10"}, 5},
        {"40 days",
         7.2,
         40 * 24 + 7.2,
         6,
         true,
         7,
         1,
         0,
         {"0:00", "0:00", "0:00", "0:00", "0:00"},
         {"2019-08-15", "2019-08-22", "2019-08-29", "2019-09-05", "2019-09-12"},
         39},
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
        EXPECT_NEAR(diagram.HDX(), c.expectedHdx, 1e-12);
        EXPECT_NEAR(diagram.DX(), c.expectedDx, 1e-12);
        EXPECT_NEAR(diagram.Xanf, day + c.expectedXanfHours / 24, 1e-9);
        EXPECT_EQ(XLabelTexts(), c.timeLabels);
        EXPECT_EQ(LinesIn(clGrey, true).size(), c.gridLines);

        std::vector<std::string> dates;
        for (const TCanvasCall& t : canvas.CallsOf(TCanvasOp::TextOut)) {
            if (t.Font.Orientation == 900) {
                dates.push_back(t.Text);
                // Upright below the time label, centred on the tick.
                const int w = static_cast<int>(t.Text.size()) * TRecordingCanvas::CharWidth(t.Font.Size);
                EXPECT_EQ(t.Y1, diagram.Y2 + w + diagram.TH());
            }
        }
        EXPECT_EQ(dates, c.dateLabels);
        // Room below the plot: the upright date and the time label.
        const int dateRoom = c.useDate ? 10 * TRecordingCanvas::CharWidth(diagram.LabelFont.Size) : 0;
        EXPECT_EQ(diagram.XLabelHeight, dateRoom + diagram.TH());
        EXPECT_EQ(canvas.Font.Orientation, 0);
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
    diagram.XLabelNachkommastellen = 10;
    FillLine(curve, 0, 1, 10, [](double x) { return x; });
    diagram.Show(narrow);
    ASSERT_TRUE(messages.Messages.empty());
    const double fx = (diagram.X2 - diagram.X1) / (diagram.Xend - diagram.Xanf);
    const double room = 0.7 * fx * diagram.HDX();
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

TEST_F(DiagramTest, YLabelNextToTheYTitleIsLeftOut) {
    // Fixed ends 0 … 1053 put the label 1000 at row 25, within the height of the y title at the
    // top of the plot.
    diagram.AutoYanf = diagram.AutoYend = false;
    diagram.Yanf = 0;
    diagram.Yend = 1053;
    FillLine(curve, 0, 1, 10, [](double x) { return 1000 * x; });
    diagram.Show(canvas);
    ASSERT_TRUE(messages.Messages.empty());
    // No title height is known while the first drawing measures, so the label widens the margin;
    // by the time the labels are written the title has been drawn and the label is left out.
    EXPECT_EQ(diagram.YLabelWidth, 60 + 10);
    EXPECT_FALSE(canvas.Wrote("1.00e3"));
    EXPECT_TRUE(canvas.Wrote("500"));
    EXPECT_EQ(diagram.YLabelY, diagram.Y1);
    EXPECT_EQ(diagram.YLabelHeight, TRecordingCanvas::LineHeight(diagram.NameFont.Size));

    canvas.Clear();
    diagram.Show(canvas);
    EXPECT_FALSE(canvas.Wrote("1.00e3"));
    EXPECT_EQ(diagram.YLabelWidth, 30 + 10);
}

TEST_F(DiagramTest, AxisTitlesAreCentred) {
    diagram.XAxisTitle = "Time";
    diagram.YAxisTitle = "kW";
    FillLine(curve, 0, 1, 10, [](double x) { return 1000 * x; });
    diagram.Show(canvas);
    const int nameChar = TRecordingCanvas::CharWidth(diagram.NameFont.Size);
    const TCanvasCall x = canvas.TextCall("Time");
    EXPECT_EQ(x.X1, diagram.X1 + (diagram.X2 - diagram.X1 - 4 * nameChar) / 2);
    EXPECT_EQ(x.Y1, diagram.Y2 + diagram.XLabelHeight);
    const TCanvasCall y = canvas.TextCall("kW");
    EXPECT_EQ(y.X1, (diagram.X1 - 2 * nameChar) / 2);
    EXPECT_EQ(y.Y1, diagram.Y1);
    EXPECT_EQ(y.Font.Size, diagram.NameFont.Size);
    // The y title's width (in the 15 pt label font) widens the left margin.
    EXPECT_EQ(diagram.YLabelWidth, 60 + 2 * 10 + 10);
}
