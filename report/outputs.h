// The report's files, each written whole under a temporary name and renamed into place (WriteReplacing).
#pragma once

#include "check/fitpolicy.h"
#include "check/plantcheck.h"

#include "My/messages.h"

#include <string>
#include <vector>

namespace sunvera {

// "YYYY-MM-DD HH:MM:SS<TAB>kW" per point, UTC, a decimal point and up to 6 significant digits: the
// format of Plenwick's results, which the import reads back.
std::string ExpectedText(const sunvera::TCurve& expected);

// One finding of the time check a line, in words; empty without findings.
std::string TimeCheckText(const std::vector<TTimeFinding>& findings);

// The fitted peak power and the monthly Linke turbidities, in words, one value a line, and the fit's notes.
std::string FitText(const TPlantFit& fit);

// Draws measured (blue) and expected (red) power on a width × height picture, as the window's power
// diagram does, with the band of clipped spans along its bottom, and writes it to path as PNG by way of a
// temporary file. Needs a Qt GUI application (offscreen is enough) for the fonts. Returns the error
// text, empty on success; what the diagram says of the curves (an empty range) goes to feedback.
// Whether this build draws the power picture: it needs Qt's painter. Without it WritePowerPicture returns
// NoPictureMessage.
bool DrawsPowerPicture();
extern const char* const NoPictureMessage;

std::string WritePowerPicture(const std::string& path, sunvera::TCurve& measured, sunvera::TCurve& expected,
                              const std::string& expectedLegend, const std::vector<TClipSpan>& clipped,
                              sunvera::TFeedback& feedback, int width = 1600, int height = 500);

} // namespace sunvera
