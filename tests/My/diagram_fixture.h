// The diagram test fixture: a 1000 × 500 recording canvas, one curve, automatic ends.
#pragma once

#include "My/curve.h"
#include "My/datetime.h"
#include "My/diagram.h"
#include "recording_canvas.h"
#include "recording_messages.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

constexpr sunvera::TColor clRed = 0x0000FF;
constexpr sunvera::TColor clBlue = 0xFF0000;
constexpr sunvera::TColor clGrey = 0x909090;
constexpr sunvera::TColor clLightGrey = 0xD1D1D1;

inline void Fill(sunvera::TCurve& curve, const std::vector<std::pair<double, double>>& points) {
    for (const auto& [x, y] : points) {
        curve.AddItem(x, y);
    }
}

// n + 1 points from (x0, y(x0)) to (x1, y(x1)) in equal x steps.
template <class F> void FillLine(sunvera::TCurve& curve, double x0, double x1, int n, F y) {
    for (int i = 0; i <= n; ++i) {
        const double x = x0 + (x1 - x0) * i / n;
        curve.AddItem(x, y(x));
    }
}

inline bool IsVertical(const TCanvasCall& c) {
    return c.Op == TCanvasOp::LineTo && c.X1 == c.X2 && c.Y1 != c.Y2;
}
inline bool IsHorizontal(const TCanvasCall& c) {
    return c.Op == TCanvasOp::LineTo && c.Y1 == c.Y2 && c.X1 != c.X2;
}

// The diagram as the main window sets up its six plain diagrams: automatic ends, three digits.
class DiagramTest : public ::testing::Test {
protected:
    DiagramTest() {
        diagram.AutoXStart = diagram.AutoXEnd = diagram.AutoYStart = diagram.AutoYEnd = true;
        diagram.ShowYAxisAsPercentage = false;
        diagram.YDigits = 3;
        diagram.UseCurve = &curve;
        diagram.Add(&curve);
    }

    // The texts written left of the plot (y labels) and their calls.
    std::vector<TCanvasCall> YLabels() const {
        std::vector<TCanvasCall> result;
        for (const TCanvasCall& c : canvas.CallsOf(TCanvasOp::TextOut)) {
            if (!c.Text.empty() && c.X1 < diagram.X1) {
                result.push_back(c);
            }
        }
        return result;
    }
    // The texts written with their top at the bottom edge of the plot (x labels).
    std::vector<std::string> XLabelTexts() const {
        std::vector<std::string> result;
        for (const TCanvasCall& c : canvas.CallsOf(TCanvasOp::TextOut)) {
            if (!c.Text.empty() && c.Y1 == diagram.Y2 && c.X1 >= diagram.X1) {
                result.push_back(c.Text);
            }
        }
        return result;
    }
    std::vector<TCanvasCall> LinesIn(sunvera::TColor color, bool vertical) const {
        std::vector<TCanvasCall> result;
        for (const TCanvasCall& c : canvas.Calls) {
            if ((vertical ? IsVertical(c) : IsHorizontal(c)) && c.Pen.Color == color) {
                result.push_back(c);
            }
        }
        return result;
    }
    // Pixel column of x and row of y on the plot, as the curves are placed.
    int XS(double x) const {
        const double fx = (diagram.X2 - diagram.X1) / (diagram.XEnd - diagram.XStart);
        return diagram.X1 + static_cast<int>(std::nearbyint((x - diagram.XStart) * fx));
    }
    int YS(double y) const {
        const double fy = (diagram.Y2 - diagram.Y1) / (diagram.YEnd - diagram.YStart);
        return diagram.Y2 - static_cast<int>(std::nearbyint((y - diagram.YStart) * fy));
    }

    TRecordingMessages messages;
    TRecordingCanvas canvas{1000, 500};
    sunvera::TCurve curve;
    sunvera::TDiagram diagram;
};
