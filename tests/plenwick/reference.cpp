// Reading the reference CSV of the accuracy data.
#include "reference.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

namespace {

std::vector<std::string> Split(const std::string& line) {
    std::vector<std::string> fields;
    std::stringstream ss(line);
    std::string f;
    while (std::getline(ss, f, ',')) {
        fields.push_back(f);
    }
    return fields;
}

double Number(const std::string& text) {
    if (text == "nan") {
        return std::nan("");
    }
    double v = std::nan("");
    std::from_chars(text.data(), text.data() + text.size(), v);
    return v;
}

} // namespace

std::filesystem::path ReferenceDir() {
    return std::filesystem::path(REFERENCE_DIR);
}

TReferenceDay LoadReferenceDay() {
    const std::filesystem::path path = ReferenceDir() / "plant_a_2019-07-08.csv";
    TReferenceDay day;
    std::ifstream in(path);
    if (!in) {
        ADD_FAILURE() << "the reference data are missing: " << path
                      << " (the shared folder must lie beside the project folder)";
        return day;
    }
    std::string line;
    std::getline(in, line);
    const std::vector<std::string> names = Split(line);
    while (std::getline(in, line)) {
        const std::vector<std::string> fields = Split(line);
        if (fields.size() != names.size()) {
            continue;
        }
        day.Stamps.push_back(fields[0]);
        for (std::size_t i = 1; i < fields.size(); ++i) {
            day.Columns[names[i]].push_back(Number(fields[i]));
        }
    }
    EXPECT_EQ(day.Size(), 1440u) << path;
    return day;
}
