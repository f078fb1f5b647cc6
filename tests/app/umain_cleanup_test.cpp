// The clean-up of Plenwick's stale temporary folders at close: which entries are offered, the
// question, the progress window, the warning after declining many, and links that are never followed.
#include "umain.h"

#include "My/datetime.h"
#include "app_support.h"
#include "recording_messages.h"
#include "tempfolders.h"
#include "ucleanup.h"

#include <QLabel>
#include <QStatusBar>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

#ifndef _WIN32
#include <unistd.h>
#endif

using namespace sunvera;

namespace fs = std::filesystem;

namespace {
// Expected word for word, and only after more than ten folders were declined.
const char* const Warning = "You should really clean up your TEMP folder to avoid memory problems.";

// Gives each test its own temporary folder inside a program folder. A test fills it with
// AddFolder, queues the reply with rec.Answer, calls CleanupTempFolder and then compares the
// recorded questions and messages with what is left on disk. The reply has to be queued first,
// because the question comes up during the call.
class TCleanupTest : public ::testing::Test {
protected:
    void SetUp() override {
        EnsureQApplication();
        fs::create_directory(TempPath());
        frm = std::make_unique<TFrmMain>(program.ExecutablePath());
        // The clean-up searches and deletes in this folder, so it has to point into the test's own
        // folder before any call.
        frm->Run.TempFolder = TempPath();
        // A second back: file times come from a coarser clock than Now.
        frm->Run.StartTime = Now() - 1.0 / 86400;
    }

    // Ends with the delimiter, so names are appended directly; the expected question texts contain
    // it as well.
    std::string TempPath() const { return program.Path("tmp") + PathDelim; }

    // A folder in the temporary folder, made an hour older than the program's start unless recent.
    void AddFolder(const std::string& name, bool recent = false) const {
        const fs::path p = TempPath() + name;
        // An existing folder is no error here, which lets a test prepare a folder itself and call
        // AddFolder on it afterwards.
        fs::create_directory(p);
        // The content makes sure that deleting has to be recursive.
        std::ofstream(p / "part.bin") << "data";
        if (!recent) {
            // Has to come after the file is written, since creating an entry sets the folder's own
            // time to now.
            fs::last_write_time(p, fs::file_time_type::clock::now() - std::chrono::hours(1));
        }
    }

    TProgramFolder program;
    // A pointer, because the window can only be made in SetUp, after the QApplication. Declared
    // after program, it is destroyed before the folder it works in.
    std::unique_ptr<TFrmMain> frm;
    TRecordingMessages rec;
};
} // namespace

