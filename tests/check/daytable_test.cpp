// The day table on a small fixture counted by hand: local calendar, energy across short gaps only,
// missing minutes and markers, the remark, and the CSV.
#include "check/plantcheck.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <unistd.h>

using namespace sunvera;

namespace {

constexpr double Step = 10.0 / 1440;
const double NaN = std::nan("");

// One local day at 10-minute steps: zero all day except the morning pattern below; expected 2 kW on the
// pattern's points (the marker's too), zero elsewhere.
//   08:00 0 | 08:10 1 | 08:20 2 | 08:30 missing | 08:40 3 | 08:50–09:10 missing | 09:20 2 | 09:30 1 |
//   09:40 marker | 09:50 0
struct TFixture {
    TCurve Measured, Expected;
};

TFixture MorningFixture(TDateTime localMidnightUTC) {
    TFixture f;
    const double pattern[] = {0, 1, 2, -1, 3, -1, -1, -1, 2, 1, -9999, 0};
    for (int j = 0; j < 144; ++j) {
        const int k = j - 48; // 08:00 is cell 48
        const bool inPattern = k >= 0 && k < 12;
        const double m = inPattern ? pattern[k] : 0;
        const TDateTime x = localMidnightUTC + j * Step;
        if (m == -1) {
            continue; // no record
        }
        f.Measured.AddItem(x, m); // -9999: the logger's missing-value marker
        f.Expected.AddItem(x, inPattern ? 2.0 : 0.0);
    }
    f.Measured.DXMain = Step;
    return f;
}

TEST(TDayTable, EnergyMatchesAHandCountInEveryLocalCalendar) {
    // Hand count, kWh (kW · h, trapezoids of 1/6 h per step):
    // measured 08:00–08:10 1/12, 08:10–08:20 1/4, 08:20–08:40 5/6 (one missing point: counted),
    // 08:40–09:20 not counted (three missing points), 09:20–09:30 1/4, 09:30–09:50 1/6 (the marker): 19/12;
    // expected on the same intervals 2 · 7/6 plus the edges 07:50–08:00 and 09:50–10:00, 1/6 each: 8/3.
    struct TCase {
        std::int32_t TimeZone;
        bool DaylightSaving;
        double LocalOffsetHours; // in June
    } cases[] = {{1, false, 1}, {1, true, 2}, {-5, false, -5}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.TimeZone);
        const TDateTime day = EncodeDate(2025, 6, 15);
        const TFixture f = MorningFixture(day - c.LocalOffsetHours / 24);
        TCheckPlant plant;
        plant.TimeZone = c.TimeZone;
        plant.DaylightSaving = c.DaylightSaving;
        plant.Latitude = 50;
        plant.Longitude = 15.0 * c.LocalOffsetHours;
        const TPlantCheck r = RunPlantCheck(f.Measured, f.Expected, plant);
        ASSERT_EQ(r.Error, "");
        ASSERT_EQ(r.Days.size(), 1u) << "local midnight to midnight is one day";
        const TDayRow& d = r.Days[0];
        EXPECT_EQ(d.Date, day);
        EXPECT_NEAR(d.MeasuredKWh, 19.0 / 12, 1e-9);
        EXPECT_NEAR(d.ExpectedKWh, 8.0 / 3, 1e-9);
        EXPECT_NEAR(d.RatioPct, 100 * (19.0 / 12) / (8.0 / 3), 1e-9);
        EXPECT_NEAR(d.MissingMinutes, 50, 1e-6) << "four missing records and one marker, all in daylight";
        EXPECT_EQ(d.Remark, "gap 08:40\u201309:20") << "only the gap too long to count across";
        EXPECT_NE(r.EnergyNote.find("up to 3 steps (30 min)"), std::string::npos) << r.EnergyNote;
    }
}

