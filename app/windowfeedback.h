// The window's feedback: where the window's own message boxes and questions go, and the sink it
// passes to the core and the settings. main installs the Qt boxes for the program's run; without
// one, messages go to standard error and questions take their default answer.
#pragma once

#include "My/messages.h"

#include <string>

sunvera::TFeedback& WindowFeedback();
// Installs feedback (nullptr: standard error) and returns the one installed before.
sunvera::TFeedback* SetWindowFeedback(sunvera::TFeedback* feedback);

// The window's boxes through WindowFeedback: an error or an information with an OK button.
void ErrorMessage(const std::string& text, const std::string& title);
void InfoMessage(const std::string& text, const std::string& title);
// A Yes/No question titled "Question" unless told; Yes is the default unless told. True for Yes.
bool Query(const std::string& question, const std::string& title = "Question", bool defaultYes = true);
// sunvera::OverwriteExistingFile and sunvera::IOError through WindowFeedback.
bool OverwriteExistingFile(const std::string& path);
bool IOError(const std::string& env, int code);
