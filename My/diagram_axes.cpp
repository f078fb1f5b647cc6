// TDiagram: axis ends and steps, label texts and fitting, frame, grid, ticks and titles.
#include "My/curve.h"
#include "My/datetime.h"
#include "My/diagram.h"
#include "My/diagram_pixels.h"
#include "My/format.h"
#include "My/messages.h"
#include "My/text.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace sunvera {

using diagram_pixels::ForEachStep;
using diagram_pixels::PixelRound;
using diagram_pixels::PixelTrunc;
using diagram_pixels::RoundHalfEven;
using diagram_pixels::RoundToInt;

namespace {

constexpr TColor clLightGrey = 0xD1D1D1;
constexpr TColor clGrey = 0x909090;

// 10 raised to the whole part (floor) of the decimal logarithm of v > 0.
double PowerOfTen(double v) {
    return RPow(10, Trunc1(Lg(v)));
}

// The major and minor step for an axis of length r > 0: the major step is a power of ten, doubled
// or halved to give four to seven labels, at least 0.01; the minor step a tenth of it or the
// power of ten below, doubled when there would be more than 50.
void AxisSteps(double r, double& major0, double& major, double& minor) {
    major0 = PowerOfTen(r);
    major = major0;
    if (r / major0 > 7) {
        major = 2 * major0;
    }
    if (r / major0 < 4) {
        major = major0 / 2;
    }
    major = std::max(major, 0.01);
    minor = PowerOfTen(major);
    if (minor == major) {
        minor = 0.1 * major;
    }
    if (r / minor > 50) {
        minor *= 2;
    }
}

void SetPen(TCanvas& image, TColor color, TPenStyle style) {
    image.Pen.Color = color;
    image.Pen.Style = style;
}

void Line(TCanvas& image, int x1, int y1, int x2, int y2) {
    image.MoveTo(x1, y1);
    image.LineTo(x2, y2);
}

} // namespace

bool TDiagram::IsTimeAxis() const {
    return UseCurve->UseTime;
}

bool TDiagram::CalcYCoordinates(TFeedback& feedback) {
    if (AutoYStart) {
        YStart = YMin - 0.125 * (YMax - YMin);
    }
    if (AutoYEnd) {
        YEnd = YMax + 0.2 * (YMax - YMin);
    }
    const double r = YEnd - YStart;
    if (YStart == YEnd || !(r > 0) || !std::isfinite(r)) {
        feedback.Error("Data range is zero (Ystart = Yend).", "Error in TDiagram.show");
        return false;
    }
    AxisSteps(r, m_hdy0, m_hdy, m_dy);
    if (AutoYStart) {
        YStart = RoundHalfEven(YStart / m_dy) * m_dy;
    }
    if (AutoYEnd) {
        YEnd = RoundHalfEven(YEnd / m_dy) * m_dy;
    }
    // Bars of values that are never negative stand on the bottom of the plot.
    if (Bars && AutoYStart && YMin >= 0) {
        YStart = 0;
    }
    if (YStart == YEnd) {
        // Ends closer than one minor step can snap together.
        feedback.Error("Data range is zero (Ystart = Yend).", "Error in TDiagram.show");
        return false;
    }
    return true;
}

bool TDiagram::IsMajorY(double y) const {
    const double q = y / m_hdy;
    return AlmostEqual(static_cast<float>(q), static_cast<float>(RoundHalfEven(q)));
}

// The y title stands upright along the left edge and blocks no label; a label must only not
// leave the image at its top.
bool TDiagram::YLabelClearOfTitle(int ys) const {
    return ys - m_th / 2 >= 0;
}

int TDiagram::YLabelDecimals(double dy) {
    if (!(dy > 0) || !std::isfinite(dy) || dy >= 1) {
        return 0;
    }
    return std::min(static_cast<int>(std::ceil(-std::log10(dy) - 1e-9)), 10);
}

