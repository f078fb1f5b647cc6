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
    const TLayoutText read = LayoutFromText(text);
    if (!read.OK) {
        info << "The layout cannot be read: " << read.Error << '\n';
        return false;
    }
    preview.Take(read.Choices);
    return true;
}

// --column and --key of the request over the layout's; false after the reason was written.
bool ChooseOverLayout(const TInspectRequest& request, TImportPreview& preview, std::ostream& info) {
    if (request.Column != 0) {
        preview.SetValueColumn(request.Column);
        if (preview.Role(request.Column) != TColumnRole::Value) {
            info << "Column " << request.Column << " is no value column of this file.\n";
            return false;
        }
    }
    if (!request.Key.empty()) {
        const std::vector<std::string>& keys = preview.Choices().Layout.Keys;
        if (std::find(keys.begin(), keys.end(), request.Key) == keys.end()) {
            info << "Series " << request.Key << " is not in this file.\n";
            return false;
        }
        preview.SetKey(request.Key);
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
    if (!preview.Open(request.File, request.TimeZone, request.DaylightSaving)) {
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
    PrintInspectPoints(curve, out);
    info << "Points: " << curve.Count << '\n';
    return InspectOK;
}
