// Time axes at every span and width: labels that never overlap, dates once per day, month labels.
#include "My/diagram_timeaxis.h"
#include "diagram_fixture.h"

#include <map>

using namespace sunvera;

namespace {

// Horizontal extent in pixels; Right is Left plus the text width.
struct TBox {
    int Left, Right;
    std::string Text;
};

// The texts of one row below the plot, left to right, with their extents.
std::vector<TBox> Row(const TRecordingCanvas& canvas, int top) {
    std::vector<TBox> row;
    for (const TCanvasCall& c : canvas.CallsOf(TCanvasOp::TextOut)) {
        if (c.Y1 == top && !c.Text.empty()) {
            // The recording canvas gives every character of a font size the same width, so the
            // extent follows from the text length alone.
            const int w = static_cast<int>(c.Text.size()) * TRecordingCanvas::CharWidth(c.Font.Size);
            row.push_back({c.X1, c.X1 + w, c.Text});
        }
    }
    // ExpectApart compares neighbours only, so it relies on this order and not on the order of
    // drawing.
    std::sort(row.begin(), row.end(), [](const TBox& a, const TBox& b) { return a.Left < b.Left; });
    return row;
}

// Texts that merely touch fail as well, and a row with fewer than two texts passes.
void ExpectApart(const std::vector<TBox>& row) {
    for (size_t i = 1; i < row.size(); ++i) {
        EXPECT_LT(row[i - 1].Right, row[i].Left) << "\"" << row[i - 1].Text << "\" runs into \"" << row[i].Text << "\"";
    }
}

} // namespace

TEST_F(DiagramTest, TimeLabelsNeverOverlapFromAnHourToTwoYears) {
    const double spans[] = {1.0 / 24, 3.0 / 24, 10.0 / 24, 1, 2, 3, 7, 14, 31, 45, 90, 182, 365, 730};
    const int widths[] = {400, 600, 1000, 1600, 2400};
    // Starting at 05:30 keeps the axis from beginning on a midnight, so even the one-day span
    // crosses into a second date.
    const TDateTime start = EncodeDate(2019, 3, 30) + 5.5 / 24;
    curve.UseDate = true;
    curve.UseTime = true;
    for (const double span : spans) {
        // FillLine only appends, so the curve is reset before each span; the two flags are set
        // again after Init.
        curve.Init();
        curve.UseDate = curve.UseTime = true;
        FillLine(curve, start, start + span, 2000, [](double x) { return 3 + std::sin(x * 40); });
        for (const int width : widths) {
            SCOPED_TRACE("span " + std::to_string(span) + " d, width " + std::to_string(width));
            TRecordingCanvas c(width, width / 3);
            diagram.Show(c);
            ASSERT_TRUE(messages.Messages.empty());
            const std::vector<TBox> labels = Row(c, diagram.Y2);
            // The dates stand one label height below the times. Both positions are read after
            // Show, because they change with the image width.
            const std::vector<TBox> dates = Row(c, diagram.Y2 + diagram.LabelTextHeight());
            // Without this, an axis that left out its labels would pass the overlap check.
            EXPECT_GE(labels.size(), 2u);
            ExpectApart(labels);
            ExpectApart(dates);
            // A date is written at most once.
            std::map<std::string, int> seen;
            for (const TBox& d : dates) {
                EXPECT_EQ(++seen[d.Text], 1) << d.Text;
            }
            // Beyond a month the labels are days or months, not times of day.
            if (span > 31) {
                EXPECT_TRUE(dates.empty());
                EXPECT_EQ(labels.front().Text.find(':'), std::string::npos) << labels.front().Text;
            }
        }
    }
}

TEST(TimeAxisLayout, StepsGrowAlongTheLadderAsTheWidthShrinks) {
    const TDateTime day = EncodeDate(2019, 8, 8);
    // At 8 pixels a character, a ten-character date takes 80 pixels and a label such as "2019-02"
    // takes 56. With 730 days on 400 pixels a month gets about 17, so three months (50) are too
    // narrow and six (100) fit.
    const TTextWidth width = [](const std::string& s) { return static_cast<int>(s.size()) * 8; };
    const struct {
        double span;
        int px;
        double step;
        int months;
    } cases[] = {
        {1.0 / 24, 1000, 5.0 / 1440, 0}, // an hour: every five minutes
        {1, 2400, 1.0 / 24, 0},          // a day, wide: every hour
        {1, 400, 3.0 / 24, 0},           // a day, narrow: every third hour
        {2, 1000, 3.0 / 24, 0},
        {7, 1000, 0.5, 0},
        {31, 1000, 7, 0},          // ten-character dates: the weeks
        {365, 1600, 30.436875, 1}, // a year: the months
        {365, 400, 2 * 30.436875, 2},
        {730, 400, 6 * 30.436875, 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.span) + " d at " + std::to_string(c.px));
        const TTimeAxisLayout layout = LayoutTimeAxis(day, day + c.span, c.px, true, width, 8);
        // For month steps, Step holds the mean month length in days times Months, while Months
        // carries the exact calendar count.
        EXPECT_NEAR(layout.Step, c.step, 1e-12);
        EXPECT_EQ(layout.Months, c.months);
    }
}

TEST(TimeAxisLayout, MonthsStartOnTheFirstAndWeeksOnMonday) {
    // The span begins on 15 January, after that month's first, so the first label is February. The
    // third argument selects the step: 14 gives months here and 13 gives weeks below.
    const TTimeAxisLayout months = TimeAxisTicks(EncodeDate(2019, 1, 15), EncodeDate(2019, 6, 15), 14, true);
    std::vector<std::string> labels;
    for (const TTimeTick& t : months.Ticks) {
        if (t.Major) {
            labels.push_back(t.Label);
        }
    }
    EXPECT_EQ(labels, (std::vector<std::string>{"2019-02", "2019-03", "2019-04", "2019-05", "2019-06"}));
    // 8 August 2019 is a Thursday, so the ticks must move on to the Mondays 12, 19 and 26 August
    // instead of counting weeks from the start.
    const TTimeAxisLayout weeks = TimeAxisTicks(EncodeDate(2019, 8, 8), EncodeDate(2019, 8, 30), 13, true);
    for (const TTimeTick& t : weeks.Ticks) {
        if (t.Major) {
            EXPECT_EQ(DayOfWeek(t.X), 2) << t.Label;
        }
    }
}
