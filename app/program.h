// The program's windows and message loop.
#pragma once

#include <QString>

// Creates the eight windows in their order (the main window first, whose FormCreate starts the
// background program) and runs the message loop until the main window closes. executablePath
// names the program file; its folder is the program folder. Returns the exit code, 0 also when
// the start failed (its message has been shown and no window appeared).
int RunWindows(const QString& executablePath);
