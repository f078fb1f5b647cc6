// The view state of a diagram: the visible span of its x axis, the zoom and pan steps that change
// it, the link that lets several diagrams follow one another, and the values under a pixel column.
#pragma once

#include <optional>
#include <vector>

namespace sunvera {

class TCurve;
class TDiagram;

// Zooms and pans one diagram by setting its visible span (TDiagram::ViewSet, ViewXanf, ViewXend).
// Pixel positions refer to the plot of the diagram's last drawing; the full span is the x range of
// its UseCurve found then (XMin … XMax). Every step keeps the span inside the full span and at
// least MinSpan long; a span that covers the full one shows all again.
class TDiagramView {
public:
    explicit TDiagramView(TDiagram& diagram) : m_diagram(diagram) {}

    TDiagram& Diagram() const { return m_diagram; }
    // The visible span of the last drawing, in x units.
    double From() const;
    double To() const;
    bool Zoomed() const;
    // The data's x at pixel column px of the last drawing, and back.
    double XAtPixel(int px) const;
    int PixelAtX(double x) const;

    // Scales the span by factor (below 1 zooms in) keeping x at its place on the axis.
    void ZoomAt(double x, double factor);
    // Zooms in (steps > 0) or out by a factor 0.8 per step around pixel column px: the wheel.
    void ZoomAtPixel(int px, double steps);
    // Zooms in to half or out to twice the span around its centre: the keys + and −.
    void ZoomIn();
    void ZoomOut();
    // Moves the span by dx in x units, by dpx pixels (positive: towards later x), or by a fifth of
    // its length per step (the keys ← and →).
    void PanBy(double dx);
    void PanPixels(int dpx);
    void PanSteps(int steps);
    // Shows the span between two x values or two pixel columns (in any order); a selection
    // narrower than three pixels is ignored.
    void Select(double a, double b);
    void SelectPixels(int a, int b);
    // Shows all (Home, double-click).
    void Home();
    // Shows the span from … to, clamped as every step is.
    void SetSpan(double from, double to);
    // The shortest span: five minutes on a time axis, a thousandth of the full span otherwise.
    double MinSpan() const;

private:
    double FullFrom() const;
    double FullTo() const;
    TDiagram& m_diagram;
};

// Views whose diagrams show the same times and zoom together while Enabled.
class TViewLink {
public:
    bool Enabled = true;
    void Add(TDiagramView* view);
    bool Contains(const TDiagramView* view) const;
    // Gives every other view of the link the span of source (or shows all with it) and returns the
    // views so changed; nothing while not Enabled or when source is no member.
    std::vector<TDiagramView*> Follow(const TDiagramView& source);

private:
    std::vector<TDiagramView*> m_views;
};

// The y of curve's point nearest to x (a curve sorted by x) when it lies within maxDistance of
// x; none for an empty curve or a farther point.
std::optional<double> ValueNear(const TCurve& curve, double x, double maxDistance);

} // namespace sunvera
