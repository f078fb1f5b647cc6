// Line reading, number parsing and general number formatting over a year of 1-minute data.
#include "My/files.h"
#include "My/format.h"
#include "My/text.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

using namespace sunvera;

namespace {

// Three benchmarks each put one helper through 525,600 calls, the minutes of 365 days, and report
// milliseconds per whole pass. The line benchmark reads back a file that YearFile generates; the
// two number benchmarks work on values in memory. Each pass hands its total to DoNotOptimize, so
// that the compiler cannot drop the work being timed.
constexpr int YearOfMinutes = 525'600;

// The static local is initialised by the first call alone, and BM_ReadYearOfLines makes that call
// before its timed loop, so writing the file is not measured.
const std::string& YearFile() {
    static const std::string path = [] {
        const std::string p = (std::filesystem::temp_directory_path() / "sunvera_bench_year.csv").string();
        TTextWriter writer;
        writer.Open(p);
        for (int i = 0; i < YearOfMinutes; ++i) {
            // Hours and minutes are not padded: i = 65 gives "2023-01-01;1:5;65,25" and a carriage
            // return.
            writer.WriteLine("2023-01-01;" + std::to_string(i % 1440 / 60) + ":" + std::to_string(i % 60) + ";" +
                             std::to_string(i % 977) + ",25\r");
        }
        writer.Close();
        return p;
    }();
    return path;
}

void BM_ReadYearOfLines(benchmark::State& state) {
    const std::string& path = YearFile();
    for (auto _ : state) {
        TTextReader reader(path);
        std::string line;
        std::size_t bytes = 0;
        while (reader.ReadLine(line)) {
            bytes += line.size();
        }
        benchmark::DoNotOptimize(bytes);
    }
}
BENCHMARK(BM_ReadYearOfLines)->Unit(benchmark::kMillisecond);

void BM_Val1YearOfNumbers(benchmark::State& state) {
    for (auto _ : state) {
        double sum = 0;
        for (int i = 0; i < YearOfMinutes; ++i) {
            double v = 0;
            const int status = ParseNumber(i % 2 ? " 123,25 " : "-1.5e3", v);
            sum += v + status;
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_Val1YearOfNumbers)->Unit(benchmark::kMillisecond);

void BM_FormatGeneralYearOfNumbers(benchmark::State& state) {
    for (auto _ : state) {
        std::size_t n = 0;
        for (int i = 0; i < YearOfMinutes; ++i) {
            n += FormatGeneral(i * 0.37, 15, InvariantFormatSettings()).size();
        }
        benchmark::DoNotOptimize(n);
    }
}
BENCHMARK(BM_FormatGeneralYearOfNumbers)->Unit(benchmark::kMillisecond);

} // namespace
