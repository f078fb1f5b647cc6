// Forwarding of messages and questions to the installed handler.
#include "My/messages.h"

#include "My/files.h"

#include <iostream>

namespace sunvera {

namespace {
TMessageHandler* g_handler = nullptr;

std::string Printable(const std::string& text) {
    std::string s = text;
    for (char& c : s) {
        if (c == '\r') {
            c = '\n';
        }
    }
    return s;
}
} // namespace

TMessageHandler* SetMessageHandler(TMessageHandler* handler) {
    TMessageHandler* previous = g_handler;
    g_handler = handler;
    return previous;
}

TMessageHandler* GetMessageHandler() {
    return g_handler;
}

int ErrorMessage(const std::string& msg, const std::string& title) {
    if (g_handler) {
        g_handler->Show(TMessageKind::Error, msg, title);
    } else {
        std::cerr << title << ": " << Printable(msg) << '\n';
    }
    return IDOK;
}

int InfoMessage(const std::string& msg, const std::string& title) {
    if (g_handler) {
        g_handler->Show(TMessageKind::Info, msg, title);
    } else {
        std::cerr << title << ": " << Printable(msg) << '\n';
    }
    return IDOK;
}

bool Query(const std::string& question) {
    return Query(question, "Question", true);
}

bool Query(const std::string& question, const std::string& title) {
    return Query(question, title, true);
}

bool Query(const std::string& question, const std::string& title, bool proposal) {
    if (g_handler) {
        return g_handler->Ask(question, title, proposal);
    }
    std::cerr << title << ": " << Printable(question) << (proposal ? " [Yes]" : " [No]") << '\n';
    return proposal;
}

bool OverwriteExistingFile(const std::string& path) {
    std::error_code ec;
    const auto status = std::filesystem::symlink_status(path, ec);
    if (!FileExist(path) && !std::filesystem::is_symlink(status)) {
        return true;
    }
    return Query("File\r\r" + path + "\r\rexists! Overwrite?", "Save", false);
}

} // namespace sunvera
