// The irradiance, temperature and power models of the simulation chain, one small function per step.
// Angles in degrees, irradiance in W/m², temperatures in °C.
#pragma once

namespace plenwick {

// Solar constant used with Spencer's distance correction, W/m².
constexpr double SolarConstant = 1366.1;
// Linke turbidity of the clear sky.
constexpr double LinkeTurbidity = 3.0;

// Returns the extraterrestrial normal irradiance E0n (W/m²) on day dayOfYear (1…366 of the UTC date) by
// Spencer (1971) with the day angle 2π(d − 1)/365, also in leap years.
double ExtraterrestrialIrradiance(int dayOfYear);

// Returns the station pressure (Pa) at altitude (m) by the barometric formula of the standard atmosphere
// (U.S. Standard Atmosphere, 1976, troposphere): p = 100 · ((44331.514 − h) / 11880.516)^(1/0.1902632).
double StationPressure(double altitude);

// Returns the relative optical air mass at the apparent zenith (°, below 90; cosZenith its cosine) by
// Kasten and Young (1989).
double RelativeAirMass(double apparentZenith, double cosZenith);

// Clear-sky components, W/m².
struct TClearSky {
    double GHI;
    double DNI;
    double DHI;
};

// The altitude terms of the Ineichen–Perez clear sky for one site.
struct TClearSkySite {
    double Fh1, Fh2, Cg1, Cg2;
    double LinkeTurbidity;
};

// Returns the clear-sky terms for the altitude (m) and the Linke turbidity.
TClearSkySite MakeClearSkySite(double altitude, double linkeTurbidity = LinkeTurbidity);

// Returns the clear sky of Ineichen and Perez (2002) for cos(apparent zenith) > 0, the absolute air mass and
// E0n (W/m²), without the later high-air-mass enhancement. The beam is limited by the diffuse-fraction
// relation of the same paper, so DHI stays positive.
TClearSky IneichenPerez(const TClearSkySite& site, double cosZenith, double absoluteAirMass, double extraterrestrial);

// A module plane: tilt (°) and compass azimuth (°, 180 = south) with their cosines and sines.
struct TPlane {
    double Tilt, Azimuth, CosTilt, SinTilt, CosAzimuth, SinAzimuth;
};

// Returns the plane of tilt and surface azimuth (°).
TPlane MakePlane(double tilt, double surfaceAzimuth);

// Returns cos of the angle of incidence between the sun (cos and sin of its zenith and of its azimuth from
// north) and the plane's normal, limited to −1…1 (Duffie and Beckman, "Solar Engineering of Thermal
// Processes", section 1.6): cos θ = cos z cos β + sin z sin β cos(γs − γ).
double CosAngleOfIncidence(double cosZenith, double sinZenith, double cosAzimuth, double sinAzimuth,
                           const TPlane& plane);

// Returns the sky-diffuse irradiance on the plane by Perez et al. (1990), "Modeling daylight availability and
// irradiance components from direct and global irradiance", Solar Energy 44, 271–289, with the all-sites
// composite coefficients of its table 6; zenith is the apparent zenith (°), airMass the relative air mass.
// Never negative; 0 without diffuse irradiance.
double PerezSkyDiffuse(const TPlane& plane, double cosAoi, double zenith, double cosZenith, double dhi, double dni,
                       double extraterrestrial, double airMass);

// Returns the ground-reflected irradiance on the plane: GHI · albedo · (1 − cos tilt) / 2.
double GroundReflected(double ghi, double albedo, const TPlane& plane);

// Returns the incidence-angle modifier of a glass cover by Fresnel reflection and Bouguer absorption
// (De Soto, Klein and Beckman, 2006; Duffie and Beckman): refractive index 1.526, extinction 4 m⁻¹,
// thickness 2 mm, normalised to normal incidence; 0 from 90° on.
double PhysicalIAM(double cosAoi);

// Returns the back-of-module temperature (°C) of the Sandia model (King, Boyson and Kratochvil, 2004):
// Tm = E · exp(a + b · WS) + Ta, E the plane irradiance (W/m²), WS the wind speed (m/s).
double ModuleTemperature(double irradiance, double windSpeed, double airTemperature, double a, double b);

// Returns the cell temperature (°C) of the same model: Tc = Tm + E / 1000 · ΔT.
double CellTemperature(double moduleTemperature, double irradiance, double deltaT);

// Returns the DC power (kW) of the field with a linear temperature coefficient of the rated power (Evans,
// 1981): P0 · E / 1000 · (1 + γ / 100 · (Tc − 25)), never below 0; P0 in kW, γ in %/K.
double DCPower(double peakPower, double effectiveIrradiance, double temperatureCoefficient, double cellTemperature);

} // namespace plenwick
