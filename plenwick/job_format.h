// The layout of the job file "Input.txt" that Sunvera writes and Plenwick reads: one place for the line of
// every header value, the lines of a record, the absent marks and the mounting types' coefficients. Standard
// C++ only, so that the writer (no Plenwick code) and the reader (no Qt) both include it.
//
//   line 1        1 for a job, 0 for the stop request
//   lines 2–12    the plant: longitude, latitude, altitude, module azimuth, tilt, peak power, the
//                 mounting type's a, b and ΔT, the temperature coefficient, the albedo
//   lines 13–15   switches 0/1: incidence-angle modifier, measured module temperature, measured plane irradiance
//   lines 16–18   the record count N, the lines per record (6), the header lines (28)
//   line 19       a lone 0 or twelve monthly Linke turbidities separated by blanks
//   lines 20–28   reserved, each 0
//   then N records of 6 lines: time stamp, air temperature, wind speed, measured GHI, module temperature,
//   plane irradiance; then "END".
//
// The three result files hold one line per record in record order and no heading:
//   YYYY-MM-DD HH:MM:SS<TAB>value
// with the record's UTC stamp and the value with a decimal point (up to 6 significant digits).
#pragma once

#include <array>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <optional>
#include <string_view>
#include <system_error>

namespace plenwick {

// The exchange files in the watched folder: the job and its trigger (Sunvera writes them), the completion
// mark and the three results (Plenwick writes them).
inline constexpr const char* JobFileName = "Input.txt";
inline constexpr const char* TriggerFileName = "Input.log";
inline constexpr const char* CompletionFileName = "Output.log";
inline constexpr const char* PowerFileName = "Output.txt";
inline constexpr const char* IrradianceFileName = "PV_Irradiation.txt";
inline constexpr const char* GHIFileName = "GHI.txt";

// Header lines, lines per record.
constexpr std::size_t HeaderLines = 28;
constexpr std::size_t LinesPerRecord = 6;

// The 1-based line of each header value.
namespace headerline {
constexpr std::size_t Kind = 1;
constexpr std::size_t Longitude = 2;               // °, east positive
constexpr std::size_t Latitude = 3;                // °, north positive
constexpr std::size_t Altitude = 4;                // m
constexpr std::size_t SurfaceAzimuth = 5;          // compass °, 180 = south
constexpr std::size_t SurfaceTilt = 6;             // °
constexpr std::size_t PeakPower = 7;               // kW
constexpr std::size_t TemperatureA = 8;            // Sandia a
constexpr std::size_t TemperatureB = 9;            // Sandia b, s/m
constexpr std::size_t TemperatureDeltaT = 10;      // Sandia ΔT, K
constexpr std::size_t TemperatureCoefficient = 11; // %/K
constexpr std::size_t Albedo = 12;                 // 0…1
constexpr std::size_t UseIAM = 13;
constexpr std::size_t HasModuleTemperature = 14;
constexpr std::size_t UseMeasuredIrradiance = 15;
constexpr std::size_t RecordCount = 16;
constexpr std::size_t LinesPerRecord = 17;
constexpr std::size_t HeaderLines = 18;
constexpr std::size_t LinkeTurbidity = 19;
constexpr std::size_t FirstReserved = 20; // up to HeaderLines, each "0"
} // namespace headerline

// The 0-based line of each value within a record.
namespace recordline {
constexpr std::size_t Stamp = 0;             // "YYYY-MM-DD HH:MM:SS", UTC
constexpr std::size_t AirTemperature = 1;    // °C
constexpr std::size_t WindSpeed = 2;         // m/s
constexpr std::size_t MeasuredGHI = 3;       // W/m², never read by Plenwick
constexpr std::size_t ModuleTemperature = 4; // °C, read when header line 14 is 1
constexpr std::size_t PlaneIrradiance = 5;   // W/m², read when header line 15 is 1
} // namespace recordline

// Line 1 of a job and of the stop request, and the line after the last record.
inline constexpr const char* JobMark = "1";
inline constexpr const char* StopMark = "0";
inline constexpr const char* EndMark = "END";

// What a record carries where a measurement is missing: the writer's marks, and the reader's bounds (a module
// temperature above AbsentModuleTemperatureBelow and a plane irradiance of at least 0 are measurements).
inline constexpr const char* AbsentGHIText = "-1";
inline constexpr const char* AbsentModuleTemperatureText = "-1000";
inline constexpr const char* AbsentPlaneIrradianceText = "-1";
constexpr double AbsentModuleTemperature = -1000;
constexpr double AbsentModuleTemperatureBelow = -999;
constexpr double AbsentPlaneIrradiance = -1;

// Line 19: the months of a year, the lone 0 of a job that keeps the default turbidity in every month (a 0 for
// one month keeps that month's default), and the accepted values besides 0: 1 is a clean, dry atmosphere of pure
// Rayleigh scattering, values near 10 belong to heavy haze (Linke, 1922; Ineichen and Perez, 2002).
constexpr std::size_t Months = 12;
inline constexpr const char* DefaultTurbidityText = "0";
constexpr double DefaultLinkeTurbidity = 3.0;
constexpr double MinLinkeTurbidity = 1;
constexpr double MaxLinkeTurbidity = 10;

// Coefficients a, b (s/m) and ΔT (K) of the Sandia module temperature model (King et al., 2004) for a mounting.
struct TMountingCoefficients {
    double A;
    double B;
    double DeltaT;
};

// PV type 1 … 4: glass/glass open rack, glass/glass close roof, glass/polymer open rack, glass/polymer
// insulated back. Lines 8–10 hold the coefficients of one of them.
constexpr int MountingTypeCount = 4;
constexpr std::array<TMountingCoefficients, MountingTypeCount> MountingTypes{{
    {-3.47, -0.0594, 3},
    {-2.98, -0.0471, 1},
    {-3.56, -0.075, 3},
    {-2.81, -0.0455, 0},
}};

// The coefficients of PV type 1 … 4; none for any other type.
constexpr std::optional<TMountingCoefficients> MountingOfType(int pvType) {
    if (pvType < 1 || pvType > MountingTypeCount) {
        return std::nullopt;
    }
    return MountingTypes[static_cast<std::size_t>(pvType - 1)];
}

// A result line: the stamp (StampChars characters), ResultSeparator, the value.
constexpr std::size_t StampChars = 19;
inline constexpr char ResultSeparator = '\t';

// The parts of a result line's stamp and its value.
struct TResultLine {
    int Year = 0, Month = 0, Day = 0, Hour = 0, Minute = 0, Second = 0;
    double Value = 0;
};

namespace detail {
constexpr bool Digits(std::string_view text, std::size_t at, std::size_t n, int& value) {
    value = 0;
    for (std::size_t i = at; i < at + n; ++i) {
        if (text[i] < '0' || text[i] > '9') {
            return false;
        }
        value = value * 10 + (text[i] - '0');
    }
    return true;
}
} // namespace detail

// Reads one result line (its line end excluded; whatever follows the value, such as a '\r', is not read).
// False for a line that is no stamp, separator and finite value, or whose month or day cannot be one.
inline bool ParseResultLine(std::string_view line, TResultLine& r) {
    if (line.size() <= StampChars || line[4] != '-' || line[7] != '-' || line[10] != ' ' || line[13] != ':' ||
        line[16] != ':' || line[StampChars] != ResultSeparator || !detail::Digits(line, 0, 4, r.Year) ||
        !detail::Digits(line, 5, 2, r.Month) || !detail::Digits(line, 8, 2, r.Day) ||
        !detail::Digits(line, 11, 2, r.Hour) || !detail::Digits(line, 14, 2, r.Minute) ||
        !detail::Digits(line, 17, 2, r.Second) || r.Month < 1 || r.Month > 12 || r.Day < 1 || r.Day > 31) {
        return false;
    }
    const char* const end = line.data() + line.size();
    const auto parsed = std::from_chars(line.data() + StampChars + 1, end, r.Value);
    return parsed.ec == std::errc() && std::isfinite(r.Value);
}

} // namespace plenwick
