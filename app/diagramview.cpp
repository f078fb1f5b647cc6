// TDiagramPane: the gestures over a diagram's image, the box of values under the mouse and the
// two derived views of the power diagram.
#include "diagramview.h"
#include "windowfeedback.h"

#include "My/curve.h"
#include "My/datetime.h"
#include "My/diagram_derived.h"
#include "My/format.h"
#include "controls.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

using namespace sunvera;

namespace {

// Short form for the many places where the texts built as std::string go to Qt.
QString Q(const std::string& s) {
    return QString::fromStdString(s);
}

// The unit after " / " in an axis title, with a space before it; empty without one.
std::string UnitOf(const std::string& title) {
    // "Power / kW" gives " kW", ready to be put behind a number. The three characters of the
    // separator are skipped.
    const size_t slash = title.find(" / ");
    return slash == std::string::npos ? std::string() : " " + title.substr(slash + 3);
}

} // namespace

// The pane is a child of the image, so it moves with it and is deleted by it. The diagram is held
// by reference, here and as the base of m_view, and must outlive the pane.
TDiagramPane::TDiagramPane(TDiagram& diagram, TImage* image)
    : QWidget(image), m_diagram(diagram), m_view(diagram), m_image(image) {
    // Without tracking Qt sends move events only while a button is down, and the box of values
    // would not follow the bare mouse.
    setMouseTracking(true);
    setFocusPolicy(Qt::ClickFocus);
    // Keeps Qt from erasing the pane's background, so the image beneath shows through wherever
    // paintEvent draws nothing.
    setAttribute(Qt::WA_NoSystemBackground);
    setGeometry(image->rect());
    setStatusTip(image->statusTip());
    // No layout sizes the pane; eventFilter makes it follow the image's resizes.
    image->installEventFilter(this);
}

bool TDiagramPane::Empty() const {
    // The ruling curve has to exist and hold points, whatever the others hold. Draw and ValuesAt
    // rely on this test before they dereference UseCurve.
    if (m_diagram.UseCurve == nullptr || m_diagram.UseCurve->Count < 1) {
        return true;
    }
    return std::none_of(m_diagram.CurveNo.begin(), m_diagram.CurveNo.end(),
                        [](const TCurve* c) { return c->Count > 0; });
}

TDiagram& TDiagramPane::ShownDiagram() {
    return m_mode == TDiagramMode::Lines ? m_diagram : m_derived;
}

void TDiagramPane::SetMode(TDiagramMode mode) {
    m_mode = mode;
    // The column belonged to the axis of the former mode; -1 stands for no pointer until the next
    // mouse move.
    m_hoverX = -1;
    Redraw();
}

void TDiagramPane::Redraw() {
    // Two layers are refreshed: the owner redraws the image through Draw, and update() repaints
    // this pane with the selection and the box. The callback may be unset, and calling an empty
    // std::function throws.
    if (RedrawRequest) {
        RedrawRequest();
    }
    update();
}

// Rebuilds the derived diagram on each call, so the 24 h and energy views follow changes of the
// curves without any notice. An empty diagram leaves early, before UseCurve is dereferenced.
void TDiagramPane::Draw(TCanvas& canvas) {
    if (Empty()) {
        ClearCanvas(canvas);
        return;
    }
    if (m_mode != TDiagramMode::Lines) {
        // The derived views do not draw the diagram itself: its data range is brought up to date
        // here, so that the span they show and their gestures refer to the curves of now.
        TCurve& use = *m_diagram.UseCurve;
        use.SetXMinMax();
        m_diagram.XMin = use.XMin;
        m_diagram.XMax = use.XMax;
        // A zoomed span is the user's choice and stays; otherwise the visible span is reset to the
        // whole range just measured.
        if (!m_view.Zoomed()) {
            m_diagram.XStart = use.XMin;
            m_diagram.XEnd = use.XMax;
        }
    }
    if (m_mode == TDiagramMode::Days24h) {
        BuildDays24h();
    } else if (m_mode == TDiagramMode::DailyEnergy) {
        BuildDailyEnergy();
    }
    // When the build left no ruling curve in m_derived, the lines are drawn instead, together with
    // their overlay.
    if (m_mode != TDiagramMode::Lines && m_derived.UseCurve != nullptr) {
        m_derived.Show(canvas, WindowFeedback());
        return;
    }
    m_diagram.Show(canvas, WindowFeedback());
    if (Overlay) {
        Overlay(canvas);
    }
}

