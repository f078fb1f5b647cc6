// Sunvera's job writer straight into Plenwick's job parser: every header value, every record value and the
// absent marks arrive as written, for each mounting type and both forms of the turbidity line.
#include "job_builder.h"
#include "jobfile.h"
#include "recording_messages.h"

#include "plenwick/job.h"
#include "plenwick/job_format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace sunvera;

namespace {

// TDateTime (days since 1899-12-30) of J2000.0, 2000-01-01 12:00 UTC.
constexpr double J2000 = 36526.5;

// A plant in the southern hemisphere west of Greenwich, with values no default carries.
TJobPlant Plant(int pvType) {
    TJobPlant p;
    p.Longitude = -70.6483;
    p.Latitude = -33.4569;
    p.Altitude = 1830.14;
    p.PVAzimuth = 12.5; // facing the equator, north
    p.PVTilt = 27.25;
    p.PVPeakPower = 148.8;
    p.PVType = pvType;
    p.PVTemperatureCoefficient = -0.37;
    p.Albedo = 0.18;
    p.UseIAM = pvType % 2 == 1;
    p.Temperature = 20.5;
    p.WindSpeed = 1.25;
    return p;
}

TCurve Series(const std::vector<double>& x, const std::vector<double>& y) {
    TCurve c;
    for (std::size_t i = 0; i < x.size(); ++i) {
        c.AddItem(x[i], y[i]);
    }
    c.SetXMinMax();
    c.OK = true;
    return c;
}

// The times of the records: a leap day's last minute, the year's end, a minute taken to the nearest
// millisecond across midnight, and a summer noon.
const std::vector<double> Times = {
    EncodeDate(2024, 2, 29) + EncodeTime(23, 59, 0, 0),
    EncodeDate(2024, 12, 31) + EncodeTime(23, 59, 59, 0),
    EncodeDate(2025, 1, 1) - 0.0004 / 86400,
    EncodeDate(2025, 1, 15) + 0.5,
};
// The stamps Plenwick reads, its days since J2000.0 and the UTC day of the year.
const char* const Stamps[] = {"2024-02-29 23:59:00", "2024-12-31 23:59:59", "2025-01-01 00:00:00",
                              "2025-01-15 12:00:00"};
const int DaysOfYear[] = {60, 366, 1, 15};

// The measured series of those records; a value that is not a number leaves its measurement absent.
struct TMeasured {
    TCurve Temperature = Series(Times, {21.456, -0.04449, std::nan(""), 38});
    TCurve Wind = Series(Times, {3.14159, 0, 12.345, 7});
    TCurve GHI = Series(Times, {812.04, 0, 99.95, 5});
    TCurve ModuleTemperature = Series(Times, {38.256, -5.5, 41, std::nan("")});
    TCurve PlaneIrradiance = Series(Times, {700.06, std::nan(""), 0, 1000});
    TCurve Own = Series(Times, {0.5, 1.5, 4.25, 3});
};

plenwick::TJobReadResult WriteAndParse(const TJobPlant& plant, const TMeasured& m, bool withMeasurements) {
    TRecordingMessages messages;
    const TCurve none;
    const TJobSeries series = withMeasurements
                                  ? TJobSeries{m.Own,  m.Temperature, m.Temperature,       m.Wind,
                                               m.Wind, m.GHI,         m.ModuleTemperature, m.PlaneIrradiance}
                                  : TJobSeries{m.Own, none, none, none, none, none, none, none};
    TTempDir dir;
    const std::string path = (dir.Path() / "Input.txt").string();
    EXPECT_TRUE(WriteJobFile(path, plant, series, !withMeasurements, !withMeasurements, messages));
    EXPECT_TRUE(messages.Messages.empty());
    return plenwick::ParseJob(ReadText(path), 1);
}

} // namespace

TEST(JobContract, EveryHeaderValueArrivesForEveryMountingType) {
    const TMeasured m;
    for (int type = 1; type <= plenwick::MountingTypeCount; ++type) {
        SCOPED_TRACE(type);
        TJobPlant plant = Plant(type);
        plant.UseGTI = type > 2;
        const plenwick::TJobReadResult r = WriteAndParse(plant, m, true);
        ASSERT_EQ(r.Kind, plenwick::TJobKind::Simulate) << r.Error.What << " (line " << r.Error.Line << ")";
        const plenwick::TJobHeader& h = r.Job.Header;
        EXPECT_DOUBLE_EQ(h.Longitude, plant.Longitude);
        EXPECT_DOUBLE_EQ(h.Latitude, plant.Latitude);
        EXPECT_DOUBLE_EQ(h.Altitude, plant.Altitude);
        EXPECT_DOUBLE_EQ(h.SurfaceAzimuth, plant.PVAzimuth);
        EXPECT_DOUBLE_EQ(h.SurfaceTilt, plant.PVTilt);
        EXPECT_DOUBLE_EQ(h.PeakPower, plant.PVPeakPower);
        const std::optional<TMountingCoefficients> c = MountingCoefficients(type);
        ASSERT_TRUE(c);
        EXPECT_DOUBLE_EQ(h.TemperatureA, c->A);
        EXPECT_DOUBLE_EQ(h.TemperatureB, c->B);
        EXPECT_DOUBLE_EQ(h.TemperatureDeltaT, c->DeltaT);
        EXPECT_DOUBLE_EQ(h.TemperatureCoefficient, plant.PVTemperatureCoefficient);
        EXPECT_DOUBLE_EQ(h.Albedo, plant.Albedo);
        EXPECT_EQ(h.UseIAM, plant.UseIAM);
        EXPECT_TRUE(h.HasModuleTemperature);
        EXPECT_EQ(h.UseMeasuredIrradiance, plant.UseGTI);
        EXPECT_EQ(h.RecordCount, Times.size());
        EXPECT_EQ(r.Job.Time.size(), Times.size());
    }
    // The writer's coefficients are those the reader knows, type by type.
    const double a[] = {-3.47, -2.98, -3.56, -2.81};
    for (int type = 1; type <= plenwick::MountingTypeCount; ++type) {
        EXPECT_EQ(MountingCoefficients(type)->A, a[type - 1]);
    }
}

