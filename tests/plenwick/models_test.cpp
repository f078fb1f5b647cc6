// Properties of the single model steps that follow from their published forms.
#include "plenwick/angles.h"
#include "plenwick/models.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace plenwick;

// Calls the steps of the irradiance and module model one at a time and compares them with fixed
// figures, or with relations that must hold whatever the coefficients. The clear-sky test chains
// steps: the relative air mass, scaled by station pressure, goes into IneichenPerez.
// RelativeAirMass and PerezSkyDiffuse take the zenith in degrees together with its cosine, and the
// two must agree.
TEST(PlenwickModels, ExtraterrestrialFollowsTheEarthsOrbit) {
    EXPECT_NEAR(ExtraterrestrialIrradiance(3), 1414.02, 0.01);                        // near perihelion
    EXPECT_NEAR(ExtraterrestrialIrradiance(185), 1320.46, 0.01);                      // near aphelion
    EXPECT_DOUBLE_EQ(ExtraterrestrialIrradiance(366), ExtraterrestrialIrradiance(1)); // 365-day year angle
}

TEST(PlenwickModels, PressureAndAirMass) {
    EXPECT_NEAR(StationPressure(0), 101325, 0.01);
    EXPECT_NEAR(StationPressure(1000), 89874.75, 0.01);
    EXPECT_NEAR(StationPressure(-430), 106598.31, 0.01);
    auto am = [](double z) { return RelativeAirMass(z, std::cos(z * DegToRad)); };
    EXPECT_NEAR(am(0), 0.999712, 1e-6);
    EXPECT_NEAR(am(60), 1.994293, 1e-6);
    // At the horizon the cosine is practically zero, so a plain 1/cos would explode; the expected
    // value stays finite.
    EXPECT_NEAR(am(90), 37.91961, 1e-5);
}

TEST(PlenwickModels, ClearSkyComponentsAddUp) {
    const TClearSkySite site = MakeClearSkySite(500);
    for (double z : {0.0, 30.0, 60.0, 80.0, 89.9}) {
        SCOPED_TRACE(z);
        const double c = std::cos(z * DegToRad);
        const double am = RelativeAirMass(z, c) * StationPressure(500) / 101325;
        const TClearSky s = IneichenPerez(site, c, am, 1366.1);
        EXPECT_GT(s.DHI, 0);
        EXPECT_GE(s.DNI, 0);
        // The relative tolerance shrinks with GHI, so a small absolute part is added for values
        // near zero.
        EXPECT_NEAR(s.DNI * c + s.DHI, s.GHI, 1e-9 * s.GHI + 1e-12);
        EXPECT_LT(s.DNI, 1366.1);
    }
}

TEST(PlenwickModels, AngleOfIncidence) {
    const TPlane south = MakePlane(30, 180);
    EXPECT_NEAR(CosAngleOfIncidence(1, 0, 1, 0, south), std::cos(30 * DegToRad), 1e-12); // sun at the zenith
    const double z = 30 * DegToRad;
    EXPECT_NEAR(CosAngleOfIncidence(std::cos(z), std::sin(z), -1, 0, south), 1, 1e-12); // sun on the normal
    // Sun in the north, plane facing south: -sin 30° = -0.5, so a sun behind the plane gives a
    // negative cosine, not zero.
    EXPECT_NEAR(CosAngleOfIncidence(std::cos(z), std::sin(z), 1, 0, MakePlane(90, 180)), -0.5, 1e-12);
    const double east = 60 * DegToRad; // sun in the east-north-east, plane facing west
    // The azimuths differ by 270 - 60 = 210 degrees.
    EXPECT_NEAR(CosAngleOfIncidence(std::cos(z), std::sin(z), std::cos(east), std::sin(east), MakePlane(40, 270)),
                std::cos(z) * std::cos(40 * DegToRad) +
                    std::sin(z) * std::sin(40 * DegToRad) * std::cos(210 * DegToRad),
                1e-12);
}

// On a horizontal plane the Perez model returns the diffuse horizontal irradiance itself.
TEST(PlenwickModels, PerezOnAHorizontalPlaneIsTheDiffuse) {
    const TPlane flat = MakePlane(0, 180);
    for (double z : {10.0, 45.0, 80.0}) {
        const double c = std::cos(z * DegToRad);
        for (double dni : {0.0, 100.0, 800.0}) {
            // The incidence and zenith cosines are equal here, so the circumsolar part cancels,
            // and the horizon part vanishes with the sine of the tilt.
            EXPECT_NEAR(PerezSkyDiffuse(flat, c, z, c, 120, dni, 1366.1, 1 / c), 120, 1e-9) << z << " " << dni;
        }
    }
    // Clearness divides by the diffuse, so zero diffuse must give exactly 0 and no NaN.
    EXPECT_EQ(PerezSkyDiffuse(MakePlane(30, 180), 0.9, 40, std::cos(40 * DegToRad), 0, 500, 1366.1, 1.3), 0);
    EXPECT_EQ(GroundReflected(800, 0.25, flat), 0);
    // 800 * 0.25 * (1 - cos 90°) / 2 = 100.
    EXPECT_NEAR(GroundReflected(800, 0.25, MakePlane(90, 180)), 100, 1e-9);
}

TEST(PlenwickModels, PhysicalModifier) {
    EXPECT_NEAR(PhysicalIAM(1), 1, 1e-12);
    EXPECT_EQ(PhysicalIAM(0), 0);
    EXPECT_EQ(PhysicalIAM(-0.3), 0);
    double previous = 1;
    for (int angle = 10; angle < 90; angle += 10) {
        const double iam = PhysicalIAM(std::cos(angle * DegToRad));
        EXPECT_LT(iam, previous) << angle;
        EXPECT_GT(iam, 0) << angle;
        previous = iam;
    }
    EXPECT_NEAR(PhysicalIAM(std::cos(60 * DegToRad)), 0.96, 0.02);
}

TEST(PlenwickModels, TemperatureAndPower) {
    EXPECT_EQ(ModuleTemperature(0, 3, 20, -3.56, -0.075), 20);
    EXPECT_NEAR(ModuleTemperature(1000, 1, 25, -3.56, -0.075), 25 + 1000 * std::exp(-3.635), 1e-9);
    EXPECT_EQ(CellTemperature(40, 1000, 3), 43);
    EXPECT_EQ(DCPower(12, 1000, -0.4, 25), 12);
    EXPECT_NEAR(DCPower(12, 500, -0.4, 50), 6 * 0.9, 1e-12);
    // The linear factor would be 1 - 0.004 * 375 = -0.5, giving -3 without the floor at zero.
    EXPECT_EQ(DCPower(12, 500, -0.4, 400), 0); // never negative
}
