// Tests of the settings object and its two kinds of file.
#include "options.h"

#include "My/datetime.h"
#include "My/files.h"
#include "recording_messages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <locale>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#if defined(__unix__) || defined(__APPLE__)
#include <csignal>
#include <sys/resource.h>
#endif

using namespace sunvera;

namespace fs = std::filesystem;

namespace {

// Binary mode returns the bytes as they are on disk, NUL and carriage return included, so texts
// can be compared before and after a save. A file that cannot be opened gives an empty string.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Replaces the whole content of the file. Binary mode is needed for the UTF-16 and NUL cases, and
// the stream closes on return, so the text is on file before the caller loads it.
void WriteFile(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
}

// The search goes on behind the inserted text; otherwise a replacement that contains what it
// replaces, such as a NUL followed by "[Place]" for "[Place]", would be found again without end.
// The text looked for must not be empty.
std::string Replace(std::string s, const std::string& what, const std::string& with) {
    for (std::size_t p = s.find(what); p != std::string::npos; p = s.find(what, p + with.size())) {
        s.replace(p, what.size(), with);
    }
    return s;
}

// The non-empty lines of an INI text, which carry its sections and keys in order.
std::vector<std::string> IniLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    // Lines are split at the line feed alone, so a carriage return stays at the end of its line
    // and makes it differ from the same line without one.
    for (std::string line; std::getline(in, line);) {
        if (!line.empty()) {
            lines.push_back(line);
        }
    }
    return lines;
}

// Compares whole lines, so "PV Peak Power=12" is not found in "PV Peak Power=12.5". The section a
// key stands in is not looked at.
bool HasLine(const std::string& text, const std::string& line) {
    const auto lines = IniLines(text);
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

std::string DataFile(const std::string& name) {
    return std::string(TEST_DATA_DIR) + "/settings/" + name;
}

// A fresh program folder in the temporary folder; the program file is "Sunvera" in it.
class TOptionsFiles : public ::testing::Test {
protected:
    // mkdtemp fills in the X's in place, which is why the pattern is a string of its own. Each
    // test so gets its own folder, and setting the program path there makes "PV.ini" and the
    // default paths fall into it.
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "sunvera-options-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_folder = pattern;
        // Only the path is set and no program file is created, so after a save "PV.ini" can be the
        // one entry in the folder, as several tests count.
        SetProgramPath((m_folder / "Sunvera").string());
    }
    // The owner's rights are added first because entries cannot be removed from a folder without
    // write permission. Errors go into ec, so a failed clean-up does not throw.
    void TearDown() override {
        std::error_code ec;
        fs::permissions(m_folder, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(m_folder, ec);
        SetProgramPath("");
    }
    fs::path Folder() const { return m_folder; }
    fs::path IniPath() const { return m_folder / "PV.ini"; }

    fs::path m_folder;
    // Collects the messages of a whole test. They add up over several loads and saves until Clear
    // is called, which matters wherever a test loops over cases.
    TRecordingMessages m_messages;
};

} // namespace

TEST_F(TOptionsFiles, FreshStartTakesEveryDefaultAndClosingWritesACompleteFile) {
    TOptions o;
    o.LoadFromIniFile(m_messages);
    EXPECT_EQ(o.Longitude, 13.581);
    EXPECT_EQ(o.Latitude, 59.4062);
    EXPECT_EQ(o.PVAzimuth, 202);
    EXPECT_EQ(o.PVTilt, 34);
    EXPECT_EQ(o.PVPeakPower, 12);
    EXPECT_EQ(o.PVType, 3);
    EXPECT_EQ(o.InverterEfficiency, 96);
    EXPECT_EQ(o.MaxInverterPower, 10);
    EXPECT_EQ(o.Temperature, 20);
    EXPECT_EQ(o.WindSpeed, 3);
    EXPECT_TRUE(o.PVDataFileUnitkW);
    EXPECT_EQ(o.PVDataTimeZone, 1);
    EXPECT_TRUE(o.PVDataDaylightSaving);
    EXPECT_EQ(o.OwnPVDataPath, Folder().string());
    EXPECT_EQ(o.PVSettingsPath, Folder().string());
    EXPECT_EQ(o.OwnPVDate, Date());
    EXPECT_EQ(o.SimulatedPVDate, Date());
    EXPECT_EQ(o.ColumnMeaning[0][1], 1);
    EXPECT_EQ(o.ColumnMeaning[6][6], 1);
    // With no "PV.ini" in the folder the load is still silent: a missing file is a normal first
    // start and no error.
    EXPECT_TRUE(m_messages.Messages.empty());

    ASSERT_TRUE(o.SaveToIniFile(m_messages));
    // The expected file holds marks for the two things that depend on the run: the temporary
    // folder and the current day, written as a whole day number. Blank lines are left out of the
    // comparison, but the order of sections and keys counts.
    std::string expected = ReadFile(DataFile("pv_ini_defaults.ini"));
    expected = Replace(expected, "@FOLDER@", Folder().string());
    expected = Replace(expected, "@TODAY@", std::to_string(static_cast<long>(Date())));
    EXPECT_EQ(IniLines(ReadFile(IniPath())), IniLines(expected));
    EXPECT_EQ(std::distance(fs::directory_iterator(Folder()), fs::directory_iterator()), 1) << "no temporary file left";
}

