// Path splitting, file and folder tests, the I/O codes and their texts.
#include "My/files.h"

#include "My/messages.h"
#include "My/text.h"
#include "My/workbook.h"

#include <cerrno>
#include <map>
#include <system_error>

namespace sunvera {

namespace {

// Empty until SetProgramPath is called; ProgramPath then asks the system instead.
std::string g_programPath;

// Built once, on the first call. The codes for an overlong line, too many lines and UTF-32 are
// absent because IOErrorString answers them before it looks here.
const std::map<int, const char*>& IOTexts() {
    static const std::map<int, const char*> texts = {
        {1, "Invalid function number"},
        {2, "File not found"},
        {3, "Path not found"},
        {4, "Too many files open"},
        {5, "File acess denied"},
        {6, "Invalid file handle"},
        {12, "Invalid file access mode"},
        {15, "Invalid drive number"},
        {16, "Cannot remove current directory"},
        {17, "Cannot rename across drives"},
        {18, "No more Files"},
        {100, "Disk read error"},
        {101, "Disk write error"},
        {102, "File not assigned"},
        {103, "File not open"},
        {104, "File not open for input"},
        {105, "File not open for output"},
        {106, "Invalid numeric format"},
        {IONotRegularFile, "Not a file but a folder, a device or a pipe"},
        {IOWorkbookDamaged, "Not a readable workbook: damaged, or no .xlsx or .xls"},
        {IOWorkbookTooLarge, "The workbook unpacks to more than a data file can hold: refused"},
        {IOWorkbookEncrypted, "The workbook is protected by a password"},
        {IOWorkbookNoSheet, "The workbook holds no such sheet"},
        {IOCellTooLong, "A cell of the workbook holds more text than a data file can"},
        {150, "Disk is write protected (or file already open)"},
        {151, "Unknown Unit"},
        {152, "Drive not ready"},
        {153, "Unknown command"},
        {154, "CRC error in data"},
        {155, "Bad drive request structure length"},
        {156, "Disk seek error"},
        {157, "Unknown media type"},
        {158, "Sector not found"},
        {159, "Printer out of paper"},
        {160, "Device write fault"},
        {161, "Device read fault"},
        {162, "Hardware failure"},
    };
    return texts;
}

// Narrower than IsPathSeparator: on Windows the drive colon is no folder delimiter, so stripping
// delimiters leaves "C:" whole.
bool IsFolderDelim(char c) {
    return c == PathDelim;
}

// The root "/" becomes empty here, so a caller that must tell it from an empty path has to look
// beforehand, as NearestDirectory does.
void RemoveTrailingFolderDelims(std::string& path) {
    while (!path.empty() && IsFolderDelim(path.back())) {
        path.pop_back();
    }
}

} // namespace

bool IsPathSeparator(char c) {
    return PathSeparators.find(c) != std::string_view::npos;
}

std::string FileName(const std::string& path) {
    const std::size_t last = path.find_last_of(PathSeparators);
    return last == std::string::npos ? path : path.substr(last + 1);
}

// The separator itself stays: "/a/b.txt" becomes "/a/", and "b.txt" becomes empty.
void CutFileName(std::string& path) {
    const std::size_t last = path.find_last_of(PathSeparators);
    path.resize(last == std::string::npos ? 0 : last + 1);
}

std::string NoFileName(const std::string& path) {
    std::string folder = path;
    CutFileName(folder);
    return folder;
}

std::string NoFileName1(const std::string& path) {
    std::string folder = NoFileName(path);
    if (!folder.empty() && IsFolderDelim(folder.back())) {
        folder.pop_back();
    }
    return folder;
}

// Steps back over at most three characters and cuts only if a dot stands just before them. "a.txt"
// stops at the dot and gives "a"; "a.html" stops at the 'h' and stays whole. A folder delimiter
// ends the search, so the dot in "/a.b/c" is not taken for an extension.
std::string NoExtender(const std::string& path) {
    std::size_t end = path.size();
    for (int looked = 0; looked < 3 && end > 0; ++looked) {
        const char c = path[end - 1];
        if (c == '.' || IsFolderDelim(c)) {
            break;
        }
        --end;
    }
    if (end > 0 && path[end - 1] == '.') {
        return path.substr(0, end - 1);
    }
    return path;
}

std::string Extender(const std::string& path) {
    const std::size_t dot = path.rfind('.');
    return dot == std::string::npos ? std::string() : path.substr(dot + 1);
}

// Expects a path without a trailing separator: "/a/b" becomes "/a", while "/a/b/" would lose only
// its last delimiter.
TOutcome CutFolder(std::string& path) {
    TOutcome r;
    const std::string entry = path;
    std::size_t removed = 0;
    while (!path.empty() && !IsPathSeparator(path.back())) {
        // Tested before the next character goes, so a name of exactly 1000 characters is still cut
        // and the 1001st fails. The path then stays shortened by 1000, which lets NearestDirectory
        // carry on from there.
        if (removed == 1000) {
            r.Fail("Procedure Cut Folder\r\rInner Folder could not be cut in path\r\r" + entry + "\r\r",
                   "Programming Error my6");
            return r;
        }
        path.pop_back();
        ++removed;
    }
    RemoveTrailingFolderDelims(path);
    return r;
}

std::string NearestDirectory(std::string path) {
    // Noted before the delimiters are stripped, because "/" and "" look the same afterwards.
    const bool absolute = !path.empty() && IsFolderDelim(path.front());
    RemoveTrailingFolderDelims(path);
    // DirExist is false for an empty path, so the second test is what ends the loop when no folder
    // is left.
    while (!DirExist(path) && !path.empty()) {
        const std::string before = path;
        // A name of over 1000 characters is on no disk: the cut goes on 1000 characters further.
        (void)CutFolder(path);
        // A path such as "Z:" on Windows ends in a separator that is no folder delimiter, so
        // CutFolder leaves it unchanged and the loop would never end without this exit.
        if (path == before) {
            return ProgramFolder();
        }
    }
    if (path.empty() && absolute) {
        return std::string(1, PathDelim);
    }
    return path;
}

void SetProgramPath(const std::string& executablePath) {
    g_programPath = executablePath;
}

// A path set by the app goes first; the link to the running executable is read only on Linux, and
// failure there gives an empty path.
std::string ProgramPath() {
    if (!g_programPath.empty()) {
        return g_programPath;
    }
#ifdef __linux__
    std::error_code ec;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        return self.string();
    }
#endif
    return {};
}

