// Reading the job file into memory: opened once, without blocking on a pipe, every part read from that one
// handle, so that a file replaced while it is read cannot give a job stitched from two files.
#include "plenwick/job.h"

#include "plenwick/job_header.h"
#include "plenwick/job_lines.h"
#include "plenwick/parallel.h"

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace plenwick {
namespace {

TJobReadResult Refused(const std::filesystem::path& path, const char* why) {
    TJobReadResult r;
    r.Error = {1, std::string(why) + path.filename().string()};
    return r;
}

#ifdef _WIN32
TJobReadResult ReadOpened(const std::filesystem::path& path, unsigned threads) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) {
        return Refused(path, "cannot open ");
    }
    const auto size = static_cast<std::size_t>(std::max<std::streamoff>(in.tellg(), 0));
    in.seekg(0);
    TJobText text = TJobText::ForOverwrite(size);
    in.read(text.data(), static_cast<std::streamsize>(size));
    text.Shorten(static_cast<std::size_t>(in.gcount()));
    return ParseJob(std::move(text), threads);
}
#else
// Reads bytes [from, to) of fd into out; the number of bytes read, less at the end of a file that shrank.
std::size_t ReadAt(int fd, char* out, std::size_t from, std::size_t to) {
    std::size_t at = from;
    while (at < to) {
        const ssize_t n = ::pread(fd, out + (at - from), to - at, static_cast<off_t>(at));
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            break;
        }
        at += static_cast<std::size_t>(n);
    }
    return at - from;
}

// Reads `size` bytes of fd into text: in parts of at least a megabyte on up to `threads` threads, so that copying
// the bytes and the first touch of the memory are spread over the threads. A file that became shorter meanwhile
// keeps what its first short part read.
TJobText ReadWhole(int fd, std::size_t size, unsigned threads) {
    TJobText text = TJobText::ForOverwrite(size);
    const unsigned parts = PartCount(size, threads, std::size_t{1} << 20);
    std::vector<std::size_t> got(parts, 0);
    RunParts(parts, [&](unsigned p) {
        const std::size_t from = PartBegin(size, parts, p);
        got[p] = ReadAt(fd, text.data() + from, from, PartBegin(size, parts, p + 1));
    });
    for (unsigned p = 0; p < parts; ++p) {
        const std::size_t from = PartBegin(size, parts, p);
        if (from + got[p] < PartBegin(size, parts, p + 1)) {
            text.Shorten(from + got[p]);
            break;
        }
    }
    return text;
}

// The header's line of the record count.
constexpr std::size_t RecordCountLine = 16;
// The longest line of a job that is read: a stamp or a number with blanks around it; Sunvera writes under 40 bytes.
constexpr std::size_t MaxJobLineBytes = 256;
// The bytes read to find the header.
constexpr std::size_t HeaderBytes = std::size_t{64} << 10;

// The largest size the job in fd may have by its header: the header, its records of at most MaxJobLineBytes
// a line and the closing line; unbounded when the first bytes hold no header (the reading then says why).
std::size_t LargestJobBytes(int fd) {
    std::string head(HeaderBytes, '\0');
    head.resize(ReadAt(fd, head.data(), 0, head.size()));
    TLineCursor cursor(head.data(), head.data() + head.size());
    const THeaderResult header = ReadHeader(cursor);
    if (header.Kind != TJobKind::Simulate ||
        header.Header.RecordCount >
            (std::numeric_limits<std::size_t>::max() - HeaderBytes) / (LinesPerRecord * MaxJobLineBytes) - 1) {
        return std::numeric_limits<std::size_t>::max();
    }
    return HeaderBytes + (header.Header.RecordCount * LinesPerRecord + 1) * MaxJobLineBytes;
}

TJobReadResult ReadOpened(const std::filesystem::path& path, unsigned threads) {
    // Non-blocking, so that a pipe of that name without writer cannot hold the program; judged on the handle.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        return Refused(path, "cannot open ");
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return Refused(path, "no regular file: ");
    }
    TJobReadResult r;
    try {
        r = ReadJobFrom(fd, threads);
    } catch (...) {
        ::close(fd);
        throw;
    }
    ::close(fd);
    return r;
}
#endif

} // namespace

#ifndef _WIN32
TJobReadResult ReadJobFrom(int fd, unsigned threads) {
    struct stat st {};
    TJobReadResult r;
    if (::fstat(fd, &st) != 0) {
        r.Error = {1, "cannot read the job file"};
        return r;
    }
    const auto size = static_cast<std::size_t>(st.st_size);
    if (const std::size_t most = LargestJobBytes(fd); size > most) {
        r.Error = {RecordCountLine, "the job file is larger (" + std::to_string(size) +
                                        " bytes) than its records can be (" + std::to_string(most) + " bytes)"};
        return r;
    }
    return ParseJob(ReadWhole(fd, size, threads), threads);
}
#endif

TJobReadResult ReadJobFile(const std::filesystem::path& path, unsigned threads) {
    return ReadOpened(path, threads == 0 ? DefaultThreads() : threads);
}

} // namespace plenwick
