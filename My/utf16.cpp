// UTF-16 data files: detection, the question to the user and the UTF-8 copy.
#include "My/analysis.h"
#include "My/datalines.h"
#include "My/files.h"
#include "My/messages.h"

#include <cerrno>
#include <cstdio>
#include <memory>

namespace {

void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

struct TFileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using TFilePtr = std::unique_ptr<std::FILE, TFileCloser>;

// Reads the whole file into bytes; false with a pending I/O result on failure.
bool ReadAll(std::FILE* f, std::string& bytes) {
    bytes.clear();
    char block[1 << 16];
    for (;;) {
        errno = 0;
        const std::size_t got = std::fread(block, 1, sizeof block, f);
        bytes.append(block, got);
        if (got < sizeof block) {
            if (std::ferror(f)) {
                SetIOResult(IOCodeFromErrno(errno, 100));
                return false;
            }
            return true;
        }
    }
}

bool WriteCopy(const std::string& copy, const std::string& bytes) {
    TTextWriter writer;
    IOResult();
    if (!writer.Open(copy)) {
        IOError("Open file for writing\r\r" + copy);
        return false;
    }
    writer.Write(bytes);
    if (!writer.Close()) {
        IOError("Writing to file\r\r" + copy);
        return false;
    }
    return true;
}

} // namespace

std::string Utf16LEToUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 2);
    const std::size_t units = bytes.size() / 2;
    auto unit = [&](std::size_t i) {
        return static_cast<char16_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                     (static_cast<unsigned char>(bytes[2 * i + 1]) << 8));
    };
    for (std::size_t i = 0; i < units; ++i) {
        const char16_t u = unit(i);
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < units && unit(i + 1) >= 0xDC00 && unit(i + 1) <= 0xDFFF) {
            const char32_t cp = 0x10000 + ((static_cast<char32_t>(u) - 0xD800) << 10) + (unit(i + 1) - 0xDC00);
            AppendUtf8(out, cp);
            ++i;
        } else if (u >= 0xD800 && u <= 0xDFFF) {
            AppendUtf8(out, 0xFFFD);
        } else {
            AppendUtf8(out, u);
        }
    }
    return out;
}

std::string UTF8CopyName(const std::string& path) {
    return NoExtender(path) + "_UTF8." + Extender(path);
}

bool CheckUTF16(const std::string& path, std::string& newPath) {
    if (!FileOnDisk(path)) {
        return false;
    }
    newPath = path;
    const std::string copy = UTF8CopyName(path);
    errno = 0;
    IOResult();
    TFilePtr f(std::fopen(path.c_str(), "rb"));
    if (!f) {
        SetIOResult(IOCodeFromErrno(errno, 2));
        IOError("Open " + path);
        return false;
    }
    unsigned char mark[2] = {0, 0};
    const std::size_t got = std::fread(mark, 1, 2, f.get());
    if (got < 2 || mark[0] != 0xFF || mark[1] != 0xFE) {
        return false;
    }
    const std::string question = path + "\r\r" + "seems to be UTF-16 encoded which is not readable by this program." +
                                 "\r\r\r" + "Should I convert it to UTF-8" + "\r" + "and save it as \"" +
                                 FileName(copy) + "\"?";
    if (!Query(question)) {
        return false;
    }
    std::string bytes(reinterpret_cast<const char*>(mark), 2);
    std::string rest;
    if (!ReadAll(f.get(), rest)) {
        IOError("Reading file\r\r" + path);
        return false;
    }
    f.reset();
    bytes += rest;
    if (!WriteCopy(copy, Utf16LEToUtf8(bytes))) {
        return false;
    }
    newPath = copy;
    return true;
}
