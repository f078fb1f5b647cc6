// What the report's picture needs from the process: with Qt a GUI application for the painter's fonts
// (offscreen, no display); without Qt nothing, and no picture is drawn.
#pragma once

#include <functional>

namespace sunvera {

// Runs run inside whatever the picture's painter needs and returns its exit status.
int RunWithPainter(int argc, char** argv, const std::function<int()>& run);

} // namespace sunvera
