// Fuzz target: the readers of NEM12 interval data, logger script lines and banner blocks, and the
// table detection and loader on the rows they make. The first byte may put the head of one of the
// formats before the input, so that the fuzzer reaches deep into each.
#include "fuzz_support.h"

#include "My/meterrows.h"
#include "My/tableload.h"

#include <algorithm>
#include <cmath>
#include <cstring>

using namespace sunvera;

namespace {

const char* const Heads[] = {
    "",
    "100,NEM12,202407011200,MDPA,RETAILB\n200,NMI0000001,E1,1,E1,N1,M1,kWh,30,\n300,20240628,",
    "200,NMI0000001,B1,1,B1,N1,M1,Wh,5,\n",
    "var m=new Array();\nm[mi++]=\"29.06.24 11:10:00|",
    "Usage\n ====\n Start: 2025-10-19\nPeriod,Usage (kWh),Events\n2025-10-19 00:00 to 2025-10-19 01:00,",
};

TFileLines LinesOf(const std::string& text, std::shared_ptr<char[]>& bytes) {
    TFileLines file;
    bytes = std::shared_ptr<char[]>(new char[text.size() + 1]);
    std::memcpy(bytes.get(), text.data(), text.size());
    file.Bytes = bytes;
    std::string_view rest(bytes.get(), text.size());
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        while (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        file.Lines.push_back(line);
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
    }
    return file;
}

// A converter keeps one row per line; a reordering is a permutation of the lines.
void CheckRows(const TFileLines& file, const TMeterRows& r) {
    if (!r.Found) {
        return;
    }
    FUZZ_CHECK(r.Lines.size() == file.Lines.size());
    if (!r.SourceLines.empty()) {
        FUZZ_CHECK(r.SourceLines.size() == r.Lines.size());
        std::vector<std::int32_t> sorted = r.SourceLines;
        std::sort(sorted.begin(), sorted.end());
        for (std::size_t i = 0; i < sorted.size(); ++i) {
            FUZZ_CHECK(sorted[i] == static_cast<std::int32_t>(i) + 1);
        }
    }
}

void CheckLoad(const TFileLines& file) {
    const TTableLayout l = DetectTableLayout(file);
    if (!l.Found || l.ValueColumns.empty()) {
        return;
    }
    TCurve c;
    c.TimeZone = 10;
    c.ShiftTimeToUTC = true;
    const TTableLoadResult r = LoadTable(c, file, l, l.DefaultValueColumn, l.Keys.empty() ? "" : l.Keys.front());
    for (const std::int32_t n : FileLineNumbers(file, r.FaultyLines)) {
        FUZZ_CHECK(n >= 1 && static_cast<std::size_t>(n) <= file.Lines.size());
    }
    for (std::int32_t i = 0; i < c.Count; ++i) {
        FUZZ_CHECK(std::isfinite(c.Item[static_cast<std::size_t>(i)].X));
        FUZZ_CHECK(std::isfinite(c.Item[static_cast<std::size_t>(i)].Y));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::size_t head = size > 0 ? data[0] % std::size(Heads) : 0;
    const std::string text =
        std::string(Heads[head]) + std::string(reinterpret_cast<const char*>(data) + (size > 0), size - (size > 0));
    std::shared_ptr<char[]> bytes;
    TFileLines file = LinesOf(text, bytes);
    CheckRows(file, Nem12Rows(file));
    CheckRows(file, ScriptLineRows(file));
    CheckRows(file, BannerBlockRows(file));
    if (ConvertMeterRows(file)) {
        CheckLoad(file);
    }
    return 0;
}
