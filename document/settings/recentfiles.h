// The files opened last (own PV data and plant files) and the folders last used by the file
// dialogs, as kept in "PV.ini" in sections of their own.
#pragma once

#include "foldermemory.h"

#include <cstddef>
#include <string>
#include <vector>

namespace sunvera {

class TIniFile;

enum class TRecentKind { OwnPVData, PlantFile };

struct TRecentFile {
    std::string Path;
    TRecentKind Kind = TRecentKind::OwnPVData;
};

// The last eight files, newest first; a path is listed once.
class TRecentFiles {
public:
    static constexpr std::size_t MaxCount = 8;

    // Puts path first (an older entry of the same path goes), dropping the oldest beyond eight.
    void Add(const std::string& path, TRecentKind kind);
    void Remove(const std::string& path);
    const std::vector<TRecentFile>& Items() const { return m_items; }

    // Section "Recent files": "File1" … "File8" with the paths and "Kind1" … "Kind8" with
    // "PV data" or "Plant file". Empty or unknown entries are skipped; Write empties the slots no
    // longer used (and writes none it never used) and leaves every other key of the file alone.
    void Read(const TIniFile& ini);
    void Write(TIniFile& ini) const;

private:
    std::vector<TRecentFile> m_items;
};

// Section "Last folders": one key per dialog kind whose value is the folder. Read looks up the
// kinds already in folders; Write skips kinds without a folder. Keys of other kinds stay in the file.
void ReadLastFolders(const TIniFile& ini, TFolderMemory& folders);
void WriteLastFolders(TIniFile& ini, const TFolderMemory& folders);

} // namespace sunvera
