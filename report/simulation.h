// The report's simulation: the job for the plant, Plenwick in the private folder, its results read onto
// the own PV times, and the expected power derived from them as the window derives it.
#pragma once

#include "My/curve.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace sunvera {

class TPlantDocument;

// The expected power of one simulation, or why there is none.
struct TExpected {
    std::optional<sunvera::TCurve> Power; // kW on the own PV times
    std::vector<std::string> Warnings;
    std::string Error;
};

// Writes the job of doc with peakPower (kW) and the monthly Linke turbidities (0: 3.0) into folder, runs
// plenwick there, reads its results into doc and derives the expected power with the plant file's
// efficiencies, inverter limit and correction with measured GHI, as the window does.
TExpected SimulateExpected(TPlantDocument& doc, const std::string& plenwick, const std::string& folder,
                           double peakPower, const std::array<double, 12>& turbidity);

} // namespace sunvera
