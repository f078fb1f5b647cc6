// Finding and deleting Plenwick's stale temporary folders.
#include "tempfolders.h"

#include "My/files.h"

#include <charconv>
#include <chrono>
#include <filesystem>
#include <system_error>

#ifdef _WIN32
#include <cstdlib>
#else
#include <sys/stat.h>
#include <unistd.h>
#endif

using namespace sunvera;

namespace sunvera {

namespace fs = std::filesystem;

namespace {
// True when the entry at p (not followed if it is a link) belongs to the user running the program.
bool OwnedByCurrentUser(const fs::path& p) {
#ifdef _WIN32
    (void)p;
    return true; // the temporary folder below the home folder is the user's own
#else
    struct stat st {};
    return ::lstat(p.c_str(), &st) == 0 && st.st_uid == ::geteuid();
#endif
}

TDateTime LocalModificationTime(const fs::path& p, bool& ok) {
    std::error_code ec;
    const fs::file_time_type modified = fs::last_write_time(p, ec);
    ok = !ec;
    if (ec) {
        return 0;
    }
    return DateTimeFromSystemClock(
        std::chrono::time_point_cast<std::chrono::system_clock::duration>(std::chrono::file_clock::to_sys(modified)));
}
} // namespace

std::string DefaultTempFolder() {
    std::error_code ec;
#ifdef _WIN32
    const char* profile = std::getenv("USERPROFILE");
    std::string home = profile ? profile : "";
    if (!home.empty() && !IsPathSeparator(home.back())) {
        home += PathDelim;
    }
    return home + "AppData\\Local\\Temp\\";
#else
    std::string path = fs::temp_directory_path(ec).string();
    if (ec || path.empty()) {
        path = "/tmp";
    }
    if (!IsPathSeparator(path.back())) {
        path += PathDelim;
    }
    return path;
#endif
}

bool IsTempFolderName(const std::string& name) {
    if (name.size() <= 4 || name.compare(0, 4, "_MEI") != 0) {
        return false;
    }
    const char* first = name.data() + 4;
    const char* last = name.data() + name.size();
    if (*first == '+') {
        ++first;
    }
    std::int32_t value = 0;
    const auto [end, ec] = std::from_chars(first, last, value);
    return ec == std::errc() && end == last;
}

std::vector<TTempFolder> FindStaleTempFolders(const std::string& folder, TDateTime startTime) {
    std::vector<TTempFolder> found;
    std::error_code ec;
    fs::directory_iterator it(fs::path(folder), fs::directory_options::skip_permission_denied, ec);
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (!IsTempFolderName(name)) {
            continue;
        }
        std::error_code statusError;
        // The entry's own type: a link to a folder is a link, not a folder.
        if (!fs::is_directory(it->symlink_status(statusError)) || statusError || !OwnedByCurrentUser(it->path())) {
            continue;
        }
        bool known = false;
        const TDateTime modified = LocalModificationTime(it->path(), known);
        found.push_back({folder + name, known && modified > startTime});
    }
    return found;
}

TIOStatus DeleteTempFolder(const std::string& path) {
    std::error_code ec;
    // remove_all removes a link itself and never descends through one.
    fs::remove_all(fs::path(path), ec);
    return {ec ? IOCodeFromErrno(ec.value(), 5) : 0};
}

} // namespace sunvera
