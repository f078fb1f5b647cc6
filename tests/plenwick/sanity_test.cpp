// The model chain stays sound for every place and time a user may enter.
#include "job_builder.h"

#include "plenwick/angles.h"
#include "plenwick/ephemeris.h"
#include "plenwick/simulation.h"
#include "plenwick/text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

using namespace plenwick;

namespace {

// Header fields not set here keep their defaults, and the peak power is the same for all plants.
TPlant Plant(double latitude, double longitude, double altitude, double azimuth, double tilt, bool iam = true) {
    TJobHeader h;
    h.Latitude = latitude;
    h.Longitude = longitude;
    h.Altitude = altitude;
    h.SurfaceAzimuth = azimuth;
    h.SurfaceTilt = tilt;
    h.PeakPower = 10;
    h.UseIAM = iam;
    return MakePlant(h);
}

// Days since J2000.0 of a UTC instant.
double Days(int year, int month, int day, double hours = 0) {
    // 10957 days lie between 1 January 1970 and 1 January 2000, and J2000.0 falls at noon, hence
    // the 12 hours taken off. 1 January 2000 at 0 h gives -0.5, and at 12 h gives 0.
    return static_cast<double>(DaysFromCivil(year, month, day) - 10957) + (hours - 12.0) / 24.0;
}

// 1 January is day 1: 29 February 2024 gives 59 + 1 = 60.
int DayOfYear(int year, int month, int day) {
    return static_cast<int>(DaysFromCivil(year, month, day) - DaysFromCivil(year, 1, 1)) + 1;
}

// Checks one record's stages: finite, never negative, zero at night, bounded by the extraterrestrial value.
void ExpectSound(const TStages& s) {
    const double values[] = {s.Sun.ApparentZenith, s.Sun.Azimuth,         s.ClearSkyGHI,     s.ClearSkyDNI,
                             s.ClearSkyDHI,        s.PlaneBeam,           s.PlaneSkyDiffuse, s.PlaneGround,
                             s.PlaneIrradiance,    s.EffectiveIrradiance, s.CellTemperature, s.Power};
    // A failing ASSERT returns from this helper only, so callers wrap it in
    // ASSERT_NO_FATAL_FAILURE to stop as well.
    for (double v : values) {
        ASSERT_TRUE(std::isfinite(v));
    }
    // The cell temperature is left out because it may rightly be below zero.
    const double irradiances[] = {s.ClearSkyGHI,     s.ClearSkyDNI,         s.ClearSkyDHI,
                                  s.PlaneBeam,       s.PlaneSkyDiffuse,     s.PlaneGround,
                                  s.PlaneIrradiance, s.EffectiveIrradiance, s.Power};
    for (double v : irradiances) {
        ASSERT_GE(v, 0.0);
    }
    // The range is half open: a full turn must come out as 0, not 360.
    ASSERT_GE(s.Sun.Azimuth, 0.0);
    ASSERT_LT(s.Sun.Azimuth, 360.0);
    // Night is judged by the apparent zenith, so refraction counts, and the values must be exactly
    // zero, not just small.
    if (s.Sun.ApparentZenith >= 90) {
        ASSERT_EQ(s.PlaneIrradiance, 0.0);
        ASSERT_EQ(s.ClearSkyGHI, 0.0);
        ASSERT_EQ(s.Power, 0.0);
    }
    ASSERT_LE(s.ClearSkyGHI, s.Extraterrestrial);
    // A tilted plane can receive more than level ground, so its bound is looser: with 1400 outside
    // the atmosphere it may reach 2100.
    ASSERT_LE(s.PlaneIrradiance, 1.5 * s.Extraterrestrial);
    // The small margin absorbs rounding where both values are practically equal.
    ASSERT_LE(s.EffectiveIrradiance, s.PlaneIrradiance + 1e-9);
}

} // namespace

