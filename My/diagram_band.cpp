// TDiagram: curves too dense for lines as min/max bands per pixel column, bar charts, the legend.
#include "My/curve.h"
#include "My/diagram.h"
#include "My/diagram_pixels.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace sunvera {

using diagram_pixels::PixelRound;

namespace {

using TColumns = TBandColumns;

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

// The extremes of every column over its neighbours within reach columns either side.
TColumns Widened(const TColumns& c, int reach) {
    TColumns w = c;
    const int n = static_cast<int>(c.Low.size());
    for (int k = 0; k < n; ++k) {
        for (int j = std::max(k - reach, 0); j <= std::min(k + reach, n - 1); ++j) {
            const size_t a = static_cast<size_t>(k), b = static_cast<size_t>(j);
            if (c.Low[b] >= c.High[b]) {
                w.Low[a] = std::max(w.Low[a], c.Low[b]);
                w.High[a] = std::min(w.High[a], c.High[b]);
            }
        }
    }
    return w;
}

// Draws the polyline through the highest (or lowest) rows of the columns, broken at columns
// without points and at flat ones on the band's lowest row (such as the nights of a year), so
// that the edge does not run down to the night between every two days.
void EdgeLine(TCanvas& image, const TColumns& c, bool high, int x1) {
    const int bottom = *std::max_element(c.Low.begin(), c.Low.end());
    std::vector<TCanvasPoint> line;
    for (size_t k = 0; k < c.Low.size(); ++k) {
        if (c.Low[k] < c.High[k] || (c.Low[k] == c.High[k] && c.Low[k] == bottom)) {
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

// One pass over the sorted points: each point's column from the column borders (the x where the
// rounding of the pixel changes), its y compared in data units; rows only once per column.
TBandColumns TDiagram::BandColumns(const TCurve& curve) const {
    int first = 0, last = 0;
    VisibleRange(curve, first, last);
    const size_t n = static_cast<size_t>(X2 - X1 + 1);
    std::vector<double> lo(n, std::numeric_limits<double>::infinity());
    std::vector<double> hi(n, -std::numeric_limits<double>::infinity());
    size_t k = 0;
    double border = XStart + 0.5 / m_fx; // x from which a point lies on column k + 1
    const double left = XStart - 0.5 / m_fx, right = XEnd + 0.5 / m_fx;
    for (int i = first; i < last; ++i) {
        const TCurveItem& p = curve.Item[static_cast<size_t>(i)];
        if (!(p.X >= left) || !(p.X < right) || !std::isfinite(p.Y)) {
            continue;
        }
        while (p.X >= border && k + 1 < n) {
            ++k;
            border = XStart + (static_cast<double>(k) + 0.5) / m_fx;
        }
        lo[k] = std::min(lo[k], p.Y);
        hi[k] = std::max(hi[k], p.Y);
    }
    TBandColumns c;
    c.Low.assign(n, std::numeric_limits<int>::min());
    c.High.assign(n, std::numeric_limits<int>::max());
    for (size_t j = 0; j < n; ++j) {
        if (lo[j] <= hi[j]) {
            c.Low[j] = PixelRound(Y2, -(lo[j] - YStart) * m_fy);
            c.High[j] = PixelRound(Y2, -(hi[j] - YStart) * m_fy);
        }
    }
    // Where a day takes fewer than 8 columns (a time axis over months), one column holds a
    // morning, the next a noon: band and edges follow the extremes within half a day either side,
    // so that they trace the days' peaks instead of running up and down between them.
    if (IsTimeAxis() && m_fx < 8) {
        c = Widened(c, std::max(diagram_pixels::RoundToInt(m_fx / 2), 1));
    }
    return c;
}

void TDiagram::DrawBandFill(TCanvas& image, const TCurve& curve, const TBandColumns& c) {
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

void TDiagram::DrawBandEdges(TCanvas& image, const TCurve& curve, const TBandColumns& c) {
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
    const int zero = PixelRound(Y2, YStart * m_fy);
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
            const int xa = PixelRound(X1, (left - XStart) * m_fx);
            const int xb = std::max(PixelRound(X1, (right - XStart) * m_fx), xa + 1);
            if (!std::isfinite(p.Y) || xa < X1 || xb > X2 + 1) {
                continue;
            }
            const int ys = PixelRound(Y2, -(p.Y - YStart) * m_fy);
            image.FillRect(xa, std::min(ys, zero), xb, std::max(ys, zero) + 1);
        }
    }
    image.Brush = brush;
}

int TDiagram::CurveSamplesIn(int left, int top, int right, int bottom) const {
    // Each line between two points is sampled every few pixels, so that a long straight stretch
    // through the box counts as well as a dense series.
    constexpr int SampleStep = 4; // pixels
    int hits = 0;
    for (const TCurve* curve : CurveNo) {
        int first = 0, last = 0;
        VisibleRange(*curve, first, last);
        double px = 0, py = 0;
        bool previous = false;
        for (int i = first; i < last; ++i) {
            const TCurveItem& p = curve->Item[static_cast<size_t>(i)];
            if (!std::isfinite(p.X) || !std::isfinite(p.Y)) {
                previous = false;
                continue;
            }
            const double x = X1 + (p.X - XStart) * m_fx, y = Y2 - (p.Y - YStart) * m_fy;
            const int steps = previous ? std::clamp(static_cast<int>(std::hypot(x - px, y - py) / SampleStep), 1, 1000) : 1;
            for (int k = 1; k <= steps; ++k) {
                const double sx = previous ? px + (x - px) * k / steps : x, sy = previous ? py + (y - py) * k / steps : y;
                hits += sx >= left && sx <= right && sy >= top && sy <= bottom ? 1 : 0;
            }
            px = x;
            py = y;
            previous = true;
        }
    }
    return hits;
}

// The corner of the plot where a legend box of width × height pixels hides the least of the
// curves; the upper left one while it hides nothing there.
TCanvasPoint TDiagram::LegendCorner(int width, int height, int th) const {
    const int left = X1 + th / 2 + TickLength, right = X2 - th / 2 - width;
    const int top = Y1 + th / 2, bottom = Y2 - th / 2 - TickLength - height;
    const TCanvasPoint corners[] = {{left, top}, {right, top}, {left, bottom}, {right, bottom}};
    TCanvasPoint best = corners[0];
    int least = -1;
    for (const TCanvasPoint& c : corners) {
        const int hidden = c.X >= left && c.Y >= top ? CurveSamplesIn(c.X, c.Y, c.X + width, c.Y + height) : -1;
        if (hidden >= 0 && (least < 0 || hidden < least)) {
            least = hidden;
            best = c;
        }
        if (least == 0) {
            break;
        }
    }
    return best;
}

void TDiagram::DrawLegend(TCanvas& image) {
    if (Legend.empty()) {
        return;
    }
    // A little smaller than the labels, so that the box hides little of the curves.
    image.Font = LabelFont;
    image.Font.Size = std::max(diagram_pixels::RoundToInt(LabelFont.Size * 0.8), 6);
    int textWidth = 0;
    for (const TLegendItem& item : Legend) {
        textWidth = std::max(textWidth, image.TextWidth(item.Text));
    }
    const int th = image.TextHeight("H");
    const int width = textWidth + 3 * th;
    const int height = static_cast<int>(Legend.size()) * th + th / 2;
    const TCanvasPoint corner = LegendCorner(width, height, th);
    const int x0 = corner.X, y0 = corner.Y;
    image.Pen = TPen{};
    image.Brush = TBrush{clWhite, TBrushStyle::Solid};
    image.Rectangle(x0, y0, x0 + width, y0 + height);
    for (size_t i = 0; i < Legend.size(); ++i) {
        const int top = y0 + th / 4 + static_cast<int>(i) * th;
        image.Pen = TPen{Legend[i].Color, 3, TPenStyle::Solid, TPenMode::Copy};
        image.MoveTo(x0 + th / 3, top + th / 2);
        image.LineTo(x0 + 2 * th - th / 3, top + th / 2);
        image.TextOut(x0 + 2 * th + th / 2, top, Legend[i].Text);
    }
    image.Pen = TPen{};
}

} // namespace sunvera
