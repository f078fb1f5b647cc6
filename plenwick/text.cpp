// Locale-free number and time-stamp conversion on std::from_chars and std::to_chars.
#include "plenwick/text.h"

#include <charconv>
#include <cmath>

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

bool ParseReal(std::string_view text, double& value) {
    text = Trim(text);
    if (text.size() > 1 && text[0] == '+' && text[1] != '-') {
        text.remove_prefix(1);
    }
    if (text.empty()) {
        return false;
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
    const long days = DaysFromCivil(year, month, day);
    stamp.DaysJ2000 = static_cast<double>(days - 10957) + (hour * 3600 + minute * 60 + second - 43200) / 86400.0;
    stamp.DayOfYear = static_cast<int>(days - DaysFromCivil(year, 1, 1)) + 1;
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
    const auto unit = static_cast<long long>(Pow10[decimals]);
    out = std::to_chars(out, out + MaxRealChars, scaled / unit).ptr;
    long long fraction = scaled % unit;
    if (fraction == 0) {
        return out;
    }
    while (fraction % 10 == 0) {
        fraction /= 10;
        --decimals;
    }
    *out++ = '.';
    for (int i = decimals - 1; i >= 0; --i) {
        out[i] = static_cast<char>('0' + fraction % 10);
        fraction /= 10;
    }
    return out + decimals;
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
