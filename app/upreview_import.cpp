// The window side of the preview: menu items, remembered layouts and the preview shown when asked.
#include "upreview_import.h"

#include "importdialogs.h"
#include "layoutstore.h"
#include "options.h"
#include "umain.h"

#include "My/files.h"
#include "My/importpreview.h"
#include "My/layouttext.h"
#include "My/messages.h"

#include <QMenu>
#include <algorithm>
#include <utility>

namespace {

// Set by an "Open … with preview" item for the one import it starts.
bool g_previewRequested = false;

// Name suggested for a new layout: the file name without its extension and trailing digits and marks.
std::string SuggestedName(const std::string& path) {
    std::string name = NoExtender(FileName(path));
    while (!name.empty() && std::string_view("0123456789-_. ").find(name.back()) != std::string_view::npos) {
        name.pop_back();
    }
    return name.empty() ? "Layout" : name;
}

// Whether the detected layout leaves the user a choice the usual import would ask about.
bool LeavesChoice(const TTableLayout& l) {
    return l.Found && l.NeedsTableReading && (l.OrderUndecided || l.ValueColumns.size() > 1 || l.Keys.size() > 1);
}

TImportLoad Cancelled() {
    TImportLoad r;
    r.Status = 1;
    return r;
}

void ShowRead(TFrmMain& window, const TCurve& curve, const TImportLoad& load, const std::string& how) {
    if (load.Status == 0) {
        window.SetStatusText(how + ": " + std::to_string(curve.Count) + " points and " + std::to_string(load.Gaps) +
                             " gaps read from " + FileName(curve.Path));
    }
}

template <class TClick>
void AddOpen(TFrmMain& window, QMenu* menu, const char* caption, const char* hint, TClick click) {
    QAction* item = menu->addAction(QString::fromUtf8(caption));
    item->setStatusTip(QString::fromUtf8(hint));
    QObject::connect(item, &QAction::triggered, &window, [&window, click] {
        g_previewRequested = true;
        (window.*click)();
        g_previewRequested = false;
    });
}

} // namespace

void AddPreviewMenuItems(TFrmMain& window) {
    auto* sub = new QMenu(QStringLiteral("Open \u2026 with pre&view"), &window);
    sub->menuAction()->setStatusTip(QStringLiteral("Open a data set and see and correct how its lines are read"));
    const char* hint = "See the first lines as read, correct separator, columns, dates and units, then import";
    AddOpen(window, sub, "Own &PV data\u2026", hint, &TFrmMain::MIOpenOwnPVDataClick);
    AddOpen(window, sub, "&Temperature data\u2026", hint, &TFrmMain::MIOpenTemperatureDataClick);
    AddOpen(window, sub, "&Wind speed data\u2026", hint, &TFrmMain::MIOpenWindSpeedDataClick);
    AddOpen(window, sub, "Measured &GHI data\u2026", hint, &TFrmMain::MIOpenMeasuredGHIDataClick);
    AddOpen(window, sub, "&Module temperature data\u2026", hint, &TFrmMain::MIOpenModuleTemperatureDataClick);
    AddOpen(window, sub, "Global tilted &irradiation (GTI) data\u2026", hint,
            &TFrmMain::MIOpenGlobalTiltedIrradianceDataClick);
    window.MIFile->insertMenu(window.MILoadSettings, sub);
    window.MIFile->insertSeparator(window.MILoadSettings);
    QAction* layouts = new QAction(QStringLiteral("Import &layouts\u2026"), &window);
    layouts->setStatusTip(QStringLiteral("List, rename and delete the remembered layouts of data files"));
    QObject::connect(layouts, &QAction::triggered, &window, [&window] { EditImportLayouts(window); });
    window.MIExtras->insertAction(window.MIAbout, layouts);
}

std::optional<TImportLoad> ImportByPreview(TFrmMain& window, TCurve& curve, std::int32_t dataType) {
    const bool requested = std::exchange(g_previewRequested, false);
    TImportPreview preview;
    if (!preview.Open(curve.Path, curve.TimeZone, curve.DaylightSaving)) {
        return std::nullopt; // the usual import reports the file
    }
    const bool toKilowatt = window.Options->PVDataFileUnitkW;
    const TLayoutStore store(SettingsFileName());
    const std::optional<TStoredLayout> stored = store.FindBySignature(preview.Signature());
    if (stored) {
        const TLayoutText text = LayoutFromText(stored->Text);
        if (text.OK) {
            preview.Take(text.Choices);
        }
        if (text.OK && preview.Problem().empty() && !requested) {
            const TImportLoad load = preview.Load(curve, toKilowatt);
            ShowRead(window, curve, load, "Read with the layout '" + stored->Name + "'");
            return load;
        }
    }
    if (!requested && (!LeavesChoice(preview.Choices().Layout) || !ImportDialogs().OffersPreview())) {
        return std::nullopt;
    }
    TPreviewQuery query;
    query.Caption = "Open " + curve.Path;
    query.PowerUnit = dataType == 1;
    query.RememberName = stored ? stored->Name : SuggestedName(curve.Path);
    if (!ImportDialogs().QueryPreview(preview, query)) {
        return Cancelled();
    }
    if (!query.RememberName.empty()) {
        const std::string error =
            store.Save({query.RememberName, preview.Signature(), LayoutToText(preview.Choices())});
        if (!error.empty()) {
            ErrorMessage(error, "Import layouts");
        }
    }
    const TImportLoad load = preview.Load(curve, toKilowatt);
    ShowRead(window, curve, load, "Read with the preview");
    return load;
}

void EditImportLayouts(TFrmMain& /*window*/) {
    const TLayoutStore store(SettingsFileName());
    std::vector<TStoredLayout> layouts = store.Read();
    if (!ImportDialogs().QueryLayouts(layouts)) {
        return;
    }
    const std::string error = store.Write(layouts);
    if (!error.empty()) {
        ErrorMessage(error, "Import layouts");
    }
}
