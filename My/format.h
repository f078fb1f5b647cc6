// Number and time formatting for labels, messages and files, and the locale settings for texts
// meant for people.
#pragma once

#include <cstdint>
#include <string>

namespace sunvera {

// The locale's separators and date/time formats (tokens as FormatDateTime in datetime.h takes them).
// Separators are texts because some locales use characters beyond ASCII.
struct TFormatSettings {
    std::string DecimalSeparator = ".";
    std::string DateSeparator = "-";
    std::string TimeSeparator = ":";
    std::string ShortDateFormat = "yyyy-mm-dd";
    std::string LongTimeFormat = "hh:nn:ss";
};

// The program's locale settings for texts shown to people; the app fills them from the system
// locale at start. Numbers for Plenwick and settings files never use them.
extern TFormatSettings FormatSettings;
// Fixed settings with a decimal point and ISO date and time ("yyyy-mm-dd", "hh:nn:ss").
const TFormatSettings& InvariantFormatSettings();

// x rounded down to an integer (the floor): 2.7 gives 2, -2.3 gives -3. NaN gives 0; values beyond
// the 32-bit range saturate.
int Trunc1(double x);
// Fixed-point text of v with exactly decimals digits after a point (none for 0), rounded to the
// nearest, padded with spaces on the left to width. Never uses a locale; a value that rounds to zero
// has no minus sign; non-finite values give "nan", "inf", "-inf".
std::string Fix(double v, int width, int decimals);
// Fix(x, n + 4, n) cut to 15 characters.
std::string StrOfReal(double x, int n);
// Engineering exponent of x, a multiple of 3 chosen so that the mantissa stays below 1000.0 after
// rounding to one decimal; 0 when |x| <= 1E-36 or x is not finite.
int TechExponent(double x);
// x in engineering notation with n decimals: mantissa Fix(m, 3, n) and "e" + exponent unless it is 0
// ("1.50e3", "250e-3"); "0 " when |x| <= 1E-36. Cut to 15 characters.
std::string StrOfRealTech1(double x, std::uint16_t n);
// r in engineering notation with n significant digits ("1.23e3", "250e-3", "12.5"); "0" when
// |r| <= 1E-36 or n <= 0. Cut to 15 characters.
std::string StrOfRealPhys1(double r, int n);
// Fix(r * 100, 1, n) followed by " %"; cut to 15 characters.
std::string StrOfRealPercentage(double r, int n);
// The time of day of the date-time dt (days; whole days and milliseconds are dropped) in words:
// "1 hour", "10 minutes", "1 hour  30 seconds" (an empty middle part leaves two spaces); 0 gives "".
std::string TimeIntervalToStr(double dt);

// Shortest general form of value with at most significantDigits (1..17) significant digits: no
// trailing zeros, exponent form ("1.5E-7", at least exponentDigits exponent digits) below 0.00001 or
// with more integer digits than significantDigits; decimal separator from settings. "NAN", "INF", "-INF".
std::string FormatGeneral(double value, int significantDigits, const TFormatSettings& settings, int exponentDigits = 0);
// FormatGeneral with the program's FormatSettings.
std::string FormatGeneral(double value, int significantDigits = 15);
// Fixed-point text for people: decimals digits after the locale's decimal separator, no padding.
std::string FormatFixed(double value, int decimals, const TFormatSettings& settings = FormatSettings);
// number without the zeros that end its decimals, and without its decimal separator when none is left
// ("12.500" → "12.5", "3.000" → "3", "120" stays).
std::string WithoutTrailingZeros(std::string number);

} // namespace sunvera
