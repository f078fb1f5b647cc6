// The diagrams of the main window, one on each image: the power diagram under the panel and the small
// diagrams of the pages.
#pragma once

#include "My/diagram.h"

#include <memory>

struct TWindowDiagrams {
    std::unique_ptr<sunvera::TDiagram> Power;                  // ImagePower: measured and expected power
    std::unique_ptr<sunvera::TDiagram> Temperature;            // ImageTemperature: air temperature
    std::unique_ptr<sunvera::TDiagram> Inverter;               // ImageInverter: inverter efficiency curve
    std::unique_ptr<sunvera::TDiagram> Module;                 // ImageModule: module efficiency curve
    std::unique_ptr<sunvera::TDiagram> WindSpeed;              // ImageWindSpeed
    std::unique_ptr<sunvera::TDiagram> ModuleTemperature;      // ImageModuleTemperature
    std::unique_ptr<sunvera::TDiagram> GlobalTiltedIrradiance; // ImageGlobalTiltedIrradiance
    std::unique_ptr<sunvera::TDiagram> Insolation;             // ImageInsolation: measured and simulated GHI
};
