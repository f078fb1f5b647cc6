// The data file clean-up: the cleaned copy beside its input, the messages, the overwrite
// question, the dialog preset and UTF-16 input.
#include "options.h"
#include "tools_fixture.h"

#include <QAction>
#include <filesystem>
#include <string>
#include <vector>

using namespace sunvera;

namespace {
// Runs the clean-up command on generated logger files and compares the copy it writes with the
// text expected. LoggerFile builds both sides: with stray lines it gives the input, with an empty
// list the result, so the two differ in nothing but the strays. CleanUp scripts the file dialog
// and triggers the menu action, and the command has finished when it returns. Answers to questions
// must therefore be set with rec.Answer before the call. ReadyText and InfoText build the messages
// that are compared with the recorded ones.
const char* const Header = "Logger PV-7 export\nSite: Testfeld Nord\nDate;Time;Power;Temp\n";

// Data line i of a day of logger data: date, time, power with a decimal comma, temperature.
std::string DataLine(int i) {
    const int minutes = 6 * 60 + i;
    const std::string hh = (minutes / 60 < 10 ? "0" : "") + std::to_string(minutes / 60);
    const std::string mm = (minutes % 60 < 10 ? "0" : "") + std::to_string(minutes % 60);
    // The power runs from 200,5 to 249,5 and starts over every 50 lines. The semicolon parts the
    // columns, so the decimal comma does not add a fifth one.
    return "08.07.2019;" + hh + ":" + mm + ";" + std::to_string(200 + i % 50) + ",5;1.2\n";
}

// The header, count data lines, and before each line number in strays (0-based) the stray line.
std::string LoggerFile(int count, const std::vector<int>& strays, const std::string& stray) {
    std::string text = Header;
    for (int i = 0; i < count; ++i) {
        // A number listed twice puts the stray line in twice, and one at or above count is never
        // reached.
        for (int s : strays) {
            text += s == i ? stray : "";
        }
        text += DataLine(i);
    }
    return text;
}

class TCleanUp : public TTools {
protected:
    // Runs the command on name in the program folder and answers the overwrite question with
    // overwrite when it comes.
    void CleanUp(const std::string& name) {
        // The answerer has to be in place before the trigger, since the dialog opens inside it.
        Choose(folder.Path(name));
        Widget<QAction>(*frm, "MICleanUpDataFile")->trigger();
    }
    // The closing message names the new file in full.
    std::string ReadyText(int removed, const std::string& output) const {
        // Text without the title, for comparison with a message's Text; put "Ready: " in front
        // when comparing with Texts().
        return std::to_string(removed) + " lines removed from body.\r\rSaved as\r\r" + folder.Path(output);
    }
    std::string InfoText(const std::string& input, const std::string& output) const {
        // Carries its title already, in the form Texts() gives. The 4 columns are those of
        // DataLine, so a change there has to be made here too.
        return "Clean up file: The File \r\r" + folder.Path(input) + "\r\rcontains mostly lines with 4 columns.\r\r\r" +
               "We are now going to save a new file\r\r" + folder.Path(output) +
               "\r\rwhere other lines are removed from the body.";
    }
};
} // namespace

TEST_F(TCleanUp, RemovesRepeatedHeadersFromTheBodyAndKeepsTheFileHeader) {
    // Four repeats inside the body are expected to go, while the same line at the end of Header
    // stays, so its position decides and not its wording.
    const std::string input = LoggerFile(500, {90, 180, 270, 360}, "Date;Time;Power;Temp\n");
    folder.WriteFile("log.csv", input);
    CleanUp("log.csv");
    EXPECT_EQ(folder.ReadAll("log_a.csv"), LoggerFile(500, {}, ""));
    EXPECT_EQ(Texts(),
              (std::vector<std::string>{InfoText("log.csv", "log_a.csv"), "Ready: " + ReadyText(4, "log_a.csv")}));
    EXPECT_EQ(folder.ReadAll("log.csv"), input);
    // The input is remembered, not the copy; the next dialog is preset from this path.
    EXPECT_EQ(frm->Document().Options.CleanUpDataFilePath, folder.Path("log.csv"));
}

TEST_F(TCleanUp, CountsEmptyAndShortLinesInsideTheBody) {
    // A line that lacks one value and an empty line; the header's own stray line stays.
    std::string input = LoggerFile(50, {10, 20}, "08.07.2019;06:30;;1.2\n");
    input.insert(input.find("08.07.2019;06:40"), "\n");
    folder.WriteFile("gaps.txt", input);
    CleanUp("gaps.txt");
    EXPECT_EQ(folder.ReadAll("gaps_a.txt"), LoggerFile(50, {}, ""));
    ASSERT_EQ(rec.Messages.size(), 2u);
    EXPECT_EQ(rec.Messages[1].Text, ReadyText(3, "gaps_a.txt"));
}

