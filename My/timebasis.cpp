// The time basis and its clock on Howard Hinnant's date/tz, which reads the system's zoneinfo files.
#include "My/timebasis.h"

#include "My/stamps.h"

#include <date/tz.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <fstream>
#include <limits>

namespace sunvera {

namespace {

using Span = TClock::TSpan;

// A quarter of the range marks an open end, so that adding or subtracting an offset in seconds to
// such a bound cannot overflow.
constexpr std::int64_t Unbounded = std::numeric_limits<std::int64_t>::max() / 4;
constexpr double SecondsPerDay = 86400;
constexpr TDateTime UnixDay = 25569; // 1970-01-01
// Cached bounds lie half a millisecond early, as stamps are rounded to the millisecond.
constexpr double HalfMs = 0.0005 / SecondsPerDay;

// Turns a span's edge into a limit for the cached ranges that ToUTC and Offset compare with. Open
// ends become ±1e18 days, beyond any real date. The half millisecond taken off matches the one
// added in Seconds, so a stamp 0.2 ms before a change counts as after it in both places.
TDateTime Bound(std::int64_t seconds) {
    if (seconds <= -Unbounded) {
        return -1e18;
    }
    if (seconds >= Unbounded) {
        return 1e18;
    }
    return DateTimeOfUnixSeconds(seconds) - HalfMs;
}

// Rounds down to the running second, unlike UnixSeconds, which rounds to the nearest: 10.7 s gives
// 10 here and 11 there. The added half millisecond lifts a stamp that fell just short of its
// second, so 10.9996 s gives 11.
std::int64_t Seconds(TDateTime t) {
    return static_cast<std::int64_t>(std::floor((t - UnixDay) * SecondsPerDay + 0.0005));
}

// The last Sunday of month in year at 01:00 UTC, in seconds since 1970.
std::int64_t LastSundayOneUTC(int year, unsigned month) {
    // For March 2024 this is the 31st, day 19813 since 1970, and the result is 19813 * 86400 +
    // 3600 = 1711846800.
    const date::sys_days d{date::year{year} / date::month{month} / date::Sunday[date::last]};
    return d.time_since_epoch().count() * 86400LL + 3600;
}

// The European rule (Directive 2000/84/EC): summer time from the last Sunday of March to the last Sunday
// of October, both at 01:00 UTC.
Span EuropeanSpan(std::int32_t standardSeconds, std::int64_t t) {
    // Floor, not truncation, keeps times before 1970 on their own day: t = -1 belongs to
    // 1969-12-31.
    const auto days = date::floor<date::days>(date::sys_seconds{std::chrono::seconds{t}});
    const int year = static_cast<int>(date::year_month_day{days}.year());
    // Outside these years the rule is not applied: one span without ends, at the standard offset.
    if (year < 2 || year > 9997) {
        return {-Unbounded, Unbounded, standardSeconds, 0};
    }
    const std::int64_t start = LastSundayOneUTC(year, 3);
    const std::int64_t end = LastSundayOneUTC(year, 10);
    // Spans include their begin and exclude their end, and each end is the begin of the next span.
    // A winter span therefore reaches into the neighbouring year. FindLocal relies on this when it
    // steps to the span before or after.
    if (t < start) {
        return {LastSundayOneUTC(year - 1, 10), start, standardSeconds, 0};
    }
    if (t < end) {
        return {start, end, standardSeconds, 3600};
    }
    return {end, LastSundayOneUTC(year + 1, 3), standardSeconds, 0};
}

// Compares byte by byte, ignoring letter case. The casts are needed because std::tolower is
// undefined for negative char values, which UTF-8 bytes can be.
bool SameText(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// Finds a zone by name in any letter case. The result points into the library's database and must
// not be freed; null means an unknown name or no database.
const date::time_zone* FindZone(std::string_view name) {
    try {
        const date::tzdb& db = date::get_tzdb();
        for (const date::time_zone& z : db.zones) {
            if (SameText(z.name(), name)) {
                return &z;
            }
        }
    } catch (const std::exception&) {
        // no zone database on this system
    }
    return nullptr;
}

std::string Trimmed(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) {
        s.remove_prefix(1);
    }
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) {
        s.remove_suffix(1);
    }
    return std::string(s);
}

} // namespace

