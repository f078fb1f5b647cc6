// The message port: every box the program shows goes through one installed handler.
#pragma once

#include <string>

namespace sunvera {

enum class TMessageKind { Error, Info };

// Shows messages and asks questions for the core; the app installs a Qt handler, tests a recorder.
class TMessageHandler {
public:
    virtual ~TMessageHandler() = default;
    // Shows one modal box with an error or information icon and an OK button.
    virtual void Show(TMessageKind kind, const std::string& text, const std::string& title) = 0;
    // Asks a Yes/No question; defaultYes chooses the default button. Closing the box counts as No.
    virtual bool Ask(const std::string& question, const std::string& title, bool defaultYes) = 0;
};

// Installs the handler that receives every message (nullptr: messages go to standard error and
// questions take their default answer). Returns the handler that was installed before.
TMessageHandler* SetMessageHandler(TMessageHandler* handler);
TMessageHandler* GetMessageHandler();

// Code of the OK button, returned by ErrorMessage and InfoMessage.
constexpr int IDOK = 1;

// Shows an error box with an OK button; returns IDOK.
int ErrorMessage(const std::string& msg, const std::string& title);
// Shows an information box with an OK button; returns IDOK.
int InfoMessage(const std::string& msg, const std::string& title);
// Asks a Yes/No question titled "Question"; Yes is the default. True when Yes was chosen.
bool Query(const std::string& question);
// Asks a Yes/No question; Yes is the default. True when Yes was chosen.
bool Query(const std::string& question, const std::string& title);
// Asks a Yes/No question whose default button is Yes when proposal is true, No otherwise.
bool Query(const std::string& question, const std::string& title, bool proposal);

// True when nothing (no file, no link, even a dangling one) is at path; otherwise asks
// "File\r\r<path>\r\rexists! Overwrite?" titled "Save"
// with No as the default button and returns the answer.
bool OverwriteExistingFile(const std::string& path);

} // namespace sunvera