TEST(TDayTable, TheGapLimitDecidesWhatCounts) {
    const TFixture f = MorningFixture(EncodeDate(2025, 6, 15) - 1.0 / 24);
    TCheckPlant plant;
    plant.DaylightSaving = false;
    plant.Latitude = 50;
    plant.Longitude = 15;
    TCheckSettings wide;
    wide.GapLimitSteps = 4;
    const TDayRow d = RunPlantCheck(f.Measured, f.Expected, plant, wide).Days.at(0);
    // 08:40–09:20 now counts: measured (3 + 2) / 2 · 4/6, expected 2 · 4/6.
    EXPECT_NEAR(d.MeasuredKWh, 19.0 / 12 + 5.0 / 3, 1e-9);
    EXPECT_NEAR(d.ExpectedKWh, 8.0 / 3 + 4.0 / 3, 1e-9);
    EXPECT_EQ(d.Remark, "");
}

TEST(TDayTable, CSVHasTheFixedColumnsAndPointDecimals) {
    TDayRow a;
    a.Date = EncodeDate(2025, 3, 30);
    a.MeasuredKWh = 12.3456;
    a.ExpectedKWh = 13;
    a.RatioPct = 100 * 12.3456 / 13;
    a.Clear = true;
    a.ClippedMinutes = 130;
    a.MissingMinutes = 0;
    a.ShiftMinutes = -60.04;
    a.Remark = "clock 60 min early; clipped 2 h 10 min at 4.6 kW";
    TDayRow b;
    b.Date = EncodeDate(2025, 3, 31);
    b.RatioPct = NaN;
    b.Remark = "say \"no\"";
    const std::string csv = DayTableCSV({a, b});
    EXPECT_EQ(csv, "date,measured_kwh,expected_kwh,ratio_pct,clear,clipped_min,missing_min,shift_min,remark\n"
                   "2025-03-30,12.346,13,95,1,130,0,-60,\"clock 60 min early; clipped 2 h 10 min at 4.6 kW\"\n"
                   "2025-03-31,0,0,,0,0,0,,\"say \"\"no\"\"\"\n");

    const auto folder = std::filesystem::temp_directory_path() / ("plantcheck-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::string path = (folder / "day_table.csv").string();
    EXPECT_EQ(WriteDayTableCSV(path, {a, b}), "");
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), csv);
    EXPECT_NE(WriteDayTableCSV((folder / "missing" / "x.csv").string(), {a}), "");
    std::filesystem::remove_all(folder);
}

// Values far beyond a plant's (1e70 kWh, the largest double) are written whole in their digits, never as
// the unwritten bytes of a buffer.
TEST(TDayTable, CSVWritesHugeValuesInTheirDigits) {
    const struct {
        double Value;
        std::size_t Digits; // before the point, the sign not counted
    } cases[] = {
        {1e70, 71},
        {-1e70, 71},
        {1e300, 301},
        {std::numeric_limits<double>::max(), 309},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Value);
        TDayRow row;
        row.Date = EncodeDate(2025, 3, 30);
        row.MeasuredKWh = c.Value;
        const std::string csv = DayTableCSV({row});
        const std::string line = csv.substr(csv.find('\n') + 1);
        EXPECT_TRUE(std::all_of(line.begin(), line.end() - 1, [](char ch) { return ch >= 0x20 && ch < 0x7F; }));
        const std::string measured = line.substr(11, line.find(',', 11) - 11);
        EXPECT_EQ(std::strtod(measured.c_str(), nullptr), c.Value);
        EXPECT_EQ(measured.size() - (c.Value < 0 ? 1 : 0), c.Digits) << measured;
    }
}

TEST(TDayTable, DataWithoutARegularStepAreRefused) {
    TCurve m;
    m.AddItem(1, 1);
    m.AddItem(3, 1);
    m.AddItem(5, 1);
    const TPlantCheck r = RunPlantCheck(m, m, TCheckPlant{});
    EXPECT_NE(r.Error, "");
    EXPECT_TRUE(r.Days.empty());
}

} // namespace
