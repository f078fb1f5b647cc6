// One data line of the curve loader: its fields, the date and time built from them, and the shift to
// UTC, with the state that runs from line to line (last x and y, the doubled hour of an autumn change).
#pragma once

#include "My/curve.h"
#include "My/datalines.h"
#include "My/datetime.h"
#include "My/messages.h"
#include "My/timebasis.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace sunvera {

// Shifts the local times of one load to UTC (or to standard local time) by the time basis, taking
// the second pass through the doubled hour of an autumn change one hour later.
class TLocalToUTC {
public:
    TLocalToUTC(const TTimeBasis& basis, bool shiftTimeToUTC) : m_clock(basis), m_shiftTimeToUTC(shiftTimeToUTC) {}
    // The UTC of local; lines come in file order.
    TDateTime Shift(TDateTime local);
    // The result for a time already in UTC: itself, or standard local time when that is kept.
    TDateTime FromUTC(TDateTime utc) { return m_shiftTimeToUTC ? utc : utc + m_clock.StandardOffset(utc); }

private:
    TClock m_clock;
    bool m_shiftTimeToUTC;
    bool m_secondPass = false;
    TDateTime m_lastLocal = 0;
};

// One line read but not yet shifted to UTC: the local date-time, its hour as written, x and y and
// whether the line held its x and y fields.
struct TParsedLine {
    TDateTime Local = 0;
    int Hour = 0;
    double X = 0;
    double Y = 0;
    bool HasX = false;
    bool HasY = false;
};

// Turns the lines of one load into points by the loader settings of the curve it was made for.
class TLineLoader {
public:
    explicit TLineLoader(const TCurve& curve);
    // Reads one trimmed, non-empty line; returns 0 and sets point, or tells feedback the error naming
    // the line and returns the load status (1 for a date or time, ParseNumber's status for a value).
    std::int32_t Load(std::string_view line, std::int32_t lineNumber, TCurveItem& point, TFeedback& feedback);
    // Reads one trimmed, non-empty line without shifting it (lines may be parsed on several threads,
    // each with its own loader). Returns 0, or the load status after keeping the error for Error.
    std::int32_t Parse(std::string_view line, std::int32_t lineNumber, TParsedLine& parsed);
    // The error the last failing Parse kept.
    TMessage Error() const { return {TMessageKind::Error, m_errorText, m_errorCaption}; }
    // The point of a parsed line, shifted as the settings say; lines come in file order.
    TCurveItem Point(const TParsedLine& parsed);

private:
    void KeepPart(std::int32_t field);
    std::int32_t ReadFields(std::string_view line, std::int32_t lineNumber);
    std::int32_t AddDateParts(std::string_view line, std::int32_t lineNumber);
    std::int32_t AddTimeParts(std::string_view line, std::int32_t lineNumber);
    std::int32_t ReadValue(std::string_view line, std::int32_t lineNumber, std::int32_t column, double& v);
    bool AddDate(std::string_view text);
    bool AddTime(std::string_view text);
    TDateTime ShiftedTime(TDateTime local);
    void KeepLineError(std::string_view line, std::int32_t lineNumber, const std::string& tail, const char* caption);

    const TCurve& m_c;
    // The separators of the curve, made once for all lines.
    TCharSet m_separators;
    std::int32_t m_lastColumn = 0;
    // Kept from line to line: a line that ends early keeps the x and y of the line before.
    double m_x = 0;
    double m_y = 0;
    TLocalToUTC m_shift;
    // The last date text read and its value, since consecutive lines mostly share their date.
    std::string m_lastDateText;
    TDateTime m_lastDate = 0;
    bool m_lastDateValid = false;
    // Times of day read so far (a day's times repeat on every day of a file).
    struct TTimeOfDay {
        bool Valid = false;
        int Hour = 0;
        TDateTime Time = 0;
    };
    TTextCache<TTimeOfDay> m_times;
    // The error of the last failing line: text and caption.
    std::string m_errorText;
    const char* m_errorCaption = "";
    bool m_xRead = false;
    bool m_yRead = false;
    // Per line.
    TDateTime m_dateTime = 0;
    int m_hour = 0;
    std::string_view m_field;
    std::string m_buffer;
    std::string m_year, m_month, m_day, m_hourText, m_minute, m_second;
};

} // namespace sunvera