// The legend's texts count only when there is one for each curve; otherwise the curves are
// numbered from 1. Without any legend the first curve takes the title of the y axis. The result
// has one name per entry of CurveNo, and callers index it that way.
std::vector<std::string> TDiagramPane::CurveNames() const {
    std::vector<std::string> names;
    for (size_t i = 0; i < m_diagram.CurveNo.size(); ++i) {
        names.push_back(m_diagram.Legend.size() == m_diagram.CurveNo.size() ? m_diagram.Legend[i].Text
                                                                            : "Value " + std::to_string(i + 1));
    }
    if (!names.empty() && m_diagram.Legend.empty() && !m_diagram.YAxisTitle.empty()) {
        names[0] = m_diagram.YAxisTitle;
    }
    return names;
}

void TDiagramPane::BuildDays24h() {
    // XMin and XMax are current here because Draw measures the ruling curve before it calls this.
    const double from = m_view.Zoomed() ? m_view.From() : m_diagram.XMin;
    const double to = m_view.Zoomed() ? m_view.To() : m_diagram.XMax;
    FillDays24hDiagram(m_diagram, CurveNames(), from, to, m_derived, m_derivedCurves);
}

// Whole UTC days only: a span that begins or ends inside a day counts that day's whole energy,
// not the part of it that the lines showed.
void TDiagramPane::BuildDailyEnergy() {
    // Times count in days, so floor gives the start of a day. A span from 100.4 to 102.7 becomes
    // 100 to 103, which covers the days 100, 101 and 102.
    const double from = std::floor(m_view.Zoomed() ? m_view.From() : m_diagram.XMin);
    const double to = std::floor(m_view.Zoomed() ? m_view.To() : m_diagram.XMax) + 1;
    FillEnergyDiagram(m_diagram, CurveNames(), from, to, m_derived, m_derivedCurves);
}

// The bar under pixel column px of the energy view: its day (or month) and each curve's energy.
std::vector<QString> TDiagramPane::EnergyAt(int px) const {
    std::vector<QString> lines;
    const TDiagram& d = m_derived;
    if (d.CurveNo.empty() || px < d.X1 || px > d.X2 || !(d.XEnd > d.XStart)) {
        return lines;
    }
    // Linear from plot column to time: with the plot from column 50 to 650 and a span from 100 to
    // 130, column 350 is 100 + 300 * 30 / 600 = 115.
    const double x = d.XStart + (px - d.X1) * (d.XEnd - d.XStart) / (d.X2 - d.X1);
    // The legend's wording is the only sign here of monthly bars, so this test and the cut at ",
    // kWh" below depend on the texts that FillEnergyDiagram writes.
    const bool perMonth = d.Legend.front().Text.ends_with("per month");
    std::optional<double> start;
    for (size_t i = 0; i < d.CurveNo.size(); ++i) {
        const TCurve& c = *d.CurveNo[i];
        std::optional<double> kWh;
        for (std::int32_t k = 0; k < c.Count; ++k) {
            const TCurveItem& p = c.Item[static_cast<size_t>(k)];
            // The first bar found fixes start; after that only bars with the very same start
            // count, so all lines of the box speak of one period. A curve without such a bar gets
            // a dash.
            if (p.X <= x && x < p.X + (perMonth ? 31 : 1) && (!start || p.X == *start)) {
                start = p.X;
                kWh = p.Y;
            }
        }
        const std::string name = d.Legend[i].Text.substr(0, d.Legend[i].Text.rfind(", kWh"));
        lines.push_back(Q(name + ": " + (kWh ? FormatFixed(*kWh, 2) + " kWh" : "–")));
    }
    // No curve has a bar here, so no box is shown rather than one full of dashes.
    if (!start) {
        return {};
    }
    // The heading goes in last because start is known only after the curves have been searched.
    lines.insert(lines.begin(), Q(FormatDateTime(perMonth ? "yyyy-mm" : "yyyy-mm-dd", *start) + " (UTC)"));
    return lines;
}

bool TDiagramPane::Interactive() const {
    return !Empty();
}