// Plain decimals (no exponent) as many as the minor step needs; percentages as before.
std::string TDiagram::YLabelText(double y) const {
    if (std::fabs(y) < 1E-10) {
        y = 0;
    }
    if (ShowYAxisAsPercentage) {
        return StrOfRealPercentage(y, static_cast<std::uint16_t>(YDigits));
    }
    return FormatFixed(y, YLabelDecimals(m_dy));
}

void TDiagram::MeasureYLabels(TCanvas& image) {
    image.Font = YLabelFont;
    YLabelWidth = 0;
    m_fy = (Y2 - Y1) / (YEnd - YStart);
    ForEachStep(YStart, YEnd, m_dy,
                [&](double y) { YLabelWidth = std::max(YLabelWidth, image.TextWidth(YLabelText(y))); });
    YLabelWidth += m_th / 2;
    if (!YAxisTitle.empty()) {
        image.Font = TitleFont(image);
        YLabelWidth += image.TextHeight(YAxisTitle) + m_th / 4;
    }
}

// The title font, made smaller where the upright y title would be longer than the plot is high.
TFont TDiagram::TitleFont(TCanvas& image) const {
    TFont font = NameFont;
    image.Font = font;
    const int width = image.TextWidth(YAxisTitle);
    const int room = Y2 - Y1;
    if (width > room && width > 0) {
        font.Size = std::max(font.Size * room / width, 6);
    }
    return font;
}

bool TDiagram::RefuseXRange(TFeedback& feedback) {
    feedback.Error("Xanf >= Xend\r\rXanf=" + FormatGeneral(XStart) + "\rXend=" + FormatGeneral(XEnd),
                 "TDiagram.show programming error my5");
    return false;
}

bool TDiagram::CalcXCoordinates(TCanvas& image, TFeedback& feedback) {
    m_timeAxis = TTimeAxisLayout{};
    if (IsTimeAxis()) {
        return CalcTimeAxis(image, feedback);
    }
    if (ViewSet) {
        XStart = ViewXanf;
        XEnd = ViewXend;
    }
    if (AutoXStart && !ViewSet) {
        XStart = XMin - 0.125 * (XMax - XMin);
    }
    if (AutoXEnd && !ViewSet) {
        XEnd = XMax + 0.2 * (XMax - XMin);
    }
    if (XStart == XEnd) {
        feedback.Error("Xanf = Xend\r\rTry to use AutoXanf and AutoXend.", "Error in TDiagram.show");
        return false;
    }
    const double r = XEnd - XStart;
    if (!(r > 0) || !std::isfinite(r)) {
        return RefuseXRange(feedback);
    }
    AxisSteps(r, m_hdx0, m_hdx, m_dx);
    if (AutoXStart && !ViewSet) {
        XStart = RoundHalfEven(XStart / m_dx) * m_dx;
    }
    if (AutoXEnd && !ViewSet) {
        XEnd = RoundHalfEven(XEnd / m_dx) * m_dx;
    }
    if (XStart >= XEnd) {
        return RefuseXRange(feedback);
    }
    return true;
}

