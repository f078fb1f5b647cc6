// Views on the fields of one data line, following the trimming and word rules of text.h exactly
// but without copying: the analysis and the loader split every line of a large file with them.
#pragma once

#include "My/fields.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace sunvera {

// The view without spaces, tabs, line feeds and carriage returns at both ends (as CutSurroundingSpaces).
std::string_view TrimView(std::string_view s);
// As TrimView, also removing double quotes at both ends (as TrimSpacesAndQuotes).
std::string_view TrimView1(std::string_view s);

// A set of byte values, for tests in the inner loops of line splitting: one byte per value, so that
// a test is one load.
class TCharSet {
public:
    explicit TCharSet(std::string_view chars) {
        for (const char c : chars) {
            m_in[static_cast<unsigned char>(c)] = 1;
        }
    }
    bool Contains(char c) const { return m_in[static_cast<unsigned char>(c)] != 0; }

private:
    std::uint8_t m_in[256] = {};
};

// Walks the fields of a line as repeated GetFirstWordUntilSeparators calls would take them off
// the front: leading blanks and tabs are skipped before each field, a field ends before the first
// separator character, which is consumed; a separator at the very end adds no field. With an empty
// separator set the whole rest is one field (where the word function would make no progress).
class TFieldSplitter {
public:
    TFieldSplitter(std::string_view line, std::string_view separators)
        : m_rest(line), m_own(std::in_place, separators), m_separators(&*m_own) {}
    // The same with a set made once for many lines (making one fills a table of 256 bytes).
    TFieldSplitter(std::string_view line, const TCharSet& separators) : m_rest(line), m_separators(&separators) {}
    TFieldSplitter(const TFieldSplitter&) = delete;
    TFieldSplitter& operator=(const TFieldSplitter&) = delete;
    // Sets field to the next field; false when the line is used up. Inline: the analysis and the
    // loader call it for every field of a large file.
    bool Next(std::string_view& field) {
        if (m_rest.empty()) {
            return false;
        }
        const char* p = m_rest.data();
        const char* const end = p + m_rest.size();
        while (p != end && (*p == ' ' || *p == '\t')) {
            ++p;
        }
        const char* stop = p;
        while (stop != end && !m_separators->Contains(*stop)) {
            ++stop;
        }
        field = std::string_view(p, static_cast<std::size_t>(stop - p));
        m_rest =
            stop == end ? std::string_view() : std::string_view(stop + 1, static_cast<std::size_t>(end - stop - 1));
        return true;
    }

private:
    std::string_view m_rest;
    std::optional<TCharSet> m_own;
    const TCharSet* m_separators;
};

// The field trimmed by TrimSpacesAndQuotes with every character of ignore removed, as a view: into
// field itself when it holds no character of ignore, else into buffer.
std::string_view CleanFieldViewOf(std::string_view field, std::string_view ignore, std::string& buffer);
// The same, answered inline for the common field: nothing to trim and no character of one ignored
// character inside.
inline std::string_view CleanFieldView(std::string_view field, std::string_view ignore, std::string& buffer) {
    auto trimmable = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '"'; };
    if (field.empty() || trimmable(field.front()) || trimmable(field.back()) || ignore.size() > 1) {
        return CleanFieldViewOf(field, ignore, buffer);
    }
    if (!ignore.empty()) {
        const char ignored = ignore[0];
        for (const char c : field) { // fields are short: a loop beats a library search here
            if (c == ignored) {
                return CleanFieldViewOf(field, ignore, buffer);
            }
        }
    }
    return field;
}

