// Curves derived for the other views: days over one day, energy per day and month, local time,
// and the shown data as CSV read back through the import.
#include "My/analysis.h"
#include "My/diagram_derived.h"
#include "diagram_fixture.h"
#include "import_test_support.h"

#include <algorithm>

using namespace sunvera;

// Feeds synthetic curves with known results through the functions that derive other views:
// splitting into days, energy per period, local time, CSV export, and the two diagrams built from
// such curves. Inputs are mostly simple lines or constants, so the expected numbers can be worked
// out by hand. X values are day numbers in UTC; local time appears only as a computed offset and
// in two extra CSV columns. The export is checked by loading the file through the import again, so
// a change to either side can break that test. The last test covers splitting and energy again at
// the level of whole diagrams, including curve order, colours, view range and legend.
TEST(SplitIntoDays, EachDayBecomesACurveOverOneDay) {
    TCurve c;
    const TDateTime day = EncodeDate(2019, 6, 1);
    FillLine(c, day + 0.25, day + 2.75, 60, [](double x) { return x; });
    // The span is two days long but touches three dates, from noon of the first to noon of the
    // third, hence three curves.
    const auto days = SplitIntoDays(c, day + 0.5, day + 2.5);
    ASSERT_EQ(days.size(), 3u);
    for (const auto& d : days) {
        EXPECT_TRUE(d->UseTime);
        EXPECT_FALSE(d->UseDate);
        for (int i = 0; i < d->Count; ++i) {
            // Every day is moved onto day number 1, so x is 1 plus the time of day and the curves
            // lie over each other. Noon becomes 1.5.
            EXPECT_GE(d->Item[i].X, 1.0);
            EXPECT_LT(d->Item[i].X, 2.0);
        }
    }
    EXPECT_NEAR(days[0]->Item[0].X, 1.5, 1e-9);
    // The line was filled with y equal to the original x, so y still tells which moment the point
    // came from.
    EXPECT_NEAR(days[0]->Item[0].Y, day + 0.5, 1e-9);
    EXPECT_NEAR(days[2]->Item[days[2]->Count - 1].X, 1.5, 1e-9);
}

TEST(EnergyPerPeriod, IntegratesKilowattsToKilowattHoursPerDayAndMonth) {
    TCurve power;
    const TDateTime day = EncodeDate(2019, 1, 30);
    // 2 kW for six hours a day over five days (30 Jan … 3 Feb), every ten minutes.
    for (int d = 0; d < 5; ++d) {
        // 36 steps of ten minutes make six hours, so each day holds 2 kW × 6 h = 12 kWh. Joining
        // one day's last point to the next day's first would add 18 h × 2 kW = 36 kWh per night.
        FillLine(power, day + d + 0.25, day + d + 0.5, 36, [](double) { return 2.0; });
    }
    const TCurve daily = EnergyPerPeriod(power, day, day + 5, false);
    ASSERT_EQ(daily.Count, 5);
    for (int d = 0; d < 5; ++d) {
        EXPECT_DOUBLE_EQ(daily.Item[d].X, day + d);
        EXPECT_NEAR(daily.Item[d].Y, 12, 1e-9);
    }
    // The nights between the days are holes and count nothing.
    const TCurve monthly = EnergyPerPeriod(power, day, day + 5, true);
    ASSERT_EQ(monthly.Count, 2);
    // A month's value sits on its first day, even though the span starts only on the 30th. January
    // gets two days, 24 kWh, and February three, 36 kWh.
    EXPECT_DOUBLE_EQ(monthly.Item[0].X, EncodeDate(2019, 1, 1));
    EXPECT_NEAR(monthly.Item[0].Y, 24, 1e-9);
    EXPECT_DOUBLE_EQ(monthly.Item[1].X, EncodeDate(2019, 2, 1));
    EXPECT_NEAR(monthly.Item[1].Y, 36, 1e-9);
}

