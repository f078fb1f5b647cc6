// The diagram's life cycle, its curve list, its sizes and its failure messages.
#include "diagram_fixture.h"

#include <limits>

using namespace sunvera;

// The default of 65535 acts as no limit on the label size: in the size table below, a width of
// 1000 still gives 15 with it.
TEST(TDiagram, StartsWithTheDefaultsOfInit) {
    TDiagram d;
    EXPECT_EQ(d.MaxFontSize, 65535);
    EXPECT_EQ(d.XMax, 1);
    EXPECT_EQ(d.YMax, 1);
    EXPECT_TRUE(d.ShowYAxisAsPercentage);
    EXPECT_FALSE(d.AutoXStart || d.AutoXEnd || d.AutoYStart || d.AutoYEnd);
    EXPECT_EQ(d.UseCurve, nullptr);
    EXPECT_EQ(d.CurveCount, 0);
}

// Each value set here differs from its default or from empty, so the test can tell what Init
// resets from what it keeps: MaxFontSize goes from 18 back to 65535, while XStart stays 3.
TEST(TDiagram, InitKeepsFlagsEndsAndTitlesButEmptiesTheCurves) {
    TCurve c;
    TDiagram d;
    d.AutoXStart = true;
    d.XStart = 3;
    d.XAxisTitle = "t / h";
    d.MaxFontSize = 18;
    d.Add(&c);
    d.Init();
    EXPECT_TRUE(d.AutoXStart);
    EXPECT_EQ(d.XStart, 3);
    EXPECT_EQ(d.XAxisTitle, "t / h");
    EXPECT_EQ(d.MaxFontSize, 65535);
    EXPECT_EQ(d.CurveCount, 0);
    EXPECT_TRUE(d.CurveNo.empty());
}

// Adding a curve again neither duplicates it nor moves it to the end: a, b, a leaves {a, b}. The
// count and the list are checked together because they must agree.
TEST(TDiagram, AddKeepsOneEntryPerCurveInAddingOrder) {
    TCurve a, b;
    TDiagram d;
    d.Add(&a);
    d.Add(&b);
    d.Add(&a);
    EXPECT_EQ(d.CurveCount, 2);
    EXPECT_EQ(d.CurveNo, (std::vector<TCurve*>{&a, &b}));
}

// The pen and brush set beforehand differ from those used for painting, so a missing restore would
// show. The recorded call holds the pen and brush in force while drawing, and the canvas holds
// those left afterwards. The rectangle stays one pixel inside each edge, so 640 × 480 gives (1, 1)
// to (639, 479).
TEST(TDiagram, DeletePaintsWhiteAndRestoresPenAndBrush) {
    TCurve c;
    TDiagram d;
    d.Add(&c);
    TRecordingCanvas canvas(640, 480);
    canvas.Pen = TPen{clRed, 3, TPenStyle::Dot, TPenMode::Copy};
    canvas.Brush = TBrush{clBlue, TBrushStyle::Clear};
    d.Delete(canvas);
    ASSERT_EQ(canvas.Calls.size(), 1u);
    const TCanvasCall& r = canvas.Calls[0];
    EXPECT_EQ(r.Op, TCanvasOp::Rectangle);
    EXPECT_EQ(std::vector<int>({r.X1, r.Y1, r.X2, r.Y2}), std::vector<int>({1, 1, 639, 479}));
    EXPECT_EQ(r.Pen.Mode, TPenMode::White);
    EXPECT_EQ(r.Brush, (TBrush{clWhite, TBrushStyle::Solid}));
    EXPECT_EQ(canvas.Pen, (TPen{clRed, 3, TPenStyle::Dot, TPenMode::Copy}));
    EXPECT_EQ(canvas.Brush, (TBrush{clBlue, TBrushStyle::Clear}));
    // Delete wipes the image only; the curve stays in the list and can be shown again.
    EXPECT_EQ(d.CurveCount, 1);
}

// The second call finds the list already empty and must still paint, hence two rectangles for one
// curve.
TEST(TDiagram, RemoveAllCurvesPaintsWhiteEvenWhenEmpty) {
    TCurve c;
    TDiagram d;
    d.Add(&c);
    TRecordingCanvas canvas(100, 50);
    d.RemoveAllCurves(canvas);
    d.RemoveAllCurves(canvas);
    EXPECT_EQ(canvas.CallsOf(TCanvasOp::Rectangle).size(), 2u);
    EXPECT_EQ(d.CurveCount, 0);
    EXPECT_TRUE(d.CurveNo.empty());
}

