// The window side of the preview: menu items, remembered layouts and the preview shown when asked.
#include "upreview_import.h"

#include "importdialogs.h"
#include "layoutstore.h"
#include "options.h"
#include "umain.h"
#include "upreview_join.h"

#include "document/plantdocument.h"

#include "My/filejoin.h"
#include "My/files.h"
#include "My/importpreview.h"
#include "My/layouttext.h"
#include "My/messages.h"
#include "My/workbook.h"

#include <QMenu>
#include <algorithm>
#include <utility>

using namespace sunvera;

namespace {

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

// The remembered layout of preview's file: the one with the signature as detected, or else one
// whose signature the file gives when read with it (a file without heading whose separator the
// detection misses).
std::optional<TStoredLayout> FindStored(const TLayoutStore& store, const TImportPreview& preview) {
    const std::vector<TStoredLayout> layouts = store.Read();
    const std::string detected = preview.Signature();
    for (const TStoredLayout& l : layouts) {
        if (l.Signature == detected) {
            return l;
        }
    }
    for (const TStoredLayout& l : layouts) {
        TImportPreview tried = preview;
        if (ApplyLayoutText(l.Text, tried).empty() && tried.Signature() == l.Signature) {
            return l;
        }
    }
    return std::nullopt;
}

// Whether two shown lines hold a digit: a file with fewer holds no two points that the preview
// could help to read (an empty file, a lone heading, one data line, a text), and the usual import
// says why.
bool MayHoldASeries(const TImportPreview& preview) {
    int lines = 0;
    for (const std::string& line : preview.Lines()) {
        lines += line.find_first_of("0123456789") != std::string::npos ? 1 : 0;
    }
    return lines >= 2;
}

TImportLoad Cancelled() {
    TImportLoad r;
    r.Status = 1;
    return r;
}

// The import's data set as the title names it, by data type (1 own PV data ... 6 GTI).
std::string DataSetName(std::int32_t dataType) {
    static const char* const names[] = {"data",
                                        "own PV data",
                                        "air temperature data",
                                        "wind speed data",
                                        "measured GHI data",
                                        "module temperature data",
                                        "GTI data"};
    return names[dataType >= 1 && dataType <= 6 ? dataType : 0];
}

// The window's title with "[N files of ... joined]" for the latest join, or without it.
void ShowJoinInTitle(TFrmMain& window, std::int32_t files, std::int32_t dataType) {
    QString title = window.windowTitle();
    const qsizetype mark = title.indexOf(QStringLiteral(" ["));
    const bool ofThisSet = title.contains(QString::fromStdString(" files of " + DataSetName(dataType) + " joined]"));
    if (mark >= 0 && (files > 1 || ofThisSet)) {
        title.truncate(mark);
    }
    if (files > 1) {
        title +=
            QString::fromStdString(" [" + std::to_string(files) + " files of " + DataSetName(dataType) + " joined]");
    }
    window.setWindowTitle(title);
}

// Number of gaps of a joined series: steps that differ from its usual step (gaps between files
// included).
std::int32_t GapsOf(const TCurve& curve) {
    TCurve copy;
    copy.Item.assign(curve.Item.begin(), curve.Item.begin() + curve.Count);
    copy.Count = curve.Count;
    copy.AnalyzeDataHoles();
    return copy.MissingDataCount;
}

// Reads curve with the preview's choices: its one file, or every file of files joined. Says in
// the status bar, after how, what was read.
TImportLoad ReadChosen(TFrmMain& window, const TImportPreview& preview, TCurve& curve,
                       const std::vector<std::string>& files, std::int32_t dataType, const std::string& how) {
    const bool toKilowatt = window.Document().Options.PVDataFileUnitkW;
    TImportLoad load;
    std::string joined;
    if (files.empty()) {
        load = preview.Load(curve, toKilowatt);
    } else {
        const std::string path = curve.Path;
        const TJoinLoad join = JoinFiles(files, preview.Choices(), curve, toKilowatt);
        curve.Path = path;
        load.Status = join.Status;
        load.Warnings = join.Warnings;
        load.Gaps = GapsOf(curve);
        joined = std::to_string(join.Files) + " files joined" +
                 (join.Dropped > 0 ? " (" + std::to_string(join.Dropped) + " points overlapped by a later file)" : "") +
                 ", ";
        if (join.Status != 0) {
            std::string text = "No file of " + curve.Path + " could be read.";
            for (const std::string& w : join.Warnings) {
                text += "\r" + w;
            }
            ErrorMessage(text, "Load " + FileName(curve.Path));
        }
        ShowJoinInTitle(window, join.Files, dataType);
    }
    if (load.Status == 0) {
        window.SetStatusText(how + ": " + joined + std::to_string(curve.Count) + " points and " +
                             std::to_string(load.Gaps) + " gaps read from " + FileName(curve.Path));
    }
    return load;
}

// Opens the preview of the file first with the clock of curve; false when it cannot be read.
bool OpenPreview(TImportPreview& preview, const std::string& first, const TCurve& curve) {
    if (preview.Open(first, curve.TimeZone, curve.DaylightSaving, curve.TimeZoneName)) {
        return true;
    }
    if (ChosenSheet(first).empty()) {
        return false;
    }
    // The sheet chosen earlier is gone from the workbook (a new file of the same name): the first
    // sheet holding a time series is read instead.
    ChooseSheet(first, "");
    return preview.Open(first, curve.TimeZone, curve.DaylightSaving, curve.TimeZoneName);
}

} // namespace

