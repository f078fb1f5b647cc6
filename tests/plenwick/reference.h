// The stage-by-stage reference values of the accuracy data (REFERENCE_DIR).
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

// The columns of plant_a_2019-07-08.csv by name, one value per minute of the day; "nan" is NaN.
struct TReferenceDay {
    std::vector<std::string> Stamps;
    std::map<std::string, std::vector<double>> Columns;

    const std::vector<double>& operator[](const std::string& name) const { return Columns.at(name); }
    std::size_t Size() const { return Stamps.size(); }
};

// The folder of the shared reference data (it may be absent in a clone with nothing beside it).
std::filesystem::path ReferenceDir();

// Reads the reference day from the shared data, or, where they are absent, from the excerpt in the
// repository spread over the day (NaN between its rows). Fails the calling test when neither is there.
TReferenceDay LoadReferenceDay();
