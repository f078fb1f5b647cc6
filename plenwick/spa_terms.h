// Periodic-term tables of the NREL Solar Position Algorithm (Reda and Andreas, 2004, tables A4.2 and A4.3).
#pragma once

#include <cstddef>
#include <span>

namespace plenwick {

// One Earth periodic term A · cos(B + C · τ), τ in Julian ephemeris millennia; A in 1e-8 rad or AU.
struct TEarthTerm {
    double A;
    double B;
    double C;
};

// One nutation term: the multiples of the five fundamental arguments X0…X4 and the coefficients of
// Δψ = (a + b · T) · sin(Σ) and Δε = (c + d · T) · cos(Σ) in units of 0.0001″ (T in Julian centuries).
struct TNutationTerm {
    int Y[5];
    double A;
    double B;
    double C;
    double D;
};

// Returns the series L0…L5 of the heliocentric longitude.
std::span<const TEarthTerm> LongitudeSeries(std::size_t order);
constexpr std::size_t LongitudeOrders = 6;
// Returns the series B0…B1 of the heliocentric latitude.
std::span<const TEarthTerm> LatitudeSeries(std::size_t order);
constexpr std::size_t LatitudeOrders = 2;
// Returns the series R0…R4 of the Earth's radius vector.
std::span<const TEarthTerm> RadiusSeries(std::size_t order);
constexpr std::size_t RadiusOrders = 5;
// Returns the 63 nutation terms in longitude and obliquity.
std::span<const TNutationTerm> NutationTerms();

} // namespace plenwick
