// File names and folders, file tests, the I/O codes with their texts, and a fast line reader and line
// writer for text files.
#pragma once

#include "My/messages.h"
#include "My/utf16.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace sunvera {

#ifdef _WIN32
// Separator between folders; the drive colon separates too.
inline constexpr char PathDelim = '\\';
inline constexpr std::string_view PathSeparators = "\\:";
inline constexpr std::string_view LineEnding = "\r\n";
#else
// Separator between folders.
inline constexpr char PathDelim = '/';
inline constexpr std::string_view PathSeparators = "/";
// The line end the writer puts after each line.
inline constexpr std::string_view LineEnding = "\n";
#endif

// True for a path separator of the platform.
bool IsPathSeparator(char c);
// The part after the last separator; the whole path without one; empty when path ends with one.
std::string FileName(const std::string& path);
// Removes characters from the end until the last one is a separator or path is empty.
void CutFileName(std::string& path);
// The folder of path with its trailing separator (CutFileName of a copy).
std::string NoFileName(const std::string& path);
// NoFileName without one trailing folder separator.
std::string NoFileName1(const std::string& path);
// path without an extension of at most three characters; a longer one stays.
std::string NoExtender(const std::string& path);
// Everything after the last "." anywhere in path; empty without a dot or when it is the last character.
std::string Extender(const std::string& path);
// Removes the last folder of a folder path and then every trailing folder separator. Gives up after
// 1000 characters (no file system has a name that long) and fails with "Programming Error my6".
[[nodiscard]] TOutcome CutFolder(std::string& path);
// The nearest existing folder at or above path, without trailing separator. An absolute path whose
// folders are all missing gives the root; where cutting stops making progress (a missing drive) the
// program folder; a bare name that is no folder gives "".
std::string NearestDirectory(std::string path);

// Records the executable's full path (the app passes it at start); ProgramFolder derives from it.
void SetProgramPath(const std::string& executablePath);
// The executable's full path as set, else as the system reports it, else "".
std::string ProgramPath();
// The program folder with its trailing separator: NoFileName(ProgramPath()).
std::string ProgramFolder();

// True when name is not empty and a regular file that can be opened read-only.
bool FileExist(const std::string& name);
// True when path, trimmed by CutSurroundingSpaces, names an existing folder (links followed).
bool DirExist(const std::string& path);

// What an operation on a file came to: Code 0 when it succeeded, else the I/O code of its first failure
// (2 not found, 5 denied, 100 read failure, 101 disk full, 107 no regular file, ...). True on success.
struct [[nodiscard]] TIOStatus {
    int Code = 0;
    explicit operator bool() const { return Code == 0; }
};
// The I/O code for an errno value (ENOENT 2, ENOTDIR 3, EMFILE 4, EACCES 5, ENOSPC 101, EROFS 150, ...);
// fallback is used for EIO and the unknown rest passes through unchanged.
int IOCodeFromErrno(int err, int fallback);
// The text for an I/O code; unknown codes give "Error Nr. <code>:\r\r" and the system's text.
std::string IOErrorString(int nr);
// When code is not 0 tells env + "\r\r" + IOErrorString(code) + "." titled "IOError" to feedback and
// returns true; false and nothing told for 0.
bool IOError(TFeedback& feedback, const std::string& env, int code);

// Modification time at the file system's resolution and size of a file; Exists false when missing.
struct TFileAge {
    bool Exists = false;
    std::filesystem::file_time_type Modified{};
    std::uintmax_t Size = 0;
    bool operator==(const TFileAge&) const = default;
};
// Age and size of the file at path.
TFileAge FileAge(const std::string& path);

// The text-file layer's codes for files that are no data files: a folder, device or pipe (107), a line
// longer than TTextLimits::MaxLineBytes (108), more lines than TTextLimits::MaxLines (109), UTF-32 (110).
inline constexpr int IONotRegularFile = 107;
inline constexpr int IOLineTooLong = 108;
inline constexpr int IOTooManyLines = 109;
// A file written in UTF-32 (marked so by its first bytes), an encoding that is not read (110).
inline constexpr int IOUtf32 = 110;

// A file opened for reading (the caller closes it), or null and the I/O code of why it could not be.
struct TOpenedFile {
    std::FILE* File = nullptr;
    int Code = 0;
};
// Opens path for reading only when it is a regular file, without blocking on a pipe or device: the type
// is checked on the opened handle. No file and the code otherwise (IONotRegularFile, 2, 5, ...).
TOpenedFile OpenRegularFile(const std::string& path);

