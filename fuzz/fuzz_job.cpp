// Fuzz target: Plenwick's job parser on arbitrary bytes. A readable job must hold what its header announces,
// every value within its accepted range and every stamp readable again to the same instant; a refused one names
// a line of the file in a one-line message. A small readable job is also simulated and its result text checked.
#include "fuzz_plenwick.h"

#include "plenwick/job.h"
#include "plenwick/job_format.h"
#include "plenwick/job_header.h"
#include "plenwick/simulation.h"
#include "plenwick/text.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <string_view>

using namespace sunvera;

namespace {

using namespace plenwick;

bool Within(double v, double low, double high) {
    return std::isfinite(v) && v >= low && v <= high;
}

void CheckHeader(const TJobHeader& h) {
    FUZZ_CHECK(Within(h.Longitude, -180, 180));
    FUZZ_CHECK(Within(h.Latitude, -90, 90));
    FUZZ_CHECK(Within(h.Altitude, MinAltitude, MaxAltitude));
    FUZZ_CHECK(Within(h.SurfaceAzimuth, -360, 360));
    FUZZ_CHECK(Within(h.SurfaceTilt, 0, 180));
    FUZZ_CHECK(h.PeakPower > 0 && h.PeakPower <= MaxPeakPower);
    FUZZ_CHECK(Within(h.TemperatureCoefficient, -30, 30));
    FUZZ_CHECK(Within(h.Albedo, 0, 1));
    const bool known = std::any_of(MountingTypes.begin(), MountingTypes.end(), [&](const TMountingCoefficients& m) {
        return std::fabs(h.TemperatureA - m.A) < 1e-6 && std::fabs(h.TemperatureB - m.B) < 1e-6 &&
               std::fabs(h.TemperatureDeltaT - m.DeltaT) < 1e-6;
    });
    FUZZ_CHECK(known);
    for (const double t : h.LinkeTurbidity) {
        FUZZ_CHECK(Within(t, MinLinkeTurbidity, MaxLinkeTurbidity));
    }
}

void CheckRecords(const TJob& job) {
    const TJobHeader& h = job.Header;
    const std::size_t n = h.RecordCount;
    FUZZ_CHECK(job.Stamps.size() == n && job.Time.size() == n && job.DayOfYear.size() == n);
    FUZZ_CHECK(job.AirTemperature.size() == n && job.WindSpeed.size() == n);
    FUZZ_CHECK(job.ModuleTemperature.size() == n && job.PlaneIrradiance.size() == n);
    for (std::size_t i = 0; i < n; ++i) {
        TTimeStamp again{};
        FUZZ_CHECK(job.Stamps[i].Offset + job.Stamps[i].Length <= job.Text.size());
        FUZZ_CHECK(ParseTimeStamp(job.Stamp(i), again));
        FUZZ_CHECK(again.DaysJ2000 == job.Time[i] && again.DayOfYear == job.DayOfYear[i]);
        FUZZ_CHECK(job.DayOfYear[i] >= 1 && job.DayOfYear[i] <= 366);
        FUZZ_CHECK(Within(job.AirTemperature[i], MinAirTemperature, MaxAirTemperature));
        FUZZ_CHECK(Within(job.WindSpeed[i], 0, MaxWindSpeed));
        FUZZ_CHECK(h.HasModuleTemperature ? std::isfinite(job.ModuleTemperature[i])
                                          : job.ModuleTemperature[i] == AbsentModuleTemperature);
        FUZZ_CHECK(job.ModuleTemperature[i] <= MaxModuleTemperature);
        FUZZ_CHECK(h.UseMeasuredIrradiance ? std::isfinite(job.PlaneIrradiance[i])
                                           : job.PlaneIrradiance[i] == AbsentPlaneIrradiance);
        FUZZ_CHECK(job.PlaneIrradiance[i] <= MaxPlaneIrradiance);
    }
}

// Jobs up to this many records are simulated too (the model's cost per record is what it is).
constexpr std::size_t MaxSimulatedRecords = 200;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    const std::size_t lines = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1;
    const TJobReadResult r = ParseJob(std::move(text), 1);
    switch (r.Kind) {
    case TJobKind::Stop:
        break;
    case TJobKind::Invalid:
        FUZZ_CHECK(r.Error.Line >= 1 && r.Error.Line <= lines + 1);
        FUZZ_CHECK(!r.Error.What.empty());
        FUZZ_CHECK(std::none_of(r.Error.What.begin(), r.Error.What.end(),
                                [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == '\x7F'; }));
        break;
    case TJobKind::Simulate:
        CheckHeader(r.Job.Header);
        CheckRecords(r.Job);
        if (r.Job.Time.size() <= MaxSimulatedRecords) {
            try {
                const TResultText results = SimulateJobText(r.Job, 1);
                CheckResultText(r.Job, results.Power);
                CheckResultText(r.Job, results.PlaneIrradiance);
                CheckResultText(r.Job, results.GHI);
            } catch (const std::runtime_error&) {
                // A record whose result is not a finite number is refused, never written.
            }
        }
        break;
    }
    return 0;
}
