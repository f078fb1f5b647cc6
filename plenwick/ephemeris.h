// The geocentric sun for the instants of one job, interpolated on a coarse time grid.
#pragma once

#include "plenwick/spa.h"

#include <cstddef>
#include <vector>

namespace plenwick {

// Spacing of the interpolation grid in days; the nodes lie at whole multiples of it since J2000.0, so a node's
// value never depends on the job.
constexpr double EphemerisStep = 0.25;

// Provides the geocentric apparent sun (right ascension, declination, nutation of the sidereal time, parallax)
// for instants between a first and a last one. These terms change slowly: they are evaluated in full at grid
// nodes and interpolated with four-point Lagrange polynomials, which stays within 1e-6° of the full series.
// When the grid would need more nodes than there are instants, every instant is evaluated in full instead.
class TSunEphemeris {
public:
    // Prepares the sun for `instants` instants in [first, last] (days since J2000.0 UT), using up to
    // `threads` threads for the grid.
    TSunEphemeris(double first, double last, std::size_t instants, unsigned threads);

    // Returns the geocentric sun at daysJ2000, which must lie in [first, last].
    TSunGeocentric At(double daysJ2000) const;

    // True when the grid is used.
    bool Interpolated() const { return m_interpolated; }

private:
    bool m_interpolated = false;
    long m_firstNode = 0;
    std::vector<TSunGeocentric> m_nodes;
};

} // namespace plenwick
