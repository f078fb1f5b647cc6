// Text and number helpers of the core.
#include "My/text.h"

#include <algorithm>

#include "My/format.h"
#include "My/messages.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <utility>

namespace sunvera {

namespace {

// Wider than IsSeparator, which knows only space and tab: line ends count here too, so a trailing
// "\r\n" goes when text is trimmed but stays part of a word when text is split.
bool IsTrimmed(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

std::string_view DropLeadingBlanks(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size() && IsSeparator(s[i])) {
        ++i;
    }
    return s.substr(i);
}

// Cuts the word ending before position stop (npos: the whole rest) and the stop character off s.
std::string_view TakeWord(std::string_view& s, std::size_t stop) {
    // The word must be taken before s moves on. A found stop is less than s.size(), so stop + 1 is
    // at most the size and substr can't throw; a separator at the very end leaves s empty.
    const std::string_view word = s.substr(0, stop);
    s = stop == std::string_view::npos ? s.substr(s.size()) : s.substr(stop + 1);
    return word;
}

// Runs the view form of a word function on s and takes off what it consumed.
template <class TTake> std::string TakeFromString(std::string& s, TTake take) {
    // The take function must only shorten rest from the front, because the size difference is read
    // as the number of bytes consumed.
    std::string_view rest = s;
    const std::string_view view = take(rest);
    // Copied before the erase, since view points into the buffer of s that erase shifts.
    std::string word(view);
    s.erase(0, s.size() - rest.size());
    return word;
}

// Checks the number syntax; returns 0 when text is one number, else the 1-based failing position.
int SyntaxError(const std::string& t) {
    std::size_t i = 0;
    const std::size_t n = t.size();
    if (i < n && (t[i] == '+' || t[i] == '-')) {
        ++i;
    }
    // Exactly three characters after the sign, so "-inf" passes. Other texts of that shape, such
    // as ".5e", fall through to the digit rules.
    if (n - i == 3 && !IsDigit(t[i])) {
        const std::string word = Capital(t.substr(i));
        if (word == "INF" || word == "NAN") {
            return 0;
        }
    }
    std::size_t digits = 0;
    while (i < n && IsDigit(t[i])) {
        ++i;
        ++digits;
    }
    if (i < n && t[i] == '.') {
        ++i;
        while (i < n && IsDigit(t[i])) {
            ++i;
            ++digits;
        }
    }
    // Digits on both sides of the point count together: "5." and ".5" pass, while "." fails at
    // position 2 and an empty text at position 1.
    if (digits == 0) {
        return static_cast<int>(i) + 1;
    }
    if (i < n && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        if (i < n && (t[i] == '+' || t[i] == '-')) {
            ++i;
        }
        std::size_t expDigits = 0;
        while (i < n && IsDigit(t[i])) {
            ++i;
            ++expDigits;
        }
        // An exponent mark needs at least one digit: "1e" fails at position 3, "1e+" at position
        // 4.
        if (expDigits == 0) {
            return static_cast<int>(i) + 1;
        }
    }
    // Anything left over is an error at its first character, so "12x" gives 3.
    return i == n ? 0 : static_cast<int>(i) + 1;
}

// Value of a text that passed SyntaxError; overflow gives infinity, underflow zero.
double ValueOf(const std::string& t) {
    const bool negative = !t.empty() && t[0] == '-';
    // The sign is skipped here because from_chars rejects a leading '+'; a minus is put back at
    // the end, which also gives "-1e999" minus infinity.
    const std::size_t start = (!t.empty() && (t[0] == '+' || t[0] == '-')) ? 1 : 0;
    double v = 0.0;
    auto [ptr, ec] = std::from_chars(t.data() + start, t.data() + t.size(), v);
    (void)ptr;
    if (ec == std::errc::result_out_of_range) {
        // The exponent's sign tells overflow from underflow for a text of plain digits and exponent.
        const std::size_t e = t.find_first_of("eE");
        const bool tiny = e != std::string::npos && e + 1 < t.size() && t[e + 1] == '-';
        v = tiny ? 0.0 : std::numeric_limits<double>::infinity();
    }
    return negative ? -v : v;
}

// One parse of the number syntax: status 0 and the value, or the failing position.
int ParseOnce(const std::string& t, double& v) {
    const int error = SyntaxError(t);
    if (error == 0) {
        v = ValueOf(t);
    }
    return error;
}

} // namespace

std::string_view GetFirstWord(std::string_view& s) {
    if (s.empty()) {
        return {};
    }
    s = DropLeadingBlanks(s);
    std::size_t stop = 0;
    while (stop < s.size() && !IsSeparator(s[stop])) {
        ++stop;
    }
    // With "  ab  cd" the word is "ab" and s becomes " cd": only one blank after the word goes,
    // the next call drops the rest. A text of blanks alone gives an empty word and an empty s.
    return TakeWord(s, stop < s.size() ? stop : std::string_view::npos);
}

std::string_view GetFirstWordUntilSeparator(std::string_view& s, char separator) {
    if (s.empty()) {
        return {};
    }
    // Blanks go before the search, so with a tab as separator leading tabs are dropped and don't
    // yield empty words. With ';' the text ";b" does give an empty word and leaves "b".
    s = DropLeadingBlanks(s);
    return TakeWord(s, s.find(separator));
}

std::string_view GetFirstWordUntilSeparators(std::string_view& s, std::string_view separators) {
    // Without this check an empty separators would match nowhere and the whole rest would be taken
    // as the word.
    if (s.empty() || separators.empty()) {
        return {};
    }
    s = DropLeadingBlanks(s);
    return TakeWord(s, s.find_first_of(separators));
}

std::string GetFirstWord(std::string& s) {
    // The lambda's argument is a string_view, so the view overload is chosen and this function
    // doesn't call itself.
    return TakeFromString(s, [](std::string_view& rest) { return GetFirstWord(rest); });
}

std::string GetFirstWordUntilSeparator(std::string& s, char separator) {
    return TakeFromString(s,
                          [separator](std::string_view& rest) { return GetFirstWordUntilSeparator(rest, separator); });
}

std::string GetFirstWordUntilSeparators(std::string& s, const std::string& separators) {
    return TakeFromString(
        s, [&separators](std::string_view& rest) { return GetFirstWordUntilSeparators(rest, separators); });
}

std::string CutSurroundingSpaces(std::string_view s) {
    std::size_t first = 0;
    std::size_t last = s.size();
    while (first < last && IsTrimmed(s[first])) {
        ++first;
    }
    while (last > first && IsTrimmed(s[last - 1])) {
        --last;
    }
    return std::string(s.substr(first, last - first));
}

std::string TrimSpacesAndQuotes(std::string_view s) {
    auto cut = [](char c) { return IsTrimmed(c) || c == '"'; };
    std::size_t first = 0;
    std::size_t last = s.size();
    while (first < last && cut(s[first])) {
        ++first;
    }
    while (last > first && cut(s[last - 1])) {
        --last;
    }
    return std::string(s.substr(first, last - first));
}

std::string ReplaceTabs(const std::string& s) {
    std::string result;
    result.reserve(s.size());
    for (char c : s) {
        if (c == '\t') {
            result += "    ";
        } else {
            result += c;
        }
    }
    return result;
}

// Replaces byte for byte, so a failing position ParseNumber finds in the result also fits the text
// before the replacement.
std::string Point(const std::string& s) {
    std::string result = s;
    for (char& c : result) {
        if (c == ',') {
            c = '.';
        }
    }
    return result;
}

bool DeleteChar(char c, std::string& s) {
    const std::size_t before = s.size();
    std::erase(s, c);
    return s.size() != before;
}

std::string Capital(const std::string& s) {
    std::string result = s;
    for (std::size_t i = 0; i < result.size(); ++i) {
        const auto c = static_cast<unsigned char>(result[i]);
        if (c >= 'a' && c <= 'z') {
            result[i] = static_cast<char>(c - 32);
        } else if (c == 0xC3 && i + 1 < result.size()) {
            // U+00E0..U+00FE are C3 A0..C3 BE; their capitals are C3 80..C3 9E. U+00F7 (C3 B7) stays.
            const auto next = static_cast<unsigned char>(result[i + 1]);
            // Example: ä is C3 A4 and becomes C3 84, which is Ä.
            if (next >= 0xA0 && next <= 0xBE && next != 0xB7) {
                result[i + 1] = static_cast<char>(next - 0x20);
            }
            ++i;
        }
    }
    return result;
}

bool ContainsIgnoringCase(const std::string& a, const std::string& b, int& pos1, int& pos2) {
    pos1 = 0;
    pos2 = 0;
    if (a.empty()) {
        return true;
    }
    if (b.size() < a.size()) {
        return false;
    }
    // Capital keeps the byte length, so offsets found in the capital copies hold for a and b as
    // well. Positions count bytes: "bc" in "ABCD" gives 2 and 3.
    const std::string ca = Capital(a);
    const std::string cb = Capital(b);
    for (std::size_t start = 0; start + ca.size() <= cb.size(); ++start) {
        std::size_t k = 0;
        while (k < ca.size() && ca[k] == cb[start + k]) {
            ++k;
        }
        if (k == ca.size()) {
            pos1 = static_cast<int>(start) + 1;
            pos2 = static_cast<int>(start + ca.size());
            return true;
        }
    }
    return false;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool IsSeparator(char c) {
    return c == ' ' || c == '\t';
}

std::string ShortEcho(std::string_view text) {
    if (text.size() <= MaxEchoBytes) {
        return std::string(text);
    }
    std::size_t cut = MaxEchoBytes;
    // Bytes of the form 10xxxxxx continue a character. If a two-byte character occupies offsets
    // 199 and 200, cut moves back to 199 and the character is left out whole. The three dots come
    // on top of the limit.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) {
        --cut;
    }
    return std::string(text.substr(0, cut)) + "...";
}

std::string StrOfBool(bool b) {
    return b ? "YES" : "NO";
}

int ParseNumber(const std::string& s, double& v) {
    const std::string t = CutSurroundingSpaces(s);
    if (t.empty()) {
        return -1;
    }
    double value = 0.0;
    int status = ParseOnce(t, value);
    if (status != 0) {
        // Commas are tried only after the text failed as it stands, and the second attempt's
        // position is returned. "1,5" gives 1.5; "1,234.5" becomes "1.234.5" and fails at 6.
        // Positions count from the start of the trimmed text.
        status = ParseOnce(Point(t), value);
    }
    if (status == 0) {
        v = value;
    }
    return status;
}

int ParseNumber(const std::string& s, float& v) {
    double d = 0.0;
    if (const int status = ParseNumber(s, d); status != 0) {
        return status;
    }
    constexpr double maxFloat = std::numeric_limits<float>::max();
    // A finite double beyond the float range has no defined conversion, so infinity is set by
    // hand, for example for 1e39. Infinity and NaN convert as they are.
    if (std::isfinite(d) && std::fabs(d) > maxFloat) {
        v = d < 0 ? -std::numeric_limits<float>::infinity() : std::numeric_limits<float>::infinity();
    } else {
        v = static_cast<float>(d);
    }
    return 0;
}

TCheckedNumber CheckedRPow(double a, double b) {
    if (a > 0) {
        return {std::pow(a, b), std::nullopt};
    }
    if (a < 0) {
        return {0.0, TMessage{TMessageKind::Error, "Negative argument!", "rpow"}};
    }
    // Zero gives 0 for every b, even b = 0, where std::pow would give 1.
    return {0.0, std::nullopt};
}

double RPow(double a, double b) {
    return CheckedRPow(a, b).Value;
}

TCheckedNumber CheckedLg(double x) {
    if (x > 0) {
        return {std::log10(x), std::nullopt};
    }
    TCheckedNumber r{std::numeric_limits<double>::quiet_NaN(), std::nullopt};
    // A NaN fails this comparison as well as the one above, so it returns without a fault.
    if (x <= 0) {
        r.Fault = TMessage{TMessageKind::Error, "Logarithmus argument is " + StrOfRealPhys1(x, 3), "Error My.lg"};
    }
    return r;
}

double Lg(double x) {
    // Drops the fault; callers that must report a bad argument use CheckedLg.
    return CheckedLg(x).Value;
}

void SwapValues(int& i1, int& i2) {
    std::swap(i1, i2);
}

void SwapValues(double& a, double& b) {
    std::swap(a, b);
}

void Limit(int& i, int min, int max) {
    // Without the exchange, Limit of 5 with bounds 10 and 0 would give 10 instead of leaving 5.
    if (max < min) {
        std::swap(min, max);
    }
    if (i < min) {
        i = min;
    } else if (i > max) {
        i = max;
    }
}

void Limit(double& x, double min, double max) {
    if (max < min) {
        std::swap(min, max);
    }
    if (x < min) {
        x = min;
    } else if (x > max) {
        x = max;
    }
}

bool AlmostEqual(float r1, float r2) {
    if (r2 == 0.0f) {
        return std::fabs(r1) < 1E-11f;
    }
    const float q = r1 / r2;
    // The test is relative: 1000 and 1000.05 count as equal, values of opposite sign never do. The
    // order of arguments matters near zero, since only r2 = 0 switches to the absolute test.
    return q > 0.9999f && q < 1.0001f;
}

bool AlmostEqual(double a, double b, std::uint8_t digits) {
    // With digits = 3 the tolerance is 0.001, so 1000.5 against 1000 (quotient 1.0005) is equal
    // and 1002 is not.
    const double tolerance = 1.0 / RPow(10.0, digits);
    if (b == 0.0) {
        return std::fabs(a) < tolerance;
    }
    const double q = a / b;
    return q > 1.0 - tolerance && q < 1.0 + tolerance;
}

std::string AsciiLower(std::string_view s) {
    std::string r(s);
    for (char& c : r) {
        c = AsciiLower(c);
    }
    return r;
}

bool SameTextIgnoringCase(std::string_view a, std::string_view b) {
    // The sizes are compared first because std::equal reads as many characters of b as a has. Only
    // ASCII letters fold, so "Ä" and "ä" differ here, unlike with Capital.
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return AsciiLower(x) == AsciiLower(y); });
}

bool ParsePointReal(std::string_view s, double& value) {
    // from_chars takes no '+', so it is removed, but not before '-': "+-5" would otherwise be read
    // as -5. A lone "+" stays and is rejected below.
    if (s.size() > 1 && s[0] == '+' && s[1] != '-') {
        s.remove_prefix(1);
    }
    double v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v, std::chars_format::general);
    // The end check refuses trailing characters such as the blank in "1.5 "; isfinite refuses
    // "inf" and "nan", which from_chars accepts.
    if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v)) {
        return false;
    }
    value = v;
    return true;
}

} // namespace sunvera
