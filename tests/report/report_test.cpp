// sunvera-report, run as a program on the examples and on generated days with the real Plenwick: the
// files it writes, its exit codes, its messages and two reports at the same time.
#include "report/outputs.h"
#include "report/plantfile.h"
#include "report/plenwickrun.h"
#include "report/report.h"
#include "report/simulation.h"

#include "layoutstore.h"

#include "My/importpreview.h"
#include "My/layouttext.h"

#include "program_run.h"
#include "zone_cases.h"

#if SUNVERA_REPORT_PICTURE
#include <QColor>
#include <QImage>
#endif
#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace sunvera;

namespace {

namespace fs = std::filesystem;

std::string Example(const std::string& name) {
    return std::string(EXAMPLES_DIR) + "/" + name;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

std::vector<std::string> Split(const std::string& line, char separator) {
    std::vector<std::string> fields(1);
    for (const char c : line) {
        if (c == separator) {
            fields.emplace_back();
        } else {
            fields.back() += c;
        }
    }
    return fields;
}

double Number(const std::string& text) {
    double v = std::nan("");
    std::from_chars(text.data(), text.data() + text.size(), v);
    return v;
}

// A report built without Qt draws no picture: the runs ask for none there, and the looks at the picture skip.
const std::string PictureOption = DrawsPowerPicture() ? "" : "--no-picture ";

// A fresh folder per test; runs the program with its own temporary folder (TMPDIR) inside it.
class TReportFolder {
public:
    TReportFolder() : m_test("sunvera-report-test") { fs::create_directories(m_test.Path() / "tmp"); }
    TReportFolder(const TReportFolder&) = delete;
    TReportFolder& operator=(const TReportFolder&) = delete;

    // arguments are quoted by the caller where needed; tag names the files of standard output and error.
    TRun Run(const std::string& arguments, const std::string& tag = "run") const {
        return RunAsGiven(PictureOption + arguments, tag);
    }
    // The same without the build's choice of the picture.
    TRun RunAsGiven(const std::string& arguments, const std::string& tag = "run") const {
        return RunProgram("TMPDIR='" + (m_folder / "tmp").string() + "' '" + REPORT_EXE + "'", arguments, m_folder,
                          tag);
    }
    fs::path operator/(const std::string& name) const { return m_folder / name; }
    std::string Q(const std::string& name) const { return "'" + (m_folder / name).string() + "'"; }
    // No private working folder of a report is left in the temporary folder.
    bool NoWorkingFolderLeft() const {
        for (const auto& entry : fs::directory_iterator(m_folder / "tmp")) {
            if (entry.path().filename().string().starts_with("sunvera-report-")) {
                return false;
            }
        }
        return true;
    }

private:
    TTestFolder m_test;
    const fs::path& m_folder = m_test.Path();
};

// A plant like the sample's whose own PV data are written in UTC and kW, without an inverter limit that
// the generated days would reach.
std::string GeneratedPlant() {
    return "[Place]\nLongitude=8.4037\nLatitude=49.0069\nAltitude=115\n"
           "[PV]\nPV Azimuth=180\nPVTilt=30\nPV Peak Power=5.4\nPV type=3\nPV Temperature Coefficient=-0.4\n"
           "Albedo=0.2\nInverter Efficiency=96\nMax Inverter Power=20\nWind Speed=1\nTemperature=20\n"
           "PV Data File Unit kW=1\n"
           "[General]\nUse Incident Angle Modifier=1\nUse Measured Global Tilted Irradiance=0\n"
           "[Time Formats]\nPV Data Time Zone=0\nPV Data Daylight Saving=0\n";
}

// The expected power of the generated plant on 5-minute stamps of 1 … 14 June 2024 (UTC): the
// report's own expected.txt for a file of zeros on those stamps.
std::vector<std::pair<std::string, double>> ExpectedFortnight(const TReportFolder& f) {
    WriteText(f / "plant.pv", GeneratedPlant());
    std::string zeros;
    for (int day = 1; day <= 14; ++day) {
        for (int minute = 0; minute < 1440; minute += 5) {
            char stamp[32];
            std::snprintf(stamp, sizeof stamp, "2024-06-%02d %02d:%02d:00", day, minute / 60, minute % 60);
            zeros += std::string(stamp) + "\t0\n";
        }
    }
    WriteText(f / "zeros.txt", zeros);
    const TRun r = f.Run(f.Q("plant.pv") + " " + f.Q("zeros.txt") + " --out " + f.Q("zero-report"), "zeros");
    EXPECT_NE(r.Exit, 1) << r.Err;
    std::vector<std::pair<std::string, double>> points;
    for (const std::string& line : Lines(ReadText(f / "zero-report/expected.txt"))) {
        const auto fields = Split(line, '\t');
        EXPECT_EQ(fields.size(), 2U) << line;
        points.emplace_back(fields[0], Number(fields.back()));
    }
    EXPECT_EQ(points.size(), 14U * 288U);
    return points;
}

// Own PV data (kW) whose value at stamp i is factor × expected at stamp i − lag, held at most at limitKW.
std::string OwnPV(const std::vector<std::pair<std::string, double>>& expected, std::size_t lag, double factor,
                  double limitKW = 1e9) {
    std::string text = "time\tpower_kW\n";
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const double y = std::min(limitKW, i >= lag ? factor * expected[i - lag].second : 0);
        text += expected[i].first + "\t" + std::to_string(y) + "\n";
    }
    return text;
}

// The example day's energy counted by hand from its 5-minute power values in W: a trapezoid per step.
double ExampleEnergyKWh() {
    std::vector<double> watts;
    for (const std::string& line : Lines(ReadText(Example("own_pv_power_2024-06-21.csv")))) {
        const auto fields = Split(line, ';');
        if (fields.size() >= 3 && fields[0] == "21.06.2024") {
            std::string v = fields[2];
            std::replace(v.begin(), v.end(), ',', '.');
            watts.push_back(Number(v));
        }
    }
    double kWh = 0;
    for (std::size_t i = 1; i < watts.size(); ++i) {
        kWh += (watts[i - 1] + watts[i]) / 2 / 1000 * (5.0 / 60);
    }
    return kWh;
}

const std::string Heading = "date,measured_kwh,expected_kwh,ratio_pct,clear,clipped_min,missing_min,shift_min,remark";

} // namespace

