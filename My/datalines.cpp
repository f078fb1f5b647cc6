// Copy-free field splitting of data lines.
#include "My/datalines.h"

#include "My/fields.h"
#include "My/text.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <system_error>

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

TCharSet::TCharSet(std::string_view chars) {
    for (const char c : chars) {
        const auto u = static_cast<unsigned char>(c);
        m_bits[u / 64] |= std::uint64_t{1} << (u % 64);
    }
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

void CleanField(std::string_view field, std::string_view ignore, std::string& out) {
    const std::string_view trimmed = TrimView1(field);
    const TCharSet ignored(ignore);
    bool clean = true;
    for (const char c : trimmed) {
        if (ignored.Contains(c)) {
            clean = false;
            break;
        }
    }
    if (clean) {
        out.assign(trimmed);
        return;
    }
    out.clear();
    for (const char c : trimmed) {
        if (!ignored.Contains(c)) {
            out.push_back(c);
        }
    }
}

bool ReadPlainDecimal(std::string_view text, double& value) {
    std::size_t i = 0;
    const bool negative = !text.empty() && text[0] == '-';
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        i = 1;
    }
    const std::size_t digitsStart = i;
    while (i < text.size() && IsDecimalDigit(text[i])) {
        ++i;
    }
    if (i == digitsStart) {
        return false;
    }
    char buffer[64];
    const std::size_t mantissa = i - digitsStart;
    if (i < text.size()) {
        if (text[i] != '.' && text[i] != ',') {
            return false;
        }
        const std::size_t fraction = ++i;
        while (i < text.size() && IsDecimalDigit(text[i])) {
            ++i;
        }
        if (i == fraction || i != text.size()) {
            return false;
        }
    }
    const std::size_t length = i - digitsStart;
    if (length > sizeof buffer) {
        return false;
    }
    text.copy(buffer, length, digitsStart);
    if (length > mantissa) {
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

TFieldKind TFieldClassifier::Classify(const std::string& field) {
    TFieldKind kind;
    double plain = 0;
    if (ReadPlainDecimal(field, plain)) {
        kind.Number = true;
        return kind;
    }
    if (const TFieldKind* known = m_cache.Find(field)) {
        return *known;
    }
    double value = 0;
    int status = 0;
    Val1(field, value, status);
    if (status == 0 && !std::isnan(value)) {
        kind.Number = true;
        return kind; // numbers differ from line to line: not worth remembering
    }
    std::int32_t a = 0, b = 0, c = 0;
    kind.Date = IsDate(field, a, b, c);
    kind.Time = IsTime(field, a, b, c);
    m_cache.Remember(field, kind);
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
        CleanField(raw, ignoreCharacters, work);
        const TFieldKind kind = classifier.Classify(work);
        if (kind.Number || (allowTime && (kind.Date || kind.Time))) {
            ++count;
        }
    }
    return count;
}
