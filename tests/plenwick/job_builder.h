// Builds job files as Sunvera writes them, for the tests of Plenwick.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

// A job file's lines: the 28 header lines, the records of 6 lines each and the closing "END".
struct TJobBuilder {
    std::vector<std::string> Header;               // lines 1–28; line 16 is set from Records by Text()
    std::vector<std::vector<std::string>> Records; // 6 lines each
    std::string LineEnd = "\r\n";
    bool WriteEnd = true;
    bool SetCount = true; // line 16 := number of records

    // The reference plant of the accuracy data: 59.4062 N, 13.581 E, 0 m, 202°, 34°, 12 kW, PV type 3,
    // -0.4 %/K, albedo 0.25, incidence-angle modifier on.
    static TJobBuilder ReferencePlant();

    // Sets the place: longitude, latitude, altitude, module azimuth and tilt.
    TJobBuilder& Place(double longitude, double latitude, double altitude, double azimuth, double tilt);

    // Appends `count` records from the UTC instant (seconds since 1970) in steps of `step` seconds with
    // constant weather.
    TJobBuilder& AddRecords(long long firstUnixSeconds, std::size_t count, long long step, double airTemperature,
                            double windSpeed);

    // Returns the file text.
    std::string Text() const;

    // Writes the file text to path.
    void Write(const std::filesystem::path& path) const;
};

// Returns "YYYY-MM-DD HH:MM:SS" of seconds since 1970 (UTC).
std::string UtcStamp(long long unixSeconds);

// Returns the seconds since 1970 of the UTC date and time.
long long UnixSeconds(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

// Returns the number in the shortest form (as the general format of the job file).
std::string General(double value);

// A fresh empty folder under the system's temporary folder, removed with its content at the end of its life.
class TTempDir {
public:
    TTempDir();
    ~TTempDir();
    TTempDir(const TTempDir&) = delete;
    TTempDir& operator=(const TTempDir&) = delete;
    const std::filesystem::path& Path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

// Returns the whole content of a file ("" when it does not exist).
std::string ReadText(const std::filesystem::path& path);