std::int64_t UnixSeconds(TDateTime t) {
    return static_cast<std::int64_t>(std::llround((t - UnixDay) * SecondsPerDay));
}

TDateTime DateTimeOfUnixSeconds(std::int64_t seconds) {
    return UnixToDateTime(static_cast<double>(seconds));
}

TTimeBasis LegacyTimeBasis(std::int32_t hours, bool daylightSaving) {
    TTimeBasis b;
    b.Kind = daylightSaving ? TTimeBasis::TKind::EuropeanRule : TTimeBasis::TKind::Offset;
    b.OffsetMinutes = hours * 60;
    return b;
}

// An unreadable zone text falls back to the old settings without a message; the error text is
// dropped here.
TTimeBasis TimeBasisOf(std::int32_t hours, bool daylightSaving, const std::string& zone) {
    TTimeBasis b;
    std::string error;
    if (!zone.empty() && TimeBasisFromText(zone, b, error)) {
        return b;
    }
    return LegacyTimeBasis(hours, daylightSaving);
}

void LegacySettings(const TTimeBasis& basis, std::int32_t& hours, bool& daylightSaving) {
    if (basis.Kind != TTimeBasis::TKind::Zone) {
        // Offsets that are not whole hours are rounded, halves away from zero: 330 minutes become
        // 6 hours, -210 become -4.
        hours = static_cast<std::int32_t>(std::lround(basis.OffsetMinutes / 60.0));
        daylightSaving = basis.Kind == TTimeBasis::TKind::EuropeanRule;
        return;
    }
    TClock clock(basis);
    int year = 0, month = 0, day = 0;
    DecodeDate(Now(), year, month, day);
    // One date in each half of the year shows both offsets of a zone with summer time. The smaller
    // one counts as standard, which also suits the southern hemisphere: Sydney has 11 hours in
    // January and 10 in July, giving 10 and true.
    const double january = clock.Offset(EncodeDate(year, 1, 15));
    const double july = clock.Offset(EncodeDate(year, 7, 15));
    hours = static_cast<std::int32_t>(std::lround(std::min(january, july) * 24));
    daylightSaving = january != july;
}

// The sign is written apart from the digits, since -30 / 60 is 0 and would lose it: -30 gives
// "-00:30".
std::string OffsetText(std::int32_t minutes) {
    const std::int32_t m = std::abs(minutes);
    const auto two = [](std::int32_t v) { return (v < 10 ? "0" : "") + std::to_string(v); };
    return std::string(minutes < 0 ? "-" : "+") + two(m / 60) + ":" + two(m % 60);
}

// The texts made here for offsets and the European rule are read back by TimeBasisFromText to the
// same basis. The short "UTC" stands for a plain zero offset; the European rule on zero is written
// "UTC+00:00 EU".
std::string TimeBasisText(const TTimeBasis& basis) {
    switch (basis.Kind) {
    case TTimeBasis::TKind::Zone:
        return basis.Zone;
    case TTimeBasis::TKind::EuropeanRule:
        return "UTC" + OffsetText(basis.OffsetMinutes) + " EU";
    default:
        return basis.OffsetMinutes == 0 ? "UTC" : "UTC" + OffsetText(basis.OffsetMinutes);
    }
}

