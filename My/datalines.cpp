// Copy-free field splitting of data lines.
#include "My/datalines.h"

#include "My/fields.h"
#include "My/stamps.h"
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

std::string_view CleanFieldViewOf(std::string_view field, std::string_view ignore, std::string& buffer) {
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

bool ReadLongPlainDecimal(std::string_view text, double& value) {
    // text has the plain form (ReadPlainDecimal checked it): sign, digits, one mark and digits.
    const bool negative = !text.empty() && text[0] == '-';
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        text.remove_prefix(1);
    }
    char buffer[64];
    if (text.size() > sizeof buffer) {
        return false;
    }
    std::copy(text.begin(), text.end(), buffer);
    std::replace(buffer, buffer + text.size(), ',', '.');
    const auto result = std::from_chars(buffer, buffer + text.size(), value);
    if (result.ec != std::errc() || result.ptr != buffer + text.size()) {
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
    if (n < 4 || n > 8) {
        return false;
    }
    const char* const t = text.data();
    auto digit = [](char c) { return static_cast<unsigned>(c - '0'); };
    // One or two hour digits, the colon, two minute digits, and optionally a colon and two seconds.
    unsigned h = 0;
    std::size_t colon = 0;
    if (t[1] == ':' && digit(t[0]) <= 9) {
        colon = 1;
        h = digit(t[0]);
    } else if (t[2] == ':' && digit(t[0]) <= 9 && digit(t[1]) <= 9) {
        colon = 2;
        h = digit(t[0]) * 10 + digit(t[1]);
    } else {
        return false;
    }
    const bool seconds = n == colon + 6;
    if (n != colon + 3 && !seconds) {
        return false;
    }
    const unsigned m1 = digit(t[colon + 1]), m2 = digit(t[colon + 2]);
    if (m1 > 9 || m2 > 9) {
        return false;
    }
    unsigned s = 0;
    if (seconds) {
        const unsigned s1 = digit(t[colon + 4]), s2 = digit(t[colon + 5]);
        if (t[colon + 3] != ':' || s1 > 9 || s2 > 9) {
            return false;
        }
        s = s1 * 10 + s2;
    }
    hour = static_cast<int>(h);
    minute = static_cast<int>(m1 * 10 + m2);
    second = static_cast<int>(s);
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

TFieldKind TFieldClassifier::ClassifyText(std::string_view field) {
    TFieldKind kind;
    for (int k = 0; k < 2; ++k) {
        if (SameText(field, m_recent[k])) {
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
        status = ParseNumber(text, value);
        // What the loader refuses is no number and no date here either (infinity, 1e309, 1e70, a date before
        // 30 December 1899), so that its line is a faulty line of the body, skipped and named.
        if (status == 0 && IsReadableValue(value)) {
            kind.Number = true;
            return kind; // numbers differ from line to line: not worth remembering
        }
        std::int32_t a = 0, b = 0, c = 0;
        kind.Date = IsDate(text, a, b, c) && DateInRange(a, b, c);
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
