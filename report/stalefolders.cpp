// Finding the private folders of ended reports by their name and owner, without following a link.
#include "report/stalefolders.h"

#include <cerrno>
#include <charconv>
#include <csignal>
#include <sys/stat.h>
#include <unistd.h>

namespace sunvera {
namespace {

// The process id in a private folder's name, 0 when the name is none ("sunvera-report-1234-Ab3dEf").
pid_t PidOfFolderName(const std::string& name) {
    const std::string_view prefix = ReportFolderPrefix;
    if (!name.starts_with(prefix)) {
        return 0;
    }
    const char* begin = name.data() + prefix.size();
    const char* end = name.data() + name.size();
    pid_t pid = 0;
    const auto [p, ec] = std::from_chars(begin, end, pid);
    const bool named = ec == std::errc() && pid > 0 && p != begin && end - p == 7 && *p == '-';
    return named ? pid : 0;
}

bool Ended(pid_t pid) {
    return ::kill(pid, 0) != 0 && errno == ESRCH;
}

} // namespace

std::string ReportFolderPattern(const std::filesystem::path& temp) {
    return (temp / (ReportFolderPrefix + std::to_string(::getpid()) + "-XXXXXX")).string();
}

int RemoveFoldersOfEndedReports(const std::filesystem::path& temp) {
    std::error_code ec;
    int removed = 0;
    for (auto it = std::filesystem::directory_iterator(temp, ec); !ec && it != std::filesystem::directory_iterator();
         it.increment(ec)) {
        const std::string path = it->path().string();
        const pid_t pid = PidOfFolderName(it->path().filename().string());
        struct stat st {};
        if (pid == 0 || ::lstat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid() ||
            !Ended(pid)) {
            continue;
        }
        std::error_code removal;
        // remove_all removes a link inside itself and never descends through one.
        std::filesystem::remove_all(it->path(), removal);
        removed += removal ? 0 : 1;
    }
    return removed;
}

} // namespace sunvera
