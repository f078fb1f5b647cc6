// sunvera-report PLANT.pv OWN_PV_FILE [options]: checks a plant without a window.
#include "report/report.h"

#include "My/timebasis.h"

#include "My/files.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QStandardPaths>
#include <cstdlib>
#include <filesystem>
#include <iostream>

using namespace sunvera;

namespace {

// Qt's notes on the platform (a missing runtime folder, fonts) are no messages for the user of a report.
void QuietQtMessages(QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (type == QtCriticalMsg || type == QtFatalMsg) {
        std::cerr << text.toStdString() << '\n';
    }
}

// The folder whose "PV.ini" holds the remembered import layouts, by the window's rule: the program
// folder where it can be written and is no installed one, else the user's data folder of Sunvera.
std::string SettingsFolder(const std::string& programFolder) {
    const QString folder = QString::fromStdString(programFolder);
    const QFileInfo info(folder);
    const bool installed =
        QFileInfo(folder + QStringLiteral("/../share/metainfo/org.sunvera.Sunvera.metainfo.xml")).isFile();
    if (info.isDir() && info.isWritable() && !installed) {
        return programFolder;
    }
    const QString data = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    return data.isEmpty() ? programFolder : QDir(data).absolutePath().toStdString();
}

} // namespace

int main(int argc, char** argv) {
    TReportArguments arguments = ParseReportArguments(argc, argv);
    if (arguments.Help) {
        std::cout << ReportUsage;
        return ReportOK;
    }
    if (arguments.Version) {
        std::cout << "sunvera-report " << SUNVERA_VERSION_TEXT << ", tz data " << sunvera::TzDataVersion() << '\n';
        return ReportOK;
    }
    if (!arguments.Error.empty()) {
        std::cerr << "sunvera-report: " << arguments.Error << '\n' << ReportUsage;
        return ReportFailed;
    }
    // The picture's fonts need a GUI application; no display is needed or used.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    qInstallMessageHandler(QuietQtMessages);
    int qtArgc = 1;
    QGuiApplication application(qtArgc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("Sunvera"));
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) {
        exe = std::filesystem::absolute(argv[0], ec);
    }
    arguments.Request.ProgramDir = exe.parent_path().string();
    // As in the window, the settings file lies in the folder of the program path.
    SetProgramPath(SettingsFolder(arguments.Request.ProgramDir) + "/sunvera-report");
    const int code = RunReport(arguments.Request, std::cout, std::cerr);
    std::cout.flush();
    return code;
}
