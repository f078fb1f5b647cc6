// The five weather data sets as one table: what tells them apart when they are loaded, matched
// onto the own PV times and shown.
#pragma once

#include <cstdint>
#include <string>

class QWidget;
class TCurve;
class TDiagram;
class TImage;
struct TFileDialog;

enum class TWeather : int { Temperature, WindSpeed, MeasuredGHI, ModuleTemperature, GlobalTiltedIrradiance };

inline constexpr TWeather AllWeather[] = {TWeather::Temperature, TWeather::WindSpeed, TWeather::MeasuredGHI,
                                          TWeather::ModuleTemperature, TWeather::GlobalTiltedIrradiance};

// Which constant of the panel a measured series replaces.
enum class TConstantField : int { None, Temperature, WindSpeed };

// One weather data set of the main window: its curves, settings, diagram and controls.
struct TWeatherSet {
    TCurve& Loaded;
    TCurve& Used;
    TDiagram& Diagram;
    TImage* Image;
    QWidget* Tab;
    TFileDialog& Dialog;
    std::string& Path;
    std::int32_t& Column;
    std::int32_t& TimeZone;
    bool& DaylightSaving;
    std::int32_t DataType;
    // Colour of the curve as read (0x00BBGGRR).
    std::uint32_t LoadedColor;
    // Colour the show operation gives the matched curve; ShowColor false keeps the curve's own.
    bool SetsShowColor;
    std::uint32_t ShowColor;
    const char* NoOverlapMessage;
    // Field marked as replaced when the set is loaded without own PV data, or matched with overlap.
    TConstantField LoadedField;
    TConstantField MatchedField;
    // Without overlap: the own PV data are removed (module temperature and GTI) or the constant
    // field is in use again.
    bool RemovesOwnPVData;
};
