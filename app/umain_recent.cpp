// The "Recent files" menu of the main window and the folders the file dialogs open in, both
// kept in "PV.ini" from one run to the next.
#include "umain.h"

#include "My/analysis.h"
#include "My/files.h"
#include "My/messages.h"
#include "inifile.h"
#include "options.h"
#include "recentfiles.h"

#include "document/plantdocument.h"

#include <utility>

#include <QAction>
#include <QMenu>

using namespace sunvera;

namespace {
// The section of "PV.ini" that keeps the main window's place from one start to the next.
constexpr const char* WindowSection = "Main window";
} // namespace

// Creates the list that the other methods here use without a check, so it has to run before them.
// The menu is built afresh each time it is about to open, so a change to the list needs no refresh
// of its own.
void TFrmMain::ConnectRecentFiles() {
    RecentFiles = std::make_unique<TRecentFiles>();
    connect(MIRecentFiles, &QMenu::aboutToShow, this, &TFrmMain::FillRecentFilesMenu);
    // Connected after the commands themselves, so these run once the file is in.
    connect(MIOpenOwnPVData, &QAction::triggered, this, [this] {
        // The signal tells only that the command was chosen, not that a file was read, so the
        // count decides.
        if (m_document->OwnPVData.Count > 0) {
            RecentFiles->Add(m_document->OwnPVData.Path, TRecentKind::OwnPVData);
        }
    });
    for (QAction* settings : {MILoadSettings, MISaveSettings}) {
        connect(settings, &QAction::triggered, this, [this] {
            // The settings commands set this path before they load or save, and a save that stops
            // early can leave it naming no file.
            if (Options && FileExist(Options->PVSettingsPath)) {
                RecentFiles->Add(Options->PVSettingsPath, TRecentKind::PlantFile);
            }
        });
    }
    FillRecentFilesMenu();
}

void TFrmMain::FillRecentFilesMenu() {
    MIRecentFiles->clear();
    const std::vector<TRecentFile>& items = RecentFiles->Items();
    if (items.empty()) {
        MIRecentFiles->addAction(QStringLiteral("(none)"))->setEnabled(false);
        return;
    }
    for (std::size_t i = 0; i < items.size(); ++i) {
        // A copy that the handler below keeps: OpenRecentFile changes the list while it still
        // reads its argument.
        const TRecentFile file = items[i];
        const char* kind = file.Kind == TRecentKind::PlantFile ? "plant file" : "own PV data";
        // The digit after "&" is the entry's access key, and an ampersand in the name is doubled
        // to show as one: a first entry A&B.pv becomes "&1 A&&B.pv (plant file)".
        const QString caption = QStringLiteral("&%1 %2 (%3)")
                                    .arg(i + 1)
                                    .arg(QString::fromStdString(FileName(file.Path)).replace('&', "&&"))
                                    .arg(QString::fromUtf8(kind));
        QAction* item = MIRecentFiles->addAction(caption);
        item->setStatusTip(QString::fromStdString(file.Path));
        item->setData(QString::fromStdString(file.Path));
        connect(item, &QAction::triggered, this, [this, file] { OpenRecentFile(file); });
    }
}

void TFrmMain::OpenRecentFile(const TRecentFile& file) {
    if (!Options || m_simulating) {
        return;
    }
    if (!FileExist(file.Path)) {
        ErrorMessage(file.Path + "\r\r" + "does not exist any more.", "Error");
        RecentFiles->Remove(file.Path);
        return;
    }
    if (file.Kind == TRecentKind::PlantFile) {
        // LoadPV does not store the path itself, so it is set here, as the load command does.
        Options->PVSettingsPath = file.Path;
        LoadPV(file.Path);
        RecentFiles->Add(file.Path, file.Kind);
        return;
    }
    int32_t status = 0;
    GetFormValues(status);
    // A form that cannot be read ends the command before the current data set is touched.
    if (status != 0) {
        return;
    }
    // Taken before Init, because a failed load needs the former data set for PutBackOwnPVData.
    TDataSetKeep kept = m_document->KeepOwnPVData();
    m_document->OwnPVData.Init();
    m_document->OwnPVData.Path = file.Path;
    std::string converted;
    if (CheckUTF16(m_document->OwnPVData.Path, converted)) {
        m_document->OwnPVData.Path = converted;
    }
    Options->OwnPVDataPath = m_document->OwnPVData.Path;
    if (!LoadOwnPVData()) {
        PutBackOwnPVData(std::move(kept));
    } else if (m_document->OwnPVData.Count > 0) {
        // The list gets the path that was picked, not that of a converted copy, and a load without
        // any points is not listed.
        RecentFiles->Add(file.Path, file.Kind);
    }
}

void TFrmMain::ReadRecentFiles() {
    if (!Options || !Options->Ini) {
        return;
    }
    RecentFiles->Read(*Options->Ini);
    ReadLastFolders(*Options->Ini, LastFolders);
    const TIniFile& ini = *Options->Ini;
    // Missing keys read as 0, so without a stored place the rectangle is empty.
    m_savedGeometry = QRect(ini.ReadInteger(WindowSection, "Left", 0), ini.ReadInteger(WindowSection, "Top", 0),
                            ini.ReadInteger(WindowSection, "Width", 0), ini.ReadInteger(WindowSection, "Height", 0));
}

void TFrmMain::WriteRecentFiles() {
    if (!Options) {
        return;
    }
    if (!Options->Ini) {
        Options->Ini = std::make_unique<TIniFile>(Run.WorkDir + "PV.ini");
    }
    RecentFiles->Write(*Options->Ini);
    WriteLastFolders(*Options->Ini, LastFolders);
    // Until the window has been placed its geometry says nothing useful, and the stored values
    // stay as they are.
    if (m_placed) {
        TIniFile& ini = *Options->Ini;
        // The geometry outside the maximised or full-screen state, so closing a maximised window
        // keeps its ordinary size.
        const QRect g = normalGeometry();
        ini.WriteInteger(WindowSection, "Left", g.left());
        ini.WriteInteger(WindowSection, "Top", g.top());
        ini.WriteInteger(WindowSection, "Width", g.width());
        ini.WriteInteger(WindowSection, "Height", g.height());
    }
}
