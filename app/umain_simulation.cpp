// The link to the background program Plenwick: start, trigger and stop.
#include "umain.h"

#include "My/datetime.h"
#include "My/files.h"
#include "My/instancelock.h"
#include "windowfeedback.h"
#include "plenwick/job_format.h"

#include <QProcess>

#ifdef Q_OS_WIN
#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#endif

using namespace sunvera;

namespace {
#ifdef Q_OS_WIN
constexpr const char* PlenwickFileName = "Plenwick.exe";
#else
constexpr const char* PlenwickFileName = "Plenwick";
#endif

#ifdef Q_OS_WIN
// Plenwick's window: 350 × 130 at the left edge, its bottom 30 pixels above the bottom of the
// work area, shown minimised.
void PlaceWindow(QProcess& process) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const int workHeight = screen ? screen->availableGeometry().height() : 600;
    process.setCreateProcessArgumentsModifier([workHeight](QProcess::CreateProcessArguments* args) {
        args->startupInfo->dwFlags |= STARTF_USESIZE | STARTF_USEPOSITION | STARTF_USESHOWWINDOW;
        args->startupInfo->dwX = 0;
        args->startupInfo->dwY = static_cast<DWORD>(std::max(workHeight - 130 - 30, 0));
        args->startupInfo->dwXSize = 350;
        args->startupInfo->dwYSize = 130;
        args->startupInfo->wShowWindow = SW_SHOWMINIMIZED;
    });
}
#endif

// Writes lines to path (appending or replacing); false after a failure, whose I/O error has been
// shown with the step and the file name.
bool WriteExchangeFile(const std::string& path, const std::string& line, bool append) {
    TTextWriter writer;
    const bool opened = append ? writer.Append(path) : writer.Open(path);
    if (!opened) {
        IOError("Open file for writing\r\r" + path, writer.IOCode());
        return false;
    }
    writer.WriteLine(line);
    if (!writer.Close()) {
        IOError("Writing to file\r\r" + path, writer.IOCode());
        return false;
    }
    return true;
}
} // namespace

std::string TFrmMain::PlenwickPath() const {
    return NoFileName(m_executablePath.toStdString()) + PlenwickFileName;
}

bool TFrmMain::StartPlenwickProcess() {
    Plenwick = new QProcess(this);
    // By its full path only: never a program of that name on the search path or in the current folder.
    Plenwick->setProgram(QString::fromStdString(PlenwickPath()));
    Plenwick->setWorkingDirectory(QString::fromStdString(WorkDir));
    // Plenwick watches its own folder unless told another one.
    if (WorkDir != NoFileName(m_executablePath.toStdString())) {
        Plenwick->setArguments({QStringLiteral("--watch"), QString::fromStdString(WorkDir)});
    }
    Plenwick->setProcessChannelMode(QProcess::ForwardedChannels);
    Plenwick->setStandardInputFile(QProcess::nullDevice());
#ifdef Q_OS_WIN
    PlaceWindow(*Plenwick);
#endif
    Plenwick->start();
    if (!Plenwick->waitForStarted()) {
        delete Plenwick;
        Plenwick = nullptr;
        ErrorMessage(std::string("Unable to start the background program\r\r") + PlenwickFileName +
                         "\r\r\rMake sure that this program is available in the same directory as this program.",
                     "Error");
        return false;
    }
    return true;
}

bool TFrmMain::TriggerSimulation() {
    return WriteExchangeFile(WorkDir + plenwick::TriggerFileName, DateTimeToStr(Now(), FormatSettings, true), true);
}

TFileAge TFrmMain::OutputLogAge() const {
    return FileAge(WorkDir + plenwick::CompletionFileName);
}

void TFrmMain::SendStopSignal() {
    // Without the "0" in place a trigger would only start the last job again.
    if (WriteExchangeFile(WorkDir + plenwick::JobFileName, plenwick::StopMark, false)) {
        (void)TriggerSimulation();
    }
}

void TFrmMain::EndPlenwick() {
    if (!Plenwick) {
        return;
    }
    if (Plenwick->state() != QProcess::NotRunning) {
        Plenwick->kill();
        Plenwick->waitForFinished(3000);
    }
    // Killed, it could not remove its lock file; one of a Plenwick still running stays.
    (void)RemoveStaleLock(WorkDir + PlenwickLockName);
    delete Plenwick;
    Plenwick = nullptr;
}
