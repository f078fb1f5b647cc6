// TQtCanvas: the canvas port on QPainter and QImage.
#include "qtcanvas.h"

#include <QFontMetrics>
#include <QRect>
#include <QString>

#include <algorithm>

using namespace sunvera;

namespace {

// Carries the canvas port's drawing calls out on one QPainter that stays open from constructor to
// destructor. Drawing uses Pen, Brush and Font as they stand at the moment of the call; ApplyPen
// and ApplyFont hand pen and font to the painter only when they differ from the last applied ones.
// LineTo and Polyline leave the current position at their last point, where the next LineTo
// starts. When the target needs a working copy, it receives the picture only in the destructor.
constexpr int DotsPerMeterAt96Dpi = 3780; // 96 / 0.0254

QString ToQString(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

QColor ToQColor(TColor color) {
    // Red is the lowest byte: 0x00FF8000 gives red 0, green 128, blue 255.
    return QColor(static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
                  static_cast<int>((color >> 16) & 0xFF));
}

TQtCanvas::TQtCanvas(QImage& image)
    : m_target(&image), m_copy(image.format() != QImage::Format_RGB32 && !image.isNull()), m_width(image.width()),
      m_height(image.height()) {
    if (m_copy) {
        m_image = m_target->convertToFormat(QImage::Format_RGB32);
    }
    QImage& device = m_copy ? m_image : *m_target;
    // Set before begin, where the painter takes the resolution for its fonts from the device: at
    // 96 dots per inch 12 points are 16 pixels.
    device.setDotsPerMeterX(DotsPerMeterAt96Dpi);
    device.setDotsPerMeterY(DotsPerMeterAt96Dpi);
    m_painter.begin(&device);
    m_painter.setRenderHint(QPainter::Antialiasing, false);
    m_painter.setRenderHint(QPainter::TextAntialiasing, true);
}

TQtCanvas::TQtCanvas(QPaintDevice& device, int width, int height)
    : m_target(nullptr), m_copy(false), m_width(width), m_height(height) {
    m_painter.begin(&device);
    m_painter.setRenderHint(QPainter::Antialiasing, false);
    m_painter.setRenderHint(QPainter::TextAntialiasing, true);
}

TQtCanvas::~TQtCanvas() {
    // The painter has to let go of the working copy before the finished picture is converted from
    // it.
    m_painter.end();
    if (m_copy) {
        *m_target = m_image.convertToFormat(m_target->format());
    }
}

int TQtCanvas::Width() const {
    return m_width;
}

int TQtCanvas::Height() const {
    return m_height;
}

void TQtCanvas::ApplyPen() {
    // The flag lets the first call through even when Pen equals a default one. The test holds only
    // because TextOut and FrameRect change the painter's pen between save and restore.
    if (m_penApplied && m_appliedPen == Pen) {
        return;
    }
    const QColor color = Pen.Mode == TPenMode::White ? QColor(Qt::white) : ToQColor(Pen.Color);
    // Round caps join the separate segments of a polyline; at two pixels and less square ones
    // cover the same pixels and are stroked without curves.
    QPen pen(color, std::max(Pen.Width, 1), Pen.Style == TPenStyle::Dot ? Qt::DotLine : Qt::SolidLine,
             Pen.Width <= 2 ? Qt::SquareCap : Qt::RoundCap, Qt::RoundJoin);
    pen.setCosmetic(Pen.Width <= 1);
    m_painter.setPen(pen);
    m_appliedPen = Pen;
    m_penApplied = true;
}

void TQtCanvas::ApplyFont() {
    if (m_fontApplied && m_appliedFont == Font) {
        return;
    }
    QFont font(ToQString(Font.Name));
    font.setPointSize(std::max(Font.Size, 1));
    font.setBold((Font.Style & fsBold) != 0);
    font.setItalic((Font.Style & fsItalic) != 0);
    font.setUnderline((Font.Style & fsUnderline) != 0);
    font.setStrikeOut((Font.Style & fsStrikeOut) != 0);
    m_painter.setFont(font);
    m_appliedFont = Font;
    m_fontApplied = true;
}

int TQtCanvas::TextWidth(const std::string& text) {
    ApplyFont();
    return m_painter.fontMetrics().horizontalAdvance(ToQString(text));
}

int TQtCanvas::TextHeight(const std::string&) {
    ApplyFont();
    return m_painter.fontMetrics().height();
}

void TQtCanvas::TextOut(int x, int y, const std::string& text) {
    if (text.empty()) {
        return;
    }
    // Must come before save: restore would undo a font set after it, while m_appliedFont would
    // still count it as applied.
    ApplyFont();
    const QString s = ToQString(text);
    const QFontMetrics metrics = m_painter.fontMetrics();
    m_painter.save();
    m_painter.translate(x, y);
    // Orientation counts tenths of a degree counter-clockwise, QPainter turns clockwise: 900
    // becomes -90, text running upwards from (x, y).
    m_painter.rotate(-Font.Orientation / 10.0);
    if (Brush.Style == TBrushStyle::Solid) {
        m_painter.fillRect(QRect(0, 0, metrics.horizontalAdvance(s), metrics.height()), ToQColor(Brush.Color));
    }
    m_painter.setPen(ToQColor(Font.Color));
    m_painter.drawText(0, metrics.ascent(), s);
    m_painter.restore();
}

void TQtCanvas::MoveTo(int x, int y) {
    m_position = QPoint(x, y);
}

void TQtCanvas::LineTo(int x, int y) {
    ApplyPen();
    const QPoint to(x, y);
    m_painter.drawLine(m_position, to);
    m_position = to;
}

void TQtCanvas::Polyline(const std::vector<TCanvasPoint>& points) {
    if (points.empty()) {
        return;
    }
    // Separate segments with round caps give the picture of a polyline with round joins, and a
    // wide pen strokes them many times faster than one long path.
    ApplyPen();
    m_lines.clear();
    m_lines.reserve(static_cast<qsizetype>(points.size()));
    // A single point gives no segment but still moves the current position below.
    for (size_t i = 1; i < points.size(); ++i) {
        m_lines.append(QLine(points[i - 1].X, points[i - 1].Y, points[i].X, points[i].Y));
    }
    m_painter.drawLines(m_lines);
    m_position = QPoint(points.back().X, points.back().Y);
}

void TQtCanvas::Rectangle(int x1, int y1, int x2, int y2) {
    ApplyPen();
    if (Brush.Style == TBrushStyle::Solid) {
        m_painter.fillRect(QRect(QPoint(x1, y1), QPoint(x2 - 1, y2 - 1)), ToQColor(Brush.Color));
    }
    m_painter.setBrush(Qt::NoBrush);
    // x2 and y2 are exclusive, and drawRect's outline reaches one pixel beyond the size it is
    // given, hence the second reduction: (0, 0, 10, 5) outlines columns 0 to 9 and rows 0 to 4,
    // the same area as the fill.
    m_painter.drawRect(QRect(QPoint(x1, y1), QPoint(x2 - 1, y2 - 1)).adjusted(0, 0, -1, -1));
}

void TQtCanvas::FrameRect(int x1, int y1, int x2, int y2) {
    m_painter.save();
    // Width 0 is a cosmetic pen of one pixel; the frame takes the brush's colour whatever the
    // brush's style.
    m_painter.setPen(QPen(ToQColor(Brush.Color), 0));
    m_painter.setBrush(Qt::NoBrush);
    m_painter.drawRect(QRect(QPoint(x1, y1), QPoint(x2 - 1, y2 - 1)).adjusted(0, 0, -1, -1));
    m_painter.restore();
}

void TQtCanvas::FillRect(int x1, int y1, int x2, int y2) {
    m_painter.fillRect(QRect(QPoint(x1, y1), QPoint(x2 - 1, y2 - 1)), ToQColor(Brush.Color));
}
