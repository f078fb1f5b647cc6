// Benchmarks of the meter formats read as rows of a table: a year of five-minute NEM12 data of two
// registers, and a year of daily blocks under their own banner and heading, each imported whole.
#include "My/datetime.h"
#include "import_support.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

using namespace sunvera;

namespace {

std::string TempPath(const std::string& name) {
    return (std::filesystem::temp_directory_path() / (name + "-" + std::to_string(getpid()) + ".csv")).string();
}

// "YYYYMMDD" (sep empty) or "YYYY-MM-DD" of day k of 2023.
std::string DayText(int k, const char* sep) {
    int y = 0, m = 0, d = 0;
    CivilOfSerialDay(static_cast<long long>(EncodeDate(2023, 1, 1)) + k, y, m, d);
    char text[16];
    std::snprintf(text, sizeof text, "%04d%s%02d%s%02d", y, sep, m, sep, d);
    return text;
}

// Two registers (consumption E1, generation B1) of 288 five-minute values a day for 2023.
std::string WriteNem12Year() {
    const std::string path = TempPath("sunvera-bench-nem12");
    std::ofstream out(path, std::ios::binary);
    out << "100,NEM12,202401010300,MDPA,RETAILB\r\n";
    for (const char* suffix : {"E1", "B1"}) {
        out << "200,QB01234567,E1B1," << suffix << "," << suffix << ",N1,M1,kWh,5,\r\n";
        for (int k = 0; k < 365; ++k) {
            out << "300," << DayText(k, "");
            for (int i = 0; i < 288; ++i) {
                out << ',' << (i > 72 && i < 216 ? (i - 72) * (216 - i) / 100 : 3) / 1000.0;
            }
            out << ",A,,,20240101030000,\r\n";
        }
    }
    out << "900\r\n";
    return path;
}

// A year of days, each a block of 96 quarter hours under a banner and the heading.
std::string WriteBlockYear() {
    const std::string path = TempPath("sunvera-bench-blocks");
    std::ofstream out(path, std::ios::binary);
    out << "Energy Usage Information\nMeter Reading Information\n\"Type of readings: Electricity\"\n";
    for (int k = 0; k < 365; ++k) {
        const std::string day = DayText(k, "-");
        out << "\n\"Data for period starting: " << day << " 00:00:00  for 24 hours\"\n"
            << "Energy consumption time period,Usage(Real energy in kilowatt-hours),Reading quality\n";
        for (int i = 0; i < 96; ++i) {
            char line[128];
            std::snprintf(line, sizeof line, "\"%s %02d:%02d:00 to %s %02d:%02d:59\",\"%.3f\",\"\"\n", day.c_str(),
                          i / 4, i % 4 * 15, day.c_str(), i / 4, i % 4 * 15 + 14, 0.1 + i / 1000.0);
            out << line;
        }
    }
    return path;
}

void BM_ImportNem12Year(benchmark::State& state) {
    TimeImport(state, WriteNem12Year(), 365 * 288);
}
BENCHMARK(BM_ImportNem12Year)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(3);

void BM_ImportBannerBlockYear(benchmark::State& state) {
    TimeImport(state, WriteBlockYear(), 365 * 96);
}
BENCHMARK(BM_ImportBannerBlockYear)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(3);

} // namespace
