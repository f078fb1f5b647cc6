// The solar position: the published check of the algorithm and the accuracy of the interpolated terms.
#include "plenwick/angles.h"
#include "plenwick/ephemeris.h"
#include "plenwick/spa.h"
#include "plenwick/text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

using namespace plenwick;

namespace {

double Days(int year, int month, int day, int hour, int minute, int second) {
    return static_cast<double>(DaysFromCivil(year, month, day) - 10957) +
           (hour * 3600 + minute * 60 + second - 43200) / 86400.0;
}

// Angle (°) between two sun directions.
double Separation(const TSolarPosition& a, const TSolarPosition& b) {
    auto vec = [](const TSolarPosition& p) {
        const double z = p.ApparentZenith * DegToRad;
        const double az = p.Azimuth * DegToRad;
        return std::array<double, 3>{std::sin(z) * std::cos(az), std::sin(z) * std::sin(az), std::cos(z)};
    };
    const auto u = vec(a);
    const auto v = vec(b);
    const double cx = u[1] * v[2] - u[2] * v[1];
    const double cy = u[2] * v[0] - u[0] * v[2];
    const double cz = u[0] * v[1] - u[1] * v[0];
    return std::atan2(std::sqrt(cx * cx + cy * cy + cz * cz), u[0] * v[0] + u[1] * v[1] + u[2] * v[2]) * RadToDeg;
}

} // namespace

// Reda and Andreas (2004), table A5: 17 October 2003 12:30:30 at UTC−7 in Golden, Colorado.
TEST(PlenwickSpa, PublishedCheck) {
    const TObserver golden = MakeObserver(39.742476, -105.1786, 1830.14);
    const TSolarPosition p = SolarPosition(Days(2003, 10, 17, 19, 30, 30), golden, 820, 11);
    EXPECT_NEAR(p.ApparentZenith, 50.11162, 5e-6);
    EXPECT_NEAR(p.Azimuth, 194.34024, 5e-6);
    EXPECT_GT(p.Zenith, p.ApparentZenith); // refraction lifts the sun
}

TEST(PlenwickSpa, RefractionStopsBelowTheSunriseLimit) {
    const TObserver o = MakeObserver(48.1, 11.6, 500);
    // Step through a sunrise in 5-second steps: the correction is applied exactly while the true elevation
    // is at least -(0.26667° + 0.5667°), and it is largest at that limit.
    const double start = Days(2022, 3, 20, 4, 30, 0);
    double largest = 0;
    bool sawTrue = false;
    for (int i = 0; i < 1440; ++i) {
        const TSolarPosition p = SolarPosition(start + i * 5 / 86400.0, o, 955, 10);
        const double trueElevation = 90 - p.Zenith;
        if (trueElevation >= -(SunRadius + SunriseRefraction)) {
            EXPECT_GT(p.Zenith - p.ApparentZenith, 0.0);
            largest = std::max(largest, p.Zenith - p.ApparentZenith);
        } else {
            EXPECT_EQ(p.ApparentZenith, p.Zenith);
            sawTrue = true;
        }
    }
    EXPECT_NEAR(largest, 0.58, 0.01);
    EXPECT_TRUE(sawTrue);
}

// The grid terms stay within 1e-6° of the full series over the years users enter, for places across the globe.
TEST(PlenwickSpa, InterpolatedTermsMatchTheFullSeries) {
    std::mt19937_64 random(11);
    std::uniform_real_distribution<double> frac(0, 1), lat(-89, 89), lon(-180, 180);
    double worstPosition = 0;
    double worstTerms = 0;
    for (int year = 1950; year <= 2100; year += 10) {
        const double first = Days(year, 1 + year % 12, 1, 0, 0, 0);
        const double last = first + 31;
        const TSunEphemeris grid(first, last, 1000000, 2);
        ASSERT_TRUE(grid.Interpolated());
        for (int i = 0; i < 300; ++i) {
            const double t = first + frac(random) * (last - first);
            const TSunGeocentric g = grid.At(t);
            const TSunGeocentric f = SunGeocentric(t);
            const double dRA = std::fabs(std::remainder(g.RightAscension - f.RightAscension, 360.0));
            worstTerms = std::max({worstTerms, dRA, std::fabs(g.Declination - f.Declination),
                                   std::fabs(g.NutationRA - f.NutationRA), std::fabs(g.Parallax - f.Parallax)});
            const TObserver o = MakeObserver(lat(random), lon(random), 300);
            worstPosition =
                std::max(worstPosition, Separation(SunTopocentric(g, t, o, 1000, 10), SolarPosition(t, o, 1000, 10)));
        }
    }
    EXPECT_LT(worstTerms, 1e-6);
    EXPECT_LT(worstPosition, 1e-6);
}

TEST(PlenwickSpa, SparseInstantsAreEvaluatedInFull) {
    const TSunEphemeris sparse(Days(1950, 1, 1, 0, 0, 0), Days(2100, 1, 1, 0, 0, 0), 100, 1);
    EXPECT_FALSE(sparse.Interpolated());
    const double t = Days(2024, 6, 21, 12, 0, 0);
    EXPECT_EQ(sparse.At(t).RightAscension, SunGeocentric(t).RightAscension);
}

TEST(PlenwickSpa, DeclinationFollowsTheSeasons) {
    EXPECT_NEAR(SunGeocentric(Days(2024, 6, 20, 20, 51, 0)).Declination, 23.44, 0.01);  // June solstice
    EXPECT_NEAR(SunGeocentric(Days(2024, 12, 21, 9, 21, 0)).Declination, -23.44, 0.01); // December solstice
    EXPECT_NEAR(SunGeocentric(Days(2024, 3, 20, 3, 6, 0)).Declination, 0.0, 0.001);     // March equinox
}
