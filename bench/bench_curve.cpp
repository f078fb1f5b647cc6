// Benchmarks of the curve: sorting nearly sorted data with duplicates, the gap analysis and averaging.
#include "My/curve.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>

using namespace sunvera;

namespace {

constexpr int YearOfMinutes = 525600;
constexpr double Minute = 1.0 / 1440.0;

// A year of one-minute points as a logger writes them: in order, with the doubled hour of the
// autumn clock change, some repeated lines and a few lines written late.
TCurve LoggedYear() {
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> dice(0, 999);
    TCurve c;
    c.Item.reserve(YearOfMinutes);
    const double start = 45292; // 1 January 2024
    for (int i = 0; c.Count < YearOfMinutes; ++i) {
        double x = start + i * Minute;
        if (i >= 430000 && i < 430060) {
            x -= 60 * Minute; // the hour that occurs twice
        }
        const int roll = dice(rng);
        if (roll < 3 && c.Count > 5) {
            x = c.Item[c.Count - 3].X; // a line written late
        }
        c.AddItem(x, roll);
        if (roll > 996) {
            c.AddItem(x, roll); // the same line twice
        }
    }
    c.SetSize(YearOfMinutes);
    return c;
}

// Sorts a fresh copy of loaded per iteration; the copy is not timed.
void SortCopies(benchmark::State& state, const TCurve& loaded) {
    for (auto _ : state) {
        state.PauseTiming();
        TCurve c = loaded;
        state.ResumeTiming();
        c.Sort();
        benchmark::DoNotOptimize(c.Item.data());
    }
}

void BM_SortNearlySorted(benchmark::State& state) {
    SortCopies(state, LoggedYear());
}
BENCHMARK(BM_SortNearlySorted)->Unit(benchmark::kMillisecond);

void BM_SortReversedWithDuplicates(benchmark::State& state) {
    TCurve loaded = LoggedYear();
    std::reverse(loaded.Item.begin(), loaded.Item.end());
    SortCopies(state, loaded);
}
BENCHMARK(BM_SortReversedWithDuplicates)->Unit(benchmark::kMillisecond);

void BM_AnalyzeDataHoles(benchmark::State& state) {
    TCurve loaded = LoggedYear();
    loaded.Sort();
    for (auto _ : state) {
        state.PauseTiming();
        TCurve c = loaded;
        state.ResumeTiming();
        c.AnalyzeDataHoles();
        benchmark::DoNotOptimize(c.MissingDataCount);
    }
}
BENCHMARK(BM_AnalyzeDataHoles)->Unit(benchmark::kMillisecond);

void BM_AverageFrom(benchmark::State& state) {
    TCurve fine = LoggedYear();
    fine.Sort();
    fine.SetXMinMax();
    TCurve coarse;
    for (double x = fine.XMin - 0.01; x < fine.XMax + 0.01; x += 15 * Minute) {
        coarse.AddItem(x, 0);
    }
    TCurve averaged;
    for (auto _ : state) {
        benchmark::DoNotOptimize(averaged.AverageFrom(fine, coarse));
    }
}
BENCHMARK(BM_AverageFrom)->Unit(benchmark::kMillisecond);

} // namespace
