// Degree and radian helpers shared by the models.
#pragma once

#include <cmath>
#include <numbers>

namespace plenwick {

constexpr double DegToRad = std::numbers::pi / 180.0;
constexpr double RadToDeg = 180.0 / std::numbers::pi;

// Returns the angle (°) reduced to 0 ≤ result < 360.
inline double LimitDegrees(double degrees) {
    double r = std::fmod(degrees, 360.0);
    if (r < 0) {
        r += 360.0;
    }
    return r >= 360.0 ? 0.0 : r;
}

} // namespace plenwick
