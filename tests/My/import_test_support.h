// Helpers of the import tests: fixture paths, a fresh folder for written files, and curves set up
// and loaded as the import does.
#pragma once

#include "recording_messages.h"

#include "My/analysis.h"
#include "My/curve.h"
#include "My/datetime.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

// A fixture of tests/data/<folder>/.
inline std::string ImportFixture(const std::string& folder, const std::string& name) {
    return std::string(TEST_DATA_DIR) + "/" + folder + "/" + name;
}

inline std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// A fresh folder for the files a test writes, removed afterwards.
class TTempFolder {
public:
    TTempFolder() {
        m_path =
            std::filesystem::temp_directory_path() / ("sunvera-import-" + std::to_string(getpid()) + "-" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(m_path);
        std::filesystem::create_directories(m_path);
    }
    ~TTempFolder() { std::filesystem::remove_all(m_path); }
    TTempFolder(const TTempFolder&) = delete;
    TTempFolder& operator=(const TTempFolder&) = delete;
    std::string Write(const std::string& name, const std::string& bytes) const {
        const std::string path = Path(name);
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    std::string Copy(const std::string& fixture) const {
        return Write(std::filesystem::path(fixture).filename().string(), ReadBytes(fixture));
    }
    std::string Path(const std::string& name) const { return (m_path / name).string(); }

private:
    std::filesystem::path m_path;
};

// x as "YYYY-MM-DD HH:MM:SS", rounded to the second.
inline std::string Stamp(double x) {
    return sunvera::FormatDateTime("yyyy-mm-dd hh:nn:ss", std::round(x * 86400.0) / 86400.0,
                                   sunvera::InvariantFormatSettings());
}

inline std::vector<std::string> Stamps(const sunvera::TCurve& c) {
    std::vector<std::string> s;
    for (std::int32_t i = 0; i < c.Count; ++i) {
        s.push_back(Stamp(c.Item[static_cast<std::size_t>(i)].X));
    }
    return s;
}

inline std::vector<double> Ys(const sunvera::TCurve& c) {
    std::vector<double> y;
    for (std::int32_t i = 0; i < c.Count; ++i) {
        y.push_back(c.Item[static_cast<std::size_t>(i)].Y);
    }
    return y;
}

// A curve set up as the import sets it: analysis of path, x from date and time, y from the first value.
inline sunvera::TCurve Analysed(const std::string& path) {
    sunvera::TCurve c;
    c.Path = path;
    c.Separators = "; \t";
    c.IgnoreCharacters = "\"";
    const sunvera::TDataFileLayout found =
        sunvera::AnalyzeDataFile(path, c.Separators, c.IgnoreCharacters, true, false, CurrentRecording());
    EXPECT_EQ(found.Status, 0) << path;
    found.TakeInto(c);
    c.UseDate = c.DateColumn > 0;
    c.UseTime = c.TimeColumn > 0;
    c.XColumn = 0;
    c.YColumn = c.ValueColumn.empty() ? 0 : c.ValueColumn.front();
    return c;
}

// Loads the curve from its Path and returns the status.
inline std::int32_t Load(sunvera::TCurve& c) {
    return c.LoadFromCSVFile(c.Path, CurrentRecording());
}
