// Fuzz target: layout detection, the stamp reader, the table loader and the import policy on
// arbitrary file contents.
#include "fuzz_support.h"

#include "My/importpolicy.h"
#include "My/stamps.h"
#include "My/tableload.h"

#include <cmath>

using namespace sunvera;

namespace {

// Answers day-first and refuses the column window, as a user who cancels it.
class TFuzzQuestions : public TImportQuestions {
public:
    bool AskDateTimeColumns(TCurve&, TArrOfInt&) override { return false; }
    TDateOrder AskDateOrder(const std::string&, const std::string&) override { return TDateOrder::DMY; }
};

void CheckStamps(const TFileLines& file) {
    for (std::size_t i = 0; i < file.Lines.size() && i < 64; ++i) {
        TStamp s;
        if (ReadStamp(file.Lines[i].substr(0, 80), s) && s.HasTime) {
            FUZZ_CHECK(s.Hour >= 0 && s.Hour <= 24 && s.Minute >= 0 && s.Minute <= 59);
            FUZZ_CHECK(s.Second >= 0 && s.Second < 60);
            FUZZ_CHECK(s.OffsetMinutes >= -14 * 60 - 59 && s.OffsetMinutes <= 14 * 60 + 59);
        }
        TDateTime t = 0;
        if (s.HasDate && StampDateTime(s, TDateOrder::YMD, t)) {
            FUZZ_CHECK(t >= 0 && t < 2958466 + 1);
        }
    }
}

void CheckLayout(const TFileLines& file) {
    const TTableLayout l = DetectTableLayout(file);
    if (!l.Found) {
        return;
    }
    FUZZ_CHECK(l.FirstBodyRow >= 1 && static_cast<std::size_t>(l.FirstBodyRow) <= file.Lines.size());
    FUZZ_CHECK(l.HeaderRow < l.FirstBodyRow);
    for (std::size_t k = 1; k < l.ValueColumns.size(); ++k) {
        FUZZ_CHECK(l.ValueColumns[k] > l.ValueColumns[k - 1]);
    }
    // The user's numbering of the columns (stamp parts counted) goes back to the same fields.
    for (std::int32_t field = 1; field <= l.NumberOfColumns && field <= 512; ++field) {
        FUZZ_CHECK(ColumnOfField(l, field) >= field && FieldOfColumn(l, ColumnOfField(l, field)) == field);
    }
    // Every series of the key column is counted over the file: no more lines than the file has.
    std::size_t keyed = 0;
    for (const std::int32_t n : l.KeyLines) {
        keyed += static_cast<std::size_t>(n);
    }
    FUZZ_CHECK(l.KeyLines.size() == l.Keys.size() && keyed <= file.Lines.size());
    if (l.ValueColumns.empty()) {
        return;
    }
    TCurve c;
    c.TimeZone = 1;
    c.DaylightSaving = true;
    c.ShiftTimeToUTC = true;
    const TTableLoadResult r = LoadTable(c, file, l, l.DefaultValueColumn, l.Keys.empty() ? "" : l.Keys.front());
    // A line gives one point, a wide day row one per time of day.
    const std::size_t perLine = l.WideMinutes.empty() ? 1 : l.WideMinutes.size();
    FUZZ_CHECK(c.Count >= 0 && static_cast<std::size_t>(c.Count) <= file.Lines.size() * perLine);
    for (std::size_t k = 0; k < r.FaultyLines.size(); ++k) {
        FUZZ_CHECK(r.FaultyLines[k] >= l.FirstBodyRow && (k == 0 || r.FaultyLines[k] > r.FaultyLines[k - 1]));
    }
    for (std::int32_t i = 0; i < c.Count; ++i) {
        FUZZ_CHECK(std::isfinite(c.Item[static_cast<std::size_t>(i)].X));
        FUZZ_CHECK(std::isfinite(c.Item[static_cast<std::size_t>(i)].Y));
    }
    double marker = 0;
    const std::int32_t before = c.Count;
    FUZZ_CHECK(RemoveMissingMarkers(c, marker) == before - c.Count);
}

void CheckPolicy(const std::string& path) {
    TFuzzQuestions questions;
    TCurve c;
    c.Path = path;
    TSilentMessages silent;
    const TImportLayout layout = AnalyzeImport(c, questions, silent);
    FUZZ_CHECK(layout.Status == 0 || layout.Status == 1);
    if (layout.Status != 0 || c.NumberOfValueColumns < 1) {
        return;
    }
    c.YColumn = c.ValueColumn.front();
    const TImportLoad load = LoadImport(c, layout);
    FUZZ_CHECK(load.Status != 0 || c.Count >= 0);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = WriteScratchFile(data, size, "layout.csv");
    TFileLines file;
    if (ReadFileLines(path, file)) {
        CheckStamps(file);
        CheckLayout(file);
    }
    CheckPolicy(path);
    return 0;
}
