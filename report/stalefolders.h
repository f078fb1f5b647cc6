// The private folders of reports that were killed: named with their process, removed by the next report.
#pragma once

#include <filesystem>
#include <string>

namespace sunvera {

// The start of a report's private folder name; the process id, '-' and six characters of mkdtemp follow.
inline constexpr const char* ReportFolderPrefix = "sunvera-report-";

// The mkdtemp pattern of this process's private folder in temp.
std::string ReportFolderPattern(const std::filesystem::path& temp);

// Removes from temp the private folders of reports that have ended (killed, so that their own clean-up never
// ran): folders of this user, never a link, whose name holds the id of a process that no longer exists.
// Returns how many were removed.
int RemoveFoldersOfEndedReports(const std::filesystem::path& temp);

} // namespace sunvera
