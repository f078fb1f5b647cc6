// Saving what a diagram pane shows: the picture as PNG or SVG, the visible data as a CSV table.
#pragma once

#include <string>

class TDiagramPane;

struct TExportResult {
    bool Ok = false;
    std::string Error; // the reason when not Ok
};

// Draws the pane's picture at scale times the size of its image (1 or 2) and writes it to path:
// an SVG drawing when path ends in ".svg", else a PNG picture. The pane is drawn again on screen.
TExportResult SaveDiagramPicture(TDiagramPane& pane, const std::string& path, int scale);

// Writes the points of the visible span of the pane's diagram as a CSV table (UTC and local
// date and time, one column per curve, decimal point) that the import reads back.
TExportResult SaveShownData(TDiagramPane& pane, const std::string& path);