// Collects the digits and remembers how many stood before the colon. "+5:30" gives the digits
// "530" and colon 1, so h = 5 and m = 30. Without a colon, one or two digits are hours and four
// are hours and minutes; "+530" is refused as ambiguous. On false, minutes is left as it was.
bool ReadOffsetText(std::string_view text, std::int32_t& minutes) {
    if (text.size() < 2 || (text[0] != '+' && text[0] != '-')) {
        return false;
    }
    std::string digits;
    std::size_t colon = std::string::npos;
    for (std::size_t i = 1; i < text.size(); ++i) {
        if (text[i] == ':' && colon == std::string::npos) {
            colon = digits.size();
        } else if (std::isdigit(static_cast<unsigned char>(text[i]))) {
            digits += text[i];
        } else {
            return false;
        }
    }
    int h = 0, m = 0;
    if (colon != std::string::npos) {
        // One or two digits before the colon and exactly two after it. Together with the length
        // checks below, this keeps std::stoi to two digits, so it cannot throw.
        if (colon == 0 || colon > 2 || digits.size() != colon + 2) {
            return false;
        }
        h = std::stoi(digits.substr(0, colon));
        m = std::stoi(digits.substr(colon));
    } else if (digits.size() <= 2 && !digits.empty()) {
        h = std::stoi(digits);
    } else if (digits.size() == 4) {
        h = std::stoi(digits.substr(0, 2));
        m = std::stoi(digits.substr(2));
    } else {
        return false;
    }
    // 24:00 is the largest offset taken; 24:01 is refused.
    if (m > 59 || h * 60 + m > 24 * 60) {
        return false;
    }
    minutes = (text[0] == '-' ? -1 : 1) * (h * 60 + m);
    return true;
}

// Tries an offset first and a zone name second, so "UTC" becomes a fixed offset and not a zone.
// The result is built in b and copied out on success, leaving basis unchanged on failure.
bool TimeBasisFromText(std::string_view text, TTimeBasis& basis, std::string& error) {
    std::string t = Trimmed(text);
    // A typographic minus (U+2212) is read as '-'.
    for (std::size_t p = t.find("\xE2\x88\x92"); p != std::string::npos; p = t.find("\xE2\x88\x92")) {
        t.replace(p, 3, "-");
    }
    TTimeBasis b;
    std::string offset = t;
    bool european = false;
    if (t.size() > 3 && SameText(std::string_view(t).substr(t.size() - 3), " EU")) {
        european = true;
        offset = Trimmed(std::string_view(t).substr(0, t.size() - 3));
    }
    // A bare name stands for offset zero, also before " EU": "UTC EU" is the European rule on UTC.
    if (SameText(offset, "UTC") || SameText(offset, "Z") || SameText(offset, "GMT")) {
        offset = "+00:00";
    } else if (offset.size() > 3 && (SameText(offset.substr(0, 3), "UTC") || SameText(offset.substr(0, 3), "GMT"))) {
        offset = offset.substr(3);
    }
    if (ReadOffsetText(offset, b.OffsetMinutes)) {
        b.Kind = european ? TTimeBasis::TKind::EuropeanRule : TTimeBasis::TKind::Offset;
        basis = b;
        return true;
    }
    // The whole text is looked up, not the shortened offset, because a zone name may itself begin
    // with "GMT" or "UTC". With " EU" only an offset makes sense, so no zone is searched.
    if (const date::time_zone* z = european ? nullptr : FindZone(t)) {
        b.Kind = TTimeBasis::TKind::Zone;
        // Stores the database's own spelling, so "europe/berlin" is kept as "Europe/Berlin".
        b.Zone = z->name();
        basis = b;
        return true;
    }
    error = "Unknown time zone \"" + t + "\".";
    return false;
}

std::string TzDataVersion() {
    std::string version = "unknown";
    try {
        version = date::get_tzdb().version;
    } catch (const std::exception&) {
        return version;
    }
    if (version == "unknown") {
        // The system's zoneinfo names its version in the first line of tzdata.zi ("# version 2025b").
        std::ifstream zi("/usr/share/zoneinfo/tzdata.zi");
        std::string line;
        if (std::getline(zi, line) && line.rfind("# version ", 0) == 0) {
            version = Trimmed(line.substr(10));
        }
    }
    return version;
}

