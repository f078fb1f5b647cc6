// Copy-free field splitting of data lines.
#include "My/datalines.h"

#include "My/fields.h"
#include "My/text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <system_error>

namespace sunvera {

namespace {
constexpr auto IsSpace = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
constexpr auto IsSpaceOrQuote = [](char c) { return IsSpace(c) || c == '"'; };
constexpr bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}
constexpr bool IsDecimalDigit(char c) {
    return c >= '0' && c <= '9';
}

template <typename Pred> std::string_view TrimBy(std::string_view s, Pred pred) {
    std::size_t first = 0;
    while (first < s.size() && pred(s[first])) {
        ++first;
    }
    std::size_t last = s.size();
    while (last > first && pred(s[last - 1])) {
        --last;
    }
    return s.substr(first, last - first);
}
} // namespace

std::string_view TrimView(std::string_view s) {
    return TrimBy(s, IsSpace);
}

std::string_view TrimView1(std::string_view s) {
    return TrimBy(s, IsSpaceOrQuote);
}

bool TFieldSplitter::Next(std::string_view& field) {
    if (m_rest.empty()) {
        return false;
    }
    std::size_t start = 0;
    while (start < m_rest.size() && IsBlank(m_rest[start])) {
        ++start;
    }
    m_rest.remove_prefix(start);
    std::size_t stop = 0;
    while (stop < m_rest.size() && !m_separators.Contains(m_rest[stop])) {
        ++stop;
    }
    if (stop == m_rest.size()) {
        field = m_rest;
        m_rest = {};
    } else {
        field = m_rest.substr(0, stop);
        m_rest.remove_prefix(stop + 1);
    }
    return true;
}

std::string_view CleanFieldView(std::string_view field, std::string_view ignore, std::string& buffer) {
    const std::string_view trimmed = TrimView1(field);
    bool clean = true;
    if (ignore.size() == 1) {
        for (const char c : trimmed) { // fields are short: a loop beats a library search here
            clean = clean && c != ignore[0];
        }
    } else {
        clean = trimmed.find_first_of(ignore) == std::string_view::npos;
    }
    if (clean) {
        return trimmed;
    }
    buffer.clear();
    for (const char c : trimmed) {
        if (ignore.find(c) == std::string_view::npos) {
            buffer.push_back(c);
        }
    }
    return buffer;
}

