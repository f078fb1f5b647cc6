// Benchmark of the workbook import: a year of 15-minute rows (35,040) in an .xlsx, written here with
// libzip, read as the window reads it (the sheet as lines, detection, column analysis, load).
#include "My/curve.h"
#include "import_support.h"

#include <benchmark/benchmark.h>
#include <zip.h>

#include <charconv>
#include <filesystem>
#include <string>
#include <vector>

using namespace sunvera;

namespace {

// 2019 is not a leap year, so 365 days of 96 quarter hours give 35,040 data rows.
constexpr int QuartersOf2019 = 365 * 96;
// 1 January 2019 as a serial date of the 1900 system.
constexpr double January2019 = 43466;

std::string SheetXml() {
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><worksheet xmlns=\"http://schemas.openxmlformats.org/"
                      "spreadsheetml/2006/main\"><sheetData><row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>Time</t>"
                      "</is></c><c r=\"B1\" t=\"inlineStr\"><is><t>Power [W]</t></is></c></row>";
    char number[32];
    // Row 1 holds the headings, so item i goes to row i + 2, the last one to row 35,041. The
    // serial date grows by 1 per day: i = 96 gives 43467, midnight of 2 January.
    for (int i = 0; i < QuartersOf2019; ++i) {
        const std::string r = std::to_string(i + 2);
        const double serial = January2019 + i / 96.0;
        // Power is zero outside 06:00 to 19:45 (quarters 24 to 79). The factor i % 97 runs out of
        // step with the day of 96 quarters, so the days differ: 06:00 gives 1296.28 on 1 January
        // (i = 24) and 1283.935 on 2 January (i = 120).
        const double power = (i % 96 >= 24 && i % 96 < 80) ? 1000.0 + (i % 97) * 12.345 : 0.0;
        // Style 1 is the second entry of cellXfs in the styles part, the date format; without it
        // the cell would be a plain number.
        xml += "<row r=\"" + r + "\"><c r=\"A" + r + "\" s=\"1\"><v>";
        // std::to_chars writes no terminating zero, so the returned end pointer bounds the text.
        // It also ignores the locale, so the decimal sign is the point that the XML needs.
        xml.append(number, std::to_chars(number, number + sizeof number, serial).ptr);
        xml += "</v></c><c r=\"B" + r + "\"><v>";
        xml.append(number, std::to_chars(number, number + sizeof number, power).ptr);
        xml += "</v></c></row>";
    }
    return xml + "</sheetData></worksheet>";
}

// libzip does not copy the buffer and reads it only in zip_close, so the source points at the copy
// in kept, not at text, which may be a temporary. The final 0 leaves the memory with kept.
bool AddPart(zip_t* z, const char* name, const std::string& text, std::vector<std::string>& kept) {
    kept.push_back(text);
    zip_source_t* s = zip_source_buffer(z, kept.back().data(), kept.back().size(), 0);
    return s && zip_file_add(z, name, s, ZIP_FL_OVERWRITE) >= 0;
}

// Writes the year's workbook into the temporary folder; its path, or "" when it cannot be written.
std::string WriteYearWorkbook() {
    const std::string path = (std::filesystem::temp_directory_path() / "sunvera-bench-year.xlsx").string();
    int error = 0;
    // ZIP_TRUNCATE drops the content of a workbook left by an earlier repetition under the same
    // name.
    zip_t* z = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!z) {
        return {};
    }
    const std::string rel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
    const std::string rels = "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">";
    std::vector<std::string> kept;
    // Room for more than the five parts, so kept never reallocates while libzip holds pointers
    // into its strings.
    kept.reserve(8);
    const bool ok =
        AddPart(z, "_rels/.rels",
                rels + "<Relationship Id=\"rId1\" Type=\"" + rel + "/officeDocument\" Target=\"xl/workbook.xml\"/>" +
                    "</Relationships>",
                kept) &&
        AddPart(z, "xl/workbook.xml",
                "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" xmlns:r=\"" + rel +
                    "\"><sheets><sheet name=\"2019\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>",
                kept) &&
        AddPart(z, "xl/_rels/workbook.xml.rels",
                rels + "<Relationship Id=\"rId1\" Type=\"" + rel +
                    "/worksheet\" Target=\"worksheets/sheet1.xml\"/><Relationship Id=\"rId2\" Type=\"" + rel +
                    "/styles\" Target=\"styles.xml\"/></Relationships>",
                kept) &&
        AddPart(z, "xl/styles.xml",
                "<styleSheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><numFmts count=\"1\">"
                "<numFmt numFmtId=\"164\" formatCode=\"yyyy-mm-dd hh:mm\"/></numFmts><cellXfs count=\"2\">"
                "<xf numFmtId=\"0\"/><xf numFmtId=\"164\"/></cellXfs></styleSheet>",
                kept) &&
        AddPart(z, "xl/worksheets/sheet1.xml", SheetXml(), kept);
    // The file is written only by zip_close. When that fails the archive stays open, so both
    // failures end in zip_discard, which frees it without writing.
    if (!ok || zip_close(z) != 0) {
        zip_discard(z);
        return {};
    }
    return path;
}

void BM_ImportWorkbookYear(benchmark::State& state) {
    // The workbook is written while the arguments are evaluated, before TimeImport starts, and
    // anew for each repetition.
    TimeImport(state, WriteYearWorkbook(), QuartersOf2019);
}
BENCHMARK(BM_ImportWorkbookYear)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(5);

} // namespace
