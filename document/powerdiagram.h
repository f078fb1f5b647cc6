// The power diagram, set up once for the window and the report's picture: measured and expected power
// over time in kW, measured drawn on top, its legend in the order of the curves.
#pragma once

#include "My/curve.h"
#include "My/diagram.h"

#include <string>

namespace sunvera {

// The frame of a power diagram that shows measured (and whatever else was added): the axes follow
// measured automatically, power with 3 significant digits, texts of at most 18 points.
void SetUpPowerDiagram(TDiagram& diagram, TCurve& measured);

// The title, measured on top, and the legend: "Measured" for measured, expectedLegend for every other
// curve, in the diagram's order of curves, and the clip band's entry when clipped spans are drawn.
void LabelPowerDiagram(TDiagram& diagram, TCurve* measured, const std::string& expectedLegend, bool clipped);

} // namespace sunvera
