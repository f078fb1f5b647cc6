// The Qt application of the benchmark program.
#include "qt_support.h"

#include <QApplication>

// Creates the application on the first call only; argc and argv are static because QApplication
// refers to them throughout its life.
void EnsureApplication() {
    if (QCoreApplication::instance() != nullptr) {
        return;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    static int argc = 1;
    static char name[] = "sunvera-bench";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);
}
