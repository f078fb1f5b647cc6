// Reading the reference CSV of the accuracy data.
#include "reference.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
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

namespace {

// Reads a reference CSV (a heading of column names, then one row per record) into day.
bool ReadReferenceCsv(const std::filesystem::path& path, TReferenceDay& day) {
    std::ifstream in(path);
    if (!in) {
        return false;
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
    return true;
}

// "2019-07-08 hh:mm:00" of minute m of the reference day.
std::string MinuteStamp(std::size_t m) {
    char text[32];
    std::snprintf(text, sizeof text, "2019-07-08 %02zu:%02zu:00", m / 60, m % 60);
    return text;
}

// Spreads the excerpt's rows (every tenth minute) over the 1440 minutes of the day; the minutes
// between them hold NaN, which the comparisons skip.
TReferenceDay SpreadOverTheDay(const TReferenceDay& excerpt) {
    TReferenceDay day;
    for (std::size_t m = 0; m < 1440; ++m) {
        day.Stamps.push_back(MinuteStamp(m));
    }
    for (const auto& [name, values] : excerpt.Columns) {
        day.Columns[name].assign(1440, std::nan(""));
    }
    for (std::size_t r = 0; r < excerpt.Size(); ++r) {
        const auto it = std::find(day.Stamps.begin(), day.Stamps.end(), excerpt.Stamps[r]);
        if (it == day.Stamps.end()) {
            ADD_FAILURE() << "the reference excerpt has a row outside the day: " << excerpt.Stamps[r];
            continue;
        }
        const auto m = static_cast<std::size_t>(it - day.Stamps.begin());
        for (const auto& [name, values] : excerpt.Columns) {
            day.Columns[name][m] = values[r];
        }
    }
    return day;
}

} // namespace

TReferenceDay LoadReferenceDay() {
    const std::filesystem::path path = ReferenceDir() / "plant_a_2019-07-08.csv";
    TReferenceDay day;
    if (!std::filesystem::exists(path)) {
        // Without the shared data beside the project, the excerpt kept in the repository (every tenth
        // minute of the same day, the same figures) still checks every stage.
        std::cerr << "note: " << path << " is not there; comparing with the excerpt of every tenth minute\n";
        const std::filesystem::path excerpt =
            std::filesystem::path(TEST_DATA_DIR) / "plenwick" / "reference_plant_a_every_10_min.csv";
        TReferenceDay rows;
        if (!ReadReferenceCsv(excerpt, rows)) {
            ADD_FAILURE() << "the reference excerpt is missing: " << excerpt;
            return day;
        }
        EXPECT_EQ(rows.Size(), 144u) << excerpt;
        return SpreadOverTheDay(rows);
    }
    if (!ReadReferenceCsv(path, day)) {
        ADD_FAILURE() << "the reference data cannot be read: " << path;
        return day;
    }
    EXPECT_EQ(day.Size(), 1440u) << path;
    return day;
}
