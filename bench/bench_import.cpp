// Benchmark of the data-file import: analysis and load of a generated year of one-minute own PV data
// (semicolons, decimal commas, local time with daylight saving).
#include "My/curve.h"
#include "My/loader_line.h"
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

// The same year through the zone Europe/Berlin: its offsets are looked up once per change, not per point.
void BM_ImportYearZone(benchmark::State& state) {
    TimeImport(state, WriteYearFile("sunvera-bench-year-zone", true), MinutesOf2019, "Europe/Berlin");
}
BENCHMARK(BM_ImportYearZone)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(5);

// The shift to UTC alone of a year of one-minute local stamps of 2019, by the old settings (UTC+1 with
// daylight saving) or by the zone Europe/Berlin.
void ShiftYear(benchmark::State& state, const TTimeBasis& basis) {
    const TDateTime first = EncodeDate(2019, 1, 1);
    double sum = 0;
    for (auto _ : state) {
        TLocalToUTC shift(basis, true);
        for (std::int32_t m = 0; m < MinutesOf2019; ++m) {
            sum += shift.Shift(first + m / 1440.0);
        }
    }
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(state.iterations() * MinutesOf2019);
}

void BM_ShiftYear(benchmark::State& state) {
    ShiftYear(state, LegacyTimeBasis(1, true));
}
BENCHMARK(BM_ShiftYear)->Unit(benchmark::kMillisecond);

void BM_ShiftYearZone(benchmark::State& state) {
    TTimeBasis berlin;
    berlin.Kind = TTimeBasis::TKind::Zone;
    berlin.Zone = "Europe/Berlin";
    ShiftYear(state, berlin);
}
BENCHMARK(BM_ShiftYearZone)->Unit(benchmark::kMillisecond);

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
