// The texts of the check.
#include "check/checktext.h"

#include "My/format.h"

#include <charconv>
#include <cmath>

namespace sunvera {

std::string IsoDate(TDateTime t) {
    int y = 0, m = 0, d = 0;
    DecodeDate(t, y, m, d);
    char text[16];
    auto two = [](char* p, int v) {
        p[0] = static_cast<char>('0' + v / 10 % 10);
        p[1] = static_cast<char>('0' + v % 10);
    };
    const auto r = std::to_chars(text, text + 6, y);
    char* p = r.ptr;
    *p++ = '-';
    two(p, m);
    p += 2;
    *p++ = '-';
    two(p, d);
    p += 2;
    return std::string(text, p);
}

std::string Fixed(double value, int decimals) {
    const double scale = std::pow(10.0, decimals);
    // Beyond 1e15 the decimals asked for are below a double's resolution, and value · scale could overflow.
    double v = std::fabs(value) < 1e15 ? std::round(value * scale) / scale : value;
    v = v == 0 ? 0 : v; // no "-0"
    // FormatFixed holds every double whole (1e70 has 71 digits): no part of a buffer is ever copied unwritten.
    return WithoutTrailingZeros(FormatFixed(v, decimals, InvariantFormatSettings()));
}

std::string Duration(double minutes) {
    const long total = std::lround(minutes);
    const long h = total / 60;
    const long m = total % 60;
    if (h == 0) {
        return std::to_string(m) + " min";
    }
    return std::to_string(h) + " h" + (m > 0 ? " " + std::to_string(m) + " min" : "");
}

std::string ZoneText(std::int32_t hours) {
    if (hours == 0) {
        return "UTC";
    }
    return "UTC" + std::string(hours > 0 ? "+" : "-") + std::to_string(std::abs(hours));
}

} // namespace sunvera
