// The model chain against the stage-by-stage reference values, and its sanity for any place and time.
#include "job_builder.h"
#include "reference.h"

#include "plenwick/ephemeris.h"
#include "plenwick/simulation.h"
#include "plenwick/text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <iostream>
#include <stdexcept>
#include <string>

using namespace plenwick;

namespace {

// The reference plant's job for the 1440 minutes of 8 July 2019, parsed.
TJob ReferenceJob(const std::function<void(TJobBuilder&)>& edit = {}) {
    TJobBuilder b = TJobBuilder::ReferencePlant();
    b.AddRecords(UnixSeconds(2019, 7, 8), 1440, 60, 20, 3);
    if (edit) {
        edit(b);
    }
    TJobReadResult r = ParseJob(b.Text(), 1);
    EXPECT_EQ(r.Kind, TJobKind::Simulate) << r.Error.What;
    return std::move(r.Job);
}

// All stages of every record of a job, with the grid interpolation a job uses.
std::vector<TStages> Stages(const TJob& job) {
    const TPlant plant = MakePlant(job.Header);
    const TSunEphemeris sun(job.Time.front(), job.Time.back(), job.Time.size(), 1);
    std::vector<TStages> stages(job.Time.size());
    for (std::size_t i = 0; i < job.Time.size(); ++i) {
        const TRecordWeather w{job.AirTemperature[i], job.WindSpeed[i], job.ModuleTemperature[i],
                               job.PlaneIrradiance[i]};
        SimulateRecord(plant, sun.At(job.Time[i]), job.Time[i], job.DayOfYear[i], w, stages[i]);
    }
    return stages;
}

struct TStageCheck {
    const char* Column;
    std::function<double(const TStages&)> Value;
    double Tolerance; // absolute (°, K) or relative
    bool Relative;
};

// Compares one stage over the day; returns the largest deviation. Rows where the reference is NaN are
// skipped, and with `minPlane` so are rows whose reference plane irradiance is not above it.
double Compare(const TReferenceDay& ref, const std::vector<TStages>& stages, const TStageCheck& c,
               double minPlane = -1) {
    double worst = 0;
    for (std::size_t i = 0; i < ref.Size() && i < stages.size(); ++i) {
        const double expected = ref[c.Column][i];
        if (std::isnan(expected) || !(ref["poa_global"][i] > minPlane)) {
            continue;
        }
        const double actual = c.Value(stages[i]);
        const double deviation = c.Relative ? std::fabs(actual - expected) / std::max(std::fabs(expected), 1e-9)
                                            : std::fabs(actual - expected);
        if (std::fabs(expected) < 1e-6 && std::fabs(actual) < 1e-6) {
            continue;
        }
        EXPECT_LE(deviation, c.Tolerance)
            << c.Column << " at " << ref.Stamps[i] << ": " << actual << " instead of " << expected;
        worst = std::max(worst, deviation);
    }
    std::cout << "  " << c.Column << ": largest deviation " << worst << (c.Relative ? " (relative)" : "") << '\n';
    return worst;
}

double AoiDegrees(const TStages& s) {
    return std::acos(s.CosAoi) * 180.0 / 3.14159265358979323846;
}

} // namespace

