// Fixed-point, engineering and general number texts, percentages and time intervals in words.
#include "My/format.h"

#include "My/datetime.h"
#include "My/text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace sunvera {

// Serves as default argument of FormatFixed and is read by the two-argument FormatGeneral at the
// moment of the call, so a change reaches later texts but not those already made. Until it is
// assigned, it holds the same values as InvariantFormatSettings().
TFormatSettings FormatSettings;

namespace {

constexpr std::size_t MaxLength = 15;

// Counts bytes and drops from the right end, so an overlong text loses its last decimals first, or
// its exponent or " %" when it has one.
std::string Cut15(std::string s) {
    if (s.size() > MaxLength) {
        s.resize(MaxLength);
    }
    return s;
}

// Rounds to the nearest integer, halves to the even neighbour, whatever the rounding mode.
double RoundHalfEven(double x) {
    const double r = std::round(x);
    // On an exact tie, halving first moves the choice to the neighbouring even number: 2.5 gives 2
    // * round(1.25) = 2, and 3.5 gives 2 * round(1.75) = 4.
    if (std::fabs(x - std::trunc(x)) == 0.5) {
        return 2.0 * std::round(x / 2.0);
    }
    return r;
}

// Fixed text without padding; a result that shows only zeros loses its minus sign.
std::string PlainFixed(double v, int decimals) {
    if (std::isnan(v)) {
        return "nan";
    }
    if (std::isinf(v)) {
        return v < 0 ? "-inf" : "inf";
    }
    if (decimals < 0) {
        decimals = 0;
    }
    // The largest double has 309 digits before the point; the reserve holds those, the sign and
    // the point, and the decimals are added on top.
    std::string buf(static_cast<std::size_t>(decimals) + 340, '\0');
    auto [end, ec] = std::to_chars(buf.data(), buf.data() + buf.size(), v, std::chars_format::fixed, decimals);
    buf.resize(ec == std::errc() ? static_cast<std::size_t>(end - buf.data()) : 0);
    // The test looks at the finished text because the value itself need not be zero: -0.004 with 2
    // decimals becomes "-0.00" and then "0.00".
    if (!buf.empty() && buf[0] == '-' && buf.find_first_not_of("-0.") == std::string::npos) {
        buf.erase(0, 1);
    }
    return buf;
}

std::string ReplaceDecimalPoint(std::string s, const std::string& separator) {
    const std::size_t dot = s.find('.');
    if (dot != std::string::npos && separator != ".") {
        s.replace(dot, 1, separator);
    }
    return s;
}

// Significant digits (no trailing zeros) with decimal exponent placed in fixed form.
std::string GeneralFixed(const std::string& digits, int exponent, const std::string& separator) {
    // The value is d.ddd times ten to the exponent: "25" with -3 gets two zeros after the
    // separator and gives "0.0025".
    if (exponent < 0) {
        return "0" + separator + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    }
    const auto intDigits = static_cast<std::size_t>(exponent) + 1;
    // With all digits in front of the point, zeros fill the missing places: "12" with exponent 3
    // needs four integer digits and gives "1200".
    if (digits.size() <= intDigits) {
        return digits + std::string(intDigits - digits.size(), '0');
    }
    return digits.substr(0, intDigits) + separator + digits.substr(intDigits);
}

// Significant digits in exponent form: one digit, the rest after the separator, "E", the exponent.
std::string GeneralExponent(const std::string& digits, int exponent, int exponentDigits, const std::string& separator) {
    std::string text = digits.substr(0, 1);
    if (digits.size() > 1) {
        text += separator + digits.substr(1);
    }
    std::string expText = std::to_string(exponent < 0 ? -exponent : exponent);
    // The sign is not counted in the padding: -7 with exponentDigits 3 becomes "E-007".
    // exponentDigits must not be negative, since it is cast to an unsigned size.
    if (expText.size() < static_cast<std::size_t>(exponentDigits)) {
        expText.insert(0, static_cast<std::size_t>(exponentDigits) - expText.size(), '0');
    }
    return text + "E" + (exponent < 0 ? "-" : "") + expText;
}

} // namespace

