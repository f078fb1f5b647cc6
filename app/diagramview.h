// The interactive layer over a diagram's image: zoom, pan and selection with mouse and keys, the
// values under the mouse, the 24 h and daily energy views, and "No data loaded" on an empty diagram.
#pragma once

#include "My/diagram.h"
#include "My/diagramview.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

namespace sunvera {
class TCurve;
} // namespace sunvera
class TImage;
class QMenu;

// What a diagram pane draws from its diagram's curves.
enum class TDiagramMode { Lines, Days24h, DailyEnergy };

// Lies over image, as large as it, and forwards the user's gestures to a TDiagramView: the wheel
// zooms the time axis around the pointer, a drag with the left button selects a span, a drag with
// the middle button or with Shift pans, a double-click or Home shows all, + − ← → zoom and pan.
// On the energy bars the gestures act on the span of days the bars cover; on the 24 h view the
// wheel and the keys widen, narrow and move the span of days laid over each other.
// Redraw draws the diagram on the image in the current mode; after a change of the span
// ViewChanged is called (the owner lets linked panes follow).
class TDiagramPane : public QWidget {
    Q_OBJECT

public:
    TDiagramPane(sunvera::TDiagram& diagram, TImage* image);

    sunvera::TDiagram& Diagram() { return m_diagram; }
    sunvera::TDiagramView& View() { return m_view; }
    TImage* Image() const { return m_image; }
    TDiagramMode Mode() const { return m_mode; }
    void SetMode(TDiagramMode mode);
    // The diagram that the image shows now: the pane's own one in the 24 h and energy views.
    sunvera::TDiagram& ShownDiagram();
    // Draws on the image in the current mode and repaints.
    void Redraw();
    // The legend names of the diagram's curves, in list order ("Value 1" … when it has none).
    std::vector<std::string> CurveNames() const;
    // True when no curve of the diagram holds a point ("No data loaded" is written).
    bool Empty() const;
    // The lines of the box of values at pixel column px of the image (empty outside the plot).
    std::vector<QString> ValuesAt(int px) const;

    // Draws the pane's picture on canvas in the current mode (an empty diagram paints white).
    void Draw(sunvera::TCanvas& canvas);

    // Drawn over the diagram after it in the line mode, on screen and in saved pictures alike (the band of
    // clipped spans under the power diagram).
    std::function<void(sunvera::TCanvas&)> Overlay;
    // Asks the owner to draw the image again (it calls Draw through its drawing path).
    std::function<void()> RedrawRequest;
    std::function<void(TDiagramPane&)> ViewChanged;
    // Adds the pane's commands (save, export, show all) to a context menu.
    std::function<void(TDiagramPane&, QMenu&)> FillContextMenu;

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void Changed();
    bool Interactive() const;
    double SpanXAt(int px) const;
    void BuildDays24h();
    void BuildDailyEnergy();
    std::vector<QString> EnergyAt(int px) const;
    void PaintValues(QPainter& painter);

    sunvera::TDiagram& m_diagram;
    sunvera::TDiagramView m_view;
    TImage* m_image;
    TDiagramMode m_mode = TDiagramMode::Lines;
    sunvera::TDiagram m_derived;
    std::vector<std::unique_ptr<sunvera::TCurve>> m_derivedCurves;
    int m_hoverX = -1;
    int m_pressX = -1;
    int m_dragX = -1;
    bool m_panning = false;
    bool m_selecting = false;
};
