// The job file "Input.txt": 28 header lines, 6 lines per record, "END"; or the stop request "0".
#pragma once

#include "plenwick/job_format.h"
#include "plenwick/memory.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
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

// Releases a block of AllocateBlock of `Bytes` bytes.
struct TBlockRelease {
    std::size_t Bytes = 0;
    void operator()(char* block) const noexcept { FreeBlock(block, Bytes); }
};

// The text of a job file, held as it was read: a string taken over, or a block of memory (see AllocateBlock) that
// is not filled before it is read into.
class TJobText {
public:
    TJobText() = default;
    explicit TJobText(std::string text) : m_string(std::move(text)) {}
    // A text of `size` bytes to be written into.
    static TJobText ForOverwrite(std::size_t size) {
        TJobText t;
        t.m_bytes = TBytes(static_cast<char*>(AllocateBlock(size)), TBlockRelease{size});
        t.m_size = size;
        return t;
    }
    char* data() { return m_bytes ? m_bytes.get() : m_string.data(); }
    const char* data() const { return m_bytes ? m_bytes.get() : m_string.data(); }
    std::size_t size() const { return m_bytes ? m_size : m_string.size(); }
    // Keeps the first `size` bytes only.
    void Shorten(std::size_t size) {
        m_size = std::min(size, m_size);
        m_string.resize(std::min(size, m_string.size()));
    }
    std::string_view View() const { return {data(), size()}; }

private:
    using TBytes = std::unique_ptr<char, TBlockRelease>;

    std::string m_string;
    TBytes m_bytes;
    std::size_t m_size = 0; // of m_bytes
};

// The memory of a column: a block of AllocateBlock, whose elements get no value when the column is sized. The
// reader writes every one, on the thread that reads its record, so that even the first touch of the memory is
// spread over the threads.
template <typename T> struct TColumnAllocator : std::allocator<T> {
    template <typename U> struct rebind { using other = TColumnAllocator<U>; };
    TColumnAllocator() = default;
    template <typename U> TColumnAllocator(const TColumnAllocator<U>&) noexcept {}
    T* allocate(std::size_t n) { return static_cast<T*>(AllocateBlock(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { FreeBlock(p, n * sizeof(T)); }
    template <typename U> void construct(U* p) noexcept { ::new (static_cast<void*>(p)) U; }
    template <typename U, typename... TArgs> void construct(U* p, TArgs&&... args) {
        ::new (static_cast<void*>(p)) U(std::forward<TArgs>(args)...);
    }
};
template <typename T> using TColumn = std::vector<T, TColumnAllocator<T>>;

// A readable job: the header and the records column by column.
struct TJob {
    TJobHeader Header;
    TJobText Text;                     // the whole file; the time stamps refer into it
    TColumn<TStampRef> Stamps;         // the time stamp text of every record, as written
    TColumn<double> Time;              // days since J2000.0, UTC
    TColumn<int> DayOfYear;            // of the UTC date
    TColumn<double> AirTemperature;    // °C (record line 2)
    TColumn<double> WindSpeed;         // m/s (record line 3)
    TColumn<double> ModuleTemperature; // °C (record line 5), −1000 when absent
    TColumn<double> PlaneIrradiance;   // W/m² (record line 6), −1 when absent

    std::string_view Stamp(std::size_t i) const { return Text.View().substr(Stamps[i].Offset, Stamps[i].Length); }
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
    TJob Job;        // complete when Kind is Simulate only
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
TJobReadResult ParseJob(TJobText text, unsigned threads);

// Reads the job file at path, opened once: a file that cannot be opened, or that is no regular file (a pipe,
// found without waiting for a writer), is an Invalid job at line 1.
TJobReadResult ReadJobFile(const std::filesystem::path& path, unsigned threads);
#ifndef _WIN32
// Reads the job from the open file fd, every part from that one handle (whatever its name holds meanwhile).
TJobReadResult ReadJobFrom(int fd, unsigned threads);
#endif

} // namespace plenwick
