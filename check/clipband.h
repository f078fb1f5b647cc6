// The band of clipped spans along the bottom of a power diagram, drawn the same way in the window, in its
// exported pictures and in the report's picture.
#pragma once

#include "check/plantcheck.h"

#include "My/canvas.h"
#include "My/diagram.h"
#include "My/seriescolors.h"

#include <utility>
#include <vector>

namespace sunvera {

// The band's colour and its legend text.
constexpr sunvera::TColor ClipBandColor = seriescolor::Clipped;
constexpr const char* ClipBandLegend = "Clipped";

// The pixel columns [first, last] of clipped spans on a plot from x1 to x2 showing xanf … xend (UTC), merged
// where they touch or overlap; spans outside the plot are left out, the rest cut to it. Spans sorted by start.
std::vector<std::pair<int, int>> ClipColumns(const std::vector<TClipSpan>& spans, double xanf, double xend, int x1,
                                             int x2);

// Fills the columns of the spans in a strip of a third of the text height (at least 4 pixels) above the
// x axis of a diagram just drawn; the canvas keeps its brush.
void DrawClipBand(sunvera::TCanvas& canvas, const sunvera::TDiagram& diagram, const std::vector<TClipSpan>& spans);

} // namespace sunvera
