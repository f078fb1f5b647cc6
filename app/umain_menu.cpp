// The menu of the main window with its mnemonics and shortcuts, and the order in which Tab walks
// through the controls.
#include "umain.h"
#include "upreview_import.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>

using namespace sunvera;

namespace {
// The new action belongs to the menu, which also deletes it. An ampersand in the caption marks the
// mnemonic letter. The hint is set twice because Qt uses the status tip for the status bar and the
// tool tip for a pop-up. The action is returned so that the caller can keep it and add a shortcut.
QAction* AddItem(QMenu* menu, const QString& caption, const QString& hint) {
    QAction* item = menu->addAction(caption);
    item->setStatusTip(hint);
    item->setToolTip(hint);
    return item;
}
} // namespace

// Items added to the File and Extras menus here are switched off during a simulation without
// further code, because CreateSimulationWait collects the actions of both menus, leaving out
// separators, MIQuit and MIAbout. It does so once, at the first run, so an item added after that
// would stay usable during the wait. The mnemonic letters differ within each of the two menus; a
// new item needs a free one.
void TFrmMain::CreateMenu() {
    MIFile = menuBar()->addMenu(QStringLiteral("&File"));
    MIOpenOwnPVData = AddItem(MIFile, "&Open own PV data\u2026", "Curve with time-dependent PV Power in W or kW");
    // The standard key follows the platform, for example Ctrl+O on Windows.
    MIOpenOwnPVData->setShortcut(QKeySequence::Open);
    MIOpenTemperatureData = AddItem(MIFile, "Open &temperature data\u2026",
                                    QString::fromUtf8("Curve with time-dependent air temperature in °C"));
    MIOpenWindSpeedData = AddItem(MIFile, "Open &wind speed data\u2026", "Curve with time-dependent wind speed in m/s");
    MIOpenMeasuredGHIData =
        AddItem(MIFile, "Open measured &GHI data\u2026",
                QString::fromUtf8("Curve with time dependent Global Horizontal Irradiation in W/m²"));
    MIFile->addSeparator();
    MILoadSettings =
        AddItem(MIFile, "&Load settings\u2026",
                "Load properties of PV system like location, angle, Temp.-Coefficient, Efficiency Curve paths, etc.");
    MILoadSettings->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_L));
    MISaveSettings =
        AddItem(MIFile, "&Save settings\u2026",
                "Save properties of PV system like location, angle, Temp.-Coefficient, Efficiency Curve paths, etc.");
    // Both key combinations trigger the same command. They are set in one call because a second
    // setShortcut would replace the first instead of adding to it.
    MISaveSettings->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_S), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)});
    MIFile->addSeparator();
    // The submenu has its own action among those of MIFile, so disabling that one action blocks
    // the whole list of recent files during a simulation.
    MIRecentFiles = MIFile->addMenu(QStringLiteral("&Recent files"));
    MIRecentFiles->setStatusTip(QStringLiteral("The own PV data and plant files opened last"));
    MIFile->addSeparator();
    MIQuit = AddItem(MIFile, "&Quit", "Save the settings and end the program");
    MIQuit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    // Quitting goes through QWidget::close, the same path as the window's close button, so the
    // close event is handled in both cases.
    connect(MIQuit, &QAction::triggered, this, &QWidget::close);

    MIExtras = menuBar()->addMenu(QStringLiteral("&Extras"));
    MILoadModuleTemperatureData = AddItem(MIExtras, "Open &module temperature data\u2026",
                                          QString::fromUtf8("Curve with directly measured module temperatures in °C"));
    MIOpenGlobalTiltedIrradianceData =
        AddItem(MIExtras, "Open global tilted &irradiation (GTI) data\u2026",
                QString::fromUtf8("Curve with directly measured irradiation in plane with modules in W/m²"));
    MIExtras->addSeparator();
    MICalculateSunAngle =
        AddItem(MIExtras, "Calculate &sun angle\u2026",
                "Calculate azimuth and tilt of the sun for a given location and time using simplified formula");
    MIConvertMeterLog = AddItem(MIExtras, "Test (Convert DMM)", QString());
    // The hidden action still exists, so NameMenus can name it, but the user cannot reach it from
    // the menu.
    MIConvertMeterLog->setVisible(false);
    MITest2 = AddItem(MIExtras, "MITest2", QString());
    MITest2->setVisible(false);
    MICleanUpDataFile = AddItem(MIExtras, "&Clean up data file\u2026", "Remove unreadable lines in data file");
    // P is the mnemonic here, as S already belongs to the sun angle item of this menu.
    MiSimplifyOneDayDataFile = AddItem(MIExtras, "Sim&plify one-day data file\u2026",
                                       "Convert date-time into UTC-hours with only one data column");
    MIExtras->addSeparator();
    MIAbout = AddItem(MIExtras, "&About\u2026", "Some background of this software and licence information");
    MIAbout->setShortcut(QKeySequence(Qt::Key_F1));
    connect(MIAbout, &QAction::triggered, this, &TFrmMain::MIAboutClick);
    CreatePreviewMenu();
    CreateRemoveDataMenu();
    CreateDiagramMenu();
    // The shortcuts work wherever the focus is in the window, menus closed.
    for (QAction* item : {MIOpenOwnPVData, MILoadSettings, MISaveSettings, MIQuit, MIAbout}) {
        item->setShortcutContext(Qt::WindowShortcut);
    }
}

