// A feedback sink for tests: keeps every message and answers questions from a queue.
#pragma once

#include "My/messages.h"

#include <deque>
#include <string>
#include <vector>

using TRecordedMessage = sunvera::TMessage;

struct TRecordedQuestion {
    std::string Text;
    std::string Title;
    bool DefaultYes;
};

// Passed to the code under test. The newest one alive is also Current(), which the window tests make
// the window's feedback. A question with no queued answer fails the running test and answers with
// the default button.
class TRecordingMessages : public sunvera::TFeedback {
public:
    TRecordingMessages();
    ~TRecordingMessages() override;
    TRecordingMessages(const TRecordingMessages&) = delete;
    TRecordingMessages& operator=(const TRecordingMessages&) = delete;

    void Show(sunvera::TMessageKind kind, const std::string& text, const std::string& title) override;
    using sunvera::TFeedback::Show;
    bool Ask(const std::string& question, const std::string& title, bool defaultYes) override;

    // Queues the answer to the next question.
    void Answer(bool yes) { m_answers.push_back(yes); }
    void Clear();
    // The texts of the messages of this kind shown so far.
    std::vector<std::string> TextsOf(sunvera::TMessageKind kind) const;
    // Keeps messages told elsewhere (returned by an operation) as if they had been shown here.
    void Take(const sunvera::TMessages& messages);
    // The newest recorder alive, or nullptr.
    static TRecordingMessages* Current();

    std::vector<TRecordedMessage> Messages;
    std::vector<TRecordedQuestion> Questions;

private:
    std::deque<bool> m_answers;
    TRecordingMessages* m_previous;
};

// A sink that passes everything to the newest recorder alive at the time, or to standard error
// (questions then take their default) when none is: for helpers that serve many tests.
sunvera::TFeedback& CurrentRecording();
