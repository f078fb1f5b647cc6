// The sun's position in the sky for a place and a moment in UTC, by a simplified astronomical
// formula with a correction for atmospheric refraction.
#pragma once

#include "My/datetime.h"

namespace sunvera {

// x brought into the circle: positive values into 0 <= x < 360, zero and negative values into
// 0 < x <= 360 (so 0 becomes 360).
double Arrange(double x);

// The intermediate quantities of one sun position, all angles in degrees.
struct TSunPositionSteps {
    double N = 0;          // days since 1 January 2000 12:00 UTC
    double T = 0;          // UTC hour of the day (h + min/60 + s/3600)
    double N0 = 0;         // N at 0 h UTC of the same day
    double L = 0;          // mean longitude
    double G = 0;          // mean anomaly, 0..360
    double Lambda = 0;     // ecliptic longitude, 0..360
    double Epsilon = 0;    // obliquity of the ecliptic
    double Alpha = 0;      // right ascension
    double Delta = 0;      // declination
    double ThetaGH = 0;    // Greenwich sidereal time in hours, reduced by whole days
    double Theta = 0;      // local sidereal angle
    double Tau = 0;        // hour angle
    double Azimuth = 0;    // clockwise from north, 0..360
    double H0 = 0;         // height above the horizon without refraction
    double Refraction = 0; // refraction in arc minutes
    double Height = 0;     // height with refraction
};

// Every step of the sun position at time (UTC; milliseconds are ignored), longitude0 (degrees east)
// and latitude0 (degrees north). Solar coordinates after the low-precision formulae of the
// Astronomical Almanac (U.S. Naval Observatory); refraction after Saemundsson (1986).
TSunPositionSteps SunPositionSteps(TDateTime time, double longitude0, double latitude0);

// Sun azimuth in degrees clockwise from north (90 east, 180 south, 270 west; 0 < … <= 360 for
// values reached from below zero) and sun height in degrees above the horizon, refraction
// included, for time in UTC at longitude0 east and latitude0 north. A pure computation.
void CalculateSunAngle(TDateTime time, double longitude0, double latitude0, double& sunAzimuth, double& sunHeight);

} // namespace sunvera
