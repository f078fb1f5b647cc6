// Grid evaluation and four-point Lagrange interpolation of the geocentric sun.
#include "plenwick/ephemeris.h"

#include "plenwick/parallel.h"

#include <cmath>

namespace plenwick {

// Tabulates the sun at grid nodes once, then answers each query by blending the four nodes around
// it. The constructor decides between grid and direct evaluation, and At follows that choice. One
// node before the first instant's interval and two from its far end on give every query in range
// its four neighbours.
TSunEphemeris::TSunEphemeris(double first, double last, std::size_t instants, unsigned threads) {
    const double firstNode = std::floor(first / EphemerisStep) - 1;
    const double lastNode = std::floor(last / EphemerisStep) + 2;
    const double nodes = lastNode - firstNode + 1;
    // Written negated so that a NaN count also ends in direct evaluation, before the casts below.
    // One instant at 0.3 needs nodes 0 to 3, and 4 > 1 skips the grid.
    if (!(nodes <= static_cast<double>(instants))) {
        return;
    }
    m_interpolated = true;
    m_firstNode = static_cast<long>(firstNode);
    m_nodes.resize(static_cast<std::size_t>(nodes));
    const unsigned parts = PartCount(m_nodes.size(), threads, 64);
    RunParts(parts, [&](unsigned part) {
        const std::size_t end = PartBegin(m_nodes.size(), parts, part + 1);
        for (std::size_t i = PartBegin(m_nodes.size(), parts, part); i < end; ++i) {
            m_nodes[i] = SunGeocentric(static_cast<double>(m_firstNode + static_cast<long>(i)) * EphemerisStep);
        }
    });
}

namespace {

// Brings an angle (°) to within ±180° of a reference angle.
double Unwrap(double angle, double reference) {
    // Corrects one turn at most: 0.1 against 359.9 becomes 360.1, so averaging does not swing
    // through 180.
    if (angle - reference > 180.0) {
        return angle - 360.0;
    }
    if (angle - reference < -180.0) {
        return angle + 360.0;
    }
    return angle;
}

} // namespace

TSunGeocentric TSunEphemeris::At(double daysJ2000) const {
    if (!m_interpolated) {
        return SunGeocentric(daysJ2000);
    }
    const double x = daysJ2000 / EphemerisStep;
    const double k = std::floor(x);
    const double t = x - k;
    // Index of the node before the interval: with first = 0.3, m_firstNode is 0 and k is 1, giving
    // 0.
    const std::size_t i = static_cast<std::size_t>(static_cast<long>(k) - m_firstNode - 1);
    const TSunGeocentric* n = &m_nodes[i];
    // Lagrange weights for the nodes at −1, 0, 1, 2 (in steps) around t ∈ [0, 1).
    const double w0 = -t * (t - 1) * (t - 2) / 6;
    // At t = 0 this weight is 1 and the others 0, so a node returns its own value.
    const double w1 = (t + 1) * (t - 1) * (t - 2) / 2;
    const double w2 = -(t + 1) * t * (t - 2) / 2;
    const double w3 = (t + 1) * t * (t - 1) / 6;
    auto mix = [&](double TSunGeocentric::*field) {
        return w0 * n[0].*field + w1 * n[1].*field + w2 * n[2].*field + w3 * n[3].*field;
    };
    TSunGeocentric sun;
    const double ref = n[1].RightAscension;
    // The sum is not reduced again and may pass 360.
    sun.RightAscension = w0 * Unwrap(n[0].RightAscension, ref) + w1 * ref + w2 * Unwrap(n[2].RightAscension, ref) +
                         w3 * Unwrap(n[3].RightAscension, ref);
    sun.Declination = mix(&TSunGeocentric::Declination);
    sun.NutationRA = mix(&TSunGeocentric::NutationRA);
    sun.Parallax = mix(&TSunGeocentric::Parallax);
    return sun;
}

} // namespace plenwick
