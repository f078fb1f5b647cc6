// Fuzz target: the .xlsx reader (zip, XML, shared strings, styles, sheets) on arbitrary bytes, read
// from memory within small bounds; what comes out must be lines of fields without control
// characters. Legacy .xls is read by sunvera-xls in a process of its own, whose failures the import
// survives by design: not fuzzed here.
#include "fuzz_support.h"

#include "My/workbook.h"

#include <string_view>

using namespace sunvera;

namespace {

void CheckText(const std::string& text) {
    for (const char c : text) {
        const auto u = static_cast<unsigned char>(c);
        FUZZ_CHECK(c == '\n' || u >= 0x20);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    TWorkbookLimits limits;
    limits.MaxPartBytes = 4 << 20;
    limits.RatioFreeBytes = 1 << 20;
    limits.MaxTextBytes = 4 << 20;
    limits.MaxRows = 20'000;
    limits.MaxColumns = 512;
    SetWorkbookLimits(limits);
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::unique_ptr<TWorkbook> book = OpenXlsx(bytes);
    if (book->Code() != 0) {
        FUZZ_CHECK(book->Sheets().empty() || book->Code() != IOWorkbookNoSheet);
        return 0;
    }
    FUZZ_CHECK(!book->Sheets().empty());
    std::string text;
    for (std::int32_t i = 0; i < static_cast<std::int32_t>(book->Sheets().size()) && i < 8; ++i) {
        if (book->ReadSheet(i, text) == 0) {
            FUZZ_CHECK(text.size() <= limits.MaxTextBytes);
            CheckText(text);
        } else {
            FUZZ_CHECK(text.empty());
        }
    }
    if (WorkbookKindOf(bytes) != TWorkbookKind::Xlsx) {
        return 0;
    }
    const TSheetText sheet = ReadWorkbookSheet("", bytes, "");
    FUZZ_CHECK(sheet.Code != 0 || (sheet.Sheet >= 0 && static_cast<std::size_t>(sheet.Sheet) < sheet.Sheets.size()));
    return 0;
}
