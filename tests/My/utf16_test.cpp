// The UTF-8 copy of a UTF-16 file: the question before replacing an earlier copy, links replaced but
// never written through, and the copy written whole or not at all.
#include "My/analysis.h"
#include "My/files.h"
#include "import_test_support.h"
#include "recording_messages.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace sunvera;

namespace {

namespace fs = std::filesystem;

const char* const CopyText = "\xEF\xBB\xBF"
                             "Datum;Zeit;Leistung\n08.07.2019;10:00;230,5;1.0\n"
                             "08.07.2019;10:01;231,5;1.1\n08.07.2019;10:02;232,5;1.2\n";

std::string OverwriteQuestion(const std::string& path) {
    return "File\r\r" + path + "\r\rexists! Overwrite?";
}

} // namespace

// An earlier copy is replaced only after a Yes to the question that names it; No keeps it as it was.
TEST(CheckUTF16, AsksBeforeReplacingAnEarlierCopy) {
    for (const bool yes : {true, false}) {
        SCOPED_TRACE(yes);
        TTempFolder folder;
        const std::string path = folder.Copy(ImportFixture("analysis", "utf16le_bom.csv"));
        const std::string copy = folder.Write("utf16le_bom_UTF8.csv", "the user's own notes\n");
        TRecordingMessages messages;
        messages.Answer(true);
        messages.Answer(yes);
        std::string newPath;
        EXPECT_EQ(CheckUTF16(path, newPath, messages), yes);
        EXPECT_EQ(newPath, yes ? copy : path);
        ASSERT_EQ(messages.Questions.size(), 2U);
        EXPECT_EQ(messages.Questions[1].Text, OverwriteQuestion(copy));
        EXPECT_EQ(messages.Questions[1].Title, "Save");
        EXPECT_FALSE(messages.Questions[1].DefaultYes);
        EXPECT_EQ(ReadBytes(copy), yes ? CopyText : "the user's own notes\n");
        EXPECT_TRUE(messages.Messages.empty());
    }
}

// A link named like the copy, to a file or to nothing, is asked about and then replaced by the copy;
// the file it pointed to stays as it was.
TEST(CheckUTF16, ReplacesALinkInsteadOfWritingThroughIt) {
    for (const bool dangling : {false, true}) {
        SCOPED_TRACE(dangling);
        TTempFolder folder;
        const std::string path = folder.Copy(ImportFixture("analysis", "utf16le_bom.csv"));
        const std::string target = dangling ? folder.Path("gone.txt") : folder.Write("precious.txt", "keep me\n");
        const std::string copy = folder.Path("utf16le_bom_UTF8.csv");
        fs::create_symlink(target, copy);
        TRecordingMessages messages;
        messages.Answer(true);
        messages.Answer(true);
        std::string newPath;
        EXPECT_TRUE(CheckUTF16(path, newPath, messages));
        ASSERT_EQ(messages.Questions.size(), 2U);
        EXPECT_EQ(messages.Questions[1].Text, OverwriteQuestion(copy));
        EXPECT_FALSE(fs::is_symlink(copy));
        EXPECT_EQ(ReadBytes(copy), CopyText);
        EXPECT_EQ(fs::exists(target), !dangling);
        if (!dangling) {
            EXPECT_EQ(ReadBytes(target), "keep me\n");
        }
        EXPECT_FALSE(fs::exists(copy + ".tmp"));
    }
}

// A copy that cannot be written (a folder of that name) is reported and leaves no temporary file behind.
TEST(CheckUTF16, ReportsACopyThatCannotBeWritten) {
    TTempFolder folder;
    const std::string path = folder.Copy(ImportFixture("analysis", "utf16le_bom.csv"));
    const std::string copy = folder.Path("utf16le_bom_UTF8.csv");
    fs::create_directory(copy);
    TRecordingMessages messages;
    messages.Answer(true);
    std::string newPath;
    EXPECT_FALSE(CheckUTF16(path, newPath, messages));
    EXPECT_EQ(newPath, path);
    ASSERT_EQ(messages.Messages.size(), 1U);
    EXPECT_EQ(messages.Messages[0].Title, "IOError");
    EXPECT_EQ(messages.Messages[0].Text.rfind("Open file for writing\r\r" + copy, 0), 0U);
    EXPECT_TRUE(fs::is_directory(copy));
    EXPECT_FALSE(fs::exists(copy + ".tmp"));
}
