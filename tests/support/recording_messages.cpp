// A feedback sink for tests: keeps every message and answers questions from a queue.
#include "recording_messages.h"

#include <gtest/gtest.h>

#include <utility>

using namespace sunvera;

namespace {
// Messages and questions are kept as they come, and answers leave their queue in the order they
// were put in. Recorders form a chain through g_current: a new one takes the place and remembers
// its predecessor, and its destructor hands the place back. The forwarding sink looks at g_current
// on each call, so a helper may hold it across many tests.
TRecordingMessages* g_current = nullptr;

class TToCurrentRecorder final : public TFeedback {
public:
    void Show(TMessageKind kind, const std::string& text, const std::string& title) override {
        if (g_current) {
            g_current->Show(kind, text, title);
        } else {
            m_standardError.Show(kind, text, title);
        }
    }
    bool Ask(const std::string& question, const std::string& title, bool defaultYes) override {
        return g_current ? g_current->Ask(question, title, defaultYes)
                         : m_standardError.Ask(question, title, defaultYes);
    }

private:
    TStreamFeedback m_standardError;
};
} // namespace

TFeedback& CurrentRecording() {
    // Built on the first call and the same object ever after, so the reference outlives any single
    // recorder.
    static TToCurrentRecorder toCurrent;
    return toCurrent;
}

TRecordingMessages::TRecordingMessages() : m_previous(std::exchange(g_current, this)) {}

TRecordingMessages::~TRecordingMessages() {
    // With A and then B alive, the end of B makes A current again.
    if (g_current == this) {
        g_current = m_previous;
    }
    EXPECT_TRUE(m_answers.empty()) << m_answers.size() << " queued answer(s) were not asked for";
}

void TRecordingMessages::Show(TMessageKind kind, const std::string& text, const std::string& title) {
    Messages.push_back({kind, text, title});
}

bool TRecordingMessages::Ask(const std::string& question, const std::string& title, bool defaultYes) {
    // Recorded before the queue is looked at, so an unexpected question is listed too.
    Questions.push_back({question, title, defaultYes});
    if (m_answers.empty()) {
        ADD_FAILURE() << "Unexpected question: " << title << ": " << question;
        return defaultYes;
    }
    bool answer = m_answers.front();
    m_answers.pop_front();
    return answer;
}

TRecordingMessages* TRecordingMessages::Current() {
    return g_current;
}

void TRecordingMessages::Take(const TMessages& messages) {
    Messages.insert(Messages.end(), messages.begin(), messages.end());
}

void TRecordingMessages::Clear() {
    Messages.clear();
    Questions.clear();
    // Answers dropped here no longer count as unasked in the destructor.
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
