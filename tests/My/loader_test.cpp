// Curve loader: time zones and daylight saving, date and time parts, spacing, growth, and the
// equality with a plain reading; the date search in texts.
#include "My/fields.h"
#include "My/files.h"
#include "My/loader.h"
#include "My/text.h"
#include "import_test_support.h"
#include "recording_messages.h"

#include <gtest/gtest.h>

using namespace sunvera;

namespace {
std::string Fixture(const std::string& name) {
    return ImportFixture("loader", name);
}
} // namespace

// Analysed finds the columns and each case then sets the clock. For UTC the zone comes off the
// written time, and one more hour in summer: 12:00 on 8 July in zone 1 is 12 - 1 - 1 = 10:00, and
// in zone -5 without daylight saving 12 + 5 = 17:00. With ShiftTimeToUTC off, just the summer hour
// comes off.
TEST(LoadFromCSVFile, ShiftsLocalTimesByZoneAndDaylightSaving) {
    struct Case {
        const char* file;
        std::int32_t timeZone;
        bool daylightSaving;
        bool shiftToUTC;
        std::vector<std::string> stamps;
    };
    // In the October file the order of the lines decides: the first 02:30 is still summer time and
    // gives 02:30 - 2 h = 00:30 UTC, the second is standard time and gives 01:30. In March the
    // second hour comes off from 03:00 on, so the expected stamps go back from 01:30 to 01:00;
    // points stay in file order and are not sorted.
    const Case cases[] = {
        {"summer_and_winter.csv", 1, true, true, {"2019-01-08 11:00:00", "2019-07-08 10:00:00"}},
        // standard local time: summer one hour earlier than written, winter unchanged
        {"summer_and_winter.csv", 1, true, false, {"2019-01-08 12:00:00", "2019-07-08 11:00:00"}},
        {"summer_and_winter.csv", 1, false, true, {"2019-01-08 11:00:00", "2019-07-08 11:00:00"}},
        {"summer_and_winter.csv", -5, false, true, {"2019-01-08 17:00:00", "2019-07-08 17:00:00"}},
        {"summer_and_winter.csv", 0, true, true, {"2019-01-08 12:00:00", "2019-07-08 11:00:00"}},
        // 31 March 2019: daylight saving starts at 03:00 local
        {"dst_march_start.csv",
         1,
         true,
         true,
         {"2019-03-31 00:30:00", "2019-03-31 01:30:00", "2019-03-31 01:00:00", "2019-03-31 01:30:00"}},
        // 27 October 2019: 02:00-03:00 is written twice, the second pass is standard time
        {"dst_october_double_hour.csv",
         1,
         true,
         true,
         {"2019-10-26 23:30:00", "2019-10-27 00:00:00", "2019-10-27 00:30:00", "2019-10-27 01:00:00",
          "2019-10-27 01:30:00", "2019-10-27 02:00:00"}},
        // hourly values: the stamp 02:00 written twice
        {"dst_october_hourly.csv",
         1,
         true,
         true,
         {"2019-10-26 23:00:00", "2019-10-27 00:00:00", "2019-10-27 01:00:00", "2019-10-27 02:00:00",
          "2019-10-27 03:00:00"}},
        {"dst_october_double_hour.csv",
         1,
         true,
         false,
         {"2019-10-27 00:30:00", "2019-10-27 01:00:00", "2019-10-27 01:30:00", "2019-10-27 02:00:00",
          "2019-10-27 02:30:00", "2019-10-27 03:00:00"}},
        // only dates (daily values): no shift at all
        {"daily_values.csv",
         1,
         true,
         true,
         {"2019-07-01 00:00:00", "2019-07-02 00:00:00", "2019-07-03 00:00:00", "2019-07-04 00:00:00",
          "2019-07-05 00:00:00", "2019-07-06 00:00:00", "2019-07-07 00:00:00"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " zone " + std::to_string(c.timeZone) + (c.daylightSaving ? " dst" : "") +
                     (c.shiftToUTC ? " utc" : " local"));
        TRecordingMessages messages;
        TCurve curve = Analysed(Fixture(c.file));
        curve.TimeZone = c.timeZone;
        curve.DaylightSaving = c.daylightSaving;
        curve.ShiftTimeToUTC = c.shiftToUTC;
        EXPECT_EQ(Load(curve), 0);
        EXPECT_EQ(Stamps(curve), c.stamps);
        EXPECT_TRUE(curve.OK);
        EXPECT_TRUE(messages.Messages.empty());
    }
}

TEST(LoadFromCSVFile, ReadsValuesWithDecimalCommaQuotesAndTabs) {
    TCurve c = Analysed(Fixture("tabs_and_quotes.txt"));
    c.TimeZone = 2;
    c.DaylightSaving = false;
    c.ShiftTimeToUTC = true;
    EXPECT_EQ(c.FirstBodyRow, 2);
    EXPECT_EQ(Load(c), 0);
    EXPECT_EQ(Stamps(c), (std::vector<std::string>{"2019-07-08 08:00:00", "2019-07-08 09:00:00", "2019-07-08 10:00:00",
                                                   "2019-07-08 11:00:00"}));
    EXPECT_EQ(Ys(c), (std::vector<double>{10.5, 11.5, 12.5, 13.5}));
    for (std::int32_t i = 0; i < c.Count; ++i) {
        EXPECT_TRUE(c.Item[static_cast<std::size_t>(i)].Valid);
    }
}

TEST(LoadFromCSVFile, BuildsTimesFromSeparateDateAndTimeParts) {
    TCurve c = Analysed(Fixture("separate_date_parts.txt"));
    ASSERT_EQ(c.FirstBodyRow, 2);
    // The parts are assigned after the analysis, column by column. Zone 0 without daylight saving
    // makes the shift to UTC a shift of nothing, so the stamps are the parts as written, the leap
    // day 29 February 2016 among them.
    c.YearColumn = 1;
    c.MonthColumn = 2;
    c.DayColumn = 3;
    c.HourColumn = 4;
    c.MinuteColumn = 5;
    c.YColumn = 6;
    c.UseDate = c.UseTime = true;
    c.TimeZone = 0;
    c.DaylightSaving = false;
    c.ShiftTimeToUTC = true;
    EXPECT_EQ(Load(c), 0);
    EXPECT_EQ(Stamps(c), (std::vector<std::string>{"2016-01-01 00:00:00", "2016-01-01 00:01:00", "2016-01-01 12:30:00",
                                                   "2016-02-29 23:59:00"}));
    EXPECT_EQ(Ys(c), (std::vector<double>{-1.8, -1.7, 579.1, 3.5}));
}

TEST(LoadFromCSVFile, AddsTheDateToFilesWithTimesOnly) {
    TDateTime day = 0;
    ASSERT_TRUE(DateContained("pv_2019-07-08_site3", day));
    TCurve c = Analysed(Fixture("times_only.csv"));
    ASSERT_EQ(c.DateColumn, 0);
    c.UseDate = true; // as the import sets it after the date question
    // The added date also decides on daylight saving: in July two hours come off in zone 1, so the
    // first stamp, 04:30 UTC, is 06:30 on the local clock.
    c.DateToAdd = day;
    c.TimeZone = 1;
    c.DaylightSaving = true;
    c.ShiftTimeToUTC = true;
    EXPECT_EQ(Load(c), 0);
    ASSERT_EQ(c.Count, 6);
    EXPECT_EQ(Stamp(c.Item[0].X), "2019-07-08 04:30:00");
    EXPECT_EQ(Stamp(c.Item[5].X), "2019-07-08 09:30:00");
}

TEST(LoadFromCSVFile, ReadsXYPairsWithoutTimes) {
    TCurve c = Analysed(Fixture("xy_pairs.txt"));
    c.XColumn = 1;
    c.YColumn = 2;
    EXPECT_EQ(Load(c), 0);
    ASSERT_EQ(c.Count, 3);
    EXPECT_EQ(c.Item[1].X, 0.5);
    EXPECT_EQ(c.Item[1].Y, 0.96);
}

TEST(LoadFromCSVFile, KeepsPointsAtLeastMinTimeStepsApart) {
    struct Case {
        std::int32_t minTimeSteps;
        std::vector<std::string> stamps;
    };
    // Distances are measured from the last point kept, not from the line before. With lines ten
    // seconds apart and a minimum of 25, the points 10 and 20 seconds on are dropped and the one
    // 30 seconds on is kept; against the previous line, 10 seconds would never reach 25 and
    // nothing would follow the first point.
    const Case cases[] = {
        {60, {"2019-07-08 12:00:00", "2019-07-08 12:01:00", "2019-07-08 12:02:00"}},
        {25,
         {"2019-07-08 12:00:00", "2019-07-08 12:00:30", "2019-07-08 12:01:00", "2019-07-08 12:01:30",
          "2019-07-08 12:02:00", "2019-07-08 12:02:30"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.minTimeSteps);
        TCurve curve = Analysed(Fixture("ten_second_steps.csv"));
        curve.TimeZone = 0;
        curve.DaylightSaving = false;
        curve.ShiftTimeToUTC = true;
        curve.MinTimeSteps = c.minTimeSteps;
        EXPECT_EQ(Load(curve), 0);
        EXPECT_EQ(Stamps(curve), c.stamps);
    }
}

TEST(LoadFromCSVFile, GrowsThePointArrayInStepsOfHundred) {
    TTempFolder folder;
    std::string text;
    for (int i = 0; i < 250; ++i) {
        text += std::to_string(i) + " " + std::to_string(i * 2) + "\n";
    }
    for (const int lines : {0, 250}) {
        SCOPED_TRACE(lines);
        TCurve c;
        c.Path = folder.Write("xy.txt", lines == 0 ? "x y\n" : text);
        c.Separators = "; \t";
        c.FirstBodyRow = lines == 0 ? 2 : 1;
        c.NumberOfColumnsInBody = 2;
        c.NumberOfValueColumns = 2;
        EXPECT_EQ(Load(c), 0);
        EXPECT_EQ(c.Count, lines);
        // Item.size() is the room allocated, not the number of points: 250 points need three steps
        // of 100, and 100 are there even for none. Loops over the points must therefore stop at
        // Count.
        EXPECT_EQ(c.Item.size(), lines == 0 ? 100U : 300U);
        EXPECT_EQ(c.OK, lines > 0);
    }
}

TEST(LoadFromCSVFile, GivesThePointsOfAStraightforwardReading) {
    for (const char* file :
         {"dst_october_double_hour.csv", "tabs_and_quotes.txt", "summer_and_winter.csv", "no_final_line_break.csv"}) {
        SCOPED_TRACE(file);
        TCurve c = Analysed(Fixture(file));
        c.TimeZone = 1;
        // Without daylight saving the shift is the same for each line, which is why the plain
        // reading can take off a fixed 1 / 24 of a day.
        c.DaylightSaving = false;
        c.ShiftTimeToUTC = true;
        ASSERT_EQ(Load(c), 0);
        TTextReader reader(Fixture(file));
        std::string line;
        for (int i = 1; i < c.FirstBodyRow; ++i) {
            reader.ReadLine(line);
        }
        std::int32_t index = 0;
        while (reader.ReadLine(line)) {
            std::string rest = CutSurroundingSpaces(line);
            double x = 0, y = 0;
            for (int field = 1; !rest.empty(); ++field) {
                std::string word = TrimSpacesAndQuotes(GetFirstWordUntilSeparators(rest, c.Separators));
                DeleteChar('"', word);
                std::int32_t a = 0, b = 0, d = 0;
                if (field == c.DateColumn && IsDate(word, a, b, d)) {
                    x += EncodeDate(a, b, d);
                }
                if (field == c.TimeColumn && IsTime(word, a, b, d)) {
                    x += EncodeTime(a, b, d, 0);
                }
                if (field == c.YColumn) {
                    EXPECT_EQ(ParseNumber(word, y), 0) << word;
                }
            }
            // Item can have spare room beyond Count, so an index too high could still find an
            // element. This check stops the test before such an unused point is compared.
            ASSERT_LT(index, c.Count);
            // The doubles must be equal, not just close. Date plus time, then minus 1 / 24, is the
            // order of the sum here, and another order may round differently.
            EXPECT_EQ(c.Item[static_cast<std::size_t>(index)].X, x - 1 / 24.0);
            EXPECT_EQ(c.Item[static_cast<std::size_t>(index)].Y, y);
            ++index;
        }
        EXPECT_EQ(index, c.Count);
    }
}

TEST(DateContained, FindsADateInsideAText) {
    struct Case {
        const char* text;
        bool found;
        const char* date;
    };
    // Longer windows are tried before shorter ones, so a full date of ten characters wins over a
    // part of it. 1.2.2020 needs 8 characters and is read day first.
    const Case cases[] = {
        {"pv_2019-07-08_site3", true, "2019-07-08 00:00:00"},
        {"20190708.csv", true, "2019-07-08 00:00:00"}, // compact form
        {"  08.07.2019  ", true, "2019-07-08 00:00:00"},
        {"log 1.2.2020 x", true, "2020-02-01 00:00:00"}, // a window of 8
        {"20190708", false, ""},                         // shorter than 10 characters
        {"no date in this name", false, ""},
        {"pv_2019-02-30_x.csv", true, "2019-02-03 00:00:00"}, // 30 February fails, the window of 9 reads 2019-02-3
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TDateTime date = -1;
        EXPECT_EQ(DateContained(c.text, date), c.found);
        if (c.found) {
            EXPECT_EQ(Stamp(date), c.date);
        }
    }
}
