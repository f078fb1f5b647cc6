// The colours of a plant's series (0x00BBGGRR), one place for the window, its diagrams, the plant
// check's band and the report's picture.
#pragma once

#include "My/canvas.h"

namespace sunvera::seriescolor {

constexpr TColor MeasuredPower = 0xFF0000;         // blue: the own PV data, and the daily shift of the plant check
constexpr TColor ExpectedPower = 0x0000FF;         // red: the expected power, and the simulated GHI beside the measured
constexpr TColor Clipped = 0x0080FF;               // orange: the band of clipped spans under a power diagram
constexpr TColor AirTemperature = 0x008000;        // green: the air temperature matched onto the own PV times
constexpr TColor WindSpeed = 0x808080;             // grey: the wind speed matched onto the own PV times
constexpr TColor MeasuredGHI = 0x0073E5;           // orange-brown: the measured GHI matched onto the own PV times
constexpr TColor WeatherAsRead = 0x808080;         // grey: air temperature, wind speed and GHI as read from their file
constexpr TColor ModuleTemperatureRead = 0x800080; // purple: the module temperature as read
constexpr TColor TiltedIrradianceRead = 0x008080;  // olive: the global tilted irradiance as read
constexpr TColor Muted = 0x808080;                 // grey: axis texts and the zero line of a small diagram

} // namespace sunvera::seriescolor
