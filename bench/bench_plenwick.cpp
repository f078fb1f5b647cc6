// Plenwick on a year of minutes: the whole job (read, simulate, write) and the model chain alone.
#include "plenwick/ephemeris.h"
#include "plenwick/job.h"
#include "plenwick/runner.h"
#include "plenwick/simulation.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include <unistd.h>

namespace {

constexpr std::size_t YearOfMinutes = 525600;
constexpr unsigned Cores = 2;

// The text of a job for 2019 at 1-minute steps as Sunvera writes it, with a varying air temperature.
std::string YearJob() {
    std::string s =
        "1\r\n13.581\r\n59.4062\r\n0\r\n202\r\n34\r\n12\r\n-3.56\r\n-0.075\r\n3\r\n-0.4\r\n0.25\r\n1\r\n0\r\n0\r\n" +
        std::to_string(YearOfMinutes) + "\r\n6\r\n28\r\n";
    for (int i = 0; i < 10; ++i) {
        s += "0\r\n";
    }
    const int monthDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    auto two = [](int v) { return std::string{static_cast<char>('0' + v / 10), static_cast<char>('0' + v % 10)}; };
    s.reserve(YearOfMinutes * 48);
    for (int m = 1; m <= 12; ++m) {
        for (int d = 1; d <= monthDays[m - 1]; ++d) {
            for (int minute = 0; minute < 1440; ++minute) {
                s += "2019-" + two(m) + "-" + two(d) + " " + two(minute / 60) + ":" + two(minute % 60) + ":00\r\n";
                s += std::to_string(5 + (minute / 60) % 20) + "\r\n3.5\r\n-1.0\r\n-1000\r\n-1.0\r\n";
            }
        }
    }
    return s + "END\r\n";
}

// A folder of this process holding the year job, made once and removed at the end, so that two benchmark
// runs at the same time never share their exchange files.
class TJobFolder {
public:
    TJobFolder() : m_dir(std::filesystem::temp_directory_path() / ("plenwick_bench_year_" + std::to_string(getpid()))) {
        std::filesystem::create_directories(m_dir);
        std::ofstream(m_dir / "Input.txt", std::ios::binary) << YearJob();
    }
    ~TJobFolder() {
        std::error_code ec;
        std::filesystem::remove_all(m_dir, ec);
    }
    TJobFolder(const TJobFolder&) = delete;
    TJobFolder& operator=(const TJobFolder&) = delete;
    const std::filesystem::path& Path() const { return m_dir; }

private:
    std::filesystem::path m_dir;
};

const std::filesystem::path& JobFolder() {
    static const TJobFolder folder;
    return folder.Path();
}

void SetRecordCounters(benchmark::State& state, unsigned cores) {
    state.counters["records/s"] = benchmark::Counter(YearOfMinutes, benchmark::Counter::kIsIterationInvariantRate);
    state.counters["records/s/core"] =
        benchmark::Counter(static_cast<double>(YearOfMinutes) / cores, benchmark::Counter::kIsIterationInvariantRate);
}

// One job of 525,600 records: read "Input.txt", simulate on two threads, write the three result files. Run it on
// two cores (taskset -c 0,1) to compare with the 0.18 s this takes at most.
void BM_PlenwickYear(benchmark::State& state) {
    const std::filesystem::path& dir = JobFolder();
    for (auto _ : state) {
        const plenwick::TJobOutcome outcome = plenwick::RunJob(dir, Cores);
        if (outcome.Status != plenwick::TJobStatus::Done) {
            state.SkipWithError(outcome.Error.What.c_str());
            break;
        }
    }
    SetRecordCounters(state, Cores);
}
BENCHMARK(BM_PlenwickYear)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

// The ten model steps for the same year on one core, without reading, formatting or writing.
void BM_PlenwickModelYear(benchmark::State& state) {
    const plenwick::TJobReadResult read = plenwick::ReadJobFile(JobFolder() / "Input.txt", 1);
    const plenwick::TJob& job = read.Job;
    const plenwick::TPlant plant = plenwick::MakePlant(job.Header);
    for (auto _ : state) {
        const plenwick::TSunEphemeris sun(job.Time.front(), job.Time.back(), job.Time.size(), 1);
        plenwick::TStages s;
        double sum = 0;
        for (std::size_t i = 0; i < job.Time.size(); ++i) {
            const plenwick::TRecordWeather w{job.AirTemperature[i], job.WindSpeed[i], job.ModuleTemperature[i],
                                             job.PlaneIrradiance[i]};
            plenwick::SimulateRecord(plant, sun.At(job.Time[i]), job.Time[i], job.DayOfYear[i], w, s);
            sum += s.Power;
        }
        benchmark::DoNotOptimize(sum);
    }
    SetRecordCounters(state, 1);
}
BENCHMARK(BM_PlenwickModelYear)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

} // namespace
