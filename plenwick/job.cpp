// Reading the records of a job file, in parallel parts that each start at a record boundary.
#include "plenwick/job.h"

#include "plenwick/job_header.h"
#include "plenwick/parallel.h"
#include "plenwick/text.h"

#include <algorithm>
#include <iterator>
#include <limits>
#include <system_error>

namespace plenwick {
namespace {

// The values of one record.
struct TRecordValues {
    TStampRef Stamp{0, 0};
    TTimeStamp Time{0, 1};
    double AirTemperature = 0;
    double WindSpeed = 0;
    double ModuleTemperature = AbsentModuleTemperature;
    double PlaneIrradiance = AbsentPlaneIrradiance;
};

// A number of a record with the range of physical values it may take, and whether the header asks for it.
struct TRecordNumber {
    std::size_t Offset; // line within the record, 0-based
    const char* Name;
    double Low, High;
    double TRecordValues::*Field;
    bool (*Wanted)(const TJobHeader&);
};

constexpr double Unbounded = std::numeric_limits<double>::lowest();

// Negative plane irradiances and module temperatures below −999 °C mark a missing measurement.
constexpr TRecordNumber RecordNumbers[] = {
    {recordline::AirTemperature, "air temperature", MinAirTemperature, MaxAirTemperature,
     &TRecordValues::AirTemperature, [](const TJobHeader&) { return true; }},
    {recordline::WindSpeed, "wind speed", 0, MaxWindSpeed, &TRecordValues::WindSpeed,
     [](const TJobHeader&) { return true; }},
    {recordline::ModuleTemperature, "module temperature", Unbounded, MaxModuleTemperature,
     &TRecordValues::ModuleTemperature, [](const TJobHeader& h) { return h.HasModuleTemperature; }},
    {recordline::PlaneIrradiance, "plane irradiance", Unbounded, MaxPlaneIrradiance, &TRecordValues::PlaneIrradiance,
     [](const TJobHeader& h) { return h.UseMeasuredIrradiance; }},
};

std::string RecordName(std::size_t index) {
    return "record " + std::to_string(index + 1);
}

// A line of a record, as the cursor gave it.
struct TLine {
    const char* Begin;
    std::size_t Size;
    std::string_view View() const { return {Begin, Size}; }
};

class TRecordReader {
public:
    TRecordReader(const TJobHeader& header, const char* text) : m_header(header), m_text(text) {
        for (std::size_t k = 0; k < std::size(RecordNumbers); ++k) {
            m_wanted[k] = RecordNumbers[k].Wanted(header);
        }
    }

    // Reads record `index` from the cursor; false with error when a line is missing or unreadable.
    bool Read(TLineCursor& cursor, std::size_t index, TRecordValues& v, TJobError& error) const {
        const std::size_t line = HeaderLines + LinesPerRecord * index + 1;
        TLine l[LinesPerRecord]; // no initialiser: every one is set below, before any is looked at
        for (std::size_t k = 0; k < LinesPerRecord; ++k) {
            std::string_view text;
            if (!cursor.Next(text)) {
                const std::string where =
                    k == 0 ? " with " + std::to_string(index) + " of " : " within " + RecordName(index) + " of ";
                error = {line + k, "the file ends after line " + std::to_string(line + k - 1) + where +
                                       std::to_string(m_header.RecordCount) + " records"};
                return false;
            }
            l[k] = {text.data(), text.size()};
            // A line that starts with a digit is no "END"; any other first line of a record is looked at.
            const bool digit = !text.empty() && text[0] >= '0' && text[0] <= '9';
            if (k == recordline::Stamp && !digit && Trim(text) == EndMark) {
                error = {line, "END after " + std::to_string(index) + " records, but line 16 announces " +
                                   std::to_string(m_header.RecordCount)};
                return false;
            }
        }
        const std::string_view stamp = Trim(l[recordline::Stamp].View());
        if (!ParseTimeStamp(stamp, v.Time)) {
            error = {line,
                     RecordName(index) + ": " + Quoted(stamp) + " is no valid date and time (YYYY-MM-DD HH:MM:SS)"};
            return false;
        }
        v.Stamp = {static_cast<std::size_t>(stamp.data() - m_text), static_cast<std::uint32_t>(stamp.size())};
        for (std::size_t k = 0; k < std::size(RecordNumbers); ++k) {
            const TRecordNumber& n = RecordNumbers[k];
            if (m_wanted[k] && !Number(l[n.Offset].View(), line + n.Offset, index, n, v.*n.Field, error)) {
                return false;
            }
        }
        return true;
    }

private:
    static bool Number(std::string_view text, std::size_t line, std::size_t index, const TRecordNumber& n,
                       double& value, TJobError& error) {
        if (!ParseReal(text, value)) {
            error = {line, RecordName(index) + ": " + n.Name + " is not a number: " + Quoted(text)};
            return false;
        }
        if (value < n.Low || value > n.High) {
            const bool below = value < n.Low;
            char bound[MaxRealChars];
            const std::string limit(bound, FormatReal(bound, below ? n.Low : n.High));
            error = {line, RecordName(index) + ": " + n.Name + " " + Shortened(Trim(text)) +
                               (below ? " is below " : " is above ") + limit};
            return false;
        }
        return true;
    }

