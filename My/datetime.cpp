// Date-time encoding, decoding and formatting on the <chrono> calendar.
#include "My/datetime.h"

#include <cctype>
#include <cmath>
#include <ctime>
#include <string_view>
#include <utility>
#include <vector>

namespace sunvera {

namespace {

using namespace std::chrono;

// Converts between a day-count double and calendar or clock fields, and renders such values as
// text. Decoding goes through Split, which rounds once to whole milliseconds so that date, time,
// weekday and text agree on which day a value belongs to. Encoding checks the fields first, then
// counts days with the chrono calendar and shifts them by EpochOffset. FormatDateTime walks a
// format string over the decoded parts, and DateTimeFormatFromQtPattern rewrites a Qt pattern into
// that same token language. Nothing is kept between calls.
constexpr std::int64_t MsPerDay = 86'400'000;
// Days from 1970-01-01 back to 1899-12-30.
constexpr int EpochOffset = 25'569;
// Day numbers of 0001-01-01 and of 10000-01-01.
constexpr double MinDay = -693'593.0;
constexpr double EndDay = 2'958'466.0;

struct TParts {
    int Year = 0, Month = 0, Day = 0, Hour = 0, Minute = 0, Second = 0, Ms = 0;
};

// Splits dt into day number and milliseconds of the day, rounding to the millisecond; false when dt
// is not finite or outside the years 1 to 9999.
bool Split(TDateTime dt, std::int64_t& day, std::int64_t& ms) {
    // The lower bound lies one day below MinDay because a negative value carries its time as an
    // absolute fraction: -693593.75 is still 0001-01-01, at 18:00.
    if (!std::isfinite(dt) || dt <= MinDay - 1.0 || dt >= EndDay) {
        return false;
    }
    const double whole = std::trunc(dt);
    day = static_cast<std::int64_t>(whole);
    // The fraction is taken without its sign, so -1.25 gives day -1 and 0.25 * 86,400,000 =
    // 21,600,000 ms, which is 06:00.
    ms = std::llround(std::fabs(dt - whole) * static_cast<double>(MsPerDay));
    // Rounding can fill the whole day: 23:59:59.9996 is 86,399,999.6 ms and becomes 86,400,000.
    // Without the carry the hour would decode as 24.
    if (ms >= MsPerDay) {
        ms -= MsPerDay;
        day += dt >= 0 ? 1 : -1;
    }
    return true;
}

// Leaves p untouched on failure; DecodeDate relies on this to return zeros.
bool Decode(TDateTime dt, TParts& p) {
    std::int64_t day = 0;
    std::int64_t ms = 0;
    if (!Split(dt, day, ms)) {
        return false;
    }
    const year_month_day ymd{sys_days{days{day - EpochOffset}}};
    p.Year = static_cast<int>(ymd.year());
    p.Month = static_cast<int>(static_cast<unsigned>(ymd.month()));
    p.Day = static_cast<int>(static_cast<unsigned>(ymd.day()));
    // Each unit is the total count in that unit, reduced modulo the next larger one: 45,296,789 ms
    // gives 12 h, 754 % 60 = 34 min, 45,296 % 60 = 56 s and 789 ms.
    p.Hour = static_cast<int>(ms / 3'600'000);
    p.Minute = static_cast<int>(ms / 60'000 % 60);
    p.Second = static_cast<int>(ms / 1000 % 60);
    p.Ms = static_cast<int>(ms % 1000);
    return true;
}

// Fills with zeros on the left but does not cut: 789 at width 1 stays "789".
std::string Padded(int value, std::size_t width) {
    std::string s = std::to_string(value);
    if (s.size() < width) {
        s.insert(0, width - s.size(), '0');
    }
    return s;
}

// Counts equal letters from i on, ignoring case, so "Yyyy" is one run of 4. The index i must lie
// inside f; the result is at least 1.
std::size_t RunLength(const std::string& f, std::size_t i) {
    const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(f[i])));
    std::size_t n = 1;
    while (i + n < f.size() && std::tolower(static_cast<unsigned char>(f[i + n])) == c) {
        ++n;
    }
    return n;
}

// The text of a run of n letters lower (one of y m d h n s z); m means minutes right after an hour.
std::string TokenText(char lower, std::size_t n, const TParts& p, bool afterHour) {
    // Longer runs add nothing here: "ddd" prints the same two-digit number as "dd", not a day
    // name.
    const std::size_t w = n >= 2 ? 2 : 1;
    switch (lower) {
    case 'y':
        // One or two letters give the last two digits, so 2005 becomes "05"; three or more give
        // "2005".
        return n >= 3 ? Padded(p.Year, 4) : Padded(p.Year % 100, 2);
    case 'm':
        return Padded(afterHour ? p.Minute : p.Month, w);
    case 'd':
        return Padded(p.Day, w);
    case 'h':
        return Padded(p.Hour, w);
    case 'n':
        return Padded(p.Minute, w);
    case 's':
        return Padded(p.Second, w);
    default:
        return Padded(p.Ms, n >= 2 ? 3 : 1);
    }
}

// Our token for a run of n equal Qt pattern letters c: "" drops it, "?" marks a literal.
std::string QtToken(char c, std::size_t n) {
    switch (c) {
    case 'y':
        return n >= 3 ? "yyyy" : "yy";
    case 'M':
    case 'L':
        return n >= 2 ? "mm" : "m";
    case 'd':
        // Three or more d ask for a weekday name, which has no token here, so the run is dropped.
        return n >= 3 ? "" : (n == 2 ? "dd" : "d");
    case 'h':
    case 'H':
        return n >= 2 ? "hh" : "h";
    case 'm':
        // Minutes become n rather than m, so their meaning does not depend on an hour token coming
        // just before.
        return n >= 2 ? "nn" : "n";
    case 's':
        return n >= 2 ? "ss" : "s";
    case 'z':
        return n >= 2 ? "zzz" : "z";
    case 'A':
    case 'a':
    case 'P':
    case 'p':
    case 't':
        return "";
    default:
        return "?";
    }
}

} // namespace

