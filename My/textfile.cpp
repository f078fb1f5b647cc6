// The block-buffered line reader and line writer of files.h.
#include "My/files.h"
#include "My/safefile.h"

#include "My/utf16.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <utility>

#ifdef _WIN32
#include <system_error>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace sunvera {

namespace {

constexpr std::size_t BlockSize = 1 << 20;

TTextLimits g_limits;
bool g_utf16InMemory = false;

TOpenedFile OpenFile(const std::string& path, const char* mode) {
    errno = 0;
    std::FILE* f = std::fopen(path.c_str(), mode);
    return {f, f ? 0 : IOCodeFromErrno(errno, 2)};
}

} // namespace

const TTextLimits& TextLimits() {
    return g_limits;
}

TTextLimits SetTextLimits(const TTextLimits& limits) {
    return std::exchange(g_limits, limits);
}

void SetUTF16InMemory(bool on) {
    g_utf16InMemory = on;
}

bool UTF16InMemory() {
    return g_utf16InMemory;
}

#ifdef _WIN32
TOpenedFile OpenRegularFile(const std::string& path) {
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
        return {nullptr, IONotRegularFile};
    }
    return OpenFile(path, "rb");
}
#else
TOpenedFile OpenRegularFile(const std::string& path) {
    errno = 0;
    // Non-blocking, so that opening a pipe without writer returns at once; the type is then
    // judged on the handle itself.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        return {nullptr, IOCodeFromErrno(errno, 2)};
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return {nullptr, IONotRegularFile};
    }
    const int flags = ::fcntl(fd, F_GETFL);
    std::FILE* f = flags == -1 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == -1 ? nullptr : ::fdopen(fd, "rb");
    if (!f) {
        const int code = IOCodeFromErrno(errno, 2);
        ::close(fd);
        return {nullptr, code};
    }
    return {f, 0};
}
#endif

namespace {

// Age after which a temporary file is taken to be left by a crash; a save takes far less.
constexpr auto StaleAge = std::chrono::minutes(1);

// Whether name is a temporary of this user left behind: a regular file (no link) not changed for StaleAge.
bool IsStaleTemporary(const std::string& name) {
    std::error_code ec;
    const auto status = std::filesystem::symlink_status(name, ec);
    if (ec || !std::filesystem::is_regular_file(status)) {
        return false;
    }
#ifndef _WIN32
    struct stat st {};
    if (::lstat(name.c_str(), &st) != 0 || st.st_uid != ::geteuid()) {
        return false;
    }
#endif
    const auto modified = std::filesystem::last_write_time(name, ec);
    return !ec && std::filesystem::file_time_type::clock::now() - modified > StaleAge;
}

} // namespace

std::FILE* CreateTemporaryBeside(const std::string& target, std::string& name, int& error) {
    constexpr int names = 100;
    const auto nameOf = [&target](int i) { return target + (i == 0 ? "" : "." + std::to_string(i)) + ".tmp"; };
    for (int i = 0; i < names; ++i) {
        if (IsStaleTemporary(nameOf(i))) {
            std::remove(nameOf(i).c_str());
        }
    }
    error = 0;
    for (int attempt = 0; attempt < names; ++attempt) {
        name = nameOf(attempt);
        errno = 0;
        // "x": the file must be new, so that nothing is written through a link of that name.
        if (std::FILE* f = std::fopen(name.c_str(), "wbx")) {
            return f;
        }
        error = errno != 0 ? errno : EIO;
        if (error != EEXIST) {
            break;
        }
    }
    name.clear();
    return nullptr;
}

TTextReader::TTextReader(const std::string& path) {
    Open(path);
}

TTextReader::~TTextReader() {
    Close();
}

bool TTextReader::Open(const std::string& path) {
    Close();
    const TOpenedFile opened = OpenRegularFile(path);
    m_file = opened.File;
    m_ioCode = opened.Code;
    if (m_file && g_utf16InMemory) {
        char mark[2] = {0, 0};
        const std::size_t got = std::fread(mark, 1, 2, m_file);
        m_buffer.assign(mark, got);
        if (got == 2 && mark[0] == '\xFF' && mark[1] == '\xFE') {
            m_utf16 = std::make_unique<TUtf16Decoder>();
            m_buffer.clear();
            m_utf16->Feed(std::string_view(mark, 2), false, m_buffer);
        }
    }
    return m_file != nullptr;
}

void TTextReader::Close() {
    if (m_file) {
        std::fclose(m_file);
        m_file = nullptr;
    }
    m_utf16.reset();
    m_raw = std::string();
    m_buffer = std::string();
    m_pos = 0;
    m_atEnd = false;
    m_lineNumber = 0;
}

// Keeps code as the reader's I/O code unless an earlier failure is kept (the first wins); 0 is ignored.
void TTextReader::Fail(int code) {
    if (m_ioCode == 0) {
        m_ioCode = code;
    }
}