TEST_F(TCleanUp, CopiesAFileWithoutFaultsUnchangedAndCleansTheCopyAgain) {
    const std::string input = LoggerFile(120, {}, "");
    folder.WriteFile("log.csv", input);
    CleanUp("log.csv");
    EXPECT_EQ(folder.ReadAll("log_a.csv"), input);
    ASSERT_EQ(rec.Messages.size(), 2u);
    EXPECT_EQ(rec.Messages[1].Text, ReadyText(0, "log_a.csv"));

    // Both records are emptied so that the counts below belong to the second run alone.
    rec.Clear();
    shown.clear();
    CleanUp("log_a.csv");
    ASSERT_EQ(shown.size(), 1u); // preset with the file cleaned last
    EXPECT_EQ(shown[0].InitialDir, folder.Folder());
    // The name is the preset and not the chosen log_a.csv, because Choose keeps a copy of the
    // dialog before it fills in the answer.
    EXPECT_EQ(shown[0].FileName, "log.csv");
    EXPECT_EQ(folder.ReadAll("log_a_a.csv"), input);
    EXPECT_EQ(Texts(), (std::vector<std::string>{InfoText("log_a.csv", "log_a_a.csv"),
                                                 "Ready: " + ReadyText(0, "log_a_a.csv")}));
}

TEST_F(TCleanUp, AsksBeforeReplacingAnEarlierCopy) {
    folder.WriteFile("log.csv", LoggerFile(60, {30}, "ERROR 17\n"));
    folder.WriteFile("log_a.csv", "earlier copy\n");
    rec.Answer(false);
    CleanUp("log.csv");
    ASSERT_EQ(rec.Questions.size(), 1u);
    EXPECT_EQ(rec.Questions[0].Text, "File\r\r" + folder.Path("log_a.csv") + "\r\rexists! Overwrite?");
    EXPECT_EQ(folder.ReadAll("log_a.csv"), "earlier copy\n");
    // The one message is the analysis result, which comes before the question.
    EXPECT_EQ(rec.Messages.size(), 1u); // no "Ready"

    rec.Clear();
    rec.Answer(true);
    CleanUp("log.csv");
    EXPECT_EQ(folder.ReadAll("log_a.csv"), LoggerFile(60, {}, ""));
    EXPECT_EQ(rec.Messages.back().Text, ReadyText(1, "log_a.csv"));
}

TEST_F(TCleanUp, StartsInTheNearestFolderOfAVanishedFileAndDoesNothingOnCancel) {
    // The folder "gone" does not exist, so the dialog has to climb to the nearest one that does.
    frm->Document().Options.CleanUpDataFilePath = folder.Path("gone/old.csv");
    Choose(std::nullopt);
    Widget<QAction>(*frm, "MICleanUpDataFile")->trigger();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].Title, "Open file to clean up");
    // The folder found by climbing comes without its closing slash, whereas the preset from an
    // existing file keeps it.
    EXPECT_EQ(shown[0].InitialDir + "/", folder.Folder());
    EXPECT_EQ(shown[0].FileName, "");
    EXPECT_EQ(frm->Document().Options.CleanUpDataFilePath, folder.Path("gone/old.csv"));
    EXPECT_TRUE(rec.Messages.empty());
}

TEST_F(TCleanUp, StopsAfterTheAnalysisFailsWithoutWritingACopy) {
    folder.WriteFile("words.txt", "no numbers here\nnor here\n");
    CleanUp("words.txt");
    ASSERT_EQ(rec.Messages.size(), 1u);
    EXPECT_EQ(rec.Messages[0].Kind, TMessageKind::Error);
    // A failed analysis ends the command before a file is opened for writing.
    EXPECT_FALSE(std::filesystem::exists(folder.Path("words_a.txt")));
}

TEST_F(TCleanUp, CleansTheUTF8CopyOfAUTF16File) {
    const std::string utf16 = Utf16LittleEndian(LoggerFile(40, {20}, "Date;Time;Power;Temp\n"));
    folder.WriteFile("wide.csv", utf16);
    rec.Answer(true); // convert
    CleanUp("wide.csv");
    // The names build on each other: wide.csv is converted to wide_UTF8.csv, which is remembered
    // and cleaned into wide_UTF8_a.csv.
    EXPECT_EQ(frm->Document().Options.CleanUpDataFilePath, folder.Path("wide_UTF8.csv"));
    ASSERT_FALSE(rec.Messages.empty());
    EXPECT_EQ(rec.Messages.back().Text, ReadyText(1, "wide_UTF8_a.csv"));
    EXPECT_NE(folder.ReadAll("wide_UTF8_a.csv").find(DataLine(39)), std::string::npos);
    EXPECT_EQ(folder.ReadAll("wide.csv"), utf16);
}

TEST_F(TCleanUp, NamesTheCopyAfterTheFileNameNotAFolderWithADot) {
    // The dot belongs to the folder and the file has none, so a search for the last dot in the
    // whole path would split "export.v2" and give export_a.v2/log.
    std::filesystem::create_directory(folder.Path("export.v2"));
    folder.WriteFile("export.v2/log", LoggerFile(30, {}, ""));
    CleanUp("export.v2/log");
    EXPECT_EQ(folder.ReadAll("export.v2/log_a"), LoggerFile(30, {}, ""));
    EXPECT_FALSE(std::filesystem::exists(folder.Path("export_a.v2")));
}