bool ReadPlainDecimal(std::string_view text, double& value) {
    // One pass over the text: sign, whole digits, the mark and the fraction digits, accumulated as
    // they are checked (the sum is only used while it is exact, up to 15 digits).
    const char* p = text.data();
    const char* const end = p + text.size();
    const bool negative = p != end && *p == '-';
    if (p != end && (*p == '+' || *p == '-')) {
        ++p;
    }
    const char* const digitsStart = p;
    std::uint64_t digits = 0;
    while (p != end && IsDecimalDigit(*p)) {
        digits = digits * 10 + static_cast<std::uint64_t>(*p - '0');
        ++p;
    }
    const auto mantissa = static_cast<std::size_t>(p - digitsStart);
    if (mantissa == 0) {
        return false;
    }
    std::size_t fraction = 0;
    if (p != end) {
        if (*p != '.' && *p != ',') {
            return false;
        }
        const char* const fractionStart = ++p;
        while (p != end && IsDecimalDigit(*p)) {
            digits = digits * 10 + static_cast<std::uint64_t>(*p - '0');
            ++p;
        }
        fraction = static_cast<std::size_t>(p - fractionStart);
        if (fraction == 0 || p != end) {
            return false;
        }
    }
    if (mantissa + fraction <= 15) {
        // Up to 15 digits the digits are an exact double and one division by an exact power of ten
        // rounds correctly, as from_chars does.
        static constexpr double Powers[] = {1,   1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                            1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
        value = static_cast<double>(digits) / Powers[fraction];
        if (negative) {
            value = -value;
        }
        return true;
    }
    char buffer[64];
    const std::size_t length = static_cast<std::size_t>(end - digitsStart);
    if (length > sizeof buffer) {
        return false;
    }
    std::copy(digitsStart, end, buffer);
    if (fraction > 0) {
        buffer[mantissa] = '.';
    }
    const auto result = std::from_chars(buffer, buffer + length, value);
    if (result.ec != std::errc() || result.ptr != buffer + length) {
        return false;
    }
    if (negative) {
        value = -value;
    }
    return true;
}

bool FileOnDisk(const std::string& path) {
    if (path.empty()) {
        return false;
    }
    std::error_code ec;
    const auto st = std::filesystem::status(path, ec);
    return !ec && std::filesystem::exists(st) && !std::filesystem::is_directory(st);
}

bool PlainClockParts(std::string_view text, int& hour, int& minute, int& second) {
    const std::size_t n = text.size();
    const std::size_t colon = text.find(':');
    if (n < 4 || n > 8 || (colon != 1 && colon != 2)) {
        return false;
    }
    const bool seconds = n == colon + 6;
    if (n != colon + 3 && !seconds) {
        return false;
    }
    int parts[3] = {0, 0, 0};
    int part = 0;
    for (std::size_t i = 0; i < n; ++i) {
        if (i == colon || (seconds && i == colon + 3)) {
            if (text[i] != ':') {
                return false;
            }
            ++part;
        } else if (IsDecimalDigit(text[i])) {
            parts[part] = parts[part] * 10 + (text[i] - '0');
        } else {
            return false;
        }
    }
    hour = parts[0];
    minute = parts[1];
    second = parts[2];
    return true;
}

namespace {
// Whether text is h:mm or h:mm:ss in plain digits; kind then holds what IsDate and IsTime say of it
// (never a date; a time when the parts are in range).
bool PlainClock(std::string_view text, TFieldKind& kind) {
    int h = 0, m = 0, s = 0;
    if (!PlainClockParts(text, h, m, s)) {
        return false;
    }
    kind = TFieldKind{};
    kind.Time = h <= 23 && m <= 59 && s <= 59;
    return true;
}
} // namespace

TFieldKind TFieldClassifier::Classify(std::string_view field) {
    TFieldKind kind;
    double plain = 0;
    if (ReadPlainDecimal(field, plain)) {
        kind.Number = true;
        return kind;
    }
    for (int k = 0; k < 2; ++k) {
        if (field == m_recent[k]) {
            return m_recentKind[k];
        }
    }
    if (PlainClock(field, kind)) {
        return kind;
    }
    if (const TFieldKind* known = m_cache.Find(field)) {
        kind = *known;
    } else {
        const std::string text(field);
        double value = 0;
        int status = 0;
        Val1(text, value, status);
        if (status == 0 && !std::isnan(value)) {
            kind.Number = true;
            return kind; // numbers differ from line to line: not worth remembering
        }
        std::int32_t a = 0, b = 0, c = 0;
        kind.Date = IsDate(text, a, b, c);
        kind.Time = IsTime(text, a, b, c);
        m_cache.Remember(field, kind);
    }
    m_recent[m_next].assign(field);
    m_recentKind[m_next] = kind;
    m_next = 1 - m_next;
    return kind;
}

std::int32_t CountReadableFields(std::string_view line, const std::string& separators,
                                 const std::string& ignoreCharacters, bool allowTime, TFieldClassifier& classifier,
                                 std::string& work) {
    if (separators.empty()) {
        return 0;
    }
    TFieldSplitter splitter(TrimView1(line), separators);
    std::string_view raw;
    std::int32_t count = 0;
    while (splitter.Next(raw)) {
        const TFieldKind kind = classifier.Classify(CleanFieldView(raw, ignoreCharacters, work));
        if (kind.Number || (allowTime && (kind.Date || kind.Time))) {
            ++count;
        }
    }
    return count;
}

} // namespace sunvera
