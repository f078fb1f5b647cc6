// Time stamps as loggers, portals and meters write them: dates in any order, ISO 8601 forms with
// 'T', fractions and offsets, the 12-hour clock, 24:00, intervals, and the stamp arithmetic.
#pragma once

#include "My/datetime.h"

#include <cstdint>
#include <string_view>

namespace sunvera {

// Order of the three numbers of a date.
enum class TDateOrder : std::uint8_t { Unknown, DMY, MDY, YMD };

// "DMY", "MDY", "YMD", or "?" for Unknown: the order's code in layout texts and on the command line.
const char* DateOrderCode(TDateOrder order);
// The order a code names; false for any other text (Unknown's "?" included).
bool DateOrderFromCode(std::string_view code, TDateOrder& order);

// Features a stamp text showed, collected over a column to say how it was read.
enum TStampFeature : std::uint32_t {
    StampT = 1,         // ISO 8601 'T' between date and time
    StampFraction = 2,  // fractional seconds
    StampOffset = 4,    // 'Z' or a UTC offset such as +02:00 or -0700
    StampAmPm = 8,      // 12-hour clock
    StampEndOfDay = 16, // 24:00 as the end of a day
    StampInterval = 32, // "start/end" or "start to end": the start is taken
    StampTwoDigitYear = 64,
};

// The three numbers of a date text and what they looked like.
struct TDateTriple {
    std::int32_t A = 0, B = 0, C = 0;
    // Digits of the first and the last number (a four-digit number is a year).
    std::int32_t DigitsA = 0, DigitsC = 0;
    char Separator = 0;
};

// One stamp read from text. Date parts are 0 when the text held no date; the offset is in
// minutes east of UTC (+02:00 gives 120).
struct TStamp {
    TDateTriple Date;
    bool HasDate = false;
    bool HasTime = false;
    std::int32_t Hour = 0, Minute = 0;
    double Second = 0;
    bool HasOffset = false;
    std::int32_t OffsetMinutes = 0;
    std::uint32_t Features = 0;
};

// Reads "d1<sep>d2<sep>d3" (sep one of '-', '/', '.') at the start of s; consumed receives the
// length read. False when s does not start so.
bool ReadDateTriple(std::string_view s, TDateTriple& t, std::size_t& consumed);

// Year, month and day of t in order (two-digit years are 1970 to 2069); false when they name no
// date of the calendar or contradict the order (a four-digit first number is a year).
bool ResolveDate(const TDateTriple& t, TDateOrder order, std::int32_t& year, std::int32_t& month, std::int32_t& day);

// Reads a whole field as a stamp: a date, a time of day, or a date with a time (blank or 'T'
// between), the time as h:mm, h:mm:ss or h:mm:ss.fff with optional AM/PM and optional 'Z' or
// offset; an interval "A/B" or "A to B" gives A. False for any other text.
bool ReadStamp(std::string_view s, TStamp& stamp);

// The first day a stamp may name: 30 December 1899 (day 0); years after 9999 are refused as well.
bool DateInRange(std::int32_t year, std::int32_t month, std::int32_t day);

// The local date-time of stamp with the date in order (the date part alone with date order
// Unknown is refused); 24:00 gives the next day's 00:00. False for a date out of range.
bool StampDateTime(const TStamp& stamp, TDateOrder order, TDateTime& dateTime);

// Days since 30 December 1899 of a Unix time in seconds.
TDateTime UnixToDateTime(double seconds);

} // namespace sunvera
