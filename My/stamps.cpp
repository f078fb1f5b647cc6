// Reading of time stamp texts and their conversion to date-times.
#include "My/stamps.h"

#include "My/fields.h"

#include <cmath>
#include <iterator>

namespace sunvera {

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Reads up to maxDigits digits at s[i]; false when there is none.
bool ReadNumber(std::string_view s, std::size_t& i, std::int32_t& value, std::int32_t& digits, int maxDigits) {
    // The digit limit also keeps value small: callers ask for at most four digits, so the
    // multiplication below cannot overflow.
    value = 0;
    digits = 0;
    while (i < s.size() && IsDigit(s[i]) && digits < maxDigits) {
        value = value * 10 + (s[i] - '0');
        ++i;
        ++digits;
    }
    // A digit still waiting at s[i] means the number is longer than maxDigits, and it is refused
    // rather than cut: "12345" read with a limit of 4 fails instead of giving 1234. i has moved on
    // even then, so a caller that gets false must not go on from it.
    return digits > 0 && !(i < s.size() && IsDigit(s[i]));
}

void SkipBlanks(std::string_view s, std::size_t& i) {
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) {
        ++i;
    }
}

bool EqualsNoCase(std::string_view s, std::size_t i, std::string_view word) {
    // i must not lie beyond s.size(), or this unsigned subtraction wraps round and the loop reads
    // outside s. Only s is folded to lower case, so word has to be given in lower case.
    if (s.size() - i < word.size()) {
        return false;
    }
    for (std::size_t k = 0; k < word.size(); ++k) {
        const char c = s[i + k];
        const char lower = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
        if (lower != word[k]) {
            return false;
        }
    }
    return true;
}

// AM or PM after the time: 12 AM is midnight, 12 PM noon.
bool ReadAmPm(std::string_view s, std::size_t& i, TStamp& st) {
    // The search runs on a copy of the position, so i stays where it was when no marker follows
    // and ReadOffset starts from the same place.
    std::size_t j = i;
    SkipBlanks(s, j);
    const bool am = EqualsNoCase(s, j, "am") || EqualsNoCase(s, j, "a.m.");
    const bool pm = EqualsNoCase(s, j, "pm") || EqualsNoCase(s, j, "p.m.");
    if (!am && !pm) {
        return true;
    }
    if (st.Hour < 1 || st.Hour > 12) {
        return false;
    }
    // The remainder turns 12 into 0 before the half day is added: 12 AM gives 0, 12 PM gives 12
    // and 3 PM gives 15.
    st.Hour = (st.Hour % 12) + (pm ? 12 : 0);
    st.Features |= StampAmPm;
    // A dot after the first letter tells the four-character "a.m." from the two-character "am".
    i = j + (s[j + 1] == '.' ? 4 : 2);
    return true;
}

// 'Z', or +hh, +hhmm, +hh:mm (also with '-').
bool ReadOffset(std::string_view s, std::size_t& i, TStamp& st) {
    SkipBlanks(s, i);
    // A missing offset is no failure: HasOffset stays false, which differs from 'Z', where it is
    // true with 0 minutes.
    if (i == s.size()) {
        return true;
    }
    if (s[i] == 'Z' || s[i] == 'z') {
        ++i;
        st.HasOffset = true;
        st.Features |= StampOffset;
        return true;
    }
    // The word alone means offset 0; with text after it, as in "UTC+2", the signed part below must
    // follow.
    if (EqualsNoCase(s, i, "utc") || EqualsNoCase(s, i, "gmt")) {
        i += 3;
        st.HasOffset = true;
        st.Features |= StampOffset;
        if (i == s.size()) {
            return true;
        }
    }
    if (s[i] != '+' && s[i] != '-') {
        return false;
    }
    const int sign = s[i] == '-' ? -1 : 1;
    ++i;
    std::int32_t hours = 0, digits = 0, minutes = 0;
    if (!ReadNumber(s, i, hours, digits, 4)) {
        return false;
    }
    // Four digits hold hours and minutes together: 0530 is read as 530 and split into 5 and 30.
    // Three digits are not split, so +530 counts as 530 hours and fails the range check.
    if (digits == 4) {
        minutes = hours % 100;
        hours /= 100;
    } else if (i < s.size() && s[i] == ':') {
        ++i;
        if (!ReadNumber(s, i, minutes, digits, 2) || digits != 2) {
            return false;
        }
    }
    if (hours > 14 || minutes > 59) {
        return false;
    }
    st.HasOffset = true;
    // The sign covers hours and minutes alike: -03:30 gives -210.
    st.OffsetMinutes = sign * (hours * 60 + minutes);
    st.Features |= StampOffset;
    return true;
}

