// The time basis of a data set: UTC, a fixed offset, the European daylight-saving rule on a fixed
// standard offset (what the hour-and-switch settings of older versions mean), or a zone of the tz
// database with its whole history. TClock turns local times into UTC and back by that basis.
#pragma once

#include "My/datetime.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace date {
class time_zone;
}

namespace sunvera {

struct TTimeBasis {
    // Offset: a clock that never changes (UTC is offset 0). EuropeanRule: the standard offset plus one
    // hour from the last Sunday of March to the last Sunday of October, changing at 01:00 UTC (the
    // rule of the European Union since 1996, applied to every year). Zone: a tz database zone.
    enum class TKind : std::uint8_t { Offset, EuropeanRule, Zone };
    TKind Kind = TKind::Offset;
    std::int32_t OffsetMinutes = 0; // Offset, EuropeanRule: standard local time ahead of UTC, −1440 … 1440
    std::string Zone;               // Zone: the database's name, "America/Denver"

    bool operator==(const TTimeBasis&) const = default;
};

// The basis the old settings meant: hours ahead of UTC, and the European rule when daylightSaving.
TTimeBasis LegacyTimeBasis(std::int32_t hours, bool daylightSaving);
// The basis of a data set's settings: zone (a name or an offset text, see TimeBasisFromText) when it
// is not empty and can be read, else the old hour offset and daylight-saving switch.
TTimeBasis TimeBasisOf(std::int32_t hours, bool daylightSaving, const std::string& zone);
// The old settings that come nearest to basis, written beside the zone for older versions: the
// standard offset in whole hours (of January for a zone) and whether it has daylight saving.
void LegacySettings(const TTimeBasis& basis, std::int32_t& hours, bool& daylightSaving);

// "UTC", "UTC+05:30", "UTC-07:00", "UTC+01:00 EU" (European rule) or the zone's name.
std::string TimeBasisText(const TTimeBasis& basis);
// Reads a text of TimeBasisText; also "Z", "+05:30", "-7" and zone names in any letter case. False
// with error set ("Unknown time zone \"Europe/Berln\".") for anything else.
bool TimeBasisFromText(std::string_view text, TTimeBasis& basis, std::string& error);
// Reads an offset "±HH:MM", "±HHMM" or "±H" (up to ±24:00) into minutes east of UTC.
bool ReadOffsetText(std::string_view text, std::int32_t& minutes);
// "+05:30", "-07:00", "+00:00".
std::string OffsetText(std::int32_t minutes);

// The version of the tz data in use ("2025b"), or "unknown".
std::string TzDataVersion();
// Every zone name of the database (links such as "US/Mountain" left out), sorted.
const std::vector<std::string>& ZoneNames();

// Local time to UTC and back by one basis. The doubled hour of an autumn change is taken as the
// earlier pass (daylight-saving time) unless secondPass; a local time inside the missing hour of a
// spring change is read with the offset before the change. The offsets in force are kept from call
// to call, so a series in time order looks the database up once per change, not per point.
class TClock {
public:
    explicit TClock(const TTimeBasis& basis);
    // The UTC of a local time.
    TDateTime ToUTC(TDateTime local, bool secondPass = false) {
        if (!(local >= m_localFrom && local < m_localTo)) {
            FindLocal(local);
        }
        // The daylight-saving hour and the standard offset apart, as the old settings always took them.
        return secondPass ? (local - m_second.Extra) - m_second.Standard : (local - m_first.Extra) - m_first.Standard;
    }
    // Whether the local time of the last ToUTC lies in a doubled hour.
    bool Doubled() const { return m_doubled; }
    // Days by which local time is ahead of UTC at the instant utc.
    double Offset(TDateTime utc) {
        if (!(utc >= m_utcFrom && utc < m_utcTo)) {
            FindUTC(utc);
        }
        return m_utcOffset.Standard + m_utcOffset.Extra;
    }
    TDateTime ToLocal(TDateTime utc) { return utc + Offset(utc); }
    // The standard offset of the basis in days: for a zone the least offset of the year of utc (the
    // database's daylight-saving flags say little: Europe/Dublin keeps "winter time" as its saving).
    double StandardOffset(TDateTime utc);

    // One stretch of UTC seconds (since 1970) with one offset (seconds); Extra of it is the European
    // rule's summer hour.
    struct TSpan {
        std::int64_t Begin = 0, End = 0;
        std::int32_t Offset = 0;
        std::int32_t Extra = 0;
    };
    TSpan SpanAt(std::int64_t utcSeconds) const;

private:
    void FindLocal(TDateTime local);
    void FindUTC(TDateTime utc);

    TTimeBasis m_basis;
    const date::time_zone* m_zone = nullptr;
    // An offset in days, as standard offset and summer hour.
    struct TOffset {
        double Standard = 0, Extra = 0;
    };
    static TOffset OffsetOf(const TSpan& s);
    TDateTime m_localFrom = 1, m_localTo = 0;
    TOffset m_first, m_second;
    bool m_doubled = false;
    TDateTime m_utcFrom = 1, m_utcTo = 0;
    TOffset m_utcOffset;
    int m_standardYear = 0;
    double m_standard = 0;
};

// Seconds since 1970 of a date-time, rounded to the second, and back.
std::int64_t UnixSeconds(TDateTime t);
TDateTime DateTimeOfUnixSeconds(std::int64_t seconds);

} // namespace sunvera
