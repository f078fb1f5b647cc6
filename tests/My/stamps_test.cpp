// Stamp texts, the date order of a column, the quote-aware splitter, value fields and the
// missing-value markers.
#include "My/stamps.h"
#include "My/tablelayout.h"
#include "My/tableload.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace sunvera;

namespace {

// Features is compared as a whole, so a flag set without cause fails a case just as a missing one
// does. The date itself is not checked here, only whether one was found.
TEST(ReadStamp, ReadsTheTimeFormsOfLoggersAndPortals) {
    struct Case {
        const char* text;
        bool date;
        std::int32_t hour, minute;
        double second;
        bool offset;
        std::int32_t offsetMinutes;
        std::uint32_t features;
    };
    // Offsets are signed minutes: +02:00 gives 120 and -0700 gives -(7 * 60) = -420, while Z sets
    // the offset flag with 0 minutes. A fraction counts as a feature even when it is .0, and an
    // interval yields its first stamp, so 12:00 to 12:15 reads as 12:00.
    const Case cases[] = {
        {"2019-07-08 12:30", true, 12, 30, 0, false, 0, 0},
        {"2019-07-08T12:30:15.25", true, 12, 30, 15.25, false, 0, StampT | StampFraction},
        {"2019-07-08T12:30:00Z", true, 12, 30, 0, true, 0, StampT | StampOffset},
        {"2019-07-08 12:30:00+02:00", true, 12, 30, 0, true, 120, StampOffset},
        {"2019-07-08T12:30:00-0700", true, 12, 30, 0, true, -420, StampT | StampOffset},
        {"7/8/2019 12:00 AM", true, 0, 0, 0, false, 0, StampAmPm},
        {"7/8/2019 12:00 PM", true, 12, 0, 0, false, 0, StampAmPm},
        {"11:59 pm", false, 23, 59, 0, false, 0, StampAmPm},
        {"24:00", false, 24, 0, 0, false, 0, StampEndOfDay},
        {"1/1/16 6:50", true, 6, 50, 0, false, 0, StampTwoDigitYear},
        {"2020-06-01T12:00:00.0/2020-06-01T12:01:00.0", true, 12, 0, 0, false, 0,
         StampT | StampFraction | StampInterval},
        {"2019-07-08 12:00 to 2019-07-08 12:15", true, 12, 0, 0, false, 0, StampInterval},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TStamp s;
        ASSERT_TRUE(ReadStamp(c.text, s));
        EXPECT_EQ(s.HasDate, c.date);
        EXPECT_TRUE(s.HasTime);
        EXPECT_EQ(s.Hour, c.hour);
        EXPECT_EQ(s.Minute, c.minute);
        EXPECT_DOUBLE_EQ(s.Second, c.second);
        EXPECT_EQ(s.HasOffset, c.offset);
        EXPECT_EQ(s.OffsetMinutes, c.offsetMinutes);
        EXPECT_EQ(s.Features, c.features);
    }
    TStamp s;
    // A text may still be read as something without a time, so the check refuses only success
    // together with HasTime. HasTime is looked at only after ReadStamp returned true, because s is
    // reused from text to text.
    for (const char* bad : {"25:00:00", "12:60", "13:00 PM", "2019-07-08x12:00", "12", "abc", "2019-07-08 12:00+25"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(ReadStamp(bad, s) && s.HasTime);
    }
}

TEST(StampDateTime, RefusesDatesBefore1899AndAfter9999AndTurns2400IntoTheNextDay) {
    TStamp s;
    TDateTime t = 0;
    // 24:00 on 31 December carries over day, month and year at once: the result is midnight of 1
    // January 2020.
    ASSERT_TRUE(ReadStamp("12/31/2019 24:00", s));
    ASSERT_TRUE(StampDateTime(s, TDateOrder::MDY, t));
    EXPECT_DOUBLE_EQ(t, EncodeDate(2020, 1, 1));
    // 30 December 1899 is day 0 of TDateTime and the first date accepted; the day before is
    // refused instead of giving -1.
    ASSERT_TRUE(ReadStamp("1899-12-30", s));
    EXPECT_TRUE(StampDateTime(s, TDateOrder::YMD, t));
    EXPECT_DOUBLE_EQ(t, 0.0);
    ASSERT_TRUE(ReadStamp("1899-12-29", s));
    EXPECT_FALSE(StampDateTime(s, TDateOrder::YMD, t));
    EXPECT_FALSE(DateInRange(10000, 1, 1));
}

TEST(DecideDateOrder, TakesAFieldAbove12ThenTheStepPattern) {
    // Collects the dates as read, with the order of their fields still open. The lambda returns a
    // value, so it needs EXPECT_TRUE: a fatal ASSERT works only in functions returning void.
    auto triples = [](std::initializer_list<const char*> texts) {
        std::vector<TDateTriple> v;
        for (const char* t : texts) {
            TStamp s;
            EXPECT_TRUE(ReadStamp(t, s)) << t;
            v.push_back(s.Date);
        }
        return v;
    };
    // 14 cannot be a month, so its place settles the order, even from one line or from equal
    // dates.
    EXPECT_EQ(DecideDateOrder(triples({"10/14/2018", "10/14/2018"})), TDateOrder::MDY);
    EXPECT_EQ(DecideDateOrder(triples({"14/10/2018"})), TDateOrder::DMY);
    // With no field above 12 the moving field is taken as the day: here the middle one runs 2, 3,
    // 4, in the next case the first runs 2, 3.
    EXPECT_EQ(DecideDateOrder(triples({"1/2/2022", "1/3/2022", "1/4/2022"})), TDateOrder::MDY);
    EXPECT_EQ(DecideDateOrder(triples({"2/1/22", "3/1/22"})), TDateOrder::DMY);
    // 16 cannot be a month but could be a day or a year; the last field stepping from 02 to 03
    // marks the day there, which leaves 16 as the year.
    EXPECT_EQ(DecideDateOrder(triples({"16/01/02", "16/01/03"})), TDateOrder::YMD);
    EXPECT_EQ(DecideDateOrder(triples({"2019-07-08"})), TDateOrder::YMD);
    // Nothing is above 12 and nothing moves between the two dates, so the order stays open instead
    // of being guessed.
    EXPECT_EQ(DecideDateOrder(triples({"05/06/2019", "05/06/2019"})), TDateOrder::Unknown);
    EXPECT_EQ(DecideDateOrder(triples({"05.06.2019", "05.07.2019"})), TDateOrder::DMY); // dots: never month-first
}

TEST(TTableSplitter, KeepsSeparatorsInsideQuotesAndAddsNoFieldForATrailingSeparator) {
    struct Case {
        const char* line;
        char separator;
        bool blankRuns;
        std::vector<std::string> fields;
    };
    // An empty field between two separators is kept, since dropping it would shift the columns
    // after it. With blankRuns a run of blanks is one separator and leading blanks add no field,
    // so the third line gives five fields.
    const Case cases[] = {
        {"\"2019-07-08 12:00\",\"1,5\",x", ',', false, {"2019-07-08 12:00", "1,5", "x"}},
        {"a;;b;", ';', false, {"a", "", "b"}},
        {"  2016   1  1 -9999.9 0", ' ', true, {"2016", "1", "1", "-9999.9", "0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        TTableSplitter splitter(c.line, c.separator, c.blankRuns);
        std::vector<std::string> got;
        std::string_view field;
        while (splitter.Next(field)) {
            // Next writes each field into the same view, so its text is copied into a string
            // before the next call.
            got.emplace_back(field);
        }
        EXPECT_EQ(got, c.fields);
    }
}

TEST(ValueFields, ReadDecimalCommasAndExponentsAndKnowTheMissingWords) {
    double v = 0;
    EXPECT_TRUE(ReadNumberField("1,5", v));
    EXPECT_DOUBLE_EQ(v, 1.5);
    EXPECT_TRUE(ReadNumberField("-1.2e3", v));
    EXPECT_DOUBLE_EQ(v, -1200.0);
    // As a number "nan" is refused; the list of missing words below is what recognises it.
    EXPECT_FALSE(ReadNumberField("nan", v));
    for (const char* text : {"+1,5", "+15e-1"}) {
        EXPECT_TRUE(ReadNumberField(text, v)) << text;
        EXPECT_DOUBLE_EQ(v, 1.5) << text;
    }
    // Refused are a second sign, a sign without digits, a second comma, infinity, and 1e999, which
    // is beyond the largest double of about 1.8e308.
    for (const char* text : {"+-5", "+", "++5", "1,5,0", "inf", "1e999"}) {
        EXPECT_FALSE(ReadNumberField(text, v)) << text;
    }
    for (const char* word : {"", "NaN", "nan", "NA", "N/A", "--", "-", "null", "Offline", "ERROR", "Fault", "No data",
                             "n.a.", "#DIV/0!"}) {
        EXPECT_TRUE(IsMissingWord(word)) << word;
    }
    // A zero is a reading, and a word that is not on the list, such as a column name, must not
    // pass for a gap.
    EXPECT_FALSE(IsMissingWord("0"));
    EXPECT_FALSE(IsMissingWord("Power"));
}

TEST(RemoveMissingMarkers, RemovesOnlyExactMarkersFarBelowTheOtherValues) {
    struct Case {
        std::vector<double> ys;
        std::int32_t removed;
        double marker;
    };
    // Every occurrence of the marker goes: the first case loses two of four points. In the second,
    // -7.7 stays although it is negative too, because only -999 is a marker.
    const Case cases[] = {
        {{1.5, -1000000, 2.5, -1000000}, 2, -1000000},
        {{-7.7, 500, -999, 800}, 1, -999},
        {{-9999.9, 3, 4}, 1, -9999.9},
        {{-99, -98, -97, -100}, 0, 0}, // inside the range: a value
        {{-999.5, 1, 2}, 0, 0},        // not an exact marker
    };
    for (const Case& c : cases) {
        TCurve curve;
        for (const double y : c.ys) {
            // Count before the insertion serves as x, so the points lie at 0, 1, 2 and so on.
            curve.AddItem(static_cast<double>(curve.Count), y);
        }
        // Starts at 0, the value expected in the cases where nothing is removed.
        double marker = 0;
        EXPECT_EQ(RemoveMissingMarkers(curve, marker), c.removed);
        EXPECT_DOUBLE_EQ(marker, c.marker);
        EXPECT_EQ(curve.Count, static_cast<std::int32_t>(c.ys.size()) - c.removed);
    }
}

} // namespace

TEST(DateOrderCodes, NameEachOrderAndReadBackOnlyThose) {
    for (const TDateOrder o : {TDateOrder::DMY, TDateOrder::MDY, TDateOrder::YMD}) {
        // Starts as Unknown, which is none of the orders tried, so a match shows that the call
        // really wrote the order.
        TDateOrder back = TDateOrder::Unknown;
        EXPECT_TRUE(DateOrderFromCode(DateOrderCode(o), back)) << DateOrderCode(o);
        EXPECT_EQ(back, o);
    }
    EXPECT_STREQ(DateOrderCode(TDateOrder::Unknown), "?");
    for (const char* text : {"?", "dmy", "DM", "DMYY", ""}) {
        // Starts as a valid order, so the last check shows that a refused text leaves the caller's
        // value alone. "?" is refused although it is the code given for Unknown.
        TDateOrder back = TDateOrder::MDY;
        EXPECT_FALSE(DateOrderFromCode(text, back)) << text;
        EXPECT_EQ(back, TDateOrder::MDY);
    }
}
