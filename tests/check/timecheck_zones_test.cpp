// The daylight-saving finding in the calendar of the plant's zone: a US and a southern-hemisphere logger
// read with the wrong setting, a clock on another zone's calendar than the one set, and stamps that claim a
// fixed offset while the clock followed daylight saving. Each finding names the zone and its dates from the
// zone database, and its correction, applied, leaves nothing on a second run.
#include "generated_series.h"
#include "zone_cases.h"

#include "check/checktext.h"

#include <gtest/gtest.h>

using namespace sunvera;

namespace {

std::string Findings(const TPlantCheck& r) {
    std::string s;
    for (const TTimeFinding& f : r.TimeFindings) {
        s += f.Text + "\n";
    }
    return s;
}

// The plant at a place of the zone, its own PV data read with the legacy hours and switch.
TGenPlant PlantAt(double latitude, double longitude, std::int32_t hours, bool daylightSaving) {
    TGenPlant p = GeneratedPlant();
    p.Header.Latitude = p.Check.Latitude = latitude;
    p.Header.Longitude = p.Check.Longitude = longitude;
    p.Header.SurfaceAzimuth = latitude < 0 ? 0 : 180; // towards the equator
    p.Check.TimeZone = hours;
    p.Check.DaylightSaving = daylightSaving;
    return p;
}

// Whether text names the ISO day or its neighbour on the side of step (days).
bool Names(const std::string& text, const std::string& day, int step) {
    const TDateTime d = EncodeDate(std::stoi(day.substr(0, 4)), std::stoi(day.substr(5, 2)), std::stoi(day.substr(8)));
    return text.find(day) != std::string::npos || text.find(IsoDate(d + step)) != std::string::npos;
}

struct TZoneFaultCase {
    const char* Name;
    TGenPlant Plant;
    const char* LoggerZone;
    bool StampOffsets;
    const char* Words; // of the finding, besides the zone's name and its dates
};

} // namespace

TEST(TimeCheckZones, TheFindingNamesTheZoneAndItsDatesAndItsCorrectionLeavesNothing) {
    TZoneFaultCase cases[] = {
        {"US logger read without daylight saving", PlantAt(39.74, -105.17, -7, false), "America/Denver", false,
         "the data follow the daylight saving of America/Denver, which is not set: 60 min late from "},
        {"southern-hemisphere logger read without daylight saving", PlantAt(-33.87, 151.21, 10, false),
         "Australia/Sydney", false,
         "the data follow the daylight saving of Australia/Sydney, which is not set: 60 min late from "},
        {"southern-hemisphere logger read with the European rule", PlantAt(-33.87, 151.21, 10, true),
         "Australia/Sydney", false,
         "the data follow the daylight saving of Australia/Sydney, not that of UTC+10:00 EU: "},
        {"US logger read with the European rule", PlantAt(39.74, -105.17, -7, true), "America/Denver", false,
         "the data follow the daylight saving of America/Denver, not that of UTC-07:00 EU: 60 min late from "},
        {"a UTC+0 logger on the European rule read as UTC+1 without daylight saving", PlantAt(50, 10, 1, false),
         "Europe/London", false,
         "the data follow the daylight saving of Europe/London, which is not set: 60 min early from "},
        {"stamps with a fixed offset from a clock on daylight saving", PlantAt(39.74, -105.17, -7, false),
         "America/Denver", true,
         "the logger's clock followed daylight saving (America/Denver) while its stamps claim a fixed offset: "},
    };
    for (TZoneFaultCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TSeriesCase series;
        series.LoggerZone = c.LoggerZone;
        series.StampOffsets = c.StampOffsets;
        c.Plant.Check.StampOffsets = c.StampOffsets;
        const TGenerated g = Generate(c.Plant, series);
        const TPlantCheck r = RunPlantCheck(g.Measured, g.Expected, c.Plant.Check);
        ASSERT_EQ(r.TimeFindings.size(), 1U) << Findings(r);
        const TTimeFinding& f = r.TimeFindings[0];
        EXPECT_EQ(f.Text.rfind(c.Words, 0), 0U) << f.Text;
        EXPECT_EQ(f.Kind, TTimeFinding::TKind::DaylightSaving);
        // The changes of the zone's daylight saving in the year, as the database has them: each named by
        // the last day before it or its first day.
        for (const auto& [first, last] : DaylightSavingDays(c.LoggerZone, series.Year)) {
            EXPECT_TRUE(Names(f.Text, first, -1)) << first << ": " << f.Text;
            EXPECT_TRUE(Names(f.Text, last, +1)) << last << ": " << f.Text;
        }
        ASSERT_EQ(f.Correction.Kind, TTimeCorrection::TKind::Zone);
        EXPECT_EQ(f.Correction.NewZone, c.LoggerZone);
        EXPECT_EQ(f.Correction.IgnoreStampOffsets, c.StampOffsets);

        TGenPlant corrected = c.Plant;
        corrected.Check = CorrectedPlant(c.Plant.Check, f.Correction);
        EXPECT_EQ(corrected.Check.Zone, c.LoggerZone);
        const TGenerated again = Generate(corrected, series);
        const TPlantCheck after = RunPlantCheck(again.Measured, again.Expected, corrected.Check);
        EXPECT_TRUE(after.TimeFindings.empty()) << Findings(after);
    }
}

TEST(TimeCheckZones, AZoneSetThatKeepsTheLoggersCalendarFindsNothingOnItsLocalDays) {
    for (const auto& [zone, latitude, longitude] :
         {std::tuple{"America/Denver", 39.74, -105.17}, std::tuple{"Australia/Sydney", -33.87, 151.21}}) {
        SCOPED_TRACE(zone);
        TGenPlant plant = PlantAt(latitude, longitude, 0, false);
        plant.Check.Zone = zone;
        TSeriesCase series;
        series.LoggerZone = zone;
        const TGenerated g = Generate(plant, series);
        const TPlantCheck r = RunPlantCheck(g.Measured, g.Expected, plant.Check);
        EXPECT_TRUE(r.TimeFindings.empty()) << Findings(r);
        // The day table's days are the zone's local days of the year.
        ASSERT_EQ(r.Days.size(), 365U);
        EXPECT_EQ(IsoDate(r.Days.front().Date), "2025-01-01");
        EXPECT_EQ(IsoDate(r.Days.back().Date), "2025-12-31");
    }
}
