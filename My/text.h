// Text and number helpers: words, trimming, tolerant number parsing, case-insensitive search,
// powers, logarithms, clamping and approximate equality. Texts are UTF-8 bytes; positions are 1-based.
#pragma once

#include "My/messages.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace sunvera {

// Takes the first blank-separated word off s. Leading blanks (space, tab) are dropped; s loses the
// word and the one blank after it. An empty s gives an empty word and stays as it is.
std::string GetFirstWord(std::string& s);
// As GetFirstWord, but the word ends at the first separator; blanks inside the word stay.
// s loses the word and the separator; without a separator the whole rest is the word.
std::string GetFirstWordUntilSeparator(std::string& s, char separator);
// As GetFirstWordUntilSeparator, the word ending at any character of separators.
// An empty s or an empty separators gives an empty word and leaves s unchanged.
std::string GetFirstWordUntilSeparators(std::string& s, const std::string& separators);
// View forms of the three: s is a view that loses the word in constant time and the word is a view
// into the same text, so that splitting a whole line word by word takes one pass over it.
std::string_view GetFirstWord(std::string_view& s);
std::string_view GetFirstWordUntilSeparator(std::string_view& s, char separator);
std::string_view GetFirstWordUntilSeparators(std::string_view& s, std::string_view separators);

// Returns s without spaces, tabs, line feeds and carriage returns at both ends.
std::string CutSurroundingSpaces(std::string_view s);
// As CutSurroundingSpaces, also removing double quotes at both ends (any mix, any number).
std::string TrimSpacesAndQuotes(std::string_view s);
// Returns s with every tab replaced by four spaces.
std::string ReplaceTabs(const std::string& s);
// Returns s with every comma replaced by a point.
std::string Point(const std::string& s);
// Removes every c from s; true when at least one was removed.
bool DeleteChar(char c, std::string& s);
// Returns s in capitals: a to z, and the UTF-8 letters U+00E0..U+00FE except U+00F7 (à..þ without ÷)
// become their capitals; everything else, ß and ÿ among it, stays. The byte length never changes.
std::string Capital(const std::string& s);
// Whether a occurs in b ignoring case (by Capital). pos1/pos2 get the first and last matching
// 1-based position, 0 when not found. An empty a is found with both positions 0.
bool ContainsIgnoringCase(const std::string& a, const std::string& b, int& pos1, int& pos2);
// True for the characters 0 to 9.
bool IsDigit(char c);
// c in lower case when it is an ASCII letter, else c unchanged (no locale: file texts, not words of a language).
constexpr char AsciiLower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}
// s with its ASCII letters in lower case.
std::string AsciiLower(std::string_view s);
// Whether a and b hold the same text but for the case of ASCII letters.
bool SameTextIgnoringCase(std::string_view a, std::string_view b);
// True for a space or a tab.
bool IsSeparator(char c);
// Returns text of a file as a message echoes it: at most MaxEchoBytes bytes, cut at the start of a
// UTF-8 character with "..." marking the cut, so that a huge value or line stays readable in the box.
std::string ShortEcho(std::string_view text);
// Longest echo of file text in a message, in bytes.
inline constexpr std::size_t MaxEchoBytes = 200;
// "YES" for true, "NO" for false.
std::string StrOfBool(bool b);

// Parses the trimmed s as one decimal number (sign, digits, optional point, optional exponent; Inf and
// Nan in any case); when that fails, parses again with every comma turned into a point. Returns 0 on
// success, -1 for an empty text (v unchanged), else the 1-based position where the syntax failed.
[[nodiscard]] int ParseNumber(const std::string& s, double& v);
// Single-precision form of ParseNumber; values beyond the float range become infinite.
[[nodiscard]] int ParseNumber(const std::string& s, float& v);

// Reads all of s as one finite number with a decimal point (never a comma; no blanks), with an
// optional sign ('+' allowed) and exponent, whatever the locale. False leaves value unchanged.
bool ParsePointReal(std::string_view s, double& value);

// a to the power b for a > 0; 0 for a <= 0. A negative a is the caller's fault: Fault holds
// "Negative argument!" (title "rpow").
TCheckedNumber CheckedRPow(double a, double b);
double RPow(double a, double b);
// Decimal logarithm of x > 0 (exact at powers of ten). x <= 0 gives NaN and the fault "Logarithmus
// argument is " and x (title "Error My.lg"); a NaN x gives NaN without a fault.
TCheckedNumber CheckedLg(double x);
double Lg(double x);
// Exchanges two integers.
void SwapValues(int& i1, int& i2);
// Exchanges two doubles.
void SwapValues(double& a, double& b);
// Clamps i into [min, max]; bounds given the wrong way round are exchanged first.
void Limit(int& i, int min, int max);
// Clamps x into [min, max]; bounds given the wrong way round are exchanged first. NaN stays NaN.
void Limit(double& x, double min, double max);
// Single precision: for r2 = 0 whether |r1| < 1E-11, else whether r1/r2 lies strictly in (0.9999, 1.0001).
bool AlmostEqual(float r1, float r2);
// Double precision with tolerance t = 10^-digits: for b = 0 whether |a| < t, else whether a/b lies
// strictly in (1 - t, 1 + t).
bool AlmostEqual(double a, double b, std::uint8_t digits);

} // namespace sunvera
