// Recognisers for one field or one line of a data file: whole numbers at a separator, times of day,
// dates in several notations, the compact yyyymmdd date and the number of readable fields of a line.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace sunvera {

// The longest date or time field, in bytes after trimming: a longer field ("1.1.1…1" over megabytes) is
// no date and no time, and is judged so without reading its parts.
inline constexpr std::size_t MaxDateFieldChars = 64;

// The largest magnitude of a value read from a data file: far beyond any plant's power or energy (the largest
// plants give some 1e10 W, a lifetime's energy some 1e14 Wh) and beyond meter numbers of 30 digits; a larger one
// (1e70) is no value, and its line is faulty.
inline constexpr double MaxValueMagnitude = 1e30;
// Whether v is finite and within MaxValueMagnitude.
inline bool IsReadableValue(double v) {
    return v >= -MaxValueMagnitude && v <= MaxValueMagnitude;
}

// The whole numbers (optional sign, digits) between the separators of the trimmed ss, in text order;
// parts that are no whole number are skipped. Empty for an empty text, a text longer than
// MaxDateFieldChars, a separator at either end or two separators in a row. Time linear in ss.
std::vector<std::int32_t> SeparateNumbers(const std::string& ss, char separator);

// Whether ss is a time of day as hour:minute, hour:minute:second or hour, h, minute ("12h30"), with
// hours 0 to 23 and minutes and seconds 0 to 59; any other character makes it none ("01:7x:00"). The outputs are set to
// 0 first; parts that passed their range test stay stored when a later part fails.
bool IsTime(const std::string& ss, std::int32_t& hour, std::int32_t& minute, std::int32_t& second);

// Gregorian leap year from 1583 on; false for every earlier year.
bool IsLeapYear(std::int32_t y);

// Whether day exists in month of year by the month lengths (29 February only in a leap year).
bool IsCalendarDate(std::int32_t year, std::int32_t month, std::int32_t day);
// IsCalendarDate for years 100 to 2100, months 1 to 12 and days 1 to 31.
bool IsCalendarDateInRange(std::int32_t year, std::int32_t month, std::int32_t day);
// Whether the three numbers are a day-month-year date or, when checkReverse is true, a year-month-day
// date (tried in this order); stores the first that holds.
bool DateExists(std::int32_t first, std::int32_t second, std::int32_t third, bool checkReverse, std::int32_t& year,
                std::int32_t& month, std::int32_t& day);

// Whether ss is a date of three numbers separated by '-', '_', '.' or '/' (tried in this order):
// day-month-year, or year-month-day except with '.'; month-day-year is never read. The outputs are
// set to 0 first.
bool IsDate(const std::string& ss, std::int32_t& year, std::int32_t& month, std::int32_t& day);

// Whether the first eight characters of ss are a yyyymmdd date ("20190708_pv" is 8 July 2019).
// Shorter texts give false and leave the outputs untouched.
bool IsSpecialDate(const std::string& ss, std::int32_t& year, std::int32_t& month, std::int32_t& day);

// The number of blank-separated words of zeile when every word, stripped of blanks, double quotes and
// one trailing comma, is a number; 0 as soon as one is not, and for an empty line.
std::int32_t GetNumberOfColumns(const std::string& zeile);

// The number of readable fields of zeile split at any character of separators, each field stripped of
// blanks, double quotes and every character of ignoreCharacters: finite numbers count, and with
// allowTime also times and dates from 30 December 1899 to 9999. Empty and text fields, not-a-number
// and infinity do not count; an empty separator set gives 0.
std::int32_t GetNumberOfColumns(const std::string& zeile, const std::string& separators,
                                const std::string& ignoreCharacters, bool allowTime);

} // namespace sunvera
