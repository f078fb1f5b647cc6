// The block-buffered line reader and line writer of files.h.
#include "My/files.h"

#include <cerrno>
#include <cstring>

namespace {

constexpr std::size_t BlockSize = 1 << 20;

std::FILE* OpenFile(const std::string& path, const char* mode) {
    errno = 0;
    std::FILE* f = std::fopen(path.c_str(), mode);
    if (!f) {
        SetIOResult(IOCodeFromErrno(errno, 2));
    }
    return f;
}

} // namespace

TTextReader::TTextReader(const std::string& path) {
    Open(path);
}

TTextReader::~TTextReader() {
    Close();
}

bool TTextReader::Open(const std::string& path) {
    Close();
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) {
        SetIOResult(5);
        return false;
    }
    m_file = OpenFile(path, "rb");
    return m_file != nullptr;
}

void TTextReader::Close() {
    if (m_file) {
        std::fclose(m_file);
        m_file = nullptr;
    }
    m_buffer.clear();
    m_pos = 0;
    m_atEnd = false;
    m_lineNumber = 0;
}

// Appends the next block to the unread rest of the buffer; false when nothing more came.
bool TTextReader::Fill() {
    if (m_atEnd) {
        return false;
    }
    m_buffer.erase(0, m_pos);
    m_pos = 0;
    const std::size_t old = m_buffer.size();
    m_buffer.resize(old + BlockSize);
    const std::size_t got = std::fread(m_buffer.data() + old, 1, BlockSize, m_file);
    m_buffer.resize(old + got);
    if (got < BlockSize) {
        if (std::ferror(m_file)) {
            SetIOResult(IOCodeFromErrno(errno, 100));
        }
        m_atEnd = true;
    }
    return got > 0;
}

bool TTextReader::Eof() {
    if (!m_file) {
        SetIOResult(103);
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
    std::size_t searchFrom = m_pos;
    for (;;) {
        const void* hit = std::memchr(m_buffer.data() + searchFrom, '\n', m_buffer.size() - searchFrom);
        if (hit) {
            const std::size_t nl = static_cast<std::size_t>(static_cast<const char*>(hit) - m_buffer.data());
            line.assign(m_buffer, m_pos, nl - m_pos);
            m_pos = nl + 1;
            break;
        }
        searchFrom = m_buffer.size() - m_pos;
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
    m_failed = false;
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) {
        SetIOResult(5);
        return false;
    }
    m_file = OpenFile(path, mode);
    return m_file != nullptr;
}

bool TTextWriter::Open(const std::string& path) {
    return OpenMode(path, "wb");
}

bool TTextWriter::Append(const std::string& path) {
    return OpenMode(path, "ab");
}

void TTextWriter::Write(std::string_view text) {
    if (!m_file) {
        SetIOResult(103);
        return;
    }
    if (m_failed) {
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

void TTextWriter::Flush() {
    if (!m_failed && !m_buffer.empty()) {
        errno = 0;
        const std::size_t put = std::fwrite(m_buffer.data(), 1, m_buffer.size(), m_file);
        if (put != m_buffer.size()) {
            m_failed = true;
            SetIOResult(IOCodeFromErrno(errno, 101));
        }
    }
    m_buffer.clear();
}

bool TTextWriter::Close() {
    if (!m_file) {
        return !m_failed;
    }
    Flush();
    errno = 0;
    if (std::fflush(m_file) != 0 && !m_failed) {
        m_failed = true;
        SetIOResult(IOCodeFromErrno(errno, 101));
    }
    if (std::fclose(m_file) != 0 && !m_failed) {
        m_failed = true;
        SetIOResult(IOCodeFromErrno(errno, 101));
    }
    m_file = nullptr;
    return !m_failed;
}
