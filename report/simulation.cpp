// The job, Plenwick's results and the expected power of the report.
#include "report/simulation.h"
#include "plenwick/job_format.h"

#include "report/docmessages.h"
#include "report/plenwickrun.h"

#include "document/plantdocument.h"
#include "expected.h"
#include "jobfile.h"
#include "jobplant.h"
#include "options.h"

#include "My/datetime.h"
#include "My/files.h"
#include "My/format.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <fstream>
#include <sstream>

namespace sunvera {

namespace {

// The plant of the settings with the peak power and turbidities of this run; the report reads no
// measured plane irradiance.
TJobPlant JobPlant(const TOptions& o, double peakPower, const std::array<double, 12>& turbidity) {
    TJobPlant plant = JobPlantOf(o);
    plant.PVPeakPower = peakPower;
    plant.UseGTI = false;
    plant.LinkeTurbidity = turbidity;
    return plant;
}

bool Digits(const char* p, int n, int& value) {
    value = 0;
    for (int i = 0; i < n; ++i) {
        if (p[i] < '0' || p[i] > '9') {
            return false;
        }
        value = value * 10 + (p[i] - '0');
    }
    return true;
}

// Seconds since 30 December 1899 of "YYYY-MM-DD HH:MM:SS" at p (19 characters); false for another text.
bool StampSeconds(const char* p, const char* end, long long& seconds) {
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    if (end - p < 19 || p[4] != '-' || p[7] != '-' || p[10] != ' ' || p[13] != ':' || p[16] != ':' ||
        !Digits(p, 4, y) || !Digits(p + 5, 2, mo) || !Digits(p + 8, 2, d) || !Digits(p + 11, 2, h) ||
        !Digits(p + 14, 2, mi) || !Digits(p + 17, 2, s) || mo < 1 || mo > 12 || d < 1 || d > 31) {
        return false;
    }
    seconds = SerialDay(y, mo, d) * 86400 + h * 3600 + mi * 60 + s;
    return true;
}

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

// The expected power from the results read into doc: the correction with measured GHI as the window
// applies it; an averaging the steps do not allow is switched off, as the window does, and said.
void Derive(TPlantDocument& doc, const std::string& folder, TExpected& r) {
    TResultsRead read = doc.DeriveFromResults(folder);
    if (read.AveragingImpossible) {
        doc.Options.AverageGHITimeIntervals = false;
        TResultsRead again = doc.DeriveFromResults(folder);
        read.Result.OK = true;
        read.Result.Take(std::move(again.Result));
    }
    TSaid said = Said(read.Result);
    r.Warnings.insert(r.Warnings.end(), said.Lines.begin(), said.Lines.end());
    if (r.Error.empty()) {
        r.Error = said.Error;
    }
    if (!read.Result.OK && r.Error.empty()) {
        r.Error = "The expected power cannot be derived.";
    }
}

} // namespace

std::string ReadResultFile(const std::string& path, const TCurve& own, TCurve& result) {
    std::string text;
    if (!ReadAll(path, text)) {
        return "Plenwick wrote no " + FileName(path) + ".";
    }
    result.Init();
    result.SetSize(own.Count);
    const char* p = text.data();
    const char* const end = p + text.size();
    std::int32_t n = 0;
    for (int line = 1; p < end; ++line) {
        const char* eol = static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(end - p)));
        if (eol == nullptr) {
            eol = end;
        }
        long long seconds = 0;
        double value = 0;
        const char* v = p + 20;
        const bool stamp = StampSeconds(p, eol, seconds) && v <= eol && p[19] == '\t';
        const auto parsed =
            stamp ? std::from_chars(v, eol, value) : std::from_chars_result{v, std::errc::invalid_argument};
        if (!stamp || parsed.ec != std::errc() || !std::isfinite(value)) {
            return FileName(path) + " of Plenwick: line " + std::to_string(line) + " is no time stamp and value.";
        }
        if (n >= own.Count) {
            return FileName(path) + " of Plenwick holds more lines than the job has records.";
        }
        const double x = own.Item[static_cast<std::size_t>(n)].X;
        if (std::abs(static_cast<double>(seconds) - x * 86400.0) > 1.0) {
            return FileName(path) + " of Plenwick: line " + std::to_string(line) + " has another time than the job.";
        }
        result.Item[static_cast<std::size_t>(n)] = TCurveItem{x, value, true};
        ++n;
        p = eol + 1;
    }
    if (n != own.Count) {
        return FileName(path) + " of Plenwick holds " + std::to_string(n) + " lines for " + std::to_string(own.Count) +
               " records.";
    }
    result.Path = path;
    result.UseDate = own.UseDate;
    result.UseTime = own.UseTime;
    result.OK = true;
    result.SetXMinMax();
    result.SetYMinMax();
    return {};
}

TExpected SimulateExpected(TPlantDocument& doc, const std::string& plenwick, const std::string& folder,
                           double peakPower, const std::array<double, 12>& turbidity) {
    TExpected r;
    const TDocResult job = doc.WriteJob(folder + plenwick::JobFileName, JobPlant(doc.Options, peakPower, turbidity));
    for (const TDocMessage& m : job.Messages) {
        r.Warnings.push_back(m.Title + ": " + OneLine(m.Text));
    }
    if (!job.OK) {
        r.Error = "The simulation job cannot be written.";
        return r;
    }
    r.Error = RunPlenwickOnce(plenwick, folder, SimulationTimeLimit(doc.OwnPVData.Count));
    if (r.Error.empty()) {
        r.Error = ReadResultFile(folder + plenwick::PowerFileName, doc.OwnPVData, doc.SimulatedPVPower);
    }
    if (r.Error.empty()) {
        r.Error = ReadResultFile(folder + plenwick::IrradianceFileName, doc.OwnPVData, doc.SimulatedPVInsolationData);
    }
    if (r.Error.empty() && doc.GHICorrectionApplies()) {
        r.Error = ReadResultFile(folder + plenwick::GHIFileName, doc.OwnPVData, doc.SimulatedGHIDataLoaded);
    }
    if (!r.Error.empty()) {
        return r;
    }
    Derive(doc, folder, r);
    if (r.Error.empty()) {
        r.Power = doc.SimulatedPVData;
    }
    return r;
}

} // namespace sunvera