TEST(SunveraReport, TheExampleDayGivesTheFourFilesAndNoFinding) {
    TReportFolder f;
    // The inputs lie in the output folder: the report writes beside them and leaves them as they are.
    fs::create_directories(f / "plant");
    for (const char* name : {"sample_plant.pv", "own_pv_power_2024-06-21.csv", "air_temperature_2024-06-21.txt"}) {
        fs::copy_file(Example(name), f / ("plant/" + std::string(name)));
    }
    const std::string before = ReadText(f / "plant/own_pv_power_2024-06-21.csv");
    const TRun r = f.Run(f.Q("plant/sample_plant.pv") + " " + f.Q("plant/own_pv_power_2024-06-21.csv") +
                         " --temperature " + f.Q("plant/air_temperature_2024-06-21.txt") + " --out " + f.Q("plant"));
    ASSERT_EQ(r.Exit, 0) << r.Err;
    EXPECT_EQ(ReadText(f / "plant/own_pv_power_2024-06-21.csv"), before);
    EXPECT_EQ(ReadText(f / "plant/sample_plant.pv"), ReadText(Example("sample_plant.pv")));

    const auto table = Lines(ReadText(f / "plant/day_table.csv"));
    ASSERT_EQ(table.size(), 2U);
    EXPECT_EQ(table[0], Heading);
    const auto row = Split(table[1], ',');
    ASSERT_EQ(row.size(), 9U) << table[1];
    EXPECT_EQ(row[0], "2024-06-21");
    const double measured = Number(row[1]), expected = Number(row[2]);
    EXPECT_NEAR(measured, ExampleEnergyKWh(), 0.01 * measured);
    EXPECT_GT(expected, measured); // a day with clouds in the afternoon
    EXPECT_NEAR(Number(row[3]), 100 * measured / expected, 0.1);
    EXPECT_TRUE(row[4] == "0" || row[4] == "1");
    EXPECT_LT(std::fabs(Number(row[7])), 15) << "the example logger's clock is right";

    EXPECT_EQ(ReadText(f / "plant/time_check.txt"), "");
    const auto expectedLines = Lines(ReadText(f / "plant/expected.txt"));
    ASSERT_FALSE(expectedLines.empty());
    EXPECT_EQ(expectedLines.front().substr(0, 20), "2024-06-21 03:00:00\t") << "UTC: 05:00 in summer time";
    double peak = 0;
    for (const std::string& line : expectedLines) {
        peak = std::max(peak, Number(Split(line, '\t').back()));
    }
    EXPECT_GT(peak, 4);
    EXPECT_LE(peak, 5) << "the plant file's inverter limit of 5 kW";
    EXPECT_NE(r.Out.find("no fault of the clock"), std::string::npos) << r.Out;
    EXPECT_TRUE(f.NoWorkingFolderLeft()) << "the private working folder is removed";

    if (!DrawsPowerPicture()) {
        GTEST_SKIP() << NoPictureMessage;
    }
    const std::string png = ReadText(f / "plant/power.png");
    ASSERT_GT(png.size(), 24U);
    EXPECT_EQ(png.substr(1, 3), "PNG");
    const auto be32 = [&](std::size_t at) {
        return (static_cast<unsigned char>(png[at]) << 24) | (static_cast<unsigned char>(png[at + 1]) << 16) |
               (static_cast<unsigned char>(png[at + 2]) << 8) | static_cast<unsigned char>(png[at + 3]);
    };
    EXPECT_EQ(be32(16), 1600);
    EXPECT_EQ(be32(20), 500);
}

