// TDiagram: the curves as lines of pen width 3, folded per pixel column for long series.
#include "My/curve.h"
#include "My/diagram.h"
#include "My/diagram_pixels.h"
#include "My/messages.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace sunvera {

using diagram_pixels::PixelRound;

namespace {

// Collects connected line segments into one polyline and folds the points that fall on one pixel
// column into at most four: the first, the lowest and the highest (in the order they came) and the
// last. Drawn with the same pen, the fold covers the same pixels as every single segment.
class TColumnPolyline {
public:
    explicit TColumnPolyline(TCanvas& image) : m_image(image) {}

    // Adds the segment from `from` to `to`; from must be the end of the previous segment unless
    // the line was broken by Flush.
    void Segment(TCanvasPoint from, TCanvasPoint to) {
        if (!m_open) {
            Begin(from);
        }
        if (to.X != m_column) {
            CloseColumn();
            Begin(to);
            return;
        }
        if (to.Y < m_low.Y) {
            m_low = to;
            m_lowSeq = ++m_seq;
        }
        if (to.Y > m_high.Y) {
            m_high = to;
            m_highSeq = ++m_seq;
        }
        m_last = to;
    }

    // Draws what was collected and starts a new, unconnected line.
    void Flush() {
        if (m_open) {
            CloseColumn();
            if (m_points.size() >= 2) {
                m_image.Polyline(m_points);
            }
        }
        m_points.clear();
        m_open = false;
    }

private:
    void Begin(TCanvasPoint p) {
        m_open = true;
        m_column = p.X;
        m_first = m_low = m_high = m_last = p;
        m_lowSeq = m_highSeq = m_seq = 0;
    }

    void Emit(TCanvasPoint p) {
        if (m_points.empty() || !(m_points.back() == p)) {
            m_points.push_back(p);
        }
    }

    void CloseColumn() {
        Emit(m_first);
        if (m_lowSeq < m_highSeq) {
            Emit(m_low);
            Emit(m_high);
        } else {
            Emit(m_high);
            Emit(m_low);
        }
        Emit(m_last);
    }

    TCanvas& m_image;
    std::vector<TCanvasPoint> m_points;
    bool m_open = false;
    int m_column = 0;
    TCanvasPoint m_first{0, 0}, m_low{0, 0}, m_high{0, 0}, m_last{0, 0};
    int m_lowSeq = 0, m_highSeq = 0, m_seq = 0;
};

bool Inside(int a, int a1, int a2) {
    return a1 <= a && a <= a2;
}

} // namespace

std::vector<const TCurve*> TDiagram::DrawingOrder() const {
    std::vector<const TCurve*> order;
    for (const TCurve* curve : CurveNo) {
        if (curve != TopCurve) {
            order.push_back(curve);
        }
    }
    if (TopCurve != nullptr && std::find(CurveNo.begin(), CurveNo.end(), TopCurve) != CurveNo.end()) {
        order.push_back(TopCurve);
    }
    return order;
}

// Bands are filled first, all of them, so that no band covers the edge lines of another.
bool TDiagram::DrawCurves(TCanvas& image, TFeedback& feedback) {
    const std::vector<const TCurve*> order = DrawingOrder();
    std::vector<TBandColumns> bands(order.size());
    for (size_t i = 0; i < order.size(); ++i) {
        if (DrawsAsBand(*order[i])) {
            bands[i] = BandColumns(*order[i]);
            DrawBandFill(image, *order[i], bands[i]);
        }
    }
    for (size_t i = 0; i < order.size(); ++i) {
        const TCurve* curve = order[i];
        if (!bands[i].Low.empty()) {
            DrawBandEdges(image, *curve, bands[i]);
            continue;
        }
        image.Pen.Color = curve->Color;
        image.Pen.Width = CurvePenWidth;
        image.Pen.Style = TPenStyle::Solid;
        const bool ok = DrawCurve(image, *curve, feedback);
        image.Pen.Width = 1;
        if (!ok) {
            return false;
        }
    }
    return true;
}

// Every point with finite coordinates is joined to the one before it while both lie in the x
// range of the plot; y is not clipped.
bool TDiagram::DrawCurve(TCanvas& image, const TCurve& curve, TFeedback& feedback) {
    TColumnPolyline line(image);
    bool havePrevious = false;
    TCanvasPoint previous{0, 0};
    int first = 0, last = 0;
    VisibleRange(curve, first, last);
    for (int i = first; i < last; ++i) {
        const TCurveItem& p = curve.Item[static_cast<size_t>(i)];
        if (!std::isfinite(p.X) || !std::isfinite(p.Y)) {
            continue;
        }
        const TCanvasPoint current{PixelRound(X1, (p.X - XStart) * m_fx), PixelRound(Y2, -(p.Y - YStart) * m_fy)};
        if (havePrevious && Inside(previous.X, X1, X2) && Inside(current.X, X1, X2)) {
            line.Segment(previous, current);
            if (current.X < previous.X) {
                line.Flush();
                feedback.Error(
                    "The curve is not continuously in x\r\r(There is an X-value smaller than the previous one.)",
                    "Error");
                return false;
            }
        } else {
            line.Flush();
        }
        previous = current;
        havePrevious = true;
    }
    line.Flush();
    return true;
}

} // namespace sunvera
