// A canvas for tests: keeps every drawing call with the pen, brush and font it was made with.
#pragma once

#include "My/canvas.h"

#include <string>
#include <vector>

enum class TCanvasOp { TextOut, MoveTo, LineTo, Polyline, Rectangle, FrameRect, FillRect };

// One drawing call. LineTo keeps its start in X1, Y1 and its end in X2, Y2; TextOut and MoveTo keep
// their point in X1, Y1; the rectangles their edges; Polyline its points.
struct TCanvasCall {
    TCanvasOp Op = TCanvasOp::TextOut;
    int X1 = 0;
    int Y1 = 0;
    int X2 = 0;
    int Y2 = 0;
    std::string Text;
    std::vector<sunvera::TCanvasPoint> Points;
    sunvera::TPen Pen;
    sunvera::TBrush Brush;
    sunvera::TFont Font;
};

// Measures text with fixed, easily computed metrics: every character is CharWidth(size) pixels
// wide and every line LineHeight(size) pixels high, whatever the font name.
class TRecordingCanvas : public sunvera::TCanvas {
public:
    TRecordingCanvas(int width, int height) : m_width(width), m_height(height) {}

    static int CharWidth(int size) { return (2 * size + 1) / 3; }
    static int LineHeight(int size) { return (4 * size + 1) / 3; }

    int Width() const override { return m_width; }
    int Height() const override { return m_height; }
    int TextWidth(const std::string& text) override;
    int TextHeight(const std::string& text) override;
    void TextOut(int x, int y, const std::string& text) override;
    void MoveTo(int x, int y) override;
    void LineTo(int x, int y) override;
    void Polyline(const std::vector<sunvera::TCanvasPoint>& points) override;
    void Rectangle(int x1, int y1, int x2, int y2) override;
    void FrameRect(int x1, int y1, int x2, int y2) override;
    void FillRect(int x1, int y1, int x2, int y2) override;

    // The calls of one kind, in order.
    std::vector<TCanvasCall> CallsOf(TCanvasOp op) const;
    // The texts written, in order.
    std::vector<std::string> Texts() const;
    // The TextOut call that wrote text; fails the running test when there is none.
    TCanvasCall TextCall(const std::string& text) const;
    // Whether some TextOut wrote text.
    bool Wrote(const std::string& text) const;
    void Clear() { Calls.clear(); }

    std::vector<TCanvasCall> Calls;

private:
    TCanvasCall Record(TCanvasOp op) const;

    int m_width;
    int m_height;
    int m_penX = 0;
    int m_penY = 0;
};