TEST(SunveraReport, AClockOneHourLateIsAFindingAndACleanOneIsNot) {
    TReportFolder f;
    const auto expected = ExpectedFortnight(f);
    WriteText(f / "clean.txt", OwnPV(expected, 0, 1));
    WriteText(f / "late.txt", OwnPV(expected, 12, 1)); // 12 steps of 5 min

    const TRun clean = f.Run(f.Q("plant.pv") + " " + f.Q("clean.txt") + " --out " + f.Q("clean"), "clean");
    EXPECT_EQ(clean.Exit, 0) << clean.Err << clean.Out;
    EXPECT_EQ(ReadText(f / "clean/time_check.txt"), "");

    const TRun late = f.Run(f.Q("plant.pv") + " " + f.Q("late.txt") + " --out " + f.Q("late"), "late");
    EXPECT_EQ(late.Exit, 3) << late.Err;
    const auto findings = Lines(ReadText(f / "late/time_check.txt"));
    ASSERT_EQ(findings.size(), 1U);
    EXPECT_NE(findings[0].find("UTC+1, not UTC"), std::string::npos) << findings[0];
    EXPECT_NE(late.Out.find(findings[0]), std::string::npos) << late.Out;
    const auto table = Lines(ReadText(f / "late/day_table.csv"));
    ASSERT_EQ(table.size(), 15U);
    for (std::size_t i = 1; i < table.size(); ++i) {
        SCOPED_TRACE(table[i]);
        EXPECT_NEAR(Number(Split(table[i], ',')[7]), 60, 5);
    }
}

TEST(SunveraReport, FitFindsThePeakPowerOfAWeakerPlant) {
    TReportFolder f;
    const auto expected = ExpectedFortnight(f);
    WriteText(f / "weak.txt", OwnPV(expected, 0, 0.9));
    const TRun r = f.Run(f.Q("plant.pv") + " " + f.Q("weak.txt") + " --fit --out " + f.Q("weak"));
    EXPECT_EQ(r.Exit, 0) << r.Err;
    const std::string fit = ReadText(f / "weak/fit.txt");
    const auto at = fit.find("Peak power fitted with these turbidities: ");
    ASSERT_NE(at, std::string::npos) << fit;
    EXPECT_NEAR(Number(fit.substr(at + 42)), 0.9 * 5.4, 0.05 * 5.4) << fit;
    EXPECT_NE(fit.find("Linke turbidity June: "), std::string::npos) << fit;
    EXPECT_NE(r.Out.find("The results are those of the fitted plant."), std::string::npos) << r.Out;
    // After the fit, expected matches measured day by day.
    const auto table = Lines(ReadText(f / "weak/day_table.csv"));
    ASSERT_EQ(table.size(), 15U);
    for (std::size_t i = 1; i < table.size(); ++i) {
        SCOPED_TRACE(table[i]);
        EXPECT_NEAR(Number(Split(table[i], ',')[3]), 100, 3);
    }
    // A later report without --fit leaves no fit.txt of this one behind.
    EXPECT_NE(f.Run(f.Q("plant.pv") + " " + f.Q("weak.txt") + " --out " + f.Q("weak")).Exit, 1);
    EXPECT_FALSE(fs::exists(f / "weak/fit.txt"));
}

TEST(SunveraReport, ALimitingInverterIsBandedInThePictureAndLeftOutOfTheFit) {
    TReportFolder f;
    const auto expected = ExpectedFortnight(f);
    WriteText(f / "limited.txt", OwnPV(expected, 0, 0.9, 4.0));
    const TRun r = f.Run(f.Q("plant.pv") + " " + f.Q("limited.txt") + " --fit --out " + f.Q("limited"));
    EXPECT_EQ(r.Exit, 0) << r.Err;
    const auto table = Lines(ReadText(f / "limited/day_table.csv"));
    ASSERT_EQ(table.size(), 15U);
    for (std::size_t i = 1; i < table.size(); ++i) {
        SCOPED_TRACE(table[i]);
        EXPECT_GT(Number(Split(table[i], ',')[5]), 60) << "clipped minutes";
        EXPECT_NE(table[i].find("at 4 kW"), std::string::npos);
    }
    // The plateaus stay out of the fit: the peak power comes from the unclipped flanks.
    const std::string fit = ReadText(f / "limited/fit.txt");
    const auto at = fit.find("Peak power fitted with these turbidities: ");
    ASSERT_NE(at, std::string::npos) << fit;
    EXPECT_NEAR(Number(fit.substr(at + 42)), 0.9 * 5.4, 0.03 * 5.4) << fit;
#if SUNVERA_REPORT_PICTURE
    // The orange band lies along the bottom of the picture's plot, under the clipped middays.
    const QImage picture(QString::fromStdString((f / "limited/power.png").string()));
    ASSERT_FALSE(picture.isNull());
    int orange = 0;
    for (int y = picture.height() / 2; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            orange += picture.pixelColor(x, y) == QColor(255, 128, 0) ? 1 : 0;
        }
    }
    EXPECT_GT(orange, 14 * 4) << "a strip of at least 4 pixels on each of the 14 days";
#else
    GTEST_SKIP() << NoPictureMessage;
#endif
}

