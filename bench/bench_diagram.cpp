// Drawing a year of one-minute power data: TDiagram::Show on the Qt canvas of a 1600 × 500 image.
#include "My/curve.h"
#include "My/datetime.h"
#include "My/diagram.h"
#include "My/diagramview.h"
#include "My/messages.h"
#include "qt_support.h"
#include "qtcanvas.h"

#include <QImage>

#include <benchmark/benchmark.h>

#include <cmath>

using namespace sunvera;

namespace {

constexpr int MinutesPerYear = 525600;

// One year of one-minute PV power in kW in UTC: a daily arc with passing clouds, scaled by season.
void FillYear(TCurve& curve, double scale) {
    curve.UseDate = true;
    curve.UseTime = true;
    const TDateTime start = EncodeDate(2019, 1, 1);
    curve.Item.reserve(MinutesPerYear);
    for (int i = 0; i < MinutesPerYear; ++i) {
        const double x = start + i / 1440.0;
        const double hour = (i % 1440) / 60.0;
        const double season = 0.6 + 0.4 * std::sin((i / 1440.0 - 80) * 2 * M_PI / 365);
        const double arc = std::max(0.0, std::sin((hour - 5) * M_PI / 14));
        const double clouds = 0.75 + 0.25 * std::sin(i * 0.37) * std::sin(i * 0.011);
        curve.AddItem(x, scale * 8 * season * arc * clouds);
    }
}

void SetUpPowerDiagram(TDiagram& diagram, TCurve& useCurve) {
    diagram.AutoXStart = diagram.AutoXEnd = diagram.AutoYStart = diagram.AutoYEnd = true;
    diagram.ShowYAxisAsPercentage = false;
    diagram.YDigits = 3;
    diagram.MaxFontSize = 18;
    diagram.UseCurve = &useCurve;
}

void RunShow(benchmark::State& state, TDiagram& diagram) {
    EnsureApplication();
    QImage image(1600, 500, QImage::Format_RGB888);
    for (auto _ : state) {
        TQtCanvas canvas(image);
        diagram.Show(canvas);
        benchmark::DoNotOptimize(image.constBits());
    }
}

void BM_DiagramShowYear(benchmark::State& state) {
    TCurve measured;
    FillYear(measured, 1);
    TDiagram diagram;
    SetUpPowerDiagram(diagram, measured);
    diagram.Add(&measured);
    RunShow(state, diagram);
}
BENCHMARK(BM_DiagramShowYear)->Unit(benchmark::kMillisecond);

// The power diagram as the window draws it: measured above expected, legend, title.
struct TPowerYear {
    TPowerYear() {
        FillYear(measured, 1);
        FillYear(expected, 1.1);
        measured.Color = 0xFF0000;
        expected.Color = 0x0000FF;
        SetUpPowerDiagram(diagram, measured);
        diagram.Add(&measured);
        diagram.Add(&expected);
        diagram.TopCurve = &measured;
        diagram.YAxisTitle = "Power / kW";
        diagram.Legend = {{"Measured", measured.Color}, {"Expected", expected.Color}};
    }
    TCurve measured, expected;
    TDiagram diagram;
};

void BM_DiagramShowPowerYear(benchmark::State& state) {
    TPowerYear year;
    RunShow(state, year.diagram);
}
BENCHMARK(BM_DiagramShowPowerYear)->Unit(benchmark::kMillisecond);

// Zoomed to the second quarter of the year: the visible points found by binary search.
void BM_DiagramShowPowerYearZoomed(benchmark::State& state) {
    TPowerYear year;
    year.diagram.ViewSet = true;
    year.diagram.ViewXanf = EncodeDate(2019, 4, 1);
    year.diagram.ViewXend = EncodeDate(2019, 7, 1);
    RunShow(state, year.diagram);
}
BENCHMARK(BM_DiagramShowPowerYearZoomed)->Unit(benchmark::kMillisecond);

// One wheel step (in or out by turns) and the drawing that follows it.
void BM_DiagramZoomStep(benchmark::State& state) {
    EnsureApplication();
    TPowerYear year;
    QImage image(1600, 500, QImage::Format_RGB888);
    {
        TQtCanvas canvas(image);
        year.diagram.Show(canvas);
    }
    TDiagramView view(year.diagram);
    int step = 0;
    for (auto _ : state) {
        view.ZoomAtPixel(800, (step++ % 8) < 4 ? 1 : -1);
        TQtCanvas canvas(image);
        year.diagram.Show(canvas);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_DiagramZoomStep)->Unit(benchmark::kMillisecond);

} // namespace
