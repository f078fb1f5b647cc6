// The model chain per record and the parallel simulation and formatting of a whole job.
#include "plenwick/simulation.h"

#include "plenwick/angles.h"
#include "plenwick/ephemeris.h"
#include "plenwick/parallel.h"
#include "plenwick/text.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <exception>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>

namespace plenwick {
namespace {

// E0n for the days of the year 1…366 (index 0 unused).
const std::array<double, 367>& ExtraterrestrialTable() {
    static const std::array<double, 367> table = [] {
        std::array<double, 367> t{};
        for (int d = 1; d <= 366; ++d) {
            t[static_cast<std::size_t>(d)] = ExtraterrestrialIrradiance(d);
        }
        return t;
    }();
    return table;
}

#ifdef _WIN32
constexpr std::string_view LineEnd = "\r\n";
#else
constexpr std::string_view LineEnd = "\n";
#endif

// A text that grows without being filled first: the lines are formatted straight into it. It keeps its memory
// from block to block.
class TLineBuffer {
public:
    // Empties the text, keeping room for about `bytes` bytes.
    void Clear(std::size_t bytes) {
        m_size = 0;
        if (m_capacity < bytes) {
            Grow(bytes);
        }
    }

    // Returns room for at least n more bytes at the end of the text.
    char* Room(std::size_t n) {
        if (m_capacity - m_size < n) {
            Grow(m_size + n);
        }
        return m_data.get() + m_size;
    }

    // Takes the bytes written into the room up to end.
    void Commit(const char* end) { m_size = static_cast<std::size_t>(end - m_data.get()); }

    std::string_view View() const { return {m_data.get(), m_size}; }

private:
    void Grow(std::size_t needed) {
        const std::size_t capacity = std::max(needed, 2 * m_capacity);
        std::unique_ptr<char[]> data = std::make_unique_for_overwrite<char[]>(capacity);
        std::copy_n(m_data.get(), m_size, data.get());
        m_data = std::move(data);
        m_capacity = capacity;
    }

