// Which sheet of a workbook is read, and the bounds of the reading.
#include "My/workbook.h"

#include "My/tablelayout.h"

#include <charconv>
#include <map>
#include <mutex>

namespace sunvera {

namespace {

// WorkbookLimits returns a reference to this object and a TSheetWriter keeps it, so bounds are set
// between readings, not during one.
TWorkbookLimits g_limits;
std::mutex g_chosenMutex;
// Sheet choices by path, guarded by g_chosenMutex. Paths are compared as spelled, so two spellings
// of one file have separate entries.
std::map<std::string, std::string> g_chosen;

// Whether the lines of a sheet hold a time series as the layout detection sees it.
bool HoldsTimeSeries(const std::string& text) {
    TFileLines lines;
    std::string_view rest(text);
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        // The lines are views into text, which has to outlive them. A last line without a line
        // feed counts too: "a\nb" gives "a" and "b".
        lines.Lines.push_back(rest.substr(0, end));
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
    }
    const TTableLayout layout = DetectTableLayout(lines);
    return layout.Found && layout.Kind != TStampKind::None && !layout.ValueColumns.empty();
}

// The index of the sheet named choice, else numbered so (1-based); -1 when there is none.
std::int32_t SheetIndex(const std::vector<std::string>& sheets, const std::string& choice) {
    // Names go first, so with the sheets "2" and "A" the choice "2" means the first one.
    for (std::size_t i = 0; i < sheets.size(); ++i) {
        if (sheets[i] == choice) {
            return static_cast<std::int32_t>(i);
        }
    }
    std::int32_t number = 0;
    const auto [end, ec] = std::from_chars(choice.data(), choice.data() + choice.size(), number);
    // The whole choice must be the number: "2" gives index 1, while "2x" gives -1.
    const bool numbered = ec == std::errc() && end == choice.data() + choice.size();
    return numbered && number >= 1 && static_cast<std::size_t>(number) <= sheets.size() ? number - 1 : -1;
}

} // namespace

const TWorkbookLimits& WorkbookLimits() {
    return g_limits;
}

TWorkbookLimits SetWorkbookLimits(const TWorkbookLimits& limits) {
    const TWorkbookLimits before = g_limits;
    g_limits = limits;
    return before;
}

TWorkbookKind WorkbookKindOf(std::string_view head) {
    if (head.starts_with(std::string_view("PK\x03\x04", 4))) {
        return TWorkbookKind::Xlsx;
    }
    if (head.starts_with("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1")) {
        return TWorkbookKind::Xls;
    }
    return TWorkbookKind::None;
}

TSheetText ReadWorkbookSheet(const std::string& path, std::string_view bytes, const std::string& choice) {
    TSheetText r;
    const TWorkbookKind kind = WorkbookKindOf(bytes);
    // Bytes of neither kind go to OpenXlsx as well, whose code then tells the result.
    const std::unique_ptr<TWorkbook> book = kind == TWorkbookKind::Xls ? OpenXls(path) : OpenXlsx(bytes);
    if ((r.Code = book->Code()) != 0) {
        return r;
    }
    r.Sheets = book->Sheets();
    if (!choice.empty()) {
        r.Sheet = SheetIndex(r.Sheets, choice);
        // When nothing matches, Sheet stays -1, but Sheets is already filled with the names there
        // are.
        r.Code = r.Sheet < 0 ? IOWorkbookNoSheet : book->ReadSheet(r.Sheet, r.Text);
        return r;
    }
    for (std::size_t i = 0; i < r.Sheets.size(); ++i) {
        r.Sheet = static_cast<std::int32_t>(i);
        // A sheet that fails to read ends the search with its code; later sheets are not tried.
        if ((r.Code = book->ReadSheet(r.Sheet, r.Text)) != 0 || HoldsTimeSeries(r.Text)) {
            return r;
        }
    }
    // By now Text comes from the last sheet tried, so the first is read again.
    r.Sheet = 0;
    r.Code = book->ReadSheet(0, r.Text);
    return r;
}

void ChooseSheet(const std::string& path, const std::string& sheet) {
    const std::lock_guard<std::mutex> lock(g_chosenMutex);
    if (sheet.empty()) {
        g_chosen.erase(path);
    } else {
        g_chosen[path] = sheet;
    }
}

std::string ChosenSheet(const std::string& path) {
    const std::lock_guard<std::mutex> lock(g_chosenMutex);
    const auto it = g_chosen.find(path);
    // The copy is made under the lock, so a later ChooseSheet cannot change it.
    return it == g_chosen.end() ? std::string() : it->second;
}

} // namespace sunvera
