// Number and time-stamp conversion of the exchange files.
#include "plenwick/job_lines.h"
#include "plenwick/text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <clocale>
#include <cmath>
#include <random>
#include <string>
#include <string_view>
#include <vector>

using namespace plenwick;

// Each case checks both the result and the output variable, because a refused text must leave the
// caller's number as it was.
TEST(PlenwickText, ParseRealAcceptsOnlyWholeFiniteNumbers) {
    struct TCase {
        const char* Text;
        bool Ok;
        double Value;
    };
    // Blanks, tabs and a CR around the number are dropped, and one leading plus is allowed. A text
    // that only begins as a number, such as "12,5" or "1 2", is refused whole instead of being
    // read as 12 or 1.
    const TCase cases[] = {
        {"48.1", true, 48.1}, {" -0.4\r", true, -0.4}, {"12", true, 12},  {"1e-3", true, 0.001},
        {"+5", true, 5},      {"\t0.25 ", true, 0.25}, {"", false, 0},    {"   ", false, 0},
        {"12,5", false, 0},   {"1.5x", false, 0},      {"nan", false, 0}, {"inf", false, 0},
        {"-", false, 0},      {"1 2", false, 0},       {"+-1", false, 0}, {"0x10", false, 0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Text);
        // No case has -99 as its value, so finding it afterwards proves that nothing was written.
        double v = -99;
        EXPECT_EQ(ParseReal(c.Text, v), c.Ok);
        EXPECT_DOUBLE_EQ(v, c.Ok ? c.Value : -99);
    }
}

TEST(PlenwickText, ParseCountAcceptsPlainWholeNumbers) {
    std::size_t n = 0;
    EXPECT_TRUE(ParseCount(" 1440 ", n));
    EXPECT_EQ(n, 1440u);
    // A minus sign must fail here; converted to the unsigned type, -1 would become an enormous
    // count.
    EXPECT_FALSE(ParseCount("-1", n));
    EXPECT_FALSE(ParseCount("14.0", n));
    EXPECT_FALSE(ParseCount("", n));
    // This is above 18446744073709551615, the largest 64-bit count, so overflow has to be reported
    // and not wrapped.
    EXPECT_FALSE(ParseCount("99999999999999999999999", n));
}

