// sunvera-report PLANT.pv OWN_PV_FILE [options]: checks a plant without a window.
#include "report/report.h"

#include "My/files.h"

#include <QGuiApplication>
#include <cstdlib>
#include <filesystem>
#include <iostream>

namespace {
// Qt's notes on the platform (a missing runtime folder, fonts) are no messages for the user of a report.
void QuietQtMessages(QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (type == QtCriticalMsg || type == QtFatalMsg) {
        std::cerr << text.toStdString() << '\n';
    }
}
} // namespace

int main(int argc, char** argv) {
    const TReportArguments arguments = ParseReportArguments(argc, argv);
    if (arguments.Help) {
        std::cout << ReportUsage;
        return ReportOK;
    }
    if (!arguments.Error.empty()) {
        std::cerr << "sunvera-report: " << arguments.Error << '\n' << ReportUsage;
        return ReportFailed;
    }
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    SetProgramPath(ec ? std::filesystem::absolute(argv[0], ec).string() : exe.string());
    // The picture's fonts need a GUI application; no display is needed or used.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    qInstallMessageHandler(QuietQtMessages);
    int qtArgc = 1;
    QGuiApplication application(qtArgc, argv);
    const int code = RunReport(arguments.Request, std::cout, std::cerr);
    std::cout.flush();
    return code;
}