// Reads the common plain form of a decimal number (optional sign, digits, optionally a point or a
// comma and digits) exactly as ParseNumber would; false for any other text, which then needs ParseNumber.
// Inline: the analysis tries it on every field of a file, the loader on every value.
bool ReadLongPlainDecimal(std::string_view text, double& value);
inline bool ReadPlainDecimal(std::string_view text, double& value) {
    // One pass over the text: sign, whole digits, the mark and the fraction digits, accumulated as
    // they are checked; up to 15 digits the sum is exact, and more digits are read by from_chars.
    const char* p = text.data();
    const char* const end = p + text.size();
    const bool negative = p != end && *p == '-';
    if (p != end && (*p == '+' || *p == '-')) {
        ++p;
    }
    auto digit = [](char c) { return static_cast<unsigned>(c - '0') <= 9U; };
    const char* const digitsStart = p;
    std::uint64_t digits = 0;
    while (p != end && digit(*p)) {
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
        while (p != end && digit(*p)) {
            digits = digits * 10 + static_cast<std::uint64_t>(*p - '0');
            ++p;
        }
        fraction = static_cast<std::size_t>(p - fractionStart);
        if (fraction == 0 || p != end) {
            return false;
        }
    }
    if (mantissa + fraction > 15) {
        return ReadLongPlainDecimal(text, value);
    }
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

// Whether a and b hold the same text; texts of 8 to 16 bytes (dates, times) are compared without a
// call to memcmp.
inline bool SameText(std::string_view a, std::string_view b) {
    const std::size_t n = a.size();
    if (n != b.size()) {
        return false;
    }
    if (n >= 8 && n <= 16) {
        std::uint64_t a0 = 0, a1 = 0, b0 = 0, b1 = 0;
        std::memcpy(&a0, a.data(), 8);
        std::memcpy(&b0, b.data(), 8);
        std::memcpy(&a1, a.data() + n - 8, 8);
        std::memcpy(&b1, b.data() + n - 8, 8);
        return a0 == b0 && a1 == b1;
    }
    return a == b;
}

// True when path names something that exists on disk and is not a folder, whether or not it can
// be opened (so that a file that cannot be opened is reported instead of being taken as missing).
bool FileOnDisk(const std::string& path);

// Remembers results of a pure recogniser for the texts it has seen (data files repeat their dates and
// times on many lines). Holds at most Capacity texts; later texts are simply not remembered.
template <typename TValue> class TTextCache {
public:
    static constexpr std::size_t Capacity = 8192;
    // The remembered result for text, or nullptr.
    const TValue* Find(std::string_view text) const {
        const auto it = m_map.find(text);
        return it == m_map.end() ? nullptr : &it->second;
    }
    void Remember(std::string_view text, const TValue& value) {
        if (m_map.size() < Capacity) {
            m_map.emplace(std::string(text), value);
        }
    }

private:
    struct THash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, TValue, THash, std::equal_to<>> m_map;
};

// Whether text is h:mm or h:mm:ss in plain digits (one or two hour digits), with its parts; IsTime
// accepts such a text exactly when hour <= 23, minute <= 59 and second <= 59.
bool PlainClockParts(std::string_view text, int& hour, int& minute, int& second);

// What one cleaned field is to the analysis: a number (ParseNumber reads it and it is not not-a-number),
// else whether IsDate and IsTime accept it.
struct TFieldKind {
    bool Number = false;
    bool Date = false;
    bool Time = false;
};

// Classifies cleaned fields, remembering the verdicts on texts that are no numbers.
class TFieldClassifier {
public:
    // Inline for the numbers, which need no memory: the analysis classifies every field of a file.
    TFieldKind Classify(std::string_view field) {
        double plain = 0;
        // A plain number beyond any plant's value (40 digits, say) is no value, as the loader refuses it.
        if (ReadPlainDecimal(field, plain) && IsReadableValue(plain)) {
            TFieldKind kind;
            kind.Number = true;
            return kind;
        }
        return ClassifyText(field);
    }

private:
    // The verdict on a field that is no plain decimal number.
    TFieldKind ClassifyText(std::string_view field);
    TTextCache<TFieldKind> m_cache;
    // The last texts classified that were no numbers (a date repeats on the lines of a day).
    std::string m_recent[2];
    TFieldKind m_recentKind[2];
    int m_next = 0;
};

// The readable fields of a line exactly as GetNumberOfColumns (separator form) counts them.
std::int32_t CountReadableFields(std::string_view line, const std::string& separators,
                                 const std::string& ignoreCharacters, bool allowTime, TFieldClassifier& classifier,
                                 std::string& work);

} // namespace sunvera
