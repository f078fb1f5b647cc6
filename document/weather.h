// The five weather data sets of a plant as one table: what tells them apart when they are read and
// matched onto the own PV times.
#pragma once

#include <cstdint>
#include <string>

namespace sunvera {
class TCurve;

enum class TWeather : int { Temperature, WindSpeed, MeasuredGHI, ModuleTemperature, GlobalTiltedIrradiance };

inline constexpr TWeather AllWeather[] = {TWeather::Temperature, TWeather::WindSpeed, TWeather::MeasuredGHI,
                                          TWeather::ModuleTemperature, TWeather::GlobalTiltedIrradiance};

// Which constant of the plant a measured series replaces.
enum class TConstantField : int { None, Temperature, WindSpeed };

// What tells a weather set apart besides its curves and settings.
struct TWeatherTraits {
    // The import's data type: the remembered column meanings (2 … 6).
    std::int32_t DataType;
    // Colour of the curve as read (0x00BBGGRR).
    std::uint32_t LoadedColor;
    const char* NoOverlapMessage;
    // Field marked as replaced when the set is read without own PV data, or matched with overlap.
    TConstantField LoadedField;
    TConstantField MatchedField;
    // Without overlap: the own PV data are removed (module temperature and GTI) or the constant
    // field is in use again.
    bool RemovesOwnPVData;
};

// The settings a weather set's file is read with.
struct TWeatherFile {
    std::string& Path;
    std::int32_t& Column;
    std::int32_t& TimeZone;
    bool& DaylightSaving;
    std::string& Zone; // the basis by name; when set it counts instead of TimeZone and DaylightSaving
};

// One weather data set of the document: its traits, the settings of its file and its curves.
struct TWeatherBinding : TWeatherTraits, TWeatherFile {
    sunvera::TCurve& Loaded; // as read from its file, UTC
    sunvera::TCurve& Used;   // matched onto the own PV times (or the series as read while there are none)
};

} // namespace sunvera
