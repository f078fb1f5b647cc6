// The Qt side of the canvas port: paints with QPainter on the QImage an image control shows.
#pragma once

#include "My/canvas.h"

#include <QFont>
#include <QImage>
#include <QLine>
#include <QPainter>
#include <QPen>
#include <QPoint>
#include <QVector>

// Paints on image for its lifetime at 96 dots per inch, so that a font size in points gives the
// pixel sizes the layout expects. An image of another format than 32-bit RGB is painted through a
// 32-bit working copy (the fast format for QPainter) that replaces it, in its own format, when
// the canvas is destroyed. Lines are drawn without anti-aliasing; text is smoothed.
class TQtCanvas : public sunvera::TCanvas {
public:
    explicit TQtCanvas(QImage& image);
    // Paints on any paint device (an SVG generator, a printer) of the given size in pixels.
    TQtCanvas(QPaintDevice& device, int width, int height);
    ~TQtCanvas() override;
    TQtCanvas(const TQtCanvas&) = delete;
    TQtCanvas& operator=(const TQtCanvas&) = delete;

    int Width() const override;
    int Height() const override;
    int TextWidth(const std::string& text) override;
    int TextHeight(const std::string& text) override;
    void TextOut(int x, int y, const std::string& text) override;
    void MoveTo(int x, int y) override;
    void LineTo(int x, int y) override;
    void Polyline(const std::vector<sunvera::TCanvasPoint>& points) override;
    void Rectangle(int x1, int y1, int x2, int y2) override;
    void FrameRect(int x1, int y1, int x2, int y2) override;
    void FillRect(int x1, int y1, int x2, int y2) override;

private:
    void ApplyPen();
    void ApplyFont();

    QImage* m_target; // null when painting on another device
    QImage m_image;   // the image painted on: a 32-bit RGB copy of m_target, or m_target itself
    bool m_copy;
    int m_width, m_height;
    QPainter m_painter;
    QPoint m_position;
    sunvera::TPen m_appliedPen;
    sunvera::TFont m_appliedFont;
    bool m_penApplied = false;
    bool m_fontApplied = false;
    QVector<QLine> m_lines;
};

// The QColor of a 0x00BBGGRR colour.
QColor ToQColor(sunvera::TColor color);