TEST_F(TOptionsFiles, WritingKeepsForeignSectionsKeysAndComments) {
    fs::copy_file(DataFile("pv_ini_foreign_keys.ini"), IniPath());
    TOptions o;
    o.LoadFromIniFile(m_messages);
    EXPECT_EQ(o.Year, 2019);
    EXPECT_EQ(o.Minute, 30);
    EXPECT_EQ(o.Latitude, 47.25);
    EXPECT_EQ(o.PVPeakPower, 8.4);
    EXPECT_EQ(o.PVType, 2);
    EXPECT_EQ(o.PVTilt, 34) << "a missing key takes its default";

    // One scalar and one array element are changed, so the save has to rewrite two existing or new
    // keys among lines it must carry over untouched.
    o.PVPeakPower = 9.75;
    o.ColumnMeaning[1][3] = 10;
    ASSERT_TRUE(o.SaveToIniFile(m_messages));
    const std::string text = ReadFile(IniPath());
    // The last two lines are the values changed above; the others come from the copied file,
    // comments included, and must survive the rewriting.
    for (const char* line :
         {"; settings of an earlier version, with keys this version does not know", "Legacy Key=keep me",
          "[Old Section]", "Anything=goes here", "Second=2", "; the peak power of the roof plant", "Retired Switch=1",
          "PV Peak Power=9.75", "Meaning Type 1 file column 3=10"}) {
        EXPECT_TRUE(HasLine(text, line)) << line;
    }

    // A second object reads the saved file, so the values cannot come from memory. Column 2 beside
    // the changed column 3 must still be 1, which shows that the indexes in the key names are not
    // shifted.
    TOptions again;
    again.LoadFromIniFile(m_messages);
    EXPECT_EQ(again.PVPeakPower, 9.75);
    EXPECT_EQ(again.Year, 2019);
    EXPECT_EQ(again.ColumnMeaning[1][3], 10);
    EXPECT_EQ(again.ColumnMeaning[1][2], 1);
}

// Each bad value falls back on its own, and the values around it are still read. No message is
// expected here, not even for the module type outside 1 to 4, whereas
// OutOfRangeValuesKeepTheirDefaultsWithThePanelsMessages expects one for each value it refuses.
TEST_F(TOptionsFiles, ValuesOfTheWrongFormReadAsTheirDefaults) {
    fs::copy_file(DataFile("pv_ini_wrong_forms.ini"), IniPath());
    TOptions o;
    o.LoadFromIniFile(m_messages);
    EXPECT_EQ(o.Year, 2006) << "beyond 16 bits";
    EXPECT_EQ(o.Month, 8) << "negative";
    EXPECT_EQ(o.Day, 6) << "not whole";
    EXPECT_EQ(o.Longitude, 13.581) << "decimal comma";
    EXPECT_EQ(o.Latitude, 59.4062) << "nan";
    EXPECT_EQ(o.Altitude, 0) << "inf";
    EXPECT_EQ(o.PVAzimuth, 202);
    EXPECT_EQ(o.PVTilt, 12.5) << "a leading plus is a sign";
    EXPECT_EQ(o.PVPeakPower, 12) << "empty";
    EXPECT_EQ(o.PVType, 3) << "outside 1 to 4";
    EXPECT_EQ(o.PVTemperatureCoefficient, -0.3);
    EXPECT_EQ(o.OwnPVDataColumn, 1) << "beyond 32 bits";
    // A Boolean goes by its first character: 1 is true and any other text is false instead of the
    // default. Only an empty one is treated as if the key were missing.
    EXPECT_FALSE(o.PVDataFileUnitkW) << "a Boolean not beginning with 1";
    EXPECT_TRUE(o.UseIAM) << "an empty Boolean";
    EXPECT_TRUE(o.UseGTI) << "begins with 1";
    EXPECT_EQ(o.PVDataTimeZone, 2);
    EXPECT_EQ(o.TemperatureDataTimeZone, 0);
    EXPECT_EQ(o.ModuleTemperatureDataTimeZone, 1) << "hex";
    EXPECT_FALSE(o.PVDataDaylightSaving);
    EXPECT_FALSE(o.TemperatureDataDaylightSaving) << "true does not begin with 1";
    EXPECT_EQ(o.MinTimeSteps, 30);
    EXPECT_EQ(o.OwnPVDate, Date()) << "out of range";
    EXPECT_TRUE(m_messages.Messages.empty());
}

