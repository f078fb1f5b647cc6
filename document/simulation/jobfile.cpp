// The simulation job "Input.txt" for Plenwick.
#include "jobfile.h"

#include "My/files.h"
#include "My/format.h"
#include "My/messages.h"
#include "My/text.h"

#include <charconv>
#include <cmath>
#include <initializer_list>
#include <utility>

using namespace sunvera;

namespace sunvera {

namespace {
namespace line = plenwick::headerline;
namespace field = plenwick::recordline;
// Builds the text job for Plenwick, one header value or record field per line. WriteJobFile finds
// the mounting coefficients, opens the file, writes the header once and then one record per point
// of OwnPVData, whose index also picks the values from the other series. Header and record are
// first filled by named position and then written in order, so a value's place in the file depends
// on the plenwick constants and not on the order of the assignments. UseConstant and
// SimulationTimeLimit are not called here; they serve the caller before and after the writing.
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
    if (i >= c.Count || !std::isfinite(c.Item[i].Y)) {
        return std::nullopt;
    }
    return c.Item[i].Y;
}

void WriteHeader(TTextWriter& file, const TJobPlant& plant, const TMountingCoefficients& m, const TJobSeries& series) {
    // One element more than there are lines lets the array be indexed by line number from 1; the
    // writing loop skips h[0].
    std::array<std::string, plenwick::HeaderLines + 1> h; // h[n] is line n
    h[line::Kind] = plenwick::JobMark;
    h[line::Longitude] = General(plant.Longitude);
    h[line::Latitude] = General(plant.Latitude);
    h[line::Altitude] = General(plant.Altitude);
    h[line::SurfaceAzimuth] = General(plant.PVAzimuth);
    h[line::SurfaceTilt] = General(plant.PVTilt);
    h[line::PeakPower] = General(plant.PVPeakPower);
    h[line::TemperatureA] = General(m.A);
    h[line::TemperatureB] = General(m.B);
    h[line::TemperatureDeltaT] = General(m.DeltaT);
    h[line::TemperatureCoefficient] = General(plant.PVTemperatureCoefficient);
    h[line::Albedo] = General(plant.Albedo);
    h[line::UseIAM] = Flag(plant.UseIAM);
    h[line::HasModuleTemperature] = Flag(series.ModuleTemperatureData.OK);
    // WriteRecord writes the plane irradiance whenever that series is OK, even with UseGTI off, so
    // this flag is what carries the user's choice.
    h[line::UseMeasuredIrradiance] = Flag(series.GlobalTiltedIrradianceData.OK && plant.UseGTI);
    // This is the same count that drives the record loop in WriteJobFile; the two must stay equal,
    // or the header announces a wrong number of records.
    h[line::RecordCount] = std::to_string(series.OwnPVData.Count);
    h[line::LinesPerRecord] = std::to_string(plenwick::LinesPerRecord);
    h[line::HeaderLines] = std::to_string(plenwick::HeaderLines);
    h[line::LinkeTurbidity] = LinkeTurbidityLine(plant.LinkeTurbidity);
    // Reserved lines are written too, since the header has a fixed length and the records would
    // otherwise start too early.
    for (std::size_t n = line::FirstReserved; n <= plenwick::HeaderLines; ++n) {
        h[n] = "0";
    }
    for (std::size_t n = 1; n <= plenwick::HeaderLines; ++n) {
        file.WriteLine(h[n]);
    }
}

// Record line 2 or 3: the constant in full, a measured value with three significant digits.
std::string WeatherText(const TCurve& matched, std::int32_t i, bool constant, double constantValue) {
    // With the constant chosen, the curve is not looked at; otherwise a missing value falls back
    // to the constant for this point alone. A measured 21.4567 is written as 21.5.
    const std::optional<double> v = constant ? std::nullopt : ValueAt(matched, i);
    return v ? General(*v, 3) : General(constantValue);
}

void WriteRecord(TTextWriter& file, const TJobPlant& plant, const TJobSeries& series, std::int32_t i,
                 bool constantTemperature, bool constantWindSpeed) {
    const double t = series.OwnPVData.Item[i].X;
    // A field's meaning lies in its position, so each record writes its full number of lines, with
    // a mark where a value is absent.
    std::array<std::string, plenwick::LinesPerRecord> r;
    r[field::Stamp] = JobTimeText(t);
    r[field::AirTemperature] = WeatherText(series.TemperatureData, i, constantTemperature, plant.Temperature);
    r[field::WindSpeed] = WeatherText(series.WindSpeedData, i, constantWindSpeed, plant.WindSpeed);

    const TCurve& ghi = series.MeasuredGHIData;
    // Measured GHI is not taken as matched by index: the series must have as many points as the PV
    // data and the same time at this point. The count is tested first because it keeps Item[i]
    // within the curve.
    const std::optional<double> g = ghi.Count == series.OwnPVData.Count && AlmostEqual(ghi.Item[i].X, t, TimeDigits)
                                        ? ValueAt(ghi, i)
                                        : std::nullopt;
    r[field::MeasuredGHI] = g ? OneDecimal(*g) : plenwick::AbsentGHIText;

    const std::optional<double> tm =
        series.ModuleTemperatureData.OK ? ValueAt(series.ModuleTemperatureData, i) : std::nullopt;
    // Four significant digits here, one more than for the air temperature: 45.678 becomes 45.68.
    r[field::ModuleTemperature] = tm ? General(*tm, 4) : plenwick::AbsentModuleTemperatureText;

    const std::optional<double> gti =
        series.GlobalTiltedIrradianceData.OK ? ValueAt(series.GlobalTiltedIrradianceData, i) : std::nullopt;
    r[field::PlaneIrradiance] = gti ? OneDecimal(*gti) : plenwick::AbsentPlaneIrradianceText;
    for (const std::string& l : r) {
        file.WriteLine(l);
    }
}
} // namespace

