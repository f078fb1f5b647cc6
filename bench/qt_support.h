// The Qt application of the benchmark program.
#pragma once

// Creates the one QApplication (widgets and fonts need it), offscreen unless a platform is chosen.
// It lives until the program ends and is never destroyed: Qt's globals may be gone by then.
void EnsureApplication();
