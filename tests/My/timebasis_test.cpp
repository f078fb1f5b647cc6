// The time basis: local times of the covered zones against the zone database, by the clock and through
// the file import; the European rule of the old settings against the zones that keep it; the texts of a
// basis and the old settings that come nearest.
#include "My/curve.h"
#include "My/timebasis.h"
#include "import_test_support.h"
#include "zone_cases.h"

#include <gtest/gtest.h>

using namespace sunvera;

namespace {

// One millisecond as a fraction of a day, the unit of TDateTime. Comparisons allow this much
// because fractions of a day are rounded in a double.
constexpr double Ms = 1.0 / 86'400'000;

// Kind and name are set directly, so the clock tests do not depend on TimeBasisFromText.
TTimeBasis Zone(const std::string& name) {
    TTimeBasis b;
    b.Kind = TTimeBasis::TKind::Zone;
    b.Zone = name;
    return b;
}

TDateTime At(std::int64_t seconds) {
    return DateTimeOfUnixSeconds(seconds);
}

std::string Trace(const TZoneYears& z, const TZoneCase& c) {
    return std::string(z.Zone) + " " + StampText(c.LocalSeconds) + (c.SecondPass ? " second pass" : "") +
           (c.Missing ? " missing" : "");
}

} // namespace

TEST(TClock, EveryLocalTimeOfTheCoveredZonesIsTheDatabasesUTC) {
    for (const TZoneYears& z : CoveredZones()) {
        // One clock serves all the cases of a zone, so whatever it keeps from one call to the next
        // is tested too.
        TClock clock(Zone(z.Zone));
        const std::vector<TZoneCase> cases = ZoneCases(z, true);
        ASSERT_GE(cases.size(), 96U * 2) << z.Zone; // two ordinary days a year at least
        for (const TZoneCase& c : cases) {
            SCOPED_TRACE(Trace(z, c));
            EXPECT_NEAR(clock.ToUTC(At(c.LocalSeconds), c.SecondPass), At(c.UTCSeconds), Ms);
            // A local time skipped by the clock change still converts to a UTC, but that instant
            // has another local time, so the way back is checked just for times that exist.
            if (!c.Missing) {
                EXPECT_NEAR(clock.ToLocal(At(c.UTCSeconds)), At(c.LocalSeconds), Ms);
            }
        }
    }
}

TEST(TClock, TheOldDaylightSavingSwitchIsTheEuropeanRuleChangingAt0100UTC) {
    // The European zones keep the rule; the switch on an hour offset gives their clocks in every zone.
    const struct {
        int Hours;
        const char* Zone;
    } cases[] = {{0, "Europe/London"}, {1, "Europe/Berlin"}, {2, "Europe/Helsinki"}};
    for (const auto& e : cases) {
        TClock legacy(LegacyTimeBasis(e.Hours, true));
        for (const int year : {1999, 2019, 2024}) {
            // The same year as first and last limits the cases to that one year.
            for (const TZoneCase& c : ZoneCases({e.Zone, year, year}, true)) {
                SCOPED_TRACE(std::string(e.Zone) + " " + StampText(c.LocalSeconds) + (c.SecondPass ? " second" : ""));
                EXPECT_NEAR(legacy.ToUTC(At(c.LocalSeconds), c.SecondPass), At(c.UTCSeconds), Ms);
            }
        }
    }
    // UTC+2: 31 March 2019 03:00–04:00 local is missing, 27 October 03:00–04:00 doubled (not 02:00–03:00).
    TClock east(LegacyTimeBasis(2, true));
    // 02:30 is still winter time, UTC+2, hence 00:30 UTC. At 04:00 the offset is already three
    // hours, which gives 01:00 UTC, the moment of the change.
    EXPECT_NEAR(east.ToUTC(EncodeDate(2019, 3, 31) + 2.5 / 24), EncodeDate(2019, 3, 31) + 0.5 / 24, Ms);
    EXPECT_NEAR(east.ToUTC(EncodeDate(2019, 3, 31) + 4.0 / 24), EncodeDate(2019, 3, 31) + 1.0 / 24, Ms);
    EXPECT_NEAR(east.ToUTC(EncodeDate(2019, 10, 27) + 3.5 / 24), EncodeDate(2019, 10, 27) + 0.5 / 24, Ms);
    // Doubled speaks of the conversion just made, so it has to be asked before the next one. 03:30
    // occurs twice: first at UTC+3, which is 00:30 UTC, and again at UTC+2, which is 01:30 UTC.
    EXPECT_TRUE(east.Doubled());
    EXPECT_NEAR(east.ToUTC(EncodeDate(2019, 10, 27) + 3.5 / 24, true), EncodeDate(2019, 10, 27) + 1.5 / 24, Ms);
}

