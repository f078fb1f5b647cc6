// TDiagramView: zoom, pan and selection of the visible span; TViewLink; values under the mouse.
#include "My/diagramview.h"

#include "My/curve.h"
#include "My/diagram.h"

#include <algorithm>
#include <cmath>

namespace sunvera {

// Prefers the requested span to the drawn one, so several zoom steps before the next drawing build
// on each other. XAtPixel and PixelAtX keep to the drawn XStart and XEnd.
double TDiagramView::From() const {
    return m_diagram.ViewSet ? m_diagram.ViewXanf : m_diagram.XStart;
}

double TDiagramView::To() const {
    return m_diagram.ViewSet ? m_diagram.ViewXend : m_diagram.XEnd;
}

bool TDiagramView::Zoomed() const {
    return m_diagram.ViewSet;
}

double TDiagramView::FullFrom() const {
    return m_diagram.XMin;
}

double TDiagramView::FullTo() const {
    return m_diagram.XMax;
}

double TDiagramView::XAtPixel(int px) const {
    const TDiagram& d = m_diagram;
    if (d.X2 <= d.X1) {
        return d.XStart;
    }
    return d.XStart + (px - d.X1) * (d.XEnd - d.XStart) / (d.X2 - d.X1);
}

int TDiagramView::PixelAtX(double x) const {
    const TDiagram& d = m_diagram;
    if (!(d.XEnd > d.XStart)) {
        return d.X1;
    }
    const double px = d.X1 + (x - d.XStart) * (d.X2 - d.X1) / (d.XEnd - d.XStart);
    // Limits the column before the conversion, as an x far outside a narrow span could exceed the
    // range of int.
    return static_cast<int>(std::lround(std::clamp(px, -1e9, 1e9)));
}

double TDiagramView::MinSpan() const {
    const bool time = m_diagram.UseCurve != nullptr && m_diagram.UseCurve->UseTime;
    return time ? 5.0 / 1440 : (FullTo() - FullFrom()) / 1000;
}

void TDiagramView::SetSpan(double from, double to) {
    if (!std::isfinite(from) || !std::isfinite(to)) {
        return;
    }
    if (to < from) {
        std::swap(from, to);
    }
    const double full = FullTo() - FullFrom();
    // Widens a short request around its centre, since from is computed from the centre below.
    double span = std::max(to - from, MinSpan());
    // A span within a billionth of the full one counts as full, and without a data range there is
    // nothing to zoom. Past this check span is below full, which the clamp below needs to have
    // ordered limits.
    if (!(full > 0) || span >= full * (1 - 1e-9)) {
        Home();
        return;
    }
    const double centre = (from + to) / 2;
    // Shifts the span instead of cutting it: in a full range of 0 to 100, a request for 90 to 110
    // becomes 80 to 100.
    from = std::clamp(centre - span / 2, FullFrom(), FullTo() - span);
    m_diagram.ViewSet = true;
    m_diagram.ViewXanf = from;
    m_diagram.ViewXend = from + span;
}

void TDiagramView::ZoomAt(double x, double factor) {
    const double from = From(), to = To();
    if (!(factor > 0) || !(to > from)) {
        return;
    }
    // The minimum is applied before x is placed; left to SetSpan, the widening around the centre
    // would move x on the axis.
    const double span = std::max((to - from) * factor, MinSpan());
    const double t = std::clamp((x - from) / (to - from), 0.0, 1.0);
    // With 0 to 10 shown, x = 2 and factor 0.5, t is 0.2 and the new span is 1 to 6, so x stays a
    // fifth of the way along.
    SetSpan(x - t * span, x - t * span + span);
}

void TDiagramView::ZoomAtPixel(int px, double steps) {
    ZoomAt(XAtPixel(px), std::pow(0.8, steps));
}

void TDiagramView::ZoomIn() {
    ZoomAt((From() + To()) / 2, 0.5);
}

void TDiagramView::ZoomOut() {
    ZoomAt((From() + To()) / 2, 2);
}

void TDiagramView::PanBy(double dx) {
    if (!Zoomed()) {
        return;
    }
    SetSpan(From() + dx, To() + dx);
}

void TDiagramView::PanPixels(int dpx) {
    // The difference of two positions turns a pixel distance into an x distance at the drawn
    // scale.
    PanBy(XAtPixel(m_diagram.X1 + dpx) - XAtPixel(m_diagram.X1));
}

void TDiagramView::PanSteps(int steps) {
    PanBy(steps * (To() - From()) / 5);
}

void TDiagramView::Select(double a, double b) {
    SetSpan(std::min(a, b), std::max(a, b));
}

void TDiagramView::SelectPixels(int a, int b) {
    if (std::abs(a - b) < 3) {
        return;
    }
    const int lo = std::clamp(std::min(a, b), m_diagram.X1, m_diagram.X2);
    const int hi = std::clamp(std::max(a, b), m_diagram.X1, m_diagram.X2);
    // Checked again after clamping: with X1 = 50, a drag from 10 to 52 leaves only two columns
    // inside the plot.
    if (hi - lo < 3) {
        return;
    }
    Select(XAtPixel(lo), XAtPixel(hi));
}

void TDiagramView::Home() {
    // ViewXanf and ViewXend keep their old values, which From and To ignore while ViewSet is
    // false.
    m_diagram.ViewSet = false;
}

void TViewLink::Add(TDiagramView* view) {
    if (!Contains(view)) {
        // The link stores the bare pointer without owning it, so a view must outlive its use here.
        m_views.push_back(view);
    }
}

bool TViewLink::Contains(const TDiagramView* view) const {
    return std::find(m_views.begin(), m_views.end(), view) != m_views.end();
}

std::vector<TDiagramView*> TViewLink::Follow(const TDiagramView& source) {
    std::vector<TDiagramView*> changed;
    if (!Enabled || !Contains(&source)) {
        return changed;
    }
    for (TDiagramView* view : m_views) {
        const TCurve* use = view->Diagram().UseCurve;
        if (view == &source || use == nullptr || use->Count < 2) {
            continue;
        }
        if (source.Zoomed()) {
            // SetSpan clamps to this view's own data range, so linked views can end up with
            // different spans.
            view->SetSpan(source.From(), source.To());
        } else {
            view->Home();
        }
        changed.push_back(view);
    }
    return changed;
}

std::optional<double> ValueNear(const TCurve& curve, double x, double maxDistance) {
    if (curve.Count < 1 || !std::isfinite(x)) {
        return std::nullopt;
    }
    const auto begin = curve.Item.begin();
    const auto end = begin + curve.Count;
    const auto hi = std::lower_bound(begin, end, x, [](const TCurveItem& p, double v) { return p.X < v; });
    auto best = hi == end ? end - 1 : hi;
    // Only the points on either side of x can be nearest. On a tie the later one wins: for X
    // values 1 and 3, x = 2 takes the point at 3.
    if (hi != begin && (hi == end || std::fabs((hi - 1)->X - x) < std::fabs(hi->X - x))) {
        best = hi - 1;
    }
    if (!(std::fabs(best->X - x) <= maxDistance)) {
        return std::nullopt;
    }
    return best->Y;
}

} // namespace sunvera