    std::unique_ptr<char[]> m_data;
    std::size_t m_size = 0;
    std::size_t m_capacity = 0;
};

// The three texts of one part of a block; aligned to a cache line, as the parts are filled by different threads.
struct alignas(64) TPartText {
    TLineBuffer Power, PlaneIrradiance, GHI;
};

// Appends "stamp<TAB>value<line end>".
void AppendLine(TLineBuffer& out, std::string_view stamp, double value) {
    char* p = out.Room(stamp.size() + 1 + MaxRealChars + LineEnd.size());
    if (stamp.size() == StampChars) {
        std::memcpy(p, stamp.data(), StampChars); // a copy of known size, done in place
    } else {
        std::memcpy(p, stamp.data(), stamp.size());
    }
    p += stamp.size();
    *p++ = ResultSeparator;
    p = FormatReal(p, value);
    for (char c : LineEnd) {
        *p++ = c;
    }
    out.Commit(p);
}

// Step 9 with the plane irradiance E (W/m²): the Sandia cell temperature, from the measured module
// temperature when the job carries one.
double CellTemperatureOf(const TJobHeader& h, const TRecordWeather& weather, double irradiance) {
    const double moduleTemperature =
        h.HasModuleTemperature && weather.ModuleTemperature > AbsentModuleTemperatureBelow
            ? weather.ModuleTemperature
            : ModuleTemperature(irradiance, weather.WindSpeed, weather.AirTemperature, h.TemperatureA, h.TemperatureB);
    return CellTemperature(moduleTemperature, irradiance, h.TemperatureDeltaT);
}

} // namespace

TPlant MakePlant(const TJobHeader& header) {
    TPlant p;
    p.Header = header;
    p.Observer = MakeObserver(header.Latitude, header.Longitude, header.Altitude);
    p.Plane = MakePlane(header.SurfaceTilt, header.SurfaceAzimuth);
    for (std::size_t m = 0; m < p.ClearSky.size(); ++m) {
        p.ClearSky[m] = MakeClearSkySite(header.Altitude, header.LinkeTurbidity[m]);
    }
    p.Pressure = StationPressure(header.Altitude);
    return p;
}

int MonthOfJ2000(double daysJ2000) {
    // Hinnant's civil-from-days algorithm, month part only; 10957.5 days lie between 1970-01-01 00:00 and J2000.0.
    const long z = static_cast<long>(std::floor(daysJ2000 + 10957.5)) + 719468;
    const long era = (z >= 0 ? z : z - 146096) / 146097;
    const long doe = z - era * 146097;
    const long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long mp = (5 * doy + 2) / 153;
    return static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
}

void SimulateRecord(const TPlant& plant, const TSunGeocentric& sun, double daysJ2000, int dayOfYear,
                    const TRecordWeather& weather, TStages& s) {
    const TJobHeader& h = plant.Header;
    s = TStages{};
    s.Sun = SunTopocentric(sun, daysJ2000, plant.Observer, plant.Pressure / 100.0, weather.AirTemperature);
    s.Extraterrestrial = ExtraterrestrialTable()[static_cast<std::size_t>(std::clamp(dayOfYear, 1, 366))];
    const double zenith = s.Sun.ApparentZenith;
    if (!(zenith < 90.0)) {
        s.CellTemperature = CellTemperatureOf(h, weather, 0.0);
        return;
    }
    const double cosZ = std::cos(zenith * DegToRad);
    const double sinZ = std::sin(zenith * DegToRad);
    s.RelativeAirMass = RelativeAirMass(zenith, cosZ);
    s.AbsoluteAirMass = s.RelativeAirMass * plant.Pressure / 101325.0;
    const TClearSky sky = IneichenPerez(plant.ClearSky[static_cast<std::size_t>(MonthOfJ2000(daysJ2000) - 1)], cosZ,
                                        s.AbsoluteAirMass, s.Extraterrestrial);
    s.ClearSkyGHI = sky.GHI;
    s.ClearSkyDNI = sky.DNI;
    s.ClearSkyDHI = sky.DHI;

    s.CosAoi = CosAngleOfIncidence(cosZ, sinZ, s.Sun.CosAzimuth, s.Sun.SinAzimuth, plant.Plane);
    s.PlaneBeam = sky.DNI * std::max(s.CosAoi, 0.0);
    s.PlaneSkyDiffuse =
        PerezSkyDiffuse(plant.Plane, s.CosAoi, zenith, cosZ, sky.DHI, sky.DNI, s.Extraterrestrial, s.RelativeAirMass);
    s.PlaneGround = GroundReflected(sky.GHI, h.Albedo, plant.Plane);
    s.PlaneIrradiance = s.PlaneBeam + s.PlaneSkyDiffuse + s.PlaneGround;
    s.IAM = h.UseIAM ? PhysicalIAM(s.CosAoi) : 1.0;
    s.EffectiveIrradiance = h.UseIAM ? s.PlaneBeam * s.IAM + s.PlaneSkyDiffuse + s.PlaneGround : s.PlaneIrradiance;
    if (h.UseMeasuredIrradiance && weather.PlaneIrradiance >= 0) {
        s.PlaneIrradiance = weather.PlaneIrradiance;
        s.EffectiveIrradiance = weather.PlaneIrradiance;
    }
    s.CellTemperature = CellTemperatureOf(h, weather, s.PlaneIrradiance);
    s.Power = DCPower(h.PeakPower, s.EffectiveIrradiance, h.TemperatureCoefficient, s.CellTemperature);
}

namespace {

// Simulates and formats records [begin, end) into text.
void SimulatePart(const TJob& job, const TPlant& plant, const TSunEphemeris& ephemeris, std::size_t begin,
                  std::size_t end, TPartText& text) {
    // A typical line: the stamp, a tab, up to 8 characters of value and the line end.
    const std::size_t bytes = (end - begin) * (StampChars + 1 + 8 + LineEnd.size());
    text.Power.Clear(bytes);
    text.PlaneIrradiance.Clear(bytes);
    text.GHI.Clear(bytes);
    TStages s;
    for (std::size_t i = begin; i < end; ++i) {
        const TRecordWeather w{job.AirTemperature[i], job.WindSpeed[i], job.ModuleTemperature[i],
                               job.PlaneIrradiance[i]};
        SimulateRecord(plant, ephemeris.At(job.Time[i]), job.Time[i], job.DayOfYear[i], w, s);
        if (!std::isfinite(s.Power) || !std::isfinite(s.PlaneIrradiance) || !std::isfinite(s.ClearSkyGHI)) {
            // Never written: a result file holds finite numbers only.
            throw std::runtime_error("record " + std::to_string(i + 1) + ": the simulation gives no finite number");
        }
        const std::string_view stamp = job.Stamp(i);
        AppendLine(text.Power, stamp, s.Power);
        AppendLine(text.PlaneIrradiance, stamp, s.PlaneIrradiance);
        AppendLine(text.GHI, stamp, s.ClearSkyGHI);
    }
}

// Hands finished blocks to the consumer on a thread of its own, one block at a time, so that writing a block
// overlaps with simulating the next.
class TBlockHandOver {
public:
    explicit TBlockHandOver(const TResultConsumer& consume) : m_consume(consume) {}
    ~TBlockHandOver() { Join(); }
    TBlockHandOver(const TBlockHandOver&) = delete;
    TBlockHandOver& operator=(const TBlockHandOver&) = delete;

