// Job files for the tests, written the way Sunvera writes them.
#include "job_builder.h"

#include "plenwick/text.h"

#include <charconv>
#include <fstream>
#include <random>
#include <sstream>

// Builds the text of a job file from header lines and records held as strings, and gives the tests
// time stamps, number texts and temporary folders. A test starts from the reference plant, changes
// fields or appends records, and then takes the text or writes it to a file. The strings are not
// checked, so a test can put a broken value on any line. The record count is settled only when the
// text is made, so records may be added or cut until then.
TJobBuilder TJobBuilder::ReferencePlant() {
    TJobBuilder b;
    b.Header = {"1", "13.581", "59.4062", "0", "202", "34", "12", "-3.56", "-0.075",
                "3", "-0.4",   "0.25",    "1", "0",   "0",  "0",  "6",     "28"};
    b.Header.resize(28, "0");
    return b;
}

TJobBuilder& TJobBuilder::Place(double longitude, double latitude, double altitude, double azimuth, double tilt) {
    Header[1] = General(longitude);
    Header[2] = General(latitude);
    Header[3] = General(altitude);
    Header[4] = General(azimuth);
    Header[5] = General(tilt);
    return *this;
}

// Appends after the records already there. The index is cast to a signed type so that a negative
// step also works; the last three lines of a record get fixed marks instead of measurements.
TJobBuilder& TJobBuilder::AddRecords(long long firstUnixSeconds, std::size_t count, long long step,
                                     double airTemperature, double windSpeed) {
    for (std::size_t i = 0; i < count; ++i) {
        Records.push_back({UtcStamp(firstUnixSeconds + static_cast<long long>(i) * step), General(airTemperature),
                           General(windSpeed), "-1.0", "-1000", "-1.0"});
    }
    return *this;
}

// Three records on the full header give 28 + 3 * 6 + 1 = 47 lines. With SetCount off, Header[15]
// goes out as it stands, which lets a test announce a wrong count.
std::string TJobBuilder::Text() const {
    std::string s;
    for (std::size_t i = 0; i < Header.size(); ++i) {
        s += (i == 15 && SetCount) ? std::to_string(Records.size()) : Header[i];
        s += LineEnd;
    }
    for (const auto& r : Records) {
        for (const std::string& l : r) {
            s += l;
            s += LineEnd;
        }
    }
    if (WriteEnd) {
        s += "END";
        s += LineEnd;
    }
    return s;
}

void TJobBuilder::Write(const std::filesystem::path& path) const {
    // Binary mode keeps LineEnd as given; text mode on Windows would turn "\n" into "\r\n".
    std::ofstream out(path, std::ios::binary);
    out << Text();
}

std::string UtcStamp(long long unixSeconds) {
    // Hinnant's civil-from-days.
    long long days = unixSeconds / 86400;
    long long secs = unixSeconds % 86400;
    // Division truncates toward zero, so times before 1970 need a borrow: -1 becomes day -1 and
    // second 86399, which is 1969-12-31 23:59:59.
    if (secs < 0) {
        secs += 86400;
        --days;
    }
    const long long z = days + 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const long long doe = z - era * 146097;
    const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Months count from March, which puts the leap day last in the year; January and February are
    // 10 and 11 and belong to the next calendar year. Day 0 gives doy 306, mp 10 and so
    // 1970-01-01.
    const long long mp = (5 * doy + 2) / 153;
    const long long d = doy - (153 * mp + 2) / 5 + 1;
    const long long m = mp < 10 ? mp + 3 : mp - 9;
    const long long y = yoe + era * 400 + (m <= 2 ? 1 : 0);
    auto two = [](long long v) { return std::string(v < 10 ? "0" : "") + std::to_string(v); };
    return std::to_string(y) + "-" + two(m) + "-" + two(d) + " " + two(secs / 3600) + ":" + two(secs / 60 % 60) + ":" +
           two(secs % 60);
}

long long UnixSeconds(int year, int month, int day, int hour, int minute, int second) {
    return plenwick::DaysFromCivil(year, month, day) * 86400LL + hour * 3600 + minute * 60 + second;
}

std::string General(double value) {
    char buf[32];
    // to_chars writes no terminating zero, so the string ends at the returned pointer. 20.0
    // becomes "20".
    return std::string(buf, std::to_chars(buf, buf + sizeof buf, value).ptr);
}

TTempDir::TTempDir() {
    std::random_device rd;
    std::mt19937_64 random(rd());
    for (;;) {
        m_path = std::filesystem::temp_directory_path() / ("plenwick_test_" + std::to_string(random()));
        // False means that the name is taken, and another is tried; other failures throw and so
        // end the loop.
        if (std::filesystem::create_directory(m_path)) {
            break;
        }
    }
}

TTempDir::~TTempDir() {
    std::error_code ec;
    // The error code overload keeps a failed removal from throwing out of the destructor, which
    // would end the program.
    std::filesystem::remove_all(m_path, ec);
}

std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}