TEST(PlenwickSimulation, EveryStageMatchesTheReference) {
    const TReferenceDay ref = LoadReferenceDay();
    ASSERT_EQ(ref.Size(), 1440u);
    const TJob job = ReferenceJob();
    const std::vector<TStages> s = Stages(job);
    const double pressure = MakePlant(job.Header).Pressure;
    EXPECT_NEAR(pressure, ref["pressure"][0], 1e-6);
    const TStageCheck checks[] = {
        {"apparent_zenith", [](const TStages& t) { return t.Sun.ApparentZenith; }, 0.001, false},
        {"zenith", [](const TStages& t) { return t.Sun.Zenith; }, 0.001, false},
        {"azimuth", [](const TStages& t) { return t.Sun.Azimuth; }, 0.001, false},
        {"dni_extra", [](const TStages& t) { return t.Extraterrestrial; }, 1e-6, true},
        {"ghi_cs", [](const TStages& t) { return t.ClearSkyGHI; }, 0.001, true},
        {"dni_cs", [](const TStages& t) { return t.ClearSkyDNI; }, 0.001, true},
        {"dhi_cs", [](const TStages& t) { return t.ClearSkyDHI; }, 0.001, true},
        {"poa_global", [](const TStages& t) { return t.PlaneIrradiance; }, 0.005, true},
        {"poa_direct", [](const TStages& t) { return t.PlaneBeam; }, 0.005, true},
        {"poa_sky_diffuse", [](const TStages& t) { return t.PlaneSkyDiffuse; }, 0.005, true},
        {"poa_ground_diffuse", [](const TStages& t) { return t.PlaneGround; }, 0.005, true},
        {"e_eff_iam", [](const TStages& t) { return t.EffectiveIrradiance; }, 0.005, true},
        {"temp_cell", [](const TStages& t) { return t.CellTemperature; }, 0.01, false},
    };
    for (const TStageCheck& c : checks) {
        Compare(ref, s, c);
    }
    // The sun is up in these rows, so the air mass, the angle of incidence and the modifier are defined.
    Compare(ref, s, {"airmass_relative", [](const TStages& t) { return t.RelativeAirMass; }, 1e-5, true}, 0);
    Compare(ref, s, {"airmass_absolute", [](const TStages& t) { return t.AbsoluteAirMass; }, 1e-5, true}, 0);
    Compare(ref, s, {"aoi", AoiDegrees, 0.001, false}, 0);
    Compare(ref, s, {"iam", [](const TStages& t) { return t.IAM; }, 0.005, true}, 0);
    Compare(ref, s, {"p_dc_kw", [](const TStages& t) { return t.Power; }, 0.005, true}, 50);
}

TEST(PlenwickSimulation, WithoutModifierAndForEveryMountingType) {
    const TReferenceDay ref = LoadReferenceDay();
    ASSERT_EQ(ref.Size(), 1440u);
    const std::vector<TStages> noIam = Stages(ReferenceJob([](TJobBuilder& b) { b.Header[12] = "0"; }));
    Compare(ref, noIam, {"e_eff_no_iam", [](const TStages& t) { return t.EffectiveIrradiance; }, 0.005, true});
    Compare(ref, noIam, {"p_dc_kw_no_iam", [](const TStages& t) { return t.Power; }, 0.005, true}, 50);
    const char* columns[] = {"temp_cell_m1", "temp_cell_m2", "temp_cell_m3", "temp_cell_m4"};
    for (int type = 0; type < 4; ++type) {
        SCOPED_TRACE(type + 1);
        const std::vector<TStages> s = Stages(ReferenceJob([type](TJobBuilder& b) {
            b.Header[7] = General(MountingTypes[type].A);
            b.Header[8] = General(MountingTypes[type].B);
            b.Header[9] = General(MountingTypes[type].DeltaT);
        }));
        Compare(ref, s, {columns[type], [](const TStages& t) { return t.CellTemperature; }, 0.01, false});
    }
}

// The result text, as written into the three files, agrees with the reference within its six digits.
TEST(PlenwickSimulation, ResultLinesCarryTheStampsAndTheReferenceValues) {
    const TReferenceDay ref = LoadReferenceDay();
    ASSERT_EQ(ref.Size(), 1440u);
    const TJob job = ReferenceJob();
    const TResultText out = SimulateJobText(job, 1);
    const std::pair<const std::string*, const char*> files[] = {
        {&out.Power, "p_dc_kw"}, {&out.PlaneIrradiance, "poa_global"}, {&out.GHI, "ghi_cs"}};
    for (const auto& [whole, column] : files) {
        std::string_view text = *whole;
        for (std::size_t i = 0; i < ref.Size(); ++i) {
            const std::size_t nl = text.find('\n');
            ASSERT_NE(nl, std::string_view::npos);
            const std::string_view line = text.substr(0, nl);
            text.remove_prefix(nl + 1);
            ASSERT_EQ(line.substr(0, 20), ref.Stamps[i] + "\t");
            double v = -1;
            ASSERT_TRUE(ParseReal(line.substr(20), v)) << line;
            const double expected = ref[column][i];
            if (ref["poa_global"][i] > 50) {
                EXPECT_NEAR(v, expected, 0.005 * expected) << column << " " << line;
            } else if (ref["apparent_zenith"][i] >= 90) {
                EXPECT_EQ(v, 0) << column << " " << line;
            }
        }
        EXPECT_TRUE(text.empty());
    }
}

