// Fixed, engineering, percentage and general number texts and time intervals in words.
#include "My/datetime.h"
#include "My/format.h"
#include "recording_messages.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

using namespace sunvera;

// Pins the texts of the number and time-interval formatters against worked tables, with the edge
// values zero, carries, signs, NaN and infinity. The general form gets a second check:
// GeneralByDigits rebuilds each text from the scientific digits of std::to_chars, and both must
// agree over fixed, random and near-power-of-ten values. Two tests change the shared
// FormatSettings, so they must restore it before they end or later tests would run with a comma.
TEST(Trunc1, RoundsDownAndSaturates) {
    EXPECT_EQ(Trunc1(2.7), 2);
    EXPECT_EQ(Trunc1(-2.3), -3);
    EXPECT_EQ(Trunc1(-2), -2);
    EXPECT_EQ(Trunc1(-0.5), -1);
    EXPECT_EQ(Trunc1(std::nan("")), 0);
    EXPECT_EQ(Trunc1(1e30), std::numeric_limits<int>::max());
    EXPECT_EQ(Trunc1(-1e30), std::numeric_limits<int>::min());
}

TEST(StrOfReal, FixedWithPaddingAndCut) {
    // The minimum width is 4 plus the number of decimals; longer texts grow past it, as 1234.5
    // does with six characters.
    EXPECT_EQ(StrOfReal(5, 0), "   5");
    EXPECT_EQ(StrOfReal(0.5, 1), "  0.5");
    EXPECT_EQ(StrOfReal(1234.5, 1), "1234.5");
    EXPECT_EQ(StrOfReal(-1.25, 2), " -1.25");
    // The full number would take 21 digits before the point. The text is cut to 15 characters, so
    // it no longer shows the magnitude.
    EXPECT_EQ(StrOfReal(1E20, 1), "100000000000000");
    // A value that rounds to zero loses its minus sign.
    EXPECT_EQ(StrOfReal(-0.01, 1), "  0.0");
    EXPECT_EQ(StrOfReal(3E-17, 0), "   0");
}

TEST(Fix, IgnoresTheLocale) {
    TFormatSettings saved = FormatSettings;
    FormatSettings.DecimalSeparator = ",";
    // The second argument is the minimum width and the third the decimals, so width 0 means no
    // padding. The point stays although the settings now hold a comma.
    EXPECT_EQ(Fix(2.5, 0, 2), "2.50");
    EXPECT_EQ(Fix(-3, 5, 0), "   -3");
    // EXPECT_EQ carries on after a mismatch, so this restore is still reached; an ASSERT_EQ above
    // it would return early and leave the comma behind.
    FormatSettings = saved;
}

TEST(TechExponent, PicksMultiplesOfThree) {
    struct Case {
        double x;
        int expected;
    } cases[] = {{999.96, 3}, {-999.96, 3}, {-0.002, -3}, {0, 0},   {1e-40, 0},  {1, 0},    {999.9, 0},
                 {2000, 3},   {0.25, -3},   {0.01, -3},   {1e6, 6}, {123456, 3}, {5e-7, -9}};
    // The choice allows for rounding: 999.96 would show as 1000.0 with one decimal and takes
    // exponent 3, while 999.9 keeps 0. Small values step down until the mantissa is at least 1, so
    // 5e-7 becomes 500e-9. 1e-40 counts as zero.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.x);
        EXPECT_EQ(TechExponent(c.x), c.expected);
    }
}

TEST(StrOfRealPhys1, WorkedTable) {
    TRecordingMessages rec;
    struct Case {
        double r;
        int n;
        const char* expected;
    } cases[] = {
        {0, 3, "0"},          {1, 3, "1.00"},          {12.5, 3, "12.5"},       {500, 3, "500"},
        {2000, 3, "2.00e3"},  {1234.5, 3, "1.23e3"},   {-1234.5, 3, "-1.23e3"}, {0.25, 3, "250e-3"},
        {0.01, 3, "10.0e-3"}, {-5, 3, "-5.00"},        {999.96, 3, "1.000e3"},  {123456, 2, "120e3"},
        {1e-40, 3, "0"},      {1234.5, 0, "0"},        {1000, 3, "1.00e3"},     {125000, 2, "120e3"},
        {135000, 2, "140e3"}, {0.000123, 2, "120e-6"}, {45.6, 1, " 50"},
    };
    // The second number is the count of significant digits, and 0 gives just "0". Ties go to the
    // even digit: 125000 and 135000 with two digits become 120e3 and 140e3. A carry can add a
    // digit, as 999.96 with three gives 1.000e3. Texts without an exponent are padded to three
    // characters, where needed, in the case of 45.6.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.r) + " with " + std::to_string(c.n));
        EXPECT_EQ(StrOfRealPhys1(c.r, c.n), c.expected);
    }
    EXPECT_TRUE(rec.Messages.empty());
}

