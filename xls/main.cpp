// sunvera-xls FILE [--max-text N] [--max-rows N] [--max-columns N] [--max-cell N] [--max-file N]:
// reads every sheet of a legacy .xls workbook and writes them to standard output for the program
// that started it, which thus never runs the .xls reader in its own process. The output:
//   "sunvera-xls 1\n", the I/O code "\n", the number of sheets "\n", each name "\n" (control
//   characters as blanks), then per sheet its code and the length of its lines "C L\n" and the L bytes.
// Exit 0 whenever the output is complete, also for a workbook that cannot be read (its code says so).
#include "xls/xls_read.h"

#include <charconv>
#include <cstdio>
#include <string>
#include <string_view>

using namespace sunvera;

namespace {

bool TakeLimit(std::string_view name, std::string_view value, TWorkbookLimits& l) {
    std::uint64_t v = 0;
    const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), v);
    if (ec != std::errc() || end != value.data() + value.size()) {
        return false;
    }
    if (name == "--max-text") {
        l.MaxTextBytes = v;
    } else if (name == "--max-rows") {
        l.MaxRows = static_cast<std::int64_t>(v);
    } else if (name == "--max-columns") {
        l.MaxColumns = static_cast<std::int32_t>(v);
    } else if (name == "--max-cell") {
        l.MaxCellBytes = v;
    } else if (name == "--max-file") {
        l.MaxXlsBytes = v;
    } else {
        return false;
    }
    return true;
}

void Put(std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), stdout);
}

} // namespace

int main(int argc, char** argv) {
    TWorkbookLimits limits;
    if (argc < 2 || argc % 2 != 0) {
        std::fputs("usage: sunvera-xls FILE [--max-text N] [--max-rows N] [--max-columns N] [--max-cell N] "
                   "[--max-file N]\n",
                   stderr);
        return 2;
    }
    for (int i = 2; i + 1 < argc; i += 2) {
        if (!TakeLimit(argv[i], argv[i + 1], limits)) {
            std::fprintf(stderr, "bad option %s %s\n", argv[i], argv[i + 1]);
            return 2;
        }
    }
    SetWorkbookLimits(limits);
    const std::unique_ptr<TWorkbook> book = OpenXlsInProcess(argv[1]);
    const std::vector<std::string>& sheets = book->Code() == 0 ? book->Sheets() : std::vector<std::string>();
    Put("sunvera-xls 1\n" + std::to_string(book->Code()) + "\n" + std::to_string(sheets.size()) + "\n");
    for (const std::string& name : sheets) {
        std::string clean = name;
        for (char& c : clean) {
            c = static_cast<unsigned char>(c) < 0x20 ? ' ' : c;
        }
        Put(clean + "\n");
    }
    std::uint64_t total = 0;
    std::string text;
    for (std::size_t i = 0; i < sheets.size(); ++i) {
        int code = book->ReadSheet(static_cast<std::int32_t>(i), text);
        total += text.size();
        if (code == 0 && total > limits.MaxTextBytes) {
            code = IOWorkbookTooLarge; // the sheets together: the reader bounds what it takes in all
            text.clear();
        }
        Put(std::to_string(code) + " " + std::to_string(text.size()) + "\n");
        Put(text);
    }
    return std::fflush(stdout) == 0 ? 0 : 1;
}
