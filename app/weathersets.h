// The five weather data sets as the main window shows them: the document's curves and settings with
// the diagram, page and open dialog of each.
#pragma once

#include "document/weather.h"

#include <cstdint>

class QWidget;
namespace sunvera {
class TDiagram;
} // namespace sunvera
class TImage;
struct TFileDialog;

struct TWeatherSet {
    sunvera::TWeatherBinding Data;
    sunvera::TDiagram& Diagram;
    TImage* Image;
    QWidget* Tab;
    TFileDialog& Dialog;
    // Colour the show operation gives the matched curve; SetsShowColor false keeps the curve's own.
    bool SetsShowColor;
    std::uint32_t ShowColor;
};
