// The simulation job "Input.txt" for Plenwick.
#include "jobfile.h"

#include "My/files.h"
#include "My/format.h"
#include "My/messages.h"
#include "My/text.h"

#include <cmath>

namespace {
// Must equal the number of lines WriteHeader writes, as the header states it itself: 1 opening
// line, 11 plant and mounting values, 3 flags, 3 counts, 1 Linke turbidity line and 9 zeros make
// 28.
constexpr std::int32_t HeaderLines = 28;
// Must equal the number of lines WriteRecord writes: time, air temperature, wind speed, GHI,
// module temperature and GTI.
constexpr std::int32_t LinesPerRecord = 6;
// The loop in WriteHeader starts at 1, so nine zeros are written, not ten. A change here changes
// HeaderLines too.
constexpr std::int32_t ReservedLines = 10;
constexpr std::uint8_t TimeDigits = 6;

// Shortest general form with a decimal point, whatever the user's locale.
std::string General(double v, int digits = 15) {
    return FormatGeneral(v, digits, InvariantFormatSettings());
}

std::string OneDecimal(double v) {
    return Fix(v, 1, 1);
}

std::string Flag(bool b) {
    return b ? "1" : "0";
}

// y of point i when the curve has such a finite value.
std::optional<double> ValueAt(const TCurve& c, std::int32_t i) {
    // Only the upper end is checked, so i must not be negative. NaN and infinity count as missing,
    // like a point past the end.
    if (i >= c.Count || !std::isfinite(c.Item[i].Y)) {
        return std::nullopt;
    }
    return c.Item[i].Y;
}

void WriteHeader(TTextWriter& file, const TJobPlant& plant, const TMountingCoefficients& m, const TJobSeries& series) {
    file.WriteLine("1");
    // The lines carry no names, so the order of this list is part of the format.
    for (const double v : {plant.Longitude, plant.Latitude, plant.Altitude, plant.PVAzimuth, plant.PVTilt,
                           plant.PVPeakPower, m.A, m.B, m.DeltaT, plant.PVTemperatureCoefficient, plant.Albedo}) {
        file.WriteLine(General(v));
    }
    file.WriteLine(Flag(plant.UseIAM));
    file.WriteLine(Flag(series.ModuleTemperatureData.OK));
    // UseGTI acts only on this flag: WriteRecord writes the GTI values whenever that series is OK,
    // even with the option off.
    file.WriteLine(Flag(series.GlobalTiltedIrradianceData.OK && plant.UseGTI));
    file.WriteLine(std::to_string(series.OwnPVData.Count));
    file.WriteLine(std::to_string(LinesPerRecord));
    file.WriteLine(std::to_string(HeaderLines));
    file.WriteLine(LinkeTurbidityLine(plant.LinkeTurbidity));
    for (int i = 1; i < ReservedLines; ++i) {
        file.WriteLine("0");
    }
}

// Record line 2 or 3: the constant in full, a measured value with three significant digits.
std::string WeatherText(const TCurve& matched, std::int32_t i, bool constant, double constantValue) {
    // A gap in the measured curve falls back to the constant for that record alone. A measured
    // 21.4567 is written as "21.5"; a NaN at the same place gives the plant's constant with up to
    // 15 digits.
    const std::optional<double> v = constant ? std::nullopt : ValueAt(matched, i);
    return v ? General(*v, 3) : General(constantValue);
}

// The series are read by the same index i as the own PV data, so they must already be matched to
// its points. Only the GHI times are compared here.
void WriteRecord(TTextWriter& file, const TJobPlant& plant, const TJobSeries& series, std::int32_t i,
                 bool constantTemperature, bool constantWindSpeed) {
    const double t = series.OwnPVData.Item[i].X;
    file.WriteLine(JobTimeText(t));
    file.WriteLine(WeatherText(series.TemperatureData, i, constantTemperature, plant.Temperature));
    file.WriteLine(WeatherText(series.WindSpeedData, i, constantWindSpeed, plant.WindSpeed));

    const TCurve& ghi = series.MeasuredGHIData;
    // The counts are compared first, which also keeps Item[i] within the GHI curve. With 100 own
    // points and 99 GHI points every record gets "-1".
    const std::optional<double> g = ghi.Count == series.OwnPVData.Count && AlmostEqual(ghi.Item[i].X, t, TimeDigits)
                                        ? ValueAt(ghi, i)
                                        : std::nullopt;
    file.WriteLine(g ? OneDecimal(*g) : "-1");

    const std::optional<double> tm =
        series.ModuleTemperatureData.OK ? ValueAt(series.ModuleTemperatureData, i) : std::nullopt;
    // The irradiance lines mark a missing value with -1, which could be a real temperature; hence
    // the different mark here.
    file.WriteLine(tm ? General(*tm, 4) : "-1000");

    const std::optional<double> gti =
        series.GlobalTiltedIrradianceData.OK ? ValueAt(series.GlobalTiltedIrradianceData, i) : std::nullopt;
    file.WriteLine(gti ? OneDecimal(*gti) : "-1");
}
} // namespace

