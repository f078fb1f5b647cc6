// Conversions of test data: the text log of a digital multimeter reading a radiation sensor, and
// one fixed radiation data file, each into a plain text file beside it.
#pragma once

#include "My/messages.h"

#include <string>

namespace sunvera {

// The name of a conversion's output: path without an extension of at most three characters,
// followed by "_converted.txt" (dmm.txt gives dmm_converted.txt).
std::string ConvertedFileName(const std::string& path);

// One line of a meter log: reading, unit ("V" or "mV"), an ignored word and the time of day as
// "hh:mm:ssam" or "hh:mm:sspm". When the line is accepted, sets text to "h:mm:ss", a tab and the
// reading in mV (general format, 4 significant digits, the locale's separator), makes the reading
// in volts the new xOld and returns true. A reading that differs from an xOld above 0.001 V by
// more than half of it is refused as a jump. Refused lines leave text and xOld alone.
bool ConvertDMMLine(const std::string& line, double& xOld, std::string& text);

// Writes the header "Time(UTC+1) GHI" and every accepted line of the meter log inputPath into
// outputPath, replacing that file. False after a failure to open, read or write, which has been
// told to feedback by IOError; the output may then be incomplete.
bool ConvertDMMFile(const std::string& inputPath, const std::string& outputPath, TFeedback& feedback);

// One data line of the fixed radiation file: its words 1 to 3 joined by "-" (the date), a blank,
// words 4 and 5 joined by ":" (the time), and words 6, 7 and 14, each after a blank. Missing words
// are empty.
std::string ConvertFixedRadiationLine(std::string line);

// Converts the fixed radiation file inputPath into outputPath, replacing it: the leading lines
// beginning with "%" and the one line after them are dropped, every later line is converted. False
// after a failure to open, read or write, which has been told to feedback by IOError.
bool ConvertFixedRadiationFile(const std::string& inputPath, const std::string& outputPath, TFeedback& feedback);

} // namespace sunvera
