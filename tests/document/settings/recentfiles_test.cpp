// The recent files of the File menu as kept in "PV.ini".
#include "inifile.h"
#include "recentfiles.h"

#include "program_run.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace sunvera;

// Drives the recent files list through repeated additions, a removal and two rounds through an ini
// file. Items() gives the order the list keeps, while the ini keys show how Write lays the entries
// out in numbered slots. Read must then rebuild the same list from those slots.
TEST(TRecentFiles, KeepsEightNewestFirstAndEachPathOnce) {
    TRecentFiles recent;
    for (int i = 1; i <= 10; ++i) {
        recent.Add("/data/" + std::to_string(i) + ".csv", TRecentKind::OwnPVData);
    }
    // The ten additions leave 10 down to 3. Adding 5 again moves it to the front and drops
    // nothing, so 3 stays last.
    recent.Add("/data/5.csv", TRecentKind::OwnPVData);
    std::vector<std::string> paths;
    for (const TRecentFile& file : recent.Items()) {
        paths.push_back(file.Path);
    }
    EXPECT_EQ(paths, (std::vector<std::string>{"/data/5.csv", "/data/10.csv", "/data/9.csv", "/data/8.csv",
                                               "/data/7.csv", "/data/6.csv", "/data/4.csv", "/data/3.csv"}));
}

TEST(TRecentFiles, WritesOnlyTheSlotsItUsesAndEmptiesThoseNoLongerUsed) {
    const TTestFolder folder("sunvera-recentfiles-test");
    const std::string path = (folder.Path() / "PV.ini").string();
    // Pinned stands in the same section but is no slot, so Write must leave it alone.
    WriteText(path, "[Recent files]\nPinned=keep me\n");
    TRecentFiles recent;
    recent.Add("/data/a.pv", TRecentKind::PlantFile);
    recent.Add("/data/b.csv", TRecentKind::OwnPVData);
    {
        TIniFile ini(path);
        recent.Write(ini);
        ASSERT_EQ(ini.UpdateFile(), 0);
    }
    recent.Remove("/data/a.pv");
    {
        TIniFile ini(path);
        recent.Write(ini);
        ASSERT_EQ(ini.UpdateFile(), 0);
    }
    const TIniFile ini(path);
    EXPECT_EQ(ini.ReadString("Recent files", "File1", ""), "/data/b.csv");
    EXPECT_EQ(ini.ReadString("Recent files", "Kind1", ""), "PV data");
    // File2 held b.csv before the removal. It is now present but empty, whereas the unused File3
    // still falls back to the default.
    EXPECT_EQ(ini.ReadString("Recent files", "File2", "absent"), "");
    EXPECT_EQ(ini.ReadString("Recent files", "File3", "absent"), "absent");
    EXPECT_EQ(ini.ReadString("Recent files", "Pinned", ""), "keep me");
    TRecentFiles read;
    read.Read(ini);
    ASSERT_EQ(read.Items().size(), 1u);
    EXPECT_EQ(read.Items()[0].Path, "/data/b.csv");
}
