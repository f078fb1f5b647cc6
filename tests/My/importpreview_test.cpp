// The import preview's state: detection, each change parsed at once, and the import with the choices.
#include "My/importpreview.h"

#include "My/datetime.h"
#include "My/layouttext.h"

#include <gtest/gtest.h>
#include <string>

using namespace sunvera;

namespace {

// Takes names from the preview folder of the test data. Tests on the layouts and short folders
// build their paths themselves.
std::string Data(const std::string& name) {
    return std::string(TEST_DATA_DIR) + "/preview/" + name;
}

// A time is a count of days with the time of day as its fraction, so the tests compare with a
// tolerance of 1e-8, which is a little under a millisecond.
TDateTime At(int year, int month, int day, int hour, int minute) {
    return EncodeDate(year, month, day) + EncodeTime(hour, minute, 0, 0);
}

// Opens a fixture in UTC without daylight saving, so local times are UTC times.
TImportPreview Opened(const std::string& name) {
    TImportPreview p;
    // A function that returns a value cannot use ASSERT, so a failed Open is recorded here and the
    // test still goes on with the preview it gets.
    EXPECT_TRUE(p.Open(Data(name), 0, false)) << p.Error();
    return p;
}

// Reads the file with the preview's present choices, so what it returns can be held against the
// rows the preview showed. With toKilowatt false, power comes out in W. Status 0 means the load
// succeeded.
TCurve Loaded(const TImportPreview& p, bool toKilowatt = false) {
    TCurve c;
    c.ShiftTimeToUTC = true;
    const TImportLoad load = p.Load(c, toKilowatt);
    EXPECT_EQ(load.Status, 0);
    return c;
}

} // namespace

TEST(TImportPreview, ShowsTheFirstLinesWithRolesAndSkippedLines) {
    TImportPreview p = Opened("semicolon_decimal_comma_undecided_dates.csv");
    ASSERT_EQ(p.Lines().size(), 6U);
    // Lines and rows count from 0 and include the heading, while columns count from 1. So
    // Rows()[1] is the first data line here, and Role(1) is the leftmost column.
    EXPECT_EQ(p.Lines()[0], "Date;Time;Power [W];State");
    EXPECT_EQ(p.Role(1), TColumnRole::Date);
    EXPECT_EQ(p.Role(2), TColumnRole::Time);
    EXPECT_EQ(p.Role(3), TColumnRole::Value);
    EXPECT_EQ(p.Role(4), TColumnRole::Ignored);
    EXPECT_EQ(p.Choices().Unit, TValueUnit::W);
    EXPECT_EQ(p.Rows()[0].Reason, "heading");
    // Columns, roles and unit are already found, but the order of day and month is open. Until it
    // is chosen no time can be formed, so the data row stays unread and the layout for the import
    // is refused with status 1.
    EXPECT_EQ(p.Problem(), "Choose the order of the dates.");
    EXPECT_FALSE(p.Rows()[1].Read);
    EXPECT_EQ(p.ImportLayout().Status, 1);
}