bool IsValidDate(int year, int month, int day) {
    // Must come before the casts to unsigned below; ok() then settles the length of the month,
    // refusing 2023-02-29 and accepting 2024-02-29.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > 31) {
        return false;
    }
    return year_month_day{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                          std::chrono::day{static_cast<unsigned>(day)}}
        .ok();
}

bool IsValidTime(int hour, int minute, int second, int ms) {
    return hour >= 0 && hour < 24 && minute >= 0 && minute < 60 && second >= 0 && second < 60 && ms >= 0 && ms < 1000;
}

bool TryEncodeDate(int year, int month, int day, TDateTime& dt) {
    if (!IsValidDate(year, month, day)) {
        return false;
    }
    const sys_days d{std::chrono::year{year} / std::chrono::month{static_cast<unsigned>(month)} /
                     std::chrono::day{static_cast<unsigned>(day)}};
    // Chrono counts from 1970-01-01, so that date gives 0 + 25,569 and 1899-12-30 gives 0.
    dt = static_cast<double>(d.time_since_epoch().count() + EpochOffset);
    return true;
}

bool TryEncodeTime(int hour, int minute, int second, int ms, TDateTime& dt) {
    if (!IsValidTime(hour, minute, second, ms)) {
        return false;
    }
    // 60LL moves the sum to 64 bits. 06:00 gives 21,600,000 ms, which the division turns into
    // 0.25.
    const std::int64_t total = ((hour * 60LL + minute) * 60 + second) * 1000 + ms;
    dt = static_cast<double>(total) / static_cast<double>(MsPerDay);
    return true;
}

// Does the same arithmetic as TryEncodeDate but stays in integers; the caller must pass an
// existing date.
std::int64_t SerialDay(int year, int month, int day) {
    const sys_days d{std::chrono::year{year} / std::chrono::month{static_cast<unsigned>(month)} /
                     std::chrono::day{static_cast<unsigned>(day)}};
    return d.time_since_epoch().count() + EpochOffset;
}

// The inverse of SerialDay: 25,569 gives 1970, 1, 1.
void CivilOfSerialDay(std::int64_t serialDay, int& year, int& month, int& day) {
    const year_month_day ymd{sys_days{days{serialDay - EpochOffset}}};
    year = static_cast<int>(ymd.year());
    month = static_cast<int>(static_cast<unsigned>(ymd.month()));
    day = static_cast<int>(static_cast<unsigned>(ymd.day()));
}