// The time of the visible span that pixel column px stands for: on the lines and the bars the
// time under it, on the 24 h view (whose axis is a time of day) the middle of the span of days.
double TDiagramPane::SpanXAt(int px) const {
    if (m_mode == TDiagramMode::Lines) {
        return m_view.XAtPixel(px);
    }
    if (m_mode == TDiagramMode::Days24h) {
        // Every column gives the same time here, so the wheel zooms around the middle wherever the
        // pointer is. Dragging has no meaning in this view, and the mouse handlers leave it out.
        return (m_view.From() + m_view.To()) / 2;
    }
    const TDiagram& d = m_derived;
    // Columns outside the plot are not clamped and give times beyond the span; a plot without
    // width gives its start.
    return d.X2 > d.X1 ? d.XStart + (px - d.X1) * (d.XEnd - d.XStart) / (d.X2 - d.X1) : d.XStart;
}

// To be called after m_view has been changed. The hover column is dropped because another time now
// lies under it, and the pane asks for its own redraw before the owner hears of the change and
// lets linked panes follow.
void TDiagramPane::Changed() {
    m_hoverX = -1;
    Redraw();
    if (ViewChanged) {
        ViewChanged(*this);
    }
}

std::vector<QString> TDiagramPane::ValuesAt(int px) const {
    std::vector<QString> lines;
    const TDiagram& d = m_diagram;
    // Asked before the tests below, because the bars have their own plot bounds in m_derived,
    // which EnergyAt checks.
    if (Interactive() && m_mode == TDiagramMode::DailyEnergy) {
        return EnergyAt(px);
    }
    // Interactive() comes first and ensures that UseCurve, read below, is not null. The plot
    // bounds keep the box away from the axis labels.
    if (!Interactive() || m_mode != TDiagramMode::Lines || px < d.X1 || px > d.X2) {
        return lines;
    }
    const double x = m_view.XAtPixel(px);
    const bool time = d.UseCurve->UseTime;
    if (time) {
        lines.push_back(Q(FormatDateTime("yyyy-mm-dd hh:nn", x) + " UTC"));
        const double local = LocalTime(x, *d.UseCurve);
        // Times are in days of 1440 minutes; rounding removes the noise of the floating-point
        // difference, so 0.083333 days give 120 minutes.
        const auto minutes = static_cast<std::int32_t>(std::lround((local - x) * 1440));
        // Whole hours are written short: 120 gives "+2", and -300 gives "-5", whose sign comes
        // from to_string. Others, such as 330, go to OffsetText.
        const std::string offset =
            minutes % 60 == 0 ? (minutes >= 0 ? "+" : "") + std::to_string(minutes / 60) : OffsetText(minutes);
        lines.push_back(Q(FormatDateTime("yyyy-mm-dd hh:nn", local) + " local (UTC" + offset + ")"));
    } else {
        lines.push_back(Q("x = " + FormatFixed(x, 3)));
    }
    // The nearest point within three pixels (or ten minutes on a time axis).
    const double reach = std::max(3 * (d.XEnd - d.XStart) / std::max(d.X2 - d.X1, 1), time ? 10.0 / 1440 : 0.0);
    const std::vector<std::string> names = CurveNames();
    const std::string unit = UnitOf(d.YAxisTitle);
    std::vector<std::optional<double>> values;
    for (size_t i = 0; i < d.CurveNo.size(); ++i) {
        // The larger reach wins: with one day on 600 columns three pixels are 7.2 minutes, so ten
        // minutes are used; with ten days they are 72 minutes. A curve without a point that near
        // yields no value and a dash.
        values.push_back(ValueNear(*d.CurveNo[i], x, reach));
        lines.push_back(Q(names[i] + ": " + (values.back() ? FormatFixed(*values.back(), 3) + unit : "–")));
    }
    // Compares just the first two curves of the list, and only when both have a value here. The
    // bound of 1e-9 avoids a division by zero or by next to nothing, as at night.
    if (values.size() >= 2 && values[0] && values[1] && std::fabs(*values[1]) > 1e-9) {
        // The names up to their first comma: "Expected, clipped at 10 kW" is the expected curve.
        const auto shortName = [](const std::string& name) { return name.substr(0, name.find(',')); };
        lines.push_back(Q("Ratio " + shortName(names[0]) + " / " + shortName(names[1]) + ": " +
                          FormatFixed(*values[0] / *values[1], 3)));
    }
    return lines;
}

