// File dialogs and the calendar dialog, shown through Qt or answered by an installed answerer.
#include "dialogs.h"

#include "My/files.h"

#include <QCalendarWidget>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QPushButton>
#include <QVBoxLayout>
#include <utility>

using namespace sunvera;

namespace {
// Shared by all dialogs of the program. While one is set, Execute asks it and opens no window;
// empty, the default, means the window.
TFileDialog::TAnswerer g_fileAnswerer;
TCalendarDialog::TAnswerer g_calendarAnswerer;

// Only the name part of FileName is joined to the folder: InitialDir "/data" with FileName
// "/old/a.pv" starts at "/data/a.pv". Without a folder FileName is used as it stands.
QString StartPath(const TFileDialog& dialog) {
    const QString dir = QString::fromStdString(dialog.InitialDir);
    const QString name = QFileInfo(QString::fromStdString(dialog.FileName)).fileName();
    if (dir.isEmpty()) {
        return QString::fromStdString(dialog.FileName);
    }
    return name.isEmpty() ? dir : QDir(dir).filePath(name);
}

// Starts dialog in the folder last used for its kind, when there is one that still exists; a
// preset name is kept when such a file is there or the dialog saves.
void StartInLastFolder(TFileDialog& dialog) {
    if (dialog.Folders == nullptr) {
        return;
    }
    const auto found = dialog.Folders->find(dialog.FolderKind);
    if (found == dialog.Folders->end() || !DirExist(found->second)) {
        return;
    }
    // Taken before FileName is overwritten below. The remembered folder takes precedence over the
    // folder that PresetTo or the owner had set.
    const std::string name = ::FileName(dialog.FileName);
    dialog.InitialDir = found->second;
    // The name is appended directly, so a remembered folder has to end with its path delimiter. An
    // open dialog drops a name that the folder does not hold; a save dialog may name a new file.
    const bool keepName = !name.empty() && (dialog.Kind == TFileDialog::TKind::Save || FileExist(found->second + name));
    dialog.FileName = keepName ? name : std::string();
}

// The extension a filter such as "SVG drawing (*.svg)" names, or empty.
std::string FilterSuffix(const std::string& filter) {
    const std::size_t star = filter.find("(*.");
    // In "SVG drawing (*.svg)" the mark is at 12 and the closing bracket at 18, so three
    // characters from 15 on give "svg". With several patterns the space ends the first one, which
    // is then used.
    const std::size_t end = star == std::string::npos ? std::string::npos : filter.find_first_of(" )", star + 3);
    return end == std::string::npos ? std::string() : filter.substr(star + 3, end - star - 3);
}

// The chosen name with the extension of the chosen filter, else the default one, when it has none.
void AddDefaultSuffix(TFileDialog& dialog) {
    const std::string chosen = FilterSuffix(dialog.SelectedFilter);
    // The filter's extension replaces the default but does not stand in for a missing one: with an
    // empty DefaultSuffix nothing is added.
    const std::string suffix = !dialog.DefaultSuffix.empty() && !chosen.empty() ? chosen : dialog.DefaultSuffix;
    // Any dot in the name counts as an extension, so "day.1" stays as it is. Dots in the folders
    // do not count, as just the name is searched.
    if (!suffix.empty() && !dialog.FileName.empty() && ::FileName(dialog.FileName).find('.') == std::string::npos) {
        dialog.FileName += "." + suffix;
    }
}
} // namespace

void TFileDialog::RememberFoldersIn(TFolderMemory& folders, const std::string& kind) {
    // Only the address is kept, so the folder memory must outlive the dialog.
    Folders = &folders;
    FolderKind = kind;
    // emplace leaves an existing entry alone, so a folder remembered earlier is not lost.
    folders.emplace(kind, std::string());
}

void TFileDialog::PresetTo(const std::string& path) {
    // This choice holds until Execute, where a remembered folder that still exists replaces
    // InitialDir.
    if (FileExist(path)) {
        InitialDir = NoFileName(path);
        FileName = ::FileName(path);
    } else {
        InitialDir = NearestDirectory(NoFileName(path));
        FileName.clear();
    }
}

// The answerer takes the place of the window alone: start folder, extension and folder memory are
// handled alike for both, so tests run through the same steps.
bool TFileDialog::Execute(QWidget* parent) {
    StartInLastFolder(*this);
    // Cleared so that paths of an earlier run cannot pass for a new choice.
    FileNames.clear();
    const bool chosen = g_fileAnswerer ? g_fileAnswerer(*this) : ShowWindow(parent);
    if (!chosen) {
        return false;
    }
    AddDefaultSuffix(*this);
    // Keeps FileName the first entry of the list. An answerer may set FileName alone, and an added
    // extension changes it; the list then becomes that one path. A multiple choice whose first
    // path is unchanged stays whole.
    if (FileNames.empty() || FileNames.front() != FileName) {
        FileNames = {FileName};
    }
    // Reached only after a choice, so cancelling leaves the memory as it was. A folder chosen
    // whole is remembered itself, ending with a delimiter; for a file it is the file's folder.
    if (Folders != nullptr) {
        (*Folders)[FolderKind] = !DirExist(FileName)            ? NoFileName(FileName)
                                 : FileName.back() == PathDelim ? FileName
                                                                : FileName + PathDelim;
    }
    return true;
}