TEST(PlenwickSanity, EveryPlaceAndSeasonAtTenSecondSteps) {
    // Says whether the sun must be up for part, all or none of the 24 hours.
    enum TDaylight { Some, AllDay, None };
    struct TCase {
        const char* Name;
        double Latitude, Longitude, Altitude, Azimuth, Tilt;
        int Year, Month, Day;
        TDaylight Daylight;
    };
    // The table gathers edge cases: both poles, longitudes next to the date line, a tilt past
    // vertical and an azimuth of 540, which is 180 plus a full turn.
    const TCase cases[] = {
        {"Sydney, north-facing", -33.87, 151.21, 58, 0, 30, 2019, 12, 21, Some},
        {"Quito, east-facing", -0.18, -78.47, 2850, 90, 20, 2020, 3, 20, Some},
        {"Quito, west-facing", -0.18, -78.47, 2850, 270, 20, 2020, 3, 20, Some},
        {"Tromso, polar day, vertical", 69.65, 18.96, 10, 180, 90, 2019, 6, 21, AllDay},
        {"Tromso, polar night", 69.65, 18.96, 10, 180, 60, 2019, 12, 21, None},
        {"McMurdo, polar day", -77.85, 166.67, 10, 0, 45, 2050, 12, 21, AllDay},
        {"McMurdo, polar night", -77.85, 166.67, 10, 0, 45, 2050, 6, 21, None},
        {"North Pole in June", 90, 0, 0, 180, 30, 2000, 6, 21, AllDay},
        {"South Pole in June", -90, 0, 2835, 0, 30, 2000, 6, 21, None},
        {"high mountain, 1950", 27.99, 86.93, 8849, 180, 35, 1950, 1, 1, Some},
        {"below sea level, 2100", 31.5, 35.5, -430, 180, 25, 2100, 12, 31, Some},
        {"facing down", 48.1, 11.6, 520, 180, 120, 2024, 6, 21, Some},
        {"north wall", 48.1, 11.6, 520, 0, 90, 2024, 6, 21, Some},
        {"flat, leap day", 48.1, 11.6, 520, 180, 0, 2024, 2, 29, Some},
        {"date line east", 52, 179.99, 0, 180, 30, 2030, 9, 23, Some},
        {"date line west", -52, -179.99, 0, 0, 30, 2030, 9, 23, Some},
        {"azimuth beyond 360", 40, -3.7, 650, 540, 30, 2015, 4, 1, Some},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const TPlant plant = Plant(c.Latitude, c.Longitude, c.Altitude, c.Azimuth, c.Tilt);
        const double start = Days(c.Year, c.Month, c.Day);
        // 86400 seconds in steps of 10.
        const std::size_t steps = 8640;
        const TSunEphemeris sun(start, start + 1, steps, 1);
        const int doy = DayOfYear(c.Year, c.Month, c.Day);
        std::size_t sunUp = 0;
        // Reused for all records of the day, so a value left over from daylight would fail the
        // zero checks at night.
        TStages s;
        for (std::size_t i = 0; i < steps; ++i) {
            const double t = start + static_cast<double>(i) / steps;
            // The weather is air temperature, wind speed, module temperature and plane irradiance.
            // -1000 and -1 mark the last two as not measured, so the models compute them.
            SimulateRecord(plant, sun.At(t), t, doy, {15, 2, -1000, -1}, s);
            ASSERT_NO_FATAL_FAILURE(ExpectSound(s));
            sunUp += s.Sun.ApparentZenith < 90 ? 1 : 0;
        }
        if (c.Daylight == AllDay) {
            EXPECT_EQ(sunUp, steps);
        } else if (c.Daylight == None) {
            EXPECT_EQ(sunUp, 0u);
        } else {
            EXPECT_GT(sunUp, 0u);
            EXPECT_LT(sunUp, steps);
        }
    }
}