TEST_F(TOptionsFiles, RealsKeepTheDecimalPointUnderADecimalCommaLocale) {
    // Copied into a string because later setlocale calls may overwrite the text behind the
    // returned pointer.
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    std::locale previousGlobal;
    try {
        // Constructing the named locale throws if the system does not have it. Nothing has been
        // changed by then, so the test can be skipped without restoring anything.
        previousGlobal = std::locale::global(std::locale("de_DE.UTF-8"));
    } catch (const std::runtime_error&) {
        GTEST_SKIP() << "locale de_DE.UTF-8 is not installed";
    }
    std::setlocale(LC_ALL, "de_DE.UTF-8");
    char check[16];
    // Proves that the C functions now write a comma. Without this check the test could pass on a
    // system where the switch had no effect.
    std::snprintf(check, sizeof check, "%.1f", 1.5);
    EXPECT_STREQ(check, "1,5") << "the locale is in effect";

    TOptions o;
    o.LoadFromIniFile(m_messages);
    // The values cover a plain fraction, a negative one, a date with a time of day and a number
    // small enough to invite an exponent. All are compared for equality after the round trip, so
    // no digit may be lost.
    o.Longitude = 8.6821;
    o.PVTemperatureCoefficient = -0.35;
    o.OwnPVDate = 45000.25;
    o.Albedo = 1.5e-7;
    const bool saved = o.SaveToIniFile(m_messages);
    TOptions again;
    again.LoadFromIniFile(m_messages);

    // Both locales are restored before the first ASSERT after the switch, which would leave the
    // test at once and pass the decimal comma on to later tests. The C locale comes last because
    // std::locale::global can change it too.
    std::locale::global(previousGlobal);
    std::setlocale(LC_ALL, previous.c_str());
    ASSERT_TRUE(saved);
    const std::string text = ReadFile(IniPath());
    EXPECT_TRUE(HasLine(text, "Longitude=8.6821"));
    EXPECT_TRUE(HasLine(text, "PV Temperature Coefficient=-0.35"));
    EXPECT_TRUE(HasLine(text, "Own PV Date=45000.25"));
    EXPECT_EQ(again.Longitude, 8.6821);
    EXPECT_EQ(again.PVTemperatureCoefficient, -0.35);
    EXPECT_EQ(again.OwnPVDate, 45000.25);
    EXPECT_EQ(again.Albedo, 1.5e-7);
}

