// Several files for one data set: the data-set dialogs take several files or a folder, and files
// dropped onto the window open as own PV data, onto a small diagram as that diagram's data set.
#pragma once

#include <string>
#include <vector>

class QWidget;
class TFrmMain;

// Sets up the six data-set dialogs for several files and the window and its small diagrams for
// dropped files.
void SetUpSeveralFiles(TFrmMain& window);

// Opens paths as the data set of target (the window: own PV data; a small diagram: its data set)
// as if they had been chosen in its file dialog; one plant file (".pv" or ".ini") loads the plant
// instead, wherever it is dropped. False when target takes no files.
bool OpenDroppedFiles(TFrmMain& window, QWidget* target, const std::vector<std::string>& paths);
