// How the core says what it found: an operation returns its messages or tells them to the feedback
// sink its caller passes (the window's message boxes, the report's standard error, a test's recorder).
// Nothing here is installed globally: every sink is owned and passed by a caller.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace sunvera {

enum class TMessageKind { Error, Warning, Info };

// One message for the user: a box with its kind, text ("\r" breaks lines) and title in the window,
// a line on standard error in the command-line programs.
struct TMessage {
    TMessageKind Kind = TMessageKind::Info;
    std::string Text;
    std::string Title;
    bool operator==(const TMessage&) const = default;
};
using TMessages = std::vector<TMessage>;

// Receives the messages of an operation as they arise and answers its Yes/No questions.
class TFeedback {
public:
    virtual ~TFeedback() = default;
    // Shows one message with its kind's icon and an OK button.
    virtual void Show(TMessageKind kind, const std::string& text, const std::string& title) = 0;
    // Asks a Yes/No question; defaultYes chooses the default button. Closing the box counts as No.
    virtual bool Ask(const std::string& question, const std::string& title, bool defaultYes) = 0;

    void Error(const std::string& text, const std::string& title) { Show(TMessageKind::Error, text, title); }
    void Warning(const std::string& text, const std::string& title) { Show(TMessageKind::Warning, text, title); }
    void Info(const std::string& text, const std::string& title) { Show(TMessageKind::Info, text, title); }
    void Show(const TMessage& m) { Show(m.Kind, m.Text, m.Title); }
};

// Writes each message as "title: text" (line breaks for "\r") to a stream; questions take their
// default answer, which is written after them.
class TStreamFeedback : public TFeedback {
public:
    TStreamFeedback(); // standard error
    explicit TStreamFeedback(std::ostream& out) : m_out(out) {}
    void Show(TMessageKind kind, const std::string& text, const std::string& title) override;
    bool Ask(const std::string& question, const std::string& title, bool defaultYes) override;

private:
    std::ostream& m_out;
};

// Keeps the messages in the order told, to return or show them later; questions go to the sink
// passed (nullptr: they take their default answer).
class TMessageLog : public TFeedback {
public:
    explicit TMessageLog(TFeedback* questions = nullptr) : m_questions(questions) {}
    void Show(TMessageKind kind, const std::string& text, const std::string& title) override;
    bool Ask(const std::string& question, const std::string& title, bool defaultYes) override;
    using TFeedback::Show;
    // Tells the kept messages to sink, in their order.
    void ShowTo(TFeedback& sink) const;

    TMessages Messages;

private:
    TFeedback* m_questions;
};

// What an operation did: OK, and the messages to show in this order (a failure carries its own).
struct TOutcome {
    bool OK = true;
    TMessages Messages;
    void Info(std::string text, std::string title) {
        Messages.push_back({TMessageKind::Info, std::move(text), std::move(title)});
    }
    void Fail(std::string text, std::string title) {
        Messages.push_back({TMessageKind::Error, std::move(text), std::move(title)});
        OK = false;
    }
    // Appends the messages of a later step and takes over its failure.
    void Take(TOutcome later) {
        Messages.insert(Messages.end(), later.Messages.begin(), later.Messages.end());
        OK = OK && later.OK;
    }
    void ShowTo(TFeedback& sink) const {
        for (const TMessage& m : Messages) {
            sink.Show(m);
        }
    }
};

// The outcome of a step that said ok and told its messages to log (which is emptied).
inline TOutcome OutcomeOf(bool ok, TMessageLog& log) {
    return {ok, std::exchange(log.Messages, {})};
}

// A computed number and, when the arguments were at fault, the message naming the fault (the number
// is then the safe stand-in the function documents).
struct TCheckedNumber {
    double Value = 0;
    std::optional<TMessage> Fault;
};

// Asks a Yes/No question, titled "Question" unless told; Yes is the default unless told.
bool Query(TFeedback& feedback, const std::string& question, const std::string& title = "Question",
           bool defaultYes = true);

// True when nothing (no file, no link, even a dangling one) is at path; otherwise asks
// "File\r\r<path>\r\rexists! Overwrite?" titled "Save"
// with No as the default button and returns the answer.
bool OverwriteExistingFile(TFeedback& feedback, const std::string& path);

// The text with each "\r" as a line break, for a stream.
std::string PrintableText(const std::string& text);

} // namespace sunvera