const std::vector<std::string>& ZoneNames() {
    // Built on the first call and kept for the rest of the run, so the returned reference stays
    // valid; an empty list from a missing database is kept too.
    static const std::vector<std::string> names = [] {
        // The zones of places; the older aliases (US/…, Etc/…, CET) stay readable by name.
        constexpr std::array<std::string_view, 10> regions{"Africa/", "America/",  "Antarctica/", "Arctic/",
                                                           "Asia/",   "Atlantic/", "Australia/",  "Europe/",
                                                           "Indian/", "Pacific/"};
        std::vector<std::string> v;
        try {
            for (const date::time_zone& z : date::get_tzdb().zones) {
                const std::string_view n = z.name();
                // rfind from position 0 tests for a prefix only.
                if (std::any_of(regions.begin(), regions.end(),
                                [&](std::string_view r) { return n.rfind(r, 0) == 0; })) {
                    v.emplace_back(n);
                }
            }
        } catch (const std::exception&) {
            // no zone database: the list stays empty
        }
        std::sort(v.begin(), v.end());
        return v;
    }();
    return names;
}

// A zone that is not found leaves m_zone null, and SpanAt then answers with UTC.
TClock::TClock(const TTimeBasis& basis) : m_basis(basis) {
    if (basis.Kind == TTimeBasis::TKind::Zone) {
        m_zone = FindZone(basis.Zone);
    }
}

TClock::TSpan TClock::SpanAt(std::int64_t utcSeconds) const {
    const std::int32_t standard = m_basis.OffsetMinutes * 60;
    if (m_basis.Kind == TTimeBasis::TKind::EuropeanRule) {
        return EuropeanSpan(standard, utcSeconds);
    }
    // Reached by fixed offsets and by zones that were not found; the latter have offset 0.
    if (m_zone == nullptr) {
        return {-Unbounded, Unbounded, m_basis.Kind == TTimeBasis::TKind::Offset ? standard : 0, 0};
    }
    // The library's offset already includes any daylight saving, so Extra stays 0 for zones.
    const date::sys_info i = m_zone->get_info(date::sys_seconds{std::chrono::seconds{utcSeconds}});
    const std::int64_t begin = i.begin.time_since_epoch().count();
    const std::int64_t end = i.end.time_since_epoch().count();
    // The database's first and last spans reach to the ends of its calendar.
    return {begin < -Unbounded ? -Unbounded : begin, end > Unbounded ? Unbounded : end,
            static_cast<std::int32_t>(i.offset.count()), 0};
}

TClock::TOffset TClock::OffsetOf(const TSpan& s) {
    return {s.Offset / SecondsPerDay, s.Extra / SecondsPerDay};
}

double TClock::StandardOffset(TDateTime utc) {
    if (m_basis.Kind != TTimeBasis::TKind::Zone) {
        return m_basis.OffsetMinutes / 1440.0;
    }
    int year = 0, month = 0, day = 0;
    DecodeDate(utc, year, month, day);
    // The result is kept for one year, so a series within a year walks the spans once.
    if (year != m_standardYear && year > 1 && year < 9999) {
        m_standardYear = year;
        std::int64_t t = UnixSeconds(EncodeDate(year, 1, 1));
        const std::int64_t end = UnixSeconds(EncodeDate(year + 1, 1, 1));
        std::int32_t least = std::numeric_limits<std::int32_t>::max();
        // Steps from span to span through the year, including the one already running on 1
        // January. Denver yields -25200 and -21600 seconds; the least, -25200, is its standard
        // offset. The guard ends the loop should the spans not advance.
        for (int guard = 0; t < end && guard < 100; ++guard) {
            const Span s = SpanAt(t);
            least = std::min(least, s.Offset);
            t = s.End;
        }
        m_standard = least / SecondsPerDay;
    }
    return m_standard;
}

