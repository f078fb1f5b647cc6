// The feedback sinks: the log keeps the order and passes questions on, the stream writes one line
// per message and answers with the default, and the question forms pass title and default.
#include "My/messages.h"
#include "recording_messages.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace sunvera;

// The calls go through the TFeedback base. The recorder keeps the carriage return as it is, while
// the stream turns it into a line break.
TEST(Messages, TheSinkReceivesKindTextAndTitle) {
    TRecordingMessages rec;
    TFeedback& feedback = rec;
    feedback.Error("bad\rvalue", "Error");
    feedback.Warning("odd", "Warning");
    feedback.Info("done", "Ready");
    ASSERT_EQ(rec.Messages.size(), 3u);
    EXPECT_EQ(rec.Messages[0].Kind, TMessageKind::Error);
    EXPECT_EQ(rec.Messages[0].Text, "bad\rvalue");
    EXPECT_EQ(rec.Messages[1].Kind, TMessageKind::Warning);
    EXPECT_EQ(rec.Messages[2].Kind, TMessageKind::Info);
    EXPECT_EQ(rec.Messages[2].Title, "Ready");
}

TEST(Messages, QueryFormsPassTitleAndDefault) {
    TRecordingMessages rec;
    // Answers are queued and used up in order, one for each question. The default is recorded but
    // does not affect the reply: the third question defaults to no and gets yes.
    rec.Answer(true);
    rec.Answer(false);
    rec.Answer(true);
    EXPECT_TRUE(Query(rec, "Go on?"));
    EXPECT_FALSE(Query(rec, "Sort?", "Sorting"));
    EXPECT_TRUE(Query(rec, "Overwrite?", "Save", false));
    ASSERT_EQ(rec.Questions.size(), 3u);
    EXPECT_EQ(rec.Questions[0].Title, "Question");
    EXPECT_TRUE(rec.Questions[0].DefaultYes);
    EXPECT_TRUE(rec.Questions[1].DefaultYes);
    EXPECT_FALSE(rec.Questions[2].DefaultYes);
}

TEST(Messages, TheStreamWritesOneLinePerMessageAndTakesTheDefault) {
    std::ostringstream out;
    TStreamFeedback stream(out);
    stream.Error("bad\rvalue", "Error");
    // The stream has nobody to ask, so the default is returned and written behind the question in
    // brackets.
    EXPECT_TRUE(Query(stream, "q", "t", true));
    EXPECT_FALSE(Query(stream, "q2", "t", false));
    EXPECT_EQ(out.str(), "Error: bad\nvalue\nt: q [Yes]\nt: q2 [No]\n");
}

TEST(Messages, TheLogKeepsTheOrderAndPassesQuestionsOn) {
    TRecordingMessages rec;
    TMessageLog log(&rec);
    log.Info("first", "A");
    log.Error("second", "B");
    rec.Answer(false);
    EXPECT_FALSE(Query(log, "Go on?", "C", true));
    // The question went through at once, while both messages wait in the log until ShowTo.
    EXPECT_TRUE(rec.Messages.empty());
    ASSERT_EQ(rec.Questions.size(), 1u);
    EXPECT_EQ(rec.Questions[0].Text, "Go on?");
    log.ShowTo(rec);
    ASSERT_EQ(rec.Messages.size(), 2u);
    EXPECT_EQ(rec.Messages[0], (TMessage{TMessageKind::Info, "first", "A"}));
    EXPECT_EQ(rec.Messages[1], (TMessage{TMessageKind::Error, "second", "B"}));

    // With no sink behind it the log answers with the default, just as the stream does.
    TMessageLog alone;
    EXPECT_TRUE(Query(alone, "q", "t", true));
    EXPECT_FALSE(Query(alone, "q", "t", false));
    // ShowTo left the messages in the log, so OutcomeOf still finds two; it takes them over and
    // leaves the log empty.
    const TOutcome outcome = OutcomeOf(false, log);
    EXPECT_FALSE(outcome.OK);
    EXPECT_EQ(outcome.Messages.size(), 2u);
    EXPECT_TRUE(log.Messages.empty());
}