// Creates a new file beside target for its next contents, to be renamed over it: target + ".tmp", or a
// numbered name before ".tmp" while one is in use. Stale ones of this user (regular files unchanged for a
// minute, left by a crash) are removed first; a link of such a name is never written through. Returns the
// open file and its name, or nullptr with the system's error number in error.
std::FILE* CreateTemporaryBeside(const std::string& target, std::string& name, int& error);

// Replaces the file at path whole: write fills a new temporary file beside it (its name given; false on
// failure), which is then renamed into place, so that a reader never sees half a file and an older file
// of that name stays until the new one is complete. Returns the error text, empty on success.
std::string WriteReplacing(const std::string& path, const std::function<bool(const std::string& temporary)>& write);
// WriteReplacing with text as the file's bytes.
std::string WriteTextReplacing(const std::string& path, const std::string& text);

// Bounds of the line reader, so that a strange file ends with a message instead of exhausting memory.
struct TTextLimits {
    std::size_t MaxLineBytes = std::size_t{16} << 20; // longer lines make a file no data file
    std::int64_t MaxLines = 20'000'000;               // more lines than memory holds points for
};
// The bounds in use; SetTextLimits sets them for every reader and returns those before.
const TTextLimits& TextLimits();
TTextLimits SetTextLimits(const TTextLimits& limits);
// When on, every reader opened afterwards reads a UTF-16 little-endian file with byte-order mark as its
// UTF-8 conversion (the mark becoming the UTF-8 one), so that such a file is read without a copy.
void SetUTF16InMemory(bool on);
bool UTF16InMemory();

// Reads a text file line by line in large blocks. Lines end at LF; one CR before it (or at the very
// end of the file) is removed; a last line without line end counts. The reader keeps the code of its
// first failure since Open (IOCode); only regular files are opened, and a line or line count beyond
// TextLimits() ends the reading.
class TTextReader {
public:
    TTextReader() = default;
    // Opens path as Open does.
    explicit TTextReader(const std::string& path);
    ~TTextReader();
    TTextReader(const TTextReader&) = delete;
    TTextReader& operator=(const TTextReader&) = delete;

    // Opens path for reading and clears the code; false and the code set (2 not found, 5 denied, 107
    // no regular file, ...) on failure.
    bool Open(const std::string& path);
    bool IsOpen() const { return m_file != nullptr; }
    // True when no line is left; a file that is not open is at its end (code 103).
    bool Eof();
    // Reads the next line into line; false at the end, on a read failure (code 100), beyond the
    // bounds (code 108 or 109) or when not open (code 103), line being empty then.
    bool ReadLine(std::string& line);
    // Number of lines read so far.
    std::int64_t LineNumber() const { return m_lineNumber; }
    // The I/O code of the first failure since Open (or since construction), 0 while there was none;
    // Close keeps it.
    int IOCode() const { return m_ioCode; }
    void Close();

private:
    bool Fill();
    bool Stop(int code);
    void Fail(int code);
    std::FILE* m_file = nullptr;
    std::unique_ptr<TUtf16Decoder> m_utf16; // set while a UTF-16 file is read in memory
    std::string m_raw;
    std::string m_buffer;
    std::size_t m_pos = 0;
    bool m_atEnd = false;
    std::int64_t m_lineNumber = 0;
    int m_ioCode = 0;
};

// Writes a text file line by line through a large buffer, lines ended by LineEnding. The writer keeps
// the code of its first failure since Open (disk full included, found at the latest by Close); writes
// after a failure are skipped.
class TTextWriter {
public:
    TTextWriter() = default;
    ~TTextWriter();
    TTextWriter(const TTextWriter&) = delete;
    TTextWriter& operator=(const TTextWriter&) = delete;

    // Creates or truncates path and clears the code; false and the code set on failure.
    bool Open(const std::string& path);
    // Opens path for appending, creating it when missing, and clears the code; false and the code set
    // on failure.
    bool Append(const std::string& path);
    bool IsOpen() const { return m_file != nullptr; }
    // Writes text without line end (code 103 when not open).
    void Write(std::string_view text);
    // Writes text and LineEnding.
    void WriteLine(std::string_view text);
    // Flushes and closes; false when the open, any write or the close failed (IOCode says why).
    bool Close();
    // The I/O code of the first failure since Open or Append (or since construction), 0 while there was
    // none; Close keeps it.
    int IOCode() const { return m_ioCode; }

private:
    bool OpenMode(const std::string& path, const char* mode);
    void Flush();
    void Fail(int code);
    std::FILE* m_file = nullptr;
    std::string m_buffer;
    int m_ioCode = 0;
};

} // namespace sunvera
