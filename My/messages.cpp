// The feedback sinks of the core: the stream writer and the log.
#include "My/messages.h"

#include "My/files.h"

#include <iostream>

namespace sunvera {

// Swaps character for character, so "\r\r" leaves a blank line and "\r\n" would give two breaks.
std::string PrintableText(const std::string& text) {
    std::string s = text;
    for (char& c : s) {
        if (c == '\r') {
            c = '\n';
        }
    }
    return s;
}

TStreamFeedback::TStreamFeedback() : m_out(std::cerr) {}

void TStreamFeedback::Show(TMessageKind, const std::string& text, const std::string& title) {
    m_out << title << ": " << PrintableText(text) << '\n';
}

// Reads no input, so a program run unattended does not wait for an answer.
bool TStreamFeedback::Ask(const std::string& question, const std::string& title, bool defaultYes) {
    m_out << title << ": " << PrintableText(question) << (defaultYes ? " [Yes]" : " [No]") << '\n';
    return defaultYes;
}

void TMessageLog::Show(TMessageKind kind, const std::string& text, const std::string& title) {
    Messages.push_back({kind, text, title});
}

// Questions are not added to Messages, so ShowTo does not repeat them.
bool TMessageLog::Ask(const std::string& question, const std::string& title, bool defaultYes) {
    return m_questions ? m_questions->Ask(question, title, defaultYes) : defaultYes;
}

// The messages stay in the log. sink must not be this log itself, since appending to Messages
// would invalidate the loop.
void TMessageLog::ShowTo(TFeedback& sink) const {
    for (const TMessage& m : Messages) {
        sink.Show(m);
    }
}

bool Query(TFeedback& feedback, const std::string& question, const std::string& title, bool defaultYes) {
    return feedback.Ask(question, title, defaultYes);
}

bool OverwriteExistingFile(TFeedback& feedback, const std::string& path) {
    std::error_code ec;
    // symlink_status looks at the link itself, not its target, so a dangling link is found too.
    // With ec given, a failing lookup does not throw.
    const auto status = std::filesystem::symlink_status(path, ec);
    if (!FileExist(path) && !std::filesystem::is_symlink(status)) {
        return true;
    }
    return feedback.Ask("File\r\r" + path + "\r\rexists! Overwrite?", "Save", false);
}

} // namespace sunvera
