// Benchmarks of sunvera-report end to end on a year of own PV data: the program started as a user starts it,
// with import, job, Plenwick, expected power, check and the four files written; on 1-minute data, and with
// --fit (every simulation of the fit) on 15-minute data.
#include "My/sunangle.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

using namespace sunvera;

namespace {

namespace fs = std::filesystem;

// A year of 2025 at steps of stepMinutes in the logger's local time (UTC+1 with daylight saving), power in W
// of a 5 kW plant at 49° N, 8.4° E from the sun's height, with clouds on every third day: 525,600 lines at
// 1-minute steps.
void WriteYear(const fs::path& path, int stepMinutes) {
    std::ofstream out(path, std::ios::binary);
    out << "Date;Time;Pac [W]\n";
    char line[64];
    const double start = EncodeDate(2025, 1, 1);
    for (int i = 0; i < 525600; i += stepMinutes) {
        const double local = start + i / 1440.0;
        int y = 0, m = 0, d = 0;
        DecodeDate(local, y, m, d);
        const bool summer = local >= EncodeDate(2025, 3, 30) + 3.0 / 24 && local < EncodeDate(2025, 10, 26) + 3.0 / 24;
        const double utc = local - (summer ? 2.0 : 1.0) / 24;
        double azimuth = 0, height = 0;
        CalculateSunAngle(utc, 8.4, 49, azimuth, height);
        const double clear = 4800 * std::pow(std::max(0.0, std::sin(height * std::numbers::pi / 180)), 1.2);
        const double cloud = (i / 1440) % 3 == 0 ? 0.3 + 0.7 * std::fabs(std::sin(i * 0.05)) : 1;
        std::snprintf(line, sizeof line, "%02d.%02d.%04d;%02d:%02d:00;%.1f\n", d, m, y, i / 60 % 24, i % 60,
                      clear * cloud);
        out << line;
    }
}

void RunReport(benchmark::State& state, int stepMinutes, const std::string& options) {
    const fs::path folder = fs::temp_directory_path() / ("sunvera-bench-report-" + std::to_string(getpid()));
    fs::create_directories(folder);
    WriteYear(folder / "pv.csv", stepMinutes);
    fs::copy_file(std::string(EXAMPLES_DIR) + "/sample_plant.pv", folder / "plant.pv",
                  fs::copy_options::overwrite_existing);
    const std::string command = std::string("'") + REPORT_EXE + "' '" + (folder / "plant.pv").string() + "' '" +
                                (folder / "pv.csv").string() + "' " + options + REPORT_PICTURE_OPTION + " --out '" +
                                (folder / "report").string() + "' >/dev/null 2>'" + (folder / "err.txt").string() + "'";
    for (auto _ : state) {
        const int raw = std::system(command.c_str());
        if (!WIFEXITED(raw) || WEXITSTATUS(raw) == 1) {
            state.SkipWithError("sunvera-report failed; see err.txt");
            break;
        }
    }
    fs::remove_all(folder);
}

void BM_ReportYearOfMinutes(benchmark::State& state) {
    RunReport(state, 1, "");
}

void BM_ReportFitYearOfQuarterHours(benchmark::State& state) {
    RunReport(state, 15, "--fit");
}

} // namespace

BENCHMARK(BM_ReportYearOfMinutes)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

BENCHMARK(BM_ReportFitYearOfQuarterHours)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
