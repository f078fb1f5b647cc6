// What the Extras tools of the main window share.
#pragma once

#include "dialogs.h"

#include <string>

// Starts dialog in the folder of path with its name preset when path names an existing file,
// else in the nearest existing folder of path's folder with no name.
void PresetFileDialog(TFileDialog& dialog, const std::string& path);