TEST(PlenwickText, ParseTimeStampChecksCalendarAndClock) {
    struct TCase {
        const char* Text;
        bool Ok;
    };
    // The accepted and refused dates differ by one detail each. 2000 is a leap year because 400
    // divides it, while 1900 is not, so only the former has a 29 February. Fields have fixed
    // widths, and neither hour 24 nor second 60 is taken. The last day of 1582 is refused although
    // it exists in the calendar.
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

// Day 0 is noon of 1 January 2000, so a midnight always ends in .5, while the day of the year
// changes at midnight and starts at 1.
TEST(PlenwickText, TimeStampGivesDaysSinceJ2000AndDayOfYear) {
    TTimeStamp t{};
    ASSERT_TRUE(ParseTimeStamp("2000-01-01 12:00:00", t));
    EXPECT_DOUBLE_EQ(t.DaysJ2000, 0.0);
    EXPECT_EQ(t.DayOfYear, 1);
    ASSERT_TRUE(ParseTimeStamp("2003-10-17 19:30:30", t));
    // From 2000 to 2002 there are 366 + 365 + 365 = 1096 days, and 17 October is 289 days after
    // New Year, which makes 1385. The fraction is the 7 h 30 min 30 s since noon.
    EXPECT_NEAR(t.DaysJ2000, 1385 + (7 * 3600 + 30 * 60 + 30) / 86400.0, 1e-12);
    EXPECT_EQ(t.DayOfYear, 290);
    ASSERT_TRUE(ParseTimeStamp("2020-12-31 00:00:00", t));
    EXPECT_EQ(t.DayOfYear, 366);
    ASSERT_TRUE(ParseTimeStamp("1950-01-01 00:00:00", t));
    // Fifty years with twelve leap days are 18262 days; the additional half day leads from noon
    // back to midnight.
    EXPECT_DOUBLE_EQ(t.DaysJ2000, -18262.5);
}

// The fast fixed notation must give exactly what the general format of std::to_chars gives.
TEST(PlenwickText, FormatRealMatchesGeneralSixDigits) {
    // A fixed seed repeats the same sequence on each run, so a failure can be reproduced.
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> mantissa(1, 10);
    std::uniform_int_distribution<int> exponent(-7, 7);
    for (int i = 0; i < 200000; ++i) {
        // The exponents reach beyond both ends of the fixed notation, 1e-4 and 1e6, so the switch
        // to scientific notation is covered too.
        double v = mantissa(random) * std::pow(10.0, exponent(random));
        if (i % 5 == 0) {
            // 1234.125, for example, is exact in binary and lies halfway between 1234.12 and
            // 1234.13. Values below 0.0005 become zero here.
            v = std::round(v * 1000) / 1000; // short decimals and exact rounding ties
        }
        if (i % 3 == 0) {
            v = -v;
        }
        char a[MaxRealChars];
        char b[MaxRealChars];
        const std::string ours(a, FormatReal(a, v));
        const std::string general(b, std::to_chars(b, b + MaxRealChars, v, std::chars_format::general, 6).ptr);
        // Zero is left out because the two differ on purpose: std::to_chars writes "-0" for a
        // negative zero, FormatReal writes "0".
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
    // Rounding comes before the choice of notation: 999999.7 has six digits below a million, but
    // rounds to 1000000 and is therefore written as 1e+06. 0.0001 is still fixed, trailing zeros
    // are dropped, and negative zero loses its sign.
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
    // The name is copied because a later setlocale call may overwrite the string that the pointer
    // refers to.
    const std::string saved = previous ? previous : "C";
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8")) {
        // Leaving here needs no restoring, since a failed setlocale changes nothing.
        GTEST_SKIP() << "de_DE.UTF-8 is not installed";
    }
    double v = 0;
    // The checks up to the end are EXPECT, not ASSERT: a failing ASSERT would return at once and
    // leave the German locale set for the tests that follow.
    EXPECT_TRUE(ParseReal("48.25", v));
    EXPECT_DOUBLE_EQ(v, 48.25);
    char buf[MaxRealChars];
    EXPECT_EQ(std::string(buf, FormatReal(buf, 1e-5)), "1e-05");
    EXPECT_EQ(std::string(buf, FormatReal(buf, 12.5)), "12.5");
    std::setlocale(LC_ALL, saved.c_str());
}

namespace {

// How ParseReal read every number before its own decimal reading: std::from_chars on the trimmed text.
bool ParseRealByFromChars(std::string_view text, double& value) {
    text = Trim(text);
    // std::from_chars takes no leading plus, so it is removed first. Without the look at the next
    // character "+-1" would pass as -1; a lone "+" stays and is refused.
    if (text.size() > 1 && text[0] == '+' && text[1] != '-') {
        text.remove_prefix(1);
    }
    double v = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, v);
    // Each condition catches something different: ec an overflow such as 1e400, ptr a rest such as
    // ",5" after 12, and isfinite the words inf and nan, which std::from_chars accepts.
    if (text.empty() || ec != std::errc() || ptr != end || !std::isfinite(v)) {
        return false;
    }
    value = v;
    return true;
}

// Both readings accept the same texts and give the same double, bit for bit (the sign of zero included).
void ExpectSameReading(const std::string& text) {
    double ours = 0.125;
    double reference = 0.125;
    const bool accepted = ParseReal(text, ours);
    // ASSERT leaves only this helper, which must return void for it; the caller's loop goes on
    // with the next text.
    ASSERT_EQ(accepted, ParseRealByFromChars(text, reference)) << '"' << text << '"';
    if (accepted) {
        // The comparison of the values cannot see this difference, because -0.0 == 0.0 is true.
        ASSERT_EQ(std::signbit(ours), std::signbit(reference)) << '"' << text << '"';
        ASSERT_EQ(ours, reference) << '"' << text << '"';
    }
}

std::string General(double v, int digits) {
    char buf[64];
    return std::string(buf, std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, digits).ptr);
}

std::string Fixed(double v, int decimals) {
    // The largest double has 309 digits before the point, so 400 characters leave room for a sign,
    // the point and 89 decimals.
    char buf[400];
    return std::string(buf, std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, decimals).ptr);
}

} // namespace

