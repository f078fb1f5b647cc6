// Two-column curve files: the column count of a file of numeric columns. The curve's own file
// methods (TCurve::LoadFromFile, TCurve::SaveToFile) are declared in curve.h.
#pragma once

#include "My/messages.h"

#include <cstdint>
#include <string>

namespace sunvera {

// The most frequent non-zero count of numeric words per line of the file at path (the first one on a
// tie); 0 when the file cannot be opened or read or holds no line of numbers, the message told to
// feedback.
std::int32_t NumberOfColumns(const std::string& path, TFeedback& feedback);

} // namespace sunvera
