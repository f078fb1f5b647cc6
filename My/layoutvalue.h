// Reading a value field by the choices of a layout: its decimal mark and its missing-value texts.
#pragma once

#include "My/tablelayout.h"

#include <string_view>

namespace sunvera {

// Reads field as a number by layout: with a decimal mark given, the other mark groups thousands and
// is dropped ("1.234,5" with ',' gives 1234.5); a field matching one of the layout's missing values
// (as text, or as a number by value) gives false, like a missing word or any other text.
bool ReadLayoutValue(const TTableLayout& layout, std::string_view field, double& value);
// Whether field holds a number no plant gives: infinity, or a magnitude beyond MaxValueMagnitude (1e70,
// 1e309). Such a line is faulty, not a gap: the value is there, but it cannot be right.
bool IsValueBeyondRange(const TTableLayout& layout, std::string_view field);

} // namespace sunvera
