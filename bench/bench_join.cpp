// Benchmark of joining a folder of daily files: a month of one-minute own PV data in thirty files,
// read with the layout of the first file and joined into one curve.
#include "My/curve.h"
#include "My/filejoin.h"
#include "My/importpreview.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using namespace sunvera;

namespace {

namespace fs = std::filesystem;

constexpr int Days = 30;
constexpr int MinutesOfDay = 1440;

std::string TwoDigits(int n) {
    return std::string(1, static_cast<char>('0' + n / 10)) + static_cast<char>('0' + n % 10);
}

// Thirty files "pv_2024-06-DD.csv" of date, time and power in W with a decimal comma; the folder
// is empty when it cannot be written.
std::vector<std::string> WriteMonth(const fs::path& folder) {
    std::vector<std::string> paths;
    std::error_code ec;
    fs::remove_all(folder, ec);
    if (!fs::create_directories(folder, ec)) {
        return paths;
    }
    for (int day = 1; day <= Days; ++day) {
        const fs::path path = folder / ("pv_2024-06-" + TwoDigits(day) + ".csv");
        std::ofstream out(path, std::ios::binary);
        out << "Date;Time;Power [W]\r\n";
        for (int m = 0; m < MinutesOfDay; ++m) {
            out << "2024-06-" << TwoDigits(day) << ';' << TwoDigits(m / 60) << ':' << TwoDigits(m % 60) << ';'
                << (m % 997) * 3 << ',' << m % 10 << "\r\n";
        }
        if (!out) {
            return {};
        }
        paths.push_back(path.string());
    }
    return paths;
}

void BM_JoinMonthOfDailyFiles(benchmark::State& state) {
    const fs::path folder = fs::temp_directory_path() / "sunvera-bench-month";
    const std::vector<std::string> paths = WriteMonth(folder);
    if (paths.empty()) {
        state.SkipWithError("cannot write the daily files");
        return;
    }
    std::int32_t points = 0;
    for (auto _ : state) {
        TImportPreview first;
        if (!first.Open(paths.front(), 1, true) || !first.Problem().empty()) {
            state.SkipWithError("the layout of the first file is not found");
            break;
        }
        TCurve curve;
        curve.ShiftTimeToUTC = true;
        const TJoinLoad load = JoinFiles(paths, first.Choices(), curve, true);
        if (load.Status != 0 || load.Files != Days || curve.Count != Days * MinutesOfDay) {
            state.SkipWithError("the join failed");
            break;
        }
        points = curve.Count;
        benchmark::DoNotOptimize(curve.Item.data());
    }
    fs::remove_all(folder);
    state.counters["points"] = points;
}
BENCHMARK(BM_JoinMonthOfDailyFiles)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(5);

} // namespace