TEST(TImportPreview, DateOrderDecimalMarkAndMissingValueTakeEffectAtOnce) {
    TImportPreview p = Opened("semicolon_decimal_comma_undecided_dates.csv");
    // The same row is checked under both orders: month first gives 4 March, day first further down
    // gives 3 April. No reopening lies between, so a setter must parse the rows again itself.
    p.SetDateOrder(TDateOrder::MDY);
    ASSERT_TRUE(p.Problem().empty());
    ASSERT_TRUE(p.Rows()[1].Read);
    EXPECT_NEAR(p.Rows()[1].Time, At(2024, 3, 4, 10, 0), 1e-8);
    EXPECT_DOUBLE_EQ(p.Rows()[1].Value, 1234.5);
    EXPECT_FALSE(p.Rows()[4].Read) << "\"1.402,5\" is no number without a decimal mark";
    // With the comma named as decimal mark, the point in "1.402,5" can only group thousands, and
    // the row turns from unread into 1402.5.
    p.SetDecimalMark(',');
    ASSERT_TRUE(p.Rows()[4].Read);
    EXPECT_DOUBLE_EQ(p.Rows()[4].Value, 1402.5);
    p.SetDateOrder(TDateOrder::DMY);
    EXPECT_NEAR(p.Rows()[1].Time, At(2024, 4, 3, 10, 0), 1e-8);
    EXPECT_TRUE(p.Rows()[3].Read);
    // Row 3 was readable just before, since -1 is a valid number. Listing it as a missing value
    // turns the row into a gap, and the list is separated by blanks.
    p.SetMissingValues("-1 n/a");
    EXPECT_FALSE(p.Rows()[3].Read);
    EXPECT_EQ(p.Rows()[3].Reason, "no value (gap)");
    EXPECT_EQ(p.MissingValuesText(), "-1 n/a");

    const TCurve c = Loaded(p);
    // The gap in row 3 yields no point, so the later points move up: rows 1, 2 and 4 become items
    // 0, 1 and 2. That is why item 2 holds the 1402.5 of row 4.
    ASSERT_EQ(c.Count, 4);
    EXPECT_NEAR(c.Item[2].X, At(2024, 4, 3, 10, 15), 1e-8);
    EXPECT_DOUBLE_EQ(c.Item[2].Y, 1402.5);
}

TEST(TImportPreview, KeyOfALongFileChoosesTheSeries) {
    TImportPreview p = Opened("long_format_three_sensors.csv");
    EXPECT_EQ(p.Role(2), TColumnRole::Key);
    EXPECT_EQ(p.Role(1), TColumnRole::DateTime);
    ASSERT_EQ(p.Choices().Layout.Keys.size(), 3U);
    // Without a choice by the user the key is already set to one of the three found. Rows of the
    // other series stay listed but unread, with their own key in the reason.
    EXPECT_EQ(p.Choices().Key, "inverter1");
    EXPECT_TRUE(p.Rows()[1].Read);
    EXPECT_EQ(p.Rows()[2].Reason, "other series (inverter2)");
    // Changing the key swaps which rows count: row 1 belongs to inverter1 and row 2 to inverter2,
    // so their read states trade places.
    p.SetKey("inverter2");
    EXPECT_FALSE(p.Rows()[1].Read);
    EXPECT_TRUE(p.Rows()[2].Read);
    p.SetMissingValues("-1");
    // The unit describes the file, while the argument of Load picks the result. Values in kW
    // loaded as W are multiplied by 1000, so 1.4 in the file becomes 1400.
    p.SetUnit(TValueUnit::kW);
    const TCurve c = Loaded(p);
    ASSERT_EQ(c.Count, 2) << "10:15 holds the missing value";
    EXPECT_DOUBLE_EQ(c.Item[0].Y, 1400.0) << "kW read into W";
    EXPECT_NEAR(c.Item[1].X, At(2024, 6, 1, 10, 30), 1e-8);
}

TEST(TImportPreview, SeparatorAndRolesGivenByHandReadAFileTheDetectionCannot) {
    TImportPreview p = Opened("pipe_separated.txt");
    EXPECT_FALSE(p.Problem().empty());
    // The separator comes first, because columns 1 and 2 exist to be given roles only once the
    // lines are split. Row 0 is already data here, and Fields counts from 0, so Fields[1] is
    // column 2.
    p.SetSeparator('|');
    ASSERT_EQ(p.Columns(), 3);
    EXPECT_EQ(p.Rows()[0].Fields[1], "500");
    p.SetRole(1, TColumnRole::DateTime);
    p.SetValueColumn(2);
    p.SetDateOrder(TDateOrder::YMD);
    ASSERT_TRUE(p.Problem().empty()) << p.Problem();
    // Kilowatts are asked for, but no unit was set for this file. Values of unknown unit must not
    // be scaled, so 530 stays 530.
    const TCurve c = Loaded(p, true);
    ASSERT_EQ(c.Count, 4);
    EXPECT_NEAR(c.Item[3].X, At(2024, 6, 1, 10, 3), 1e-8);
    EXPECT_DOUBLE_EQ(c.Item[3].Y, 530.0) << "as written";
}