std::string LinkeTurbidityLine(const std::array<double, 12>& linkeTurbidity) {
    constexpr double defaultTurbidity = 3.0;
    bool allDefault = true;
    for (const double v : linkeTurbidity) {
        // Zero, 3 and values that are not finite all count as the default. Twelve of these give
        // the single "0", while 2.5 in the first month and 3 in the others give "2.5 3 3" and so
        // on, with all twelve written out.
        allDefault = allDefault && (v == 0 || v == defaultTurbidity || !std::isfinite(v));
    }
    if (allDefault) {
        return "0";
    }
    std::string line;
    for (const double v : linkeTurbidity) {
        line += (line.empty() ? "" : " ") + General(std::isfinite(v) ? v : 0);
    }
    return line;
}

std::optional<TMountingCoefficients> MountingCoefficients(std::int32_t pvType) {
    static constexpr TMountingCoefficients types[4] = {
        {-3.47, -0.0594, 3}, {-2.98, -0.0471, 1}, {-3.56, -0.075, 3}, {-2.81, -0.0455, 0}};
    // Types count from 1 and the table from 0, so type 4 reads types[3]. Any other number gives no
    // coefficients, which WriteJobFile reports.
    if (pvType < 1 || pvType > 4) {
        return std::nullopt;
    }
    return types[pvType - 1];
}

std::string PS(std::uint16_t n) {
    std::string s = std::to_string(n);
    // Pads to two digits: 7 gives "07" and 12 stays "12"; longer numbers are not cut.
    return s.size() < 2 ? "0" + s : s;
}

std::string JobTimeText(TDateTime t) {
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int ms = 0;
    DecodeDate(t, year, month, day);
    // The milliseconds are decoded but not written, so 07:03:09.900 appears as "07:03:09".
    DecodeTime(t, hour, minute, second, ms);
    return std::to_string(year) + "-" + PS(static_cast<std::uint16_t>(month)) + "-" +
           PS(static_cast<std::uint16_t>(day)) + " " + PS(static_cast<std::uint16_t>(hour)) + ":" +
           PS(static_cast<std::uint16_t>(minute)) + ":" + PS(static_cast<std::uint16_t>(second));
}

bool UseConstant(const TCurve& matched, const TCurve& loaded, const TCurve& ownPVData) {
    // True when nothing was matched or the loaded data lie wholly outside the own PV data. The
    // comparisons are strict, so a shared end point counts as overlap: for own data from 10 to 20,
    // loaded data from 20 to 30 are used, but from 21 to 30 the constant is.
    return matched.Count == 0 || loaded.XMin > ownPVData.XMax || loaded.XMax < ownPVData.XMin;
}

double SimulationTimeLimit(std::int32_t records) {
    // Grows by 100 for each 14400 records on top of a fixed 5: no records give 5, 14400 give 105
    // and 28800 give 205.
    return records / 14400.0 * 100.0 + 5.0;
}

bool WriteJobFile(const std::string& path, const TJobPlant& plant, const TJobSeries& series, bool constantTemperature,
                  bool constantWindSpeed) {
    // Checked before the file is opened, so a wrong type leaves a job file already at path as it
    // was.
    const std::optional<TMountingCoefficients> mounting = MountingCoefficients(plant.PVType);
    if (!mounting) {
        ErrorMessage("PVType = " + std::to_string(plant.PVType) + "\r" + "but must be 1,2,3, or 4.", "Error");
        return false;
    }
    IOResult(); // a result left pending by earlier work does not belong to this file
    TTextWriter file;
    if (!file.Open(path)) {
        IOError("Open file for writing\r\r" + path);
        return false;
    }
    WriteHeader(file, plant, *mounting, series);
    for (std::int32_t i = 0; i < series.OwnPVData.Count; ++i) {
        WriteRecord(file, plant, series, i, constantTemperature, constantWindSpeed);
    }
    file.WriteLine("END");
    // The results of the single WriteLine calls are not looked at, so Close is where failed
    // writing is noticed and reported.
    if (!file.Close()) {
        IOError("Writing to file\r\r" + path);
        return false;
    }
    return true;
}