TEST(PlenwickText, ParseRealReadsDecimalsAsFromCharsDoes) {
    // Several texts go past what a double or a 64-bit integer holds. 9007199254740993 is 2^53 + 1
    // and must round to the even neighbour ending in 992, and twenty nines overflow the integer.
    // Leading zeros lengthen a text without adding significant digits. Others sit at the smallest
    // and largest doubles or lack digits around the point or exponent.
    const char* awkward[] = {
        "0.1",
        "-0",
        "-0.0",
        "0",
        "00012.50",
        "5.",
        ".5",
        "-.5",
        "+.5",
        ".",
        "-",
        "+",
        "--1",
        "1..2",
        "1.2.3",
        "   7  ",
        "\t-0.0\r",
        "9007199254740992",
        "9007199254740993",
        "-9007199254740993",
        "900719925474099.3",
        "0.30000000000000004",
        "0.1000000000000000055511151231257827",
        "1.7976931348623157e308",
        "4.9e-324",
        "123456789012345678",
        "0.0000000000000000000001",
        "0.00000000000000000000001",
        "1e5",
        "1E-3",
        "-1000",
        "-1.0",
        "812.04",
        "99999999999999999999",
        "0000000000000000000000001",
        "1000000000000000000000000",
        "2.2250738585072011e-308",
        "1e400",
        "-1e400",
        "12,5",
        "0x1p3",
        "1 2",
        "1e",
        "e5",
        "-e5",
        "1.e3",
        "inf",
    };
    for (const char* text : awkward) {
        ExpectSameReading(text);
    }
    // Every text the writers give: fixed with 0 … 9 decimals and general with 1 … 17 digits, over six decades.
    std::mt19937_64 random(11);
    std::uniform_real_distribution<double> mantissa(1, 10);
    std::uniform_int_distribution<int> exponent(-8, 6);
    for (int i = 0; i < 100000; ++i) {
        const double v = (i % 2 ? -1 : 1) * mantissa(random) * std::pow(10.0, exponent(random));
        // Small negative values with few decimals become "-0.0" here, which tests the sign of zero
        // as well.
        ExpectSameReading(Fixed(v, i % 10));
        ExpectSameReading(General(v, 1 + i % 17));
    }
    // Short texts of the characters a number may hold, in any order.
    const std::string alphabet = "0123456789.-+eE \t";
    for (int i = 0; i < 200000; ++i) {
        // Lengths run from 0 to 11, so the empty text occurs too.
        std::string text(random() % 12, ' ');
        for (char& c : text) {
            c = alphabet[random() % alphabet.size()];
        }
        ExpectSameReading(text);
    }
}

// Values on both sides of every rounding boundary of six significant digits, and the ends of the fixed range.
TEST(PlenwickText, FormatRealMatchesGeneralSixDigitsAtRoundingBoundaries) {
    // 123455.5 and 123456.5 are exact ties, and both round to the even 123456. 999999.4999 stays
    // at 999999, whereas 999999.5 moves up to 1e+06 and changes notation.
    std::vector<double> values = {0.1 + 0.2,
                                  1.0 / 3,
                                  2.0 / 3,
                                  123456.5,
                                  123455.5,
                                  0.000123456,
                                  0.00012345,
                                  999999.4999,
                                  999999.5,
                                  999999.0,
                                  99999.95,
                                  9.999995,
                                  9.9999949,
                                  0.99999995,
                                  0.5,
                                  1e-4,
                                  1e6,
                                  5e-324,
                                  2.2250738585072014e-308,
                                  1e300,
                                  1.5e-5,
                                  0.00009999995,
                                  0.00099999995,
                                  1320.5};
    for (int e = -5; e <= 6; ++e) {
        const double p = std::pow(10.0, e);
        for (const double m : {1.0, 9.999995, 9.99999, 5.000005, 1.000005, 1.0000049999}) {
            const double v = m * p;
            double below = v;
            double above = v;
            // The start value and its three nearest doubles on each side are taken. A decimal such
            // as 9.999995 is seldom exact in binary, so the last digit may flip between two
            // neighbours.
            for (int n = 0; n < 4; ++n, below = std::nextafter(below, 0.0), above = std::nextafter(above, 1e308)) {
                values.push_back(below);
                values.push_back(above);
            }
        }
    }
    // Every thousandth from 0 to 2000 (irradiances, powers and their rounding ties).
    for (int i = 1; i <= 2000000; ++i) {
        // Dividing two exact integers gives the double nearest to the decimal, where repeated
        // adding of 0.001 would drift. Starting at 1 keeps out zero, whose negative the two
        // formats write differently.
        values.push_back(i / 1000.0);
    }
    char buf[MaxRealChars];
    for (const double v : values) {
        for (const double x : {v, -v}) {
            ASSERT_EQ(std::string(buf, FormatReal(buf, x)), General(x, 6)) << x;
        }
    }
}

