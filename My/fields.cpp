// Field recognition: whole numbers, times, dates and the readable fields of a line.
#include "My/fields.h"

#include "My/stamps.h"
#include "My/text.h"

#include <array>
#include <charconv>
#include <cmath>

namespace sunvera {

namespace {

// Reads text as a whole number: an optional sign and digits, nothing around them, within 32 bits.
bool ReadWholeNumber(std::string_view text, std::int32_t& value) {
    const char* first = text.data();
    const char* last = first + text.size();
    if (first != last && *first == '+') {
        ++first;
        if (first != last && *first == '-') {
            return false;
        }
    }
    if (first == last) {
        return false;
    }
    const auto [end, error] = std::from_chars(first, last, value);
    return error == std::errc() && end == last;
}

bool InRange(std::int32_t v, std::int32_t lo, std::int32_t hi) {
    return v >= lo && v <= hi;
}

} // namespace

std::vector<std::int32_t> SeparateNumbers(const std::string& ss, char separator) {
    // Views only, each part taken off the front in constant time: one pass over the text.
    std::string_view rest = ss;
    const auto trimmed = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!rest.empty() && trimmed(rest.front())) {
        rest.remove_prefix(1);
    }
    while (!rest.empty() && trimmed(rest.back())) {
        rest.remove_suffix(1);
    }
    std::vector<std::int32_t> numbers;
    if (rest.empty() || rest.size() > MaxDateFieldChars || rest.back() == separator) {
        return numbers;
    }
    while (!rest.empty()) {
        if (rest.front() == separator) {
            return {};
        }
        std::int32_t value = 0;
        if (ReadWholeNumber(GetFirstWordUntilSeparator(rest, separator), value)) {
            numbers.push_back(value);
        }
    }
    return numbers;
}

bool IsTime(const std::string& ss, std::int32_t& hour, std::int32_t& minute, std::int32_t& second) {
    hour = minute = second = 0;
    // A clock text holds digits and ':' only (or the 'h' of "12h30"): "01:7x:00" is no time, not 01:00.
    if (ss.find_first_not_of("0123456789:hH") != std::string::npos) {
        return false;
    }
    const std::vector<std::int32_t> parts = SeparateNumbers(ss, ':');
    if (parts.size() == 2 || parts.size() == 3) {
        if (!InRange(parts[0], 0, 23)) {
            return false;
        }
        hour = parts[0];
        if (!InRange(parts[1], 0, 59)) {
            return false;
        }
        minute = parts[1];
        if (parts.size() == 3) {
            if (!InRange(parts[2], 0, 59)) {
                return false;
            }
            second = parts[2];
        }
        return true;
    }
    // A bare hour ("12", "12hx") passes its range test and is stored, but is no time of day.
    const std::vector<std::int32_t> h = SeparateNumbers(ss, 'h');
    if (h.empty() || !InRange(h[0], 0, 23)) {
        return false;
    }
    hour = h[0];
    if (h.size() != 2 || !InRange(h[1], 0, 59)) {
        return false;
    }
    minute = h[1];
    return true;
}

bool IsLeapYear(std::int32_t y) {
    if (y < 1583) {
        return false;
    }
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

bool IsCalendarDate(std::int32_t year, std::int32_t month, std::int32_t day) {
    static constexpr std::array<std::int32_t, 12> monthLength = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (!InRange(month, 1, 12)) {
        return false;
    }
    return day <= monthLength[static_cast<std::size_t>(month - 1)] || (month == 2 && day == 29 && IsLeapYear(year));
}

bool IsCalendarDateInRange(std::int32_t year, std::int32_t month, std::int32_t day) {
    return InRange(year, 100, 2100) && InRange(month, 1, 12) && InRange(day, 1, 31) && IsCalendarDate(year, month, day);
}

bool DateExists(std::int32_t first, std::int32_t second, std::int32_t third, bool checkReverse, std::int32_t& year,
                std::int32_t& month, std::int32_t& day) {
    if (IsCalendarDateInRange(third, second, first)) {
        year = third;
        month = second;
        day = first;
        return true;
    }
    if (checkReverse && IsCalendarDateInRange(first, second, third)) {
        year = first;
        month = second;
        day = third;
        return true;
    }
    return false;
}

bool IsDate(const std::string& ss, std::int32_t& year, std::int32_t& month, std::int32_t& day) {
    year = month = day = 0;
    // A date text holds digits and its separators only: "08.07.2019.x" is no date, not 8 July 2019.
    if (ss.find_first_not_of("0123456789-_./ \t\r\n") != std::string::npos) {
        return false;
    }
    for (char separator : {'-', '_', '.', '/'}) {
        const std::vector<std::int32_t> parts = SeparateNumbers(ss, separator);
        if (parts.size() == 3 && DateExists(parts[0], parts[1], parts[2], separator != '.', year, month, day)) {
            return true;
        }
    }
    return false;
}

bool IsSpecialDate(const std::string& ss, std::int32_t& year, std::int32_t& month, std::int32_t& day) {
    if (ss.size() < 8) {
        return false;
    }
    return IsDate(ss.substr(0, 4) + "-" + ss.substr(4, 2) + "-" + ss.substr(6, 2), year, month, day);
}

std::int32_t GetNumberOfColumns(const std::string& zeile) {
    const std::string trimmed = TrimSpacesAndQuotes(zeile);
    std::string_view rest = trimmed;
    std::int32_t count = 0;
    do {
        std::string word = TrimSpacesAndQuotes(GetFirstWord(rest));
        if (!word.empty() && word.back() == ',') {
            word.pop_back();
        }
        double value = 0;
        int status = 0;
        status = ParseNumber(word, value);
        if (status != 0) {
            return 0;
        }
        ++count;
    } while (!rest.empty());
    return count;
}

std::int32_t GetNumberOfColumns(const std::string& zeile, const std::string& separators,
                                const std::string& ignoreCharacters, bool allowTime) {
    if (separators.empty()) {
        return 0;
    }
    const std::string trimmed = TrimSpacesAndQuotes(zeile);
    std::string_view rest = trimmed;
    std::int32_t count = 0;
    while (!rest.empty()) {
        std::string field = TrimSpacesAndQuotes(GetFirstWordUntilSeparators(rest, separators));
        for (char c : ignoreCharacters) {
            DeleteChar(c, field);
        }
        double value = 0;
        int status = 0;
        status = ParseNumber(field, value);
        std::int32_t a = 0, b = 0, c = 0;
        // Only what the loader reads counts: no infinity (inf, 1e309) nor 1e70, no date before 30 December 1899
        // or after 9999, so that a line holding one is a faulty line of the body, skipped and named.
        if (status == 0 && IsReadableValue(value)) {
            ++count;
        } else if (allowTime && ((IsDate(field, a, b, c) && DateInRange(a, b, c)) || IsTime(field, a, b, c))) {
            ++count;
        }
    }
    return count;
}

} // namespace sunvera
