// Splitting one 4 MB line into fields on every path that does so: the word functions, the column
// counts of the data-file clean-up and of curve files, and a curve file holding that line.
#include "My/curve.h"
#include "My/curvefile.h"
#include "My/fields.h"
#include "My/files.h"
#include "My/text.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

using namespace sunvera;

namespace {

constexpr std::size_t LineBytes = 4u << 20;

// About 4 MB of short numbers separated by separator.
std::string LongLine(char separator) {
    std::string line;
    line.reserve(LineBytes + 16);
    for (int i = 0; line.size() < LineBytes; ++i) {
        line += std::to_string(i % 1000);
        line += separator;
    }
    line.pop_back();
    return line;
}

void BM_SplitLongLineIntoWords(benchmark::State& state) {
    const std::string line = LongLine(' ');
    for (auto _ : state) {
        std::string_view rest = line;
        std::size_t words = 0;
        while (!rest.empty()) {
            words += !GetFirstWord(rest).empty();
        }
        benchmark::DoNotOptimize(words);
    }
}
BENCHMARK(BM_SplitLongLineIntoWords)->Unit(benchmark::kMillisecond);

void BM_CountColumnsOfLongLine(benchmark::State& state) {
    const std::string line = LongLine(' ');
    for (auto _ : state) {
        benchmark::DoNotOptimize(GetNumberOfColumns(line));
    }
}
BENCHMARK(BM_CountColumnsOfLongLine)->Unit(benchmark::kMillisecond);

void BM_CountSeparatedFieldsOfLongLine(benchmark::State& state) {
    const std::string line = LongLine(';');
    for (auto _ : state) {
        benchmark::DoNotOptimize(GetNumberOfColumns(line, "; \t", "\"", true));
    }
}
BENCHMARK(BM_CountSeparatedFieldsOfLongLine)->Unit(benchmark::kMillisecond);

// A curve file whose one line is 4 MB long, read as an efficiency curve is.
void BM_LoadCurveFileWithLongLine(benchmark::State& state) {
    const std::string path = (std::filesystem::temp_directory_path() / "sunvera_bench_long_line.txt").string();
    TTextWriter writer;
    writer.Open(path);
    writer.WriteLine(LongLine(' '));
    writer.Close();
    for (auto _ : state) {
        TCurve curve;
        std::int32_t status = 0;
        curve.LoadFromFile(path, 2, status);
        benchmark::DoNotOptimize(curve.Count);
    }
    std::filesystem::remove(path);
}
BENCHMARK(BM_LoadCurveFileWithLongLine)->Unit(benchmark::kMillisecond);

} // namespace
