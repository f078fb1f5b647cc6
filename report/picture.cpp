// The power diagram of the report on a QImage, drawn by the diagram code the window uses.
#include "report/outputs.h"

#include "qtcanvas.h"

#include "check/clipband.h"

#include "My/diagram.h"
#include "My/files.h"

#include <QImage>

namespace sunvera {

namespace {
constexpr TColor Blue = 0xFF0000; // 0x00BBGGRR
constexpr TColor Red = 0x0000FF;
} // namespace

std::string WritePowerPicture(const std::string& path, TCurve& measured, TCurve& expected,
                              const std::string& expectedLegend, const std::vector<TClipSpan>& clipped,
                              TFeedback& feedback, int width, int height) {
    measured.Color = Blue;
    expected.Color = Red;
    measured.Visible = expected.Visible = true;
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        TDiagram diagram;
        diagram.MaxFontSize = 18;
        diagram.Add(&expected);
        diagram.Add(&measured);
        diagram.UseCurve = &measured;
        diagram.TopCurve = &measured;
        diagram.AutoXStart = diagram.AutoXEnd = diagram.AutoYStart = diagram.AutoYEnd = true;
        diagram.ShowYAxisAsPercentage = false;
        diagram.YDigits = 3;
        diagram.YAxisTitle = "Power / kW";
        diagram.Legend = {{expectedLegend, expected.Color}, {"Measured", measured.Color}};
        if (!clipped.empty()) {
            diagram.Legend.push_back({ClipBandLegend, ClipBandColor});
        }
        TQtCanvas canvas(image);
        diagram.Show(canvas, feedback);
        DrawClipBand(canvas, diagram, clipped);
    }
    return WriteReplacing(
        path, [&image](const std::string& temporary) { return image.save(QString::fromStdString(temporary), "PNG"); });
}

bool DrawsPowerPicture() {
    return true;
}

} // namespace sunvera
