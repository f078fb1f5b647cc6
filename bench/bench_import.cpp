// Benchmark of the data-file import: analysis and load of a generated year of one-minute own PV data.
#include "My/analysis.h"
#include "My/curve.h"
#include "import_support.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

namespace {

void BM_ImportYear(benchmark::State& state) {
    const std::string path = WriteYearFile("sunvera-bench-year", true);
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
        if (status != 0 || c.Count != MinutesOf2019) {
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
