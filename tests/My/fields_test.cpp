// Field recognition: accepted and refused numbers, times, dates and line counts.
#include "My/fields.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace sunvera;

TEST(SeparateNumbers, SplitsAtTheSeparatorAndSkipsNonNumbers) {
    struct Case {
        const char* text;
        char separator;
        std::vector<std::int32_t> numbers;
    };
    const Case cases[] = {
        {"12:ab:30", ':', {12, 30}},
        {"  7:05  ", ':', {7, 5}},
        {"-3:+4:007", ':', {-3, 4, 7}},
        {"1: 2:3", ':', {1, 2, 3}}, // blanks before a part are skipped
        {"1 :2", ':', {2}},         // a blank after a part makes it no whole number
        {":12:30", ':', {}},
        {"12:30:", ':', {}},
        {"12::30", ':', {}},
        {"", ':', {}},
        {"12", ':', {12}},
        {"99999999999:1", ':', {1}}, // beyond 32 bits
        {"1.5:2", ':', {2}},
        {"12h30", 'h', {12, 30}},
        {"12h", 'h', {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(SeparateNumbers(c.text, c.separator), c.numbers);
    }
}

// A date or time field is at most 64 bytes after trimming: a longer one has no parts, so that a line of
// megabytes of "1.1.1…" is judged in one pass and is no date, while blanks around a short field do not count.
TEST(SeparateNumbers, AFieldBeyondSixtyFourBytesIsNoDateOrTime) {
    const std::string date64 = std::string(56, '0') + "1.1.2019"; // 64 bytes, the day written "000…01"
    const std::string blanks(100, ' ');
    std::int32_t y = 0, m = 0, d = 0;
    EXPECT_TRUE(IsDate(date64, y, m, d));
    EXPECT_EQ(y * 10000 + m * 100 + d, 20190101);
    EXPECT_TRUE(IsDate(blanks + date64 + blanks, y, m, d));
    EXPECT_FALSE(IsDate("0" + date64, y, m, d));
    const std::string time64 = std::string(59, '0') + "12:30";
    EXPECT_TRUE(IsTime(time64, y, m, d));
    EXPECT_FALSE(IsTime("0" + time64, y, m, d));
    EXPECT_FALSE(IsTime(std::string(61, '0') + "12h30", y, m, d));
    std::string ones;
    for (int i = 0; i < 1 << 20; ++i) {
        ones += "1.";
    }
    ones += "1";
    EXPECT_TRUE(SeparateNumbers(ones, '.').empty());
    EXPECT_FALSE(IsDate(ones, y, m, d));
}

TEST(IsTime, AcceptsClockAndHourLetterForms) {
    struct Case {
        const char* text;
        bool ok;
        std::int32_t h, m, s;
    };
    const Case cases[] = {
        {"7:05", true, 7, 5, 0},
        {"23:59:59", true, 23, 59, 59},
        {"00:00", true, 0, 0, 0},
        {"12h30", true, 12, 30, 0},
        {"24:00", false, 0, 0, 0},
        {"12:60", false, 12, 0, 0}, // the hour that passed stays stored
        {"12:30:60", false, 12, 30, 0},
        {"12h", false, 0, 0, 0},
        // a character no clock of this form holds makes no time, not another time (the table
        // reading reads fractions of seconds)
        {"12:30 PM", false, 0, 0, 0},
        {"12:30:45.5", false, 0, 0, 0},
        {"01:7x:00", false, 0, 0, 0},
        {"1x:00:00", false, 0, 0, 0},
        {"10:00:0x", false, 0, 0, 0},
        {"12:00:00AM", false, 0, 0, 0},
        {"1:2:3:4", false, 0, 0, 0},
        {"12", false, 12, 0, 0}, // a bare hour is no time of day
        {"12h61", false, 12, 0, 0},
        {"", false, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::int32_t h = -1, m = -1, s = -1;
        EXPECT_EQ(IsTime(c.text, h, m, s), c.ok);
        EXPECT_EQ(h, c.h);
        EXPECT_EQ(m, c.m);
        EXPECT_EQ(s, c.s);
    }
}

TEST(IsLeapYear, GregorianFrom1583) {
    const struct {
        std::int32_t year;
        bool leap;
    } cases[] = {{2020, true}, {2019, false}, {1900, false}, {2000, true},
                 {1600, true}, {1584, true},  {1580, false}, {1500, false}};
    for (const auto& c : cases) {
        EXPECT_EQ(IsLeapYear(c.year), c.leap) << c.year;
    }
}

TEST(IsDate, ReadsDayMonthYearAndYearFirstForms) {
    struct Case {
        const char* text;
        bool ok;
        std::int32_t y, m, d;
    };
    const Case cases[] = {
        {"08.07.2019", true, 2019, 7, 8},
        {"2019-07-08", true, 2019, 7, 8},
        {"07/08/2019", true, 2019, 8, 7}, // never month first
        {"2019/07/08", true, 2019, 7, 8},
        {"2019_07_08", true, 2019, 7, 8},
        {"29.02.2020", true, 2020, 2, 29},
        {"31-12-2100", true, 2100, 12, 31},
        {"29.02.2019", false, 0, 0, 0},
        {"29-02-1500", false, 0, 0, 0}, // no leap years before 1583
        {"31/04/2019", false, 0, 0, 0},
        {"08.07.19", false, 0, 0, 0}, // two-digit year
        {"2019.07.08", false, 0, 0, 0},
        {"2019-07-08 12:00", false, 0, 0, 0},
        {"1-1-2101", false, 0, 0, 0},
        {"0-1-2019", false, 0, 0, 0},
        {"1-13-2019", false, 0, 0, 0},
        {"12:00", false, 0, 0, 0},
        {"", false, 0, 0, 0},
        // A character no date holds makes the text no date, wherever it stands.
        {"08.07.2019.x", false, 0, 0, 0},
        {"08.07.2019x", false, 0, 0, 0},
        {"x2019-07-08", false, 0, 0, 0},
        {"08.0a.2019", false, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::int32_t y = -1, m = -1, d = -1;
        EXPECT_EQ(IsDate(c.text, y, m, d), c.ok);
        EXPECT_EQ(y, c.y);
        EXPECT_EQ(m, c.m);
        EXPECT_EQ(d, c.d);
    }
}

TEST(IsDate, DateExistsTriesDayFirstThenYearFirst) {
    std::int32_t y = 0, m = 0, d = 0;
    EXPECT_TRUE(DateExists(2019, 7, 8, true, y, m, d));
    EXPECT_EQ(y * 10000 + m * 100 + d, 20190708);
    EXPECT_FALSE(DateExists(2019, 7, 8, false, y, m, d));
    EXPECT_TRUE(IsCalendarDateInRange(100, 2, 28));
    EXPECT_FALSE(IsCalendarDateInRange(99, 1, 1));
    EXPECT_FALSE(IsCalendarDate(2019, 0, 1));
    EXPECT_TRUE(IsCalendarDate(2024, 2, 29));
}

TEST(IsSpecialDate, ReadsEightLeadingDigits) {
    struct Case {
        const char* text;
        bool ok;
        std::int32_t y, m, d;
    };
    const Case cases[] = {
        {"20190708", true, 2019, 7, 8},  {"20190708_pv", true, 2019, 7, 8}, {"20200229", true, 2020, 2, 29},
        {"20190230", false, 0, 0, 0},    {"2019070", false, -1, -1, -1}, // too short: outputs untouched
        {"pv_20190708", false, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::int32_t y = -1, m = -1, d = -1;
        EXPECT_EQ(IsSpecialDate(c.text, y, m, d), c.ok);
        EXPECT_EQ(y, c.y);
        EXPECT_EQ(m, c.m);
        EXPECT_EQ(d, c.d);
    }
}

TEST(GetNumberOfColumns, LineFormCountsWordsWhenAllAreNumbers) {
    const struct {
        const char* line;
        std::int32_t count;
    } cases[] =
        {
            {"1.5, 2.0 3", 3}, {"1.5 abc", 0},   {"\"1\" \"2\"", 2},
            {"0.1, 95.2", 2},  {"0,1\t95,2", 2}, {"  1   2  \r", 2},
            {"", 0},           {"   ", 0},       {"P [kW] eta", 0},
            {"1,2,3", 0}, // commas between digits separate nothing here
            {"5", 1},
        };
    for (const auto& c : cases) {
        EXPECT_EQ(GetNumberOfColumns(c.line), c.count) << c.line;
    }
}

TEST(GetNumberOfColumns, SeparatorFormCountsReadableFields) {
    const struct {
        const char* line;
        const char* separators;
        const char* ignore;
        bool allowTime;
        std::int32_t count;
    } cases[] = {
        {"2019-07-08;12:00;5,3;;x", ";", "\"", true, 3},
        {"2019-07-08;12:00;5,3;;x", ";", "\"", false, 1},
        {"1;2;3;", ";", "", false, 3}, // a closing separator adds no field
        {"\"1\";\"2\"", "; \t", "\"", false, 2},
        {"1'000;2", ";", "'", false, 2},
        {"nan;2", ";", "", false, 1}, // not-a-number is unreadable
        {"08.07.2019 12:30 4.5", "; \t", "\"", true, 3},
        {"a;b", ";", "", true, 0},
        {"1;2", "", "", false, 0},
        {"", ";", "", true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(GetNumberOfColumns(c.line, c.separators, c.ignore, c.allowTime), c.count);
    }
}