TEST_F(TOptionsFiles, PVFilesCarryThePlantDescriptionOnly) {
    TOptions o;
    o.LoadFromIniFile(m_messages);
    // Everything set here differs from its default, so the load further down shows for each value
    // whether it came from the file, fell back to the default or was left alone.
    o.Year = 2021;
    o.SimplifyDataColumn = 5;
    o.SimplifyDataTimeShift = -2;
    o.GHI_Correction_Type = 3;
    o.PVSettingsPath = "/somewhere/plant.pv";
    o.PVAzimuth = 180.5;
    o.PVType = 4;
    o.ColumnMeaning[4][6] = 9;
    const fs::path pv = Folder() / "roof.pv";
    ASSERT_TRUE(o.SaveToPVFile(pv.string(), m_messages));
    const std::string text = ReadFile(pv);
    for (const char* absent : {"[Time]", "[Extra]", "GHI Correction Type", "PV Settings Path"}) {
        EXPECT_EQ(text.find(absent), std::string::npos) << absent;
    }
    EXPECT_TRUE(HasLine(text, "PV Azimuth=180.5"));
    EXPECT_TRUE(HasLine(text, "Meaning Type 4 file column 6=9"));

    // Overwritten so that the 180.5 expected next can only come from the file.
    o.PVAzimuth = 0;
    o.LoadFromPVFile(pv.string(), m_messages);
    EXPECT_EQ(o.PVAzimuth, 180.5);
    EXPECT_EQ(o.PVType, 4);
    EXPECT_EQ(o.ColumnMeaning[4][6], 9);
    // The object still held 2021 for the year, and 5 and -2 for the simplify settings.
    // SaveToPVFile wrote none of these keys, but LoadFromPVFile does look for them and, finding
    // nothing, puts the defaults in place.
    EXPECT_EQ(o.Year, 2006) << "read-only keys fall back to their defaults";
    EXPECT_EQ(o.Month, 8);
    EXPECT_EQ(o.Day, 6);
    EXPECT_EQ(o.Hour, 6);
    EXPECT_EQ(o.Minute, 0);
    EXPECT_EQ(o.SimplifyDataColumn, 2);
    EXPECT_EQ(o.SimplifyDataTimeShift, 0);
    // Unlike the keys above, these two are not looked for at all, so the object keeps the 3 and
    // the path set before the load.
    EXPECT_EQ(o.GHI_Correction_Type, 3) << "not read from .pv files";
    EXPECT_EQ(o.PVSettingsPath, "/somewhere/plant.pv") << "not read from .pv files";
}

TEST_F(TOptionsFiles, SavingIntoAnExistingFileKeepsItsTimeSection) {
    const fs::path pv = Folder() / "old.pv";
    fs::copy_file(DataFile("pv_ini_foreign_keys.ini"), pv);
    TOptions o;
    // There is no "PV.ini" in this test, so the object holds the defaults, among them a peak power
    // of 12 that has to replace the 8.4 in the copied file.
    o.LoadFromIniFile(m_messages);
    // This year must not reach the file: a .pv save leaves the time keys alone, so the 2019
    // already there stays.
    o.Year = 1999;
    ASSERT_TRUE(o.SaveToPVFile(pv.string(), m_messages));
    const std::string text = ReadFile(pv);
    EXPECT_TRUE(HasLine(text, "Year=2019"));
    EXPECT_TRUE(HasLine(text, "Minute=30"));
    EXPECT_TRUE(HasLine(text, "Legacy Key=keep me"));
    EXPECT_TRUE(HasLine(text, "Anything=goes here"));
    EXPECT_TRUE(HasLine(text, "PV Peak Power=12"));
}

// A module type that is missing, outside 1 to 4 or no number becomes 3 when read from "PV.ini" but
// 1 when read as a .pv file. The last case, a valid 4, reads the same both ways.
TEST_F(TOptionsFiles, MissingModuleTypeDefaultsDifferByFileKind) {
    struct TCase {
        const char* Text;
        int32_t IniType;
        int32_t PVType;
    } const cases[] = {
        {"[PV]\nPV Peak Power=5\n", 3, 1}, {"[PV]\nPV type=5\n", 3, 1}, {"[PV]\nPV type=-1\n", 3, 1},
        {"[PV]\nPV type=four\n", 3, 1},    {"[PV]\nPV type=4\n", 4, 4},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Text);
        WriteFile(IniPath(), c.Text);
        TOptions o;
        o.LoadFromIniFile(m_messages);
        EXPECT_EQ(o.PVType, c.IniType);
        // Set to a value that neither kind of load gives, so a load that left the type untouched
        // would be noticed. The same file is then read as a .pv file.
        o.PVType = 0;
        o.LoadFromPVFile(IniPath().string(), m_messages);
        EXPECT_EQ(o.PVType, c.PVType);
    }
}

TEST_F(TOptionsFiles, MissingPVFileReadsAsEmpty) {
    TOptions o;
    // Both start values differ from what a .pv load falls back to, 13.581 and 1. Type 3 is the
    // fallback of "PV.ini", so keeping it would show the wrong set of defaults.
    o.Longitude = 1;
    o.PVType = 3;
    o.LoadFromPVFile((Folder() / "nothing.pv").string(), m_messages);
    EXPECT_EQ(o.Longitude, 13.581);
    EXPECT_EQ(o.PVType, 1);
    EXPECT_EQ(o.InverterEfficiencyCurvePath, Folder().string());
    EXPECT_EQ(o.ColumnMeaning[3][2], 1);
    EXPECT_TRUE(m_messages.Messages.empty());
    // Loading must not create the file it did not find.
    EXPECT_FALSE(fs::exists(Folder() / "nothing.pv"));
}