    const TJobHeader& m_header;
    const char* m_text;
    bool m_wanted[std::size(RecordNumbers)]; // which numbers the header asks for
};

void Store(TJob& job, std::size_t i, const TRecordValues& v) {
    job.Stamps[i] = v.Stamp;
    job.Time[i] = v.Time.DaysJ2000;
    job.DayOfYear[i] = v.Time.DayOfYear;
    job.AirTemperature[i] = v.AirTemperature;
    job.WindSpeed[i] = v.WindSpeed;
    job.ModuleTemperature[i] = v.ModuleTemperature;
    job.PlaneIrradiance[i] = v.PlaneIrradiance;
}

// Checks that the line at the cursor, after the last record, is "END".
bool ReadEnd(TLineCursor& cursor, std::size_t records, TJobError& error) {
    const std::size_t line = HeaderLines + LinesPerRecord * records + 1;
    std::string_view l;
    if (!cursor.Next(l)) {
        error = {line, "the file ends after line " + std::to_string(line - 1) + " without END"};
        return false;
    }
    if (Trim(l) != EndMark) {
        error = {line, "END expected after the " + std::to_string(records) + " records that line 16 announces, not " +
                           Quoted(l)};
        return false;
    }
    return true;
}

// Finds the first fault of a file that is too short for its record count, reading record after record.
TJobError Diagnose(const TRecordReader& reader, TLineCursor cursor, std::size_t records) {
    TJobError error;
    TRecordValues v;
    for (std::size_t i = 0; i < records; ++i) {
        if (!reader.Read(cursor, i, v, error)) {
            return error;
        }
    }
    ReadEnd(cursor, records, error);
    return error;
}

// Sizes the columns without filling them: ReadPart writes every element.
void Allocate(TJob& job, std::size_t n) {
    job.Stamps.resize(n);
    job.Time.resize(n);
    job.DayOfYear.resize(n);
    job.AirTemperature.resize(n);
    job.WindSpeed.resize(n);
    job.ModuleTemperature.resize(n);
    job.PlaneIrradiance.resize(n);
}

// One part of the record region: its bytes, the index of the line it starts in, and what it found.
struct TPart {
    const char* Begin = nullptr;
    const char* End = nullptr;
    std::size_t FirstLine = 0;
    bool HasError = false;
    TJobError Error;
    const char* AfterLast = nullptr; // set by the part that read the last record
};

// Reads the records whose first line starts inside the part.
void ReadPart(const TRecordReader& reader, TJob& job, const char* textEnd, bool atLineStart, TPart& part) {
    const std::size_t n = job.Header.RecordCount;
    TLineCursor cursor(part.Begin, textEnd);
    std::size_t line = part.FirstLine;
    std::string_view skipped;
    if (!atLineStart && cursor.Next(skipped)) {
        ++line;
    }
    while (line % LinesPerRecord != 0 && cursor.Position() < part.End && cursor.Next(skipped)) {
        ++line;
    }
    TRecordValues v;
    while (cursor.Position() < part.End && line / LinesPerRecord < n) {
        const std::size_t i = line / LinesPerRecord;
        if (!reader.Read(cursor, i, v, part.Error)) {
            part.HasError = true;
            return;
        }
        Store(job, i, v);
        line += LinesPerRecord;
        if (i + 1 == n) {
            part.AfterLast = cursor.Position();
        }
    }
}

// Splits the record region [records, end) into parts of about a megabyte and counts the lines before each.
// Returns the parts and the number of lines in the region.
std::vector<TPart> SplitRecords(const char* records, const char* end, unsigned threads, std::size_t& lines) {
    const std::size_t size = static_cast<std::size_t>(end - records);
    const unsigned parts = PartCount(size, threads, 1 << 20);
    std::vector<TPart> part(parts);
    std::vector<std::size_t> newlines(parts);
    for (unsigned p = 0; p < parts; ++p) {
        part[p].Begin = records + PartBegin(size, parts, p);
        part[p].End = records + PartBegin(size, parts, p + 1);
    }
    RunParts(parts, [&](unsigned p) { newlines[p] = CountLineEnds(part[p].Begin, part[p].End); });
    lines = 0;
    for (unsigned p = 0; p < parts; ++p) {
        part[p].FirstLine = lines;
        lines += newlines[p];
    }
    if (size > 0 && end[-1] != '\n') {
        ++lines;
    }
    return part;
}

// Reads the records and the closing "END" after the header at the cursor; false with error otherwise.
bool ReadRecords(TJob& job, const TLineCursor& cursor, unsigned threads, TJobError& error) {
    const std::size_t n = job.Header.RecordCount;
    const char* end = job.Text.data() + job.Text.size();
    const char* records = cursor.Position();
    const TRecordReader reader(job.Header, job.Text.data());
    std::size_t lines = 0;
    std::vector<TPart> part = SplitRecords(records, end, threads, lines);
    // A record takes at least MinRecordBytes, so that no record count beyond what the text can hold is
    // ever allocated: such a file is diagnosed record by record without storing any.
    if (n > static_cast<std::size_t>(end - records) / MinRecordBytes || lines < LinesPerRecord * n + 1) {
        error = Diagnose(reader, cursor, n);
        return false;
    }
    Allocate(job, n);
    RunParts(static_cast<unsigned>(part.size()),
             [&](unsigned p) { ReadPart(reader, job, end, p == 0 || part[p].Begin[-1] == '\n', part[p]); });
    const char* afterLast = records;
    for (const TPart& p : part) {
        if (p.HasError) {
            error = p.Error;
            return false;
        }
        afterLast = p.AfterLast ? p.AfterLast : afterLast;
    }
    TLineCursor tail(afterLast, end);
    return ReadEnd(tail, n, error);
}

} // namespace

TJobReadResult ParseJob(TJobText text, unsigned threads) {
    TJobReadResult r;
    r.Job.Text = std::move(text);
    const char* begin = r.Job.Text.data();
    const char* end = begin + r.Job.Text.size();
    TLineCursor cursor(begin, end);
    THeaderResult header = ReadHeader(cursor);
    r.Kind = header.Kind;
    r.Error = header.Error;
    if (header.Kind == TJobKind::Simulate) {
        r.Job.Header = header.Header;
        if (!ReadRecords(r.Job, cursor, threads == 0 ? DefaultThreads() : threads, r.Error)) {
            r.Kind = TJobKind::Invalid;
        }
    }
    return r;
}

TJobReadResult ParseJob(std::string text, unsigned threads) {
    return ParseJob(TJobText(std::move(text)), threads);
}

} // namespace plenwick