// Every minute of a common and a leap year, read to the instant and the day of the year that the calendar
// arithmetic gives (the day counted from the first of January).
TEST(PlenwickText, EveryMinuteOfTwoYearsIsReadToItsInstantAndDay) {
    auto two = [](int v) { return std::string{static_cast<char>('0' + v / 10), static_cast<char>('0' + v % 10)}; };
    for (const int year : {2019, 2024}) {
        const long newYear = DaysFromCivil(year, 1, 1);
        for (int month = 1; month <= 12; ++month) {
            const long first = DaysFromCivil(year, month, 1);
            // The month's length is the distance to the next first, so February has 29 days in
            // 2024; December needs the following January.
            const long next = month == 12 ? DaysFromCivil(year + 1, 1, 1) : DaysFromCivil(year, month + 1, 1);
            for (int day = 1; day <= next - first; ++day) {
                const std::string date = std::to_string(year) + "-" + two(month) + "-" + two(day) + " ";
                const long days = DaysFromCivil(year, month, day);
                for (int minute = 0; minute < 1440; ++minute) {
                    // The seconds repeat the minute, which covers 0 to 59 without another loop:
                    // minute 754 gives 12:34:34, or 754 * 60 + 34 = 45274 seconds.
                    const std::string text = date + two(minute / 60) + ":" + two(minute % 60) + ":" + two(minute % 60);
                    TTimeStamp t{};
                    ASSERT_TRUE(ParseTimeStamp(text, t)) << text;
                    const int seconds = minute * 60 + minute % 60;
                    // 10957 is the day number of 1 January 2000 counted from 1970, and 43200
                    // seconds are noon. The comparison is exact, so ParseTimeStamp has to round as
                    // this sum of whole days and fraction does.
                    ASSERT_EQ(t.DaysJ2000, static_cast<double>(days - 10957) + (seconds - 43200) / 86400.0) << text;
                    ASSERT_EQ(t.DayOfYear, days - newYear + 1) << text;
                }
            }
        }
    }
}

// The cursor splits at LF wherever a line starts or ends within a word of eight bytes, and the line ends are
// counted as std::count counts them.
TEST(PlenwickText, LinesAreSplitAndCountedAsByteByByte) {
    std::mt19937_64 random(5);
    // Joined at random, the pieces also form empty lines, a CR within a line, and a CR and LF from
    // separate pieces.
    const std::string pieces[] = {"\n", "\r\n", "3.5", "-1000", "2019-07-08 12:00:00", "", "x", "\r", "END"};
    for (int i = 0; i < 3000; ++i) {
        std::string text;
        const std::size_t n = random() % 40;
        for (std::size_t k = 0; k < n; ++k) {
            text += pieces[random() % std::size(pieces)];
        }
        // The same text at every alignment of its first byte.
        const std::size_t shift = random() % 8;
        const std::string shifted = std::string(shift, '#') + text;
        // The text begins after the filler, and the cursor reads straight from this buffer, so
        // shifted has to outlive it.
        const char* begin = shifted.data() + shift;
        const char* end = shifted.data() + shifted.size();
        ASSERT_EQ(CountLineEnds(begin, end), static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')));

        std::vector<std::string> expected;
        // A last line without LF still counts, but an LF at the very end opens no further empty
        // line: "x\n" is one line, and an empty text has none.
        for (std::size_t from = 0; from < text.size();) {
            const std::size_t nl = text.find('\n', from);
            std::string line = text.substr(from, nl == std::string::npos ? std::string::npos : nl - from);
            // One CR at most is taken off, also from a last line without LF; "x\r\r\n" keeps its
            // first CR.
            if (!line.empty() && line.back() == '\r') {
                line.pop_back();
            }
            expected.push_back(line);
            from = nl == std::string::npos ? text.size() : nl + 1;
        }
        TLineCursor cursor(begin, end);
        std::vector<std::string> lines;
        for (std::string_view line; cursor.Next(line);) {
            lines.emplace_back(line);
        }
        ASSERT_EQ(lines, expected) << text;
    }
}
