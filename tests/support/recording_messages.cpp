// A message handler for tests: keeps every message and answers questions from a queue.
#include "recording_messages.h"

#include <gtest/gtest.h>

using namespace sunvera;

TRecordingMessages::TRecordingMessages() : m_previous(SetMessageHandler(this)) {}

TRecordingMessages::~TRecordingMessages() {
    SetMessageHandler(m_previous);
    EXPECT_TRUE(m_answers.empty()) << m_answers.size() << " queued answer(s) were not asked for";
}

void TRecordingMessages::Show(TMessageKind kind, const std::string& text, const std::string& title) {
    Messages.push_back({kind, text, title});
}

bool TRecordingMessages::Ask(const std::string& question, const std::string& title, bool defaultYes) {
    Questions.push_back({question, title, defaultYes});
    if (m_answers.empty()) {
        ADD_FAILURE() << "Unexpected question: " << title << ": " << question;
        return defaultYes;
    }
    bool answer = m_answers.front();
    m_answers.pop_front();
    return answer;
}

void TRecordingMessages::Clear() {
    Messages.clear();
    Questions.clear();
    m_answers.clear();
}

std::vector<std::string> TRecordingMessages::TextsOf(TMessageKind kind) const {
    std::vector<std::string> texts;
    for (const TRecordedMessage& m : Messages) {
        if (m.Kind == kind) {
            texts.push_back(m.Text);
        }
    }
    return texts;
}