TEST_F(TOptionsFiles, LineBreaksInATextCannotStartANewKey) {
    TOptions o;
    o.LoadFromIniFile(m_messages);
    // Written as it is, the part behind the break would become a line "PV type=1" of its own and
    // could change the module type. The save turns the break into a space, so the text reads back
    // on one line and the type stays 3.
    o.OwnPVDataPath = "/data/pv.csv\nPV type=1";
    ASSERT_TRUE(o.SaveToIniFile(m_messages));
    TOptions again;
    again.LoadFromIniFile(m_messages);
    EXPECT_EQ(again.PVType, 3);
    EXPECT_EQ(again.OwnPVDataPath, "/data/pv.csv PV type=1");
}

#if defined(__unix__) || defined(__APPLE__)
TEST_F(TOptionsFiles, AFailedWriteLeavesTheOldFileWholeAndShowsTheError) {
    fs::copy_file(DataFile("pv_ini_foreign_keys.ini"), IniPath());
    const std::string before = ReadFile(IniPath());
    TOptions o;
    o.LoadFromIniFile(m_messages);
    o.PVPeakPower = 99;

    // A file size limit makes every write beyond 200 bytes fail as on a full disk.
    rlimit previous{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &previous), 0);
    // By default this signal ends the process when a write passes the limit. Ignored, it lets the
    // write return an error, which is the case to be tested.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = previous;
    // Only the soft limit is lowered. The hard limit stays, so the process may raise the soft one
    // again afterwards without special rights.
    small.rlim_cur = 200;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool saved = o.SaveToIniFile(m_messages);
    // The limit holds for the whole process, so it is lifted before any check can write output or
    // leave the test.
    setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_FALSE(saved);
    EXPECT_EQ(ReadFile(IniPath()), before);
    EXPECT_EQ(std::distance(fs::directory_iterator(Folder()), fs::directory_iterator()), 1) << "no temporary file left";
    ASSERT_EQ(m_messages.Messages.size(), 1u);
    EXPECT_EQ(m_messages.Messages[0].Title, "IOError");
    // rfind with position 0 tests only the beginning of the text; the reason after the path is
    // left open.
    EXPECT_EQ(m_messages.Messages[0].Text.rfind("Writing to file\r\r" + IniPath().string() + "\r\r", 0), 0u)
        << m_messages.Messages[0].Text;
}
#endif

TEST_F(TOptionsFiles, AFileThatCouldNotBeReadIsNeverReplaced) {
    // A folder in the place of the file exists but cannot be read as one. The file inside it shows
    // afterwards that the folder was not emptied or replaced.
    fs::create_directory(IniPath());
    WriteFile(IniPath() / "inside", "x");
    TOptions o;
    o.LoadFromIniFile(m_messages);
    EXPECT_EQ(o.Longitude, 13.581);
    EXPECT_TRUE(m_messages.Messages.empty()) << "reading reports nothing";
    // The load stayed silent and left usable defaults, but writing them would lose whatever could
    // not be read. So the save has to refuse and give the one message.
    EXPECT_FALSE(o.SaveToIniFile(m_messages));
    EXPECT_TRUE(fs::is_directory(IniPath()));
    EXPECT_EQ(ReadFile(IniPath() / "inside"), "x");
    ASSERT_EQ(m_messages.Messages.size(), 1u);
    EXPECT_EQ(m_messages.Messages[0].Title, "IOError");
}

