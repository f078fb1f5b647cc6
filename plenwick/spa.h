// Solar position by the NREL Solar Position Algorithm (Reda and Andreas, 2004): the time-only geocentric
// part and the observer-dependent topocentric part with atmospheric refraction.
#pragma once

namespace plenwick {

// Time difference TT − UT in seconds used for every job.
constexpr double DeltaTSeconds = 67.0;
// Atmospheric refraction at sunrise and sunset in degrees, and the apparent solar radius in degrees.
constexpr double SunriseRefraction = 0.5667;
constexpr double SunRadius = 0.26667;

// The geocentric quantities of the sun that depend on time only, all in degrees.
struct TSunGeocentric {
    double RightAscension; // apparent α, 0…360
    double Declination;    // apparent δ
    double NutationRA;     // Δψ · cos ε, the nutation correction of the sidereal time
    double Parallax;       // equatorial horizontal parallax ξ
};

// Returns the geocentric apparent sun at daysJ2000 (days since 2000-01-01 12:00 UT) with the
// time difference deltaT (s), evaluating every periodic term (Reda and Andreas, 2004, steps 3.1–3.9, 3.12).
TSunGeocentric SunGeocentric(double daysJ2000, double deltaT = DeltaTSeconds);

// Returns the apparent sidereal time at Greenwich in degrees, 0…360, for daysJ2000 (UT).
double ApparentSiderealTime(double daysJ2000, double nutationRA);

// The observer's place with the derived constants of the parallax correction.
struct TObserver {
    double Latitude;  // φ, degrees north
    double Longitude; // λ, degrees east
    double Altitude;  // m above sea level
    double SinLat, CosLat, ParallaxX, ParallaxY;
};

// Returns the observer for latitude and longitude (°) and altitude (m) (Reda and Andreas, 2004, 3.12.2–3.12.5).
TObserver MakeObserver(double latitude, double longitude, double altitude);

// The sun as the observer sees it, in degrees.
struct TSolarPosition {
    double Zenith;         // true topocentric zenith, without refraction
    double ApparentZenith; // with refraction, the zenith of every later model step
    double Azimuth;        // from north towards east, 0…360
    double CosAzimuth;     // its cosine and sine
    double SinAzimuth;
};

// Returns the topocentric sun at daysJ2000 (UT) for the geocentric sun `sun`, station pressure (hPa)
// and air temperature (°C). Refraction (Reda and Andreas, 2004, 3.14) applies while the true elevation
// is at least −(SunRadius + SunriseRefraction); below that the apparent position is the true one.
TSolarPosition SunTopocentric(const TSunGeocentric& sun, double daysJ2000, const TObserver& observer,
                              double pressureHPa, double temperature);

// Returns the complete algorithm for one instant (geocentric part evaluated in full).
TSolarPosition SolarPosition(double daysJ2000, const TObserver& observer, double pressureHPa, double temperature);

} // namespace plenwick
