// Reading and checking the 28 header lines of a job file.
#include "plenwick/job_header.h"

#include "plenwick/models.h"
#include "plenwick/text.h"

#include <cmath>

namespace plenwick {
namespace {

static_assert(DefaultLinkeTurbidity == LinkeTurbidity, "a lone 0 in line 19 means the models' default turbidity");

// Reads the real of line `line`; sets error when it is not a number.
bool ReadNumber(std::string_view text, std::size_t line, const char* name, double& value, TJobError& error) {
    if (!ParseReal(text, value)) {
        error = {line, std::string(name) + " is not a number: " + Quoted(text)};
        return false;
    }
    return true;
}

// Checks the value read from `text` against [low, high]; sets error otherwise.
bool CheckRange(std::string_view text, std::size_t line, const char* name, double low, double high, double value,
                TJobError& error) {
    // Both bounds are accepted values: a latitude of exactly 90 passes, 90.5 does not. The message
    // echoes the text as it stands in the file, not the parsed number.
    if (value < low || value > high) {
        error = {line, std::string(name) + " " + Shortened(Trim(text)) + " is outside " + FormatRange(low, high)};
        return false;
    }
    return true;
}

// Stands in for ReadNumber where 0 must be refused too, which CheckRange with its inclusive lower
// bound of 0 would let through.
bool ReadPositive(std::string_view text, std::size_t line, const char* name, double& value, TJobError& error) {
    if (!ReadNumber(text, line, name, value, error)) {
        return false;
    }
    // Written as a negated comparison so that a NaN, for which every comparison is false, is
    // refused as well.
    if (!(value > 0)) {
        error = {line, std::string(name) + " must be greater than 0, not " + Shortened(Trim(text))};
        return false;
    }
    return true;
}

// Accepts a whole number of 0 or 1 only and leaves the caller's value untouched on failure.
bool ReadSwitch(std::string_view text, std::size_t line, const char* name, bool& value, TJobError& error) {
    std::size_t v = 0;
    if (!ParseCount(text, v) || v > 1) {
        error = {line, std::string(name) + " must be 0 or 1, not " + Quoted(text)};
        return false;
    }
    value = v == 1;
    return true;
}

// Guards the values that describe the file's own layout: a job announcing other sizes than this
// reader was built for is refused here, before a record could be read at the wrong lines.
bool ReadFixed(std::string_view text, std::size_t line, const char* name, std::size_t expected, TJobError& error) {
    std::size_t v = 0;
    if (!ParseCount(text, v) || v != expected) {
        error = {line, std::string(name) + " must be " + std::to_string(expected) + ", not " + Quoted(text)};
        return false;
    }
    return true;
}

// Compares with a tolerance, since a coefficient parsed from text need not match the table bit for
// bit. The tolerance is relative to y, the table's value, but never below 1e-9: for b = -0.0594 it
// is 1e-9, for a = -3.47 it is 3.47e-9.
bool SameCoefficient(double x, double y) {
    return std::fabs(x - y) <= 1e-9 * std::max(1.0, std::fabs(y));
}

// The coefficients must be those of one of the four mounting types.
bool CheckMounting(const TJobHeader& h, TJobError& error) {
    // All three coefficients must match the same table row; a from one type with b from another is
    // refused.
    for (const TMountingCoefficients& m : MountingTypes) {
        if (SameCoefficient(h.TemperatureA, m.A) && SameCoefficient(h.TemperatureB, m.B) &&
            SameCoefficient(h.TemperatureDeltaT, m.DeltaT)) {
            return true;
        }
    }
    // The error can name only one line, so it points to the first of the three.
    error = {headerline::TemperatureA,
             "the module temperature coefficients a, b, dT in lines 8 to 10 belong to no PV type 1 to 4"};
    return false;
}

// A number of the header with the range of physical values it may take.
struct THeaderNumber {
    std::size_t Line;
    const char* Name;
    double Low, High;
    // The member pointer lets one loop in ReadValues fill a different header field for each table
    // row.
    double TJobHeader::*Field;
};

// The plant's numbers in line order; the mounting coefficients (lines 8–10) are checked together afterwards.
constexpr THeaderNumber HeaderNumbers[] = {
    {headerline::Longitude, "longitude", -180, 180, &TJobHeader::Longitude},
    {headerline::Latitude, "latitude", -90, 90, &TJobHeader::Latitude},
    {headerline::Altitude, "altitude", MinAltitude, MaxAltitude, &TJobHeader::Altitude},
    {headerline::SurfaceAzimuth, "module azimuth", -360, 360, &TJobHeader::SurfaceAzimuth},
    {headerline::SurfaceTilt, "module tilt", 0, 180, &TJobHeader::SurfaceTilt},
    {headerline::PeakPower, "peak power", 0, MaxPeakPower, &TJobHeader::PeakPower},
    {headerline::TemperatureA, "coefficient a", -100, 100, &TJobHeader::TemperatureA},
    {headerline::TemperatureB, "coefficient b", -100, 100, &TJobHeader::TemperatureB},
    {headerline::TemperatureDeltaT, "temperature difference dT", -100, 100, &TJobHeader::TemperatureDeltaT},
    {headerline::TemperatureCoefficient, "temperature coefficient", -30, 30, &TJobHeader::TemperatureCoefficient},
    {headerline::Albedo, "albedo", 0, 1, &TJobHeader::Albedo},
};

bool ReadValues(const std::string_view (&l)[HeaderLines + 1], TJobHeader& h, TJobError& e) {
    for (const THeaderNumber& n : HeaderNumbers) {
        // Peak power is recognised by its field and goes through the stricter reader, because its
        // table range starts at 0.
        const bool read = n.Field == &TJobHeader::PeakPower ? ReadPositive(l[n.Line], n.Line, n.Name, h.*n.Field, e)
                                                            : ReadNumber(l[n.Line], n.Line, n.Name, h.*n.Field, e);
        if (!read || !CheckRange(l[n.Line], n.Line, n.Name, n.Low, n.High, h.*n.Field, e)) {
            return false;
        }
    }
    using namespace headerline;
    // Runs after the loop because it needs a, b and ΔT together; their table range of -100 to 100
    // is only a coarse first check.
    return CheckMounting(h, e) && ReadSwitch(l[UseIAM], UseIAM, "the incidence-angle switch", h.UseIAM, e) &&
           ReadSwitch(l[HasModuleTemperature], HasModuleTemperature, "the module temperature switch",
                      h.HasModuleTemperature, e) &&
           ReadSwitch(l[UseMeasuredIrradiance], UseMeasuredIrradiance, "the plane irradiance switch",
                      h.UseMeasuredIrradiance, e);
}

// Splits a line at blanks and tabs into at most maxWords + 1 words (one more shows that there are too many).
std::size_t SplitWords(std::string_view text, std::string_view* words, std::size_t maxWords) {
    std::size_t n = 0;
    std::size_t i = 0;
    // With n equal to maxWords one more word is still stored, so the caller's array needs maxWords
    // + 1 elements. For twelve months, a line of 20 words returns 13.
    while (i < text.size() && n <= maxWords) {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\r')) {
            ++i;
        }
        const std::size_t start = i;
        while (i < text.size() && text[i] != ' ' && text[i] != '\t' && text[i] != '\r') {
            ++i;
        }
        // Blanks at the end of the line leave an empty stretch here, which must not count as a
        // word.
        if (i > start) {
            words[n++] = text.substr(start, i - start);
        }
    }
    return n;
}

// Line 19: a lone 0 (every older job) or twelve Linke turbidities, January first; 0 for a month means 3.0.
bool ReadLinkeTurbidity(std::string_view text, TJobHeader& h, TJobError& error) {
    constexpr std::size_t line = headerline::LinkeTurbidity;
    std::string_view words[Months + 1];
    const std::size_t n = SplitWords(text, words, Months);
    double v = 0;
    // Judged by value, so "0.0" counts as the lone 0 too. Any other single word falls through to
    // the word count check and is refused there.
    if (n == 1 && ParseReal(words[0], v) && v == 0) {
        h.LinkeTurbidity.fill(DefaultLinkeTurbidity);
        return true;
    }
    if (n != Months) {
        error = {line, "line 19 must hold 0 or twelve Linke turbidities separated by blanks, not " + Quoted(text)};
        return false;
    }
    // A line starting "0 3.5" gives January 3.0 and February 3.5. A bad month leaves the earlier
    // ones already stored, which does no harm as ReadHeader then reports the job as invalid.
    for (std::size_t m = 0; m < Months; ++m) {
        if (!ParseReal(words[m], v) || (v != 0 && (v < MinLinkeTurbidity || v > MaxLinkeTurbidity))) {
            error = {line, "the Linke turbidity of month " + std::to_string(m + 1) + " must be 0 or within " +
                               FormatRange(MinLinkeTurbidity, MaxLinkeTurbidity) + ", not " + Quoted(words[m])};
            return false;
        }
        h.LinkeTurbidity[m] = v == 0 ? DefaultLinkeTurbidity : v;
    }
    return true;
}

} // namespace