// Returning true marks the tooltip event as handled, so no tooltip covers the box. An empty pane
// keeps the usual behaviour.
bool TDiagramPane::event(QEvent* event) {
    // The box of values takes the place of the tooltip.
    if (event->type() == QEvent::ToolTip && Interactive()) {
        return true;
    }
    return QWidget::event(event);
}

bool TDiagramPane::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_image && event->type() == QEvent::Resize) {
        // The geometry is relative to the image, the parent, so its rect() covers it exactly. The
        // event is passed on below and still reaches the image.
        setGeometry(m_image->rect());
    }
    return QWidget::eventFilter(watched, event);
}

// Paints just the layer on top: the notice, the selection and the box of values. The diagram
// itself is already on the image beneath, so a mouse move costs no redraw of the curves.
void TDiagramPane::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    if (Empty()) {
        QFont font = painter.font();
        // A fortieth of the width, held between 9 and 16 points: 480 pixels give 12, 200 give 9
        // and 800 give 16.
        font.setPointSize(std::clamp(width() / 40, 9, 16));
        painter.setFont(font);
        painter.setPen(QColor(0x90, 0x90, 0x90));
        painter.drawText(rect(), Qt::AlignCenter, QStringLiteral("No data loaded"));
        return;
    }
    const TDiagram& d = ShownDiagram();
    if (m_selecting && m_pressX >= 0 && m_dragX >= 0) {
        // Put in order, since a drag may run to the left, and clamped to the plot of the diagram
        // now on the image.
        const int a = std::clamp(std::min(m_pressX, m_dragX), d.X1, d.X2);
        const int b = std::clamp(std::max(m_pressX, m_dragX), d.X1, d.X2);
        painter.fillRect(QRect(a, d.Y1, b - a, d.Y2 - d.Y1), QColor(0, 90, 255, 50));
    }
    PaintValues(painter);
}

// ValuesAt decides whether there is a box: no lines, as with the pointer outside the plot, means
// that nothing is painted.
void TDiagramPane::PaintValues(QPainter& painter) {
    const std::vector<QString> lines = ValuesAt(m_hoverX);
    if (lines.empty()) {
        return;
    }
    const TDiagram& d = m_diagram;
    painter.setPen(QPen(QColor(60, 60, 60), 1));
    painter.drawLine(m_hoverX, d.Y1 + 1, m_hoverX, d.Y2 - 1);
    QFont font = painter.font();
    font.setPointSize(9);
    painter.setFont(font);
    const QFontMetrics metrics(font);
    int w = 0;
    for (const QString& line : lines) {
        w = std::max(w, metrics.horizontalAdvance(line));
    }
    // The box leaves 6 pixels on both sides of the longest line and 4 above and below the text;
    // the offsets in drawText below must match.
    const int lineHeight = metrics.height();
    const int boxW = w + 12;
    const int boxH = lineHeight * static_cast<int>(lines.size()) + 8;
    // Right of the line, or left of it near the right edge.
    const int left = m_hoverX + 10 + boxW <= d.X2 ? m_hoverX + 10 : m_hoverX - 10 - boxW;
    const QRect box(left, d.Y1 + 6, boxW, boxH);
    painter.fillRect(box, QColor(255, 255, 255, 235));
    painter.setPen(QColor(0x60, 0x60, 0x60));
    // A one-pixel outline reaches one pixel beyond the rectangle's width and height, hence one
    // less of each to stay on the filled box.
    painter.drawRect(box.adjusted(0, 0, -1, -1));
    painter.setPen(Qt::black);
    for (size_t i = 0; i < lines.size(); ++i) {
        // drawText takes the baseline, not the top of the line, so the ascent is added.
        painter.drawText(box.left() + 6, box.top() + 4 + metrics.ascent() + static_cast<int>(i) * lineHeight, lines[i]);
    }
}

void TDiagramPane::wheelEvent(QWheelEvent* event) {
    // An ignored event goes on to the parent, so a wheel turn over an empty pane can still scroll
    // what surrounds it. A purely horizontal turn has no y part.
    if (!Interactive() || event->angleDelta().y() == 0) {
        event->ignore();
        return;
    }
    // A wheel notch is 120 units: one forward gives the factor 0.8, two give 0.64, one back gives
    // 1.25. As 0.8 * 1.25 = 1, a notch forward and back cancel out.
    m_view.ZoomAt(SpanXAt(static_cast<int>(event->position().x())), std::pow(0.8, event->angleDelta().y() / 120.0));
    Changed();
    event->accept();
}

