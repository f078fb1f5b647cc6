// The link to the background program Plenwick: start, trigger and stop.
#include "plenwicklink.h"

#include "My/datetime.h"
#include "My/files.h"
#include "My/instancelock.h"
#include "My/messages.h"
#include "plenwick/job_format.h"

#include <QProcess>
#include <utility>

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

TPlenwickLink::TPlenwickLink(QString executablePath, std::string workDir)
    : m_executablePath(std::move(executablePath)), m_workDir(std::move(workDir)) {}

TPlenwickLink::~TPlenwickLink() {
    End();
}

std::string TPlenwickLink::Path() const {
    return NoFileName(m_executablePath.toStdString()) + PlenwickFileName;
}

bool TPlenwickLink::Start(QObject* parent) {
    m_process = new QProcess(parent);
    // By its full path only: never a program of that name on the search path or in the current folder.
    m_process->setProgram(QString::fromStdString(Path()));
    m_process->setWorkingDirectory(QString::fromStdString(m_workDir));
    // Plenwick watches its own folder unless told another one.
    if (m_workDir != NoFileName(m_executablePath.toStdString())) {
        m_process->setArguments({QStringLiteral("--watch"), QString::fromStdString(m_workDir)});
    }
    m_process->setProcessChannelMode(QProcess::ForwardedChannels);
    m_process->setStandardInputFile(QProcess::nullDevice());
#ifdef Q_OS_WIN
    PlaceWindow(*m_process);
#endif
    m_process->start();
    if (!m_process->waitForStarted()) {
        delete m_process;
        m_process = nullptr;
        ErrorMessage(std::string("Unable to start the background program\r\r") + PlenwickFileName +
                         "\r\r\rMake sure that this program is available in the same directory as this program.",
                     "Error");
        return false;
    }
    return true;
}

bool TPlenwickLink::Trigger() const {
    return WriteExchangeFile(m_workDir + plenwick::TriggerFileName, DateTimeToStr(Now(), FormatSettings, true), true);
}

TFileAge TPlenwickLink::OutputLogAge() const {
    return FileAge(m_workDir + plenwick::CompletionFileName);
}

void TPlenwickLink::SendStopSignal() const {
    // Without the "0" in place a trigger would only start the last job again.
    if (WriteExchangeFile(m_workDir + plenwick::JobFileName, plenwick::StopMark, false)) {
        (void)Trigger();
    }
}

void TPlenwickLink::End() {
    if (m_process == nullptr) {
        return;
    }
    if (m_process->state() != QProcess::NotRunning) {
        m_process->kill();
        m_process->waitForFinished(3000);
    }
    // Killed, it could not remove its lock file; one of a Plenwick still running stays.
    (void)RemoveStaleLock(m_workDir + PlenwickLockName);
    delete m_process;
    m_process = nullptr;
}
