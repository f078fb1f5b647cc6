// Plenwick's result files, read line by line with the result-line format of the job contract.
#include "document/plenwickresults.h"

#include "plenwick/job_format.h"

#include "My/datetime.h"
#include "My/files.h"

#include <cmath>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string_view>
#include <vector>

namespace sunvera {

namespace {

constexpr double SecondsPerDay = 86400;

// One line of a result file: its time (days since 30 December 1899, UTC) and value.
struct TResultPoint {
    double X = 0;
    double Y = 0;
};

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

// The points of every line of the file, in line order; the error naming the file and line otherwise.
std::string ReadPoints(const std::string& path, std::vector<TResultPoint>& points) {
    std::string text;
    if (!ReadAll(path, text)) {
        return "Plenwick wrote no " + FileName(path) + ".";
    }
    const char* p = text.data();
    const char* const end = p + text.size();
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
        points.push_back({seconds / SecondsPerDay, r.Value});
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

// The first fault of points as the results of the job whose records are own, empty when they belong to it.
std::string JobFault(const std::string& path, const std::vector<TResultPoint>& points, const TCurve& own) {
    const std::string name = FileName(path);
    if (points.size() > static_cast<std::size_t>(own.Count)) {
        return name + " of Plenwick holds more lines than the job has records.";
    }
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (std::abs(points[i].X - own.Item[i].X) * SecondsPerDay > 1.0) {
            return name + " of Plenwick: line " + std::to_string(i + 1) + " has another time than the job.";
        }
    }
    if (points.size() != static_cast<std::size_t>(own.Count)) {
        return name + " of Plenwick holds " + std::to_string(points.size()) + " lines for " +
               std::to_string(own.Count) + " records.";
    }
    return {};
}

} // namespace

std::string ReadResultFile(const std::string& path, TCurve& result) {
    std::vector<TResultPoint> points;
    result.Init();
    if (std::string error = ReadPoints(path, points); !error.empty()) {
        return error;
    }
    result.Item.reserve(points.size());
    for (const TResultPoint& point : points) {
        result.AddItem(point.X, point.Y);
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
    std::vector<TResultPoint> points;
    result.Init();
    if (std::string error = ReadPoints(path, points); !error.empty()) {
        return error;
    }
    if (std::string fault = JobFault(path, points, own); !fault.empty()) {
        return fault;
    }
    result.SetSize(own.Count);
    for (std::size_t i = 0; i < points.size(); ++i) {
        result.Item[i] = TCurveItem{own.Item[i].X, points[i].Y, true};
    }
    result.UseDate = own.UseDate;
    result.UseTime = own.UseTime;
    Finish(path, result);
    return {};
}

} // namespace sunvera
