// Date-time encoding, decoding, weekdays, differences and formatting.
#include "My/datetime.h"

#include <gtest/gtest.h>

#include <tuple>

#include <cmath>
#include <limits>

using namespace sunvera;

namespace {
// Checks date-time values held as a double: whole days counted from 1899-12-30, with the time of
// day as the fraction. The first test ties EncodeDate to literal day numbers. Later tests then use
// EncodeDate and EncodeTime to build inputs for the decoders, weekday, difference and format
// calls, so an encoding error surfaces in many of them at once. Offsets smaller than a minute are
// written as multiples of Second.
const double Second = 1.0 / 86400;
} // namespace

// Each row is checked in both directions. 1900-03-01 must be 61: January 1 is 2, February 1 is 33,
// and 28 days follow because 1900 has no leap day. Exact comparison works because a double holds
// whole day counts of this size without error.
TEST(DateTime, EncodeDateCountsFromDecember1899) {
    struct Case {
        int y, m, d;
        double expected;
    } cases[] = {
        {1899, 12, 30, 0},   {1899, 12, 31, 1},   {1900, 1, 1, 2},    {1900, 3, 1, 61},
        {2000, 1, 1, 36526}, {2019, 8, 8, 43685}, {1899, 12, 29, -1}, {2024, 2, 29, 45351},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.y) + "-" + std::to_string(c.m) + "-" + std::to_string(c.d));
        EXPECT_EQ(EncodeDate(c.y, c.m, c.d), c.expected);
        int y = 0, m = 0, d = 0;
        DecodeDate(c.expected, y, m, d);
        EXPECT_EQ(y, c.y);
        EXPECT_EQ(m, c.m);
        EXPECT_EQ(d, c.d);
    }
}

TEST(DateTime, RejectsInvalidDatesAndTimes) {
    // The leap-year rule from all sides: 2023 is not divisible by 4, 2000 is divisible by 400, and
    // 1900 is divisible by 100 but not by 400. Years run from 1 to 9999.
    EXPECT_FALSE(IsValidDate(2023, 2, 29));
    EXPECT_TRUE(IsValidDate(2000, 2, 29));
    EXPECT_FALSE(IsValidDate(1900, 2, 29));
    EXPECT_FALSE(IsValidDate(2024, 4, 31));
    EXPECT_FALSE(IsValidDate(2024, 13, 1));
    EXPECT_FALSE(IsValidDate(0, 1, 1));
    EXPECT_FALSE(IsValidDate(10000, 1, 1));
    // The 7 is a marker: finding it unchanged below proves that a refused Try call leaves its
    // output alone.
    double dt = 7;
    EXPECT_FALSE(TryEncodeDate(2024, 4, 31, dt));
    EXPECT_FALSE(TryEncodeTime(24, 0, 0, 0, dt));
    EXPECT_FALSE(TryEncodeTime(12, 60, 0, 0, dt));
    EXPECT_EQ(dt, 7);
    // Caught by hand because the message text is checked too; ADD_FAILURE covers the case where
    // the call returns normally.
    try {
        EncodeDate(2024, 13, 1);
        ADD_FAILURE() << "no exception";
    } catch (const EConvertError& e) {
        EXPECT_STREQ(e.what(), "2024-13-1 is not a valid date specification");
    }
    try {
        EncodeTime(24, 0, 0, 0);
        ADD_FAILURE() << "no exception";
    } catch (const EConvertError& e) {
        EXPECT_STREQ(e.what(), "24:0:0.0 is not a valid time specification");
    }
}

TEST(DateTime, TimeRoundTripsToTheMillisecond) {
    // On this last Sunday of March, clocks in much of Europe skip from 2:00 to 3:00. Hour 2 must
    // still come back as 2, since the value carries no time zone.
    const TDateTime day = EncodeDate(2021, 3, 28);
    for (int h : {0, 2, 13, 23}) {
        for (int n : {0, 1, 30, 59}) {
            for (int s : {0, 29, 59}) {
                for (int ms : {0, 1, 500, 999}) {
                    SCOPED_TRACE(std::to_string(h) + ":" + std::to_string(n) + ":" + std::to_string(s) + "." +
                                 std::to_string(ms));
                    // Starting at -1 exposes a time field that is never written, because 0 is a
                    // valid expected result.
                    int hh = -1, nn = -1, ss = -1, zz = -1, y = 0, m = 0, d = 0;
                    DecodeTime(day + EncodeTime(h, n, s, ms), hh, nn, ss, zz);
                    DecodeDate(day + EncodeTime(h, n, s, ms), y, m, d);
                    EXPECT_EQ(hh, h);
                    EXPECT_EQ(nn, n);
                    EXPECT_EQ(ss, s);
                    EXPECT_EQ(zz, ms);
                    // The critical case is 23:59:59.999: rounding to the millisecond must not push
                    // it into the 29th.
                    EXPECT_EQ(d, 28);
                }
            }
        }
    }
}