TEST(StrOfRealTech1, ZeroAndExponentSuffix) {
    // Values treated as zero give a zero with a trailing blank, whatever decimals are asked for.
    EXPECT_EQ(StrOfRealTech1(1e-40, 2), "0 ");
    EXPECT_EQ(StrOfRealTech1(1500, 2), "1.50e3");
    EXPECT_EQ(StrOfRealTech1(0.25, 0), "250e-3");
    EXPECT_EQ(StrOfRealTech1(7, 0), "  7");
}

TEST(NumberTexts, NonFiniteValuesNeverReachIntegers) {
    TRecordingMessages rec;
    const double nan = std::nan("");
    const double inf = std::numeric_limits<double>::infinity();
    // Converting NaN or infinity to an integer is undefined in C++, so the exponent needs a fixed
    // answer before any such conversion.
    EXPECT_EQ(TechExponent(nan), 0);
    EXPECT_EQ(StrOfRealPhys1(nan, 3), "nan");
    EXPECT_EQ(StrOfRealPhys1(-inf, 3), "-inf");
    EXPECT_EQ(StrOfRealTech1(inf, 1), "inf");
    // The padding applies to the word too: five characters for one decimal.
    EXPECT_EQ(StrOfReal(nan, 1), "  nan");
    EXPECT_TRUE(rec.Messages.empty());
}

TEST(StrOfRealPercentage, TimesHundredWithSign) {
    EXPECT_EQ(StrOfRealPercentage(0.85, 0), "85 %");
    EXPECT_EQ(StrOfRealPercentage(0.9563, 1), "95.6 %");
    EXPECT_EQ(StrOfRealPercentage(-0.5, 0), "-50 %");
}

TEST(TimeIntervalToStr, WordsForTheTimeOfDay) {
    // Intervals are in days, so an hour is 1/24.
    const double hour = 1.0 / 24;
    const double minute = hour / 60;
    const double second = minute / 60;
    struct Case {
        double dt;
        const char* expected;
    } cases[] = {
        {hour, "1 hour"},
        {10 * minute, "10 minutes"},
        {hour + 30 * second, "1 hour  30 seconds"},
        {36 * hour, "12 hours"},
        {0, ""},
        {2 * hour + minute + 59 * second, "2 hours 1 minute 59 seconds"},
        {second, "1 second"},
        {59 * second + 0.4 / 86400, "59 seconds"},
    };
    // Whole days are dropped: 36 hours read as 12. A missing middle part leaves its blank behind,
    // hence the two blanks in "1 hour  30 seconds", and a zero interval gives an empty text.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(TimeIntervalToStr(c.dt), c.expected);
    }
}

TEST(FormatGeneral, ShortestFormWithLocaleSeparator) {
    const TFormatSettings& inv = InvariantFormatSettings();
    TFormatSettings comma;
    comma.DecimalSeparator = ",";
    struct Case {
        double value;
        int digits;
        int expDigits;
        const TFormatSettings* settings;
        const char* expected;
    } cases[] = {
        {48.1, 15, 0, &inv, "48.1"},
        {-0.4, 15, 0, &inv, "-0.4"},
        {12, 15, 0, &inv, "12"},
        {0.25, 15, 0, &inv, "0.25"},
        {0.1 + 0.2, 15, 0, &inv, "0.3"},
        {13.581, 15, 0, &comma, "13,581"},
        {1234.56, 4, 4, &comma, "1235"},
        {12345.6, 4, 4, &inv, "1.235E0004"},
        {0.00001, 4, 0, &inv, "0.00001"},
        {0.0000099, 4, 4, &comma, "9,9E-0006"},
        {1.5e-7, 15, 0, &inv, "1.5E-7"},
        {1e20, 15, 0, &inv, "1E20"},
        {0, 15, 0, &inv, "0"},
        {100, 2, 0, &inv, "1E2"},
        {99.96, 3, 0, &inv, "100"},
        {std::nan(""), 15, 0, &inv, "NAN"},
        {-std::numeric_limits<double>::infinity(), 15, 0, &inv, "-INF"},
    };
    // The exponent after rounding picks the form. 12345.6 with four digits has exponent 4, not
    // below 4, so it turns to 1.235E0004, while 1234.56 stays fixed as 1235. The last number is
    // the minimum count of exponent digits.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(FormatGeneral(c.value, c.digits, *c.settings, c.expDigits), c.expected);
    }
}