// The controls must exist and sit in the same window before this runs, as Qt links only widgets of
// one window. A new control of the panel goes into the array at its place in the layout, and only
// once, since a second entry would move it to the later position.
void TFrmMain::SetTabOrder() {
    // Row by row through the panel as it is laid out, then the pages and the time zones.
    QWidget* const order[] = {EdLatitude,
                              EdLongitude,
                              EdAltitude,
                              EdPVAzimuth,
                              EdTemperature,
                              EdWindSpeed,
                              EdInverterEfficiency,
                              EdPVTilt,
                              EdPVPeakPower,
                              BtPowerUp,
                              BtPowerDown,
                              CBPVType,
                              BtSimulate,
                              EdMaxInverterPower,
                              RBW,
                              RBkW,
                              EdPVTemperatureCoefficient,
                              EdAlbedo,
                              ChBUseIAM,
                              ChBUseGTI,
                              ChBCorrectWithMeasuredGHIData,
                              ChBAverageGHITimeIntervals,
                              ChBUseInverterEfficiencyCurve,
                              EdInverterEfficiencyCurvePath,
                              BtInverterEfficiencyCurve,
                              ChBUseModuleEfficiencyCurve,
                              EdModuleEfficiencyCurvePath,
                              BtModuleEfficiencyCurve,
                              EdMinTimeSteps,
                              PCCurves,
                              EdPVDataTimeZone,
                              ChBPVDataDaylightSaving,
                              EdTemperatureDataTimeZone,
                              ChBTemperatureDataDaylightSaving,
                              EdWindSpeedDataTimeZone,
                              ChBWindSpeedDataDaylightSaving,
                              EdModuleTemperatureDataTimeZone,
                              ChBModuleTemperatureDataDaylightSaving,
                              EdGlobalTiltedIrradianceDataTimeZone,
                              ChBGlobalTiltedIrradianceDataDaylightSaving,
                              EdMeasuredGHIDataTimeZone,
                              ChBMeasuredGHIDataDaylightSaving};
    // The loop starts at 1 because each step links an entry to the one before it: i = 1 puts
    // EdLongitude after EdLatitude, i = 2 puts EdAltitude after EdLongitude. It has to run from
    // front to back, since every call places the second widget behind one whose position is
    // already settled. The 42 entries take 41 calls.
    for (std::size_t i = 1; i < std::size(order); ++i) {
        setTabOrder(order[i - 1], order[i]);
    }
}