TEST(TempFolderName, QualifiesOnlyForANumberAfterTheMark) {
    // The rest after the mark must be a whole signed 32-bit number: 2147483647 passes and
    // 2147483648 does not. A minus sign is allowed; a blank, trailing letters or a lower-case mark
    // are not.
    const struct {
        const char* Name;
        bool Qualifies;
    } cases[] = {{"_MEI123", true},         {"_MEI0", true},    {"_MEI-42", true},  {"_MEI2147483647", true},
                 {"_MEI2147483648", false}, {"_MEI", false},    {"_MEIabc", false}, {"_MEI12a", false},
                 {"_mei12", false},         {"X_MEI12", false}, {"_MEI 12", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(IsTempFolderName(c.Name), c.Qualifies);
    }
}

TEST_F(TCleanupTest, WithoutStaleFoldersNothingIsAsked) {
    AddFolder("_MEIabc");
    // The name qualifies, but the entry is a file; the folder above fails the other way round, by
    // its name.
    std::ofstream(TempPath() + "_MEI77") << "a file, not a folder";
    frm->CleanupTempFolder();
    EXPECT_TRUE(rec.Questions.empty());
    EXPECT_TRUE(rec.Messages.empty());
    EXPECT_TRUE(fs::exists(TempPath() + "_MEIabc"));
}

TEST_F(TCleanupTest, AFolderOfThisRunIsMarkedAndDeletedWithItsContent) {
    // Its time is now, later than the start time that SetUp moved back by a second, hence the mark
    // in the question.
    AddFolder("_MEI4711", true);
    rec.Answer(true);
    frm->CleanupTempFolder();

    ASSERT_EQ(rec.Questions.size(), 1u);
    EXPECT_EQ(rec.Questions[0].Title, "Temporary files");
    EXPECT_EQ(rec.Questions[0].Text,
              "Delete following folder in " + TempPath() + " ?\r\r_MEI4711  (recently generated)\r");
    EXPECT_FALSE(fs::exists(TempPath() + "_MEI4711"));
    EXPECT_TRUE(rec.Messages.empty());
    // The status bar keeps the text of the last deletion after the clean-up has ended.
    EXPECT_EQ(Widget<QStatusBar>(*frm, "StatusBar")->currentMessage().toStdString(),
              "Deleting " + TempPath() + "_MEI4711");
}

TEST_F(TCleanupTest, ShowsTheProgressWindowWideEnoughForTheLongestPath) {
    // The progress window is a child of the main window from the start, so its labels and size can
    // still be read after it was hidden.
    TFrmCleanup& window = *frm->findChild<TFrmCleanup*>();
    const std::string longName = "_MEI" + std::string(9, '1');
    AddFolder(longName);
    AddFolder("_MEI2");
    rec.Answer(true);
    frm->CleanupTempFolder();

    EXPECT_EQ(window.windowTitle(), "Cleanup");
    EXPECT_EQ(window.LbInfo->text(), "Deleting Temp folders");
    EXPECT_FALSE(window.isVisible());
    // The label's left margin counts on both sides, plus 30 pixels.
    EXPECT_GE(window.width(), 2 * window.LbFolder->x() + window.LbFolder->width() + 30);
    EXPECT_GE(window.width(), window.LbInfo->x() + window.LbInfo->width());
    EXPECT_FALSE(fs::exists(TempPath() + longName));
    EXPECT_FALSE(fs::exists(TempPath() + "_MEI2"));
}

TEST_F(TCleanupTest, DecliningMoreThanTenFoldersBringsTheWarning) {
    // Both sides of the limit: 10 declined folders stay without a warning, 11 bring it.
    for (const int count : {10, 11}) {
        SCOPED_TRACE(count);
        // Both rounds share one fixture, so the records and the folder are reset by hand.
        rec.Clear();
        fs::remove_all(TempPath());
        fs::create_directory(TempPath());
        for (int i = 0; i < count; ++i) {
            AddFolder("_MEI" + std::to_string(100 + i));
        }
        rec.Answer(false);
        frm->CleanupTempFolder();

        ASSERT_EQ(rec.Questions.size(), 1u);
        const std::string& text = rec.Questions[0].Text;
        // Searching backwards from position 0 can match only at the start, so this tests for a
        // prefix.
        EXPECT_EQ(text.rfind("Delete following folders in " + TempPath() + " ?\r\r", 0), 0u);
        EXPECT_EQ(text.find("recently generated"), std::string::npos);
        // The line ends on both sides prove that the entry stands alone, without a mark behind the
        // name.
        EXPECT_NE(text.find("\r_MEI100\r"), std::string::npos);
        if (count > 10) {
            ASSERT_EQ(rec.Messages.size(), 1u);
            EXPECT_EQ(rec.Messages[0].Text, Warning);
            EXPECT_EQ(rec.Messages[0].Title, "Warning");
        } else {
            EXPECT_TRUE(rec.Messages.empty());
        }
        EXPECT_TRUE(fs::exists(TempPath() + "_MEI100"));
    }
}

TEST_F(TCleanupTest, LinksAreNeitherOfferedNorFollowed) {
    const fs::path outside = program.Path("outside");
    fs::create_directory(outside);
    std::ofstream(outside / "keep.txt") << "precious";
    // The name qualifies, so only the check for links keeps it out of the question.
    fs::create_directory_symlink(outside, TempPath() + "_MEI55");
    std::ofstream(TempPath() + "_MEI66") << "a file";
    fs::create_symlink(TempPath() + "_MEI66", TempPath() + "_MEI67");
    fs::create_directory(TempPath() + "_MEI9");
    // This link lies inside a folder that is deleted: the link must go, its target must stay.
    fs::create_directory_symlink(outside, TempPath() + "_MEI9/inner_link");
    // Called last, because adding the link renewed the folder's time; it is made old again, or the
    // question would call it recently generated.
    AddFolder("_MEI9");
    rec.Answer(true);
    frm->CleanupTempFolder();

    ASSERT_EQ(rec.Questions.size(), 1u);
    EXPECT_EQ(rec.Questions[0].Text, "Delete following folder in " + TempPath() + " ?\r\r_MEI9\r");
    EXPECT_FALSE(fs::exists(TempPath() + "_MEI9"));
    // symlink_status looks at the link itself instead of following it to its target.
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(TempPath() + "_MEI55")));
    EXPECT_TRUE(fs::exists(TempPath() + "_MEI66"));
    EXPECT_TRUE(fs::exists(outside / "keep.txt"));
}

TEST_F(TCleanupTest, IsTheLastStepOfClosing) {
    program.AddPlenwick();
    ASSERT_TRUE(frm->FormCreate());
    // Set again after FormCreate, so that the clean-up works in the test folder whatever the start
    // did to Run.
    frm->Run.TempFolder = TempPath();
    AddFolder("_MEI31");
    rec.Answer(false);
    frm->FormClose();

    ASSERT_EQ(rec.Questions.size(), 1u);
    // The earlier steps of closing must be done too: the "0" is written to Input.txt and the
    // process is gone.
    EXPECT_EQ(program.ReadLines("Input.txt"), std::vector<std::string>{"0"});
    EXPECT_EQ(frm->Link().Process(), nullptr);
    EXPECT_TRUE(fs::exists(TempPath() + "_MEI31"));
}

#ifndef _WIN32
// The temporary folder may be shared by several users: another user's folders are not offered.
TEST_F(TCleanupTest, OtherUsersFoldersAreNotOffered) {
    AddFolder("_MEI31");
    AddFolder("_MEI32");
    // Only an administrator can give a folder away to try this.
    if (::geteuid() != 0) {
        GTEST_SKIP() << "needs to run as root to hand a folder to another user";
    }
    // lchown changes the entry itself and would not follow a link. The new owner only has to
    // differ from the user running the test.
    ASSERT_EQ(::lchown((TempPath() + "_MEI32").c_str(), 65534, 65534), 0);
    rec.Answer(true);
    frm->CleanupTempFolder();

    ASSERT_EQ(rec.Questions.size(), 1u);
    EXPECT_EQ(rec.Questions[0].Text, "Delete following folder in " + TempPath() + " ?\r\r_MEI31\r");
    EXPECT_FALSE(fs::exists(TempPath() + "_MEI31"));
    // The file inside is checked too, so a folder that was emptied but not removed would also
    // fail.
    EXPECT_TRUE(fs::exists(TempPath() + "_MEI32/part.bin"));
}
#endif
