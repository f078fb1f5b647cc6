// Number and time-stamp conversion of the exchange files.
#include "plenwick/text.h"

#include <gtest/gtest.h>

#include <charconv>
#include <clocale>
#include <cmath>
#include <random>
#include <string>

using namespace plenwick;

TEST(PlenwickText, ParseRealAcceptsOnlyWholeFiniteNumbers) {
    struct TCase {
        const char* Text;
        bool Ok;
        double Value;
    };
    const TCase cases[] = {
        {"48.1", true, 48.1}, {" -0.4\r", true, -0.4}, {"12", true, 12},  {"1e-3", true, 0.001},
        {"+5", true, 5},      {"\t0.25 ", true, 0.25}, {"", false, 0},    {"   ", false, 0},
        {"12,5", false, 0},   {"1.5x", false, 0},      {"nan", false, 0}, {"inf", false, 0},
        {"-", false, 0},      {"1 2", false, 0},       {"+-1", false, 0}, {"0x10", false, 0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Text);
        double v = -99;
        EXPECT_EQ(ParseReal(c.Text, v), c.Ok);
        EXPECT_DOUBLE_EQ(v, c.Ok ? c.Value : -99);
    }
}

TEST(PlenwickText, ParseCountAcceptsPlainWholeNumbers) {
    std::size_t n = 0;
    EXPECT_TRUE(ParseCount(" 1440 ", n));
    EXPECT_EQ(n, 1440u);
    EXPECT_FALSE(ParseCount("-1", n));
    EXPECT_FALSE(ParseCount("14.0", n));
    EXPECT_FALSE(ParseCount("", n));
    EXPECT_FALSE(ParseCount("99999999999999999999999", n));
}

TEST(PlenwickText, ParseTimeStampChecksCalendarAndClock) {
    struct TCase {
        const char* Text;
        bool Ok;
    };
    const TCase cases[] = {
        {"2019-07-08 12:00:00", true},   {"2020-02-29 23:59:59", true},
        {"2000-02-29 00:00:00", true},   {"2019-02-29 00:00:00", false},
        {"1900-02-29 00:00:00", false},  {"2019-04-31 00:00:00", false},
        {"2019-13-01 00:00:00", false},  {"2019-00-10 00:00:00", false},
        {"2019-07-00 00:00:00", false},  {"2019-07-08 24:00:00", false},
        {"2019-07-08 12:60:00", false},  {"2019-07-08 12:00:60", false},
        {"2019-07-08 12:00", false},     {"2019-7-08 12:00:00", false},
        {"2019-07-08T12:00:00", false},  {"19-07-08 12:00:00", false},
        {"1582-12-31 00:00:00", false},  {"abcd-07-08 12:00:00", false},
        {"2019-07-08 12:00:00x", false}, {"", false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Text);
        TTimeStamp t{};
        EXPECT_EQ(ParseTimeStamp(c.Text, t), c.Ok);
    }
}

TEST(PlenwickText, TimeStampGivesDaysSinceJ2000AndDayOfYear) {
    TTimeStamp t{};
    ASSERT_TRUE(ParseTimeStamp("2000-01-01 12:00:00", t));
    EXPECT_DOUBLE_EQ(t.DaysJ2000, 0.0);
    EXPECT_EQ(t.DayOfYear, 1);
    ASSERT_TRUE(ParseTimeStamp("2003-10-17 19:30:30", t));
    EXPECT_NEAR(t.DaysJ2000, 1385 + (7 * 3600 + 30 * 60 + 30) / 86400.0, 1e-12);
    EXPECT_EQ(t.DayOfYear, 290);
    ASSERT_TRUE(ParseTimeStamp("2020-12-31 00:00:00", t));
    EXPECT_EQ(t.DayOfYear, 366);
    ASSERT_TRUE(ParseTimeStamp("1950-01-01 00:00:00", t));
    EXPECT_DOUBLE_EQ(t.DaysJ2000, -18262.5);
}

// The fast fixed notation must give exactly what the general format of std::to_chars gives.
TEST(PlenwickText, FormatRealMatchesGeneralSixDigits) {
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> mantissa(1, 10);
    std::uniform_int_distribution<int> exponent(-7, 7);
    for (int i = 0; i < 200000; ++i) {
        double v = mantissa(random) * std::pow(10.0, exponent(random));
        if (i % 5 == 0) {
            v = std::round(v * 1000) / 1000; // short decimals and exact rounding ties
        }
        if (i % 3 == 0) {
            v = -v;
        }
        char a[MaxRealChars];
        char b[MaxRealChars];
        const std::string ours(a, FormatReal(a, v));
        const std::string general(b, std::to_chars(b, b + MaxRealChars, v, std::chars_format::general, 6).ptr);
        if (v != 0) {
            ASSERT_EQ(ours, general) << v;
        }
    }
}

TEST(PlenwickText, FormatRealEdgeValues) {
    struct TCase {
        double Value;
        const char* Text;
    };
    const TCase cases[] = {{0.0, "0"},         {-0.0, "0"},        {10.97162016, "10.9716"},     {999999.7, "1e+06"},
                           {999.9996, "1000"}, {0.0001, "0.0001"}, {9.74474e-06, "9.74474e-06"}, {1320.5, "1320.5"},
                           {250.0, "250"}};
    for (const TCase& c : cases) {
        char buf[MaxRealChars];
        EXPECT_EQ(std::string(buf, FormatReal(buf, c.Value)), c.Text) << c.Value;
    }
}

// Numbers for and from Sunvera never follow the user's locale.
TEST(PlenwickText, IgnoresTheLocale) {
    const char* previous = std::setlocale(LC_ALL, nullptr);
    const std::string saved = previous ? previous : "C";
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8")) {
        GTEST_SKIP() << "de_DE.UTF-8 is not installed";
    }
    double v = 0;
    EXPECT_TRUE(ParseReal("48.25", v));
    EXPECT_DOUBLE_EQ(v, 48.25);
    char buf[MaxRealChars];
    EXPECT_EQ(std::string(buf, FormatReal(buf, 1e-5)), "1e-05");
    EXPECT_EQ(std::string(buf, FormatReal(buf, 12.5)), "12.5");
    std::setlocale(LC_ALL, saved.c_str());
}
