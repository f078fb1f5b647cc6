// The sun's position: a simplified formula of ecliptic coordinates, sidereal time and refraction.
#include "My/sunangle.h"

#include <cmath>

namespace sunvera {

namespace {
constexpr double F = 0.017453292519943295; // degrees to radians
constexpr double AF = 57.29577951308232;   // radians to degrees

// Days since 1 January 2000 12:00, the epoch J2000.0.
double DaysSinceJ2000(TDateTime time) {
    // EncodeDate gives midnight, so the half day moves the epoch to noon: 1 January 2000 00:00
    // gives -0.5. Earlier times are negative.
    return time - (EncodeDate(2000, 1, 1) + 0.5);
}

void EclipticCoordinates(TSunPositionSteps& s) {
    s.L = 280.46 + 0.9856474 * s.N;
    s.G = Arrange(357.528 + 0.9856003 * s.N);
    // 0.0334 = 2 e and 0.0003486125 = 1.25 e² (radians) for the eccentricity e = 0.0167.
    s.Lambda = Arrange(s.L + (0.0334 * std::sin(F * s.G) + 0.0003486125 * std::sin(2 * F * s.G)) * AF);
    s.Epsilon = 23.439 - 0.0000004 * s.N;
}

void EquatorialCoordinates(TSunPositionSteps& s) {
    s.Alpha = AF * std::atan(std::cos(F * s.Epsilon) * std::tan(F * s.Lambda));
    // atan only yields -90 to 90, so half the circle is lost. Where the cosine of Lambda is not
    // positive, 180 degrees (4 atan 1) are added, which keeps Alpha in the same quadrant as
    // Lambda: Lambda 200 gives about 18, then 198.
    if (std::cos(F * s.Lambda) <= 0) {
        s.Alpha += 4 * AF * std::atan(1.0);
    }
    s.Delta = AF * std::asin(std::sin(F * s.Epsilon) * std::sin(F * s.Lambda));
}

void HourAngle(TSunPositionSteps& s, double longitude0) {
    const double t0 = s.N0 / 36525;
    // The polynomial takes the days at 0 h (N0), because the hours since then enter through T;
    // using N would count them twice.
    s.ThetaGH = 6.697376 + 2400.05134 * t0 + 1.002738 * s.T;
    s.ThetaGH -= 24 * std::trunc(s.ThetaGH / 24);
    // One sidereal hour is 15 degrees. Theta and Tau are not reduced to one circle, as Tau is only
    // used in sines and cosines.
    s.Theta = 15 * s.ThetaGH + longitude0;
    s.Tau = s.Theta - s.Alpha;
}

void Horizontal(TSunPositionSteps& s, double latitude0) {
    const double an = std::cos(F * s.Tau) * std::sin(F * latitude0) - std::tan(F * s.Delta) * std::cos(F * latitude0);
    double azimuth = an != 0 ? AF * std::atan(std::sin(F * s.Tau) / an) : 90;
    // atan cannot tell opposite directions apart; the sign of the denominator does. At Tau 0,
    // Delta 0 and latitude 50, an is positive, the angle is 0, and Arrange(-180) gives 180, south.
    if (an < 0) {
        azimuth += 180;
    }
    // The angle so far is counted from south; from north it is 180 more (or less).
    s.Azimuth = Arrange(azimuth - 180);
    s.H0 = AF * std::asin(std::cos(F * s.Delta) * std::cos(F * s.Tau) * std::cos(F * latitude0) +
                          std::sin(F * s.Delta) * std::sin(F * latitude0));
    // The result is in arc minutes, hence the division by 60 below. At H0 = 0 it is about 29,
    // which lifts the sun by almost half a degree.
    s.Refraction = 1.02 / std::tan(F * (s.H0 + 10.3 / (s.H0 + 5.11)));
    s.Height = s.H0 + s.Refraction / 60;
}
} // namespace

double Arrange(double x) {
    if (x > 0) {
        return x - 360 * std::trunc(x / 360);
    }
    // trunc rounds towards zero, so the remainder is above -360 and at most 0 here, and one more
    // turn makes it positive: -30 gives 330, -360 gives 360.
    return x - 360 * std::trunc(x / 360) + 360;
}

TSunPositionSteps SunPositionSteps(TDateTime time, double longitude0, double latitude0) {
    TSunPositionSteps s;
    s.N = DaysSinceJ2000(time);
    int hour = 0, minute = 0, second = 0, ms = 0;
    DecodeTime(time, hour, minute, second, ms);
    s.T = hour + minute / 60.0 + second / 3600.0;
    // Taking the time of day off N leaves 0 h, so N and T must be set first. The four calls below
    // must keep their order too, since each reads fields that earlier ones filled in.
    s.N0 = s.N - s.T / 24;
    EclipticCoordinates(s);
    EquatorialCoordinates(s);
    HourAngle(s, longitude0);
    Horizontal(s, latitude0);
    return s;
}

void CalculateSunAngle(TDateTime time, double longitude0, double latitude0, double& sunAzimuth, double& sunHeight) {
    const TSunPositionSteps s = SunPositionSteps(time, longitude0, latitude0);
    sunAzimuth = s.Azimuth;
    sunHeight = s.Height;
}

} // namespace sunvera