// h:mm, h:mm:ss, h:mm:ss.fff with AM/PM and offset, to the end of s.
bool ReadTime(std::string_view s, std::size_t i, TStamp& st) {
    std::int32_t digits = 0, minuteDigits = 0;
    if (!ReadNumber(s, i, st.Hour, digits, 2) || i >= s.size() || s[i] != ':') {
        return false;
    }
    ++i;
    if (!ReadNumber(s, i, st.Minute, minuteDigits, 2) || minuteDigits != 2) {
        return false;
    }
    if (i < s.size() && s[i] == ':') {
        ++i;
        std::int32_t whole = 0;
        if (!ReadNumber(s, i, whole, digits, 2) || digits != 2) {
            return false;
        }
        st.Second = whole;
        if (i < s.size() && (s[i] == '.' || s[i] == ',')) {
            ++i;
            // Each further digit weighs a tenth of the one before, so ".25" adds 0.2 and 0.05; the
            // number of digits is not limited.
            double scale = 0.1;
            const std::size_t start = i;
            while (i < s.size() && IsDigit(s[i])) {
                st.Second += (s[i] - '0') * scale;
                scale /= 10;
                ++i;
            }
            if (i == start) {
                return false;
            }
            st.Features |= StampFraction;
        }
    }
    // The marker is taken before the offset, so "3:05 PM +02:00" is read and the reverse order is
    // not.
    if (!ReadAmPm(s, i, st) || !ReadOffset(s, i, st)) {
        return false;
    }
    SkipBlanks(s, i);
    if (i != s.size() || st.Minute > 59 || st.Second >= 60) {
        return false;
    }
    // Hour stays 24 here, and StampDateTime turns it into one whole day more. Any later time in
    // hour 24 is refused by the next branch.
    if (st.Hour == 24 && st.Minute == 0 && st.Second == 0) {
        st.Features |= StampEndOfDay;
    } else if (st.Hour > 23) {
        return false;
    }
    st.HasTime = true;
    return true;
}

bool ReadSingleStamp(std::string_view s, TStamp& st) {
    std::size_t i = 0;
    // ReadDateTriple sets i only on success, so a text without a date is read as a time from its
    // first character.
    if (ReadDateTriple(s, st.Date, i)) {
        st.HasDate = true;
        if (st.Date.DigitsA <= 2 && st.Date.DigitsC <= 2) {
            st.Features |= StampTwoDigitYear;
        }
        if (i == s.size()) {
            return true;
        }
        if (s[i] == 'T') {
            st.Features |= StampT;
            ++i;
        } else if (s[i] == ' ' || s[i] == '\t') {
            SkipBlanks(s, i);
        } else {
            return false;
        }
    }
    // Once a 'T' or a blank has followed the date, a time must follow as well.
    return ReadTime(s, i, st);
}

} // namespace

bool ReadDateTriple(std::string_view s, TDateTriple& t, std::size_t& consumed) {
    std::size_t i = 0;
    std::int32_t digitsB = 0;
    if (!ReadNumber(s, i, t.A, t.DigitsA, 4) || i >= s.size()) {
        return false;
    }
    const char sep = s[i];
    if (sep != '-' && sep != '/' && sep != '.') {
        return false;
    }
    ++i;
    // Both separators must be the same, so "01.02/2024" is no date.
    if (!ReadNumber(s, i, t.B, digitsB, 2) || i >= s.size() || s[i] != sep) {
        return false;
    }
    ++i;
    if (!ReadNumber(s, i, t.C, t.DigitsC, 4)) {
        return false;
    }
    // A year has two or four digits, and only one end can hold it.
    if (t.DigitsA == 3 || t.DigitsC == 3 || (t.DigitsA == 4 && t.DigitsC == 4)) {
        return false;
    }
    t.Separator = sep;
    consumed = i;
    return true;
}

