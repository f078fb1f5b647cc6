// Program start: the toolkit with the application title, the message boxes and the locale, then
// the folder's lock, the windows and the message loop. The program folder is the executable's, or the
// user's data folder when that cannot be written (an installed program); one Sunvera runs in it.
#include "program.h"
#include "qtlocale.h"
#include "qtmessages.h"
#include "windowfeedback.h"

#include <QApplication>
#include <QIcon>
#include <QLocale>

using namespace sunvera;

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Sunvera"));
    // The desktop entry the window belongs to (its name and icon in the shell).
    QGuiApplication::setDesktopFileName(QStringLiteral("org.sunvera.Sunvera"));
    // The installed icon where the desktop's icon theme finds it; none when run from the build.
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("org.sunvera.Sunvera")));
    // No translation of the program exists, so none of Qt's own is loaded either: the buttons of
    // Qt's dialogs stay in English like every other text of the window.
    TQtMessages messages;
    SetWindowFeedback(&messages);
    FillFormatSettings(QLocale::system());
    const int code = RunProgram(QCoreApplication::applicationFilePath());
    SetWindowFeedback(nullptr);
    return code;
}
