// The import with preview and remembered layouts as the main window uses it: the menu items, the
// choice between a remembered layout, the preview and the usual questions, and the layouts window.
#pragma once

#include "My/curve.h"
#include "My/importpolicy.h"

#include <cstdint>
#include <optional>

class TFrmMain;
class TImportDialogs;

// Reads curve.Path with a remembered layout whose heading matches (no question), or through the
// preview when requested (asked for from the menu) or when the detected layout leaves a choice open
// (date order, value column, series) and the dialogs offer a preview. Returns the load (status 1
// after Cancel), or nullopt when the usual analysis and its questions are to run. dataType 1 is the
// own PV data, whose unit may be chosen.
std::optional<sunvera::TImportLoad> ImportByPreview(TFrmMain& window, sunvera::TCurve& curve, std::int32_t dataType,
                                                    bool requested);

// Shows the remembered layouts to rename and delete them, and writes the changes.
void EditImportLayouts(TImportDialogs& dialogs);