// The three results may already be overwritten when this returns false. The order decides what an
// ambiguous text means: "01.02.03" is 1 February 2003 as DMY and 3 February 2001 as YMD.
bool ResolveDate(const TDateTriple& t, TDateOrder order, std::int32_t& year, std::int32_t& month, std::int32_t& day) {
    std::int32_t yearDigits = 0;
    switch (order) {
    case TDateOrder::DMY:
        day = t.A, month = t.B, year = t.C, yearDigits = t.DigitsC;
        break;
    case TDateOrder::MDY:
        month = t.A, day = t.B, year = t.C, yearDigits = t.DigitsC;
        break;
    case TDateOrder::YMD:
        year = t.A, month = t.B, day = t.C, yearDigits = t.DigitsA;
        break;
    case TDateOrder::Unknown:
        return false;
    }
    if (yearDigits != 4 && yearDigits != 2) {
        return false;
    }
    if ((order == TDateOrder::YMD && t.DigitsC == 4) || (order != TDateOrder::YMD && t.DigitsA == 4)) {
        return false;
    }
    if (yearDigits == 2) {
        year += year < 70 ? 2000 : 1900;
    }
    return month >= 1 && month <= 12 && day >= 1 && day <= 31 && IsCalendarDate(year, month, day);
}

bool ReadStamp(std::string_view s, TStamp& stamp) {
    stamp = TStamp{};
    if (s.empty() || !IsDigit(s[0])) {
        return false;
    }
    const std::size_t to = s.find(" to ");
    if (to != std::string_view::npos) {
        if (!ReadSingleStamp(s.substr(0, to), stamp)) {
            return false;
        }
        stamp.Features |= StampInterval;
        return true;
    }
    const std::size_t slash = s.find('/');
    // A slash also separates date parts, so it marks an interval only when a colon, and thus a
    // time, stands before it: "2024/01/02 10:00" is a single stamp. The text after the slash is
    // not checked.
    if (slash != std::string_view::npos && s.substr(0, slash).find(':') != std::string_view::npos) {
        if (!ReadSingleStamp(s.substr(0, slash), stamp)) {
            return false;
        }
        stamp.Features |= StampInterval;
        return true;
    }
    return ReadSingleStamp(s, stamp);
}

bool DateInRange(std::int32_t year, std::int32_t month, std::int32_t day) {
    if (year < 1899 || year > 9999) {
        return false;
    }
    // In 1899 only 30 and 31 December pass. The calendar itself is not checked here; ResolveDate
    // has done that before StampDateTime asks.
    return year > 1899 || (month == 12 && day >= 30);
}

bool StampDateTime(const TStamp& stamp, TDateOrder order, TDateTime& dateTime) {
    dateTime = 0;
    if (stamp.HasDate) {
        std::int32_t y = 0, m = 0, d = 0;
        if (!ResolveDate(stamp.Date, order, y, m, d) || !DateInRange(y, m, d) || !TryEncodeDate(y, m, d, dateTime)) {
            return false;
        }
    }
    if (stamp.HasTime) {
        // Without a date the result is just the fraction of a day, 06:00 giving 0.25.
        // OffsetMinutes is not applied, so the result stays in the stamp's own clock time.
        dateTime += (stamp.Hour * 3600.0 + stamp.Minute * 60.0 + stamp.Second) / 86400.0;
    }
    return true;
}

TDateTime UnixToDateTime(double seconds) {
    // 25569 is the day number of 1 January 1970 counted from 30 December 1899; 43200 seconds give
    // 25569.5.
    return 25569.0 + seconds / 86400.0;
}

namespace {
// Indexed by the value of TDateOrder, so the entries must keep the order of its enumerators.
constexpr const char* DateOrderCodes[] = {"?", "DMY", "MDY", "YMD"};
} // namespace

const char* DateOrderCode(TDateOrder order) {
    const auto i = static_cast<std::size_t>(order);
    return i < std::size(DateOrderCodes) ? DateOrderCodes[i] : DateOrderCodes[0];
}

bool DateOrderFromCode(std::string_view code, TDateOrder& order) {
    // Starts past the entry for Unknown. The comparison is case-sensitive, and order is left
    // untouched when nothing matches.
    for (std::size_t i = 1; i < std::size(DateOrderCodes); ++i) {
        if (code == DateOrderCodes[i]) {
            order = static_cast<TDateOrder>(i);
            return true;
        }
    }
    return false;
}

} // namespace sunvera
