// The inspector's reading by a layout: a remembered one by name, one given as text, and the
// detected layout printed as that text.
#include "inspect/inspect.h"

#include "layoutstore.h"

#include "My/curve.h"
#include "My/importpreview.h"
#include "My/layouttext.h"

#include <algorithm>
#include <ostream>
#include <string_view>

using namespace sunvera;

namespace {

// The choices of the request's layout taken into preview; false after the reason was written.
bool TakeRequestedLayout(const TInspectRequest& request, TImportPreview& preview, std::ostream& info) {
    std::string text = request.LayoutText;
    if (!request.Layout.empty()) {
        const std::string settings = request.Settings.empty() ? SettingsFileName() : request.Settings;
        const std::optional<TStoredLayout> stored = TLayoutStore(settings).FindByName(request.Layout);
        if (!stored) {
            info << "There is no layout '" << request.Layout << "' in " << settings << ".\n";
            return false;
        }
        text = stored->Text;
    }
    if (text.empty()) {
        return true; // --show-layout alone: the detected layout
    }
    if (const std::string unreadable = ApplyLayoutText(text, preview); !unreadable.empty()) {
        info << "The layout cannot be read: " << unreadable << '\n';
        return false;
    }
    return true;
}

// --column, --key and --date-order (for dates the layout leaves open) of the request over the
// layout's; false after the reason was written.
bool ChooseOverLayout(const TInspectRequest& request, TImportPreview& preview, std::ostream& info) {
    const TTableLayout& layout = preview.Choices().Layout;
    const bool dated = layout.Kind == TStampKind::DateTime || layout.Kind == TStampKind::DateAndTime ||
                       layout.Kind == TStampKind::DateOnly;
    if (request.DateOrder != TDateOrder::Unknown && dated &&
        (layout.OrderUndecided || layout.Order == TDateOrder::Unknown)) {
        preview.SetDateOrder(request.DateOrder);
    }
    if (request.Column != 0) {
        // --column counts the parts of a stamp field as columns, as the layout text does
        const std::int32_t field = FieldOfColumn(preview.Choices().Layout, request.Column);
        preview.SetValueColumn(field);
        if (field == 0 || ColumnOfField(preview.Choices().Layout, field) != request.Column ||
            preview.Role(field) != TColumnRole::Value) {
            info << "Column " << request.Column << " is no value column of this file.\n";
            return false;
        }
    }
    if (!request.Key.empty()) {
        preview.SetKey(request.Key);
        const std::vector<std::string>& keys = preview.Choices().Layout.Keys;
        if (std::find(keys.begin(), keys.end(), request.Key) == keys.end()) {
            info << "Series " << request.Key << " is not in this file.\n";
            return false;
        }
    }
    return true;
}

} // namespace

bool ParseLayoutArgument(int argc, const char* const* argv, int& i, TInspectRequest& request, std::string& error) {
    const std::string_view arg = argv[i];
    if (arg == "--show-layout") {
        request.ShowLayout = true;
        return true;
    }
    std::string* value = arg == "--layout"        ? &request.Layout
                         : arg == "--layout-text" ? &request.LayoutText
                         : arg == "--settings"    ? &request.Settings
                                                  : nullptr;
    if (value == nullptr) {
        return false;
    }
    if (i + 1 >= argc || std::string_view(argv[i + 1]).empty()) {
        error = std::string(arg) + " needs a value";
        return true;
    }
    *value = argv[++i];
    return true;
}

bool UsesLayout(const TInspectRequest& request) {
    return request.ShowLayout || !request.Layout.empty() || !request.LayoutText.empty() || !request.Settings.empty();
}

int RunInspectLayout(const TInspectRequest& request, std::ostream& out, std::ostream& info) {
    if (!request.Layout.empty() && !request.LayoutText.empty()) {
        info << "Give either --layout or --layout-text.\n";
        return InspectUsage;
    }
    if (!request.Settings.empty() && request.Layout.empty()) {
        info << "--settings names the file of the remembered layouts; give --layout NAME with it.\n";
        return InspectUsage;
    }
    TImportPreview preview;
    if (!preview.Open(request.File, request.TimeZone, request.DaylightSaving, request.Zone)) {
        info << preview.Error() << '\n';
        return InspectFailed;
    }
    if (!TakeRequestedLayout(request, preview, info) || !ChooseOverLayout(request, preview, info)) {
        return InspectUsage;
    }
    if (!request.Sheet.empty() && request.Sheet != preview.Choices().Sheet) {
        // --sheet chooses over the layout's sheet, the layout's other choices kept.
        TPreviewChoices choices = preview.Choices();
        choices.Sheet = request.Sheet;
        preview.Take(choices);
    }
    const std::string problem = preview.Problem();
    if (request.ShowLayout) {
        out << LayoutToText(preview.Choices()) << '\n';
        if (!problem.empty()) {
            info << "This layout leaves a choice open: " << problem << '\n';
        }
        return InspectOK;
    }
    if (!problem.empty()) {
        info << problem << '\n';
        return InspectUsage;
    }
    // The values are printed as the file writes them, as the detection's reading prints them: the
    // layout's unit is what the window converts to W or kW.
    if (preview.Choices().Unit != TValueUnit::AsWritten) {
        info << "Unit of the layout: " << UnitName(preview.Choices().Unit) << " (the values are printed as written)\n";
        preview.SetUnit(TValueUnit::AsWritten);
    }
    TCurve curve;
    curve.ShiftTimeToUTC = !request.Local;
    curve.MinTimeSteps = request.MinStep;
    const TImportLoad load = preview.Load(curve, true);
    for (const std::string& warning : load.Warnings) {
        info << warning << '\n';
    }
    if (load.Status != 0 || curve.Count == 0) {
        info << "No point was read.\n";
        return InspectFailed;
    }
    if (!request.Layout.empty()) {
        info << "Read with the layout '" << request.Layout << "'\n";
    }
    SortForPrinting(curve, info);
    PrintInspectPoints(curve, out);
    info << "Points: " << curve.Count << '\n';
    return InspectOK;
}
