// Benchmark of the data-file import: analysis and load of a generated year of one-minute own PV data
// (semicolons, decimal commas, local time with daylight saving).
#include "My/curve.h"
#include "My/importpolicy.h"
#include "My/loader_line.h"
#include "import_support.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

using namespace sunvera;

namespace {

// Answers no question: the year file needs none.
class TNoQuestions : public TImportQuestions {
public:
    bool AskDateTimeColumns(TCurve&, TArrOfInt&) override { return false; }
    TDateOrder AskDateOrder(const std::string&, const std::string&) override { return TDateOrder::Unknown; }
};

// The import as the window and the inspector run it: the layout found (file in memory, detection,
// the column analysis), then the load of the year in local time UTC+1 with daylight saving, by the old
// settings (zone empty) or by a zone of the tz database.
void ImportYear(benchmark::State& state, const std::string& zone) {
    const std::string path = WriteYearFile("sunvera-bench-year", true);
    if (path.empty()) {
        state.SkipWithError("cannot write the year file");
        return;
    }
    std::int32_t points = 0;
    for (auto _ : state) {
        TCurve c;
        c.Path = path;
        TNoQuestions questions;
        const TImportLayout layout = AnalyzeImport(c, questions);
        c.YColumn = c.ValueColumn.empty() ? 0 : c.ValueColumn.front();
        c.TimeZone = 1;
        c.DaylightSaving = true;
        c.TimeZoneName = zone;
        c.ShiftTimeToUTC = true;
        const TImportLoad load = layout.Status == 0 ? LoadImport(c, layout) : TImportLoad{};
        if (load.Status != 0 || c.Count != MinutesOf2019) {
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
void BM_ImportYear(benchmark::State& state) {
    ImportYear(state, {});
}
BENCHMARK(BM_ImportYear)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(5);

// The same year through the zone Europe/Berlin: its offsets are looked up once per change, not per point.
void BM_ImportYearZone(benchmark::State& state) {
    ImportYear(state, "Europe/Berlin");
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

} // namespace
