// The model chain for one record and for a whole job.
#pragma once

#include "plenwick/job.h"
#include "plenwick/models.h"
#include "plenwick/spa.h"

#include <array>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace plenwick {

// The plant of a job with the constants derived once per job.
struct TPlant {
    TJobHeader Header;
    TObserver Observer;
    TPlane Plane;
    std::array<TClearSkySite, 12> ClearSky; // with the Linke turbidity of January … December
    double Pressure;                        // station pressure, Pa
};

// Returns the plant of a job header.
TPlant MakePlant(const TJobHeader& header);

// The weather of one record.
struct TRecordWeather {
    double AirTemperature;    // °C
    double WindSpeed;         // m/s
    double ModuleTemperature; // °C, used when the header says so and it is above −999
    double PlaneIrradiance;   // W/m², used when the header says so and it is at least 0
};

// Every stage of the chain for one record; the three results are Power, PlaneIrradiance and ClearSky.GHI.
struct TStages {
    TSolarPosition Sun{};
    double Extraterrestrial = 0; // E0n, W/m²
    double RelativeAirMass = 0;  // 0 at night
    double AbsoluteAirMass = 0;
    double ClearSkyGHI = 0, ClearSkyDNI = 0, ClearSkyDHI = 0;
    double CosAoi = 0;
    double PlaneBeam = 0, PlaneSkyDiffuse = 0, PlaneGround = 0;
    double IAM = 0;
    double PlaneIrradiance = 0;     // E, W/m²
    double EffectiveIrradiance = 0; // Eeff, W/m²
    double CellTemperature = 0;     // °C
    double Power = 0;               // kW
};

// Returns the month 1…12 of the UTC date of daysJ2000 (days since 2000-01-01 12:00 UTC).
int MonthOfJ2000(double daysJ2000);

// Runs the ten steps for one record at daysJ2000 (UT) on UTC day dayOfYear with the geocentric sun of that
// instant, with the clear sky of the month of its UTC date. At night (apparent zenith ≥ 90°) the three results and the
// irradiance stages are 0 and the cell temperature is that of an unlit module.
void SimulateRecord(const TPlant& plant, const TSunGeocentric& sun, double daysJ2000, int dayOfYear,
                    const TRecordWeather& weather, TStages& stages);

// The result lines of consecutive records for the three files "Output.txt" (kW), "PV_Irradiation.txt" and
// "GHI.txt" (W/m²).
struct TResultText {
    std::string Power;
    std::string PlaneIrradiance;
    std::string GHI;
};

// The same lines of one part of a block, as views into SimulateJob's buffers: valid during the consumer's call.
struct TResultPart {
    std::string_view Power;
    std::string_view PlaneIrradiance;
    std::string_view GHI;
};

// Records per block of SimulateJob.
constexpr std::size_t ResultBlockRecords = 65536;

// Receives the parts of one block of records, in record order.
using TResultConsumer = std::function<void(std::span<const TResultPart> parts)>;

// Simulates every record of the job on up to `threads` threads (0: all cores) and formats the result lines
// "time stamp<TAB>value". The records go in blocks of blockRecords, each split over the threads; consume is
// called once per block, in record order, one call after the other, while the next block is simulated: on a
// thread of its own (on the calling thread when no thread can be started). It may throw to stop; SimulateJob
// then rethrows that on the calling thread once the block at hand is done. The text does not depend on the
// number of threads or the block size.
void SimulateJob(const TJob& job, unsigned threads, const TResultConsumer& consume,
                 std::size_t blockRecords = ResultBlockRecords);

// Returns the whole result text of the job.
TResultText SimulateJobText(const TJob& job, unsigned threads, std::size_t blockRecords = ResultBlockRecords);

} // namespace plenwick
