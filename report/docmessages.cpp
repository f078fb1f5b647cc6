// The document's messages as lines of the report.
#include "report/docmessages.h"

namespace sunvera {

// Condenses a document operation's messages into information lines and one error text, with
// carriage returns replaced by blanks.
std::string OneLine(std::string text) {
    for (char& c : text) {
        c = c == '\r' ? ' ' : c;
    }
    return text;
}

TSaid Said(const TDocResult& result) {
    TSaid said;
    for (const TDocMessage& m : result.Messages) {
        if (m.Kind == sunvera::TMessageKind::Info) {
            said.Lines.push_back(m.Title + ": " + OneLine(m.Text));
        } else if (said.Error.empty()) {
            // Any kind but Info counts as an error; later ones are dropped.
            said.Error = OneLine(m.Text);
        }
    }
    return said;
}

} // namespace sunvera
