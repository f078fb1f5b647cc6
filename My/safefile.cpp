// Opening files for writing without following links: POSIX open flags, the type and owner judged on the
// opened handle.
#include "My/safefile.h"

#include <cerrno>

#ifdef _WIN32
#include <io.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace sunvera {

#ifdef _WIN32
TAppendFile OpenForAppend(const std::string& path) {
    errno = 0;
    TAppendFile opened;
    opened.File = std::fopen(path.c_str(), "ab");
    opened.Error = opened.File ? 0 : (errno != 0 ? errno : EIO);
    return opened;
}

bool FlushToDisk(std::FILE* f) {
    return std::fflush(f) == 0 && _commit(_fileno(f)) == 0;
}

bool NameHoldsFile(const std::string&, std::FILE*) {
    return true;
}
#else
TAppendFile OpenForAppend(const std::string& path) {
    TAppendFile opened;
    // Non-blocking, so that a pipe of that name without reader cannot stop the program.
    const int fd =
        ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0644);
    if (fd < 0) {
        opened.Error = errno;
        // A link is refused with ELOOP (Linux, BSD) or EMLINK (some BSDs).
        opened.NotOwnRegular = errno == ELOOP || errno == EMLINK || errno == ENXIO;
        return opened;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid()) {
        ::close(fd);
        opened.Error = EPERM;
        opened.NotOwnRegular = true;
        return opened;
    }
    const int flags = ::fcntl(fd, F_GETFL);
    opened.File = flags == -1 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == -1 ? nullptr : ::fdopen(fd, "ab");
    if (!opened.File) {
        opened.Error = errno != 0 ? errno : EIO;
        ::close(fd);
    }
    return opened;
}

bool FlushToDisk(std::FILE* f) {
    return std::fflush(f) == 0 && ::fsync(::fileno(f)) == 0;
}

bool NameHoldsFile(const std::string& path, std::FILE* f) {
    struct stat named {};
    struct stat opened {};
    if (::lstat(path.c_str(), &named) != 0 || ::fstat(::fileno(f), &opened) != 0) {
        return false;
    }
    if (named.st_dev != opened.st_dev || named.st_ino != opened.st_ino) {
        errno = EEXIST;
        return false;
    }
    return true;
}
#endif

} // namespace sunvera
