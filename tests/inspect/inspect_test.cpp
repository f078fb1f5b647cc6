// sunvera-inspect, run as a program: layout on standard error, points on standard output, exit codes.
#include <gtest/gtest.h>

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
    return std::string(TEST_DATA_DIR) + "/" + name;
}

std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

struct TRun {
    int Exit = -1;
    std::string Out;
    std::string Err;
};

// Runs the inspector with arguments (already quoted where needed) in a fresh folder.
class Inspector {
public:
    Inspector() {
        m_folder = fs::temp_directory_path() / ("sunvera-inspect-" + std::to_string(getpid()) + "-" +
                                                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_folder);
        fs::create_directories(m_folder);
    }
    ~Inspector() { fs::remove_all(m_folder); }
    TRun Run(const std::string& arguments) const {
        const fs::path out = m_folder / "out.txt";
        const fs::path err = m_folder / "err.txt";
        const std::string command =
            std::string("'") + INSPECT_EXE + "' " + arguments + " >'" + out.string() + "' 2>'" + err.string() + "'";
        const int raw = std::system(command.c_str());
        TRun r;
        r.Exit = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        r.Out = ReadText(out);
        r.Err = ReadText(err);
        return r;
    }
    const fs::path& Folder() const { return m_folder; }

private:
    fs::path m_folder;
};

} // namespace

TEST(SunveraInspect, PrintsLayoutAndPointsOfADateTimeFile) {
    Inspector inspector;
    const TRun r = inspector.Run("'" + Fixture("analysis/header_5_lines.csv") + "' --timezone 1 --dst");
    EXPECT_EQ(r.Exit, 0) << r.Err;
    EXPECT_NE(r.Err.find("FirstBodyRow: 6\nNumberOfColumnsInBody: 4\nDateColumn: 1\nTimeColumn: 2\n"
                         "ValueColumn: 3 4\n"),
              std::string::npos)
        << r.Err;
    const std::string first = "2019-07-08 08:00:00\t230.5\n2019-07-08 08:01:00\t231.5\n";
    EXPECT_EQ(r.Out.substr(0, first.size()), first);
    EXPECT_EQ(std::count(r.Out.begin(), r.Out.end(), '\n'), 30);
}

TEST(SunveraInspect, FollowsItsOptions) {
    Inspector inspector;
    struct Case {
        std::string arguments;
        std::string firstLines;
    };
    const std::string summer = "'" + Fixture("loader/summer_and_winter.csv") + "'";
    const Case cases[] = {
        {summer + " --timezone 1 --dst", "2019-01-08 11:00:00\t1.5\n2019-07-08 10:00:00\t2.5\n"},
        {summer + " --timezone 1 --dst --local", "2019-01-08 12:00:00\t1.5\n2019-07-08 11:00:00\t2.5\n"},
        {summer, "2019-01-08 12:00:00\t1.5\n2019-07-08 12:00:00\t2.5\n"},
        {"'" + Fixture("analysis/header_5_lines.csv") + "' --column 4", "2019-07-08 10:00:00\t1\n"},
        {"'" + Fixture("loader/times_only.csv") + "' --date 2019-07-08 --timezone 2",
         "2019-07-08 04:30:00\t60\n2019-07-08 05:30:00\t70\n"},
        {"'" + Fixture("loader/ten_second_steps.csv") + "' --min-step 60",
         "2019-07-08 12:00:00\t0\n2019-07-08 12:01:00\t60\n2019-07-08 12:02:00\t120\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments);
        const TRun r = inspector.Run(c.arguments);
        EXPECT_EQ(r.Exit, 0) << r.Err;
        EXPECT_EQ(r.Out.substr(0, c.firstLines.size()), c.firstLines);
    }
    const std::string spaced = inspector.Run("'" + Fixture("loader/ten_second_steps.csv") + "' --min-step 60").Out;
    EXPECT_EQ(std::count(spaced.begin(), spaced.end(), '\n'), 3);
}

TEST(SunveraInspect, ExitsWithOneWhenAnalysisOrLoaderFails) {
    Inspector inspector;
    struct Case {
        std::string file;
        std::string message;
    };
    const Case cases[] = {
        {Fixture("analysis/text_only.txt"),
         "Error in TCurve.LoadFromFile: AnalyzeDataFile: " + Fixture("analysis/text_only.txt") +
             "\n\nNo line with readable values found!\n"},
        // the analysis counts "inf" as a value, the loader refuses it
        {Fixture("loader/infinite_value.csv"),
         "Error in My.TCurve.LoadFromCSVFile: Reading infinite_value.csv\n\nLine 3: 08.07.2019;12:01;inf\n\n\n"
         "Column 3 should be a value\n"},
        {(inspector.Folder() / "missing.csv").string(), "Error in procedure AnalyzeDataFile: Failed to open"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const TRun r = inspector.Run("'" + c.file + "'");
        EXPECT_EQ(r.Exit, 1);
        EXPECT_NE(r.Err.find(c.message), std::string::npos) << r.Err;
        EXPECT_TRUE(r.Out.empty());
    }
}

TEST(SunveraInspect, ExitsWithTwoForBadArgumentsAndMissingColumnChoices) {
    Inspector inspector;
    const std::string file = "'" + Fixture("analysis/header_5_lines.csv") + "'";
    for (const std::string& arguments :
         {std::string(), file + " --timezone x", file + " --column", file + " --column 5", file + " --date 2019-02-30",
          file + " --bogus", file + " " + file, "'" + Fixture("loader/times_only.csv") + "'",
          file + " --date-order XYZ", "'" + Fixture("layouts/date_order_undecided.csv") + "'"}) {
        SCOPED_TRACE(arguments);
        const TRun r = inspector.Run(arguments);
        EXPECT_EQ(r.Exit, 2) << r.Err;
        EXPECT_TRUE(r.Out.empty());
        EXPECT_FALSE(r.Err.empty());
    }
}

TEST(SunveraInspect, ConvertsAUtf16FileAndReadsTheCopy) {
    Inspector inspector;
    const fs::path file = inspector.Folder() / "utf16.csv";
    fs::copy_file(Fixture("analysis/utf16le_bom.csv"), file);
    const TRun r = inspector.Run("'" + file.string() + "'");
    EXPECT_EQ(r.Exit, 0) << r.Err;
    EXPECT_NE(r.Err.find("Question: " + file.string() + "\n\nseems to be UTF-16 encoded"), std::string::npos);
    EXPECT_TRUE(fs::exists(inspector.Folder() / "utf16_UTF8.csv"));
    EXPECT_EQ(r.Out, "2019-07-08 10:00:00\t230.5\n2019-07-08 10:01:00\t231.5\n2019-07-08 10:02:00\t232.5\n");
}
