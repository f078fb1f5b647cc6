// The link to the background program Plenwick: its process beside the executable, the trigger
// file that starts a job, the completion mark and the stop.
#pragma once

#include "My/files.h"

#include <QString>
#include <string>

class QObject;
class QProcess;

class TPlenwickLink {
public:
    // executablePath: Sunvera's program file, beside which Plenwick lies; workDir: the folder of the
    // exchange files (with trailing separator), which Plenwick watches.
    TPlenwickLink(QString executablePath, std::string workDir);
    ~TPlenwickLink();
    TPlenwickLink(const TPlenwickLink&) = delete;
    TPlenwickLink& operator=(const TPlenwickLink&) = delete;

    // Full path of the background program beside the executable (the work folder may be the data folder).
    std::string Path() const;
    // Starts Plenwick as a child of parent; false (the message shown) when it cannot be started.
    bool Start(QObject* parent);
    // Appends the current date and time as one line to "Input.log" (created when missing), which
    // tells Plenwick to read "Input.txt". False after a failure, whose I/O error has been shown.
    [[nodiscard]] bool Trigger() const;
    // The completion mark: age (full resolution) and size of "Output.log"; Exists is false while
    // the file is missing. A job is done when it differs from the mark taken before the job.
    sunvera::TFileAge OutputLogAge() const;
    // Writes the stop mark as the job and triggers it: Plenwick ends.
    void SendStopSignal() const;
    // Ends the process (killed when still running) and removes its stale lock file.
    void End();
    // The running process; null before Start, after End or when it could not be started.
    QProcess* Process() const { return m_process; }

private:
    QString m_executablePath;
    std::string m_workDir;
    QProcess* m_process = nullptr;
};
