// Dropped files answer the data set's file dialog; the rest of the import asks as usual.
#include "filedrop.h"

#include "recentfiles.h"

#include "dialogs.h"
#include "importdialogs.h"
#include "umain.h"

#include <QAction>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>

using namespace sunvera;

namespace {

// The data set that files dropped onto target open as: its open command and its name.
struct TDropTarget {
    // Stays null when the target matches no row of DropNames or the window has no action of the
    // listed name. Both the event filter and OpenDroppedFiles take null to mean that nothing can
    // be dropped there.
    QAction* Open = nullptr;
    const char* Name = "";
};

// The window's control of a name (the drop targets and their open commands are named).
template <class T> T* Named(const TFrmMain& window, const char* name) {
    // findChild searches the whole tree below the window. The dynamic_cast makes an object of
    // another type come back as null, just like a name that is not found.
    return dynamic_cast<T*>(window.findChild<QObject*>(QString::fromLatin1(name)));
}

// The drop targets by name: the window itself (own PV data) and the weather sets' small diagrams.
struct TDropName {
    const char* Image; // null: the window
    const char* Command;
    const char* Name;
};
// Set-up and lookup both walk this table, so a further drop target takes just one more row. Name
// is the end of the status hint, as in "Drop to open it as wind speed data".
constexpr TDropName DropNames[] = {
    {nullptr, "MIOpenOwnPVData", "own PV data"},
    {"ImageTemperature", "MIOpenTemperatureData", "air temperature data"},
    {"ImageWindSpeed", "MIOpenWindSpeedData", "wind speed data"},
    {"ImageInsolation", "MIOpenMeasuredGHIData", "measured GHI data"},
    {"ImageModuleTemperature", "MILoadModuleTemperatureData", "module temperature data"},
    {"ImageGlobalTiltedIrradiance", "MIOpenGlobalTiltedIrradianceData", "GTI data"},
};

QWidget* TargetOf(TFrmMain& window, const TDropName& set) {
    return set.Image == nullptr ? &window : Named<QWidget>(window, set.Image);
}

TDropTarget DropTargetOf(TFrmMain& window, const QWidget* target) {
    for (const TDropName& set : DropNames) {
        // The null test comes first because TargetOf gives null for a diagram that is not found,
        // and a null target would then match that row.
        if (target != nullptr && TargetOf(window, set) == target) {
            return {Named<QAction>(window, set.Command), set.Name};
        }
    }
    return {};
}

// A plant file (".pv", or a settings file ".ini") loads the plant wherever it is dropped.
bool IsPlantFile(const std::vector<std::string>& paths) {
    // Two or more files are never a plant, even if each ends in ".pv"; they go to the data set's
    // command together.
    if (paths.size() != 1) {
        return false;
    }
    // suffix() is the part after the last dot, so "roof.south.PV" gives "pv" once it is in lower
    // case.
    const QString suffix = QFileInfo(QString::fromStdString(paths.front())).suffix().toLower();
    return suffix == QLatin1String("pv") || suffix == QLatin1String("ini");
}

// The window's dialogs with one answer of the file dialog: the dropped paths.
class TDroppedFilesDialogs final : public TImportDialogs {
public:
    // m_inner has to be declared, and so initialised, before m_previous, whose initialiser
    // installs this object. The other way round, m_inner could refer to this object and each
    // forwarded question would call itself.
    TDroppedFilesDialogs(TFrmMain& window, const std::vector<std::string>& paths)
        : m_window(window), m_inner(window.ImportDialogs()), m_paths(paths), m_previous(window.SetImportDialogs(this)) {
    }
    // Restoring in the destructor covers each way out of the block in OpenDroppedFiles, so the
    // window does not keep a pointer to an object that has left the stack.
    ~TDroppedFilesDialogs() override { m_window.SetImportDialogs(m_previous); }
    TDroppedFilesDialogs(const TDroppedFilesDialogs&) = delete;
    TDroppedFilesDialogs& operator=(const TDroppedFilesDialogs&) = delete;