bool TFileDialog::ShowSeveral(QWidget* parent) {
    QFileDialog dialog(parent, QString::fromStdString(Title), QString::fromStdString(InitialDir),
                       QString::fromStdString(Filter));
    dialog.setOption(QFileDialog::DontUseNativeDialog); // the folder button needs the Qt dialog
    dialog.setFileMode(QFileDialog::ExistingFiles);
    if (!FileName.empty()) {
        dialog.selectFile(QFileInfo(QString::fromStdString(FileName)).fileName());
    }
    auto* folder = new QPushButton(QStringLiteral("Open the whole &folder"), &dialog);
    folder->setToolTip(QStringLiteral("Read every data file of the folder shown, joined in time order"));
    bool wholeFolder = false;
    QObject::connect(folder, &QPushButton::clicked, &dialog, [&dialog, &wholeFolder] {
        wholeFolder = true;
        // done() is protected in QFileDialog but public in QDialog, hence the cast. It closes the
        // dialog without accept(), which would want a selected file.
        static_cast<QDialog&>(dialog).done(QDialog::Accepted);
    });
    // Qt's own dialog is laid out in a grid; the button gets a new last row across all columns.
    // The checked cast skips this if the layout is of another kind.
    if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout())) {
        grid->addWidget(folder, grid->rowCount(), 0, 1, grid->columnCount(), Qt::AlignLeft);
    }
    if (dialog.exec() != QDialog::Accepted) {
        return false;
    }
    // For the whole folder the list holds the folder shown at the moment of the click, not the
    // files in it.
    const QStringList chosen = wholeFolder ? QStringList{dialog.directory().absolutePath()} : dialog.selectedFiles();
    FileNames.clear();
    for (const QString& path : chosen) {
        FileNames.push_back(QDir::toNativeSeparators(path).toStdString());
    }
    if (FileNames.empty()) {
        return false;
    }
    FileName = FileNames.front();
    return true;
}

bool TFileDialog::ShowWindow(QWidget* parent) {
    // A save dialog ignores MultipleFiles, as it names a single file.
    if (MultipleFiles && Kind == TKind::Open) {
        return ShowSeveral(parent);
    }
    const QString title = QString::fromStdString(Title);
    const QString filter = QString::fromStdString(Filter);
    const QFileDialog::Options options = ConfirmOverwrite ? QFileDialog::Options() : QFileDialog::DontConfirmOverwrite;
    QString selected;
    const QString chosen =
        Kind == TKind::Open ? QFileDialog::getOpenFileName(parent, title, StartPath(*this), filter)
                            : QFileDialog::getSaveFileName(parent, title, StartPath(*this), filter, &selected, options);
    // Qt returns an empty name on cancel; FileName and SelectedFilter then keep their values.
    if (chosen.isEmpty()) {
        return false;
    }
    // Only the save dialog fills selected. After an open dialog it is empty, and AddDefaultSuffix
    // falls back on DefaultSuffix.
    SelectedFilter = selected.toStdString();
    FileName = QDir::toNativeSeparators(chosen).toStdString();
    return true;
}

TFileDialog::TAnswerer TFileDialog::SetAnswerer(TAnswerer answerer) {
    // Hands back the former answerer, so a test can install its own and put the old one back
    // afterwards.
    return std::exchange(g_fileAnswerer, std::move(answerer));
}

bool TCalendarDialog::Execute(QWidget* parent) {
    if (g_calendarAnswerer) {
        return g_calendarAnswerer(*this);
    }
    // The dialog lives on the stack and owns the widgets created with new below, so they go with
    // it on every return.
    QDialog dialog(parent);
    dialog.setWindowTitle(QString::fromStdString(Title));
    auto* calendar = new QCalendarWidget(&dialog);
    calendar->setSelectedDate(Date);
    calendar->setGridVisible(true);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    buttons->button(QDialogButtonBox::Ok)->setText(QString::fromStdString(OkCaption));
    buttons->button(QDialogButtonBox::Cancel)->setText(QString::fromStdString(CancelCaption));
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(calendar);
    layout->addWidget(buttons);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    // A double-click on a day or the Enter key confirms it just as OK does.
    QObject::connect(calendar, &QCalendarWidget::activated, &dialog, &QDialog::accept);
    // Date is written only after OK, so a cancelled dialog leaves the preset in place.
    if (dialog.exec() != QDialog::Accepted) {
        return false;
    }
    Date = calendar->selectedDate();
    return true;
}

TCalendarDialog::TAnswerer TCalendarDialog::SetAnswerer(TAnswerer answerer) {
    return std::exchange(g_calendarAnswerer, std::move(answerer));
}