TEST(TImportPreview, TimeZoneAndFirstDataLineChangeTheTimesAndLinesRead) {
    TImportPreview p = Opened("long_format_three_sensors.csv");
    // The file's times are now local times two hours ahead of UTC, so 10:00 becomes 8:00 UTC.
    p.SetTimeZone(2, false);
    EXPECT_NEAR(p.Rows()[1].Time, At(2024, 6, 1, 8, 0), 1e-8);
    p.SetFirstDataLine(5);
    EXPECT_EQ(p.Rows()[1].Reason, "above the first data line");
    EXPECT_EQ(Loaded(p).Count, 2);
}

// A zone by name counts over the hours and the switch, in the preview and through the one-line text.
TEST(LayoutText, AZoneByNameReadsTheTimesAndSurvivesTheText) {
    TImportPreview p = Opened("long_format_three_sensors.csv");
    // The zone name wins over the offset of 2 hours: with the offset 10:00 would be 8:00 UTC, but
    // Denver in June is six hours behind, which gives 16:00 UTC.
    p.SetTimeZone(2, false, "America/Denver");
    EXPECT_NEAR(p.Rows()[1].Time, At(2024, 6, 1, 16, 0), 1e-8) << "10:00 mountain daylight time";
    const std::string text = LayoutToText(p.Choices());
    EXPECT_NE(text.find("|tz=2|dst=0|zone=America/Denver"), std::string::npos) << text;
    const TLayoutText back = LayoutFromText(text);
    ASSERT_TRUE(back.OK) << back.Error;
    EXPECT_EQ(back.Choices.Zone, "America/Denver");
    EXPECT_NEAR(Loaded(p).Item[0].X, At(2024, 6, 1, 16, 0), 1e-8);
    // A zone name that cannot be found makes the whole text invalid, with an error, instead of
    // falling back to an offset.
    const TLayoutText wrong = LayoutFromText("sep=;|zone=Europe/Berln");
    EXPECT_FALSE(wrong.OK);
    EXPECT_FALSE(wrong.Error.empty());
    // Leaving out the name clears the zone chosen before, and the text then has no zone entry at
    // all.
    p.SetTimeZone(2, false);
    EXPECT_EQ(LayoutToText(p.Choices()).find("zone="), std::string::npos) << "old layouts stay as they were written";
}

TEST(ConvertUnit, EnergiesPerIntervalBecomeMeanPower) {
    struct TCase {
        TValueUnit Unit;
        bool ToKilowatt;
        // First and Second are the values wanted after the unit factor, with Second already
        // holding the energy result. The checks therefore double First for energies and halve
        // Second for powers.
        double First, Second;
    } cases[] = {{TValueUnit::Wh, false, 1000, 1500}, {TValueUnit::kWh, true, 1000, 1500},
                 {TValueUnit::Wh, true, 1, 1.5},      {TValueUnit::W, true, 1, 1.5},
                 {TValueUnit::kW, false, 1e6, 1.5e6}, {TValueUnit::AsWritten, true, 1000, 1500}};
    for (const TCase& k : cases) {
        SCOPED_TRACE(UnitName(k.Unit));
        TCurve c;
        c.Count = 2;
        // The points lie half an hour apart, so an energy per interval is divided by 0.5 h: 1000
        // Wh becomes 2000 W.
        c.Item = {{At(2024, 6, 1, 10, 0), 1000, true}, {At(2024, 6, 1, 10, 30), 750, true}};
        ConvertUnit(c, k.Unit, k.ToKilowatt);
        const bool energy = k.Unit == TValueUnit::Wh || k.Unit == TValueUnit::kWh;
        EXPECT_NEAR(c.Item[0].Y, energy ? k.First * 2 : k.First, 1e-9) << "half an hour to the next point";
        // The last point has no next one, so it must take the length of the interval before it:
        // 750 Wh over half an hour is 1500 W. Plain powers keep their 750, times the unit factor.
        EXPECT_NEAR(c.Item[1].Y, energy ? k.Second : k.Second / 2, 1e-9);
    }
    // Steps of a tenth of a second: 1 Wh in 0.1 s is 36 kW, not nothing.
    TCurve fast;
    fast.Count = 2;
    fast.Item = {{At(2024, 6, 1, 10, 0), 1, true}, {At(2024, 6, 1, 10, 0) + 0.1 / 86400.0, 1, true}};
    ConvertUnit(fast, TValueUnit::Wh, false);
    // 1 Wh is 3600 J, and 3600 J in 0.1 s is 36000 W. A step cut to whole seconds would be zero
    // here.
    EXPECT_NEAR(fast.Item[1].Y, 36000, 1e-6);
}

