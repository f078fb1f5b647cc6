// The view state: zoom, pan, selection and Home change the drawn span; the y range follows it;
// linked views follow one another; the value under a pixel column.
#include "My/diagramview.h"
#include "diagram_fixture.h"

using namespace sunvera;

namespace {

class DiagramViewTest : public DiagramTest {
protected:
    // Ten days of hourly points; on day 5 the values reach 50, elsewhere at most 10.
    DiagramViewTest() {
        curve.UseDate = curve.UseTime = true;
        for (int h = 0; h <= 240; ++h) {
            const double x = start + h / 24.0;
            curve.AddItem(x, (h / 24 == 5 ? 50 : 10) * std::max(0.0, std::sin((h % 24 - 6) * M_PI / 12)));
        }
        diagram.Show(canvas);
    }
    void Redraw() {
        canvas.Clear();
        diagram.Show(canvas);
        ASSERT_TRUE(messages.Messages.empty());
    }
    const TDateTime start = EncodeDate(2019, 6, 1);
    TDiagramView view{diagram};
};

} // namespace

TEST_F(DiagramViewTest, ZoomPanSelectAndHomeChangeTheDrawnSpan) {
    const double fullFrom = diagram.XStart, fullTo = diagram.XEnd;
    const int middle = (diagram.X1 + diagram.X2) / 2;
    const double xMiddle = view.XAtPixel(middle);

    // The wheel: the time under the pointer keeps its pixel column.
    view.ZoomAtPixel(middle, 3);
    Redraw();
    EXPECT_NEAR(diagram.XEnd - diagram.XStart, (fullTo - fullFrom) * std::pow(0.8, 3), 1e-9);
    EXPECT_NEAR(view.XAtPixel(middle), xMiddle, 2 * (diagram.XEnd - diagram.XStart) / (diagram.X2 - diagram.X1));

    // Keys: + halves the span, → moves a fifth of it to later times, − doubles it again.
    view.ZoomIn();
    Redraw();
    const double from = diagram.XStart, span = diagram.XEnd - diagram.XStart;
    EXPECT_NEAR(span, (fullTo - fullFrom) * std::pow(0.8, 3) / 2, 1e-9);
    view.PanSteps(1);
    Redraw();
    EXPECT_NEAR(diagram.XStart, from + span / 5, 1e-9);
    view.ZoomOut();
    Redraw();
    EXPECT_NEAR(diagram.XEnd - diagram.XStart, 2 * span, 1e-9);

    // A drag selects the span between its ends; a click (under three pixels) leaves it.
    view.SelectPixels(diagram.X1 + 100, diagram.X1 + 300);
    const double a = view.From(), b = view.To();
    Redraw();
    EXPECT_DOUBLE_EQ(diagram.XStart, a);
    EXPECT_DOUBLE_EQ(diagram.XEnd, b);
    view.SelectPixels(diagram.X1 + 100, diagram.X1 + 101);
    EXPECT_DOUBLE_EQ(view.From(), a);

    // Panning past the end stops at the last point.
    view.PanBy(100);
    Redraw();
    EXPECT_NEAR(diagram.XEnd, diagram.XMax, 1e-9);

    view.Home();
    Redraw();
    EXPECT_FALSE(view.Zoomed());
    EXPECT_DOUBLE_EQ(diagram.XStart, fullFrom);
    EXPECT_DOUBLE_EQ(diagram.XEnd, fullTo);
}

TEST_F(DiagramViewTest, ZoomStopsAtFiveMinutesAndShowsAllWhenZoomedOutFully) {
    for (int i = 0; i < 100; ++i) {
        view.ZoomIn();
    }
    EXPECT_NEAR(view.To() - view.From(), 5.0 / 1440, 1e-9);
    for (int i = 0; i < 100; ++i) {
        view.ZoomOut();
    }
    EXPECT_FALSE(view.Zoomed());
}

TEST_F(DiagramViewTest, YRangeFollowsTheVisibleSpan) {
    const double fullTop = diagram.YEnd;
    EXPECT_GT(fullTop, 50);
    view.Select(start + 1, start + 3);
    Redraw();
    EXPECT_LT(diagram.YEnd, 15) << "the peak of day 5 is outside";
    EXPECT_LE(diagram.YMax, 10);
    view.Select(start + 5, start + 6);
    Redraw();
    EXPECT_NEAR(diagram.YMax, 50, 1e-9);
    EXPECT_GT(diagram.YEnd, 50);
}

TEST_F(DiagramViewTest, LinkedViewsFollowWhileTheLinkIsOn) {
    TCurve other;
    other.UseDate = other.UseTime = true;
    FillLine(other, start, start + 10, 100, [](double x) { return x; });
    TDiagram second;
    second.AutoXStart = second.AutoXEnd = second.AutoYStart = second.AutoYEnd = true;
    second.UseCurve = &other;
    second.Add(&other);
    TRecordingCanvas secondCanvas(600, 300);
    second.Show(secondCanvas);
    TDiagramView secondView(second);
    TDiagramView unlinkedView(second);
    TViewLink link;
    link.Add(&view);
    link.Add(&secondView);

    view.Select(start + 2, start + 4);
    EXPECT_EQ(link.Follow(view), std::vector<TDiagramView*>{&secondView});
    EXPECT_DOUBLE_EQ(secondView.From(), start + 2);
    EXPECT_DOUBLE_EQ(secondView.To(), start + 4);
    EXPECT_TRUE(link.Follow(unlinkedView).empty());

    view.Home();
    link.Follow(view);
    EXPECT_FALSE(secondView.Zoomed());

    link.Enabled = false;
    view.Select(start + 2, start + 4);
    EXPECT_TRUE(link.Follow(view).empty());
    EXPECT_FALSE(secondView.Zoomed());
}

TEST(ValueNear, GivesTheNearestPointWithinReach) {
    TCurve c;
    Fill(c, {{1, 10}, {2, 20}, {3, 30}});
    const struct {
        double x, reach;
        std::optional<double> y;
    } cases[] = {
        {1.4, 0.5, 10}, {1.6, 0.5, 20}, {3.2, 0.5, 30}, {0.2, 0.5, std::nullopt}, {2.5, 0.4, std::nullopt},
    };
    for (const auto& t : cases) {
        SCOPED_TRACE(t.x);
        EXPECT_EQ(ValueNear(c, t.x, t.reach), t.y);
    }
    EXPECT_EQ(ValueNear(TCurve(), 1, 1), std::nullopt);
}
