// The ticks and labels of a date/time axis: a step from a ladder of whole minutes, hours, days,
// weeks and months, the smallest whose labels do not overlap at the axis width.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace sunvera {

// One tick of a time axis. Label is the text on the first row below the plot ("h:nn" for steps
// below a day, "yyyy-mm-dd" for days and weeks, "yyyy-mm" or "yyyy" for months and years); Date
// the second row, written once per day at its first labelled tick (empty elsewhere).
struct TTimeTick {
    double X = 0; // days since 30 December 1899, UTC
    bool Major = false;
    std::string Label;
    std::string Date;
};

struct TTimeAxisLayout {
    double Step = 0;      // distance of the labelled ticks in days (a month counts 30.44 days)
    double MinorStep = 0; // distance of all ticks in days; equal to Step when there are no minor ticks
    int Months = 0;       // the label step in calendar months, 0 for steps of a fixed length
    int StepIndex = 0;    // the rung of the ladder, for TimeAxisTicks
    std::vector<TTimeTick> Ticks;
};

// Measures a text in pixels in the label font.
using TTextWidth = std::function<int(const std::string&)>;

// Lays out the axis from xanf to xend (days, xanf < xend) over widthPx pixels. The step starts at
// the one the spans ask for (whole minutes up to two hours, one hour up to 31 days, one day beyond)
// and grows along 1, 2, 5, 10, 15, 30 min, 1, 2, 3, 6, 12 h, 1, 2, 7 days, 1, 2, 3, 6, 12 months
// and 2, 5, 10 years until every label, and with dates every date, keeps gapPx from its
// neighbours. withDates adds the date row to steps below one day. Minor ticks closer than 4 px are
// left out.
TTimeAxisLayout LayoutTimeAxis(double xanf, double xend, int widthPx, bool withDates, const TTextWidth& textWidth,
                               int gapPx);

// The ticks of the given label step from xanf to xend (both included), labelled as LayoutTimeAxis
// does; stepIndex indexes the ladder above.
TTimeAxisLayout TimeAxisTicks(double xanf, double xend, int stepIndex, bool withDates);

// The largest x <= x that lies on a labelled tick of layout's step (midnight for steps of a day
// and more), so that an axis may start there.
double TimeAxisFloor(double x, const TTimeAxisLayout& layout);

} // namespace sunvera
