// The program's windows and message loop.
#include "program.h"

#include "uabout.h"
#include "ucalculatesunangle.h"
#include "ucleanup.h"
#include "udate.h"
#include "umain.h"
#include "utimecolumns.h"
#include "utimeshift.h"
#include "uvaluecolumns.h"

#include <QApplication>

int RunWindows(const QString& executablePath) {
    TFrmMain frmMain(executablePath);
    if (!frmMain.FormCreate()) {
        return 0;
    }
    TFrmCalculateSunAngle frmCalculateSunAngle(&frmMain);
    TFrmValueColumns frmValueColumns(&frmMain);
    TFrmDate frmDate(&frmMain);
    TFrmTimeShift frmTimeShift(&frmMain);
    TFrmTimeColumns frmTimeColumns(&frmMain);
    TFrmAbout frmAbout(&frmMain);
    TFrmCleanup frmCleanup(&frmMain);

    frmMain.show();
    // Above the window of the background program, which started first.
    frmMain.raise();
    frmMain.activateWindow();
    return QApplication::exec();
}