TEST(SunveraReport, BadArgumentsAndMissingFilesAreErrorsWithAMessage) {
    TReportFolder f;
    WriteText(f / "expected.txt", "2024-06-21 10:00:00\t1\n2024-06-21 10:05:00\t1\n");
    WriteText(f / "not-a-folder", "");
    const std::string plant = "'" + Example("sample_plant.pv") + "'";
    const std::string pv = "'" + Example("own_pv_power_2024-06-21.csv") + "'";
    const struct {
        std::string Arguments;
        std::string Message;
    } cases[] = {
        {"", "no plant file given"},
        {plant, "no own PV data file given"},
        {plant + " " + pv + " --colour red", "unknown option: --colour"},
        {plant + " " + pv + " --out", "--out needs a value"},
        {plant + " " + pv + " extra.csv", "unexpected argument: extra.csv"},
        {f.Q("missing.pv") + " " + pv, "Cannot open the plant file"},
        {plant + " " + f.Q("missing.csv"), "Cannot open"},
        {plant + " " + pv + " --temperature " + f.Q("missing.txt"), "missing.txt"},
        {plant + " " + pv + " --out " + f.Q("not-a-folder"), "Cannot make the output folder"},
        {plant + " " + f.Q("expected.txt") + " --out " + f.Q(""), "would replace the input file"},
        {plant + " " + pv + " --layout 'no such layout'", "No import layout is remembered under the name"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Arguments);
        const TRun r = f.Run(c.Arguments);
        EXPECT_EQ(r.Exit, 1);
        EXPECT_NE(r.Err.find(c.Message), std::string::npos) << r.Err;
    }
    EXPECT_EQ(ReadText(f / "expected.txt"), "2024-06-21 10:00:00\t1\n2024-06-21 10:05:00\t1\n");
    const TRun help = f.Run("--help");
    EXPECT_EQ(help.Exit, 0);
    EXPECT_NE(help.Out.find("replacing files of these names"), std::string::npos) << help.Out;
}

