// Locale-free reading and writing of the numbers and time stamps of the exchange files.
#pragma once

#include <cstddef>
#include <string_view>

namespace plenwick {

// Returns the text without blanks, tabs and carriage returns at both ends.
std::string_view Trim(std::string_view text);

// Reads a whole trimmed text as a finite real with a decimal point ("48.1", "-0.4", "1e-3"); false for
// anything else, including an empty text, a decimal comma, trailing characters, nan and inf.
bool ParseReal(std::string_view text, double& value);

// Reads a whole trimmed text as a non-negative whole number; false for anything else.
bool ParseCount(std::string_view text, std::size_t& value);

// A UTC instant of a record.
struct TTimeStamp {
    double DaysJ2000; // days since 2000-01-01 12:00 UTC
    int DayOfYear;    // 1…366 of the UTC date
};

// First and last year a time stamp may carry.
constexpr int FirstYear = 1583;
constexpr int LastYear = 9999;

// Reads "YYYY-MM-DD HH:MM:SS" (the year as a plain number of one to four digits, the other parts with two
// digits each) as a valid Gregorian date and time of day; false otherwise.
bool ParseTimeStamp(std::string_view text, TTimeStamp& stamp);

// Returns the number of days from 1970-01-01 to the Gregorian date (Hinnant's days-from-civil algorithm).
long DaysFromCivil(int year, int month, int day);

// Largest number of characters FormatReal writes.
constexpr std::size_t MaxRealChars = 24;

// Writes value with a decimal point and at most 6 significant digits ("10.9716", "0", "1.2e-07") to out;
// a negative zero is written as "0". Returns the end of the written characters.
char* FormatReal(char* out, double value);

} // namespace plenwick
