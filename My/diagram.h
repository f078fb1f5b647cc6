// TDiagram: line graphs of curves with frame, grid, ticks, axis labels and titles on a canvas.
#pragma once

#include "My/canvas.h"
#include "My/diagram_timeaxis.h"
#include "My/messages.h"

#include <cstdint>
#include <string>
#include <vector>

namespace sunvera {

class TCurve;

// The lowest and highest pixel row of a curve's points on each column of a plot, left to right;
// a column without points has Low < High.
struct TBandColumns {
    std::vector<int> Low, High;
};

// One line of the legend: a short stroke in Color, then Text.
struct TLegendItem {
    std::string Text;
    TColor Color = clBlack;
};

// Draws the curves added to it onto a canvas; UseCurve rules the x axis (a date/time axis when
// its UseDate or UseTime is set, else a number axis), the y range covers all curves. Every size
// follows from the canvas width. The diagram refers to its curves and does not own them.
class TDiagram {
public:
    // Creates the four fonts and runs Init.
    TDiagram();
    // Frees the fonts; the curves stay with their owner.
    virtual ~TDiagram();
    TDiagram(const TDiagram&) = delete;
    TDiagram& operator=(const TDiagram&) = delete;

    // Sets MaxFontSize 65535, the data range 0 … 1 in x and y, and empties the curve list; the
    // automatic flags, the axis ends, the titles and the fonts keep their values.
    void Init();
    // Appends curve to the drawing order unless that very curve is already there.
    void Add(TCurve* curve);
    // Paints the image white inside a one-pixel edge; pen and brush are restored, the curves kept.
    void Delete(TCanvas& image);
    // Delete, then empties the curve list.
    void RemoveAllCurves(TCanvas& image);
    // Clears the image and draws frame, grid, labels and every curve. Tells feedback a message and
    // leaves the image white when a range is empty, and stops at a curve that runs backwards in x.
    void Show(TCanvas& image, TFeedback& feedback);
    // The same, returning the messages.
    TMessages Show(TCanvas& image);

    // The steps of the last drawing, in data units: major (labelled) and minor (ticks, grid).
    double MajorStepX() const { return m_hdx; }
    double MinorStepX() const { return m_dx; }
    double MajorStepY() const { return m_hdy; }
    double MinorStepY() const { return m_dy; }
    // Text height of "H" in the label font of the last drawing, in pixels.
    int LabelTextHeight() const { return m_th; }

    int MaxFontSize = 0; // points
    double XMin = 0, XMax = 0, YMin = 0, YMax = 0;
    int X1 = 0, Y1 = 0, X2 = 0, Y2 = 0; // plot rectangle in pixels
    double YStart = 0, YEnd = 0, XStart = 0, XEnd = 0;
    bool AutoXStart = false, AutoXEnd = false, AutoYStart = false, AutoYEnd = false;
    TCurve* UseCurve = nullptr;
    int XLabelDecimals = 0;
    std::string XAxisTitle, YAxisTitle;
    bool ShowYAxisAsPercentage = false;
    int YDigits = 0; // used as a 16-bit unsigned count
    int YLabelX = 0, YLabelY = 0;
    int XLabelHeight = 0;
    int YLabelWidth = 0;
    int YLabelHeight = 0;
    int XAxisLabelHeight = 0;
    int Border = 0;
    int TickLength = 0;
    TFont LabelFont, NameFont, XLabelFont, YLabelFont;
    int CurveCount = 0;
    std::vector<TCurve*> CurveNo;

    // The visible span: when ViewSet, the x axis runs exactly from ViewXanf to ViewXend (no
    // snapping) and the y range covers the points inside it. RemoveAllCurves clears it.
    bool ViewSet = false;
    double ViewXanf = 0, ViewXend = 0;
    // Drawn after all other curves, so that it stays visible where they overlap; may be null.
    TCurve* TopCurve = nullptr;
    // Written in a box in the top left corner of the plot when not empty.
    std::vector<TLegendItem> Legend;
    // Pen width of the curves in pixels.
    int CurvePenWidth = 3;
    // Draws every curve as bars from 0 to y: a point's bar reaches to the next point's x (the
    // last one as far as the one before); the curves stand side by side within it.
    bool Bars = false;
    // Beyond this many points per pixel column a curve is drawn as a band from its lowest to its
    // highest value in each column, edged by its lowest and highest line.
    double BandPointsPerColumn = 20;

    // Decimals of the plain y labels at the minor step dy: none for steps of 1 and more.
    static int YLabelDecimals(double dy);
    // The time axis of the last drawing (empty on a number axis).
    const TTimeAxisLayout& TimeAxis() const { return m_timeAxis; }

private:
    void PrepareFonts(TCanvas& image);
    void FindDataRange();
    // Lays out the y axis: automatic ends, steps and snapping. Returns false after its message.
    bool CalcYCoordinates(TFeedback& feedback);
    void MeasureYLabels(TCanvas& image);
    bool CalcXCoordinates(TCanvas& image, TFeedback& feedback);
    void FitXLabelFont(TCanvas& image);
    void DrawFrameAndYTitle(TCanvas& image);
    void DrawXAxis(TCanvas& image);
    void DrawYAxis(TCanvas& image);
    // Draws the curves; returns false when one ran backwards in x.
    bool DrawCurves(TCanvas& image, TFeedback& feedback);
    bool DrawCurve(TCanvas& image, const TCurve& curve, TFeedback& feedback);
    // The curves in drawing order: TopCurve last.
    std::vector<const TCurve*> DrawingOrder() const;
    // The index range [first, last) of curve's points that the drawing visits.
    void VisibleRange(const TCurve& curve, int& first, int& last) const;
    bool DrawsAsBand(const TCurve& curve) const;
    TBandColumns BandColumns(const TCurve& curve) const;
    void DrawBandFill(TCanvas& image, const TCurve& curve, const TBandColumns& columns);
    void DrawBandEdges(TCanvas& image, const TCurve& curve, const TBandColumns& columns);
    void DrawBars(TCanvas& image);
    void DrawLegend(TCanvas& image);
    // How much of the curves the box (pixels, edges included) would hide: samples of their drawn
    // lines that fall inside it.
    int CurveSamplesIn(int left, int top, int right, int bottom) const;
    TCanvasPoint LegendCorner(int width, int height, int th) const;
    bool CalcTimeAxis(TCanvas& image, TFeedback& feedback);
    bool RefuseXRange(TFeedback& feedback);
    TFont TitleFont(TCanvas& image) const;
    void DrawTimeAxis(TCanvas& image);

    bool IsTimeAxis() const;
    bool IsMajorX(double x) const;
    bool IsMajorY(double y) const;
    std::string XLabelText(double x) const;
    std::string YLabelText(double y) const;
    bool YLabelClearOfTitle(int ys) const;

    int m_th = 0;
    double m_fx = 0, m_fy = 0;
    double m_hdx = 0, m_dx = 0, m_hdy = 0, m_dy = 0;
    double m_hdx0 = 0, m_hdy0 = 0;
    TTimeAxisLayout m_timeAxis;
};

// Paints the whole image white and leaves the brush solid white and the pen drawing white.
void ClearCanvas(TCanvas& image);

} // namespace sunvera
