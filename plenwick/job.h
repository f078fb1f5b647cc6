// The job file "Input.txt": 28 header lines, 6 lines per record, "END"; or the stop request "0".
#pragma once

#include "plenwick/job_format.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace plenwick {

// The plant and the switches of header lines 2–16, and the monthly Linke turbidity of line 19.
struct TJobHeader {
    double Longitude = 0;                 // °, east positive (line 2)
    double Latitude = 0;                  // °, north positive, −90…90 (line 3)
    double Altitude = 0;                  // m (line 4)
    double SurfaceAzimuth = 180;          // compass °, 180 = south (line 5)
    double SurfaceTilt = 0;               // °, 0…180 (line 6)
    double PeakPower = 1;                 // kW, > 0 (line 7)
    double TemperatureA = -3.56;          // Sandia a (line 8)
    double TemperatureB = -0.075;         // Sandia b, s/m (line 9)
    double TemperatureDeltaT = 3;         // Sandia ΔT, K (line 10)
    double TemperatureCoefficient = -0.4; // %/K (line 11)
    double Albedo = 0.25;                 // 0…1 (line 12)
    bool UseIAM = false;                  // line 13
    bool HasModuleTemperature = false;    // line 14
    bool UseMeasuredIrradiance = false;   // line 15
    std::size_t RecordCount = 0;          // line 16
    // Linke turbidity of January … December of the UTC date (line 19; a lone 0 there means 3.0 each).
    std::array<double, Months> LinkeTurbidity{3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3};
};

// Where a record's time stamp stands in the job text.
struct TStampRef {
    std::size_t Offset;
    std::uint32_t Length;
};

// A readable job: the header and the records column by column.
struct TJob {
    TJobHeader Header;
    std::string Text;                      // the whole file; the time stamps refer into it
    std::vector<TStampRef> Stamps;         // the time stamp text of every record, as written
    std::vector<double> Time;              // days since J2000.0, UTC
    std::vector<int> DayOfYear;            // of the UTC date
    std::vector<double> AirTemperature;    // °C (record line 2)
    std::vector<double> WindSpeed;         // m/s (record line 3)
    std::vector<double> ModuleTemperature; // °C (record line 5), −1000 when absent
    std::vector<double> PlaneIrradiance;   // W/m² (record line 6), −1 when absent

    std::string_view Stamp(std::size_t i) const {
        return std::string_view(Text).substr(Stamps[i].Offset, Stamps[i].Length);
    }
};

// Why a job file cannot be read, and the line (1-based) where that shows.
struct TJobError {
    std::size_t Line = 0;
    std::string What;
};

// What a job file holds: a job to simulate, the stop request, or something that cannot be read.
enum class TJobKind { Simulate, Stop, Invalid };

// The outcome of reading a job file.
struct TJobReadResult {
    TJobKind Kind = TJobKind::Invalid;
    TJob Job;
    TJobError Error; // set when Kind is Invalid
};

// Fewest bytes of a record: the time stamp (19), one character each for air temperature and wind speed,
// and six line ends.
constexpr std::size_t MinRecordBytes = 19 + 2 + LinesPerRecord;
// Accepted record values: air temperature in °C, wind speed in m/s, module temperature in °C and plane
// irradiance in W/m² (the last two only when the header says they are measured).
constexpr double MinAirTemperature = -100;
constexpr double MaxAirTemperature = 100;
constexpr double MaxWindSpeed = 150;
constexpr double MaxModuleTemperature = 150;
constexpr double MaxPlaneIrradiance = 3000;

// Reads a job from its text: LF or CRLF line ends, blanks around values ignored, lines after "END" ignored.
// Record line 4 (measured GHI) is never read; lines 5 and 6 only when header lines 14 and 15 say so.
TJobReadResult ParseJob(std::string text, unsigned threads);

// Reads the job file at path; a file that cannot be opened is an Invalid job at line 1.
TJobReadResult ReadJobFile(const std::filesystem::path& path, unsigned threads);

} // namespace plenwick