    // Waits until the block handed over last is consumed; rethrows what the consumer threw.
    void Wait() {
        Join();
        if (m_error) {
            std::rethrow_exception(std::exchange(m_error, nullptr));
        }
    }

    // Waits for the block before, then hands over parts, which must stay untouched until the next Wait. When no
    // thread can be started, the block is consumed here.
    void Start(std::span<const TResultPart> parts) {
        Wait();
        if (!StartThread(m_thread, [this, parts] { Consume(parts); })) {
            m_consume(parts);
        }
    }

private:
    void Consume(std::span<const TResultPart> parts) {
        try {
            m_consume(parts);
        } catch (...) {
            m_error = std::current_exception();
        }
    }

    void Join() {
        for (std::thread& t : m_thread) {
            t.join();
        }
        m_thread.clear();
    }

    const TResultConsumer& m_consume;
    std::vector<std::thread> m_thread; // the one consuming thread, while it runs
    std::exception_ptr m_error;
};

} // namespace

void SimulateJob(const TJob& job, unsigned threads, const TResultConsumer& consume, std::size_t blockRecords) {
    const std::size_t n = job.Time.size();
    threads = threads == 0 ? DefaultThreads() : threads;
    blockRecords = std::max<std::size_t>(blockRecords, 1);
    const TPlant plant = MakePlant(job.Header);
    double first = 0;
    double last = 0;
    if (n > 0) {
        const auto [lo, hi] = std::minmax_element(job.Time.begin(), job.Time.end());
        first = *lo;
        last = *hi;
    }
    const TSunEphemeris ephemeris(first, last, n, threads);
    // Two sets of texts: one is simulated into while the other is being consumed.
    std::vector<TPartText> texts[2] = {std::vector<TPartText>(threads), std::vector<TPartText>(threads)};
    std::vector<TResultPart> views[2] = {std::vector<TResultPart>(threads), std::vector<TResultPart>(threads)};
    TBlockHandOver handOver(consume);
    for (std::size_t block = 0, set = 0; block < n; block += blockRecords, set ^= 1) {
        const std::size_t count = std::min(blockRecords, n - block);
        const unsigned used = PartCount(count, threads, 4096);
        RunParts(used, [&](unsigned part) {
            SimulatePart(job, plant, ephemeris, block + PartBegin(count, used, part),
                         block + PartBegin(count, used, part + 1), texts[set][part]);
        });
        for (unsigned part = 0; part < used; ++part) {
            const TPartText& t = texts[set][part];
            views[set][part] = {t.Power.View(), t.PlaneIrradiance.View(), t.GHI.View()};
        }
        handOver.Start(std::span<const TResultPart>(views[set].data(), used));
    }
    handOver.Wait();
}

TResultText SimulateJobText(const TJob& job, unsigned threads, std::size_t blockRecords) {
    TResultText all;
    SimulateJob(
        job, threads,
        [&](std::span<const TResultPart> parts) {
            for (const TResultPart& p : parts) {
                all.Power += p.Power;
                all.PlaneIrradiance += p.PlaneIrradiance;
                all.GHI += p.GHI;
            }
        },
        blockRecords);
    return all;
}

} // namespace plenwick
