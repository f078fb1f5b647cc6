// Fuzz target: the plant check's day table from arbitrary points. The bytes give the plant, the time step, and
// per point a step multiplier (gaps, repeats), a measured and an expected value (any double: markers, nan, inf,
// 1e300). The table must come out as text of printable characters with nine fields a row, one row per day.
#include "fuzz_support.h"

#include "check/plantcheck.h"

#include "My/curve.h"
#include "My/datetime.h"

#include <algorithm>
#include <cstring>
#include <string>

using namespace sunvera;

namespace {

constexpr std::size_t HeadBytes = 4;
constexpr std::size_t PointBytes = 1 + 2 * sizeof(double);
// A week of five-minute points at most: the check's cost per point is what it is.
constexpr std::int32_t MaxPoints = 2016;

double DoubleAt(const std::uint8_t* p) {
    double v = 0;
    std::memcpy(&v, p, sizeof v);
    return v;
}

// Counts the fields of a CSV line, a quoted field taken whole ("" inside it a quote).
std::size_t Fields(const std::string& line) {
    std::size_t fields = 1;
    bool quoted = false;
    for (const char c : line) {
        quoted = c == '"' ? !quoted : quoted;
        fields += !quoted && c == ',';
    }
    return fields;
}

void CheckTable(const std::string& csv, std::size_t days) {
    FUZZ_CHECK(!csv.empty() && csv.back() == '\n');
    FUZZ_CHECK(std::all_of(csv.begin(), csv.end(),
                           [](char c) { return c == '\n' || (static_cast<unsigned char>(c) >= 0x20 && c != '\x7F'); }));
    std::size_t rows = 0;
    for (std::size_t at = 0; at < csv.size();) {
        const std::size_t end = csv.find('\n', at);
        FUZZ_CHECK(Fields(csv.substr(at, end - at)) == 9);
        at = end + 1;
        ++rows;
    }
    FUZZ_CHECK(rows == days + 1);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < HeadBytes) {
        return 0;
    }
    TCheckPlant plant;
    plant.TimeZone = static_cast<std::int8_t>(data[0]) % 15;
    plant.DaylightSaving = (data[1] & 1) != 0;
    plant.Latitude = static_cast<std::int8_t>(data[2]) * 90.0 / 128;
    plant.Longitude = static_cast<std::int8_t>(data[3]) * 180.0 / 128;
    const double step = (1 + data[1] / 2) / 1440.0; // 1 to 128 minutes
    TCurve measured, expected;
    double x = EncodeDate(2024, 3, 30) + (data[2] % 24) / 24.0;
    for (std::size_t at = HeadBytes; at + PointBytes <= size && measured.Count < MaxPoints; at += PointBytes) {
        x += step * (data[at] % 4); // 0: the same time again, 2 and 3: a gap
        measured.AddItem(x, DoubleAt(data + at + 1));
        expected.AddItem(x, DoubleAt(data + at + 1 + sizeof(double)));
    }
    const TPlantCheck check = RunPlantCheck(measured, expected, plant);
    if (!check.Error.empty()) {
        FUZZ_CHECK(check.Days.empty());
        return 0;
    }
    CheckTable(DayTableCSV(check.Days), check.Days.size());
    return 0;
}
