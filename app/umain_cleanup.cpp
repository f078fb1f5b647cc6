// The offer at close to delete the temporary folders that Plenwick left behind.
#include "umain.h"

#include "My/files.h"
#include "My/messages.h"
#include "busycursor.h"
#include "tempfolders.h"
#include "ucleanup.h"

#include <QCoreApplication>
#include <QLabel>
#include <memory>

using namespace sunvera;

namespace {
// The comparison is strictly greater, so declining 10 folders passes without a word and declining
// 11 brings the warning.
constexpr std::size_t WarnAboveDeclined = 10;

// Lists one folder per line by its bare name, because the heading already gives the path. Recently
// made folders are marked so that the user can tell them apart before agreeing.
std::string CleanupQuestion(const std::string& path, const std::string& word, const std::vector<TTempFolder>& folders) {
    std::string text = "Delete following " + word + " in " + path + " ?" + "\r\r";
    for (const TTempFolder& folder : folders) {
        text += FileName(folder.Path);
        if (folder.Recent) {
            text += "  (recently generated)";
        }
        text += "\r";
    }
    return text;
}
} // namespace

void TFrmMain::DeleteTempFolders(const std::vector<TTempFolder>& folders, const std::string& word) {
    const TBusyCursor busy;
    TFrmCleanup* frm = m_cleanup;
    frm->LbInfo->setText(QString::fromStdString("Deleting Temp " + word));
    frm->show();
    for (const TTempFolder& folder : folders) {
        frm->ShowFolder(QString::fromStdString(folder.Path));
        SetStatusText("Deleting " + folder.Path);
        // The loop keeps the GUI thread busy, so without this call the form and the status text
        // would not repaint until the last folder was done.
        QCoreApplication::processEvents();
        IOError("Deleting " + folder.Path, DeleteTempFolder(folder.Path).Code);
    }
    frm->close();
}

void TFrmMain::CleanupTempFolder() {
    const std::string path = Run.TempFolder;
    std::vector<TTempFolder> folders;
    {
        // The inner block ends the busy cursor before the question appears; the folder list is
        // declared outside because it is needed afterwards.
        const TBusyCursor busy;
        folders = FindStaleTempFolders(path, Run.StartTime);
    }
    if (folders.empty()) {
        return;
    }
    const std::string word = folders.size() > 1 ? "folders" : "folder";
    if (Query(CleanupQuestion(path, word, folders), "Temporary files")) {
        DeleteTempFolders(folders, word);
    } else if (folders.size() > WarnAboveDeclined) {
        InfoMessage("You should really clean up your TEMP folder to avoid memory problems.", "Warning");
    }
}
