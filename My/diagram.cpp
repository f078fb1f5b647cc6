// TDiagram: its life cycle, its curve list and the order of the drawing steps.
#include "My/diagram.h"

#include "My/curve.h"
#include "My/diagram_pixels.h"
#include "My/messages.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace sunvera {

using diagram_pixels::RoundToInt;

TDiagram::TDiagram() {
    Init();
}

TDiagram::~TDiagram() {
    Init();
}

void TDiagram::Init() {
    MaxFontSize = 65535;
    XMin = 0;
    XMax = 1;
    YMin = 0;
    YMax = 1;
    UseCurve = nullptr;
    XLabelDecimals = 0;
    ShowYAxisAsPercentage = true;
    YDigits = 0;
    CurveCount = 0;
    CurveNo.clear();
}

void TDiagram::Add(TCurve* curve) {
    if (std::find(CurveNo.begin(), CurveNo.end(), curve) != CurveNo.end()) {
        return;
    }
    CurveNo.push_back(curve);
    ++CurveCount;
}

void TDiagram::Delete(TCanvas& image) {
    const TPen pen = image.Pen;
    const TBrush brush = image.Brush;
    image.Pen.Mode = TPenMode::White;
    image.Brush = TBrush{clWhite, TBrushStyle::Solid};
    image.Rectangle(1, 1, image.Width() - 1, image.Height() - 1);
    image.Pen = pen;
    image.Brush = brush;
}

void TDiagram::RemoveAllCurves(TCanvas& image) {
    Delete(image);
    CurveNo.clear();
    CurveCount = 0;
    ViewSet = false;
}

void ClearCanvas(TCanvas& image) {
    image.Pen.Mode = TPenMode::White;
    image.Brush = TBrush{clWhite, TBrushStyle::Solid};
    image.Rectangle(0, 0, image.Width(), image.Height());
}

TMessages TDiagram::Show(TCanvas& image) {
    TMessageLog log;
    Show(image, log);
    return log.Messages;
}

void TDiagram::Show(TCanvas& image, TFeedback& feedback) {
    if (CurveNo.empty() || UseCurve == nullptr) {
        return;
    }
    if (UseCurve->Count < 1) {
        feedback.Error("Called Diagram.show, but UseCurve.count=" + std::to_string(UseCurve->Count) +
                         "\r\rUseCurve Path = \"" + UseCurve->Path + "\"",
                     "Programming Error my4");
        return;
    }
    ClearCanvas(image);
    PrepareFonts(image);
    FindDataRange();
    // Half a line above the plot for the label of the top grid line.
    Y1 = Border + m_th / 2;
    Y2 = image.Height() - XLabelHeight - XAxisLabelHeight - Border;
    if (!CalcYCoordinates(feedback)) {
        return;
    }
    MeasureYLabels(image);
    TickLength = RoundToInt(image.Width() * 0.016);
    X1 = Border + YLabelWidth;
    X2 = image.Width() - Border;
    if (!CalcXCoordinates(image, feedback)) {
        return;
    }
    FitXLabelFont(image);
    DrawFrameAndYTitle(image);
    DrawXAxis(image);
    DrawYAxis(image);
    if (Bars) {
        DrawBars(image);
    } else {
        // A curve that runs backwards has been told; the legend names the curves all the same.
        DrawCurves(image, feedback);
    }
    DrawLegend(image);
}

// Sizes the fonts from the image width and reserves the rows below the plot for the x labels and
// the x title.
void TDiagram::PrepareFonts(TCanvas& image) {
    const int w = image.Width();
    Border = RoundToInt(w * 0.002);
    // Bounded by the height too, so that a wide and low image keeps room for its plot.
    const int byHeight = std::max(RoundToInt(image.Height() * 0.06), 6);
    LabelFont.Size = std::min({std::max(RoundToInt(w * 0.015), 6), MaxFontSize, byHeight});
    LabelFont.Color = clBlack;
    LabelFont.Style = fsNone;
    LabelFont.Name = "Arial";
    XLabelFont = LabelFont;
    YLabelFont = LabelFont;
    NameFont.Size = RoundToInt(w * 0.02);
    NameFont.Color = clBlack;
    NameFont.Style = fsNone;
    NameFont.Name = "Arial";
    image.Font = LabelFont;
    m_th = image.TextHeight("H");
    XLabelHeight = m_th;
    // The x title's row, as high as its own font; none without a title.
    XAxisLabelHeight = 0;
    if (!XAxisTitle.empty()) {
        image.Font = NameFont;
        XAxisLabelHeight = image.TextHeight(XAxisTitle);
        image.Font = LabelFont;
    }

    UseCurve->SetXMinMax();
    // A time axis writes its labels in one row and, with dates, the date in a second row.
    if (UseCurve->UseTime && UseCurve->UseDate) {
        XLabelHeight = 2 * m_th;
    }
}

// The y range over every point of every curve (inside the visible span when one is set) and the
// x range of UseCurve; points with a coordinate that is not finite do not count. Without any such
// point a range is 0 … 0. Bars always reach down to 0.
void TDiagram::FindDataRange() {
    constexpr double big = std::numeric_limits<double>::max();
    // Comparisons that no NaN or infinite value passes.
    const double left = ViewSet ? ViewXanf : -big, right = ViewSet ? ViewXend : big;
    double lo = Bars ? 0 : big, hi = Bars ? 0 : -big;
    double xlo = big, xhi = -big;
    bool xDone = false;
    for (const TCurve* curve : CurveNo) {
        int first = 0, last = 0;
        VisibleRange(*curve, first, last);
        // Without a visible span the walk over UseCurve finds its x range on the way.
        const bool withX = !ViewSet && curve == UseCurve;
        for (int i = first; i < last; ++i) {
            const TCurveItem& p = curve->Item[static_cast<size_t>(i)];
            if (p.X >= left && p.X <= right && std::fabs(p.Y) <= big) {
                lo = std::min(lo, p.Y);
                hi = std::max(hi, p.Y);
                if (withX) {
                    xlo = std::min(xlo, p.X);
                    xhi = std::max(xhi, p.X);
                }
            }
        }
        xDone = xDone || withX;
    }
    const bool anyY = lo <= hi;
    YMin = anyY ? lo : 0;
    YMax = anyY ? hi : 0;
    for (int i = 0; !xDone && i < UseCurve->Count; ++i) {
        const TCurveItem& p = UseCurve->Item[static_cast<size_t>(i)];
        if (std::fabs(p.X) <= big && std::fabs(p.Y) <= big) {
            xlo = std::min(xlo, p.X);
            xhi = std::max(xhi, p.X);
        }
    }
    const bool anyX = xlo <= xhi;
    XMin = anyX ? xlo : 0;
    XMax = anyX ? xhi : 0;
}

void TDiagram::VisibleRange(const TCurve& curve, int& first, int& last) const {
    first = 0;
    last = curve.Count;
    if (!ViewSet || curve.Count < 1) {
        return;
    }
    // Sorted in x: the point before the span and the one after it join the lines to the edges.
    const auto begin = curve.Item.begin();
    const auto end = begin + curve.Count;
    const auto lo = std::lower_bound(begin, end, ViewXanf, [](const TCurveItem& p, double x) { return p.X < x; });
    const auto hi = std::upper_bound(begin, end, ViewXend, [](double x, const TCurveItem& p) { return x < p.X; });
    first = std::max(static_cast<int>(lo - begin) - 1, 0);
    last = std::min(static_cast<int>(hi - begin) + 1, curve.Count);
}

} // namespace sunvera
