// File dialogs and the calendar dialog of the main window: set up once with their title and
// filter, run on demand, and answerable by tests without a person.
#pragma once

#include "foldermemory.h"

#include <QDate>
#include <functional>
#include <map>
#include <string>
#include <vector>

class QWidget;

// An open or save dialog. Execute starts in InitialDir with FileName preselected and, when the
// user chooses a file, leaves its full path in FileName.
struct TFileDialog {
    enum class TKind { Open, Save };

    std::string Title;
    std::string Filter; // Qt form, e.g. "*.pv (*.pv)"; empty: all files
    TKind Kind = TKind::Open;
    std::string InitialDir;
    std::string FileName;
    // A save dialog asks before it names an existing file.
    bool ConfirmOverwrite = true;
    // Extension without the dot that a chosen name without any extension gets ("pv"); empty: none.
    // A save dialog with several filters gives the extension of the filter chosen instead.
    std::string DefaultSuffix;
    // The filter chosen in a save dialog ("SVG drawing (*.svg)"); empty when there was no choice.
    std::string SelectedFilter;
    // Where the folder last used by this kind of dialog is kept (none when Folders is null).
    // Execute starts there when that folder exists, and remembers the folder of a chosen file.
    sunvera::TFolderMemory* Folders = nullptr;
    std::string FolderKind;
    // Keeps the last folder of kind in folders (an empty entry until a file is chosen).
    void RememberFoldersIn(sunvera::TFolderMemory& folders, const std::string& kind);
    // An open dialog that takes several files or a whole folder. After Execute FileNames holds
    // every chosen path (FileName the first of them); a folder chosen whole is its one entry.
    bool MultipleFiles = false;
    std::vector<std::string> FileNames;

    // Starts the dialog in the folder of path with its name preset when path names an existing
    // file, else in the nearest existing folder of path's folder with no name.
    void PresetTo(const std::string& path);

    // Shows the dialog (or asks the installed answerer); true when a file was chosen, whose full
    // path, with DefaultSuffix added where it has no extension, is then in FileName.
    bool Execute(QWidget* parent);

    using TAnswerer = std::function<bool(TFileDialog&)>;
    // Routes every Execute to answerer instead of a window (tests); an empty one restores the
    // window. Returns the answerer installed before.
    static TAnswerer SetAnswerer(TAnswerer answerer);

private:
    bool ShowWindow(QWidget* parent);
    bool ShowSeveral(QWidget* parent);
};

// A dialog that lets the user pick one day; Date is the preset and, after OK, the choice.
struct TCalendarDialog {
    std::string Title;
    std::string OkCaption = "OK";
    std::string CancelCaption = "Cancel";
    QDate Date = QDate::currentDate();

    // Shows the calendar; true when the user confirmed a day.
    bool Execute(QWidget* parent);

    using TAnswerer = std::function<bool(TCalendarDialog&)>;
    static TAnswerer SetAnswerer(TAnswerer answerer);
};
