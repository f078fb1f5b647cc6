// Fuzz target: UTF-16 detection and conversion and the layout analysis on arbitrary file contents.
#include "fuzz_support.h"

#include "My/analysis.h"

#include <cstdio>

using namespace sunvera;

namespace {

void Analyze(const std::string& path, const std::string& separators, bool showWarning) {
    TSilentMessages silent;
    const TDataFileLayout found = AnalyzeDataFile(path, separators, "\"", true, showWarning, silent);
    FUZZ_CHECK(found.Status == 0 || found.Status == 1);
    // Status 1 is an accepted outcome for arbitrary bytes; the column fields are held to their
    // rules only with status 0.
    if (found.Status != 0) {
        return;
    }
    const std::int32_t firstBodyRow = found.FirstBodyRow, columns = found.NumberOfColumnsInBody;
    const std::int32_t date = found.DateColumn, time = found.TimeColumn, values = found.NumberOfValueColumns();
    const TArrOfInt& valueColumn = found.ValueColumn;
    // Rows and columns count from 1; a date or time column of 0 means there is none.
    FUZZ_CHECK(firstBodyRow >= 1 && columns >= 1 && date >= 0 && time >= 0);
    FUZZ_CHECK(values == static_cast<std::int32_t>(valueColumn.size()) && values <= columns);
    for (std::size_t k = 0; k < valueColumn.size(); ++k) {
        // Strictly ascending, so no column is listed twice: 2, 3, 5 passes, 2, 2 fails. Testing k
        // == 0 first keeps k - 1 from wrapping round.
        FUZZ_CHECK(valueColumn[k] >= 1 && (k == 0 || valueColumn[k] > valueColumn[k - 1]));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    TSilentMessages silent;
    const std::string path = WriteScratchFile(data, size, "input.csv");
    std::string newPath;
    if (CheckUTF16(path, newPath, silent)) {
        FUZZ_CHECK(newPath == UTF8CopyName(path));
        Analyze(newPath, "; \t", true);
        // Removed only in this branch: in the other, newPath is the scratch file itself, which is
        // still read below.
        std::remove(newPath.c_str());
    } else {
        FUZZ_CHECK(newPath == path);
    }
    // The original bytes are analysed even after a conversion, so UTF-16 text also reaches the
    // analysis unconverted.
    Analyze(path, "; \t", true);
    Analyze(path, ", \t", false);
    return 0;
}