// A settings file saved as UTF-16 (either byte order) or holding a NUL byte reads every key, and the next
// save keeps its foreign section.
TEST_F(TOptionsFiles, UTF16AndNULBytesDoNotLoseKeys) {
    const std::string text = "[Foreign]\r\nOwn=kept\r\n[Place]\r\nLongitude=7.5\r\n[PV]\r\nPVTilt=12\r\n";
    // Encodes the plain ASCII text by putting a zero byte before or after each character, behind
    // the byte order mark. The braces build a string of two characters, which keeps the zero byte.
    auto utf16 = [&](bool bigEndian) {
        std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
        for (char c : text) {
            bytes += bigEndian ? std::string{'\0', c} : std::string{c, '\0'};
        }
        return bytes;
    };
    const struct {
        const char* Name;
        std::string Bytes;
    } cases[] = {
        {"UTF-16 little endian", utf16(false)},
        {"UTF-16 big endian", utf16(true)},
        {"NUL byte", Replace(text, "[Place]", std::string("\0[Place]", 8))},
        {"NUL byte in a value", Replace(text, "Own=kept", std::string("Own=kept\0", 9))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        WriteFile(IniPath(), c.Bytes);
        TOptions o;
        o.LoadFromIniFile(m_messages);
        EXPECT_EQ(o.Longitude, 7.5);
        EXPECT_EQ(o.PVTilt, 12);
        EXPECT_TRUE(o.SaveToIniFile(m_messages));
        const std::string saved = ReadFile(IniPath());
        // HasLine needs exact lines, so these checks also ask that the saved text is no longer
        // UTF-16, that the carriage returns are gone and that the NUL after "kept" has been
        // dropped.
        EXPECT_TRUE(HasLine(saved, "[Foreign]")) << saved;
        EXPECT_TRUE(HasLine(saved, "Own=kept")) << saved;
        EXPECT_TRUE(HasLine(saved, "Longitude=7.5")) << saved;
    }
}

// A save left by a crash leaves temporary files beside "PV.ini": stale ones of this user are taken
// over, one in use (just written) and a link are left alone.
TEST_F(TOptionsFiles, StaleTemporariesAreTakenOver) {
    // Five minutes back has to count as stale, while a file written just before the save has to
    // count as in use.
    const auto old = fs::file_time_type::clock::now() - std::chrono::minutes(5);
    for (int i = 0; i < 100; ++i) {
        // The names run from "PV.ini.tmp" over "PV.ini.1.tmp" to "PV.ini.99.tmp". One entry left
        // after the save means that all 100 are gone.
        const fs::path temporary = Folder() / (i == 0 ? "PV.ini.tmp" : "PV.ini." + std::to_string(i) + ".tmp");
        WriteFile(temporary, "half");
        fs::last_write_time(temporary, old);
    }
    TOptions o;
    o.LoadFromIniFile(m_messages);
    EXPECT_TRUE(o.SaveToIniFile(m_messages));
    EXPECT_TRUE(HasLine(ReadFile(IniPath()), "Longitude=13.581"));
    EXPECT_EQ(std::distance(fs::directory_iterator(Folder()), fs::directory_iterator()), 1) << "stale ones removed";
    EXPECT_TRUE(m_messages.Messages.empty());

    WriteFile(Folder() / "PV.ini.tmp", "in use");
    // The link points to a file that does not exist. A save that wrote through it would create
    // "elsewhere.txt", so its absence below shows that the link was not followed.
    fs::create_symlink(Folder() / "elsewhere.txt", Folder() / "PV.ini.1.tmp");
    fs::last_write_time(Folder() / "PV.ini.tmp", fs::file_time_type::clock::now());
    // Both names are taken this time, and the save still has to succeed without touching either.
    EXPECT_TRUE(o.SaveToIniFile(m_messages));
    EXPECT_EQ(ReadFile(Folder() / "PV.ini.tmp"), "in use");
    EXPECT_TRUE(fs::is_symlink(Folder() / "PV.ini.1.tmp"));
    EXPECT_FALSE(fs::exists(Folder() / "elsewhere.txt"));
}

// A read-only "PV.ini" or ".pv" file is never replaced; the message says it is read-only.
TEST_F(TOptionsFiles, AReadOnlyFileIsNotReplaced) {
    fs::copy_file(DataFile("pv_ini_foreign_keys.ini"), IniPath());
    const std::string before = ReadFile(IniPath());
    // The folder itself stays writable, so on POSIX systems a new file could still be renamed over
    // this one. The save therefore has to look at the permissions of the file, not only at whether
    // writing works.
    fs::permissions(IniPath(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    TOptions o;
    o.LoadFromIniFile(m_messages);
    o.PVPeakPower = 99;
    EXPECT_FALSE(o.SaveToIniFile(m_messages));
    // The same file is saved the other way as well, which makes two messages in all.
    EXPECT_FALSE(o.SaveToPVFile(IniPath().string(), m_messages));
    EXPECT_EQ(ReadFile(IniPath()), before);
    ASSERT_EQ(m_messages.Messages.size(), 2u);
    EXPECT_EQ(m_messages.Messages[0].Title, "IOError");
    EXPECT_EQ(m_messages.Messages[0].Text,
              "Writing to file\r\r" + IniPath().string() + "\r\rThe file is read-only and has been left as it is.");
}

// Values a panel would refuse are refused when read from "PV.ini" or a ".pv" file too: the panel's
// message for each, and the default kept; accepted values next to them are read as usual.
TEST_F(TOptionsFiles, OutOfRangeValuesKeepTheirDefaultsWithThePanelsMessages) {
    // 1E308 is a valid finite number and so is refused for its range, not its form. The albedo and
    // the wind speed zone are acceptable neighbours that must still be read.
    const std::string text = "[Place]\nLatitude=123\n"
                             "[PV]\nPV Peak Power=-5\nPVTilt=720\nInverter Efficiency=1E308\nAlbedo=0.5\n"
                             "[Time Formats]\nPV Data Time Zone=9999\nWind Speed Data Time Zone=-3\n"
                             "[Import]\nMin Time Steps=-1\n";
    // The lists are compared as a whole, so the order counts too: the tilt comes before the peak
    // power although the file has them the other way round.
    const std::vector<std::string> messages = {
        "Latitude must be a real value between -90 and 90.",
        "PV tilt must be a real value between 0 and 90.",
        "PV Peak Power must be a real value > 0.",
        "Own PV Time Zone must be an integer.",
        "Inverter Efficiency must be a real value between 0 and 100.",
        "Min Time Steps  must be an integer number >= 0.",
    };
    for (const bool pvFile : {false, true}) {
        SCOPED_TRACE(pvFile ? ".pv" : "PV.ini");
        // The recorder is shared by both rounds; without clearing it the second would also hold
        // the messages of the first.
        m_messages.Clear();
        const fs::path path = pvFile ? Folder() / "plant.pv" : IniPath();
        WriteFile(path, text);
        TOptions o;
        if (pvFile) {
            o.LoadFromPVFile(path.string(), m_messages);
        } else {
            o.LoadFromIniFile(m_messages);
        }
        EXPECT_EQ(o.Latitude, 59.4062);
        EXPECT_EQ(o.PVPeakPower, 12);
        EXPECT_EQ(o.PVTilt, 34);
        EXPECT_EQ(o.InverterEfficiency, 96);
        EXPECT_EQ(o.PVDataTimeZone, 1);
        EXPECT_EQ(o.MinTimeSteps, 0);
        EXPECT_EQ(o.Albedo, 0.5);
        EXPECT_EQ(o.WindSpeedDataTimeZone, -3);
        EXPECT_EQ(m_messages.TextsOf(TMessageKind::Error), messages);
    }
}

TEST_F(TOptionsFiles, PVFilesCarryTheMonthlyLinkeTurbidity) {
    TOptions o;
    o.LoadFromIniFile(m_messages);
    EXPECT_EQ(o.LinkeTurbidity[0], 3.0);
    EXPECT_EQ(o.LinkeTurbidity[11], 3.0);
    // The array counts from 0 and the keys from 1, so element 0 is written as "Linke Turbidity 1"
    // and element 6 as "Linke Turbidity 7".
    o.LinkeTurbidity[0] = 2.1;
    o.LinkeTurbidity[6] = 3.75;
    const fs::path pv = Folder() / "dry.pv";
    ASSERT_TRUE(o.SaveToPVFile(pv.string(), m_messages));
    const std::string text = ReadFile(pv);
    EXPECT_TRUE(HasLine(text, "Linke Turbidity 1=2.1"));
    EXPECT_TRUE(HasLine(text, "Linke Turbidity 7=3.75"));
    EXPECT_TRUE(HasLine(text, "Linke Turbidity 12=3"));

    TOptions read;
    read.LoadFromPVFile(pv.string(), m_messages);
    EXPECT_EQ(read.LinkeTurbidity[0], 2.1);
    EXPECT_EQ(read.LinkeTurbidity[6], 3.75);
    EXPECT_EQ(read.LinkeTurbidity[1], 3.0);

    TOptions old;
    old.LoadFromPVFile(DataFile("pv_ini_foreign_keys.ini"), m_messages);
    for (const double t : old.LinkeTurbidity) {
        EXPECT_EQ(t, 3.0) << "a file without the keys keeps the default";
    }

    // Of the four values, 42 and 0.5 lie outside 1 to 10 and give a message each, 0 is accepted
    // and kept as 0, and nan falls back silently as a wrong form. That makes exactly two messages.
    WriteFile(pv, "[PV]\nLinke Turbidity 2=0\nLinke Turbidity 3=42\nLinke Turbidity 4=0.5\nLinke Turbidity 5=nan\n");
    m_messages.Clear();
    TOptions odd;
    odd.LoadFromPVFile(pv.string(), m_messages);
    EXPECT_EQ(odd.LinkeTurbidity[1], 0) << "0 stands for the default";
    EXPECT_EQ(odd.LinkeTurbidity[2], 3.0);
    EXPECT_EQ(odd.LinkeTurbidity[3], 3.0);
    EXPECT_EQ(odd.LinkeTurbidity[4], 3.0) << "no number: the default, as for every key";
    EXPECT_EQ(m_messages.TextsOf(TMessageKind::Error),
              std::vector<std::string>(2, "Linke Turbidity must be 0 or a real value between 1 and 10."));
}

// A zone is written beside the old keys and read back; the old keys alone keep their meaning; a zone taken
// back leaves the file, and a name the database does not know is said and left out.
TEST_F(TOptionsFiles, PVFilesCarryTheZoneBesideTheOldKeys) {
    TOptions o;
    o.LoadFromIniFile(m_messages);
    // The old keys are set to match the zone, seven hours behind UTC with daylight saving, so that
    // they still describe the data for a reader that knows only them.
    o.PVDataZone = "America/Denver";
    o.PVDataTimeZone = -7;
    o.PVDataDaylightSaving = true;
    o.PVDataIgnoreStampOffsets = true;
    o.MeasuredGHIDataZone = "UTC+05:30";
    const fs::path pv = Folder() / "denver.pv";
    ASSERT_TRUE(o.SaveToPVFile(pv.string(), m_messages));
    const std::string text = ReadFile(pv);
    for (const char* line : {"PV Data Zone=America/Denver", "PV Data Time Zone=-7", "PV Data Daylight Saving=1",
                             "PV Data Ignore Stamp Offsets=1", "Measured GHI Data Zone=UTC+05:30"}) {
        EXPECT_TRUE(HasLine(text, line)) << line;
    }
    // This searches for part of a line, so it covers any key containing these words. The old key
    // "Temperature Data Time Zone" does not match, as "Time" stands in between.
    EXPECT_EQ(text.find("Temperature Data Zone"), std::string::npos) << "no key for a data set without a zone";

    TOptions read;
    read.LoadFromPVFile(pv.string(), m_messages);
    EXPECT_EQ(read.PVDataZone, "America/Denver");
    EXPECT_TRUE(read.PVDataIgnoreStampOffsets);
    EXPECT_EQ(read.MeasuredGHIDataZone, "UTC+05:30");
    EXPECT_EQ(read.TemperatureDataZone, "");

    // A save keeps keys it does not know, so leaving out an empty zone is not enough: the line
    // already in the file has to be deleted, or the old zone would return with the next load.
    read.PVDataZone.clear();
    read.PVDataIgnoreStampOffsets = false;
    ASSERT_TRUE(read.SaveToPVFile(pv.string(), m_messages));
    EXPECT_EQ(ReadFile(pv).find("PV Data Zone"), std::string::npos);
    EXPECT_EQ(ReadFile(pv).find("Ignore Stamp Offsets"), std::string::npos);

    // The misspelt zone is dropped with a message, while the offset of 2 and the daylight saving
    // from the old keys stay in force.
    WriteFile(pv, "[Time Formats]\nPV Data Time Zone=2\nPV Data Daylight Saving=1\nPV Data Zone=Europe/Berln\n");
    m_messages.Clear();
    TOptions odd;
    odd.LoadFromPVFile(pv.string(), m_messages);
    EXPECT_EQ(odd.PVDataZone, "");
    EXPECT_EQ(odd.PVDataTimeZone, 2);
    EXPECT_TRUE(odd.PVDataDaylightSaving);
    EXPECT_EQ(m_messages.TextsOf(TMessageKind::Error), std::vector<std::string>{"Unknown time zone \"Europe/Berln\"."});
}