// Keeps the offset together with the range in which it holds, so Offset returns here only when utc
// leaves that range.
void TClock::FindUTC(TDateTime utc) {
    const Span s = SpanAt(Seconds(utc));
    m_utcFrom = Bound(s.Begin);
    m_utcTo = Bound(s.End);
    m_utcOffset = OffsetOf(s);
}

// Finds the offsets for a local time and the local range they hold for. The local seconds are
// first looked up as if they were UTC; this misses by no more than the offset, so the right span
// is normally that one or a neighbour. The number of spans that fit then tells an ordinary time
// (one), a doubled hour (two) or a missing hour (none).
void TClock::FindLocal(TDateTime local) {
    const std::int64_t s = Seconds(local);
    auto total = [](const Span& c) { return static_cast<std::int64_t>(c.Offset) + c.Extra; };
    // A span fits when the local time, taken back to UTC with that span's own offset, falls inside
    // it.
    auto valid = [&](const Span& c) { return c.Begin <= s - total(c) && s - total(c) < c.End; };
    auto before = [this](const Span& c) { return c.Begin > -Unbounded ? SpanAt(c.Begin - 1) : c; };
    auto after = [this](const Span& c) { return c.End < Unbounded ? SpanAt(c.End) : c; };
    const Span mid = SpanAt(s);
    const std::array<Span, 3> around{before(mid), mid, after(mid)};
    std::vector<Span> hits;
    for (std::size_t k = 0; k < around.size(); ++k) {
        // At an open end, before and after return the span itself. Without the comparison of
        // Begin, a fixed offset would be hit three times and look like a doubled hour.
        if (valid(around[k]) && (hits.empty() || hits.back().Begin != around[k].Begin)) {
            hits.push_back(around[k]);
        }
    }
    std::int64_t from = s, to = s + 1;
    m_doubled = false;
    if (hits.size() == 1) {
        const Span& c = hits.front();
        // The range leaves out the doubled hours at both ends, which need two offsets. For UTC+1
        // with the European rule, winter 2024 begins on 27 October at 01:00 UTC; the larger
        // offset, 2 hours, makes the range start at 03:00 local time. The summer before it ends at
        // 01:00 plus the smaller offset, 02:00.
        from = c.Begin > -Unbounded ? c.Begin + std::max(total(c), total(before(c))) : -Unbounded;
        to = c.End < Unbounded ? c.End + std::min(total(c), total(after(c))) : Unbounded;
        m_first = m_second = OffsetOf(c);
    } else if (hits.size() >= 2) {
        // The doubled hour: the earlier span is the first pass.
        const Span& a = hits[0];
        const Span& b = hits[1];
        // In the same example the doubled hour runs from 01:00 + 1 h = 02:00 to 01:00 + 2 h =
        // 03:00 local time.
        from = a.End + total(b);
        to = a.End + total(a);
        m_first = OffsetOf(a);
        m_second = OffsetOf(b);
        m_doubled = true;
    } else {
        // The missing hour: read with the offset before the change.
        m_first = m_second = OffsetOf(mid);
        // Looks for the gap that holds s between two adjoining spans. On 31 March 2024, with the
        // same basis, it runs from 02:00 to 03:00; 02:30 is read with one hour and gives 01:30
        // UTC.
        for (std::size_t k = 0; k + 1 < around.size(); ++k) {
            const Span& a = around[k];
            const Span& b = around[k + 1];
            if (a.End == b.Begin && a.End + total(a) <= s && s < b.Begin + total(b)) {
                from = a.End + total(a);
                to = b.Begin + total(b);
                m_first = m_second = OffsetOf(a);
            }
        }
    }
    if (!(from <= s && s < to)) {
        from = s; // a history the three spans around do not cover: this second alone
        to = s + 1;
    }
    // ToUTC reuses the offsets found above for every local time inside these bounds.
    m_localFrom = Bound(from);
    m_localTo = Bound(to);
}

} // namespace sunvera