// Unlike Delete, this covers the image from corner to corner without an inset, and it leaves the
// canvas with the solid white brush.
TEST(TDiagram, ClearCanvasCoversTheWholeImage) {
    TRecordingCanvas canvas(100, 50);
    ClearCanvas(canvas);
    ASSERT_EQ(canvas.Calls.size(), 1u);
    const TCanvasCall& r = canvas.Calls[0];
    EXPECT_EQ(std::vector<int>({r.X1, r.Y1, r.X2, r.Y2}), std::vector<int>({0, 0, 100, 50}));
    EXPECT_EQ(r.Pen.Mode, TPenMode::White);
    EXPECT_EQ(canvas.Brush, (TBrush{clWhite, TBrushStyle::Solid}));
}

// Each diagram lacks one of the two things Show needs: the first has a UseCurve but an empty list,
// the second a filled list but a null UseCurve. Both draw on the same canvas and report to the
// same messages, so one pair of checks at the end covers them. The curve has points, so its being
// empty cannot be the reason.
TEST(TDiagram, ShowWithoutCurvesOrUseCurveDrawsNothing) {
    TRecordingMessages messages;
    TCurve c;
    Fill(c, {{0, 0}, {1, 1}});
    TRecordingCanvas canvas(400, 300);
    TDiagram noCurves;
    noCurves.UseCurve = &c;
    noCurves.Show(canvas, messages);
    TDiagram noUseCurve;
    noUseCurve.Add(&c);
    noUseCurve.Show(canvas, messages);
    EXPECT_TRUE(canvas.Calls.empty());
    EXPECT_TRUE(messages.Messages.empty());
}

TEST_F(DiagramTest, UseCurveWithoutPointsIsReportedAndLeavesTheImageAlone) {
    curve.Path = "/data/pv.csv";
    diagram.Show(canvas, messages);
    EXPECT_TRUE(canvas.Calls.empty());
    // The size is asserted before the element is read, since indexing an empty vector is
    // undefined.
    ASSERT_EQ(messages.Messages.size(), 1u);
    EXPECT_EQ(messages.Messages[0].Text,
              "Called Diagram.show, but UseCurve.count=0\r\rUseCurve Path = \"/data/pv.csv\"");
    EXPECT_EQ(messages.Messages[0].Title, "Programming Error my4");
}

TEST(TDiagram, SizesFollowTheImageWidth) {
    struct Case {
        int width;
        int maxFontSize;
        int labelSize;
        int nameSize;
        int border;
        int tickLength;
    };
    // The rows fit a label size of 1.5 % of the width and a name size of 2 %. At 2000 pixels the
    // label would be 30 and MaxFontSize cuts it to 18, while the name keeps its 40, so the limit
    // applies to labels only.
    const Case cases[] = {
        {1000, 65535, 15, 20, 2, 16},
        {1000, 12, 12, 20, 2, 16},
        {300, 65535, 6, 6, 1, 5}, // 4.5 rounds to 4, raised to 6
        {2000, 18, 18, 40, 4, 32},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("width " + std::to_string(c.width) + ", MaxFontSize " + std::to_string(c.maxFontSize));
        TRecordingMessages messages;
        TCurve curve;
        FillLine(curve, 0, 1, 10, [](double x) { return 1000 * x; });
        TDiagram d;
        d.AutoXStart = d.AutoXEnd = d.AutoYStart = d.AutoYEnd = true;
        d.MaxFontSize = c.maxFontSize;
        d.UseCurve = &curve;
        d.Add(&curve);
        TRecordingCanvas canvas(c.width, 500);
        d.Show(canvas, messages);
        EXPECT_TRUE(messages.Messages.empty());
        EXPECT_EQ(d.LabelFont.Size, c.labelSize);
        EXPECT_EQ(d.YLabelFont.Size, c.labelSize);
        EXPECT_EQ(d.XLabelFont.Size, c.labelSize);
        EXPECT_EQ(d.NameFont.Size, c.nameSize);
        EXPECT_EQ(d.Border, c.border);
        EXPECT_EQ(d.TickLength, c.tickLength);
        EXPECT_EQ(d.LabelTextHeight(), TRecordingCanvas::LineHeight(c.labelSize));
        EXPECT_EQ(d.LabelFont.Name, "Arial");
        // The fonts stored in the diagram could be right while the drawing used others, so the
        // size recorded with each written text is checked too.
        for (const TCanvasCall& t : canvas.CallsOf(TCanvasOp::TextOut)) {
            if (!t.Text.empty()) {
                EXPECT_EQ(t.Font.Size, c.labelSize) << t.Text;
            }
        }
    }
}

