// Clipped spans as pixel columns and as a band under the power diagram.
#include "check/clipband.h"

#include <algorithm>
#include <cmath>

namespace sunvera {

std::vector<std::pair<int, int>> ClipColumns(const std::vector<TClipSpan>& spans, double xanf, double xend, int x1,
                                             int x2) {
    std::vector<std::pair<int, int>> columns;
    if (!(xend > xanf) || x2 < x1) {
        return columns;
    }
    const double perDay = (x2 - x1) / (xend - xanf);
    for (const TClipSpan& s : spans) {
        if (!(s.EndUTC >= xanf) || !(s.StartUTC <= xend)) {
            continue;
        }
        // Pixels as the diagram rounds its points, at least one column however short the span.
        const int a = std::max(x1, static_cast<int>(std::lround(x1 + (s.StartUTC - xanf) * perDay)));
        const int b = std::min(x2, std::max(a, static_cast<int>(std::lround(x1 + (s.EndUTC - xanf) * perDay))));
        if (!columns.empty() && a <= columns.back().second + 1) {
            columns.back().second = std::max(columns.back().second, b);
        } else {
            columns.emplace_back(a, b);
        }
    }
    return columns;
}

void DrawClipBand(TCanvas& canvas, const TDiagram& d, const std::vector<TClipSpan>& spans) {
    const int height = std::max(4, d.LabelTextHeight() / 3);
    const TBrush brush = canvas.Brush;
    canvas.Brush = TBrush{ClipBandColor, TBrushStyle::Solid};
    for (const auto& [first, last] : ClipColumns(spans, d.XStart, d.XEnd, d.X1, d.X2)) {
        canvas.FillRect(first, d.Y2 - height, last + 1, d.Y2);
    }
    canvas.Brush = brush;
}

} // namespace sunvera