namespace {
// The general form digit by digit: the significant digits from the scientific form, in fixed form for
// exponents from -5 below the precision, else with "E" and the exponent; the reference of the direct
// fixed form FormatGeneral writes from 1e-4 up.
std::string GeneralByDigits(double value, int precision, const std::string& separator) {
    char buf[64];
    // Rounding happens here, so a carry is already in the exponent: 99.96 with precision 3 gives
    // 1.00e+02. Precision must be at least 1, as one digit stands before the point.
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, precision - 1);
    const std::string sci(buf, end);
    const std::size_t e = sci.find('e');
    const bool negative = sci[0] == '-';
    std::string digits;
    for (std::size_t i = negative ? 1 : 0; i < e; ++i) {
        if (sci[i] != '.') {
            digits += sci[i];
        }
    }
    // One digit is kept so that zero still yields "0".
    while (digits.size() > 1 && digits.back() == '0') {
        digits.pop_back();
    }
    const int exponent = std::stoi(sci.substr(e + 1));
    std::string body;
    if (exponent >= -5 && exponent < precision) {
        if (exponent < 0) {
            // For 0.00012 the exponent is -4, so three zeros go between the separator and the
            // digits 12.
            body = "0" + separator + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
        } else {
            // 1234.5 has exponent 3 and so four whole digits; 100 has only the digit 1 left after
            // stripping and gets two zeros back.
            const auto whole = static_cast<std::size_t>(exponent) + 1;
            body = digits.size() <= whole ? digits + std::string(whole - digits.size(), '0')
                                          : digits.substr(0, whole) + separator + digits.substr(whole);
        }
    } else {
        body = digits.substr(0, 1) + (digits.size() > 1 ? separator + digits.substr(1) : "") + "E" +
               (exponent < 0 ? "-" : "") + std::to_string(std::abs(exponent));
    }
    return (negative ? "-" : "") + body;
}
} // namespace

// The direct fixed form gives the text of the digit-by-digit form for every precision, both signs,
// values around the bounds of the fixed form (1e-4, 10^precision), halves and random magnitudes.
TEST(FormatGeneral, TheDirectFixedFormWritesWhatTheDigitsGive) {
    TFormatSettings comma;
    comma.DecimalSeparator = ",";
    std::vector<double> values = {0.5,
                                  1.5,
                                  2.5,
                                  1234.5,
                                  99.95,
                                  99.96,
                                  0.0001,
                                  0.00009999999,
                                  0.000100000001,
                                  9999.5,
                                  99999.5,
                                  1e15,
                                  1e16,
                                  123456789012345678.0,
                                  0.1 + 0.2,
                                  48.1,
                                  1 / 3.0};
    // A fixed seed makes a failure repeatable with the same standard library.
    std::mt19937_64 random(20261231);
    std::uniform_real_distribution<double> mantissa(1, 10);
    // The range reaches past both ends of the fixed form, so the exponent form is covered too.
    std::uniform_int_distribution<int> exponent(-7, 19);
    for (int i = 0; i < 5000; ++i) {
        values.push_back(mantissa(random) * std::pow(10.0, exponent(random)));
    }
    for (int p = 1; p <= 17; ++p) {
        values.push_back(std::pow(10.0, p) - std::pow(10.0, -3)); // rounds up to 10^p at low precisions
        // The largest double below 10^p. At p = 17 neighbouring doubles lie 16 apart, so the
        // subtraction above has no effect there, but this still gives a distinct value.
        values.push_back(std::nextafter(std::pow(10.0, p), 0.0));
    }
    for (const double v : values) {
        for (const double signed_ : {v, -v}) {
            // 17 significant digits are enough to tell any two doubles apart.
            for (int precision = 1; precision <= 17; ++precision) {
                // ASSERT_EQ stops at the first mismatch, which keeps over 300,000 comparisons from
                // flooding the output.
                ASSERT_EQ(FormatGeneral(signed_, precision, InvariantFormatSettings()),
                          GeneralByDigits(signed_, precision, "."))
                    << signed_ << " at " << precision;
                ASSERT_EQ(FormatGeneral(signed_, precision, comma), GeneralByDigits(signed_, precision, ","))
                    << signed_ << " at " << precision;
            }
        }
    }
}

TEST(FormatGeneral, DefaultsToTheProgramSettings) {
    TFormatSettings saved = FormatSettings;
    FormatSettings.DecimalSeparator = ",";
    // With no settings passed, the shared ones apply at the time of the call, which the last check
    // confirms after the restore.
    EXPECT_EQ(FormatGeneral(2.5), "2,5");
    EXPECT_EQ(FormatFixed(2.345, 2), "2,35");
    EXPECT_EQ(FormatFixed(-7, 0), "-7");
    FormatSettings = saved;
    EXPECT_EQ(FormatGeneral(2.5), "2.5");
}
