// The NREL Solar Position Algorithm (Reda and Andreas, 2004, "Solar position algorithm for solar radiation
// applications", Solar Energy 76, 577–589); step numbers below are those of the paper.
#include "plenwick/spa.h"

#include "plenwick/angles.h"
#include "plenwick/spa_terms.h"

#include <algorithm>
#include <cmath>

namespace plenwick {
namespace {

// Evaluates a series of Earth periodic terms (3.2.1–3.2.5): Σ_i (Σ_j A cos(B + C τ)) τ^i, in 1e-8 rad or AU.
template <typename TSeries> double EarthSeries(TSeries series, std::size_t orders, double tau) {
    double sum = 0;
    double power = 1;
    for (std::size_t i = 0; i < orders; ++i) {
        double part = 0;
        for (const TEarthTerm& t : series(i)) {
            part += t.A * std::cos(t.B + t.C * tau);
        }
        sum += part * power;
        power *= tau;
    }
    return sum;
}

// Third-order polynomial a T³ + b T² + c T + d (3.4).
double Cubic(double a, double b, double c, double d, double x) {
    return ((a * x + b) * x + c) * x + d;
}

struct TNutation {
    double DeltaPsi;     // degrees
    double DeltaEpsilon; // degrees
};

// Nutation in longitude and obliquity (3.4), jce in Julian ephemeris centuries.
TNutation Nutation(double jce) {
    const double x[5] = {
        Cubic(1.0 / 189474.0, -0.0019142, 445267.111480, 297.85036, jce), // mean elongation of the moon
        Cubic(-1.0 / 300000.0, -0.0001603, 35999.050340, 357.52772, jce), // mean anomaly of the sun
        Cubic(1.0 / 56250.0, 0.0086972, 477198.867398, 134.96298, jce),   // mean anomaly of the moon
        Cubic(1.0 / 327270.0, -0.0036825, 483202.017538, 93.27191, jce),  // argument of latitude of the moon
        Cubic(1.0 / 450000.0, 0.0020708, -1934.136261, 125.04452, jce),   // ascending node of the moon
    };
    double psi = 0;
    double eps = 0;
    for (const TNutationTerm& t : NutationTerms()) {
        double arg = 0;
        for (int j = 0; j < 5; ++j) {
            arg += x[j] * t.Y[j];
        }
        arg *= DegToRad;
        psi += (t.A + t.B * jce) * std::sin(arg);
        eps += (t.C + t.D * jce) * std::cos(arg);
    }
    return {psi / 36000000.0, eps / 36000000.0};
}

// True obliquity of the ecliptic in degrees (3.5.1–3.5.2), jme in Julian ephemeris millennia.
double Obliquity(double jme, double deltaEpsilon) {
    constexpr double c[] = {84381.448, -4680.93, -1.55, 1999.25, -51.38, -249.67, -39.05, 7.12, 27.87, 5.79, 2.45};
    const double u = jme / 10.0;
    double e0 = 0;
    for (int i = 10; i >= 0; --i) {
        e0 = e0 * u + c[i];
    }
    return e0 / 3600.0 + deltaEpsilon;
}

} // namespace

TSunGeocentric SunGeocentric(double daysJ2000, double deltaT) {
    const double jce = (daysJ2000 + deltaT / 86400.0) / 36525.0;
    const double jme = jce / 10.0;
    const double l = EarthSeries(LongitudeSeries, LongitudeOrders, jme) / 1e8 * RadToDeg;
    const double b = EarthSeries(LatitudeSeries, LatitudeOrders, jme) / 1e8 * RadToDeg;
    const double r = EarthSeries(RadiusSeries, RadiusOrders, jme) / 1e8;

    const double theta = l + 180.0; // geocentric longitude (3.3)
    const double beta = -b;         // geocentric latitude
    const TNutation nut = Nutation(jce);
    const double epsilon = Obliquity(jme, nut.DeltaEpsilon);
    const double aberration = -20.4898 / (3600.0 * r);       // 3.6
    const double lambda = theta + nut.DeltaPsi + aberration; // apparent longitude (3.7)

    const double sinLambda = std::sin(lambda * DegToRad);
    const double cosLambda = std::cos(lambda * DegToRad);
    const double sinEps = std::sin(epsilon * DegToRad);
    const double cosEps = std::cos(epsilon * DegToRad);
    const double betaRad = beta * DegToRad;
    TSunGeocentric sun;
    sun.RightAscension =
        LimitDegrees(std::atan2(sinLambda * cosEps - std::tan(betaRad) * sinEps, cosLambda) * RadToDeg); // 3.9
    sun.Declination =
        std::asin(std::clamp(std::sin(betaRad) * cosEps + std::cos(betaRad) * sinEps * sinLambda, -1.0, 1.0)) *
        RadToDeg; // 3.10
    sun.NutationRA = nut.DeltaPsi * cosEps;
    sun.Parallax = 8.794 / (3600.0 * r); // 3.12.1
    return sun;
}

double ApparentSiderealTime(double daysJ2000, double nutationRA) {
    const double jc = daysJ2000 / 36525.0;
    // 360.98564736629° per day, split so that the whole turns of 360° per day drop out before the sum grows.
    const double turns = 360.0 * (daysJ2000 - std::floor(daysJ2000));
    const double nu0 = 280.46061837 + turns + 0.98564736629 * daysJ2000 + jc * jc * (0.000387933 - jc / 38710000.0);
    return LimitDegrees(nu0 + nutationRA); // 3.8
}

TObserver MakeObserver(double latitude, double longitude, double altitude) {
    TObserver o;
    o.Latitude = latitude;
    o.Longitude = longitude;
    o.Altitude = altitude;
    const double phi = latitude * DegToRad;
    o.SinLat = std::sin(phi);
    o.CosLat = std::cos(phi);
    const double u = std::atan(0.99664719 * std::tan(phi));
    o.ParallaxX = std::cos(u) + altitude / 6378140.0 * o.CosLat;
    o.ParallaxY = 0.99664719 * std::sin(u) + altitude / 6378140.0 * o.SinLat;
    return o;
}

TSolarPosition SunTopocentric(const TSunGeocentric& sun, double daysJ2000, const TObserver& observer,
                              double pressureHPa, double temperature) {
    const double nu = ApparentSiderealTime(daysJ2000, sun.NutationRA);
    const double h = (nu + observer.Longitude - sun.RightAscension) * DegToRad; // local hour angle (3.11)
    const double delta = sun.Declination * DegToRad;
    const double sinXi = std::sin(sun.Parallax * DegToRad);
    // The parallax correction of 3.12–3.13 in its vector form: the direction from the observer to the sun,
    // in the frame X towards the local meridian on the equator, Y towards the west, Z towards the pole, is the
    // geocentric direction less the observer's position scaled by sin ξ (Meeus, 1998, chapter 40).
    const double cosDelta = std::cos(delta);
    const double tx = cosDelta * std::cos(h) - observer.ParallaxX * sinXi;
    const double ty = cosDelta * std::sin(h);
    const double tz = std::sin(delta) - observer.ParallaxY * sinXi;
    // Its components towards the zenith, the north and the east of the observer (3.14.1, 3.15).
    const double up = observer.CosLat * tx + observer.SinLat * tz;
    const double north = observer.CosLat * tz - observer.SinLat * tx;
    const double east = -ty;
    const double horizontal = std::sqrt(north * north + east * east);
    const double e0 = std::atan2(up, horizontal) * RadToDeg;
    double refraction = 0;
    if (e0 >= -(SunRadius + SunriseRefraction)) {
        const double kelvin = std::max(273.0 + temperature, 1.0);
        refraction = pressureHPa / 1010.0 * (283.0 / kelvin) * 1.02 /
                     (60.0 * std::tan((e0 + 10.3 / (e0 + 5.11)) * DegToRad)); // 3.14.2
    }
    TSolarPosition p;
    p.Zenith = 90.0 - e0;
    p.ApparentZenith = 90.0 - (e0 + refraction);
    p.Azimuth = LimitDegrees(std::atan2(east, north) * RadToDeg);
    p.CosAzimuth = horizontal > 0 ? north / horizontal : 1.0;
    p.SinAzimuth = horizontal > 0 ? east / horizontal : 0.0;
    return p;
}

TSolarPosition SolarPosition(double daysJ2000, const TObserver& observer, double pressureHPa, double temperature) {
    return SunTopocentric(SunGeocentric(daysJ2000), daysJ2000, observer, pressureHPa, temperature);
}

} // namespace plenwick
