// The program's windows and message loop.
#include "program.h"

#include "My/instancelock.h"
#include "My/messages.h"
#include "umain.h"

#include <QApplication>

#ifdef Q_OS_UNIX
#include <QSocketNotifier>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

using namespace sunvera;

namespace {
int g_signalSockets[2] = {-1, -1};

void OnQuitSignal(int) {
    const char byte = 1;
    // Only an async-signal-safe call here; the window closes when the event loop reads the byte.
    (void)!::write(g_signalSockets[0], &byte, 1);
}

// Closes window as its close box would (settings saved, Plenwick stopped) when the session or a
// terminal asks the program to end: SIGTERM, SIGINT, SIGHUP.
void CloseOnQuitSignals(QWidget& window) {
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, g_signalSockets) != 0) {
        return;
    }
    auto* notifier = new QSocketNotifier(g_signalSockets[1], QSocketNotifier::Read, &window);
    QObject::connect(notifier, &QSocketNotifier::activated, &window, [&window] {
        char byte = 0;
        (void)!::read(g_signalSockets[1], &byte, 1);
        window.close();
    });
    struct sigaction action = {};
    action.sa_handler = OnQuitSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        sigaction(signal, &action, nullptr);
    }
}
} // namespace
#endif

int RunWindows(const QString& executablePath) {
    TFrmMain frmMain(executablePath);
    if (!frmMain.FormCreate()) {
        return 0;
    }
#ifdef Q_OS_UNIX
    CloseOnQuitSignals(frmMain);
#endif
    frmMain.show();
    // Above the window of the background program, which started first.
    frmMain.raise();
    frmMain.activateWindow();
    return QApplication::exec();
}

int RunProgram(const QString& executablePath) {
    const std::string workDir = TFrmMain::ChooseWorkDir(executablePath);
    if (workDir.empty()) {
        // No folder to work in: the windows' start says so.
        return RunWindows(executablePath);
    }
    TInstanceLock lock(workDir + SunveraLockName);
    const TLockResult taken = lock.Take();
    if (taken.State == TLockState::Held) {
        ErrorMessage("Sunvera is already running in this folder:\r\r" + workDir + "\r\rClose it first.", "Error");
        return 1;
    }
    if (taken.State == TLockState::Failed) {
        ErrorMessage("Sunvera cannot start in this folder:\r\r" + workDir + "\r\r" + taken.Error, "Error");
        return 1;
    }
    return RunWindows(executablePath);
}