TEST(PlenwickSanity, RandomInstantsFrom1950To2100) {
    // The fixed seed makes a failing run repeatable.
    std::mt19937_64 random(2024);
    // The upper end is the start of 2101, so the whole of 2100 is covered.
    std::uniform_real_distribution<double> when(Days(1950, 1, 1), Days(2101, 1, 1));
    std::uniform_real_distribution<double> lat(-90, 90), lon(-180, 180), az(0, 360), tilt(0, 90), temp(-40, 50);
    TStages s;
    for (int i = 0; i < 20000; ++i) {
        // Even rounds use the incidence angle modifier and odd rounds do not.
        const TPlant plant = Plant(lat(random), lon(random), 500, az(random), tilt(random), i % 2 == 0);
        const double t = when(random);
        // The day of year cycles through 1 to 366 independently of the instant, which is enough
        // here because only bounds are checked. The sun comes from the full series, not from a
        // grid as in the test above.
        SimulateRecord(plant, SunGeocentric(t), t, 1 + i % 366, {temp(random), 4, -1000, -1}, s);
        ASSERT_NO_FATAL_FAILURE(ExpectSound(s));
    }
}

// At solar noon the sun stands on the meridian, so planes turned equally far to either side of it receive
// the same irradiance and give the same power.
TEST(PlenwickSanity, MirroredPlanesAgreeAtSolarNoon) {
    struct TCase {
        const char* Name;
        double Latitude, Longitude;
        double Meridian; // compass direction of the noon sun
        // Degrees from the meridian to each plane: 45 around 180 gives planes facing 135 and 225.
        double Turn;
    };
    const TCase cases[] = {
        {"north, south-east and south-west", 48.1, 11.6, 180, 45},
        {"north, east and west", 48.1, 11.6, 180, 90},
        {"south, north-east and north-west", -33.87, 151.21, 0, 45},
        {"south, east and west", -33.87, 151.21, 0, 90},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const TObserver observer = MakeObserver(c.Latitude, c.Longitude, 100);
        // Bisection on the sine of the azimuth, which changes sign when the sun crosses the meridian.
        const double guess = Days(2022, 5, 10, 12.0 - c.Longitude / 15.0);
        // 0.03 days are about 43 minutes, wide enough for the gap between clock-based and true
        // solar noon, which stays below 17 minutes.
        double lo = guess - 0.03;
        double hi = guess + 0.03;
        // Sixty halvings shrink the interval beyond what a double can resolve at this date.
        for (int k = 0; k < 60; ++k) {
            const double mid = 0.5 * (lo + hi);
            // The sine is positive while the sun is in the east, so the interval moves later, and
            // negative after noon. It also passes smoothly through north, where the azimuth itself
            // jumps from 0 to 360 in the southern cases.
            const double sinAz = std::sin(SolarPosition(mid, observer, 1000, 15).Azimuth * DegToRad);
            (sinAz > 0 ? lo : hi) = mid;
        }
        const double noon = 0.5 * (lo + hi);
        const double azimuth = SolarPosition(noon, observer, 1000, 15).Azimuth;
        EXPECT_NEAR(std::cos((azimuth - c.Meridian) * DegToRad), 1.0, 1e-12) << "the noon sun stands on the meridian";
        TStages left;
        TStages right;
        const TRecordWeather weather{20, 3, -1000, -1};
        // Adding 360 keeps the azimuth from going negative: 0 - 45 becomes 315, while 180 - 45
        // becomes 495, the same direction as 135.
        const TPlant a = Plant(c.Latitude, c.Longitude, 100, c.Meridian - c.Turn + 360, 35);
        const TPlant b = Plant(c.Latitude, c.Longitude, 100, c.Meridian + c.Turn, 35);
        // 10 May 2022 is day 130 of the year. Both calls share sun, time and weather, so only the
        // plane's azimuth differs.
        SimulateRecord(a, SunGeocentric(noon), noon, 130, weather, left);
        SimulateRecord(b, SunGeocentric(noon), noon, 130, weather, right);
        // Without this check, two planes in darkness would agree at zero and the comparisons below
        // would prove nothing.
        EXPECT_GT(left.PlaneIrradiance, 100);
        EXPECT_NEAR(left.PlaneIrradiance, right.PlaneIrradiance, 1e-6 * left.PlaneIrradiance);
        EXPECT_NEAR(left.EffectiveIrradiance, right.EffectiveIrradiance, 1e-6 * left.EffectiveIrradiance);
        EXPECT_NEAR(left.Power, right.Power, 1e-6 * left.Power);
    }
}
