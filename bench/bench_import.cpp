// Benchmark of the data-file import: analysis and load of a generated year of one-minute own PV data
// (semicolons, decimal commas, local time with daylight saving).
#include "My/curve.h"
#include "import_support.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

using namespace sunvera;

namespace {

// The import as the window and the inspector run it: the layout found (file in memory, detection,
// the column analysis), then the load of the year in local time UTC+1 with daylight saving.
void BM_ImportYear(benchmark::State& state) {
    TimeImport(state, WriteYearFile("sunvera-bench-year", true), MinutesOf2019);
}
BENCHMARK(BM_ImportYear)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(5);

// A long layout: a year of quarter hours of two registers, the second after the first (70,080 lines)
// and a status word on every line. The series column is found by counting the whole file.
std::string WriteLongYearFile() {
    const std::string path =
        (std::filesystem::temp_directory_path() / ("sunvera-bench-long-" + std::to_string(getpid()) + ".csv")).string();
    std::ofstream out(path);
    out << "meter;register;time;kWh;status\n";
    char line[96];
    for (const char* reg : {"E1", "B1"}) {
        static const int monthLength[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
        for (int month = 1, q = 0; month <= 12; ++month) {
            for (int day = 1; day <= monthLength[month - 1]; ++day) {
                for (int minutes = 0; minutes < 1440; minutes += 15, ++q) {
                    std::snprintf(line, sizeof line, "M-17;%s;2019-%02d-%02d %02d:%02d;%d.%03d;%s\n", reg, month, day,
                                  minutes / 60, minutes % 60, q % 7, q % 1000, q % 5 == 0 ? "estimated" : "read");
                    out << line;
                }
            }
        }
    }
    return out ? path : std::string();
}

void BM_ImportLongYear(benchmark::State& state) {
    TimeImport(state, WriteLongYearFile(), 365 * 96);
}
BENCHMARK(BM_ImportLongYear)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(5);

} // namespace