TEST(DateTime, DecodeRoundsInsteadOfTruncating) {
    int h = 0, n = 0, s = 0, ms = 0;
    // 10:00 reached by adding 1-minute steps lies a hair below the exact value.
    double t = EncodeDate(2020, 6, 1);
    // Each addition rounds, and the errors pile up over 600 steps. A truncating decoder would read
    // 9:59:59.999 here.
    for (int i = 0; i < 600; ++i) {
        t += 1.0 / 1440;
    }
    DecodeTime(t, h, n, s, ms);
    EXPECT_EQ(h, 10);
    EXPECT_EQ(n, 0);
    EXPECT_EQ(s, 0);
    EXPECT_EQ(ms, 0);
    // 0.4 ms before midnight belongs to the next day.
    int y = 0, m = 0, d = 0;
    const double almost = EncodeDate(2020, 12, 31) + 1 - 0.0004 * Second;
    // Both decoders must carry the same way. If only the time rounded up, the pair would read
    // 2020-12-31 0:00, a whole day too early.
    DecodeDate(almost, y, m, d);
    DecodeTime(almost, h, n, s, ms);
    EXPECT_EQ(y, 2021);
    EXPECT_EQ(m, 1);
    EXPECT_EQ(d, 1);
    EXPECT_EQ(h, 0);
    EXPECT_EQ(ms, 0);
}

TEST(DateTime, NegativeValuesCarryTheTimeAsAbsoluteFraction) {
    int y = 0, m = 0, d = 0, h = 0, n = 0, s = 0, ms = 0;
    // -1.25 splits into day -1, which is 1899-12-29, and a fraction of 0.25 taken without its
    // sign, which is 6:00. Below zero, a smaller number can therefore mean a later time of the
    // same day.
    DecodeDate(-1.25, y, m, d);
    DecodeTime(-1.25, h, n, s, ms);
    EXPECT_EQ(d, 29);
    EXPECT_EQ(h, 6);
}

TEST(DateTime, UndecodableValuesGiveZeros) {
    for (double v : {std::nan(""), std::numeric_limits<double>::infinity(), 1e300, -1e300}) {
        int y = 1, m = 1, d = 1, h = 1, n = 1, s = 1, ms = 1;
        DecodeDate(v, y, m, d);
        EXPECT_EQ(y + m + d, 0);
        // 1e300 is finite, so its time of day is not checked, only its date, weekday and text.
        if (!std::isfinite(v)) {
            DecodeTime(v, h, n, s, ms);
            EXPECT_EQ(h + n + s + ms, 0);
        }
        EXPECT_EQ(DayOfWeek(v), 0);
        EXPECT_EQ(FormatDateTime("yyyy", v), "");
    }
}

TEST(DateTime, DayOfWeekStartsOnSunday) {
    EXPECT_EQ(DayOfWeek(EncodeDate(2024, 3, 31)), 1); // Sunday
    EXPECT_EQ(DayOfWeek(EncodeDate(2024, 4, 1) + 0.75), 2);
    EXPECT_EQ(DayOfWeek(EncodeDate(2024, 3, 30)), 7);
    // Day 0 was a Saturday, hence 7. The 0.75 above shows that the time of day does not shift the
    // weekday.
    EXPECT_EQ(DayOfWeek(EncodeDate(1899, 12, 30)), 7);
}

TEST(DateTime, SecondsBetweenToleratesRounding) {
    const TDateTime a = EncodeDate(2022, 5, 1) + EncodeTime(12, 0, 0, 0);
    EXPECT_EQ(SecondsBetween(a, a + 60 * Second), 60);
    EXPECT_EQ(SecondsBetween(a + 60 * Second, a), 60);
    // 59.9996 s is 59999.6 ms, which rounds to 60000 and counts as 60 s. The next case, 59998 ms,
    // is a real shortfall and stays at 59.
    EXPECT_EQ(SecondsBetween(a, a + 59.9996 * Second), 60);
    EXPECT_EQ(SecondsBetween(a, a + 59.998 * Second), 59);
    EXPECT_EQ(MilliSecondsBetween(a, a + 1.5 * Second), 1500);
}

TEST(DateTime, NowIsTheLocalClock) {
    const TDateTime before = Now();
    const TDateTime today = Date();
    EXPECT_EQ(today, std::trunc(today));
    EXPECT_GE(before, EncodeDate(2024, 1, 1));
    EXPECT_LE(std::fabs(Now() - before), 1.0 / 1440);
    // Should midnight pass between the two calls, today is already the next day and the difference
    // turns negative, which still satisfies the limit.
    EXPECT_LE(before - today, 1.0 + 1.0 / 1440);
    // A fixed instant: 2000-01-01 00:00:00.250 UTC, in whatever zone, keeps its milliseconds.
    const auto tp = std::chrono::sys_days{std::chrono::year{2000} / 1 / 1} + std::chrono::milliseconds{250};
    int h = 0, n = 0, s = 0, ms = 0;
    DecodeTime(DateTimeFromSystemClock(tp), h, n, s, ms);
    // Hour and minute depend on the zone of the machine and are left unchecked. Zone offsets at
    // that date are whole minutes, so seconds and milliseconds hold everywhere.
    EXPECT_EQ(s, 0);
    EXPECT_EQ(ms, 250);
}

