// Plenwick's result files, read line by line with the result-line format of the job contract.
#include "document/plenwickresults.h"

#include "plenwick/job_format.h"

#include "My/datetime.h"
#include "My/files.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string_view>

namespace sunvera {

namespace {

constexpr double SecondsPerDay = 86400;

bool ReadAll(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return false;
    }
    std::ostringstream s;
    s << in.rdbuf();
    text = std::move(s).str();
    return true;
}

// The points of every line of the file into result, in line order (x: days since 30 December 1899, UTC);
// the error naming the file and line otherwise.
std::string ReadPoints(const std::string& path, TCurve& result) {
    std::string text;
    if (!ReadAll(path, text)) {
        return "Plenwick wrote no " + FileName(path) + ".";
    }
    const char* p = text.data();
    const char* const end = p + text.size();
    result.Item.reserve(static_cast<std::size_t>(std::count(p, end, '\n')) + 1);
    for (int line = 1; p < end; ++line) {
        const char* eol = static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(end - p)));
        if (eol == nullptr) {
            eol = end;
        }
        plenwick::TResultLine r;
        if (!plenwick::ParseResultLine(std::string_view(p, static_cast<std::size_t>(eol - p)), r)) {
            return FileName(path) + " of Plenwick: line " + std::to_string(line) + " is no time stamp and value.";
        }
        const double seconds = static_cast<double>(SerialDay(r.Year, r.Month, r.Day)) * SecondsPerDay +
                               r.Hour * 3600.0 + r.Minute * 60.0 + r.Second;
        result.AddItem(seconds / SecondsPerDay, r.Value);
        p = eol + 1;
    }
    return {};
}

void Finish(const std::string& path, TCurve& result) {
    result.Path = path;
    result.OK = true;
    result.SetXMinMax();
    result.SetYMinMax();
}

// The first fault of result as the results of the job whose records are own, empty when they belong to it.
std::string JobFault(const std::string& path, const TCurve& result, const TCurve& own) {
    const std::string name = FileName(path);
    if (result.Count > own.Count) {
        return name + " of Plenwick holds more lines than the job has records.";
    }
    for (std::int32_t i = 0; i < result.Count; ++i) {
        if (std::abs(result.Item[i].X - own.Item[i].X) * SecondsPerDay > 1.0) {
            return name + " of Plenwick: line " + std::to_string(i + 1) + " has another time than the job.";
        }
    }
    if (result.Count != own.Count) {
        return name + " of Plenwick holds " + std::to_string(result.Count) + " lines for " + std::to_string(own.Count) +
               " records.";
    }
    return {};
}

} // namespace

std::string ReadResultFile(const std::string& path, TCurve& result) {
    result.Init();
    if (std::string error = ReadPoints(path, result); !error.empty()) {
        result.Init();
        return error;
    }
    if (!TimesIncrease(result)) {
        result.Sort();
    }
    // Plenwick writes UTC, with date and time.
    result.TimeZone = 0;
    result.DaylightSaving = false;
    result.UseDate = result.UseTime = true;
    Finish(path, result);
    return {};
}

std::string ReadResultFile(const std::string& path, const TCurve& own, TCurve& result) {
    result.Init();
    std::string error = ReadPoints(path, result);
    if (error.empty()) {
        error = JobFault(path, result, own);
    }
    if (!error.empty()) {
        result.Init();
        return error;
    }
    for (std::int32_t i = 0; i < result.Count; ++i) {
        result.Item[i].X = own.Item[i].X;
    }
    result.UseDate = own.UseDate;
    result.UseTime = own.UseTime;
    Finish(path, result);
    return {};
}

} // namespace sunvera