TEST(PlenwickSimulation, MeasuredPlaneIrradianceAndModuleTemperatureReplaceTheModels) {
    const TJobReadResult r = ReadJobFile(
        std::filesystem::path(TEST_DATA_DIR) / "plenwick" / "measured_module_temperature_and_gti_lf.txt", 1);
    ASSERT_EQ(r.Kind, TJobKind::Simulate);
    const std::vector<TStages> s = Stages(r.Job);
    const TJobHeader& h = r.Job.Header;
    // Record 3: both measured; the power follows from them alone.
    EXPECT_DOUBLE_EQ(s[2].PlaneIrradiance, 812.4);
    EXPECT_DOUBLE_EQ(s[2].EffectiveIrradiance, 812.4);
    EXPECT_DOUBLE_EQ(s[2].CellTemperature, 41.5 + 0.8124 * 3);
    EXPECT_NEAR(s[2].Power, 5 * 0.8124 * (1 - 0.0035 * (41.5 + 0.8124 * 3 - 25)), 1e-12);
    // Record 4: module temperature missing (-1000), so the Sandia model computes it from the measured plane.
    EXPECT_NEAR(s[3].CellTemperature, 799.9 * std::exp(h.TemperatureA + h.TemperatureB * 3.2) + 26.3 + 0.7999 * 3,
                1e-9);
    // Record 5: plane irradiance missing (-1), so the model's plane irradiance is used.
    EXPECT_GT(s[4].PlaneIrradiance, 500);
    EXPECT_DOUBLE_EQ(s[4].CellTemperature, 42.9 + s[4].PlaneIrradiance / 1000 * 3);
    EXPECT_GT(s[4].ClearSkyGHI, 800); // the clear sky never takes measured values
}

// The text does not depend on the number of threads or on the blocks the records go in.
TEST(PlenwickSimulation, ThreadsAndBlocksGiveTheSameText) {
    TJobBuilder b = TJobBuilder::ReferencePlant();
    b.AddRecords(UnixSeconds(2021, 3, 1), 40000, 60, 12, 2);
    const TJobReadResult r = ParseJob(b.Text(), 1);
    ASSERT_EQ(r.Kind, TJobKind::Simulate);
    const TResultText one = SimulateJobText(r.Job, 1);
    EXPECT_EQ(std::count(one.GHI.begin(), one.GHI.end(), '\n'), 40000);
    struct TCase {
        unsigned Threads;
        std::size_t Block;
    };
    for (const TCase c : {TCase{4, ResultBlockRecords}, TCase{3, 9999}, TCase{2, 997}}) {
        SCOPED_TRACE(testing::Message() << c.Threads << " threads, blocks of " << c.Block);
        std::size_t blocks = 0;
        std::size_t mostParts = 0;
        SimulateJob(
            r.Job, c.Threads,
            [&](std::span<const TResultPart> parts) {
                ++blocks;
                mostParts = std::max(mostParts, parts.size());
            },
            c.Block);
        EXPECT_EQ(blocks, (40000 + c.Block - 1) / c.Block);
        if (c.Block == ResultBlockRecords) {
            EXPECT_EQ(mostParts, c.Threads) << "the block is spread over every thread";
        }
        const TResultText other = SimulateJobText(r.Job, c.Threads, c.Block);
        EXPECT_EQ(one.Power, other.Power);
        EXPECT_EQ(one.PlaneIrradiance, other.PlaneIrradiance);
        EXPECT_EQ(one.GHI, other.GHI);
    }
}

// A consumer that fails stops the job: SimulateJob rethrows its exception on the calling thread, and no later
// block is handed over, although the next block was being simulated while the failing one was consumed.
TEST(PlenwickSimulation, AFailingConsumerStopsTheJob) {
    TJobBuilder b = TJobBuilder::ReferencePlant();
    b.AddRecords(UnixSeconds(2021, 6, 1), 10000, 60, 12, 2);
    const TJobReadResult r = ParseJob(b.Text(), 1);
    ASSERT_EQ(r.Kind, TJobKind::Simulate);
    for (const unsigned threads : {1u, 2u}) {
        SCOPED_TRACE(threads);
        std::size_t blocks = 0;
        std::string firstBlock;
        auto consume = [&](std::span<const TResultPart> parts) {
            if (++blocks == 3) {
                throw std::runtime_error("disk full");
            }
            if (blocks == 1) {
                for (const TResultPart& p : parts) {
                    firstBlock += p.GHI;
                }
            }
        };
        try {
            SimulateJob(r.Job, threads, consume, 1000);
            ADD_FAILURE() << "no exception";
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), "disk full");
        }
        EXPECT_EQ(blocks, 3u);
        EXPECT_EQ(std::count(firstBlock.begin(), firstBlock.end(), '\n'), 1000);
    }
}