// Local time is what the loader took the stamps for: the European change at 01:00 UTC in every zone,
// and a zone's own calendar by name.
TEST(LocalTime, AddsTheZoneAndSummerTime) {
    // Times such as 0.9 / 24 and 1.1 / 24 are 00:54 and 01:06 UTC, either side of the change. In
    // the last two rows the name wins over zone 1: Denver in July is -7 + 1 = -6, and UTC+05:30
    // stays at 5.5 because a fixed offset has no summer time.
    const struct {
        TDateTime utc;
        int zone;
        bool dst;
        const char* name;
        double hours;
    } cases[] = {
        {EncodeDate(2019, 1, 10) + 0.5, 1, true, "", 1},
        {EncodeDate(2019, 7, 10) + 0.5, 1, true, "", 2},
        {EncodeDate(2019, 7, 10) + 0.5, 1, false, "", 1},
        {EncodeDate(2019, 3, 31) + 0.9 / 24, 1, true, "", 1}, // 00:54 UTC, before the change at 01:00 UTC
        {EncodeDate(2019, 3, 31) + 1.1 / 24, 1, true, "", 2},
        {EncodeDate(2019, 10, 27) + 1.1 / 24, 1, true, "", 1},
        {EncodeDate(2019, 3, 31) + 0.9 / 24, 2, true, "", 2}, // 02:54 standard time: not yet
        {EncodeDate(2019, 3, 31) + 1.1 / 24, 2, true, "", 3},
        {EncodeDate(2019, 3, 31) + 0.9 / 24, 0, true, "", 0},
        {EncodeDate(2019, 3, 31) + 1.1 / 24, 0, true, "", 1},  // 01:06 standard time: summer time already
        {EncodeDate(2019, 10, 27) + 0.5 / 24, 2, true, "", 3}, // 00:30 UTC: summer time until 01:00 UTC
        {EncodeDate(2019, 10, 27) + 1.5 / 24, 2, true, "", 2},
        {EncodeDate(2019, 7, 10) + 0.5, -5, true, "", -4},
        {EncodeDate(2019, 7, 10) + 0.5, 1, true, "America/Denver", -6},
        {EncodeDate(2019, 7, 10) + 0.5, 1, true, "UTC+05:30", 5.5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(FormatDateTime("yyyy-mm-dd hh:nn", c.utc) + " zone " + std::to_string(c.zone) + " " + c.name);
        TCurve curve;
        curve.TimeZone = c.zone;
        curve.DaylightSaving = c.dst;
        curve.TimeZoneName = c.name;
        // The difference is in days, so 24 turns it into hours. Near day 43,000 a double resolves
        // about 2e-10 hours, which leaves room under the tolerance.
        EXPECT_NEAR((LocalTime(c.utc, curve) - c.utc) * 24, c.hours, 1e-9);
    }
}

TEST(ShownDataCsv, ReadsBackThroughTheImport) {
    TTempFolder folder;
    TCurve measured, expected;
    measured.UseDate = measured.UseTime = true;
    measured.TimeZone = 1;
    measured.DaylightSaving = true;
    const TDateTime day = EncodeDate(2019, 7, 8);
    // 72 steps over twelve hours give a point every ten minutes.
    FillLine(measured, day + 0.25, day + 0.75, 72,
             [&](double x) { return 3.25 * std::sin((x - day - 0.25) * 2 * M_PI); });
    FillLine(expected, day + 0.25, day + 0.75, 72, [&](double x) { return 1.5 + (x - day); });
    const std::string path = folder.Path("shown.csv");
    // The visible span: 8:00 to 16:00 UTC.
    const TCsvResult written = WriteShownDataCsv(path, {&measured, &expected}, {"Measured / kW", "Expected / kW"},
                                                 day + 8.0 / 24, day + 16.0 / 24);
    ASSERT_TRUE(written.Ok) << written.Error;
    // Eight hours hold 48 ten-minute steps, and both ends of the span are written, which makes 49
    // rows.
    EXPECT_EQ(written.Rows, 49);
    const std::string text = ReadBytes(path);
    EXPECT_EQ(text.substr(0, text.find('\n')),
              "Date (UTC);Time (UTC);Measured / kW;Expected / kW;Date (local);Time (local)");
    EXPECT_NE(text.find("\n2019-07-08;12:00:00;"), std::string::npos);
    EXPECT_NE(text.find(";2019-07-08;14:00:00\n"), std::string::npos) << "local summer time is UTC + 2";
    EXPECT_EQ(text.find(','), std::string::npos) << "a point decimal, no commas";

    for (int column = 0; column < 2; ++column) {
        SCOPED_TRACE(column);
        TCurve back = Analysed(path);
        ASSERT_GE(back.ValueColumn.size(), 2u);
        // The import offers the value columns it recognised; each pass picks one of the two and
        // loads the file afresh.
        back.YColumn = back.ValueColumn[static_cast<size_t>(column)];
        // The file's first stamp columns are already UTC, so zone 0 without summer time makes the
        // requested shift to UTC zero.
        back.TimeZone = 0;
        back.DaylightSaving = false;
        back.ShiftTimeToUTC = true;
        ASSERT_EQ(Load(back), 0);
        ASSERT_EQ(back.Count, 49);
        const TCurve& source = column == 0 ? measured : expected;
        for (int i = 0; i < back.Count; ++i) {
            const double x = back.Item[i].X;
            EXPECT_NEAR(x, day + 8.0 / 24 + i * (1.0 / 144), 1.0 / 86400);
            // The source is asked for its value at the x read back, not at the same index: the
            // curve starts at 6:00, so row 0 matches its point 12.
            EXPECT_NEAR(back.Item[i].Y, source.Y(x), 1e-5);
        }
    }
}

// A value far beyond a plant's is written whole in its digits, never as the unwritten bytes of a buffer.
TEST(ShownDataCsv, WritesHugeValuesInTheirDigits) {
    TTempFolder folder;
    TCurve huge;
    Fill(huge, {{1, 1e70}, {2, -1e300}});
    const std::string path = folder.Path("huge.csv");
    ASSERT_TRUE(WriteShownDataCsv(path, {&huge}, {"Measured / kW"}, 0, 3).Ok);
    const std::string text = ReadBytes(path);
    // Only line ends and printable ASCII pass. Bytes from 0x80 up fail whether char is signed or
    // not.
    EXPECT_TRUE(std::all_of(text.begin(), text.end(),
                            [](char c) { return c == '\n' || c == '\r' || (c >= 0x20 && c < 0x7F); }));
    // The exact digits of the doubles nearest to 1e70 and -1e300: 71 and 301 digits before the point.
    EXPECT_NE(text.find(";10000000000000000725314363815292351261583744096465219555182101554790400;"), std::string::npos)
        << text;
    EXPECT_NE(
        text.find(
            ";-10000000000000000525047602552044202487044685811081591549158541155118024579889081957863713750804478"),
        std::string::npos);
}

TEST(ShownDataCsv, RefusesAnEmptyCurveAndAnUnwritableFile) {
    TCurve empty;
    // The curve has no points, so the export must refuse it whatever the path.
    EXPECT_FALSE(WriteShownDataCsv("/tmp/never.csv", {&empty}, {}, 0, 1).Ok);
    TCurve one;
    // Both points lie inside the span 0 to 3, so here only the missing folder can cause the
    // failure.
    Fill(one, {{1, 1}, {2, 2}});
    const TCsvResult r = WriteShownDataCsv("/nonexistent-folder/x.csv", {&one}, {}, 0, 3);
    EXPECT_FALSE(r.Ok);
    EXPECT_NE(r.Error.find("/nonexistent-folder/x.csv"), std::string::npos);
}

TEST(DerivedViews, DaysOverOneDayAndEnergyBarsOfTheSpan) {
    TCurve measured, expected;
    measured.UseDate = measured.UseTime = true;
    measured.Color = clBlue;
    expected.Color = clRed;
    const TDateTime day = EncodeDate(2019, 6, 1);
    // 96 steps a day are quarter hours. The sine turns negative late in the day and is cut to 0.
    FillLine(measured, day, day + 4, 4 * 96, [](double x) { return std::max(0.0, std::sin((x - std::floor(x)) * 6)); });
    FillLine(expected, day, day + 4, 4 * 96, [](double) { return 1.0; });
    TDiagram source;
    source.Add(&measured);
    source.Add(&expected);
    source.UseCurve = &measured;
    source.YAxisTitle = "Power / kW";
    // Passed to both fills and declared before both diagrams, so it is destroyed after them.
    std::vector<std::unique_ptr<TCurve>> curves;

    TDiagram days;
    FillDays24hDiagram(source, {"Measured", "Expected"}, day + 1, day + 3, days, curves);
    // Two days and the first point of the third of each curve; expected first, measured above.
    ASSERT_EQ(days.CurveCount, 6);
    // The expected days share one colour; only the measured ones are graded from light to dark,
    // and the last keeps the full clBlue.
    EXPECT_EQ(days.CurveNo[0]->Color, days.CurveNo[1]->Color);
    // Indices 0 to 2 are expected days and 3 to 5 measured ones. The source used the measured
    // curve, so its first day takes that role here.
    EXPECT_EQ(days.UseCurve, days.CurveNo[3]);
    EXPECT_NE(days.CurveNo[3]->Color, days.CurveNo[5]->Color) << "early days lighter than late ones";
    EXPECT_EQ(days.CurveNo[5]->Color, clBlue);
    EXPECT_TRUE(days.ViewSet);
    // The view from 1 to 2 is the single day onto which SplitIntoDays moves its points.
    EXPECT_EQ(days.ViewXanf, 1);
    EXPECT_EQ(days.ViewXend, 2);
    ASSERT_EQ(days.Legend.size(), 2u);
    EXPECT_EQ(days.Legend[1].Text, "Measured, 2019-06-02 light … 2019-06-04 dark");

    TDiagram energy;
    FillEnergyDiagram(source, {"Measured", "Expected"}, day, day + 4, energy, curves);
    ASSERT_EQ(energy.CurveCount, 2);
    EXPECT_TRUE(energy.Bars);
    EXPECT_EQ(energy.YAxisTitle, "Energy / kWh");
    // The point at midnight ending the span opens no fifth bar.
    EXPECT_EQ(energy.UseCurve->Count, 4);
    // Here the measured curve comes first and the expected one second, unlike in the day view; 1
    // kW over 24 h gives 24 kWh.
    EXPECT_NEAR(energy.CurveNo[1]->Item[0].Y, 24, 1e-6) << "1 kW all day";
    EXPECT_DOUBLE_EQ(energy.ViewXanf, day);
    EXPECT_DOUBLE_EQ(energy.ViewXend, day + 4);
    EXPECT_EQ(energy.Legend[0].Text, "Measured, kWh per day");
}
