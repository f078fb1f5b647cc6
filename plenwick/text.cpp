// Locale-free number and time-stamp conversion on std::from_chars and std::to_chars.
#include "plenwick/text.h"

#include <charconv>
#include <cmath>
#include <cstdint>

namespace plenwick {

std::string_view Trim(std::string_view text) {
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    std::size_t b = 0;
    std::size_t e = text.size();
    while (b < e && blank(text[b])) {
        ++b;
    }
    while (e > b && blank(text[e - 1])) {
        --e;
    }
    return text.substr(b, e - b);
}

namespace {

// Exact powers of ten: every 10^k up to 10^22 is a double without rounding.
constexpr double ExactPow10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// Reads "[-]digits[.digits]" (at least one digit, no exponent) whose digits form a whole number w ≤ 2^53 with at
// most 22 decimals k. Then w and 10^k are exact doubles and the one division w / 10^k is the correctly rounded
// value of the decimal (Clinger, 1990), the same double std::from_chars gives. False for anything else, which
// the caller leaves to std::from_chars.
bool ParseShortDecimal(std::string_view text, double& value) {
    const char* p = text.data();
    const char* const end = p + text.size();
    const bool negative = p != end && *p == '-';
    p += negative ? 1 : 0;
    std::uint64_t w = 0;
    int digits = 0; // significant digits in w, leading zeros not counted
    int decimals = -1;
    bool any = false;
    for (; p != end; ++p) {
        const unsigned d = static_cast<unsigned>(*p - '0');
        if (d <= 9) {
            any = true;
            if (w != 0 || d != 0) {
                if (++digits > 16) {
                    return false;
                }
                w = w * 10 + d;
            }
            decimals += decimals >= 0 ? 1 : 0;
        } else if (*p == '.' && decimals < 0) {
            decimals = 0;
        } else {
            return false;
        }
    }
    constexpr std::uint64_t exactLimit = std::uint64_t{1} << 53;
    if (!any || w > exactLimit || decimals > 22) {
        return false;
    }
    const double magnitude = decimals > 0 ? static_cast<double>(w) / ExactPow10[decimals] : static_cast<double>(w);
    value = negative ? -magnitude : magnitude;
    return true;
}

} // namespace

bool ParseReal(std::string_view text, double& value) {
    text = Trim(text);
    if (text.size() > 1 && text[0] == '+' && text[1] != '-') {
        text.remove_prefix(1);
    }
    if (text.empty()) {
        return false;
    }
    if (ParseShortDecimal(text, value)) {
        return true;
    }
    double v = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, v);
    if (ec != std::errc() || ptr != end || !std::isfinite(v)) {
        return false;
    }
    value = v;
    return true;
}

bool ParseCount(std::string_view text, std::size_t& value) {
    text = Trim(text);
    if (text.empty()) {
        return false;
    }
    std::size_t v = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, v);
    if (ec != std::errc() || ptr != end) {
        return false;
    }
    value = v;
    return true;
}

