// The window's feedback sink: every message and question becomes a modal QMessageBox.
#pragma once

#include "My/messages.h"

#include <QString>

// Turns a message text into what the box shows: each "\r" (or "\r\n") becomes a line break.
QString MessageBoxText(const std::string& text);

// Shows errors with the error icon, warnings with the warning icon, information with the information icon, each with an OK
// button; questions get Yes and No with the requested default, and closing the box answers No.
class TQtMessages : public sunvera::TFeedback {
public:
    void Show(sunvera::TMessageKind kind, const std::string& text, const std::string& title) override;
    bool Ask(const std::string& question, const std::string& title, bool defaultYes) override;
};