void TFrmMain::CreatePreviewMenu() {
    auto* sub = new QMenu(QStringLiteral("Open \u2026 with pre&view"), this);
    sub->menuAction()->setStatusTip(QStringLiteral("Open a data set and see and correct how its lines are read"));
    const char* hint = "See the first lines as read, correct separator, columns, dates and units, then import";
    using TClick = void (TFrmMain::*)();
    const std::pair<const char*, TClick> items[] = {
        {"Own &PV data\u2026", &TFrmMain::MIOpenOwnPVDataClick},
        {"&Temperature data\u2026", &TFrmMain::MIOpenTemperatureDataClick},
        {"&Wind speed data\u2026", &TFrmMain::MIOpenWindSpeedDataClick},
        {"Measured &GHI data\u2026", &TFrmMain::MIOpenMeasuredGHIDataClick},
        {"&Module temperature data\u2026", &TFrmMain::MIOpenModuleTemperatureDataClick},
        {"Global tilted &irradiation (GTI) data\u2026", &TFrmMain::MIOpenGlobalTiltedIrradianceDataClick},
    };
    for (const auto& [caption, click] : items) {
        QAction* item = sub->addAction(QString::fromUtf8(caption));
        item->setStatusTip(QString::fromUtf8(hint));
        connect(item, &QAction::triggered, this, [this, click = click] {
            m_previewRequested = true;
            (this->*click)();
            m_previewRequested = false;
        });
    }
    MIFile->insertMenu(MILoadSettings, sub);
    MIFile->insertSeparator(MILoadSettings);
    QAction* layouts = new QAction(QStringLiteral("Import &layouts\u2026"), this);
    layouts->setStatusTip(QStringLiteral("List, rename and delete the remembered layouts of data files"));
    connect(layouts, &QAction::triggered, this, [this] { EditImportLayouts(ImportDialogs()); });
    MIExtras->insertAction(MIAbout, layouts);
}

std::optional<TImportLoad> ImportByPreview(TFrmMain& window, TCurve& curve, std::int32_t dataType, bool requested) {
    const std::vector<std::string> files = JoinedFiles(curve);
    ShowJoinInTitle(window, files.empty() ? 1 : 0, dataType);
    if (files.empty() && DirExist(curve.Path)) {
        ErrorMessage("The folder " + curve.Path + " holds no data file (.csv, .txt, .dat or .log).", "Load");
        return Cancelled();
    }
    TImportPreview preview;
    if (!OpenPreview(preview, files.empty() ? curve.Path : files.front(), curve)) {
        if (files.empty()) {
            return std::nullopt; // the usual import reports the file
        }
        ErrorMessage(preview.Error(), "Load " + files.front());
        return Cancelled();
    }
    if (files.empty() && !MayHoldASeries(preview)) {
        return std::nullopt;
    }
    const TLayoutStore store(SettingsFileName());
    const std::optional<TStoredLayout> stored = FindStored(store, preview);
    if (stored) {
        const bool taken = ApplyLayoutText(stored->Text, preview).empty();
        if (taken && preview.Problem().empty() && !requested) {
            return ReadChosen(window, preview, curve, files, dataType, "Read with the layout '" + stored->Name + "'");
        }
    }
    const bool asks = LeavesChoice(preview.Choices().Layout) || (!files.empty() && !preview.Problem().empty());
    if (!requested && (!asks || !window.ImportDialogs().OffersPreview())) {
        if (files.empty()) {
            return std::nullopt;
        }
        if (!preview.Problem().empty()) {
            ErrorMessage(preview.Problem(), "Load " + files.front());
            return Cancelled();
        }
        return ReadChosen(window, preview, curve, files, dataType, "Read with the detected layout");
    }
    TPreviewQuery query;
    query.Caption = files.empty() ? "Open " + curve.Path
                                  : "Open " + std::to_string(files.size()) + " files, the first " + files.front();
    query.PowerUnit = dataType == 1;
    query.RememberName = stored ? stored->Name : SuggestedName(files.empty() ? curve.Path : files.front());
    if (!window.ImportDialogs().QueryPreview(preview, query)) {
        return Cancelled();
    }
    if (!query.RememberName.empty()) {
        const std::string error =
            store.Save({query.RememberName, preview.Signature(), LayoutToText(preview.Choices())});
        if (!error.empty()) {
            ErrorMessage(error, "Import layouts");
        }
    }
    return ReadChosen(window, preview, curve, files, dataType, "Read with the preview");
}

void EditImportLayouts(TImportDialogs& dialogs) {
    const TLayoutStore store(SettingsFileName());
    std::vector<TStoredLayout> layouts = store.Read();
    if (!dialogs.QueryLayouts(layouts)) {
        return;
    }
    const std::string error = store.Write(layouts);
    if (!error.empty()) {
        ErrorMessage(error, "Import layouts");
    }
}