// Each row breaks one axis and keeps the other usable, so the message shows which check refused
// it. Reversed y ends get the same text as equal ones, whereas reversed x ends have a message of
// their own that quotes both values.
TEST(TDiagram, FailuresGiveTheirMessageAndLeaveTheImageWhite) {
    constexpr double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* name;
        std::vector<std::pair<double, double>> points;
        bool autoEnds;
        double xanf, xend, yanf, yend; // fixed ends when autoEnds is false
        std::string text;              // the start of the message
        std::string title;
    };
    const std::string zeroY = "Data range is zero (Ystart = Yend).";
    const std::string zeroX = "Xanf = Xend\r\rTry to use AutoXanf and AutoXend.";
    const std::string my5 = "TDiagram.show programming error my5";
    // In the overflow row the range is 1e308 + 1e308 = 2e308, beyond the largest double of about
    // 1.8e308, so it becomes infinite although both values are finite.
    const Case cases[] = {
        {"flat curve", {{0, 5}, {1, 5}, {2, 5}}, true, 0, 0, 0, 0, zeroY, "Error in TDiagram.show"},
        {"only non-finite values", {{0, inf}, {1, NAN}}, true, 0, 0, 0, 0, zeroY, "Error in TDiagram.show"},
        {"y range overflows", {{0, -1e308}, {1, 1e308}}, true, 0, 0, 0, 0, zeroY, "Error in TDiagram.show"},
        {"ends snap together", {{0, 1e-5}, {1, 2e-5}}, true, 0, 0, 0, 0, zeroY, "Error in TDiagram.show"},
        {"fixed y ends reversed", {{0, 0}, {1, 1}}, false, 0, 1, 10, 0, zeroY, "Error in TDiagram.show"},
        {"one x value", {{1, 0}, {1, 1}}, true, 0, 0, 0, 0, zeroX, "Error in TDiagram.show"},
        {"fixed x ends reversed", {{0, 0}, {1, 1}}, false, 5, 1, 0, 1, "Xanf >= Xend\r\rXanf=5\rXend=1", my5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TRecordingMessages messages;
        TCurve curve;
        Fill(curve, c.points);
        TDiagram d;
        d.AutoXStart = d.AutoXEnd = d.AutoYStart = d.AutoYEnd = c.autoEnds;
        d.XStart = c.xanf;
        d.XEnd = c.xend;
        d.YStart = c.yanf;
        d.YEnd = c.yend;
        d.UseCurve = &curve;
        d.Add(&curve);
        TRecordingCanvas canvas(800, 400);
        d.Show(canvas, messages);
        ASSERT_EQ(messages.Messages.size(), 1u);
        // Only the beginning is compared, so a row need not spell out what follows it in the
        // message.
        EXPECT_EQ(messages.Messages[0].Text.substr(0, c.text.size()), c.text);
        EXPECT_EQ(messages.Messages[0].Title, c.title);
        // The single rectangle shows that the image is wiped before the ends are refused, and that
        // no axis, label or curve is drawn after that.
        ASSERT_EQ(canvas.Calls.size(), 1u);
        EXPECT_EQ(canvas.Calls[0].Op, TCanvasOp::Rectangle);
    }
}

TEST_F(DiagramTest, XEndSnappingBelowAFixedStartIsRefused) {
    // XEnd = 1.2 · 0.86033… = 1.0324 snaps down to 1.032 or 1.03, below the fixed start.
    diagram.AutoXStart = false;
    // This start lies between the snapped end and the unsnapped 1.0324. A comparison made before
    // snapping would accept the span, so the ends must be compared after it.
    diagram.XStart = 1.0322;
    Fill(curve, {{0, 0}, {1.0324 / 1.2, 1}});
    diagram.Show(canvas, messages);
    ASSERT_EQ(messages.Messages.size(), 1u);
    // The first 26 characters run through the carriage return after the start value. Of the end
    // only "Xend=1" is compared, which holds for 1.032 and 1.03 alike.
    EXPECT_EQ(messages.Messages[0].Text.substr(0, 26), "Xanf >= Xend\r\rXanf=1.0322\r");
    EXPECT_EQ(messages.Messages[0].Text.substr(26, 6), "Xend=1");
    EXPECT_EQ(messages.Messages[0].Title, "TDiagram.show programming error my5");
}
