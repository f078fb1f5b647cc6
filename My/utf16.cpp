// UTF-16 data files: detection, the question to the user and the UTF-8 copy.
#include "My/utf16.h"
#include "My/analysis.h"
#include "My/datalines.h"
#include "My/files.h"
#include "My/messages.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <memory>

namespace sunvera {

namespace {

// Appends one code point as one to four UTF-8 bytes: U+20AC gives E2 82 AC. Surrogates are not
// checked here; Utf16LEToUtf8 replaces unpaired ones before calling.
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

// unique_ptr does not call this for a null pointer. The result of fclose is lost here, so
// WriteCopy closes its output by hand.
struct TFileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using TFilePtr = std::unique_ptr<std::FILE, TFileCloser>;

// Converts the rest of source (after its byte-order mark) into out, block by block; a failure to read
// path or to write copy is shown and gives false.
bool ConvertRest(std::FILE* source, std::FILE* out, const std::string& path, const std::string& copy,
                 TFeedback& feedback) {
    TUtf16Decoder decoder;
    std::string block(1 << 16, '\0');
    std::string utf8;
    // CheckUTF16 has already read the mark from source, so it is fed again here. It is converted
    // like any character, and the copy begins with the UTF-8 mark EF BB BF.
    decoder.Feed("\xFF\xFE", false, utf8);
    for (bool last = false; !last;) {
        errno = 0;
        const std::size_t got = std::fread(block.data(), 1, block.size(), source);
        // A short read means the end or an error. When the rest is an exact multiple of the block
        // size, a final round with no bytes still runs, so that the decoder gives out what it
        // holds back.
        last = got < block.size();
        if (last && std::ferror(source)) {
            const int code = IOCodeFromErrno(errno, 100);
            IOError(feedback, "Reading file\r\r" + path, code);
            return false;
        }
        decoder.Feed(std::string_view(block).substr(0, got), last, utf8);
        errno = 0;
        if (std::fwrite(utf8.data(), 1, utf8.size(), out) != utf8.size()) {
            const int code = IOCodeFromErrno(errno, 101);
            IOError(feedback, "Writing to file\r\r" + copy, code);
            return false;
        }
        // Feed appends to its output; without this the block would be written again in the next
        // round.
        utf8.clear();
    }
    return true;
}

// Writes the UTF-8 conversion of source to a new temporary file and renames it to copy, so that a
// link named copy is replaced, never written through. Failures are shown; false then.
bool WriteCopy(std::FILE* source, const std::string& path, const std::string& copy, TFeedback& feedback) {
    std::error_code ec;
    std::string temporary;
    // The error reported when copy is a directory, as CreateTemporaryBeside is not called then to
    // set another.
    int error = EISDIR;
    TFilePtr out(std::filesystem::is_directory(std::filesystem::symlink_status(copy, ec))
                     ? nullptr
                     : CreateTemporaryBeside(copy, temporary, error));
    if (!out) {
        IOError(feedback, "Open file for writing\r\r" + copy, IOCodeFromErrno(error, 101));
        return false;
    }
    const bool converted = ConvertRest(source, out.get(), path, copy, feedback);
    errno = 0;
    // Buffered text may reach the disk only now, so a full disk can show first at fclose. The file
    // is closed before the rename, and errno is saved before later calls can change it.
    const bool closed = std::fclose(out.release()) == 0;
    const int closeError = errno;
    if (converted && closed) {
        std::filesystem::rename(temporary, copy, ec);
    }
    if (!converted || !closed || ec) {
        std::remove(temporary.c_str());
        // ConvertRest has already shown its own failure; only one from closing or renaming is left
        // to report.
        if (converted) {
            IOError(feedback, "Writing to file\r\r" + copy, IOCodeFromErrno(ec ? ec.value() : closeError, 101));
        }
        return false;
    }
    return true;
}

} // namespace

// Each unit of two bytes becomes at most three bytes and a surrogate pair four, so the reserved
// one and a half times the size is enough. An odd last byte is ignored.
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
        // Joins a surrogate pair: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. A half
        // without its partner becomes the replacement character U+FFFD below.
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

// Converts what is complete and keeps the rest in m_carry for the next call, so blocks may be cut
// anywhere. At most three bytes wait: a first surrogate half and one odd byte. With last set
// nothing is held back.
void TUtf16Decoder::Feed(std::string_view bytes, bool last, std::string& out) {
    m_carry.append(bytes);
    std::size_t usable = last ? m_carry.size() : m_carry.size() & ~std::size_t{1};
    if (!last && usable >= 2) {
        // In little-endian order the second byte of a unit is the high one, and D8 to DB there
        // marks a first half.
        const auto high = static_cast<unsigned char>(m_carry[usable - 1]);
        if (high >= 0xD8 && high <= 0xDB) {
            usable -= 2; // the first half of a pair waits for its second
        }
    }
    out += Utf16LEToUtf8(std::string_view(m_carry).substr(0, usable));
    m_carry.erase(0, usable);
}

std::string UTF8CopyName(const std::string& path) {
    return NoExtender(path) + "_UTF8." + Extender(path);
}

// Gives true only when the copy has been written, with newPath naming it. False covers files
// without the mark, a refusal and failures alike; newPath is then path, or unchanged if the file
// is not on disk.
bool CheckUTF16(const std::string& path, std::string& newPath, TFeedback& feedback) {
    if (!FileOnDisk(path)) {
        return false;
    }
    newPath = path;
    const std::string copy = UTF8CopyName(path);
    const TOpenedFile opened = OpenRegularFile(path);
    TFilePtr f(opened.File);
    if (!f) {
        IOError(feedback, "Open " + path, opened.Code);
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
    // The order matters: nothing is written until both questions are agreed to. WriteCopy goes on
    // reading f just after the mark.
    if (!Query(feedback, question) || !OverwriteExistingFile(feedback, copy) || !WriteCopy(f.get(), path, copy, feedback)) {
        return false;
    }
    newPath = copy;
    return true;
}

} // namespace sunvera
