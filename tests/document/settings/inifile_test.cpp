// The settings file's bounds: a file far larger than settings can be is neither read nor replaced.
#include "inifile.h"

#include "program_run.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

using namespace sunvera;

namespace fs = std::filesystem;

TEST(TIniFile, AFileLargerThanSettingsCanBeIsNotReadNorReplaced) {
    const TTestFolder folder("sunvera-inifile");
    const fs::path path = folder.Path() / "PV.ini";
    WriteText(path, "[PV]\nPV Peak Power=5.4\n");
    EXPECT_EQ(TIniFile(path.string()).ReadString("PV", "PV Peak Power", ""), "5.4");
    fs::resize_file(path, std::uintmax_t{1} << 40); // a terabyte, sparse
    TIniFile ini(path.string());
    EXPECT_EQ(ini.ReadError(), EFBIG);
    EXPECT_EQ(ini.ReadString("PV", "PV Peak Power", "none"), "none");
    ini.WriteString("PV", "PV Peak Power", "6");
    EXPECT_EQ(ini.UpdateFile(), EFBIG);
    EXPECT_EQ(fs::file_size(path), std::uintmax_t{1} << 40) << "left as it was";
}
