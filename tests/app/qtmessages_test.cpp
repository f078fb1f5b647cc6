// The Qt message boxes: icon, buttons, default button, line breaks, and closing a question.
#include "qtmessages.h"
#include "windowfeedback.h"

#include "app_support.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QPushButton>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

using namespace sunvera;

namespace {
// Opens real message boxes and answers them from a callback that is registered before the call
// that shows the box. The callback copies what the box shows into a TSeen through Look, then
// clicks or closes it, and the checks run on that copy once the call has returned. The last test
// replaces the global window feedback by a message log and reads the log instead.
struct TSeen {
    QMessageBox::Icon Icon = QMessageBox::NoIcon;
    QString Text, Title;
    QList<QMessageBox::StandardButton> Buttons;
    QMessageBox::StandardButton Default = QMessageBox::NoButton;
};

// Copies by value, so the checks do not depend on the box still existing.
TSeen Look(QMessageBox& box) {
    TSeen seen;
    seen.Icon = box.icon();
    seen.Text = box.text();
    seen.Title = box.windowTitle();
    for (QAbstractButton* b : box.buttons()) {
        seen.Buttons.push_back(box.standardButton(b));
    }
    // Sorting by enum value makes the list independent of the order in which the box holds its
    // buttons: Yes (0x4000) comes before No (0x10000).
    std::sort(seen.Buttons.begin(), seen.Buttons.end());
    // Without a default button the pointer is null and Default stays NoButton.
    if (box.defaultButton()) {
        seen.Default = box.standardButton(box.defaultButton());
    }
    return seen;
}
} // namespace

TEST(QtMessages, LineBreaksReplaceCarriageReturns) {
    // Each lone \r becomes one \n, while the pair \r\n gives a single \n and not two.
    EXPECT_EQ(MessageBoxText("a\r\rb\r\nc"), "a\n\nb\nc");
    EXPECT_EQ(MessageBoxText("Grad °"), QString::fromUtf8("Grad °"));
}

TEST(QtMessages, ErrorsAndInformationShowTheirIconWithOneOkButton) {
    EnsureQApplication();
    TQtMessages messages;
    struct TCase {
        TMessageKind Kind;
        QMessageBox::Icon Icon;
    } cases[] = {{TMessageKind::Error, QMessageBox::Critical},
                 {TMessageKind::Warning, QMessageBox::Warning},
                 {TMessageKind::Info, QMessageBox::Information}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.Kind));
        TSeen seen;
        AnswerNextMessageBox([&](QMessageBox& box) {
            seen = Look(box);
            // The click closes the box, so that seen is filled when the checks below run.
            box.button(QMessageBox::Ok)->click();
        });
        messages.Show(c.Kind, "Unable to start\r\rPlenwick <here>", "Error");
        EXPECT_EQ(seen.Icon, c.Icon);
        // The angle brackets must come through as given, neither escaped nor dropped.
        EXPECT_EQ(seen.Text, "Unable to start\n\nPlenwick <here>");
        EXPECT_EQ(seen.Title, "Error");
        EXPECT_EQ(seen.Buttons, QList<QMessageBox::StandardButton>{QMessageBox::Ok});
    }
}

TEST(QtMessages, QuestionsHaveYesAndNoWithTheAskedDefaultAndClosingMeansNo) {
    EnsureQApplication();
    TQtMessages messages;
    struct TCase {
        const char* Name;
        // Each case expects the opposite of its default, so an Ask that merely returned the
        // default would fail all of them.
        bool DefaultYes;
        std::function<void(QMessageBox&)> Answer;
        bool Expected;
    } cases[] = {
        {"yes clicked", false, [](QMessageBox& b) { b.button(QMessageBox::Yes)->click(); }, true},
        {"no clicked", true, [](QMessageBox& b) { b.button(QMessageBox::No)->click(); }, false},
        {"closed", true, [](QMessageBox& b) { b.close(); }, false},
        {"escape", true, [](QMessageBox& b) { b.reject(); }, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TSeen seen;
        AnswerNextMessageBox([&](QMessageBox& box) {
            seen = Look(box);
            c.Answer(box);
        });
        EXPECT_EQ(messages.Ask("Continue waiting?", "Timeout", c.DefaultYes), c.Expected);
        EXPECT_EQ(seen.Icon, QMessageBox::Question);
        EXPECT_EQ(seen.Title, "Timeout");
        EXPECT_EQ(seen.Buttons, (QList<QMessageBox::StandardButton>{QMessageBox::Yes, QMessageBox::No}));
        EXPECT_EQ(seen.Default, c.DefaultYes ? QMessageBox::Yes : QMessageBox::No);
    }
}

// The window's boxes go to the installed feedback, with the titles and defaults of their forms, and
// installing returns the one before, so that it can be put back.
TEST(WindowFeedback, TheBoxesGoToTheInstalledSink) {
    std::filesystem::path file = std::filesystem::temp_directory_path() / "sunvera-window-feedback.txt";
    std::ofstream(file) << "x\n";
    TMessageLog log;
    TFeedback* before = SetWindowFeedback(&log);
    EXPECT_EQ(&WindowFeedback(), &log);
    ErrorMessage("bad", "Error");
    InfoMessage("done", "Ready");
    EXPECT_TRUE(Query("Go on?"));
    EXPECT_FALSE(OverwriteExistingFile(file.string())) << "No is the default of the overwrite question";
    EXPECT_TRUE(IOError("Open x", 2));
    // Puts the earlier sink back while log still exists, as the global pointer would otherwise
    // outlive this local. It also comes before the ASSERT below, which can leave the test early.
    EXPECT_EQ(SetWindowFeedback(before), &log);
    std::filesystem::remove(file);
    // The two questions, Query and the overwrite one, leave no entry in Messages, so the text of
    // IOError is the third.
    ASSERT_EQ(log.Messages.size(), 3u);
    EXPECT_EQ(log.Messages[0], (TMessage{TMessageKind::Error, "bad", "Error"}));
    EXPECT_EQ(log.Messages[1], (TMessage{TMessageKind::Info, "done", "Ready"}));
    EXPECT_EQ(log.Messages[2].Title, "IOError");
    // Searching backwards from position 0 can match only at the start, so this tests the prefix
    // and leaves the rest of the text open.
    EXPECT_EQ(log.Messages[2].Text.rfind("Open x\r\r", 0), 0u);
}