TEST(JobContract, EveryRecordValueArrivesInItsWrittenPrecision) {
    const TMeasured m;
    TJobPlant plant = Plant(3);
    plant.UseGTI = true;
    const plenwick::TJobReadResult r = WriteAndParse(plant, m, true);
    ASSERT_EQ(r.Kind, plenwick::TJobKind::Simulate) << r.Error.What << " (line " << r.Error.Line << ")";
    const plenwick::TJob& job = r.Job;
    // Air temperature and wind speed with three significant digits, the module temperature with four, the plane
    // irradiance with one decimal; a missing measurement as its absent mark, a missing air temperature as the
    // plant's constant.
    const double air[] = {21.5, -0.0445, 20.5, 38};
    const double wind[] = {3.14, 0, 12.3, 7};
    const double module[] = {38.26, -5.5, 41, plenwick::AbsentModuleTemperature};
    const double plane[] = {700.1, plenwick::AbsentPlaneIrradiance, 0, 1000};
    for (std::size_t i = 0; i < Times.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(job.Stamp(i), Stamps[i]);
        EXPECT_EQ(job.Stamp(i), JobTimeText(Times[i]));
        EXPECT_NEAR(job.Time[i], Times[i] - J2000, 0.001 / 86400);
        EXPECT_EQ(job.DayOfYear[i], DaysOfYear[i]);
        EXPECT_DOUBLE_EQ(job.AirTemperature[i], air[i]);
        EXPECT_DOUBLE_EQ(job.WindSpeed[i], wind[i]);
        EXPECT_DOUBLE_EQ(job.ModuleTemperature[i], module[i]);
        EXPECT_DOUBLE_EQ(job.PlaneIrradiance[i], plane[i]);
    }
}

TEST(JobContract, WithoutMeasurementsTheConstantsAndAbsentMarksArrive) {
    const TMeasured m;
    const plenwick::TJobReadResult r = WriteAndParse(Plant(2), m, false);
    ASSERT_EQ(r.Kind, plenwick::TJobKind::Simulate) << r.Error.What << " (line " << r.Error.Line << ")";
    EXPECT_FALSE(r.Job.Header.HasModuleTemperature);
    EXPECT_FALSE(r.Job.Header.UseMeasuredIrradiance);
    for (std::size_t i = 0; i < Times.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_DOUBLE_EQ(r.Job.AirTemperature[i], 20.5);
        EXPECT_DOUBLE_EQ(r.Job.WindSpeed[i], 1.25);
        EXPECT_EQ(r.Job.ModuleTemperature[i], plenwick::AbsentModuleTemperature);
        EXPECT_EQ(r.Job.PlaneIrradiance[i], plenwick::AbsentPlaneIrradiance);
    }
}

TEST(JobContract, TheTurbidityLineArrivesInBothForms) {
    const TMeasured m;
    using TMonths = std::array<double, plenwick::Months>;
    const double nan = std::nan("");
    const struct {
        const char* Name;
        TMonths Written, Read;
    } cases[] = {
        {"default: a lone 0", {}, {3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3}},
        {"all 3.0: a lone 0", {3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3}, {3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3}},
        {"twelve values, 0 for the default",
         {2.1, 0, 2.5, 3, 3, 3.5, 3.75, 3, 3, 3, 2.25, 10},
         {2.1, 3, 2.5, 3, 3, 3.5, 3.75, 3, 3, 3, 2.25, 10}},
        {"a value that is not a number is the default",
         {1, nan, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3},
         {1, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TJobPlant plant = Plant(1);
        plant.LinkeTurbidity = c.Written;
        const plenwick::TJobReadResult r = WriteAndParse(plant, m, false);
        ASSERT_EQ(r.Kind, plenwick::TJobKind::Simulate) << r.Error.What << " (line " << r.Error.Line << ")";
        EXPECT_EQ(r.Job.Header.LinkeTurbidity, c.Read);
    }
}