std::string FormatRange(double low, double high) {
    // Room for two numbers, the three dots and some spare; FormatReal returns the position after
    // its last character, where the next part goes on.
    char buf[2 * MaxRealChars + 8];
    char* p = FormatReal(buf, low);
    const char dots[] = "...";
    for (const char* d = dots; *d; ++d) {
        *p++ = *d;
    }
    p = FormatReal(p, high);
    return std::string(buf, p);
}

// The result starts as Invalid and becomes Simulate only at the very end, so every early return
// with an error is a refusal. After success the cursor stands at the first record's line. The
// array's views point into the cursor's text, which must stay in memory during the call.
THeaderResult ReadHeader(TLineCursor& cursor) {
    THeaderResult r;
    std::string_view l[HeaderLines + 1];
    if (!cursor.Next(l[1]) || Trim(l[1]).empty()) {
        r.Error = {1, "the job file is empty"};
        return r;
    }
    const std::string_view first = Trim(l[1]);
    // Decided before any further line is taken, so a stop request may consist of this one line.
    // The comparison is textual: "0.0" is no stop request.
    if (first == StopMark) {
        r.Kind = TJobKind::Stop;
        return r;
    }
    if (first != JobMark) {
        r.Error = {1, "line 1 must be 1 for a job or 0 for the stop request, not " + Quoted(l[1])};
        return r;
    }
    for (std::size_t i = 2; i <= HeaderLines; ++i) {
        if (!cursor.Next(l[i])) {
            r.Error = {i, "the file ends after line " + std::to_string(i - 1) + " within the 28 header lines"};
            return r;
        }
    }
    if (!ReadValues(l, r.Header, r.Error)) {
        return r;
    }
    // Only the number's form is checked here, not whether that many records follow.
    // LargestJobBytes derives its size limit from this count.
    if (!ParseCount(l[headerline::RecordCount], r.Header.RecordCount)) {
        r.Error = {headerline::RecordCount,
                   "the record count is not a whole number: " + Quoted(l[headerline::RecordCount])};
        return r;
    }
    if (!ReadFixed(l[headerline::LinesPerRecord], headerline::LinesPerRecord, "the number of lines per record",
                   LinesPerRecord, r.Error) ||
        !ReadFixed(l[headerline::HeaderLines], headerline::HeaderLines, "the number of header lines", HeaderLines,
                   r.Error) ||
        !ReadLinkeTurbidity(l[headerline::LinkeTurbidity], r.Header, r.Error)) {
        return r;
    }
    r.Kind = TJobKind::Simulate;
    return r;
}

} // namespace plenwick
