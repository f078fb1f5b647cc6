// The report's picture on Qt: a GUI application for the fonts, on the offscreen platform.
#include "report/painterhost.h"

#include <QGuiApplication>
#include <QString>
#include <cstdlib>
#include <iostream>

namespace {

// Qt's notes on the platform (a missing runtime folder, fonts) are no messages for the user of a report.
void QuietQtMessages(QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (type == QtCriticalMsg || type == QtFatalMsg) {
        std::cerr << text.toStdString() << '\n';
    }
}

} // namespace

namespace sunvera {

// Qt's own options are not the report's: the application sees the program name only.
int RunWithPainter(int, char** argv, const std::function<int()>& run) {
    // The picture's fonts need a GUI application; no display is needed or used.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    qInstallMessageHandler(QuietQtMessages);
    int qtArgc = 1;
    QGuiApplication application(qtArgc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("Sunvera"));
    return run();
}

} // namespace sunvera
