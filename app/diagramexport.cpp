// Picture and data export of a diagram pane: PNG through QImage, SVG through Qt SVG, CSV from My.
#include "diagramexport.h"

#include "My/curve.h"
#include "My/diagram_derived.h"
#include "controls.h"
#include "diagramview.h"
#include "qtcanvas.h"

#include <QFileInfo>
#include <QImage>
#include <QSvgGenerator>

#include <algorithm>
#include <vector>

using namespace sunvera;

namespace {

// Compares the last four characters in lower case, so "Plot.SVG" counts as SVG too. A path shorter
// than four is turned away first, since size() - 4 would wrap round to a huge unsigned position.
bool EndsWithSvg(const std::string& path) {
    if (path.size() < 4) {
        return false;
    }
    std::string tail = path.substr(path.size() - 4);
    std::transform(tail.begin(), tail.end(), tail.begin(), [](unsigned char c) { return std::tolower(c); });
    return tail == ".svg";
}

} // namespace

TExportResult SaveDiagramPicture(TDiagramPane& pane, const std::string& path, int scale) {
    TExportResult result;
    // An image without a size counts as 1 by 1, so that there is something to paint on. An image
    // of 800 by 400 at scale 2 gives 1600 by 800.
    const QSize size = pane.Image()->size().expandedTo(QSize(1, 1)) * std::clamp(scale, 1, 4);
    TDiagram& diagram = pane.Diagram();
    // The diagram is the pane's live one, so its bound is kept here and put back after the
    // drawing.
    const int maxFont = diagram.MaxFontSize;
    // Every size follows the width; the bound of the font grows with it.
    if (maxFont < 65535 / 4) {
        diagram.MaxFontSize = maxFont * scale;
    }
    const QString file = QString::fromStdString(path);
    if (EndsWithSvg(path)) {
        QSvgGenerator svg;
        svg.setFileName(file);
        svg.setSize(size);
        // The view box has the same numbers as the size, so one canvas unit is one unit of the
        // drawing.
        svg.setViewBox(QRect(QPoint(0, 0), size));
        svg.setResolution(96);
        svg.setTitle(QStringLiteral("Sunvera diagram"));
        {
            // The block ends the canvas before the file is looked at: the generator completes its
            // file when painting on it ends.
            TQtCanvas canvas(svg, size.width(), size.height());
            pane.Draw(canvas);
        }
        // QSvgGenerator returns no result of the writing, so the file's size is the sign of
        // success; a missing file has size 0.
        result.Ok = QFileInfo(file).size() > 0;
    } else {
        QImage image(size, QImage::Format_RGB32);
        // A new QImage holds undefined pixels until it is filled.
        image.fill(Qt::white);
        {
            TQtCanvas canvas(image);
            pane.Draw(canvas);
        }
        result.Ok = image.save(file, "PNG");
    }
    // Restored before Redraw, so that the screen gets its usual font bound, after a failed write
    // as well.
    diagram.MaxFontSize = maxFont;
    pane.Redraw();
    if (!result.Ok) {
        result.Error = "Unable to write \"" + path + "\".";
    }
    return result;
}

// Works on the pane's own diagram in each mode, so the 24 h and energy views also export the
// points of the underlying curves.
TExportResult SaveShownData(TDiagramPane& pane, const std::string& path) {
    TDiagram& d = pane.Diagram();
    std::vector<const TCurve*> curves;
    std::vector<std::string> names;
    const std::vector<std::string> all = pane.CurveNames();
    // The curve that rules the x axis gives the rows; it comes first.
    for (size_t pass = 0; pass < 2; ++pass) {
        for (size_t i = 0; i < d.CurveNo.size(); ++i) {
            // True in pass 0 for the ruling curve and in pass 1 for the others: curves A, B, C
            // ruled by B come out as B, A, C. Names are taken with the same index and stay paired
            // with their curves.
            if ((d.CurveNo[i] == d.UseCurve) == (pass == 0)) {
                curves.push_back(d.CurveNo[i]);
                names.push_back(all[i]);
            }
        }
    }
    const double from = pane.View().Zoomed() ? pane.View().From() : d.XMin;
    const double to = pane.View().Zoomed() ? pane.View().To() : d.XMax;
    const TCsvResult written = WriteShownDataCsv(path, curves, names, from, to);
    return TExportResult{written.Ok, written.Error};
}
