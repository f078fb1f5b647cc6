// The program's windows and message loop.
#pragma once

#include <QString>

// Creates the eight windows in their order (the main window first, whose FormCreate starts the
// background program) and runs the message loop until the main window closes. executablePath
// names the program file; its folder is the program folder. Returns the exit code, 0 also when
// the start failed (its message has been shown and no window appeared).
int RunWindows(const QString& executablePath);

// The program's start as main calls it: takes the lock of the folder the exchange files live in (the
// program folder, or the user's data folder where that cannot be written), then runs the windows.
// While another Sunvera holds that folder, an error box says so and 1 is returned without a window;
// the lock file goes again when the windows have closed.
int RunProgram(const QString& executablePath);
