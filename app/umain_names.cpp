// The names of the main window's controls: each is found by its member name (objectName), as the
// file drop finds its targets and a test the control it works.
#include "umain.h"

#include "plantcheckview.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTabBar>
#include <QToolButton>

#include <initializer_list>
#include <string>
#include <utility>

namespace {
using TNamed = std::pair<QObject*, const char*>;
// A control and its member name.
#define SUNVERA_NAMED(control) TNamed(control, #control)

// Every pointer in the list is followed, so the controls have to be created first. A control left
// out of the lists still compiles and works, but its object name is not set here and a search by
// member name does not find it.
void NameEach(std::initializer_list<TNamed> controls) {
    for (const auto& [control, name] : controls) {
        // The name is the spelling of the macro's argument: SUNVERA_NAMED(EdLatitude) gives the
        // pointer EdLatitude and the text "EdLatitude". Renaming a member therefore renames the
        // object too, and code that looks it up by the old text has to change with it. The text is
        // a string literal, so the plain pointer in the pair stays valid, and setObjectName keeps
        // its own copy.
        control->setObjectName(QLatin1String(name));
    }
}
} // namespace

// Call this after the menus, the panel and the pages have been built, and before anything searches
// for a control by name. The four groups do not depend on each other, so their order is free.
void TFrmMain::NameControls() {
    NameMenus();
    NamePanel();
    NamePages();
    NameTimeFormats();
}

// The menus and their commands.
void TFrmMain::NameMenus() {
    // The commands of the File and Extras menus are created in CreateMenu, which has to run first.
    // Menus and actions can share one list because both convert to QObject*. The hidden commands
    // MIConvertMeterLog and MITest2 are named as well, so they can be found although the user does
    // not see them. Object names are compared with case: MiSimplifyOneDayDataFile is spelled with
    // a small i, unlike its neighbours, and has to be searched for in that form.
    NameEach({SUNVERA_NAMED(MIDiagram),
              SUNVERA_NAMED(MISaveDiagram),
              SUNVERA_NAMED(MISaveDiagram2x),
              SUNVERA_NAMED(MISaveShownData),
              SUNVERA_NAMED(MILines),
              SUNVERA_NAMED(MIDays24h),
              SUNVERA_NAMED(MIDailyEnergy),
              SUNVERA_NAMED(MIShowAll),
              SUNVERA_NAMED(MILinkTimeAxes),
              SUNVERA_NAMED(MIFile),
              SUNVERA_NAMED(MIOpenOwnPVData),
              SUNVERA_NAMED(MIOpenTemperatureData),
              SUNVERA_NAMED(MIOpenWindSpeedData),
              SUNVERA_NAMED(MIOpenMeasuredGHIData),
              SUNVERA_NAMED(MILoadSettings),
              SUNVERA_NAMED(MISaveSettings),
              SUNVERA_NAMED(MIRecentFiles),
              SUNVERA_NAMED(MIQuit),
              SUNVERA_NAMED(MIExtras),
              SUNVERA_NAMED(MILoadModuleTemperatureData),
              SUNVERA_NAMED(MIOpenGlobalTiltedIrradianceData),
              SUNVERA_NAMED(MICalculateSunAngle),
              SUNVERA_NAMED(MIConvertMeterLog),
              SUNVERA_NAMED(MITest2),
              SUNVERA_NAMED(MICleanUpDataFile),
              SUNVERA_NAMED(MiSimplifyOneDayDataFile),
              SUNVERA_NAMED(MIAbout)});
}

// The parameter panel, the status bar and the power diagram.
void TFrmMain::NamePanel() {
    // Converting these pointers to QObject* needs the full class of each control, not just a
    // forward declaration. That is why the Qt headers of the control types are included although
    // no other member of those classes is called here.
    NameEach({SUNVERA_NAMED(EdLatitude),
              SUNVERA_NAMED(EdLongitude),
              SUNVERA_NAMED(EdAltitude),
              SUNVERA_NAMED(EdPVAzimuth),
              SUNVERA_NAMED(EdPVTilt),
              SUNVERA_NAMED(EdTemperature),
              SUNVERA_NAMED(EdWindSpeed),
              SUNVERA_NAMED(EdInverterEfficiency),
              SUNVERA_NAMED(EdMaxInverterPower),
              SUNVERA_NAMED(LbPVDataFileUnit),
              SUNVERA_NAMED(RBW),
              SUNVERA_NAMED(RBkW),
              SUNVERA_NAMED(EdPVPeakPower),
              SUNVERA_NAMED(BtPowerUp),
              SUNVERA_NAMED(BtPowerDown),
              SUNVERA_NAMED(LbPVType),
              SUNVERA_NAMED(CBPVType),
              SUNVERA_NAMED(LbPVTemperatureCoefficient),
              SUNVERA_NAMED(EdPVTemperatureCoefficient),
              SUNVERA_NAMED(LbPVTemperatureCoefficientUnit),
              SUNVERA_NAMED(LbAlbedo),
              SUNVERA_NAMED(EdAlbedo),
              SUNVERA_NAMED(BtSimulate),
              SUNVERA_NAMED(ChBUseIAM),
              SUNVERA_NAMED(ChBUseGTI),
              SUNVERA_NAMED(ChBUseInverterEfficiencyCurve),
              SUNVERA_NAMED(EdInverterEfficiencyCurvePath),
              SUNVERA_NAMED(BtInverterEfficiencyCurve),
              SUNVERA_NAMED(ChBUseModuleEfficiencyCurve),
              SUNVERA_NAMED(EdModuleEfficiencyCurvePath),
              SUNVERA_NAMED(BtModuleEfficiencyCurve),
              SUNVERA_NAMED(ChBCorrectWithMeasuredGHIData),
              SUNVERA_NAMED(ChBAverageGHITimeIntervals),
              SUNVERA_NAMED(LbMinTimeSteps),
              SUNVERA_NAMED(EdMinTimeSteps),
              SUNVERA_NAMED(LbMinTimeStepsUnit),
              SUNVERA_NAMED(LbPower),
              SUNVERA_NAMED(LbRedCurves),
              SUNVERA_NAMED(StatusBar)});
}

