// The power diagram as the window and the report's picture set it up: measured on top and followed by the
// axes, the legend in the order of the curves whichever was added first, the clip band's entry when asked.
#include "document/powerdiagram.h"

#include "check/clipband.h"

#include "My/seriescolors.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace sunvera;

namespace {

// The same two curves are added in either order, so the legend can be told apart from a fixed
// list: its texts must change places with the curves, while UseCurve and TopCurve must point to
// the measured curve in every case.
TEST(PowerDiagram, MeasuredLeadsTheAxesAndTheLegendFollowsTheCurves) {
    TCurve measured, expected;
    measured.Color = seriescolor::MeasuredPower;
    expected.Color = seriescolor::ExpectedPower;
    const struct {
        const char* Name;
        bool ExpectedFirst;
        bool Clipped;
        std::vector<std::string> Legend;
    } cases[] = {
        {"window", false, false, {"Measured", "Expected"}},
        {"picture", true, false, {"Expected", "Measured"}},
        {"clipped", true, true, {"Expected", "Measured", ClipBandLegend}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TDiagram diagram;
        // Settings that the two calls below have to undo: a fixed Y end, a percentage axis and an
        // old legend entry. If "left over" stayed, the window case would have 3 entries instead of
        // 2 and fail at the size check.
        diagram.AutoYEnd = false;
        diagram.ShowYAxisAsPercentage = true;
        diagram.Legend = {{"left over", 0}};
        if (c.ExpectedFirst) {
            diagram.Add(&expected);
        }
        diagram.Add(&measured);
        if (!c.ExpectedFirst) {
            diagram.Add(&expected);
        }
        SetUpPowerDiagram(diagram, measured);
        // Only the measured curve is passed by address; the text "Expected" has to end up on the
        // other curve.
        LabelPowerDiagram(diagram, &measured, "Expected", c.Clipped);
        EXPECT_EQ(diagram.UseCurve, &measured);
        EXPECT_EQ(diagram.TopCurve, &measured);
        EXPECT_TRUE(diagram.AutoXStart && diagram.AutoXEnd && diagram.AutoYStart && diagram.AutoYEnd);
        EXPECT_FALSE(diagram.ShowYAxisAsPercentage);
        EXPECT_EQ(diagram.YAxisTitle, "Power / kW");
        ASSERT_EQ(diagram.Legend.size(), c.Legend.size());
        for (std::size_t i = 0; i < c.Legend.size(); ++i) {
            EXPECT_EQ(diagram.Legend[i].Text, c.Legend[i]) << i;
            // The colour is derived from the text, so a label paired with the other curve's colour
            // fails even when the texts are in order.
            const TColor colour = c.Legend[i] == "Measured"   ? seriescolor::MeasuredPower
                                  : c.Legend[i] == "Expected" ? seriescolor::ExpectedPower
                                                              : ClipBandColor;
            EXPECT_EQ(diagram.Legend[i].Color, colour) << i;
        }
    }
}

} // namespace
