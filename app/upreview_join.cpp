// The several files chosen for each data set, kept by the data set's curve.
#include "upreview_join.h"

#include "dialogs.h"

#include "My/curve.h"
#include "My/filejoin.h"
#include "My/files.h"

#include <map>

using namespace sunvera;

namespace {

struct TChosen {
    std::string FirstPath;
    std::vector<std::string> Paths;
};

// By the curve of the data set (the window's curves live as long as the window).
std::map<const TCurve*, TChosen>& Chosen() {
    static std::map<const TCurve*, TChosen> chosen;
    return chosen;
}

} // namespace

void RememberJoinedFiles(const TCurve& curve, const TFileDialog& dialog) {
    if (dialog.FileNames.size() > 1 && dialog.FileNames.front() == dialog.FileName) {
        Chosen()[&curve] = {curve.Path, dialog.FileNames};
    } else {
        Chosen().erase(&curve);
    }
}

std::vector<std::string> JoinedFiles(const TCurve& curve) {
    const auto found = Chosen().find(&curve);
    if (found == Chosen().end() || found->second.FirstPath != curve.Path) {
        return DirExist(curve.Path) ? DataFilesOfFolder(curve.Path) : std::vector<std::string>();
    }
    std::vector<std::string> files;
    for (const std::string& path : found->second.Paths) {
        if (DirExist(path)) {
            const std::vector<std::string> inFolder = DataFilesOfFolder(path);
            files.insert(files.end(), inFolder.begin(), inFolder.end());
        } else {
            files.push_back(path);
        }
    }
    return files;
}
