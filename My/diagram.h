// TDiagram: line graphs of curves with frame, grid, ticks, axis labels and titles on a canvas.
#pragma once

#include "My/canvas.h"

#include <cstdint>
#include <string>
#include <vector>

class TCurve;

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
    // Clears the image and draws frame, grid, labels and every curve. Shows a message and leaves
    // the image white when a range is empty, and stops at a curve that runs backwards in x.
    void Show(TCanvas& image);

    // The steps of the last drawing, in data units: major (labelled) and minor (ticks, grid).
    double HDX() const { return m_hdx; }
    double DX() const { return m_dx; }
    double HDY() const { return m_hdy; }
    double DY() const { return m_dy; }
    // Text height of "H" in the label font of the last drawing, in pixels.
    int TH() const { return m_th; }

    int MaxFontSize = 0; // points
    double XMin = 0, XMax = 0, YMin = 0, YMax = 0;
    int X1 = 0, Y1 = 0, X2 = 0, Y2 = 0; // plot rectangle in pixels
    double Yanf = 0, Yend = 0, Xanf = 0, Xend = 0;
    bool AutoXanf = false, AutoXend = false, AutoYanf = false, AutoYend = false;
    TCurve* UseCurve = nullptr;
    int XLabelNachkommastellen = 0;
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

private:
    void PrepareFonts(TCanvas& image);
    void FindDataRange();
    // Lays out the y axis: automatic ends, steps and snapping. Returns false after its message.
    bool CalcYCoordinates();
    void MeasureYLabels(TCanvas& image);
    bool CalcXCoordinates();
    void FitXLabelFont(TCanvas& image);
    void DrawFrameAndYTitle(TCanvas& image);
    void DrawXAxis(TCanvas& image);
    void DrawXLabel(TCanvas& image, double x, int xs);
    void DrawYAxis(TCanvas& image);
    // Draws the curves; returns false when one ran backwards in x.
    bool DrawCurves(TCanvas& image);
    bool DrawCurve(TCanvas& image, const TCurve& curve);

    bool IsTimeAxis() const;
    double FirstFiniteX() const;
    bool IsMajorX(double x) const;
    bool IsMajorY(double y) const;
    std::string XLabelText(double x) const;
    std::string YLabelText(double y) const;
    bool YLabelClearOfTitle(int ys) const;

    int m_th = 0;
    double m_fx = 0, m_fy = 0;
    double m_hdx = 0, m_dx = 0, m_hdy = 0, m_dy = 0;
    double m_hdx0 = 0, m_hdy0 = 0;
};

// Paints the whole image white and leaves the brush solid white and the pen drawing white.
void ClearCanvas(TCanvas& image);