void TDiagramPane::mousePressEvent(QMouseEvent* event) {
    if (!Interactive()) {
        return;
    }
    const int x = static_cast<int>(event->position().x());
    const bool shift = (event->modifiers() & Qt::ShiftModifier) != 0;
    // Shift with the left button has to be tested before the plain left button, which would
    // otherwise start a selection.
    if (event->button() == Qt::MiddleButton || (event->button() == Qt::LeftButton && shift)) {
        m_panning = true;
        m_dragX = x;
    } else if (event->button() == Qt::LeftButton) {
        m_selecting = true;
        // m_pressX stays as the fixed end of the selection while m_dragX follows the mouse. While
        // panning, m_dragX is the last column seen instead.
        m_pressX = m_dragX = x;
    }
}

void TDiagramPane::mouseMoveEvent(QMouseEvent* event) {
    const int x = static_cast<int>(event->position().x());
    if (m_panning) {
        const int dpx = m_dragX - x;
        m_dragX = x;
        if (dpx != 0 && m_mode != TDiagramMode::Days24h) {
            // Moves the span by the time between the old and the new column, so the data stay
            // under the pointer. From column 100 to 110, dpx is -10 and the difference is
            // time(100) - time(110): negative, towards earlier times. Each move is measured in the
            // span valid then.
            m_view.PanBy(SpanXAt(x + dpx) - SpanXAt(x));
            Changed();
        }
        // Leaves before the hover column is set, so no box of values is shown while panning.
        return;
    }
    if (m_selecting) {
        m_dragX = x;
    }
    m_hoverX = x;
    update();
}

void TDiagramPane::mouseReleaseEvent(QMouseEvent* event) {
    const int x = static_cast<int>(event->position().x());
    if (m_selecting) {
        m_selecting = false;
        // A selection shorter than three pixels is a click; the 24 h view selects no span.
        const TDiagram& d = ShownDiagram();
        // Clamped before the length is measured, so a drag that lies wholly beside the plot
        // shrinks to nothing and selects nothing. Within the plot, 300 to 302 is a click and 300
        // to 303 a selection.
        const int a = std::clamp(std::min(m_pressX, x), d.X1, d.X2);
        const int b = std::clamp(std::max(m_pressX, x), d.X1, d.X2);
        if (b - a >= 3 && m_mode != TDiagramMode::Days24h) {
            m_view.Select(SpanXAt(a), SpanXAt(b));
            Changed();
        }
        // Erases the coloured band also when no span was selected.
        update();
    }
    m_panning = false;
}

// Qt delivers the second press of a double-click here and not to mousePressEvent, so it starts no
// new selection.
void TDiagramPane::mouseDoubleClickEvent(QMouseEvent* /*event*/) {
    if (Interactive()) {
        m_selecting = false;
        m_view.Home();
        Changed();
    }
}

void TDiagramPane::keyPressEvent(QKeyEvent* event) {
    if (!Interactive()) {
        QWidget::keyPressEvent(event);
        return;
    }
    switch (event->key()) {
    // On many keyboards + shares its key with =, so zooming in works without Shift.
    case Qt::Key_Plus:
    case Qt::Key_Equal:
        m_view.ZoomIn();
        break;
    case Qt::Key_Minus:
        m_view.ZoomOut();
        break;
    case Qt::Key_Left:
        m_view.PanSteps(-1);
        break;
    case Qt::Key_Right:
        m_view.PanSteps(1);
        break;
    case Qt::Key_Home:
        m_view.Home();
        break;
    default:
        // Other keys go to the base class and return before Changed(), so they cause no redraw and
        // the parent can still use them.
        QWidget::keyPressEvent(event);
        return;
    }
    Changed();
    event->accept();
}

void TDiagramPane::leaveEvent(QEvent* /*event*/) {
    // Without this the box would stay at the last column after the mouse has left.
    m_hoverX = -1;
    update();
}

void TDiagramPane::contextMenuEvent(QContextMenuEvent* event) {
    // The pane has no commands of its own; unless the owner installed a filler, no menu opens.
    if (!FillContextMenu) {
        return;
    }
    QMenu menu(this);
    FillContextMenu(*this, menu);
    // exec returns when the menu is closed; the menu lives on the stack, so the filler must not
    // keep a reference to it.
    menu.exec(event->globalPos());
}
