// Date-time values as days since 30 December 1899 (the time of day is the fraction), built on the
// <chrono> calendar: encoding, decoding, weekday, differences, the clock, and formatting for people.
#pragma once

#include "My/format.h"

#include <chrono>
#include <cstdint>
#include <stdexcept>
#include <string>

namespace sunvera {

// Days since 30 December 1899 00:00; the fraction is the time of day. For negative values the date
// is the whole part towards zero and the time the absolute fraction (-1.25 is 29 December 1899 06:00).
using TDateTime = double;

// Thrown by EncodeDate and EncodeTime for values that name no date or time; what() holds
// "y-m-d is not a valid date specification" or "h:n:s.ms is not a valid time specification".
class EConvertError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

// Whether year (1..9999), month and day name a date of the Gregorian calendar.
bool IsValidDate(int year, int month, int day);
// Whether hour < 24, minute < 60, second < 60 and ms < 1000 (all >= 0).
bool IsValidTime(int hour, int minute, int second, int ms);
// The date-time of midnight starting the given day; throws EConvertError for an invalid date.
TDateTime EncodeDate(int year, int month, int day);
// The fraction of a day for the given time; throws EConvertError for an invalid time.
TDateTime EncodeTime(int hour, int minute, int second, int ms);
// As EncodeDate, returning false (and leaving dt alone) instead of throwing.
bool TryEncodeDate(int year, int month, int day, TDateTime& dt);
// As EncodeTime, returning false (and leaving dt alone) instead of throwing.
bool TryEncodeTime(int hour, int minute, int second, int ms, TDateTime& dt);

// Whole days since 30 December 1899 of a civil date, and the civil date of such a day count (the
// proleptic Gregorian calendar, no checks): for the readers and writers of stamps on their hot paths,
// which need neither the checks of TryEncodeDate nor the rounding of DecodeDate.
std::int64_t SerialDay(int year, int month, int day);
void CivilOfSerialDay(std::int64_t serialDay, int& year, int& month, int& day);

// Year, month and day of dt, consistent with DecodeTime's rounding (23:59:59.9996 belongs to the
// next day). A value that is not finite or outside the years 1..9999 gives 0, 0, 0.
void DecodeDate(TDateTime dt, int& year, int& month, int& day);
// Hour, minute, second and millisecond of dt's time of day, rounded to the nearest millisecond
// (no 59.9999 s artefacts). A value that is not finite gives zeros.
void DecodeTime(TDateTime dt, int& hour, int& minute, int& second, int& ms);
// Day of the week of dt: 1 = Sunday, 2 = Monday, ..., 7 = Saturday. 0 for an undecodable value.
int DayOfWeek(TDateTime dt);
// Whole seconds between a and b: floor(|a - b| in seconds + 0.5 ms).
std::int64_t SecondsBetween(TDateTime a, TDateTime b);
// Whole milliseconds between a and b: floor(|a - b| in milliseconds + 0.5).
std::int64_t MilliSecondsBetween(TDateTime a, TDateTime b);

// The local date-time of a point on the system clock (the system's time zone and daylight saving).
TDateTime DateTimeFromSystemClock(std::chrono::system_clock::time_point tp);
// The current local date-time.
TDateTime Now();
// Today's local date at midnight.
TDateTime Date();

// Formats dt by format. Tokens (any letter case): yyyy, yy, m, mm (month; minutes right after an hour
// token), d, dd, h, hh, n, nn, s, ss, z, zzz; "/" gives the date and ":" the time separator of
// settings; text in '...' or "..." and every other character are copied. An undecodable dt gives "".
std::string FormatDateTime(const std::string& format, TDateTime dt, const TFormatSettings& settings = FormatSettings);
// dt by settings.ShortDateFormat.
std::string DateToStr(TDateTime dt, const TFormatSettings& settings = FormatSettings);
// dt by settings.LongTimeFormat.
std::string TimeToStr(TDateTime dt, const TFormatSettings& settings = FormatSettings);
// Short date, a blank and long time; the time is left out at midnight unless forceTime is true.
std::string DateTimeToStr(TDateTime dt, const TFormatSettings& settings = FormatSettings, bool forceTime = false);
// Turns a Qt date/time pattern ("dd.MM.yyyy", "h:mm:ss AP") into the tokens of FormatDateTime;
// names of days and months become numbers, AM/PM markers and time zones are dropped.
std::string DateTimeFormatFromQtPattern(const std::string& qtPattern);

} // namespace sunvera
