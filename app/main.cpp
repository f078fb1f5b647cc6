// Program start: the toolkit with the application title, the message boxes and the locale, then
// the windows and the message loop.
#include "program.h"
#include "qtlocale.h"
#include "qtmessages.h"

#include <QApplication>
#include <QLocale>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Sunvera"));
    TQtMessages messages;
    SetMessageHandler(&messages);
    FillFormatSettings(QLocale::system());
    const int code = RunWindows(QCoreApplication::applicationFilePath());
    SetMessageHandler(nullptr);
    return code;
}