    bool ChooseOpenFile(TFileDialog& dialog) override {
        // The dropped paths answer one file dialog only. If the same command opens another, the
        // user is asked as usual instead of getting the same files again.
        if (m_used) {
            return m_inner.ChooseOpenFile(dialog);
        }
        m_used = true;
        dialog.FileNames = m_paths;
        // front() needs at least one path; OpenDroppedFiles returns before building this object
        // when there is none.
        dialog.FileName = m_paths.front();
        return true;
    }
    bool QueryDate(TCalendarDialog& dialog) override { return m_inner.QueryDate(dialog); }
    bool QueryTimeColumns(const TTimeColumnsQuery& query, TColumnCodes& codes) override {
        return m_inner.QueryTimeColumns(query, codes);
    }
    std::int32_t QueryValueColumn(const TValueColumnsQuery& query) override { return m_inner.QueryValueColumn(query); }
    std::string QueryTimeShift(const std::string& caption, const std::string& text) override {
        return m_inner.QueryTimeShift(caption, text);
    }
    TDateOrder QueryDateOrder(const std::string& caption, const std::string& example) override {
        return m_inner.QueryDateOrder(caption, example);
    }
    // The base class has an answer of its own for this question, so without this forward the code
    // would still compile but dropped files would never get the preview. The same holds for
    // QueryDateOrder, QueryPreview and QueryLayouts.
    bool OffersPreview() const override { return m_inner.OffersPreview(); }
    bool QueryPreview(TImportPreview& preview, TPreviewQuery& query) override {
        return m_inner.QueryPreview(preview, query);
    }
    bool QueryLayouts(std::vector<TStoredLayout>& layouts) override { return m_inner.QueryLayouts(layouts); }

private:
    TFrmMain& m_window;
    TImportDialogs& m_inner;
    std::vector<std::string> m_paths;
    TImportDialogs* m_previous;
    bool m_used = false;
};

// The local files of a drag, or none when it carries anything else.
std::vector<std::string> LocalFiles(const QMimeData* data) {
    std::vector<std::string> paths;
    if (data == nullptr || !data->hasUrls()) {
        return paths;
    }
    for (const QUrl& url : data->urls()) {
        // One address that is not a local file rejects the whole drag, including the paths
        // gathered so far: two files and a web link give an empty list.
        if (!url.isLocalFile()) {
            return {};
        }
        paths.push_back(QDir::toNativeSeparators(url.toLocalFile()).toStdString());
    }
    return paths;
}

// Takes drags of local files on the window and its small diagrams.
class TFileDrop final : public QObject {
public:
    // The window is the parent and so deletes the filter.
    explicit TFileDrop(TFrmMain& window) : QObject(&window), m_window(window) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* widget = qobject_cast<QWidget*>(watched);
        switch (event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            // QDragEnterEvent derives from QDragMoveEvent, so this cast fits both cases.
            auto* drag = static_cast<QDragMoveEvent*>(event);
            const std::vector<std::string> paths = LocalFiles(drag->mimeData());
            const std::size_t files = paths.size();
            const TDropTarget set = DropTargetOf(m_window, widget);
            if (files == 0 || set.Open == nullptr) {
                return false;
            }
            drag->acceptProposedAction();
            // The hint is written once on entering, not again with each move of the pointer. Three
            // files over the wind speed diagram read "Drop to open 3 files joined as wind speed
            // data".
            if (event->type() == QEvent::DragEnter) {
                m_window.SetStatusText("Drop to open " +
                                       (files == 1 ? std::string("it") : std::to_string(files) + " files joined") +
                                       " as " + (IsPlantFile(paths) ? std::string("the plant") : set.Name));
            }
            return true;
        }
        case QEvent::Drop: {
            auto* drop = static_cast<QDropEvent*>(event);
            const std::vector<std::string> paths = LocalFiles(drop->mimeData());
            if (paths.empty() || DropTargetOf(m_window, widget).Open == nullptr) {
                return false;
            }
            drop->acceptProposedAction();
            OpenDroppedFiles(m_window, widget, paths);
            return true;
        }
        default:
            return false;
        }
    }

private:
    TFrmMain& m_window;
};

} // namespace

void SetUpSeveralFiles(TFrmMain& window) {
    auto* drop = new TFileDrop(window);
    for (const TDropName& set : DropNames) {
        // Diagrams are looked up by name here, so they must exist and carry their names before
        // this function is called.
        QWidget* target = TargetOf(window, set);
        target->setAcceptDrops(true);
        target->installEventFilter(drop);
    }
}

bool OpenDroppedFiles(TFrmMain& window, QWidget* target, const std::vector<std::string>& paths) {
    QAction* open = DropTargetOf(window, target).Open;
    if (open == nullptr || paths.empty()) {
        return false;
    }
    window.SetStatusText(""); // the drop hint
    // This comes after the check of the target, so a plant file too is refused where no data set
    // can be dropped.
    if (IsPlantFile(paths)) {
        window.OpenRecentFile({paths.front(), TRecentKind::PlantFile});
        return true;
    }
    TDroppedFilesDialogs dropped(window, paths);
    // Handlers connected directly run before trigger() returns, while dropped is still installed.
    // The true that follows says that the command was started, not that the import succeeded or
    // was not cancelled.
    open->trigger();
    return true;
}
