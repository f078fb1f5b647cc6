// sunvera-inspect with layouts: the detected layout printed as one line and read back, remembered
// layouts by name from a settings file or the program folder's "PV.ini", and the refusals.
#include "program_run.h"

#include <gtest/gtest.h>
#include <memory>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

std::string Fixture(const std::string& name) {
    return std::string(TEST_DATA_DIR) + "/preview/" + name;
}

// Runs an inspector program with arguments (already quoted) in a fresh folder of the test.
class TLayoutInspector : public ::testing::Test {
protected:
    void SetUp() override {
        m_folder = std::make_unique<TTestFolder>("sunvera-inspect-layout");
        folder = m_folder->Path();
    }
    void TearDown() override { m_folder.reset(); }
    TRun Run(const std::string& arguments, const fs::path& program = INSPECT_EXE) const {
        return RunProgram("'" + program.string() + "'", arguments, folder);
    }
    // The one line that --show-layout printed, without its line end.
    static std::string OneLine(const TRun& r) {
        EXPECT_EQ(std::count(r.Out.begin(), r.Out.end(), '\n'), 1) << r.Out;
        return r.Out.substr(0, r.Out.find('\n'));
    }
    static std::string Quoted(const std::string& s) { return "'" + s + "'"; }
    fs::path folder;

private:
    std::unique_ptr<TTestFolder> m_folder;
};

// A settings file with one remembered layout and a foreign section.
std::string SettingsWith(const std::string& name, const std::string& layout) {
    return "[Plant]\nTilt=30\n\n[Import layouts]\nCount=1\nName1=" + name +
           "\nSignature1=heading:x\nLayout1=" + layout + "\n";
}

} // namespace

TEST_F(TLayoutInspector, ShownLayoutIsTakenBackAndReadsTheSameSeries) {
    const TRun shown = Run(Quoted(Fixture("long_format_three_sensors.csv")) + " --show-layout --key inverter2");
    ASSERT_EQ(shown.Exit, 0) << shown.Err;
    const std::string line = OneLine(shown);
    EXPECT_NE(line.find("series=inverter2"), std::string::npos) << line;

    const TRun again =
        Run(Quoted(Fixture("long_format_three_sensors.csv")) + " --layout-text " + Quoted(line) + " --show-layout");
    ASSERT_EQ(again.Exit, 0) << again.Err;
    EXPECT_EQ(OneLine(again), line) << "the line read back prints itself";

    const TRun read =
        Run(Quoted(Fixture("long_format_three_sensors.csv")) + " --layout-text " + Quoted(line + "|missing=-1"));
    ASSERT_EQ(read.Exit, 0) << read.Err;
    EXPECT_EQ(read.Out, "2024-06-01 10:00:00\t1.4\n2024-06-01 10:30:00\t1.5\n");
}

// Every layout fixture: the line --show-layout prints, handed back with --layout-text, reads the
// points the detection reads (same times, same values as written, same series).
TEST_F(TLayoutInspector, EveryFixtureReadsTheSamePointsBackFromItsShownLayout) {
    std::vector<fs::path> files;
    for (const char* folderName : {"layouts", "preview", "import", "analysis", "loader"}) {
        for (const auto& entry : fs::directory_iterator(fs::path(TEST_DATA_DIR) / folderName)) {
            files.push_back(entry.path());
        }
    }
    std::sort(files.begin(), files.end());
    int compared = 0;
    for (const fs::path& path : files) {
        SCOPED_TRACE(path.filename().string());
        const std::string file = Quoted(path.string()) + " --timezone 1 --dst --date-order DMY";
        const TRun detected = Run(file);
        if (detected.Exit != 0) {
            continue; // a file that needs a choice the flags do not give (the date of a times-only file)
        }
        const TRun shown = Run(file + " --show-layout");
        ASSERT_EQ(shown.Exit, 0) << shown.Err;
        if (shown.Err.find("leaves a choice open") != std::string::npos) {
            continue; // read by the column analysis only (a single data line): no layout to hand back
        }
        const std::string line = OneLine(shown);
        const TRun back = Run(file + " --layout-text " + Quoted(line));
        EXPECT_EQ(back.Exit, 0) << line << "\n" << back.Err;
        EXPECT_EQ(back.Out, detected.Out) << line << "\n" << back.Err;
        ++compared;
    }
    EXPECT_GE(compared, 60);
}

