// Benchmark of the data-file import: analysis and load of a generated year of one-minute own PV data.
#include "My/analysis.h"
#include "My/curve.h"
#include "My/files.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <sys/resource.h>
#include <unistd.h>

namespace {

constexpr int DaysOf2019 = 365;

// A logger file for 2019: five header lines, then one line per minute (525,600 lines) with date,
// time, power in W with a decimal comma and a current in A with a decimal point.
std::string WriteYearFile() {
    const std::string path =
        (std::filesystem::temp_directory_path() / ("sunvera-bench-year-" + std::to_string(getpid()) + ".csv")).string();
    TTextWriter w;
    if (!w.Open(path)) {
        return {};
    }
    w.WriteLine("Inverter log");
    w.WriteLine("Site: test roof");
    w.WriteLine("Serial: 12345");
    w.WriteLine("Interval: 1 min");
    w.WriteLine("Date;Time;Power;Current");
    static const int monthLength[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    char line[64];
    int n = 0;
    for (int month = 1; month <= 12; ++month) {
        for (int day = 1; day <= monthLength[month - 1]; ++day) {
            for (int minute = 0; minute < 1440; ++minute, ++n) {
                const int power = (minute > 360 && minute < 1200) ? (minute - 360) * (1200 - minute) / 50 : 0;
                std::snprintf(line, sizeof line, "%02d.%02d.2019;%02d:%02d;%d,%d;%d.%02d", day, month, minute / 60,
                              minute % 60, power, n % 10, power / 230, n % 100);
                w.WriteLine(line);
            }
        }
    }
    return w.Close() ? path : std::string();
}

double PeakResidentMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0; // ru_maxrss is in KiB on Linux
}

void BM_ImportYear(benchmark::State& state) {
    const std::string path = WriteYearFile();
    if (path.empty()) {
        state.SkipWithError("cannot write the year file");
        return;
    }
    std::int32_t points = 0;
    for (auto _ : state) {
        TCurve c;
        c.Path = path;
        c.Separators = "; \t";
        c.IgnoreCharacters = "\"";
        std::int32_t status = 1;
        AnalyzeDataFile(c.Path, c.Separators, c.IgnoreCharacters, true, c.FirstBodyRow, c.NumberOfColumnsInBody,
                        c.DateColumn, c.TimeColumn, c.NumberOfValueColumns, c.ValueColumn, true, status);
        c.UseDate = c.UseTime = true;
        c.XColumn = 0;
        c.YColumn = c.ValueColumn.empty() ? 0 : c.ValueColumn.front();
        c.ShiftTimeToUTC = true;
        if (status == 0) {
            c.LoadFromCSVFile(c.Path, status);
        }
        if (status != 0 || c.Count != DaysOf2019 * 1440) {
            state.SkipWithError("import failed");
            break;
        }
        points = c.Count;
        benchmark::DoNotOptimize(c.Item.data());
    }
    std::filesystem::remove(path);
    state.counters["points"] = points;
    state.counters["peak_rss_MB"] = PeakResidentMegabytes();
}
BENCHMARK(BM_ImportYear)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(5);

} // namespace
