// The power diagram's frame and labels.
#include "document/powerdiagram.h"

#include "check/clipband.h"

namespace sunvera {

namespace {
constexpr int MaxFontSize = 18; // points
constexpr int PowerDigits = 3;
} // namespace

void SetUpPowerDiagram(TDiagram& diagram, TCurve& measured) {
    diagram.MaxFontSize = MaxFontSize;
    // The diagram holds the address, not a copy, so measured must outlive the diagram's use of it.
    diagram.UseCurve = &measured;
    diagram.TopCurve = &measured;
    diagram.AutoXStart = diagram.AutoXEnd = diagram.AutoYStart = diagram.AutoYEnd = true;
    diagram.ShowYAxisAsPercentage = false;
    diagram.YDigits = PowerDigits;
}

void LabelPowerDiagram(TDiagram& diagram, TCurve* measured, const std::string& expectedLegend, bool clipped) {
    diagram.YAxisTitle = "Power / kW";
    diagram.TopCurve = measured;
    // Emptied first, so that labelling again after the curves have changed leaves no old or
    // doubled entries.
    diagram.Legend.clear();
    for (const TCurve* curve : diagram.CurveNo) {
        // Compared by address: a copy of the measured curve gets expectedLegend, and so does every
        // curve when measured is null.
        diagram.Legend.push_back({curve == measured ? "Measured" : expectedLegend, curve->Color});
    }
    if (clipped) {
        diagram.Legend.push_back({ClipBandLegend, ClipBandColor});
    }
}

} // namespace sunvera
