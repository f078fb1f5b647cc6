// The recent files and last folders in "PV.ini".
#include "recentfiles.h"

#include "inifile.h"

#include <algorithm>

namespace sunvera {

namespace {
// Keeps a duplicate-free list of opened files in memory and carries it, with the folders of the
// file dialogs, to and from an ini file. Add sets the order of the list, Write turns that order
// into slot numbers, and Read rebuilds the list by going through the slots from the first. The two
// folder functions keep no state: they work on the collection passed in, whose kinds serve as the
// ini keys.
constexpr const char* RecentSection = "Recent files";
constexpr const char* FoldersSection = "Last folders";
constexpr const char* PVDataWord = "PV data";
constexpr const char* PlantFileWord = "Plant file";

// Slots count from 0 in the code and from 1 in the file: slot 0 of "File" gives "File1".
std::string Key(const char* word, std::size_t slot) {
    return word + std::to_string(slot + 1);
}
} // namespace

void TRecentFiles::Add(const std::string& path, TRecentKind kind) {
    if (path.empty()) {
        return;
    }
    // Removing the older entry first lets the path take the kind given now, and reopening a listed
    // file pushes no other file off a full list.
    Remove(path);
    // Appended and rotated to the front: GCC 12 at -O3 reports a null dereference inside the
    // string move of vector::insert at the front (a false positive that breaks a -Werror build).
    m_items.push_back(TRecentFile{path, kind});
    // Seen from the back, the new entry comes first and is rotated to the far end: a, b, c, new
    // becomes new, a, b, c.
    std::rotate(m_items.rbegin(), m_items.rbegin() + 1, m_items.rend());
    if (m_items.size() > MaxCount) {
        m_items.resize(MaxCount);
    }
}

void TRecentFiles::Remove(const std::string& path) {
    std::erase_if(m_items, [&](const TRecentFile& item) { return item.Path == path; });
}

void TRecentFiles::Read(const TIniFile& ini) {
    m_items.clear();
    for (std::size_t slot = 0; slot < MaxCount; ++slot) {
        const std::string path = ini.ReadString(RecentSection, Key("File", slot).c_str(), "");
        const std::string kind = ini.ReadString(RecentSection, Key("Kind", slot).c_str(), "");
        const bool known = kind == PVDataWord || kind == PlantFileWord;
        // The lowest slot naming a path wins; a later duplicate is skipped together with its kind.
        const bool listed =
            std::any_of(m_items.begin(), m_items.end(), [&](const TRecentFile& item) { return item.Path == path; });
        if (!path.empty() && known && !listed) {
            m_items.push_back({path, kind == PlantFileWord ? TRecentKind::PlantFile : TRecentKind::OwnPVData});
        }
    }
}

void TRecentFiles::Write(TIniFile& ini) const {
    for (std::size_t slot = 0; slot < MaxCount; ++slot) {
        const std::string fileKey = Key("File", slot);
        const std::string kindKey = Key("Kind", slot);
        if (slot < m_items.size()) {
            const TRecentFile& item = m_items[slot];
            ini.WriteString(RecentSection, fileKey.c_str(), item.Path);
            ini.WriteString(RecentSection, kindKey.c_str(),
                            item.Kind == TRecentKind::PlantFile ? PlantFileWord : PVDataWord);
        } else if (!ini.ReadString(RecentSection, fileKey.c_str(), "").empty()) {
            // A slot used before is emptied; one never used is not written at all.
            ini.WriteString(RecentSection, fileKey.c_str(), "");
            ini.WriteString(RecentSection, kindKey.c_str(), "");
        }
    }
}

void ReadLastFolders(const TIniFile& ini, TFolderMemory& folders) {
    for (auto& [kind, folder] : folders) {
        // The folder held so far goes in as the default, and no kinds are added, so the caller
        // must have entered the kinds beforehand.
        folder = ini.ReadString(FoldersSection, kind.c_str(), folder);
    }
}

void WriteLastFolders(TIniFile& ini, const TFolderMemory& folders) {
    for (const auto& [kind, folder] : folders) {
        if (!folder.empty()) {
            ini.WriteString(FoldersSection, kind.c_str(), folder);
        }
    }
}

} // namespace sunvera