// A time axis from the first to the last point (or over the visible span), its start moved down
// to a labelled tick and its end up to a tick; the step is the smallest whose labels do not
// overlap at the plot width.
bool TDiagram::CalcTimeAxis(TCanvas& image, TFeedback& feedback) {
    if (ViewSet) {
        XStart = ViewXanf;
        XEnd = ViewXend;
    } else {
        XStart = AutoXStart ? XMin : XStart;
        XEnd = AutoXEnd ? XMax : XEnd;
    }
    if (XStart == XEnd) {
        feedback.Error("Xanf = Xend\r\rTry to use AutoXanf and AutoXend.", "Error in TDiagram.show");
        return false;
    }
    if (!(XEnd - XStart > 0) || !std::isfinite(XEnd - XStart)) {
        return RefuseXRange(feedback);
    }
    XLabelFont.Size = std::max(XLabelFont.Size, 7);
    image.Font = XLabelFont;
    const TTextWidth width = [&image](const std::string& text) { return image.TextWidth(text); };
    const int gap = std::max(m_th / 2, 4);
    const bool dates = UseCurve->UseDate;
    m_timeAxis = LayoutTimeAxis(XStart, XEnd, X2 - X1, dates, width, gap);
    if (!ViewSet && (AutoXStart || AutoXEnd)) {
        if (AutoXStart) {
            XStart = TimeAxisFloor(XStart, m_timeAxis);
        }
        if (AutoXEnd) {
            const double step = m_timeAxis.Step < 1 && m_timeAxis.Months == 0 ? m_timeAxis.MinorStep : 1;
            XEnd = std::ceil(XEnd / step - 1e-9) * step;
        }
        if (XStart >= XEnd) {
            return RefuseXRange(feedback);
        }
        m_timeAxis = LayoutTimeAxis(XStart, XEnd, X2 - X1, dates, width, gap);
    }
    m_hdx = m_timeAxis.Step;
    m_dx = m_timeAxis.MinorStep;
    return true;
}

bool TDiagram::IsMajorX(double x) const {
    const double q = x / m_hdx;
    return AlmostEqual(static_cast<float>(q), static_cast<float>(RoundHalfEven(q)));
}

std::string TDiagram::XLabelText(double x) const {
    return StrOfReal(x, XLabelDecimals);
}

void TDiagram::FitXLabelFont(TCanvas& image) {
    if (IsTimeAxis()) {
        m_fx = (X2 - X1) / (XEnd - XStart);
        return;
    }
    for (int pass = 0; pass < 2; ++pass) {
        image.Font = XLabelFont;
        m_fx = (X2 - X1) / (XEnd - XStart);
        int maxWidth = 0;
        ForEachStep(XStart, XEnd, m_dx, [&](double x) {
            if (IsMajorX(x)) {
                maxWidth = std::max(maxWidth, image.TextWidth(XLabelText(x)));
            }
        });
        const double room = 0.7 * m_fx * m_hdx;
        if (room < maxWidth) {
            XLabelFont.Size = RoundToInt(XLabelFont.Size * room / maxWidth);
        }
        if (IsTimeAxis() && XLabelFont.Size < 7) {
            XLabelFont.Size = 7;
        }
    }
}

void TDiagram::DrawFrameAndYTitle(TCanvas& image) {
    m_fy = (Y2 - Y1) / (YEnd - YStart);
    image.Pen.Width = 1;
    image.Brush.Color = clBlack;
    image.FrameRect(X1, Y1, X2, Y2);
    image.Brush.Color = clWhite;
    image.Pen.Mode = TPenMode::Copy;
    // The title reads upwards along the left edge, centred on the plot's height.
    image.Font = TitleFont(image);
    const int titleWidth = image.TextWidth(YAxisTitle);
    YLabelX = Border;
    YLabelY = std::max(Y1 + (Y2 - Y1 - titleWidth) / 2, 0);
    YLabelHeight = titleWidth;
    if (!YAxisTitle.empty()) {
        image.Font.Orientation = 900;
        image.TextOut(YLabelX, YLabelY + titleWidth, YAxisTitle);
        image.Font.Orientation = 0;
    }
}

void TDiagram::DrawTimeAxis(TCanvas& image) {
    for (const TTimeTick& t : m_timeAxis.Ticks) {
        const int xs = PixelRound(X1, (t.X - XStart) * m_fx);
        if (X1 + 1 < xs && xs < X2 - 1) {
            SetPen(image, clGrey, TPenStyle::Solid);
            Line(image, xs, Y1 + 1, xs, Y2 - 1);
            SetPen(image, clBlack, TPenStyle::Solid);
            Line(image, xs, Y2 - 2, xs, Y2 - TickLength - 1);
            Line(image, xs, Y1 + 1, xs, Y1 + TickLength);
        }
        if (!t.Major || xs < X1 || xs > X2) {
            continue;
        }
        // A label that would leave the image on the right is left out rather than pushed onto its
        // neighbour; on the left, where the axis starts, it is moved in.
        const auto write = [&](const std::string& text, int top) {
            const int w = image.TextWidth(text);
            const int left = std::max(xs - w / 2, 0);
            if (left + w <= image.Width()) {
                image.TextOut(left, top, text);
            }
        };
        write(t.Label, Y2);
        if (!t.Date.empty()) {
            write(t.Date, Y2 + m_th);
        }
    }
}