long DaysFromCivil(int year, int month, int day) {
    const int y = year - (month <= 2 ? 1 : 0);
    const long era = (y >= 0 ? y : y - 399) / 400;
    const long yoe = y - era * 400;
    const long doy = (153L * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

namespace {

bool IsLeap(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int year, int month) {
    constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeap(year) ? 29 : days[month - 1];
}

bool Digit(char c) {
    return c >= '0' && c <= '9';
}

// Reads two digits at text[at]; false when there are none.
bool TwoDigits(std::string_view text, std::size_t at, int& value) {
    if (at + 2 > text.size() || !Digit(text[at]) || !Digit(text[at + 1])) {
        return false;
    }
    value = (text[at] - '0') * 10 + (text[at + 1] - '0');
    return true;
}

} // namespace

bool ParseTimeStamp(std::string_view text, TTimeStamp& stamp) {
    text = Trim(text);
    std::size_t i = 0;
    int year = 0;
    while (i < text.size() && i < 4 && Digit(text[i])) {
        year = year * 10 + (text[i] - '0');
        ++i;
    }
    // The rest has the fixed form "-MM-DD HH:MM:SS".
    int month = 0, day = 0, hour = 0, minute = 0, second = 0;
    if (i == 0 || text.size() != i + 15 || text[i] != '-' || text[i + 3] != '-' || text[i + 6] != ' ' ||
        text[i + 9] != ':' || text[i + 12] != ':' || !TwoDigits(text, i + 1, month) || !TwoDigits(text, i + 4, day) ||
        !TwoDigits(text, i + 7, hour) || !TwoDigits(text, i + 10, minute) || !TwoDigits(text, i + 13, second)) {
        return false;
    }
    if (year < FirstYear || year > LastYear || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) ||
        hour > 23 || minute > 59 || second > 59) {
        return false;
    }
    // Days before the first of each month in a common year.
    constexpr int daysBefore[] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
    const long days = DaysFromCivil(year, month, day);
    stamp.DaysJ2000 = static_cast<double>(days - 10957) + (hour * 3600 + minute * 60 + second - 43200) / 86400.0;
    stamp.DayOfYear = daysBefore[month - 1] + day + (month > 2 && IsLeap(year) ? 1 : 0);
    return true;
}

namespace {

constexpr double Pow10[] = {1, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};
// 10^(e + 1) for the decimal exponents e = −4…4.
constexpr double NextPower[] = {1e-3, 1e-2, 1e-1, 1, 1e1, 1e2, 1e3, 1e4, 1e5};

// Returns a · 10^decimals rounded to a whole number; false when a lies so close to a rounding tie that the
// product's own rounding could decide it.
bool ScaleAndRound(double a, int decimals, long long& scaled) {
    const double r = a * Pow10[decimals];
    const double below = std::floor(r);
    if (std::fabs(r - below - 0.5) < 1e-7) {
        return false;
    }
    scaled = static_cast<long long>(r - below < 0.5 ? below : below + 1);
    return true;
}

// Writes a ≥ 1e-4 and < 1e6 rounded to 6 significant digits in fixed notation without trailing zeros, exactly
// as std::chars_format::general would; returns nullptr for a near rounding tie or when rounding carries a to
// 1e6, which the caller then leaves to std::to_chars.
char* FormatFixed6(char* out, double a) {
    int e = -4;
    while (e < 5 && a >= NextPower[e + 4]) {
        ++e;
    }
    int decimals = 5 - e;
    long long scaled = 0;
    if (!ScaleAndRound(a, decimals, scaled)) {
        return nullptr;
    }
    if (scaled >= 1000000 && (--decimals < 0 || !ScaleAndRound(a, decimals, scaled))) {
        return nullptr;
    }
    // scaled < 10^6 holds the digits: 6 − decimals before the point (at least the one 0 of a < 1), then the
    // decimals, written from the last digit with the constant divisor 10.
    const int whole = decimals < 6 ? 6 - decimals : 1;
    char digits[16];
    auto rest = static_cast<unsigned long long>(scaled);
    for (int i = whole + decimals - 1; i >= 0; --i) {
        digits[i] = static_cast<char>('0' + rest % 10);
        rest /= 10;
    }
    int last = whole + decimals; // one past the last digit kept
    while (last > whole && digits[last - 1] == '0') {
        --last;
    }
    for (int i = 0; i < whole; ++i) {
        *out++ = digits[i];
    }
    if (last > whole) {
        *out++ = '.';
        for (int i = whole; i < last; ++i) {
            *out++ = digits[i];
        }
    }
    return out;
}

} // namespace

char* FormatReal(char* out, double value) {
    if (value == 0) {
        *out = '0';
        return out + 1;
    }
    const double a = std::fabs(value);
    if (a >= 1e-4 && a < 1e6) {
        char* p = out;
        if (value < 0) {
            *p++ = '-';
        }
        if (char* end = FormatFixed6(p, a)) {
            return end;
        }
    }
    const auto [ptr, ec] = std::to_chars(out, out + MaxRealChars, value, std::chars_format::general, 6);
    return ec == std::errc() ? ptr : out;
}

} // namespace plenwick
