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

// On a time axis of r days: labels every hour and ticks every half hour beyond two hours up to
// two days; labels daily and ticks every twelve hours beyond two days; weekly labels and daily
// ticks beyond 31 days. Shorter axes keep the steps they have.
void TimeAxisSteps(double r, double& major, double& minor) {
    if (1.0 / 12 < r && r <= 2) {
        major = 1.0 / 24;
        minor = 1.0 / 48;
    }
    if (r > 2) {
        major = 1;
        minor = 0.5;
        if (r > 31) {
            major = 7;
            minor = 1;
        }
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

// The whole days of x as a 16-bit unsigned count (wrapping like one).
double WholeDays16(double x) {
    const double days = std::trunc(std::clamp(x, -9.0e18, 9.0e18));
    return static_cast<std::uint16_t>(static_cast<long long>(days));
}

} // namespace

bool TDiagram::IsTimeAxis() const {
    return UseCurve->UseTime;
}

bool TDiagram::CalcYCoordinates() {
    if (AutoYanf) {
        Yanf = YMin - 0.125 * (YMax - YMin);
    }
    if (AutoYend) {
        Yend = YMax + 0.2 * (YMax - YMin);
    }
    const double r = Yend - Yanf;
    if (Yanf == Yend || !(r > 0) || !std::isfinite(r)) {
        ErrorMessage("Data range is zero (Ystart = Yend).", "Error in TDiagram.show");
        return false;
    }
    AxisSteps(r, m_hdy0, m_hdy, m_dy);
    if (AutoYanf) {
        Yanf = RoundHalfEven(Yanf / m_dy) * m_dy;
    }
    if (AutoYend) {
        Yend = RoundHalfEven(Yend / m_dy) * m_dy;
    }
    if (Yanf == Yend) {
        // Ends closer than one minor step can snap together.
        ErrorMessage("Data range is zero (Ystart = Yend).", "Error in TDiagram.show");
        return false;
    }
    return true;
}

bool TDiagram::IsMajorY(double y) const {
    const double q = y / m_hdy;
    return AlmostEqual(static_cast<float>(q), static_cast<float>(RoundHalfEven(q)));
}

bool TDiagram::YLabelClearOfTitle(int ys) const {
    return ys - m_th / 2 > YLabelY + YLabelHeight;
}

std::string TDiagram::YLabelText(double y) const {
    if (std::fabs(y) < 1E-10) {
        y = 0;
    }
    const int digits = static_cast<std::uint16_t>(YDigits);
    return ShowYAxisAsPercentage ? StrOfRealPercentage(y, digits) : StrOfRealPhys1(y, digits);
}

void TDiagram::MeasureYLabels(TCanvas& image) {
    image.Font = YLabelFont;
    YLabelWidth = 0;
    m_fy = (Y2 - Y1) / (Yend - Yanf);
    ForEachStep(Yanf, Yend, m_dy, [&](double y) {
        const int ys = PixelTrunc(Y2, -(y - Yanf) * m_fy);
        if (IsMajorY(y) && YLabelClearOfTitle(ys)) {
            YLabelWidth = std::max(YLabelWidth, image.TextWidth(YLabelText(y)));
        }
    });
    YLabelWidth += image.TextWidth(YAxisTitle) + m_th / 2;
}

bool TDiagram::CalcXCoordinates() {
    const bool time = IsTimeAxis();
    if (AutoXanf) {
        Xanf = time ? XMin : XMin - 0.125 * (XMax - XMin);
    }
    if (AutoXend) {
        Xend = time ? XMax : XMax + 0.2 * (XMax - XMin);
    }
    if (Xanf == Xend) {
        ErrorMessage("Xanf = Xend\r\rTry to use AutoXanf and AutoXend.", "Error in TDiagram.show");
        return false;
    }
    const double r = Xend - Xanf;
    const auto refuse = [this] {
        ErrorMessage("Xanf >= Xend\r\rXanf=" + FormatGeneral(Xanf) + "\rXend=" + FormatGeneral(Xend),
                     "TDiagram.show programming error my5");
        return false;
    };
    if (!(r > 0) || !std::isfinite(r)) {
        return refuse();
    }
    AxisSteps(r, m_hdx0, m_hdx, m_dx);
    if (time) {
        TimeAxisSteps(r, m_hdx, m_dx);
    }
    if (AutoXanf && !time) {
        Xanf = RoundHalfEven(Xanf / m_dx) * m_dx;
    }
    if (AutoXanf && time) {
        const double first = FirstFiniteX();
        const double days = WholeDays16(first);
        Xanf = days + std::trunc((first - days) / m_hdx) * m_hdx;
    }
    if (AutoXend) {
        Xend = RoundHalfEven(Xend / m_dx) * m_dx;
    }
    if (Xanf >= Xend) {
        return refuse();
    }
    return true;
}

double TDiagram::FirstFiniteX() const {
    for (int i = 0; i < UseCurve->Count; ++i) {
        const TCurveItem& p = UseCurve->Item[i];
        if (std::isfinite(p.X) && std::isfinite(p.Y)) {
            return p.X;
        }
    }
    return XMin;
}

bool TDiagram::IsMajorX(double x) const {
    if (UseCurve->UseDate || UseCurve->UseTime) {
        const double q = std::fabs((x - Xanf) / m_hdx);
        return std::fabs(q - RoundHalfEven(q)) <= 1E-5;
    }
    const double q = x / m_hdx;
    return AlmostEqual(static_cast<float>(q), static_cast<float>(RoundHalfEven(q)));
}

std::string TDiagram::XLabelText(double x) const {
    return IsTimeAxis() ? FormatDateTime("h:nn", x) : StrOfReal(x, XLabelNachkommastellen);
}

void TDiagram::FitXLabelFont(TCanvas& image) {
    for (int pass = 0; pass < 2; ++pass) {
        image.Font = XLabelFont;
        m_fx = (X2 - X1) / (Xend - Xanf);
        int maxWidth = 0;
        ForEachStep(Xanf, Xend, m_dx, [&](double x) {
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
    m_fy = (Y2 - Y1) / (Yend - Yanf);
    image.Pen.Width = 1;
    image.Brush.Color = clBlack;
    image.FrameRect(X1, Y1, X2, Y2);
    image.Brush.Color = clWhite;
    image.Pen.Mode = TPenMode::Copy;
    image.Font = NameFont;
    YLabelX = (X1 - image.TextWidth(YAxisTitle)) / 2;
    Limit(YLabelX, 1, image.Width());
    YLabelY = Y1;
    Limit(YLabelY, 1, image.Height());
    YLabelHeight = image.TextHeight(YAxisTitle);
    image.TextOut(YLabelX, YLabelY, YAxisTitle);
}

void TDiagram::DrawXLabel(TCanvas& image, double x, int xs) {
    if (UseCurve->UseTime) {
        const std::string text = FormatDateTime("h:nn", x);
        image.TextOut(xs - image.TextWidth(text) / 2, Y2, text);
    }
    if (UseCurve->UseDate) {
        const std::string text = FormatDateTime("yyyy-mm-dd", x);
        const int width = image.TextWidth(text);
        const int height = image.TextHeight(text);
        image.Font.Orientation = 900;
        image.TextOut(xs - height / 2, Y2 + width + m_th, text);
        image.Font.Orientation = 0;
    }
    if (!UseCurve->UseTime && !UseCurve->UseDate) {
        const std::string text = StrOfReal(x, XLabelNachkommastellen);
        image.TextOut(xs - image.TextWidth(text) / 2, Y2, text);
    }
}

void TDiagram::DrawXAxis(TCanvas& image) {
    image.Font = XLabelFont;
    image.Font.Color = clBlack;
    ForEachStep(Xanf, Xend, m_dx, [&](double x) {
        const int xs = PixelRound(X1, (x - Xanf) * m_fx);
        if (!(X1 + 1 < xs && xs < X2 - 1)) {
            return;
        }
        SetPen(image, clGrey, TPenStyle::Solid);
        Line(image, xs, Y1 + 1, xs, Y2 - 1);
        if (IsMajorX(x)) {
            DrawXLabel(image, x, xs);
        }
        SetPen(image, clBlack, TPenStyle::Solid);
        Line(image, xs, Y2 - 2, xs, Y2 - TickLength - 1);
        Line(image, xs, Y1 + 1, xs, Y1 + TickLength);
    });
    image.Font = NameFont;
    image.TextOut(X1 + (X2 - X1 - image.TextWidth(XAxisTitle)) / 2, Y2 + XLabelHeight, XAxisTitle);
}

void TDiagram::DrawYAxis(TCanvas& image) {
    image.Font = YLabelFont;
    image.Font.Color = clBlack;
    for (double y = Yanf; y <= Yend;) {
        if (std::fabs(y) < 1E-10) {
            y = 0;
        }
        const int ys = PixelTrunc(Y2, -(y - Yanf) * m_fy);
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
                const std::string text = YLabelText(y);
                image.TextOut(X1 - image.TextWidth(text) - m_th / 2, ys - m_th / 2, text);
            }
        }
        const double next = y + m_dy;
        if (!(next > y)) {
            break;
        }
        y = next;
    }
}
