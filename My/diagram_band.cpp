// TDiagram: curves too dense for lines as min/max bands per pixel column, bar charts, the legend.
#include "My/curve.h"
#include "My/diagram.h"
#include "My/diagram_pixels.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

using diagram_pixels::PixelRound;

namespace {

// The lowest and highest pixel row of the points on each column of the plot.
struct TColumns {
    std::vector<int> Low, High; // rows; Low > High marks a column without points
};

// colour mixed with white: amount 0 keeps it, 1 gives white.
TColor Pale(TColor color, double amount) {
    TColor result = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const double c = (color >> shift) & 0xFF;
        result |= static_cast<TColor>(std::lround(c + (255 - c) * amount)) << shift;
    }
    return result;
}

} // namespace

bool TDiagram::DrawsAsBand(const TCurve& curve) const {
    int first = 0, last = 0;
    VisibleRange(curve, first, last);
    return !Bars && X2 > X1 && (last - first) > BandPointsPerColumn * (X2 - X1);
}

namespace {

TColumns FoldColumns(const TCurve& curve, int first, int last, int x1, int x2, int y2, double xanf, double yanf,
                     double fx, double fy) {
    TColumns c;
    const size_t n = static_cast<size_t>(x2 - x1 + 1);
    c.Low.assign(n, std::numeric_limits<int>::min());
    c.High.assign(n, std::numeric_limits<int>::max());
    for (int i = first; i < last; ++i) {
        const TCurveItem& p = curve.Item[static_cast<size_t>(i)];
        if (!std::isfinite(p.X) || !std::isfinite(p.Y)) {
            continue;
        }
        const int xs = PixelRound(x1, (p.X - xanf) * fx);
        if (xs < x1 || xs > x2) {
            continue;
        }
        const int ys = PixelRound(y2, -(p.Y - yanf) * fy);
        const size_t k = static_cast<size_t>(xs - x1);
        c.Low[k] = std::max(c.Low[k], ys); // the lowest value has the largest row
        c.High[k] = std::min(c.High[k], ys);
    }
    return c;
}

// Draws the polyline through rows[k] of the columns that hold points, broken at empty ones.
void EdgeLine(TCanvas& image, const TColumns& c, bool high, int x1) {
    std::vector<TCanvasPoint> line;
    for (size_t k = 0; k < c.Low.size(); ++k) {
        if (c.Low[k] < c.High[k]) {
            if (line.size() >= 2) {
                image.Polyline(line);
            }
            line.clear();
            continue;
        }
        line.push_back({x1 + static_cast<int>(k), high ? c.High[k] : c.Low[k]});
    }
    if (line.size() >= 2) {
        image.Polyline(line);
    }
}

} // namespace

void TDiagram::DrawBandFill(TCanvas& image, const TCurve& curve) {
    int first = 0, last = 0;
    VisibleRange(curve, first, last);
    const TColumns c = FoldColumns(curve, first, last, X1, X2, Y2, Xanf, Yanf, m_fx, m_fy);
    const TBrush brush = image.Brush;
    image.Brush = TBrush{Pale(curve.Color, 0.7), TBrushStyle::Solid};
    for (size_t k = 0; k < c.Low.size(); ++k) {
        if (c.Low[k] >= c.High[k]) {
            const int xs = X1 + static_cast<int>(k);
            image.FillRect(xs, c.High[k], xs + 1, c.Low[k] + 1);
        }
    }
    image.Brush = brush;
}

void TDiagram::DrawBandEdges(TCanvas& image, const TCurve& curve) {
    int first = 0, last = 0;
    VisibleRange(curve, first, last);
    const TColumns c = FoldColumns(curve, first, last, X1, X2, Y2, Xanf, Yanf, m_fx, m_fy);
    image.Pen.Color = curve.Color;
    image.Pen.Style = TPenStyle::Solid;
    image.Pen.Width = 2;
    EdgeLine(image, c, true, X1);
    EdgeLine(image, c, false, X1);
    image.Pen.Width = 1;
}

// Each point's bar spans from its x to the next point's x; the curves share that span side by
// side, a tenth of it left free on each side.
void TDiagram::DrawBars(TCanvas& image) {
    const std::vector<const TCurve*> order = DrawingOrder();
    const double n = static_cast<double>(order.size());
    const TBrush brush = image.Brush;
    const int zero = PixelRound(Y2, Yanf * m_fy);
    for (size_t c = 0; c < order.size(); ++c) {
        const TCurve& curve = *order[c];
        image.Brush = TBrush{curve.Color, TBrushStyle::Solid};
        for (int i = 0; i < curve.Count; ++i) {
            const TCurveItem& p = curve.Item[static_cast<size_t>(i)];
            const size_t j = static_cast<size_t>(i);
            const double width =
                i + 1 < curve.Count ? curve.Item[j + 1].X - p.X : (i > 0 ? p.X - curve.Item[j - 1].X : 1.0);
            const double left = p.X + width * (0.1 + 0.8 * static_cast<double>(c) / n);
            const double right = p.X + width * (0.1 + 0.8 * static_cast<double>(c + 1) / n);
            const int xa = PixelRound(X1, (left - Xanf) * m_fx);
            const int xb = std::max(PixelRound(X1, (right - Xanf) * m_fx), xa + 1);
            if (!std::isfinite(p.Y) || xa < X1 || xb > X2 + 1) {
                continue;
            }
            const int ys = PixelRound(Y2, -(p.Y - Yanf) * m_fy);
            image.FillRect(xa, std::min(ys, zero), xb, std::max(ys, zero) + 1);
        }
    }
    image.Brush = brush;
}

void TDiagram::DrawLegend(TCanvas& image) {
    if (Legend.empty()) {
        return;
    }
    image.Font = LabelFont;
    int textWidth = 0;
    for (const TLegendItem& item : Legend) {
        textWidth = std::max(textWidth, image.TextWidth(item.Text));
    }
    const int th = m_th;
    const int x0 = X1 + th / 2 + TickLength;
    const int y0 = Y1 + th / 2;
    image.Pen = TPen{};
    image.Brush = TBrush{clWhite, TBrushStyle::Solid};
    image.Rectangle(x0, y0, x0 + textWidth + 3 * th, y0 + static_cast<int>(Legend.size()) * th + th / 2);
    for (size_t i = 0; i < Legend.size(); ++i) {
        const int top = y0 + th / 4 + static_cast<int>(i) * th;
        image.Pen = TPen{Legend[i].Color, 3, TPenStyle::Solid, TPenMode::Copy};
        image.MoveTo(x0 + th / 3, top + th / 2);
        image.LineTo(x0 + 2 * th - th / 3, top + th / 2);
        image.TextOut(x0 + 2 * th + th / 2, top, Legend[i].Text);
    }
    image.Pen = TPen{};
}