// The pages of small diagrams and the plant check.
void TFrmMain::NamePages() {
    // TSTimeCheck is the page TimeCheckView itself and keeps that name.
    NameEach({SUNVERA_NAMED(TabSetPowerArea),
              SUNVERA_NAMED(PlantCheckView),
              SUNVERA_NAMED(TimeCheckView),
              SUNVERA_NAMED(ImagePower),
              SUNVERA_NAMED(PCCurves),
              SUNVERA_NAMED(TSInsolation),
              SUNVERA_NAMED(ImageInsolation),
              SUNVERA_NAMED(TSTemperature),
              SUNVERA_NAMED(ImageTemperature),
              SUNVERA_NAMED(TSWindSpeed),
              SUNVERA_NAMED(ImageWindSpeed),
              SUNVERA_NAMED(TSInverter),
              SUNVERA_NAMED(ImageInverter),
              SUNVERA_NAMED(TSModule),
              SUNVERA_NAMED(ImageModule),
              SUNVERA_NAMED(TSTimeFormats),
              SUNVERA_NAMED(TSModuleTemperature),
              SUNVERA_NAMED(ImageModuleTemperature),
              SUNVERA_NAMED(TSGlobalTiltedIrradiance),
              SUNVERA_NAMED(ImageGlobalTiltedIrradiance)});
}

// The Time Formats page.
void TFrmMain::NameTimeFormats() {
    // Each of the six data sets has three entries: the edit of its time zone, the up-down beside
    // it and the daylight-saving box. A further data set needs all three.
    NameEach({SUNVERA_NAMED(LbUTC),
              SUNVERA_NAMED(EdPVDataTimeZone),
              SUNVERA_NAMED(UDPVDataTimeZone),
              SUNVERA_NAMED(ChBPVDataDaylightSaving),
              SUNVERA_NAMED(EdTemperatureDataTimeZone),
              SUNVERA_NAMED(UDTemperatureDataTimeZone),
              SUNVERA_NAMED(ChBTemperatureDataDaylightSaving),
              SUNVERA_NAMED(EdWindSpeedDataTimeZone),
              SUNVERA_NAMED(UDWindSpeedDataTimeZone),
              SUNVERA_NAMED(ChBWindSpeedDataDaylightSaving),
              SUNVERA_NAMED(EdModuleTemperatureDataTimeZone),
              SUNVERA_NAMED(UDModuleTemperatureDataTimeZone),
              SUNVERA_NAMED(ChBModuleTemperatureDataDaylightSaving),
              SUNVERA_NAMED(EdGlobalTiltedIrradianceDataTimeZone),
              SUNVERA_NAMED(UDGlobalTiltedIrradianceDataTimeZone),
              SUNVERA_NAMED(ChBGlobalTiltedIrradianceDataDaylightSaving),
              SUNVERA_NAMED(EdMeasuredGHIDataTimeZone),
              SUNVERA_NAMED(UDMeasuredGHIDataTimeZone),
              SUNVERA_NAMED(ChBMeasuredGHIDataDaylightSaving),
              SUNVERA_NAMED(LbZoneProposal),
              SUNVERA_NAMED(BtUseZoneProposal)});
    // The zone boxes are elements of an array, for which the macro would give the text
    // "CBZone[set]" each time. Their names are built from the index instead: CBZone0, CBZone1 and
    // so on. The position in the array is thus part of the name, and reordering the array moves
    // the names to other boxes.
    for (std::size_t set = 0; set < CBZone.size(); ++set) {
        CBZone[set]->setObjectName(QString::fromStdString("CBZone" + std::to_string(set)));
    }
}