std::string LinkeTurbidityLine(const std::array<double, plenwick::Months>& linkeTurbidity) {
    bool allDefault = true;
    for (const double v : linkeTurbidity) {
        // Zero, the default written out and a non-finite value all count as default. One differing
        // month is enough for the long form: 4.5 in July and 0 elsewhere gives "0 0 0 0 0 0 4.5 0
        // 0 0 0 0".
        allDefault = allDefault && (v == 0 || v == plenwick::DefaultLinkeTurbidity || !std::isfinite(v));
    }
    if (allDefault) {
        return plenwick::DefaultTurbidityText;
    }
    std::string text;
    for (const double v : linkeTurbidity) {
        text += (text.empty() ? "" : " ") + General(std::isfinite(v) ? v : 0);
    }
    return text;
}

std::optional<TMountingCoefficients> MountingCoefficients(std::int32_t pvType) {
    return plenwick::MountingOfType(pvType);
}

std::string PS(std::uint16_t n) {
    std::string s = std::to_string(n);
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
    DecodeTime(t, hour, minute, second, ms);
    // The year as it comes, then the fixed "-MM-DD HH:MM:SS" (every part below 100, written with two digits).
    char buf[32];
    // An int needs at most 11 characters with its sign, so the year fits, and the 15 characters
    // that follow stay within the 32 of buf.
    char* p = std::to_chars(buf, buf + 12, year).ptr;
    for (const auto& [separator, value] : {std::pair{'-', month}, std::pair{'-', day}, std::pair{' ', hour},
                                           std::pair{':', minute}, std::pair{':', second}}) {
        *p++ = separator;
        // The two-digit path would turn a tens part of 10 or more into a character beyond '9', so
        // a larger value is written in full.
        if (value >= 100) {
            p = std::to_chars(p, buf + sizeof buf, value).ptr;
            continue;
        }
        *p++ = static_cast<char>('0' + value / 10);
        *p++ = static_cast<char>('0' + value % 10);
    }
    return std::string(buf, p);
}

bool UseConstant(const TCurve& matched, const TCurve& loaded, const TCurve& ownPVData) {
    return matched.Count == 0 || loaded.XMin > ownPVData.XMax || loaded.XMax < ownPVData.XMin;
}

double SimulationTimeLimit(std::int32_t records) {
    // The floating-point divisor keeps short jobs from losing their share: 1440 records give 10 +
    // 5 = 15 seconds, where whole-number division would leave 5.
    return records / 14400.0 * 100.0 + 5.0;
}

bool WriteJobFile(const std::string& path, const TJobPlant& plant, const TJobSeries& series, bool constantTemperature,
                  bool constantWindSpeed, TFeedback& feedback) {
    // The lookup stands before Open so that a refused PV type cannot cost an existing job file its
    // content.
    const std::optional<TMountingCoefficients> mounting = MountingCoefficients(plant.PVType);
    if (!mounting) {
        feedback.Error("PVType = " + std::to_string(plant.PVType) + "\r" + "but must be 1,2,3, or 4.", "Error");
        return false;
    }
    TTextWriter file;
    if (!file.Open(path)) {
        IOError(feedback, "Open file for writing\r\r" + path, file.IOCode());
        return false;
    }
    WriteHeader(file, plant, *mounting, series);
    for (std::int32_t i = 0; i < series.OwnPVData.Count; ++i) {
        WriteRecord(file, plant, series, i, constantTemperature, constantWindSpeed);
    }
    file.WriteLine(plenwick::EndMark);
    // The single WriteLine calls are not checked, so this is the one place where a failed write
    // turns into a message and false.
    if (!file.Close()) {
        IOError(feedback, "Writing to file\r\r" + path, file.IOCode());
        return false;
    }
    return true;
}

} // namespace sunvera
