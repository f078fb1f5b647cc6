// Value fields read by the decimal mark and the missing-value texts a layout names.
#include "My/layoutvalue.h"

#include "My/fields.h"
#include "My/text.h"

#include <algorithm>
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

} // namespace sunvera
