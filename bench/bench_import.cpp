// Benchmark of the data-file import: analysis and load of a generated year of one-minute own PV data
// (semicolons, decimal commas, local time with daylight saving).
#include "My/curve.h"
#include "import_support.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

using namespace sunvera;

namespace {

// The import as the window and the inspector run it: the layout found (file in memory, detection,
// the column analysis), then the load of the year in local time UTC+1 with daylight saving.
void BM_ImportYear(benchmark::State& state) {
    const std::string path = WriteYearFile("sunvera-bench-year", true);
    if (path.empty()) {
        state.SkipWithError("cannot write the year file");
        return;
    }
    std::int32_t points = 0;
    for (auto _ : state) {
        TCurve c;
        if (ImportWithoutQuestions(path, c) != MinutesOf2019) {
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