const TFormatSettings& InvariantFormatSettings() {
    // Built on the first call, so it can also be used while other global objects are still being
    // initialised; the reference stays valid until the program ends.
    static const TFormatSettings invariant;
    return invariant;
}

int Trunc1(double x) {
    if (std::isnan(x)) {
        return 0;
    }
    // The limits are tested on the double before the cast, because casting a value outside the
    // range of int is undefined. Infinities end in the same two branches.
    const double f = std::floor(x);
    if (f >= static_cast<double>(std::numeric_limits<int>::max())) {
        return std::numeric_limits<int>::max();
    }
    if (f <= static_cast<double>(std::numeric_limits<int>::min())) {
        return std::numeric_limits<int>::min();
    }
    return static_cast<int>(f);
}

std::string Fix(double v, int width, int decimals) {
    std::string s = PlainFixed(v, decimals);
    if (width > 0 && s.size() < static_cast<std::size_t>(width)) {
        s.insert(0, static_cast<std::size_t>(width) - s.size(), ' ');
    }
    return s;
}

// The width n + 4 is room for three integer digits, the point and n decimals. TechExponent relies
// on this when it judges a mantissa by the length of its text.
std::string StrOfReal(double x, int n) {
    return Cut15(Fix(x, n + 4, n));
}

int TechExponent(double x) {
    if (!std::isfinite(x) || std::fabs(x) <= 1E-36) {
        return 0;
    }
    const int e = Trunc1(Lg(std::fabs(x)));
    // Dividing by 3.0 and taking the floor keeps negative exponents right: for 0.25, e is -1 and
    // the candidate -3 ("250e-3"), where integer division would give 0.
    int candidate = 3 * Trunc1(e / 3.0);
    // A mantissa below 1000 with one decimal takes at most 5 characters, or 6 with a minus sign.
    // 999.96 is rounded to "1000.0", which is too long, so the exponent rises from 0 to 3. The
    // same step corrects a logarithm that came out slightly too small at a power of 1000.
    const std::size_t allowed = x >= 0 ? 5 : 6;
    if (StrOfReal(x / RPow(10.0, candidate), 1).size() > allowed) {
        candidate += 3;
    }
    return candidate;
}

std::string StrOfRealTech1(double x, std::uint16_t n) {
    if (!std::isfinite(x)) {
        return PlainFixed(x, 0);
    }
    if (std::fabs(x) <= 1E-36) {
        return "0 ";
    }
    const int t = TechExponent(x);
    std::string s = Fix(x / RPow(10.0, t), 3, n);
    if (t != 0) {
        s += 'e' + std::to_string(t);
    }
    return Cut15(s);
}

std::string StrOfRealPhys1(double r, int n) {
    if (!std::isfinite(r)) {
        return PlainFixed(r, 0);
    }
    if (std::fabs(r) <= 1E-36 || n <= 0) {
        return "0";
    }
    // v is the number of integer digits the mantissa will show, and what remains of n becomes
    // decimals: 1234 with n = 3 has e = 3, et = 3, v = 1 and so 2 decimals, "1.23e3".
    const int e = Trunc1(Lg(std::fabs(r)));
    const int et = TechExponent(r);
    const int v = e - et + 1;
    int n1 = n - v;
    // Fixed text cannot round in front of the point, so r itself is rounded to n digits first:
    // 123456 with n = 2 becomes 1.2 * 10^5 and shows as "120e3".
    if (v > n) {
        const double scale = RPow(10.0, n - 1);
        r = RPow(10.0, e) * RoundHalfEven(r / RPow(10.0, e) * scale) / scale;
        n1 = 0;
    }
    return Cut15(StrOfRealTech1(r, static_cast<std::uint16_t>(n1 < 0 ? 0 : n1)));
}

std::string StrOfRealPercentage(double r, int n) {
    return Cut15(Fix(r * 100.0, 1, n) + " %");
}

