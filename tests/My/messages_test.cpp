// The message port forwards to the installed handler and keeps the question's default.
#include "My/messages.h"
#include "recording_messages.h"

#include <gtest/gtest.h>

using namespace sunvera;

TEST(Messages, ForwardToInstalledHandler) {
    TRecordingMessages rec;
    EXPECT_EQ(ErrorMessage("bad\rvalue", "Error"), IDOK);
    EXPECT_EQ(InfoMessage("done", "Ready"), IDOK);
    ASSERT_EQ(rec.Messages.size(), 2u);
    EXPECT_EQ(rec.Messages[0].Kind, TMessageKind::Error);
    EXPECT_EQ(rec.Messages[0].Text, "bad\rvalue");
    EXPECT_EQ(rec.Messages[1].Kind, TMessageKind::Info);
    EXPECT_EQ(rec.Messages[1].Title, "Ready");
}

TEST(Messages, QueryFormsPassTitleAndDefault) {
    TRecordingMessages rec;
    rec.Answer(true);
    rec.Answer(false);
    rec.Answer(true);
    EXPECT_TRUE(Query("Go on?"));
    EXPECT_FALSE(Query("Sort?", "Sorting"));
    EXPECT_TRUE(Query("Overwrite?", "Save", false));
    ASSERT_EQ(rec.Questions.size(), 3u);
    EXPECT_EQ(rec.Questions[0].Title, "Question");
    EXPECT_TRUE(rec.Questions[0].DefaultYes);
    EXPECT_TRUE(rec.Questions[1].DefaultYes);
    EXPECT_FALSE(rec.Questions[2].DefaultYes);
}

TEST(Messages, WithoutHandlerQuestionsTakeTheirDefault) {
    TMessageHandler* previous = SetMessageHandler(nullptr);
    EXPECT_TRUE(Query("q", "t", true));
    EXPECT_FALSE(Query("q", "t", false));
    SetMessageHandler(previous);
}
