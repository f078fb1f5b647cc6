// Files opened for writing so that a name planted as a link, pipe, device or another user's file is never
// written through.
#pragma once

#include <cstdio>
#include <string>

namespace sunvera {

// A file opened for appending, or null with the reason: the system's error number, or NotOwnRegular when the
// name holds a link, a folder, a pipe, a device or a file of another user.
struct TAppendFile {
    std::FILE* File = nullptr;
    int Error = 0;
    bool NotOwnRegular = false;
};
// Opens path for appending, creating it (0644 less the umask) when missing. A link of that name is never
// followed, a pipe never waited for, and only a regular file of this user is written to.
TAppendFile OpenForAppend(const std::string& path);

// Writes f's buffer and the file's data to the disk; false with errno set when that fails.
bool FlushToDisk(std::FILE* f);
// Whether path (a link not followed) still names the very file that f is open on.
bool NameHoldsFile(const std::string& path, std::FILE* f);

} // namespace sunvera
