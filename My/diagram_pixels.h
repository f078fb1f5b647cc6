// Pixel arithmetic shared by the diagram's drawing files: rounding and truncating into the
// 32-bit range, and walking a range in steps.
#pragma once

#include <cmath>
#include <limits>

namespace sunvera {

namespace diagram_pixels {

inline double ClampToInt32(double v) {
    constexpr double lo = std::numeric_limits<int>::min();
    constexpr double hi = std::numeric_limits<int>::max();
    return v < lo ? lo : (v > hi ? hi : v);
}

// v rounded to the nearest integer, halves to the even neighbour; clamped to the 32-bit range,
// NaN gives 0.
inline int RoundToInt(double v) {
    if (std::isnan(v)) {
        return 0;
    }
    return static_cast<int>(std::nearbyint(ClampToInt32(v)));
}

// The pixel base + delta with delta rounded to the nearest integer (halves to the even
// neighbour); clamped to the 32-bit range, a NaN delta gives base.
inline int PixelRound(int base, double delta) {
    const double v = base + std::nearbyint(delta);
    return std::isnan(v) ? base : static_cast<int>(ClampToInt32(v));
}

// The pixel base + delta with delta truncated towards zero; clamped to the 32-bit range, a NaN
// delta gives base.
inline int PixelTrunc(int base, double delta) {
    const double v = base + std::trunc(delta);
    return std::isnan(v) ? base : static_cast<int>(ClampToInt32(v));
}

// v rounded to the nearest whole number, halves to the even neighbour.
inline double RoundHalfEven(double v) {
    return std::nearbyint(v);
}

// Calls f(v) for v = from, from + step, from + 2 step, ... (each value the sum of the previous one
// and step) while v <= to; stops early when adding step no longer changes v.
template <class F> void ForEachStep(double from, double to, double step, F f) {
    for (double v = from; v <= to;) {
        f(v);
        const double next = v + step;
        if (!(next > v)) {
            return;
        }
        v = next;
    }
}

} // namespace diagram_pixels

} // namespace sunvera
