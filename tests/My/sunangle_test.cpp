// Tests of the sun position: the worked example, solar noon on both sides of the declination,
// the circle rule of Arrange, and heights below the horizon.
#include "My/datetime.h"
#include "My/sunangle.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace sunvera;

namespace {
// The calculator's default moment: 6 August 2006, 06:00 UTC.
TDateTime DefaultMoment() {
    return EncodeDate(2006, 8, 6) + EncodeTime(6, 0, 0, 0);
}

// The moment near day's noon at which the hour angle at longitude changes sign, to about a second.
TDateTime SolarNoon(int year, int month, int day, double longitude) {
    TDateTime t = EncodeDate(year, month, day) + 0.5 - longitude / 360;
    for (int i = 0; i < 6; ++i) {
        const double tau = Arrange(SunPositionSteps(t, longitude, 0).Tau + 180) - 180;
        t -= tau / 360.9856;
    }
    return t;
}
} // namespace

TEST(SunPositionSteps, FollowsTheWorkedExample) {
    const TSunPositionSteps s = SunPositionSteps(DefaultMoment(), 11.6, 48.1);
    EXPECT_DOUBLE_EQ(s.N, 2408.75);
    EXPECT_DOUBLE_EQ(s.T, 6.0);
    EXPECT_DOUBLE_EQ(s.N0, 2408.5);
    EXPECT_NEAR(s.Lambda, 133.654, 0.001);
    EXPECT_NEAR(s.Alpha, 136.120, 0.001);
    EXPECT_NEAR(s.Delta, 16.726, 0.001);
    EXPECT_NEAR(s.ThetaGH, 2.976, 0.001);
    EXPECT_NEAR(s.Tau, -79.881, 0.001);
    EXPECT_NEAR(s.H0, 19.06, 0.005);
    EXPECT_NEAR(s.Refraction, 2.88, 0.005);
}

TEST(CalculateSunAngle, GivesTheDefaultWindowResult) {
    double azimuth = 0, height = 0;
    CalculateSunAngle(DefaultMoment(), 11.6, 48.1, azimuth, height);
    EXPECT_NEAR(azimuth, 85.94, 0.005);
    EXPECT_NEAR(height, 19.11, 0.005);
}

TEST(CalculateSunAngle, LooksSouthNorthOfTheDeclinationAndNorthSouthOfItAtSolarNoon) {
    struct TCase {
        const char* Place;
        double Longitude, Latitude;
        double Azimuth;
    };
    // In early August the declination is about +17°.
    const TCase cases[] = {
        {"Munich", 11.6, 48.1, 180},
        {"Cape Town", 18.4, -33.9, 360},
        {"Singapore", 103.8, 1.3, 360},
        {"Reykjavik", -21.9, 64.1, 180},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Place);
        double azimuth = 0, height = 0;
        CalculateSunAngle(SolarNoon(2006, 8, 6, c.Longitude), c.Longitude, c.Latitude, azimuth, height);
        // Just before or after noon the northern sun is near 0 or near 360.
        const double offset = std::fabs(Arrange(azimuth - c.Azimuth + 180) - 180);
        EXPECT_LT(offset, 0.05) << azimuth;
        EXPECT_NEAR(height, 90 - std::fabs(c.Latitude - 16.7), 0.5);
    }
}

TEST(CalculateSunAngle, ShowsAnExactNorthAzimuthAs360) {
    // The hour angle exactly 0 south of the declination gives 0 before the circle rule.
    const TDateTime noon = EncodeDate(2006, 8, 6) + 0.5;
    const TSunPositionSteps atZero = SunPositionSteps(noon, 0, -30);
    double longitude = atZero.Alpha - 15 * atZero.ThetaGH;
    for (int i = 0; i < 64 && SunPositionSteps(noon, longitude, -30).Tau != 0; ++i) {
        const double tau = SunPositionSteps(noon, longitude, -30).Tau;
        longitude = std::nextafter(longitude, tau > 0 ? -1e9 : 1e9);
    }
    ASSERT_EQ(SunPositionSteps(noon, longitude, -30).Tau, 0.0);
    double azimuth = 0, height = 0;
    CalculateSunAngle(noon, longitude, -30, azimuth, height);
    EXPECT_EQ(azimuth, 360.0);
}

TEST(CalculateSunAngle, AddsRefractionBelowTheHorizonToo) {
    const TSunPositionSteps s = SunPositionSteps(EncodeDate(2006, 8, 6), 11.6, 48.1);
    ASSERT_LT(s.H0, -10);
    EXPECT_LT(s.Refraction, 0);
    EXPECT_DOUBLE_EQ(s.Height, s.H0 + s.Refraction / 60);
    double azimuth = 0, height = 0;
    CalculateSunAngle(EncodeDate(2006, 8, 6), 11.6, 48.1, azimuth, height);
    EXPECT_DOUBLE_EQ(height, s.Height);
    EXPECT_NEAR(azimuth, 0, 30); // around midnight the sun is below the north
}

TEST(Arrange, KeepsPositiveValuesBelow360AndTurnsZeroInto360) {
    struct TCase {
        double X, Expected;
    };
    const TCase cases[] = {{0, 360},    {360, 0},    {720.5, 0.5},   {-90, 270},
                           {-360, 360}, {-450, 270}, {359.5, 359.5}, {1e-9, 1e-9}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.X);
        EXPECT_NEAR(Arrange(c.X), c.Expected, 1e-9);
    }
}