TDateTime EncodeDate(int year, int month, int day) {
    TDateTime dt = 0;
    if (!TryEncodeDate(year, month, day, dt)) {
        throw EConvertError(std::to_string(year) + "-" + std::to_string(month) + "-" + std::to_string(day) +
                            " is not a valid date specification");
    }
    return dt;
}

TDateTime EncodeTime(int hour, int minute, int second, int ms) {
    TDateTime dt = 0;
    if (!TryEncodeTime(hour, minute, second, ms, dt)) {
        throw EConvertError(std::to_string(hour) + ":" + std::to_string(minute) + ":" + std::to_string(second) + "." +
                            std::to_string(ms) + " is not a valid time specification");
    }
    return dt;
}

void DecodeDate(TDateTime dt, int& year, int& month, int& day) {
    TParts p;
    // The result can be ignored because a failed Decode leaves the zeros p starts with.
    Decode(dt, p);
    year = p.Year;
    month = p.Month;
    day = p.Day;
}

void DecodeTime(TDateTime dt, int& hour, int& minute, int& second, int& ms) {
    std::int64_t day = 0;
    std::int64_t total = 0;
    // Split also refuses these values, so they must be caught first; otherwise the fallback below
    // would round a NaN.
    if (!std::isfinite(dt)) {
        hour = minute = second = ms = 0;
        return;
    }
    // The final modulo in the fallback replaces Split's carry: a fraction that rounds up to a full
    // day wraps to 00:00.
    if (!Split(dt, day, total)) {
        // Beyond the calendar the time of day is still the fraction.
        total = std::llround(std::fabs(dt - std::trunc(dt)) * static_cast<double>(MsPerDay)) % MsPerDay;
    }
    hour = static_cast<int>(total / 3'600'000);
    minute = static_cast<int>(total / 60'000 % 60);
    second = static_cast<int>(total / 1000 % 60);
    ms = static_cast<int>(total % 1000);
}

int DayOfWeek(TDateTime dt) {
    std::int64_t day = 0;
    std::int64_t ms = 0;
    if (!Split(dt, day, ms)) {
        return 0;
    }
    // c_encoding counts from Sunday = 0, hence the + 1. Day 0, 30 December 1899, gives 6 + 1 = 7,
    // a Saturday.
    return static_cast<int>(weekday{sys_days{days{day - EpochOffset}}}.c_encoding()) + 1;
}

std::int64_t SecondsBetween(TDateTime a, TDateTime b) {
    // The half millisecond absorbs the error of day fractions: a true 60 s that comes out as
    // 59.99999 would otherwise be floored to 59.
    return static_cast<std::int64_t>(std::floor(std::fabs(a - b) * 86400.0 + 0.0005));
}

std::int64_t MilliSecondsBetween(TDateTime a, TDateTime b) {
    return static_cast<std::int64_t>(std::floor(std::fabs(a - b) * static_cast<double>(MsPerDay) + 0.5));
}

TDateTime DateTimeFromSystemClock(system_clock::time_point tp) {
    // Floor, not truncation, keeps ms in 0..999 before 1970 too: 0.25 s before the epoch gives
    // second -1 and 750 ms, where truncation would give -250 and TryEncodeTime would refuse it.
    const auto secs = floor<seconds>(tp);
    const auto ms = duration_cast<milliseconds>(tp - secs).count();
    const std::time_t t = system_clock::to_time_t(time_point_cast<system_clock::duration>(secs));
    std::tm local{};
#ifdef _WIN32
    // The two platform functions take their arguments in opposite order.
    localtime_s(&local, &t);
#else
    localtime_r(&t, &local);
#endif
    TDateTime date = 0;
    TDateTime time = 0;
    // tm_year counts from 1900 and tm_mon from 0.
    TryEncodeDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, date);
    // A leap second arrives as 60, which IsValidTime refuses; taking it as 59 keeps the time from
    // staying 0.
    TryEncodeTime(local.tm_hour, local.tm_min, local.tm_sec < 60 ? local.tm_sec : 59, static_cast<int>(ms), time);
    return date + time;
}

TDateTime Now() {
    return DateTimeFromSystemClock(system_clock::now());
}

TDateTime Date() {
    return std::trunc(Now());
}