TEST(LayoutText, ChoicesSurviveTheOneLineText) {
    TImportPreview p = Opened("semicolon_decimal_comma_undecided_dates.csv");
    p.SetDateOrder(TDateOrder::MDY);
    p.SetDecimalMark(',');
    // The '|' inside this list is also the mark between the entries of the text, so it must be
    // escaped to come back as part of the value.
    p.SetMissingValues("-1 a|b");
    p.SetTimeZone(-5, true);
    const std::string text = LayoutToText(p.Choices());
    const TLayoutText back = LayoutFromText(text);
    ASSERT_TRUE(back.OK) << back.Error;
    // Writing the parsed choices again must give the same text, which compares every entry the
    // text carries in one step.
    EXPECT_EQ(LayoutToText(back.Choices), text);
    // A fresh preview of this file starts with the date order undecided, so an empty Problem after
    // Take shows that the order came from the text.
    TImportPreview q = Opened("semicolon_decimal_comma_undecided_dates.csv");
    q.Take(back.Choices);
    ASSERT_TRUE(q.Problem().empty());
    EXPECT_EQ(Loaded(q).Count, Loaded(p).Count);
    EXPECT_EQ(q.ColumnName(3), "Power [W]");

    // A '|' separator is escaped like any '|' in a value.
    TImportPreview pipes = Opened("pipe_separated.txt");
    pipes.SetSeparator('|');
    pipes.SetRole(1, TColumnRole::DateTime);
    pipes.SetValueColumn(2);
    const TLayoutText pipesBack = LayoutFromText(LayoutToText(pipes.Choices()));
    ASSERT_TRUE(pipesBack.OK) << pipesBack.Error;
    EXPECT_EQ(pipesBack.Choices.Layout.Separator, '|');

    // An unknown kind, a column that is no number, a text without a separator and one without a
    // value column are all refused, each with a message.
    for (const char* bad : {"sep=;|kind=warp", "sep=;|value=x", "order=DMY|value=2", "sep=;|first=2|kind=date"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(LayoutFromText(bad).OK);
        EXPECT_FALSE(LayoutFromText(bad).Error.empty());
    }
}

// Flag columns and wide day rows are kept in the text: a remembered layout reads the same points with the
// same gaps as the detection.
TEST(LayoutText, FlagColumnsAndWideLayoutsSurviveTheText) {
    for (const char* name :
         {"flag_column_qc.csv", "flag_column_words.csv", "wide_quarter_hours.csv", "wide_hours_total.txt"}) {
        SCOPED_TRACE(name);
        const std::string path = std::string(TEST_DATA_DIR) + "/layouts/" + name;
        TImportPreview p;
        ASSERT_TRUE(p.Open(path, 0, false)) << p.Error();
        const TTableLayout& detected = p.Choices().Layout;
        // Guards the test itself: if the detection found neither flags nor a wide layout, the
        // comparisons below would pass without checking either.
        ASSERT_TRUE(!detected.Flags.empty() || detected.WideFirstColumn > 0) << "the fixture shows no such layout";
        const std::string text = LayoutToText(p.Choices());
        const TLayoutText back = LayoutFromText(text);
        ASSERT_TRUE(back.OK) << back.Error;
        EXPECT_EQ(LayoutToText(back.Choices), text);
        TImportPreview q;
        ASSERT_TRUE(q.Open(path, 0, false));
        q.Take(back.Choices);
        ASSERT_TRUE(q.Problem().empty()) << q.Problem();
        TCurve a, b;
        a.ShiftTimeToUTC = b.ShiftTimeToUTC = true;
        const TImportLoad la = p.Load(a, false);
        const TImportLoad lb = q.Load(b, false);
        ASSERT_EQ(la.Status, 0);
        ASSERT_EQ(lb.Status, 0);
        // Points alone would not show a lost flag rule whose gaps went uncounted, so the number of
        // gaps is compared as well as each time and value.
        EXPECT_EQ(lb.Gaps, la.Gaps);
        ASSERT_EQ(b.Count, a.Count);
        ASSERT_GT(a.Count, 1);
        for (std::int32_t i = 0; i < a.Count; ++i) {
            EXPECT_DOUBLE_EQ(b.Item[static_cast<std::size_t>(i)].X, a.Item[static_cast<std::size_t>(i)].X);
            EXPECT_DOUBLE_EQ(b.Item[static_cast<std::size_t>(i)].Y, a.Item[static_cast<std::size_t>(i)].Y);
        }
    }
    // One base text, each time with one wide or flag entry added that must be refused, such as a
    // list of minutes containing a letter.
    for (const char* bad :
         {"sep=;|first=2|kind=date|value=2|wide=2", "sep=;|first=2|kind=date|value=2|good=2:OK",
          "sep=;|first=2|kind=date|value=2|flag=2:x", "sep=;|first=2|kind=date|value=2|wideminutes=5,z"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(LayoutFromText(bad).OK);
    }
}

TEST(TImportPreview, SignatureIsTheHeadingOrTheShapeOfTheFirstDataLine) {
    EXPECT_EQ(Opened("long_format_three_sensors.csv").Signature(), "heading:timestamp,sensor,value");
    TImportPreview p = Opened("pipe_separated.txt");
    p.SetSeparator('|');
    // One letter stands for each of the three columns. They are joined by ';' although the file
    // itself is split at '|'.
    EXPECT_EQ(p.Signature(), "shape:t;n;a");
}

// The user's numbering: the blank-separated parts of a stamp field count as columns. A text of that
// numbering says the parts; a text without them counts fields, as remembered texts always did.
TEST(LayoutText, ColumnsAreCountedWithTheStampParts) {
    struct Case {
        const char* file;
        const char* numbers; // the preview's column numbers, field by field
        const char* inText;  // what the text says of the stamp and the value column
        // The value column counted in fields, as the choices store it, while the text counts
        // columns. In the first case the stamp field fills columns 1 and 2, so field 3 is column 4
        // and the text says value=4.
        std::int32_t valueField;
    };
    const Case cases[] = {
        {"tenth_seconds.csv", "1-2 3 4 5", "stamp=1|parts=2|value=4", 3},
        {"declared_format_am_pm.csv", "1-3 4 5", "stamp=1|parts=3|value=5", 3},
        {"long_register_blocks.csv", "1 2 3-4 5 6", "stamp=3|parts=2|key=2|value=5", 4},
        {"epoch_seconds.csv", "1 2", "stamp=1|value=2", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        TImportPreview p;
        ASSERT_TRUE(p.Open(std::string(TEST_DATA_DIR) + "/layouts/" + c.file, 0, false)) << p.Error();
        // The value column is set by hand only where the detection chose another one.
        if (c.valueField != p.Choices().ValueColumn) {
            p.SetValueColumn(c.valueField);
        }
        std::string numbers;
        for (std::int32_t k = 1; k <= p.Choices().Layout.NumberOfColumns; ++k) {
            numbers += (k > 1 ? " " : "") + p.ColumnNumber(k);
        }
        EXPECT_EQ(numbers, c.numbers);
        const std::string text = LayoutToText(p.Choices());
        std::string said;
        for (const char* key : {"stamp=", "parts=", "key=", "value="}) {
            // Searching with the leading '|' keeps "parts=" from matching inside "timeparts=". The
            // entries are collected in this fixed order, whatever their order in the text.
            const std::size_t at = text.find(std::string("|") + key);
            if (at != std::string::npos) {
                said += (said.empty() ? "" : "|") + text.substr(at + 1, text.find('|', at + 1) - at - 1);
            }
        }
        EXPECT_EQ(said, c.inText) << text;
        const TLayoutText back = LayoutFromText(text);
        ASSERT_TRUE(back.OK) << back.Error;
        EXPECT_EQ(back.Choices.ValueColumn, c.valueField);
        // Field to column and back must return the same field, or a remembered value column would
        // drift each time it is saved and read.
        EXPECT_EQ(FieldOfColumn(back.Choices.Layout, ColumnOfField(back.Choices.Layout, c.valueField)), c.valueField);
    }
    // A stamp column given by hand counts its parts too.
    TImportPreview pipes = Opened("pipe_separated.txt");
    pipes.SetSeparator('|');
    pipes.SetRole(1, TColumnRole::DateTime);
    pipes.SetValueColumn(2);
    EXPECT_EQ(pipes.ColumnNumber(1) + " " + pipes.ColumnNumber(2), "1-2 3");
    // A column inside a stamp field (its time part) is no column of its own.
    EXPECT_FALSE(LayoutFromText("sep=,|kind=date-time|first=2|stamp=1|parts=2|value=2|order=YMD").OK);
    const TLayoutText dateAndTime =
        LayoutFromText("sep=,|kind=date+time|first=2|stamp=1|parts=2|time=3|timeparts=2|value=5|order=YMD");
    ASSERT_TRUE(dateAndTime.OK) << dateAndTime.Error;
    EXPECT_EQ(dateAndTime.Choices.Layout.TimeColumn, 2);
    EXPECT_EQ(dateAndTime.Choices.ValueColumn, 3);
    // Without parts the numbers are fields: "value=2" of a stamp field of two parts is its field 2.
    const TLayoutText old = LayoutFromText("sep=,|kind=date-time|first=2|stamp=1|value=2|order=YMD");
    ASSERT_TRUE(old.OK);
    EXPECT_EQ(old.Choices.ValueColumn, 2);
}

// A remembered layout whose heading and first data line lie below the end of a short file (with a
// key column too): taken, compared and read, it finds no heading and no point there.
TEST(TImportPreview, ALayoutReachingBeyondAShortFileFindsNoHeadingAndNoPoint) {
    const std::string layouts[] = {
        "sep=,|order=MDY|kind=date+time|first=6|heading=5|cols=4|stamp=1|time=2|value=3|unit=W|tz=1|dst=1|offsets=1",
        "sep=,|order=MDY|kind=date+time|first=6|heading=5|cols=4|stamp=1|time=2|value=4|key=3|tz=1|dst=1"};
    for (const char* file : {"empty.csv", "line_break.csv", "heading_only.csv", "heading_one_row.csv",
                             "heading_two_rows.csv", "heading_three_rows.csv"}) {
        for (const std::string& text : layouts) {
            SCOPED_TRACE(std::string(file) + ": " + text);
            TImportPreview p;
            // Opening has to succeed even for the empty file, since the layout is applied only
            // afterwards.
            ASSERT_TRUE(p.Open(std::string(TEST_DATA_DIR) + "/short/" + file, 0, false));
            const TLayoutText layout = LayoutFromText(text);
            ASSERT_TRUE(layout.OK) << layout.Error;
            p.Take(layout.Choices);
            // The heading line asked for does not exist, so nothing follows the prefix, and the
            // headings found when the file was opened must not linger.
            EXPECT_EQ(p.Signature(), "heading:");
            EXPECT_TRUE(p.Choices().Layout.Headings.empty());
            TCurve c;
            p.Load(c, true);
            EXPECT_EQ(c.Count, 0);
        }
    }
}
