// The model chain for one record and for a whole job.
#pragma once

#include "plenwick/job.h"
#include "plenwick/models.h"
#include "plenwick/spa.h"

#include <string>
#include <vector>

namespace plenwick {

// The plant of a job with the constants derived once per job.
struct TPlant {
    TJobHeader Header;
    TObserver Observer;
    TPlane Plane;
    TClearSkySite ClearSky;
    double Pressure; // station pressure, Pa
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

// Runs the ten steps for one record at daysJ2000 (UT) on UTC day dayOfYear with the geocentric sun of that
// instant. At night (apparent zenith ≥ 90°) the three results and the irradiance stages are 0 and the cell
// temperature is that of an unlit module.
void SimulateRecord(const TPlant& plant, const TSunGeocentric& sun, double daysJ2000, int dayOfYear,
                    const TRecordWeather& weather, TStages& stages);

// The result files' text, each split in consecutive parts that are written one after the other.
struct TJobOutput {
    std::vector<std::string> Power;           // "Output.txt", kW
    std::vector<std::string> PlaneIrradiance; // "PV_Irradiation.txt", W/m²
    std::vector<std::string> GHI;             // "GHI.txt", W/m²
};

// Simulates every record of the job on up to `threads` threads (0: all cores) and formats the result lines
// "time stamp<TAB>value"; the text does not depend on the number of threads.
TJobOutput SimulateJob(const TJob& job, unsigned threads);

} // namespace plenwick
