// The real system under the lock file: POSIX files that are never followed through a link, process ids
// checked with kill(pid, 0), and on Linux the start ticks and boot time from /proc.
#include "My/instancelock.h"

#include <cerrno>
#include <charconv>
#include <chrono>
#include <ctime>
#include <limits>
#include <thread>

#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace sunvera {

namespace {

// Up to limit bytes of a file read without following a link; empty when it cannot be read.
std::string ReadSmallFile(const std::string& path, std::size_t limit) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        return std::string();
    }
    std::string text(limit, '\0');
    std::size_t got = 0;
    while (got < limit) {
        const ssize_t n = ::read(fd, text.data() + got, limit - got);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            break;
        }
        got += static_cast<std::size_t>(n);
    }
    ::close(fd);
    text.resize(got);
    return text;
}

TLockProcess ProcessOf(std::int64_t pid) {
    TLockProcess process;
    // kill(0) and kill(-1) would address groups of processes, not one.
    if (pid <= 0 || pid > std::numeric_limits<pid_t>::max()) {
        return process;
    }
    if (::kill(static_cast<pid_t>(pid), 0) != 0 && errno != EPERM) {
        return process;
    }
    process.Alive = true;
#ifdef __linux__
    // "pid (name) state ppid ...": the name may hold spaces and parentheses, so fields count from the last
    // ')'; the state is field 3, the start after boot in clock ticks field 22 (proc(5)).
    const std::string stat = ReadSmallFile("/proc/" + std::to_string(pid) + "/stat", 1024);
    const std::size_t close = stat.rfind(')');
    if (close == std::string::npos || close + 2 >= stat.size()) {
        return process;
    }
    const char state = stat[close + 2];
    if (state == 'Z' || state == 'X') {
        process.Alive = false;
        return process;
    }
    std::size_t pos = close + 1;
    for (int field = 3; field < 22 && pos != std::string::npos; ++field) {
        pos = stat.find(' ', pos + 1);
    }
    if (pos != std::string::npos) {
        std::uint64_t ticks = 0;
        const char* begin = stat.data() + pos + 1;
        if (std::from_chars(begin, stat.data() + stat.size(), ticks).ec == std::errc()) {
            process.StartTicks = ticks;
        }
    }
#endif
    return process;
}

std::int64_t BootTimeOfSystem() {
#ifdef __linux__
    const std::string stat = ReadSmallFile("/proc/stat", 1 << 16);
    const std::size_t at = stat.find("\nbtime ");
    if (at != std::string::npos) {
        std::int64_t boot = 0;
        const char* begin = stat.data() + at + 7;
        if (std::from_chars(begin, stat.data() + stat.size(), boot).ec == std::errc()) {
            return boot;
        }
    }
#endif
    return 0;
}

int CreateExclusiveFile(const std::string& path, const std::string& text) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        return errno;
    }
    std::size_t put = 0;
    int error = 0;
    while (put < text.size() && error == 0) {
        const ssize_t n = ::write(fd, text.data() + put, text.size() - put);
        if (n > 0) {
            put += static_cast<std::size_t>(n);
        } else if (n < 0 && errno != EINTR) {
            error = errno;
        } else if (n == 0) {
            error = EIO;
        }
    }
    if (::close(fd) != 0 && error == 0) {
        error = errno;
    }
    if (error != 0) {
        ::unlink(path.c_str());
    }
    return error;
}

TLockFile ReadLockFile(const std::string& path) {
    TLockFile file;
    struct stat link = {};
    if (::lstat(path.c_str(), &link) != 0) {
        file.Error = errno;
        return file;
    }
    file.ModifiedTime = static_cast<std::int64_t>(link.st_mtime);
    if (!S_ISREG(link.st_mode)) {
        return file;
    }
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        file.Error = errno;
        return file;
    }
    struct stat opened = {};
    // The name may have been replaced between the two looks: only what was opened counts.
    if (::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode)) {
        file.Regular = true;
        file.ModifiedTime = static_cast<std::int64_t>(opened.st_mtime);
        char buffer[64];
        ssize_t n = 0;
        do {
            n = ::read(fd, buffer, sizeof buffer);
        } while (n < 0 && errno == EINTR);
        if (n < 0) {
            file.Error = errno;
        } else {
            file.Text.assign(buffer, static_cast<std::size_t>(n));
        }
    }
    ::close(fd);
    return file;
}

} // namespace

TLockSystem DefaultLockSystem() {
    TLockSystem system;
    system.OwnPid = [] { return static_cast<std::int64_t>(::getpid()); };
    system.Process = ProcessOf;
    system.BootTime = BootTimeOfSystem;
    system.Now = [] { return static_cast<std::int64_t>(std::time(nullptr)); };
    system.CreateExclusive = CreateExclusiveFile;
    system.Read = ReadLockFile;
    system.Remove = [](const std::string& path) { return ::unlink(path.c_str()) == 0 ? 0 : errno; };
    system.Pause = [] { std::this_thread::sleep_for(std::chrono::milliseconds(20)); };
    return system;
}

} // namespace sunvera