// Ends the reading with code; returns false for the caller to pass on.
bool TTextReader::Stop(int code) {
    Fail(code);
    m_atEnd = true;
    m_buffer.clear();
    m_pos = 0;
    return false;
}

// Appends the next block to the unread rest of the buffer; false when nothing more came.
bool TTextReader::Fill() {
    if (m_atEnd) {
        return false;
    }
    m_buffer.erase(0, m_pos);
    m_pos = 0;
    std::string& target = m_utf16 ? m_raw : m_buffer;
    const std::size_t old = m_utf16 ? 0 : m_buffer.size();
    const std::size_t before = m_buffer.size();
    target.resize(old + BlockSize);
    const std::size_t got = std::fread(target.data() + old, 1, BlockSize, m_file);
    target.resize(old + got);
    if (got < BlockSize) {
        if (std::ferror(m_file)) {
            Fail(IOCodeFromErrno(errno, 100));
        }
        m_atEnd = true;
    }
    if (m_utf16) {
        m_utf16->Feed(m_raw, m_atEnd, m_buffer);
    }
    return m_buffer.size() > before || (got > 0 && !m_atEnd);
}

bool TTextReader::Eof() {
    if (!m_file) {
        Fail(103);
        return true;
    }
    while (m_pos >= m_buffer.size()) {
        if (!Fill()) {
            return true;
        }
    }
    return false;
}

bool TTextReader::ReadLine(std::string& line) {
    line.clear();
    if (Eof()) {
        return false;
    }
    if (m_lineNumber >= g_limits.MaxLines) {
        return Stop(IOTooManyLines);
    }
    std::size_t searchFrom = m_pos;
    for (;;) {
        const void* hit = std::memchr(m_buffer.data() + searchFrom, '\n', m_buffer.size() - searchFrom);
        if (hit) {
            const std::size_t nl = static_cast<std::size_t>(static_cast<const char*>(hit) - m_buffer.data());
            if (nl - m_pos > g_limits.MaxLineBytes) {
                return Stop(IOLineTooLong);
            }
            line.assign(m_buffer, m_pos, nl - m_pos);
            m_pos = nl + 1;
            break;
        }
        searchFrom = m_buffer.size() - m_pos;
        if (searchFrom > g_limits.MaxLineBytes) {
            return Stop(IOLineTooLong);
        }
        if (!Fill()) {
            line.assign(m_buffer, m_pos, std::string::npos);
            m_pos = m_buffer.size();
            break;
        }
    }
    if (!line.empty() && line.back() == '\r') {
        line.pop_back();
    }
    ++m_lineNumber;
    return true;
}

TTextWriter::~TTextWriter() {
    Close();
}

bool TTextWriter::OpenMode(const std::string& path, const char* mode) {
    Close();
    m_ioCode = 0;
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) {
        m_ioCode = 5;
        return false;
    }
    const TOpenedFile opened = OpenFile(path, mode);
    m_file = opened.File;
    m_ioCode = opened.Code;
    return m_file != nullptr;
}

bool TTextWriter::Open(const std::string& path) {
    return OpenMode(path, "wb");
}

// A log is appended to only when it is a regular file of this user; a link of its name is never followed.
bool TTextWriter::Append(const std::string& path) {
    Close();
    const TAppendFile opened = OpenForAppend(path);
    m_file = opened.File;
    m_ioCode = opened.File ? 0 : (opened.NotOwnRegular ? IONotRegularFile : IOCodeFromErrno(opened.Error, 2));
    return m_file != nullptr;
}

void TTextWriter::Write(std::string_view text) {
    if (!m_file) {
        Fail(103);
        return;
    }
    if (m_ioCode != 0) {
        return;
    }
    m_buffer.append(text);
    if (m_buffer.size() >= BlockSize) {
        Flush();
    }
}

void TTextWriter::WriteLine(std::string_view text) {
    Write(text);
    Write(LineEnding);
}

// Keeps code as the writer's I/O code unless an earlier failure is kept (the first wins); 0 is ignored.
void TTextWriter::Fail(int code) {
    if (m_ioCode == 0) {
        m_ioCode = code;
    }
}

void TTextWriter::Flush() {
    if (m_ioCode == 0 && !m_buffer.empty()) {
        errno = 0;
        const std::size_t put = std::fwrite(m_buffer.data(), 1, m_buffer.size(), m_file);
        if (put != m_buffer.size()) {
            Fail(IOCodeFromErrno(errno, 101));
        }
    }
    m_buffer.clear();
}

bool TTextWriter::Close() {
    if (!m_file) {
        return m_ioCode == 0;
    }
    Flush();
    errno = 0;
    if (std::fflush(m_file) != 0) {
        Fail(IOCodeFromErrno(errno, 101));
    }
    if (std::fclose(m_file) != 0) {
        Fail(IOCodeFromErrno(errno, 101));
    }
    m_file = nullptr;
    return m_ioCode == 0;
}

} // namespace sunvera
