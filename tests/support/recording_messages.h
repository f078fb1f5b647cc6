// A message handler for tests: keeps every message and answers questions from a queue.
#pragma once

#include "My/messages.h"

#include <deque>
#include <string>
#include <vector>

struct TRecordedMessage {
    sunvera::TMessageKind Kind;
    std::string Text;
    std::string Title;
};

struct TRecordedQuestion {
    std::string Text;
    std::string Title;
    bool DefaultYes;
};

// Installs itself for its lifetime. A question with no queued answer fails the running test and
// answers with the default button.
class TRecordingMessages : public sunvera::TMessageHandler {
public:
    TRecordingMessages();
    ~TRecordingMessages() override;
    TRecordingMessages(const TRecordingMessages&) = delete;
    TRecordingMessages& operator=(const TRecordingMessages&) = delete;

    void Show(sunvera::TMessageKind kind, const std::string& text, const std::string& title) override;
    bool Ask(const std::string& question, const std::string& title, bool defaultYes) override;

    // Queues the answer to the next question.
    void Answer(bool yes) { m_answers.push_back(yes); }
    void Clear();
    // The texts of the messages of this kind shown so far.
    std::vector<std::string> TextsOf(sunvera::TMessageKind kind) const;

    std::vector<TRecordedMessage> Messages;
    std::vector<TRecordedQuestion> Questions;

private:
    std::deque<bool> m_answers;
    sunvera::TMessageHandler* m_previous;
};
