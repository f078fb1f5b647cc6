// Splitting one 4 MB line into fields on every path that does so: the word functions, the column
// counts of the data-file clean-up and of curve files, and a curve file holding that line; a date-like
// field of 16 MB and a gigabyte without a line break, refused.
#include "My/curve.h"
#include "My/curvefile.h"
#include "My/fields.h"
#include "My/files.h"
#include "My/tablelayout.h"
#include "My/text.h"
#include "import_support.h"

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
        TMessageLog refused;
        benchmark::DoNotOptimize(curve.LoadFromFile(path, 2, refused));
        benchmark::DoNotOptimize(curve.Count);
    }
    std::filesystem::remove(path);
}
BENCHMARK(BM_LoadCurveFileWithLongLine)->Unit(benchmark::kMillisecond);

// A date-like field of 16 MB ("1.1.1…1", the longest line read): judged no date in one pass over it.
void BM_DateLikeFieldOf16MB(benchmark::State& state) {
    std::string field;
    field.reserve(std::size_t{16} << 20);
    while (field.size() + 2 < (std::size_t{16} << 20)) {
        field += "1.";
    }
    field += '1';
    for (auto _ : state) {
        std::int32_t y = 0, m = 0, d = 0;
        benchmark::DoNotOptimize(IsDate(field, y, m, d));
        benchmark::DoNotOptimize(IsTime(field, y, m, d));
    }
}
BENCHMARK(BM_DateLikeFieldOf16MB)->Unit(benchmark::kMillisecond);

// A data file of 1 GB without a line break (sparse: no disk taken), refused for its first line: the time and
// the peak memory of the refusal, which reads no more than the line bound and a block past it.
void BM_RefuseAGigabyteWithoutLineBreak(benchmark::State& state) {
    const std::string path = (std::filesystem::temp_directory_path() / "sunvera_bench_no_line_break.csv").string();
    TTextWriter writer;
    writer.Open(path);
    writer.Close();
    std::filesystem::resize_file(path, std::uintmax_t{1} << 30);
    for (auto _ : state) {
        TFileLines file;
        benchmark::DoNotOptimize(ReadFileLines(path, file).Code);
    }
    state.counters["peak_rss_MB"] = PeakResidentMegabytes();
    std::filesystem::remove(path);
}
BENCHMARK(BM_RefuseAGigabyteWithoutLineBreak)->Unit(benchmark::kMillisecond);

} // namespace