std::string TimeIntervalToStr(double dt) {
    int h = 0;
    int m = 0;
    int s = 0;
    int ms = 0;
    DecodeTime(dt, h, m, s, ms);
    std::string text;
    auto part = [&text](int value, const char* unit) {
        if (value > 0) {
            text += std::to_string(value) + unit + (value > 1 ? "s" : "");
        }
    };
    // The spaces between the parts are added even when a part is zero and left out; those at the
    // ends are removed last.
    part(h, " hour");
    text += ' ';
    part(m, " minute");
    text += ' ';
    part(s, " second");
    return CutSurroundingSpaces(text);
}

std::string FormatGeneral(double value, int significantDigits, const TFormatSettings& settings, int exponentDigits) {
    if (std::isnan(value)) {
        return "NAN";
    }
    if (std::isinf(value)) {
        return value < 0 ? "-INF" : "INF";
    }
    if (value == 0.0) {
        return "0";
    }
    const int precision = significantDigits < 1 ? 1 : (significantDigits > 17 ? 17 : significantDigits);
    char buf[64];
    // The general form of to_chars changes to an exponent below 1e-4, while this function stays
    // fixed down to 1e-5, so smaller values go straight to the digit strings.
    if (std::fabs(value) >= 1e-4) {
        // From 1e-4 up the fixed form below is what the general form of to_chars writes (the digits
        // rounded to precision, trailing zeros and a bare point dropped) wherever that has no
        // exponent: written directly, without the digit strings.
        const auto [fixedEnd, fixedError] =
            std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, precision);
        // An 'e' means more integer digits than precision, as in 123456 with 3 digits
        // ("1.23e+05"); the code below then writes it as "1.23E5".
        if (fixedError == std::errc{} && std::find(buf, fixedEnd, 'e') == fixedEnd) {
            std::string text(buf, fixedEnd);
            if (settings.DecimalSeparator != ".") {
                const std::size_t point = text.find('.');
                if (point != std::string::npos) {
                    text.replace(point, 1, settings.DecimalSeparator);
                }
            }
            return text;
        }
    }
    // The exponent is taken after rounding, so it fits the digits: 9.996 with 3 digits gives
    // "1.00e+01", which ends as "10".
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, precision - 1);
    (void)ec;
    const std::string sci(buf, end);
    const std::size_t ePos = sci.find('e');
    const bool negative = sci[0] == '-';
    std::string digits;
    for (std::size_t i = negative ? 1 : 0; i < ePos; ++i) {
        if (sci[i] != '.') {
            digits += sci[i];
        }
    }
    while (digits.size() > 1 && digits.back() == '0') {
        digits.pop_back();
    }
    int exponent = 0;
    // from_chars accepts a minus sign but no plus sign, so a plus is skipped.
    std::from_chars(sci.data() + ePos + (sci[ePos + 1] == '+' ? 2 : 1), sci.data() + sci.size(), exponent);
    const std::string body = exponent >= -5 && exponent < precision
                                 ? GeneralFixed(digits, exponent, settings.DecimalSeparator)
                                 : GeneralExponent(digits, exponent, exponentDigits, settings.DecimalSeparator);
    return (negative ? "-" : "") + body;
}

std::string FormatGeneral(double value, int significantDigits) {
    return FormatGeneral(value, significantDigits, FormatSettings);
}

std::string FormatFixed(double value, int decimals, const TFormatSettings& settings) {
    return ReplaceDecimalPoint(PlainFixed(value, decimals), settings.DecimalSeparator);
}

std::string WithoutTrailingZeros(std::string number) {
    // The first point or comma counts as the decimal separator, so number must not contain
    // thousands grouping. Texts with an exponent are returned unchanged, because zeros at their
    // end belong to the exponent.
    const std::size_t point = number.find_first_of(".,");
    if (point == std::string::npos || number.find_first_of("eE") != std::string::npos) {
        return number;
    }
    const std::size_t last = number.find_last_not_of('0');
    number.resize(last == point ? point : last + 1);
    return number;
}

} // namespace sunvera
