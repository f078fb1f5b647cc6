// The model steps after the solar position: extraterrestrial irradiance, pressure, air mass, clear sky,
// transposition, incidence-angle modifier, temperature and power.
#include "plenwick/models.h"

#include "plenwick/angles.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace plenwick {

double ExtraterrestrialIrradiance(int dayOfYear) {
    // Spencer (1971), "Fourier series representation of the position of the sun", Search 2(5), 172.
    const double b = 2.0 * std::numbers::pi * (dayOfYear - 1) / 365.0;
    const double ratio = 1.00011 + 0.034221 * std::cos(b) + 0.00128 * std::sin(b) + 0.000719 * std::cos(2 * b) +
                         0.000077 * std::sin(2 * b);
    return SolarConstant * ratio;
}

double StationPressure(double altitude) {
    return 100.0 * std::pow((44331.514 - altitude) / 11880.516, 1.0 / 0.1902632);
}

double RelativeAirMass(double apparentZenith, double cosZenith) {
    // Kasten and Young (1989), "Revised optical air mass tables and approximation formula", Applied Optics 28.
    return 1.0 / (cosZenith + 0.50572 * std::pow(96.07995 - apparentZenith, -1.6364));
}

TClearSkySite MakeClearSkySite(double altitude, double linkeTurbidity) {
    return {std::exp(-altitude / 8000.0), std::exp(-altitude / 1250.0), 5.09e-5 * altitude + 0.868,
            3.92e-5 * altitude + 0.0387, linkeTurbidity};
}

TClearSky IneichenPerez(const TClearSkySite& site, double cosZenith, double absoluteAirMass, double extraterrestrial) {
    // Ineichen and Perez (2002), "A new airmass independent formulation for the Linke turbidity coefficient",
    // Solar Energy 73, 151–157, equations for the global and the beam irradiance.
    const double tl = site.LinkeTurbidity;
    TClearSky sky;
    sky.GHI = site.Cg1 * extraterrestrial * cosZenith *
              std::exp(-site.Cg2 * absoluteAirMass * (site.Fh1 + site.Fh2 * (tl - 1.0)));
    const double b = 0.664 + 0.163 / site.Fh1;
    const double beam = b * extraterrestrial * std::exp(-0.09 * absoluteAirMass * (tl - 1.0));
    // The beam may not exceed the share that the diffuse fraction of the same paper leaves for it.
    const double beamLimit = sky.GHI * (1.0 - (0.1 - 0.2 * std::exp(-tl)) / (0.1 + 0.882 / site.Fh1)) / cosZenith;
    sky.DNI = std::max(std::min(beam, beamLimit), 0.0);
    sky.DHI = std::max(sky.GHI - sky.DNI * cosZenith, 0.0);
    return sky;
}

TPlane MakePlane(double tilt, double surfaceAzimuth) {
    return {tilt,
            surfaceAzimuth,
            std::cos(tilt * DegToRad),
            std::sin(tilt * DegToRad),
            std::cos(surfaceAzimuth * DegToRad),
            std::sin(surfaceAzimuth * DegToRad)};
}

double CosAngleOfIncidence(double cosZenith, double sinZenith, double cosAzimuth, double sinAzimuth,
                           const TPlane& plane) {
    const double cosDifference = cosAzimuth * plane.CosAzimuth + sinAzimuth * plane.SinAzimuth;
    const double c = cosZenith * plane.CosTilt + sinZenith * plane.SinTilt * cosDifference;
    return std::clamp(c, -1.0, 1.0);
}

namespace {

// Upper bounds of the sky-clearness bins 1…7; bin 8 is open.
constexpr double ClearnessBounds[] = {1.065, 1.23, 1.5, 1.95, 2.8, 4.5, 6.2};

// Perez et al. (1990), table 6, all sites composite: F11, F12, F13, F21, F22, F23 per clearness bin.
constexpr double PerezCoefficients[8][6] = {
    {-0.008, 0.588, -0.062, -0.060, 0.072, -0.022}, {0.130, 0.683, -0.151, -0.019, 0.066, -0.029},
    {0.330, 0.487, -0.221, 0.055, -0.064, -0.026},  {0.568, 0.187, -0.295, 0.109, -0.152, -0.014},
    {0.873, -0.392, -0.362, 0.226, -0.462, 0.001},  {1.132, -1.237, -0.412, 0.288, -0.823, 0.056},
    {1.060, -1.600, -0.359, 0.264, -1.127, 0.131},  {0.678, -0.327, -0.250, 0.156, -1.377, 0.251},
};

// cos 85°, the lower limit of the horizontal projection in the circumsolar term.
const double Cos85 = std::cos(85.0 * DegToRad);

} // namespace

double PerezSkyDiffuse(const TPlane& plane, double cosAoi, double zenith, double cosZenith, double dhi, double dni,
                       double extraterrestrial, double airMass) {
    if (!(dhi > 0)) {
        return 0;
    }
    constexpr double kappa = 1.041; // for the zenith in radians
    const double z = zenith * DegToRad;
    const double kz3 = kappa * z * z * z;
    const double clearness = ((dhi + dni) / dhi + kz3) / (1.0 + kz3);
    const double brightness = dhi * airMass / extraterrestrial;
    int bin = 0;
    while (bin < 7 && clearness >= ClearnessBounds[bin]) {
        ++bin;
    }
    const double* f = PerezCoefficients[bin];
    const double f1 = std::max(f[0] + f[1] * brightness + f[2] * z, 0.0);
    const double f2 = f[3] + f[4] * brightness + f[5] * z;
    const double a = std::max(cosAoi, 0.0);
    const double b = std::max(cosZenith, Cos85);
    const double sky = dhi * (0.5 * (1.0 - f1) * (1.0 + plane.CosTilt) + f1 * a / b + f2 * plane.SinTilt);
    return std::max(sky, 0.0);
}

double GroundReflected(double ghi, double albedo, const TPlane& plane) {
    return ghi * albedo * (1.0 - plane.CosTilt) * 0.5;
}

double PhysicalIAM(double cosAoi) {
    constexpr double n = 1.526;
    constexpr double kl = 4.0 * 0.002;
    if (!(cosAoi > 0)) {
        return 0;
    }
    const double c = std::min(cosAoi, 1.0);
    const double sinR = std::sqrt(std::max(1.0 - c * c, 0.0)) / n; // Snell's law into the glass
    const double cosR = std::sqrt(1.0 - sinR * sinR);
    const double rs = (c - n * cosR) / (c + n * cosR); // Fresnel, perpendicular polarisation
    const double rp = (cosR - n * c) / (cosR + n * c); // Fresnel, parallel polarisation
    const double tau = 0.5 * ((1.0 - rs * rs) + (1.0 - rp * rp)) * std::exp(-kl / cosR);
    const double r0 = (n - 1.0) / (n + 1.0);
    const double tau0 = (1.0 - r0 * r0) * std::exp(-kl);
    return tau / tau0;
}

double ModuleTemperature(double irradiance, double windSpeed, double airTemperature, double a, double b) {
    return irradiance * std::exp(a + b * windSpeed) + airTemperature;
}

double CellTemperature(double moduleTemperature, double irradiance, double deltaT) {
    return moduleTemperature + irradiance / 1000.0 * deltaT;
}

double DCPower(double peakPower, double effectiveIrradiance, double temperatureCoefficient, double cellTemperature) {
    const double p =
        peakPower * effectiveIrradiance / 1000.0 * (1.0 + temperatureCoefficient / 100.0 * (cellTemperature - 25.0));
    return p > 0 ? p : 0.0;
}

} // namespace plenwick
