// The abstract painter the diagram draws on: pen, brush and font state plus a few drawing calls.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace sunvera {

// A colour as 0x00BBGGRR: red in the lowest byte.
using TColor = std::uint32_t;

constexpr TColor clBlack = 0x000000;
constexpr TColor clWhite = 0xFFFFFF;

enum class TPenStyle { Solid, Dot };
// Copy draws in the pen colour; White draws white whatever the colour.
enum class TPenMode { Copy, White };
enum class TBrushStyle { Solid, Clear };

// Style bits of a font; they combine with |.
enum TFontStyle : unsigned { fsNone = 0, fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };

struct TPen {
    TColor Color = clBlack;
    int Width = 1; // pixels
    TPenStyle Style = TPenStyle::Solid;
    TPenMode Mode = TPenMode::Copy;
    bool operator==(const TPen&) const = default;
};

struct TBrush {
    TColor Color = clWhite;
    TBrushStyle Style = TBrushStyle::Solid;
    bool operator==(const TBrush&) const = default;
};

struct TFont {
    std::string Name = "Arial";
    int Size = 10; // points
    TColor Color = clBlack;
    unsigned Style = fsNone;
    int Orientation = 0; // tenths of a degree, counter-clockwise; 900 reads upwards
    bool operator==(const TFont&) const = default;
};

struct TCanvasPoint {
    int X;
    int Y;
    bool operator==(const TCanvasPoint&) const = default;
};

// A drawing surface in pixels, (0, 0) at the top left. The calls use the current Pen, Brush and
// Font, which the caller sets directly; rectangles take the left, top, right and bottom edges,
// the right and bottom edges lying just outside the rectangle.
class TCanvas {
public:
    virtual ~TCanvas() = default;

    TPen Pen;
    TBrush Brush;
    TFont Font;

    virtual int Width() const = 0;
    virtual int Height() const = 0;

    // Width of text in pixels in the current font, orientation not counted.
    virtual int TextWidth(const std::string& text) = 0;
    // Line height of the current font in pixels; the same for every text, the empty one included.
    virtual int TextHeight(const std::string& text) = 0;
    // Writes text with its top left corner at (x, y), turned by Font.Orientation about that corner;
    // a solid brush fills the text's box behind it.
    virtual void TextOut(int x, int y, const std::string& text) = 0;

    // Moves the pen position without drawing.
    virtual void MoveTo(int x, int y) = 0;
    // Draws a line from the pen position to (x, y), which becomes the new pen position.
    virtual void LineTo(int x, int y) = 0;
    // Draws the connected lines through points with the pen; the pen position moves to the last one.
    virtual void Polyline(const std::vector<TCanvasPoint>& points) = 0;

    // Outlines the rectangle with the pen and fills its inside with the brush.
    virtual void Rectangle(int x1, int y1, int x2, int y2) = 0;
    // Draws a one-pixel outline of the rectangle in the brush colour.
    virtual void FrameRect(int x1, int y1, int x2, int y2) = 0;
    // Fills the rectangle with the brush, no outline.
    virtual void FillRect(int x1, int y1, int x2, int y2) = 0;
};

} // namespace sunvera
