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
    TimeImport(state, WriteYearFile("sunvera-bench-year", true), MinutesOf2019);
}
BENCHMARK(BM_ImportYear)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(5);

} // namespace