// A file that is no plant file, or a plant file with a value it refuses, is an error naming the key and the
// line: never a report with the built-in defaults in place of what the file says.
TEST(SunveraReport, APlantFileWithoutThePlantOrWithARefusedValueIsAnError) {
    TReportFolder f;
    const std::string plant = ReadText(Example("sample_plant.pv"));
    const auto with = [&plant](const std::string& from, const std::string& to) {
        std::string text = plant;
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    const std::string pv = "'" + Example("own_pv_power_2024-06-21.csv") + "'";
    const struct {
        const char* Name;
        std::string Text;
        std::string Message;
    } cases[] = {
        {"garbage", "\x01\x02 no plant at all\n", "has no [PV] section: it is no plant file."},
        {"empty", "", "has no [PV] section"},
        {"the PV data", ReadText(Example("own_pv_power_2024-06-21.csv")), "has no [PV] section"},
        {"nan", with("PV Peak Power=5.4", "PV Peak Power=nan"), "line 9: \"PV Peak Power\" is no number"},
        {"decimal comma", with("PV Peak Power=5.4", "PV Peak Power=5,4"), "line 9: \"PV Peak Power\" is no number"},
        {"refused latitude", with("Latitude=49.0069", "Latitude=100"),
         "line 3: \"Latitude\" is refused: Latitude must be a real value between -90 and 90."},
        {"refused type", with("PV type=3", "PV type=7"), "line 10: \"PV type\" is refused"},
        {"a lone CR before a refused value", with("Latitude=49.0069", "Note=1\rLatitude=100"),
         "line 4: \"Latitude\" is refused"},
        // The settings reader passes over what follows a heading's ']', so the section is [PV] all the same.
        {"bytes after a heading",
         [&] {
             std::string t = with("[PV]", "[PV]\xf4\xf4 x");
             t.replace(t.find("PV Peak Power=5.4"), 17, "PV Peak Power=nan");
             return t;
         }(),
         "line 9: \"PV Peak Power\" is no number"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        WriteText(f / "plant.pv", c.Text);
        const TRun r = f.Run(f.Q("plant.pv") + " " + pv + " --out " + f.Q("out"));
        EXPECT_EQ(r.Exit, 1);
        EXPECT_NE(r.Err.find(c.Message), std::string::npos) << r.Err;
        EXPECT_FALSE(fs::exists(f / "out" / "day_table.csv"));
    }
}

// An efficiency curve that the plant file names is an input like the others: an output of that name in the
// output folder is refused, the curve left as it is.
TEST(SunveraReport, AnInputThatThePlantFileNamesIsNeverReplaced) {
    TReportFolder f;
    fs::create_directories(f / "out");
    const std::string curve = "200 90\n500 95\n1000 96\n";
    WriteText(f / "out/expected.txt", curve);
    WriteText(f / "plant.pv", ReadText(Example("sample_plant.pv")) + "\n[Paths]\nUse Module Efficiency Curve=1\n" +
                                  "Module Efficiency Curve Path=" + (f / "out/expected.txt").string() + "\n");
    const TRun r = f.Run(f.Q("plant.pv") + " '" + Example("own_pv_power_2024-06-21.csv") + "' --out " + f.Q("out"));
    EXPECT_EQ(r.Exit, 1);
    EXPECT_NE(r.Err.find("would replace the input file"), std::string::npos) << r.Err;
    EXPECT_EQ(ReadText(f / "out/expected.txt"), curve);
}

// An output that cannot be written leaves the older report whole: none of this run's files beside it.
TEST(SunveraReport, AFailingOutputLeavesTheOlderReportWhole) {
    if (!DrawsPowerPicture()) {
        GTEST_SKIP() << NoPictureMessage; // the picture is the output made to fail
    }
    TReportFolder f;
    fs::create_directories(f / "out/power.png.new/taken"); // the picture cannot be put there
    const char* const names[] = {"day_table.csv", "time_check.txt", "expected.txt", "power.png"};
    for (const char* name : names) {
        WriteText(f / ("out/" + std::string(name)), std::string("older ") + name);
    }
    const TRun r = f.Run("'" + Example("sample_plant.pv") + "' '" + Example("own_pv_power_2024-06-21.csv") +
                         "' --out " + f.Q("out"));
    EXPECT_EQ(r.Exit, 1) << r.Err;
    for (const char* name : names) {
        SCOPED_TRACE(name);
        EXPECT_EQ(ReadText(f / ("out/" + std::string(name))), std::string("older ") + name);
        EXPECT_FALSE(fs::exists(f / ("out/" + std::string(name) + ".new")) && std::string(name) != "power.png");
    }
}

// Without a picture the other files are written as ever, and the picture of an earlier report goes with the
// rest of it; a build that cannot draw refuses a report that asks for the picture, before any work.
TEST(SunveraReport, WithoutThePictureTheRestOfTheReportIsWritten) {
    TReportFolder f;
    fs::create_directories(f / "out");
    WriteText(f / "out/power.png", "older picture");
    const std::string inputs = "'" + Example("sample_plant.pv") + "' '" + Example("own_pv_power_2024-06-21.csv") + "'";
    if (!DrawsPowerPicture()) {
        const TRun asked = f.RunAsGiven(inputs + " --out " + f.Q("out"), "asked");
        EXPECT_EQ(asked.Exit, 1);
        EXPECT_EQ(asked.Err, std::string("sunvera-report: ") + NoPictureMessage + "\n");
        EXPECT_FALSE(fs::exists(f / "out/day_table.csv"));
        EXPECT_EQ(ReadText(f / "out/power.png"), "older picture");
    }
    const TRun r = f.RunAsGiven(inputs + " --no-picture --out " + f.Q("out"));
    EXPECT_EQ(r.Exit, 0) << r.Err;
    EXPECT_EQ(Lines(ReadText(f / "out/day_table.csv")).size(), 2U);
    EXPECT_FALSE(Lines(ReadText(f / "out/expected.txt")).empty());
    EXPECT_FALSE(fs::exists(f / "out/power.png"));
    EXPECT_FALSE(fs::exists(f / "out/power.png.new"));
}

// A report killed before its clean-up leaves its private folder, named with its process id: the next report
// removes it, and leaves alone what a live report, another name, a link or another program holds.
TEST(SunveraReport, TheNextReportRemovesTheFoldersOfKilledReports) {
    TReportFolder f;
    const pid_t child = ::fork();
    if (child == 0) {
        ::_exit(0);
    }
    ASSERT_GT(child, 0);
    ::waitpid(child, nullptr, 0); // its id now names no process
    const std::string ended = "sunvera-report-" + std::to_string(child) + "-Ab3dEf";
    const std::string live = "sunvera-report-" + std::to_string(::getpid()) + "-Xy7zQw";
    for (const std::string& name : {ended, live, std::string("sunvera-report-Ab3dEf"), std::string("other-1-abcdef")}) {
        fs::create_directories(f / ("tmp/" + name + "/work"));
        WriteText(f / ("tmp/" + name + "/work/Input.txt"), "19 MB of a job");
    }
    fs::create_directories(f / "keep");
    const std::string linked = "sunvera-report-" + std::to_string(child) + "-Link00";
    fs::create_directory_symlink(f / "keep", f / ("tmp/" + linked));
    const TRun r = f.Run("'" + Example("sample_plant.pv") + "' '" + Example("own_pv_power_2024-06-21.csv") +
                         "' --out " + f.Q("out"));
    ASSERT_EQ(r.Exit, 0) << r.Err;
    EXPECT_FALSE(fs::exists(f / ("tmp/" + ended)));
    for (const std::string& name : {live, std::string("sunvera-report-Ab3dEf"), std::string("other-1-abcdef")}) {
        EXPECT_TRUE(fs::exists(f / ("tmp/" + name + "/work/Input.txt"))) << name;
    }
    EXPECT_TRUE(fs::is_symlink(f / ("tmp/" + linked)));
    EXPECT_TRUE(fs::is_directory(f / "keep"));
}

TEST(SunveraReport, TwoReportsAtTheSameTimeKeepToTheirOwnData) {
    TReportFolder f;
    const auto expected = ExpectedFortnight(f);
    WriteText(f / "late.txt", OwnPV(expected, 12, 1));
    const std::string example = "'" + Example("sample_plant.pv") + "' '" + Example("own_pv_power_2024-06-21.csv") + "'";
    const std::string late = f.Q("plant.pv") + " " + f.Q("late.txt");
    const TRun aloneExample = f.Run(example + " --out " + f.Q("example-alone"), "a");
    const TRun aloneLate = f.Run(late + " --out " + f.Q("late-alone"), "b");
    TRun together[2];
    std::thread first([&] { together[0] = f.Run(example + " --out " + f.Q("example-together"), "c"); });
    std::thread second([&] { together[1] = f.Run(late + " --out " + f.Q("late-together"), "d"); });
    first.join();
    second.join();
    EXPECT_EQ(together[0].Exit, aloneExample.Exit) << together[0].Err;
    EXPECT_EQ(together[1].Exit, aloneLate.Exit) << together[1].Err;
    EXPECT_EQ(aloneLate.Exit, 3);
    for (const char* name : {"day_table.csv", "time_check.txt", "expected.txt"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(ReadText(f / ("example-together/" + std::string(name))),
                  ReadText(f / ("example-alone/" + std::string(name))));
        EXPECT_EQ(ReadText(f / ("late-together/" + std::string(name))),
                  ReadText(f / ("late-alone/" + std::string(name))));
    }
    EXPECT_TRUE(f.NoWorkingFolderLeft());
}

TEST(SunveraReport, MeasuredGHICorrectsTheExpectedPowerWhenThePlantFileSaysSo) {
    TReportFolder f;
    std::string plant = ReadText(Example("sample_plant.pv"));
    const std::string off = "Correct With GHI Insolation Data=0";
    ASSERT_NE(plant.find(off), std::string::npos);
    WriteText(f / "plain.pv", plant);
    WriteText(f / "corrected.pv", plant.replace(plant.find(off), off.size(), "Correct With GHI Insolation Data=1"));
    const std::string data =
        "'" + Example("own_pv_power_2024-06-21.csv") + "' --ghi '" + Example("measured_ghi_2024-06-21.csv") + "'";
    const TRun plain = f.Run(f.Q("plain.pv") + " " + data + " --out " + f.Q("plain"), "plain");
    const TRun corrected = f.Run(f.Q("corrected.pv") + " " + data + " --out " + f.Q("corrected"), "corrected");
    ASSERT_EQ(plain.Exit, 0) << plain.Err;
    ASSERT_EQ(corrected.Exit, 0) << corrected.Err;
    EXPECT_NE(plain.Err.find("does not switch on the correction"), std::string::npos) << plain.Err;
    const auto expectedOf = [&](const std::string& folder) {
        return Number(Split(Lines(ReadText(f / (folder + "/day_table.csv"))).at(1), ',').at(2));
    };
    // The afternoon's clouds lower the measured GHI and with it the expected energy.
    EXPECT_LT(expectedOf("corrected"), 0.97 * expectedOf("plain"));
    EXPECT_GT(expectedOf("corrected"), 0.5 * expectedOf("plain"));
}

TEST(SunveraReport, ARememberedLayoutReadsDatesTheAnalysisCannotOrder) {
    TReportFolder f;
    const auto expected = ExpectedFortnight(f);
    // "05/06/2024" on every line: the fifth of June or the sixth of May; the file cannot tell.
    std::string text = "Date,Time,Power\n";
    for (const auto& [stamp, kW] : expected) {
        if (stamp.starts_with("2024-06-05")) {
            text += stamp.substr(8, 2) + "/" + stamp.substr(5, 2) + "/" + stamp.substr(0, 4) + "," +
                    stamp.substr(11, 5) + "," + std::to_string(kW) + "\n";
        }
    }
    WriteText(f / "dmy.csv", text);
    const std::string arguments = f.Q("plant.pv") + " " + f.Q("dmy.csv") + " --out " + f.Q("dmy");
    const TRun unordered = f.Run(arguments, "unordered");
    EXPECT_EQ(unordered.Exit, 1);
    EXPECT_NE(unordered.Err.find("give --layout NAME"), std::string::npos) << unordered.Err;

    // A program folder of its own, with the layout remembered in its settings file as the window does.
    fs::create_directories(f / "program");
    fs::copy_file(REPORT_EXE, f / "program/sunvera-report");
    fs::copy_file(fs::path(REPORT_EXE).parent_path() / "Plenwick", f / "program/Plenwick");
    TImportPreview preview;
    ASSERT_TRUE(preview.Open((f / "dmy.csv").string(), 0, false)) << preview.Error();
    preview.SetDateOrder(TDateOrder::DMY);
    ASSERT_EQ(preview.Problem(), "");
    ASSERT_EQ(TLayoutStore((f / "program/PV.ini").string())
                  .Save({"Logger A", preview.Signature(), LayoutToText(preview.Choices())}),
              "");
    const std::string command = "'" + (f / "program/sunvera-report").string() + "' " + PictureOption + arguments +
                                " --layout 'Logger A' >'" + (f / "layout.out").string() + "' 2>&1";
    const int raw = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << ReadText(f / "layout.out");
    const auto table = Lines(ReadText(f / "dmy/day_table.csv"));
    ASSERT_EQ(table.size(), 2U);
    EXPECT_EQ(table[1].substr(0, 11), "2024-06-05,");
    EXPECT_NEAR(Number(Split(table[1], ',')[3]), 100, 1) << table[1];
}

// An installed report (its program folder beside share/metainfo) keeps no settings there: it reads the
// remembered layouts from the user's data folder, $XDG_DATA_HOME/Sunvera or else ~/.local/share/Sunvera.
TEST(SunveraReport, AnInstalledReportReadsTheLayoutsOfTheUsersDataFolder) {
    TReportFolder f;
    fs::create_directories(f / "usr/bin");
    fs::create_directories(f / "usr/share/metainfo");
    WriteText(f / "usr/share/metainfo/org.sunvera.Sunvera.metainfo.xml", "<component/>\n");
    fs::copy_file(REPORT_EXE, f / "usr/bin/sunvera-report");
    fs::copy_file(fs::path(REPORT_EXE).parent_path() / "Plenwick", f / "usr/bin/Plenwick");
    const std::string pv = Example("own_pv_power_2024-06-21.csv");
    TImportPreview preview;
    ASSERT_TRUE(preview.Open(pv, 0, false)) << preview.Error();
    const TStoredLayout layout{"Logger A", preview.Signature(), LayoutToText(preview.Choices())};
    const struct {
        const char* Name;
        std::string Environment; // of the run
        fs::path Settings;       // where the layout is remembered
    } cases[] = {
        {"XDG_DATA_HOME", "XDG_DATA_HOME=" + f.Q("xdg") + " HOME=" + f.Q("home"), f / "xdg/Sunvera/PV.ini"},
        {"HOME", "XDG_DATA_HOME= HOME=" + f.Q("home"), f / "home/.local/share/Sunvera/PV.ini"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        fs::remove_all(f / "xdg");
        fs::remove_all(f / "home");
        fs::create_directories(c.Settings.parent_path());
        ASSERT_EQ(TLayoutStore(c.Settings.string()).Save(layout), "");
        // No picture: the question is where the layouts are read from, and under a fresh HOME the font
        // library keeps a block of its cache set-up that the leak checker would report.
        const std::string command = c.Environment + " '" + (f / "usr/bin/sunvera-report").string() + "' " +
                                    "--no-picture '" + Example("sample_plant.pv") + "' '" + pv +
                                    "' --layout 'Logger A' --out " + f.Q("out") + " >" + f.Q("installed.out") +
                                    " 2>&1";
        const int raw = std::system(command.c_str());
        EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << ReadText(f / "installed.out");
        EXPECT_EQ(Lines(ReadText(f / "out/day_table.csv")).size(), 2U);
        EXPECT_FALSE(fs::exists(f / "usr/bin/PV.ini")) << "nothing is written beside an installed program";
    }
}

TEST(ParseReportArguments, ReadsFilesOptionsAndSwitches) {
    const char* argv[] = {"sunvera-report", "p.pv",  "pv.csv",   "--temperature", "t.txt", "--wind", "w.txt",
                          "--ghi",          "g.txt", "--layout", "Logger A",      "--fit", "--out",  "r"};
    const TReportArguments a = ParseReportArguments(static_cast<int>(std::size(argv)), argv);
    EXPECT_EQ(a.Error, "");
    EXPECT_FALSE(a.Help);
    const TReportRequest& q = a.Request;
    EXPECT_EQ(q.PlantFile, "p.pv");
    EXPECT_EQ(q.OwnPVFile, "pv.csv");
    EXPECT_EQ(q.TemperatureFile, "t.txt");
    EXPECT_EQ(q.WindSpeedFile, "w.txt");
    EXPECT_EQ(q.GHIFile, "g.txt");
    EXPECT_EQ(q.Layout, "Logger A");
    EXPECT_TRUE(q.Fit);
    EXPECT_TRUE(q.Picture);
    EXPECT_EQ(q.OutFolder, "r");
    const char* noPicture[] = {"sunvera-report", "p.pv", "pv.csv", "--no-picture"};
    EXPECT_FALSE(ParseReportArguments(4, noPicture).Request.Picture);

    const char* twice[] = {"sunvera-report", "p.pv", "pv.csv", "--ghi", "a", "--ghi", "b"};
    EXPECT_EQ(ParseReportArguments(7, twice).Error, "--ghi is given twice");
    const char* empty[] = {"sunvera-report", "p.pv", "pv.csv", "--out", ""};
    EXPECT_EQ(ParseReportArguments(5, empty).Error, "--out needs a value");
}

TEST(RunPlenwickOnce, EndsAHangingSimulatorAndPassesOnAFailingOnesMessage) {
    TReportFolder f;
    const struct {
        std::string Script;
        std::string Error; // empty: success
    } cases[] = {
        {"#!/bin/sh\ntest \"$1\" = --once && test -d \"$2\" && exit 0\nexit 9\n", ""},
        {"#!/bin/sh\necho 'error: no END (line 40)' >&2\nexit 1\n",
         "Plenwick failed (exit code 1): error: no END (line 40)"},
        {"#!/bin/sh\nexec sleep 30\n", "Plenwick gave no result within 0 s."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Script);
        const fs::path program = f / "Plenwick";
        WriteText(program, c.Script);
        fs::permissions(program, fs::perms::owner_all);
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(RunPlenwickOnce(program.string(), (f / "tmp").string() + "/", 0.3), c.Error);
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    }
    EXPECT_NE(RunPlenwickOnce((f / "none").string(), (f / "tmp").string() + "/", 1).find("Cannot start"),
              std::string::npos);
}

// The example plant file passes the check as UTF-8, with a byte-order mark, and as UTF-16 of either byte order.
TEST(CheckPlantFile, TakesThePlantFileInEveryEncodingTheSettingsAreRead) {
    TReportFolder f;
    const std::string plant = ReadText(Example("sample_plant.pv"));
    std::string le = "\xFF\xFE", be = "\xFE\xFF";
    for (const char c : plant) {
        le += c, le += '\0';
        be += '\0', be += c;
    }
    for (const auto& [name, text] : {std::pair<std::string, std::string>{"utf8.pv", plant},
                                     {"bom.pv", "\xEF\xBB\xBF" + plant},
                                     {"le.pv", le},
                                     {"be.pv", be}}) {
        SCOPED_TRACE(name);
        WriteText(f / name, text);
        EXPECT_EQ(CheckPlantFile((f / name).string()), "");
    }
    WriteText(f / "le_nan.pv",
              le.substr(0, le.size() - 2) + std::string("\n\0[\0P\0V\0]\0\n\0A\0l\0b\0e\0d\0o\0=\0n\0a\0n\0", 32));
    EXPECT_NE(CheckPlantFile((f / "le_nan.pv").string()).find("\"Albedo\" is no number"), std::string::npos);
}

TEST(RunReport, APlenwickMissingFromTheProgramFolderIsAnError) {
    TReportFolder f;
    TReportRequest q;
    q.PlantFile = Example("sample_plant.pv");
    q.OwnPVFile = Example("own_pv_power_2024-06-21.csv");
    q.OutFolder = (f / "out").string();
    q.ProgramDir = (f / "tmp").string();
    q.Picture = DrawsPowerPicture();
    std::ostringstream out, err;
    EXPECT_EQ(RunReport(q, out, err), ReportFailed);
    EXPECT_NE(err.str().find("Plenwick is not in the program folder"), std::string::npos) << err.str();
    EXPECT_FALSE(fs::exists(f / "out/day_table.csv"));
}

// Every local time of the covered zones, read with --zone, reaches the simulation at the UTC the zone
// database gives: expected.txt holds the expected power on the times the report read. --offset too.
TEST(SunveraReport, ReadsTheOwnPVDataInTheZoneItIsGiven) {
    TReportFolder f;
    WriteText(f / "plant.pv", GeneratedPlant());
    for (const TZoneYears& z : CoveredZones()) {
        SCOPED_TRACE(z.Zone);
        const std::vector<TZoneCase> cases = ZoneCases(z, false);
        WriteText(f / "zone.csv", ZoneCaseFile(cases, "0"));
        const TRun r = f.Run(f.Q("plant.pv") + " " + f.Q("zone.csv") + " --zone " + z.Zone + " --out " + f.Q("out"));
        ASSERT_NE(r.Exit, 1) << r.Err;
        const auto lines = Lines(ReadText(f / "out/expected.txt"));
        ASSERT_EQ(lines.size(), cases.size());
        for (std::size_t i = 0; i < cases.size(); ++i) {
            EXPECT_EQ(lines[i].substr(0, 16), StampText(cases[i].UTCSeconds)) << StampText(cases[i].LocalSeconds);
        }
    }
    WriteText(f / "india.csv", "Date;Time;Power\n2019-07-01;12:00;0\n2019-07-01;12:15;0\n2019-07-01;12:30;0\n");
    const TRun r = f.Run(f.Q("plant.pv") + " " + f.Q("india.csv") + " --offset +05:30 --out " + f.Q("india"));
    ASSERT_NE(r.Exit, 1) << r.Err;
    EXPECT_EQ(ReadText(f / "india/expected.txt").substr(0, 19), "2019-07-01 06:30:00");
    const TRun wrong = f.Run(f.Q("plant.pv") + " " + f.Q("india.csv") + " --zone Mars/Olympus --out " + f.Q("x"));
    EXPECT_EQ(wrong.Exit, 1);
    EXPECT_NE(wrong.Err.find("Unknown time zone \"Mars/Olympus\"."), std::string::npos) << wrong.Err;
    // A plant file naming a zone the database does not know is refused, not read with the old keys instead.
    WriteText(f / "mars.pv", GeneratedPlant() + "PV Data Zone=Mars/Olympus\n");
    const TRun mars = f.Run(f.Q("mars.pv") + " " + f.Q("india.csv") + " --out " + f.Q("y"));
    EXPECT_EQ(mars.Exit, 1);
    EXPECT_NE(mars.Err.find("\"PV Data Zone\" is refused: Unknown time zone \"Mars/Olympus\"."), std::string::npos)
        << mars.Err;
}
