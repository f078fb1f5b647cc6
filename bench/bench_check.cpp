// Benchmark of the plant check on a year of 1-minute own PV data: day table, clear days, time check and
// clipping together, after the simulation.
#include "check/plantcheck.h"

#include "My/sunangle.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>
#include <random>

using namespace sunvera;

namespace {

constexpr int YearOfMinutes = 525600;
constexpr double Minute = 1.0 / 1440.0;

// Expected power of a 5 kW plant at 50° N, 10° E from the sun's height; measured with clouds on a third of
// the days, an inverter limit of 3.8 kW (clipping from March to September) and a gap every 50 days.
struct TYear {
    TCurve Measured, Expected;
};

TYear GeneratedYear() {
    TYear y;
    std::mt19937 rng(5);
    std::uniform_real_distribution<double> unit(0, 1);
    const double start = EncodeDate(2025, 1, 1) - 1.0 / 24;
    y.Measured.Item.reserve(YearOfMinutes);
    y.Expected.Item.reserve(YearOfMinutes);
    double cloud = 1;
    bool cloudyDay = false;
    for (int i = 0; i < YearOfMinutes; ++i) {
        const double x = start + i * Minute;
        if (i % 1440 == 0) {
            cloudyDay = unit(rng) < 0.33;
        }
        if (i % 10 == 0) {
            cloud = cloudyDay ? 0.2 + 0.8 * unit(rng) : 1;
        }
        double azimuth = 0, height = 0;
        CalculateSunAngle(x, 10, 50, azimuth, height);
        const double e = 4.8 * std::pow(std::max(0.0, std::sin(height * std::numbers::pi / 180)), 1.2);
        y.Expected.AddItem(x, e);
        if (i % (50 * 1440) > 600 && i % (50 * 1440) < 700) {
            continue;
        }
        y.Measured.AddItem(x, std::min(e * cloud, 3.8));
    }
    y.Measured.DXMain = Minute;
    return y;
}

void BM_PlantCheckYearOfMinutes(benchmark::State& state) {
    const TYear year = GeneratedYear();
    TCheckPlant plant;
    plant.Longitude = 10;
    plant.Latitude = 50;
    for (auto _ : state) {
        const TPlantCheck r = RunPlantCheck(year.Measured, year.Expected, plant);
        benchmark::DoNotOptimize(r.Days.data());
        if (r.Days.size() < 365) {
            state.SkipWithError("the check found too few days");
        }
    }
}
BENCHMARK(BM_PlantCheckYearOfMinutes)->Unit(benchmark::kMillisecond);

} // namespace
