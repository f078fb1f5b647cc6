// Copy-free field splitting of data lines.
#include "My/datalines.h"

#include "My/fields.h"
#include "My/text.h"

#include <cmath>
#include <filesystem>
#include <system_error>

namespace {
bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}
bool IsSpaceOrQuote(char c) {
    return IsSpace(c) || c == '"';
}
bool IsBlank(char c) {
    return c == ' ' || c == '\t';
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
    const std::size_t stop = m_separators.empty() ? std::string_view::npos : m_rest.find_first_of(m_separators);
    if (stop == std::string_view::npos) {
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
    if (ignore.empty() || trimmed.find_first_of(ignore) == std::string_view::npos) {
        out.assign(trimmed);
        return;
    }
    out.clear();
    for (const char c : trimmed) {
        if (ignore.find(c) == std::string_view::npos) {
            out.push_back(c);
        }
    }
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
    if (const TFieldKind* known = m_cache.Find(field)) {
        return *known;
    }
    TFieldKind kind;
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
