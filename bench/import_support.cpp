// The generated year of one-minute logger data and the peak memory of the benchmark.
#include "import_support.h"

#include "My/curve.h"
#include "My/files.h"
#include "My/importpolicy.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <sys/resource.h>
#include <unistd.h>

using namespace sunvera;

namespace {

// Answers no question: the benchmark files need none.
class TNoQuestions : public TImportQuestions {
public:
    bool AskDateTimeColumns(TCurve&, TArrOfInt&) override { return false; }
    TDateOrder AskDateOrder(const std::string&, const std::string&) override { return TDateOrder::Unknown; }
};

} // namespace

// Path is set first because AnalyzeImport is given no other path. The value column is picked after
// the analysis and before the load, falling back to column 0 when no value column is known.
int ImportWithoutQuestions(const std::string& path, TCurve& c, const std::string& zone) {
    c.Path = path;
    TNoQuestions questions;
    TStreamFeedback standardError;
    const TImportLayout layout = AnalyzeImport(c, questions, standardError);
    c.YColumn = c.ValueColumn.empty() ? 0 : c.ValueColumn.front();
    c.TimeZone = 1;
    c.DaylightSaving = true;
    c.TimeZoneName = zone;
    c.ShiftTimeToUTC = true;
    const TImportLoad load = layout.Status == 0 ? LoadImport(c, layout) : TImportLoad{};
    return load.Status == 0 ? c.Count : -1;
}

void TimeImport(benchmark::State& state, const std::string& path, int points, const std::string& zone) {
    if (path.empty()) {
        state.SkipWithError("cannot write the file");
        return;
    }
    for (auto _ : state) {
        // A new curve for each iteration keeps one import's points out of the next; constructing
        // and destroying it is part of the measured time.
        TCurve c;
        // A failed import returns -1, so this one comparison catches both a failure and a wrong
        // number of points.
        if (ImportWithoutQuestions(path, c, zone) != points) {
            state.SkipWithError("import failed");
            break;
        }
        benchmark::DoNotOptimize(c.Item.data());
    }
    std::filesystem::remove(path);
    state.counters["points"] = points;
    // The peak belongs to the whole process, so a larger benchmark run earlier in it can hide this
    // one's.
    state.counters["peak_rss_MB"] = PeakResidentMegabytes();
}

std::string WriteYearFile(const std::string& name, bool current) {
    // The process id in the name keeps benchmark programs running at the same time from
    // overwriting each other's file.
    const std::string path =
        (std::filesystem::temp_directory_path() / (name + "-" + std::to_string(getpid()) + ".csv")).string();
    TTextWriter w;
    if (!w.Open(path)) {
        return {};
    }
    w.WriteLine("Inverter log");
    w.WriteLine("Site: test roof");
    w.WriteLine("Serial: 12345");
    w.WriteLine("Interval: 1 min");
    w.WriteLine(current ? "Date;Time;Power;Current" : "Date;Time;Power");
    // February has 28 days, as 2019 is no leap year; the lines written then agree with
    // MinutesOf2019.
    static const int monthLength[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    char line[64];
    int n = 0;
    for (int month = 1; month <= 12; ++month) {
        for (int day = 1; day <= monthLength[month - 1]; ++day) {
            for (int minute = 0; minute < 1440; ++minute, ++n) {
                // A parabola between 06:00 and 20:00, zero outside: at 13:00, minute 780, it peaks
                // at 420 * 420 / 50 = 3528.
                const int power = (minute > 360 && minute < 1200) ? (minute - 360) * (1200 - minute) / 50 : 0;
                if (current) {
                    // The decimals come from the running line number n, not from the power: 13:00
                    // on 1 January (n = 780) gives "01.01.2019;13:00;3528,0;15.80".
                    std::snprintf(line, sizeof line, "%02d.%02d.2019;%02d:%02d;%d,%d;%d.%02d", day, month, minute / 60,
                                  minute % 60, power, n % 10, power / 230, n % 100);
                } else {
                    std::snprintf(line, sizeof line, "%02d.%02d.2019;%02d:%02d;%d,%d", day, month, minute / 60,
                                  minute % 60, power, n % 10);
                }
                w.WriteLine(line);
            }
        }
    }
    return w.Close() ? path : std::string();
}

double PeakResidentMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0; // ru_maxrss is in KiB on Linux
}