TEST_F(TLayoutInspector, UndecidedDatesAreShownOpenAndReadOnceTheOrderIsAdded) {
    const std::string file = Quoted(Fixture("semicolon_decimal_comma_undecided_dates.csv"));
    const TRun shown = Run(file + " --show-layout --timezone 1");
    ASSERT_EQ(shown.Exit, 0) << shown.Err;
    const std::string line = OneLine(shown);
    EXPECT_EQ(line.find("order="), std::string::npos) << line;
    EXPECT_NE(shown.Err.find("leaves a choice open"), std::string::npos) << shown.Err;

    const TRun open = Run(file + " --layout-text " + Quoted(line));
    EXPECT_EQ(open.Exit, 2) << "a layout with an open choice reads nothing";
    EXPECT_TRUE(open.Out.empty());

    const TRun read = Run(file + " --layout-text " + Quoted(line + "|order=MDY|dec=,|missing=-1"));
    ASSERT_EQ(read.Exit, 0) << read.Err;
    // Standard time UTC+1 without daylight saving: 10:00 local is 09:00 UTC; watts printed as
    // written (the unit is said); "1.402,5" is read with the decimal comma given.
    EXPECT_EQ(read.Out, "2024-03-04 09:00:00\t1234.5\n2024-03-04 09:05:00\t1300\n2024-03-04 09:15:00\t1402.5\n"
                        "2024-03-04 09:20:00\t1450\n");
    EXPECT_NE(read.Err.find("Unit of the layout: W (the values are printed as written)"), std::string::npos)
        << read.Err;
}

TEST_F(TLayoutInspector, RemembersLayoutsByNameInASettingsFileOrBesideTheProgram) {
    const std::string file = Quoted(Fixture("long_format_three_sensors.csv"));
    const std::string line = OneLine(Run(file + " --show-layout --key inverter1"));
    const fs::path settings = folder / "plant.ini";
    WriteText(settings, SettingsWith("Roof", line));

    const TRun byName = Run(file + " --layout Roof --settings " + Quoted(settings.string()));
    ASSERT_EQ(byName.Exit, 0) << byName.Err;
    EXPECT_EQ(byName.Out, "2024-06-01 10:00:00\t1.5\n2024-06-01 10:15:00\t1.6\n2024-06-01 10:30:00\t1.7\n");
    EXPECT_NE(byName.Err.find("Read with the layout 'Roof'"), std::string::npos) << byName.Err;

    // Without --settings the layouts come from "PV.ini" beside the program.
    const fs::path program = folder / "sunvera-inspect";
    fs::copy_file(INSPECT_EXE, program);
    WriteText(folder / "PV.ini", SettingsWith("Carport", line));
    const TRun beside = Run(file + " --layout Carport", program);
    ASSERT_EQ(beside.Exit, 0) << beside.Err;
    EXPECT_EQ(beside.Out, byName.Out);
    EXPECT_EQ(Run(file + " --layout Roof", program).Exit, 2) << "Roof is only in the other file";
}

TEST_F(TLayoutInspector, RefusesWhatItCannotUse) {
    const std::string file = Quoted(Fixture("long_format_three_sensors.csv"));
    const fs::path settings = folder / "plant.ini";
    WriteText(settings, SettingsWith("Roof", "sep=,|kind=date-time|stamp=1|first=2|value=3|key=2|order=YMD"));
    struct TCase {
        std::string Arguments;
        int Exit;
        std::string Message;
    } cases[] = {
        {"--layout Shed --settings " + Quoted(settings.string()), 2, "There is no layout 'Shed'"},
        {"--layout Roof --layout-text 'sep=,'", 2, "either --layout or --layout-text"},
        {"--layout-text 'sep=,|colour=red'", 2, "cannot be read at \"colour=red\""},
        {"--settings " + Quoted(settings.string()), 2, "give --layout NAME with it"},
        {"--layout Roof --settings " + Quoted(settings.string()) + " --key inverter9", 2, "inverter9 is not in"},
        {"--layout", 2, "--layout needs a value"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Arguments);
        const TRun r = Run(file + " " + c.Arguments);
        EXPECT_EQ(r.Exit, c.Exit) << r.Err;
        EXPECT_NE(r.Err.find(c.Message), std::string::npos) << r.Err;
        EXPECT_TRUE(r.Out.empty()) << r.Out;
    }
}