std::string FormatDateTime(const std::string& format, TDateTime dt, const TFormatSettings& settings) {
    TParts p;
    if (!Decode(dt, p)) {
        return {};
    }
    std::string out;
    // True only while the last token was an hour. Separators and quoted text leave it alone, so in
    // "dd/mm/yyyy hh:mm" the first mm is the month and the second the minutes.
    bool afterHour = false;
    for (std::size_t i = 0; i < format.size();) {
        const char c = format[i];
        if (c == '\'' || c == '"') {
            const std::size_t close = format.find(c, i + 1);
            // An unclosed quote runs to the end of the format; i then passes size() by one, which
            // the loop condition allows for.
            const std::size_t stop = close == std::string::npos ? format.size() : close;
            out.append(format, i + 1, stop - i - 1);
            i = stop + 1;
            continue;
        }
        const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        const bool token = std::string_view("ymdhnsz").find(lower) != std::string_view::npos;
        const std::size_t n = token ? RunLength(format, i) : 1;
        if (token) {
            out += TokenText(lower, n, p, afterHour);
            afterHour = lower == 'h';
        } else if (c == '/') {
            out += settings.DateSeparator;
        } else if (c == ':') {
            out += settings.TimeSeparator;
        } else {
            out += c;
        }
        i += n;
    }
    return out;
}

std::string DateToStr(TDateTime dt, const TFormatSettings& settings) {
    return FormatDateTime(settings.ShortDateFormat, dt, settings);
}

std::string TimeToStr(TDateTime dt, const TFormatSettings& settings) {
    return FormatDateTime(settings.LongTimeFormat, dt, settings);
}

std::string DateTimeToStr(TDateTime dt, const TFormatSettings& settings, bool forceTime) {
    std::int64_t day = 0;
    std::int64_t ms = 0;
    if (!Split(dt, day, ms)) {
        return {};
    }
    std::string s = DateToStr(dt, settings);
    // Tests the rounded milliseconds, so a value a hair off midnight still counts as midnight.
    if (forceTime || ms != 0) {
        s += ' ' + TimeToStr(dt, settings);
    }
    return s;
}

std::string DateTimeFormatFromQtPattern(const std::string& qtPattern) {
    // Segments: tokens of ours, and literal texts kept apart so that blanks left by a dropped
    // marker at either end can go.
    std::vector<std::pair<bool, std::string>> parts;
    // Joins neighbouring literals into one part, including those on both sides of a dropped
    // marker, so the trimming below sees them as a whole.
    auto literal = [&parts](const std::string& text) {
        if (parts.empty() || !parts.back().first) {
            parts.emplace_back(true, text);
        } else {
            parts.back().second += text;
        }
    };
    for (std::size_t i = 0; i < qtPattern.size();) {
        const char c = qtPattern[i];
        if (c == '\'') {
            const std::size_t close = qtPattern.find('\'', i + 1);
            const std::size_t stop = close == std::string::npos ? qtPattern.size() : close;
            // Two adjacent quotes stand for one apostrophe.
            literal(stop == i + 1 ? std::string("'") : qtPattern.substr(i + 1, stop - i - 1));
            i = stop + 1;
            continue;
        }
        std::size_t n = 1;
        // Compares exactly, since M and m must not merge into one run.
        while (i + n < qtPattern.size() && qtPattern[i + n] == c) {
            ++n;
        }
        i += n;
        const std::string token = QtToken(c, n);
        if (token == "?") {
            literal(std::string(n, c));
        } else if (!token.empty()) {
            parts.emplace_back(false, token);
        }
    }
    auto blank = [](const std::pair<bool, std::string>& p) {
        return p.first && p.second.find_first_not_of(" ,") == std::string::npos;
    };
    // "h:mm:ss AP" leaves a lone blank once A and P are dropped; it goes here, giving h":"nn":"ss.
    while (!parts.empty() && blank(parts.back())) {
        parts.pop_back();
    }
    std::string out;
    for (std::size_t k = 0; k < parts.size(); ++k) {
        // The same at the front: "ddd, dd" leaves ", " before dd, and only a first part can be
        // skipped this way.
        if (k == 0 && blank(parts[k])) {
            continue;
        }
        // Literals are quoted so that FormatDateTime copies them: letters are not read as tokens,
        // and ":" or "/" is not replaced by the separator from the settings.
        out += parts[k].first ? '"' + parts[k].second + '"' : parts[k].second;
    }
    return out;
}

} // namespace sunvera