std::string ProgramFolder() {
    return NoFileName(ProgramPath());
}

bool FileExist(const std::string& name) {
    bool exists = false;
    std::error_code ec;
    // The file is really opened, so one that exists but may not be read counts as missing.
    if (!name.empty() && !std::filesystem::is_directory(name, ec)) {
        if (std::FILE* f = OpenRegularFile(name).File) {
            exists = true;
            std::fclose(f);
        }
    }
    return exists;
}

// An error while looking, such as a denied parent folder, counts as no folder.
bool DirExist(const std::string& path) {
    const std::string trimmed = CutSurroundingSpaces(path);
    std::error_code ec;
    return !trimmed.empty() && std::filesystem::is_directory(trimmed, ec);
}

int IOCodeFromErrno(int err, int fallback) {
    switch (err) {
    // A call can fail without setting errno; the caller's fallback then keeps the failure from
    // turning into code 0, which means success.
    case 0:
        return fallback;
    case ENOENT:
        return 2;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
        return 3;
    case EMFILE:
    case ENFILE:
        return 4;
    case EACCES:
    case EPERM:
    case EISDIR:
    case EEXIST:
    case ENOTEMPTY:
    case EBUSY:
    case ETXTBSY:
        return 5;
    case EBADF:
        return 6;
    case EXDEV:
        return 17;
    case EIO:
        // The errno does not tell reading from writing, so the caller says which it was through
        // fallback, for instance 100 or 101.
        return fallback;
    case ENOSPC:
    case EFBIG:
#ifdef EDQUOT
    case EDQUOT:
#endif
        return 101;
    case EROFS:
        return 150;
    case ENXIO:
    case ENODEV:
        return 152;
    default:
        return err;
    }
}

std::string IOErrorString(int nr) {
    // These three codes come before the table; the two about limits quote the bounds in force at
    // the time of the call.
    if (nr == IOLineTooLong) {
        const std::size_t bytes = TextLimits().MaxLineBytes;
        // Whole multiples of 1048576 bytes are shown in MB: the default 16777216 gives "16 MB",
        // while a limit of 1000 gives "1000 bytes".
        const std::string size =
            bytes % (1 << 20) == 0 ? std::to_string(bytes >> 20) + " MB" : std::to_string(bytes) + " bytes";
        return "A line is longer than " + size + ": the file is not a data file";
    }
    if (nr == IOUtf32) {
        return "The file is written in UTF-32, an encoding that is not read; save it as UTF-8 or UTF-16";
    }
    if (nr == IOTooManyLines) {
        return "More than " + std::to_string(TextLimits().MaxLines) + " lines: the file is too large";
    }
    const auto& texts = IOTexts();
    if (const auto it = texts.find(nr); it != texts.end()) {
        return it->second;
    }
    return "Error Nr. " + std::to_string(nr) + ":\r\r" + std::system_category().message(nr);
}

// True means failure here, the opposite of TIOStatus, which is true on success.
bool IOError(TFeedback& feedback, const std::string& env, int code) {
    if (code == 0) {
        return false;
    }
    feedback.Error(env + "\r\r" + IOErrorString(code) + ".", "IOError");
    return true;
}

// The fields are filled only after every query has succeeded, so any failure returns the default
// record with Exists false, never a half-filled one. Two failed queries therefore compare equal.
TFileAge FileAge(const std::string& path) {
    TFileAge age;
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    if (ec || !std::filesystem::is_regular_file(status)) {
        return age;
    }
    // The file can vanish after the status check, so each further query has its own error test.
    const auto modified = std::filesystem::last_write_time(path, ec);
    if (ec) {
        return age;
    }
    const auto size = std::filesystem::file_size(path, ec);
    if (ec) {
        return age;
    }
    age.Exists = true;
    age.Modified = modified;
    age.Size = size;
    return age;
}

} // namespace sunvera
