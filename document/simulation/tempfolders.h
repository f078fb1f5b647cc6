// Plenwick's stale temporary folders: "_MEI" followed by digits in the user's temporary folder,
// found and deleted without ever following a symbolic link.
#pragma once

#include "My/datetime.h"
#include "My/files.h"

#include <string>
#include <vector>

namespace sunvera {

// One folder offered for deletion.
struct TTempFolder {
    std::string Path;    // full path, platform separators
    bool Recent = false; // modified after the program started
};

// The user's temporary folder with its trailing separator: on Windows the home folder followed by
// "AppData\Local\Temp\", elsewhere the platform's temporary folder.
std::string DefaultTempFolder();

// True when name is "_MEI" followed by a 32-bit signed integer ("_MEI123", "_MEI-5"; not "_MEIabc").
bool IsTempFolderName(const std::string& name);

// The entries of folder (with trailing separator) whose name qualifies and which are real folders of
// the current user; a symbolic link, whatever it points to, never is one. In the order the file system
// lists them; Recent when the folder was modified later than startTime (local date-time). A folder that
// cannot be listed gives none.
std::vector<TTempFolder> FindStaleTempFolders(const std::string& folder, sunvera::TDateTime startTime);

// Deletes the folder with all its content; links inside are removed, never followed. The I/O code of
// a failure, 0 on success.
sunvera::TIOStatus DeleteTempFolder(const std::string& path);

} // namespace sunvera