void TDiagram::DrawXAxis(TCanvas& image) {
    image.Font = XLabelFont;
    image.Font.Color = clBlack;
    if (IsTimeAxis()) {
        DrawTimeAxis(image);
    } else {
        ForEachStep(XStart, XEnd, m_dx, [&](double x) {
            const int xs = PixelRound(X1, (x - XStart) * m_fx);
            if (!(X1 + 1 < xs && xs < X2 - 1)) {
                return;
            }
            SetPen(image, clGrey, TPenStyle::Solid);
            Line(image, xs, Y1 + 1, xs, Y2 - 1);
            if (IsMajorX(x)) {
                const std::string text = StrOfReal(x, XLabelDecimals);
                image.TextOut(xs - image.TextWidth(text) / 2, Y2, text);
            }
            SetPen(image, clBlack, TPenStyle::Solid);
            Line(image, xs, Y2 - 2, xs, Y2 - TickLength - 1);
            Line(image, xs, Y1 + 1, xs, Y1 + TickLength);
        });
    }
    if (!XAxisTitle.empty()) {
        image.Font = NameFont;
        image.TextOut(X1 + (X2 - X1 - image.TextWidth(XAxisTitle)) / 2, Y2 + XLabelHeight, XAxisTitle);
    }
}

void TDiagram::DrawYAxis(TCanvas& image) {
    image.Font = YLabelFont;
    image.Font.Color = clBlack;
    // The top grid line gets a label too when it is no major one and has room below it.
    int lowestLabel = Y2 + m_th;
    double topY = YStart;
    int topYs = Y2 + m_th;
    bool topMajor = false;
    // A label on the bottom edge is lifted to end there: below it the x labels begin.
    const auto label = [&](double y, int ys) {
        const std::string text = YLabelText(y);
        image.TextOut(X1 - image.TextWidth(text) - m_th / 2, std::min(ys - m_th / 2, Y2 - m_th), text);
    };
    for (double y = YStart; y <= YEnd;) {
        if (std::fabs(y) < 1E-10) {
            y = 0;
        }
        const int ys = PixelTrunc(Y2, -(y - YStart) * m_fy);
        const bool insidePlot = Y1 < ys && ys < Y2;
        if (insidePlot) {
            SetPen(image, clLightGrey, TPenStyle::Dot);
            Line(image, X1 + 1, ys, X2 - 1, ys);
            SetPen(image, clBlack, TPenStyle::Solid);
            Line(image, X1 + 1, ys, X1 + TickLength, ys);
            Line(image, X2 - 1, ys, X2 - TickLength, ys);
        }
        if (IsMajorY(y)) {
            if (insidePlot) {
                SetPen(image, clGrey, TPenStyle::Solid);
                Line(image, X1 + 1, ys, X2 - 1, ys);
            }
            if (YLabelClearOfTitle(ys)) {
                label(y, ys);
                lowestLabel = std::min(lowestLabel, ys);
            }
        }
        if (ys >= Y1) {
            topY = y;
            topYs = ys;
            topMajor = IsMajorY(y);
        }
        const double next = y + m_dy;
        if (!(next > y)) {
            break;
        }
        y = next;
    }
    if (!topMajor && topYs <= Y2 && lowestLabel - topYs >= 2 * m_th && YLabelClearOfTitle(topYs)) {
        label(topY, topYs);
    }
}

} // namespace sunvera