TEST(FormatDateTime, Tokens) {
    // Month 8 and minute 5 differ, so "h:mm" giving 05 proves that mm after an hour means minutes.
    // Slash and colon are replaced by the configured separators, while a hyphen is copied as it
    // stands.
    const TDateTime dt = EncodeDate(2019, 8, 8) + EncodeTime(7, 5, 9, 42);
    TFormatSettings set;
    set.DateSeparator = ".";
    set.TimeSeparator = "-";
    struct Case {
        const char* format;
        const char* expected;
    } cases[] = {
        {"yyyy-mm-dd", "2019-08-08"},
        {"yy m d", "19 8 8"},
        {"hh:nn:ss.zzz", "07-05-09.042"},
        {"h:nn", "7-05"},
        {"h:mm", "7-05"},
        {"n s z", "5 9 42"},
        {"dd/mm/yyyy", "08.08.2019"},
        {"YYYY-MM-DD HH:NN", "2019-08-08 07-05"},
        {"'at' hh \"o'clock\"", "at 07 o'clock"},
        {"yyyy-mm-dd'T'hh", "2019-08-08T07"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format);
        EXPECT_EQ(FormatDateTime(c.format, dt, set), c.expected);
    }
}

TEST(FormatDateTime, DateAndTimeTextsFollowTheSettings) {
    const TDateTime midnight = EncodeDate(2021, 10, 31);
    const TDateTime noon = midnight + 0.5;
    EXPECT_EQ(DateToStr(noon), "2021-10-31");
    EXPECT_EQ(TimeToStr(noon), "12:00:00");
    EXPECT_EQ(DateTimeToStr(noon), "2021-10-31 12:00:00");
    // A time of exactly midnight is left out of the text unless the third argument asks for it.
    EXPECT_EQ(DateTimeToStr(midnight), "2021-10-31");
    EXPECT_EQ(DateTimeToStr(midnight, FormatSettings, true), "2021-10-31 00:00:00");
    TFormatSettings german;
    german.ShortDateFormat = "dd.mm.yyyy";
    german.LongTimeFormat = "hh:nn:ss";
    // 1.5 s past noon shows as 01: the half second belongs to the milliseconds and does not round
    // the seconds up.
    EXPECT_EQ(DateTimeToStr(noon + 1.5 * Second, german), "31.10.2021 12:00:01");
}

TEST(FormatDateTime, ConvertsQtPatterns) {
    struct Case {
        const char* qt;
        const char* ours;
        const char* shown;
    } cases[] = {
        {"dd.MM.yyyy", "dd\".\"mm\".\"yyyy", "05.03.2021"},
        {"M/d/yy", "m\"/\"d\"/\"yy", "3/5/21"},
        {"HH:mm:ss", "hh\":\"nn\":\"ss", "14:07:09"},
        {"h:mm:ss AP", "h\":\"nn\":\"ss", "14:07:09"},
        {"dddd, d. MMMM yyyy", "d\". \"mm\" \"yyyy", "5. 03 2021"},
        {"yyyy-MM-dd'T'hh", "yyyy\"-\"mm\"-\"dd\"T\"hh", "2021-03-05T14"},
    };
    TFormatSettings other;
    // A separator that the conversion left unquoted would come out as #, so the shown texts prove
    // that the pattern's own punctuation survives any settings. Qt's mm has to become nn, since mm
    // can also mean the month here. AP and the weekday name are dropped, so 2 pm shows as 14.
    other.DateSeparator = "#";
    other.TimeSeparator = "#";
    const TDateTime dt = EncodeDate(2021, 3, 5) + EncodeTime(14, 7, 9, 0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.qt);
        EXPECT_EQ(DateTimeFormatFromQtPattern(c.qt), c.ours);
        EXPECT_EQ(FormatDateTime(DateTimeFormatFromQtPattern(c.qt), dt, other), c.shown);
    }
}

// The day counts of the stamp readers and writers agree with EncodeDate and DecodeDate on every day
// of 1900–2100, and go both ways.
TEST(SerialDay, AgreesWithEncodeAndDecodeOnEveryDayOf1900To2100) {
    for (std::int64_t day = SerialDay(1900, 1, 1); day <= SerialDay(2100, 12, 31); ++day) {
        int y = 0, m = 0, d = 0;
        CivilOfSerialDay(day, y, m, d);
        // ASSERT stops at the first wrong day instead of reporting up to 73,414 of them.
        ASSERT_EQ(SerialDay(y, m, d), day);
        ASSERT_EQ(EncodeDate(y, m, d), static_cast<double>(day));
        int ey = 0, em = 0, ed = 0;
        // Noon is half a day in, so a decoder that rounded to the nearest day could land on the
        // next date.
        DecodeDate(static_cast<double>(day) + 0.5, ey, em, ed);
        ASSERT_EQ(std::tie(ey, em, ed), std::tie(y, m, d)) << day;
    }
    EXPECT_EQ(SerialDay(1899, 12, 30), 0);
}
