// The power diagram of the report on a QImage, drawn by the diagram code the window uses.
#include "report/outputs.h"

#include "qtcanvas.h"

#include "check/clipband.h"
#include "document/powerdiagram.h"

#include "My/diagram.h"
#include "My/files.h"
#include "My/seriescolors.h"

#include <QImage>

namespace sunvera {

// Draws the expected and the measured power into an image in memory, marks the clipped spans and
// saves it as PNG through WriteReplacing, whose error text is the result. The caller's curves are
// changed on the way: their colours are overwritten and both are made visible.
std::string WritePowerPicture(const std::string& path, TCurve& measured, TCurve& expected,
                              const std::string& expectedLegend, const std::vector<TClipSpan>& clipped,
                              TFeedback& feedback, int width, int height) {
    measured.Color = seriescolor::MeasuredPower;
    expected.Color = seriescolor::ExpectedPower;
    measured.Visible = expected.Visible = true;
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        // This block ends the life of the canvas and the diagram before the image is saved, so
        // nothing still draws on it then.
        TDiagram diagram;
        diagram.Add(&expected);
        diagram.Add(&measured);
        SetUpPowerDiagram(diagram, measured);
        LabelPowerDiagram(diagram, &measured, expectedLegend, !clipped.empty());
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