TEST(LoadFromCSVFile, EveryLocalTimeOfTheCoveredZonesReadsToTheDatabasesUTC) {
    TTempFolder folder;
    for (const TZoneYears& z : CoveredZones()) {
        SCOPED_TRACE(z.Zone);
        const std::vector<TZoneCase> cases = ZoneCases(z, false);
        TCurve curve =
            Analysed(folder.Write(std::string("zone_") + std::to_string(z.FirstYear) + ".csv", ZoneCaseFile(cases)));
        // The zone must be set between the analysis and the load, since it is the load that shifts
        // the times to UTC.
        curve.TimeZoneName = z.Zone;
        curve.ShiftTimeToUTC = true;
        ASSERT_EQ(Load(curve), 0);
        // A dropped or added row would pair each later point with the wrong case, so the count is
        // settled before the points are compared.
        ASSERT_EQ(curve.Count, static_cast<std::int32_t>(cases.size()));
        for (std::size_t i = 0; i < cases.size(); ++i) {
            SCOPED_TRACE(Trace(z, cases[i]));
            EXPECT_NEAR(curve.Item[i].X, At(cases[i].UTCSeconds), Ms);
        }
    }
}

TEST(TimeBasisFromText, ReadsZonesOffsetsAndTheEuropeanRule) {
    // Writing the basis back shows the normal form: zone names take the spelling of the database,
    // offsets two digits each for hours and minutes. The bytes E2 88 92 are the typographic minus
    // sign; the literal is split after them because a hex escape would swallow the digits of
    // "07:00". The ending EU belongs to an offset and is refused after a zone name.
    const struct {
        const char* Text;
        bool OK;
        const char* Written; // TimeBasisText of what was read, or the error
    } cases[] = {
        {"America/Denver", true, "America/Denver"},
        {"  asia/kolkata ", true, "Asia/Kolkata"},
        {"UTC", true, "UTC"},
        {"Z", true, "UTC"},
        {"UTC+5:30", true, "UTC+05:30"},
        {"UTC\xE2\x88\x92"
         "07:00",
         true, "UTC-07:00"},
        {"+0545", true, "UTC+05:45"},
        {"GMT-3:30", true, "UTC-03:30"},
        {"UTC+01:00 EU", true, "UTC+01:00 EU"},
        {"UTC+24:30", false, "Unknown time zone \"UTC+24:30\"."},
        {"UTC+05:75", false, "Unknown time zone \"UTC+05:75\"."},
        {"Europe/Berln", false, "Unknown time zone \"Europe/Berln\"."},
        {"Europe/Berlin EU", false, "Unknown time zone \"Europe/Berlin EU\"."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Text);
        TTimeBasis b;
        std::string error;
        ASSERT_EQ(TimeBasisFromText(c.Text, b, error), c.OK);
        EXPECT_EQ(c.OK ? TimeBasisText(b) : error, c.Written);
    }
}

TEST(LegacySettings, TheOldKeysComeAsNearAsTheyGo) {
    // Hours is the standard offset, not the summer one: -7 for Denver. The flag says just that the
    // zone changes its clocks; Sydney gets it too, although its summer falls in the other half of
    // the year.
    const struct {
        TTimeBasis Basis;
        std::int32_t Hours;
        bool DaylightSaving;
    } cases[] = {
        {Zone("America/Denver"), -7, true},    {Zone("Australia/Sydney"), 10, true},
        {Zone("Asia/Tokyo"), 9, false},        {Zone("Europe/London"), 0, true},
        {LegacyTimeBasis(-5, true), -5, true}, {LegacyTimeBasis(3, false), 3, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(TimeBasisText(c.Basis));
        // No zone has an offset of 99 hours, so a value left unset would show.
        std::int32_t hours = 99;
        bool daylightSaving = false;
        LegacySettings(c.Basis, hours, daylightSaving);
        EXPECT_EQ(hours, c.Hours);
        EXPECT_EQ(daylightSaving, c.DaylightSaving);
        // Read back through the settings, a zone counts over the old keys.
        EXPECT_EQ(TimeBasisOf(hours, daylightSaving, TimeBasisText(c.Basis)), c.Basis);
    }
    EXPECT_EQ(TimeBasisOf(1, true, "Narnia/Cair_Paravel"), LegacyTimeBasis(1, true)) << "an unknown name: the old keys";
}

TEST(TzDataVersion, NamesTheSystemsData) {
    const std::string v = TzDataVersion();
    ASSERT_EQ(v.size(), 5U) << v; // "2025b"
    // Comparing as text is enough, since years of four digits sort as their numbers do.
    EXPECT_GE(v.substr(0, 4), "2020");
    EXPECT_FALSE(ZoneNames().empty());
    // The two iterators come from separate calls, which requires ZoneNames to hand out the same
    // list each time.
    EXPECT_TRUE(std::is_sorted(ZoneNames().begin(), ZoneNames().end()));
}
