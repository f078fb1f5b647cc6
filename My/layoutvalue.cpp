// Value fields read by the decimal mark and the missing-value texts a layout names.
#include "My/layoutvalue.h"

#include "My/fields.h"
#include "My/text.h"

#include <algorithm>
#include <cmath>
#include <charconv>
#include <system_error>
#include <string>

namespace sunvera {

namespace {

std::string_view Trimmed(std::string_view s) {
    const std::size_t a = s.find_first_not_of(" \t");
    if (a == std::string_view::npos) {
        return {};
    }
    return s.substr(a, s.find_last_not_of(" \t") - a + 1);
}

bool IsMissingValue(const TTableLayout& layout, std::string_view field, bool isNumber, double number) {
    for (const std::string& m : layout.MissingValues) {
        double marker = 0;
        if (SameTextIgnoringCase(Trimmed(field), Trimmed(m)) ||
            (isNumber && ReadNumberField(m, marker) && marker == number)) {
            return true;
        }
    }
    return false;
}

} // namespace

bool ReadLayoutValue(const TTableLayout& layout, std::string_view field, double& value) {
    bool read = false;
    if (layout.DecimalMark == 0 || field.find(layout.DecimalMark == ',' ? '.' : ',') == std::string_view::npos) {
        read = ReadNumberField(field, value);
    } else {
        std::string plain(field);
        std::erase(plain, layout.DecimalMark == ',' ? '.' : ',');
        read = ReadNumberField(plain, value);
    }
    if (!layout.MissingValues.empty() && IsMissingValue(layout, field, read, value)) {
        return false;
    }
    return read && IsReadableValue(value); // 1e70 is no value of any plant
}

bool IsValueBeyondRange(const TTableLayout& layout, std::string_view field) {
    double value = 0;
    if (ReadLayoutValue(layout, field, value)) {
        return false;
    }
    // Infinity ("inf", "infinity" in any case) and magnitudes past the double range (1e309, which
    // from_chars reports as out of range) read whole; an underflow such as 1e-400 is no such value.
    std::string_view t = Trimmed(field);
    if (!t.empty() && t.front() == '+') {
        t.remove_prefix(1);
    }
    if (t.empty() || t.size() > 40) {
        return false;
    }
    std::string text(t);
    if (layout.DecimalMark == ',') {
        std::replace(text.begin(), text.end(), ',', '.');
    }
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (stop != end) {
        return false;
    }
    if (error == std::errc::result_out_of_range) {
        const std::size_t e = text.find_first_of("eE");
        return e != std::string::npos && e + 1 < text.size() && text[e + 1] != '-';
    }
    return error == std::errc() && !IsReadableValue(value) && !std::isnan(value);
}

} // namespace sunvera
