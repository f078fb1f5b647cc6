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

#include <string>

#define SUNVERA_NAME(control) control->setObjectName(QStringLiteral(#control))

void TFrmMain::NameControls() {
    SUNVERA_NAME(MIDiagram);
    SUNVERA_NAME(MISaveDiagram);
    SUNVERA_NAME(MISaveDiagram2x);
    SUNVERA_NAME(MISaveShownData);
    SUNVERA_NAME(MILines);
    SUNVERA_NAME(MIDays24h);
    SUNVERA_NAME(MIDailyEnergy);
    SUNVERA_NAME(MIShowAll);
    SUNVERA_NAME(MILinkTimeAxes);
    SUNVERA_NAME(TabSetPowerArea);
    SUNVERA_NAME(PlantCheckView);
    SUNVERA_NAME(TimeCheckView);

    SUNVERA_NAME(MIFile);
    SUNVERA_NAME(MIOpenOwnPVData);
    SUNVERA_NAME(MIOpenTemperatureData);
    SUNVERA_NAME(MIOpenWindSpeedData);
    SUNVERA_NAME(MIOpenMeasuredGHIData);
    SUNVERA_NAME(MILoadSettings);
    SUNVERA_NAME(MISaveSettings);
    SUNVERA_NAME(MIRecentFiles);
    SUNVERA_NAME(MIQuit);
    SUNVERA_NAME(MIExtras);
    SUNVERA_NAME(MILoadModuleTemperatureData);
    SUNVERA_NAME(MIOpenGlobalTiltedIrradianceData);
    SUNVERA_NAME(MICalculateSunAngle);
    SUNVERA_NAME(MIConvertMeterLog);
    SUNVERA_NAME(MITest2);
    SUNVERA_NAME(MICleanUpDataFile);
    SUNVERA_NAME(MiSimplifyOneDayDataFile);
    SUNVERA_NAME(MIAbout);
    SUNVERA_NAME(EdLatitude);
    SUNVERA_NAME(EdLongitude);
    SUNVERA_NAME(EdAltitude);
    SUNVERA_NAME(EdPVAzimuth);
    SUNVERA_NAME(EdPVTilt);
    SUNVERA_NAME(EdTemperature);
    SUNVERA_NAME(EdWindSpeed);
    SUNVERA_NAME(EdInverterEfficiency);
    SUNVERA_NAME(EdMaxInverterPower);
    SUNVERA_NAME(LbPVDataFileUnit);
    SUNVERA_NAME(RBW);
    SUNVERA_NAME(RBkW);
    SUNVERA_NAME(EdPVPeakPower);
    SUNVERA_NAME(BtPowerUp);
    SUNVERA_NAME(BtPowerDown);
    SUNVERA_NAME(LbPVType);
    SUNVERA_NAME(CBPVType);
    SUNVERA_NAME(LbPVTemperatureCoefficient);
    SUNVERA_NAME(EdPVTemperatureCoefficient);
    SUNVERA_NAME(LbPVTemperatureCoefficientUnit);
    SUNVERA_NAME(LbAlbedo);
    SUNVERA_NAME(EdAlbedo);
    SUNVERA_NAME(BtSimulate);
    SUNVERA_NAME(ChBUseIAM);
    SUNVERA_NAME(ChBUseGTI);
    SUNVERA_NAME(ChBUseInverterEfficiencyCurve);
    SUNVERA_NAME(EdInverterEfficiencyCurvePath);
    SUNVERA_NAME(BtInverterEfficiencyCurve);
    SUNVERA_NAME(ChBUseModuleEfficiencyCurve);
    SUNVERA_NAME(EdModuleEfficiencyCurvePath);
    SUNVERA_NAME(BtModuleEfficiencyCurve);
    SUNVERA_NAME(ChBCorrectWithMeasuredGHIData);
    SUNVERA_NAME(ChBAverageGHITimeIntervals);
    SUNVERA_NAME(LbMinTimeSteps);
    SUNVERA_NAME(EdMinTimeSteps);
    SUNVERA_NAME(LbMinTimeStepsUnit);
    SUNVERA_NAME(LbPower);
    SUNVERA_NAME(LbRedCurves);
    SUNVERA_NAME(ImagePower);
    SUNVERA_NAME(StatusBar);
    SUNVERA_NAME(PCCurves);
    SUNVERA_NAME(TSInsolation);
    SUNVERA_NAME(ImageInsolation);
    SUNVERA_NAME(TSTemperature);
    SUNVERA_NAME(ImageTemperature);
    SUNVERA_NAME(TSWindSpeed);
    SUNVERA_NAME(ImageWindSpeed);
    SUNVERA_NAME(TSInverter);
    SUNVERA_NAME(ImageInverter);
    SUNVERA_NAME(TSModule);
    SUNVERA_NAME(ImageModule);
    SUNVERA_NAME(TSTimeFormats);
    SUNVERA_NAME(TSModuleTemperature);
    SUNVERA_NAME(ImageModuleTemperature);
    SUNVERA_NAME(TSGlobalTiltedIrradiance);
    SUNVERA_NAME(ImageGlobalTiltedIrradiance);
    SUNVERA_NAME(LbUTC);
    SUNVERA_NAME(EdPVDataTimeZone);
    SUNVERA_NAME(UDPVDataTimeZone);
    SUNVERA_NAME(ChBPVDataDaylightSaving);
    SUNVERA_NAME(EdTemperatureDataTimeZone);
    SUNVERA_NAME(UDTemperatureDataTimeZone);
    SUNVERA_NAME(ChBTemperatureDataDaylightSaving);
    SUNVERA_NAME(EdWindSpeedDataTimeZone);
    SUNVERA_NAME(UDWindSpeedDataTimeZone);
    SUNVERA_NAME(ChBWindSpeedDataDaylightSaving);
    SUNVERA_NAME(EdModuleTemperatureDataTimeZone);
    SUNVERA_NAME(UDModuleTemperatureDataTimeZone);
    SUNVERA_NAME(ChBModuleTemperatureDataDaylightSaving);
    SUNVERA_NAME(EdGlobalTiltedIrradianceDataTimeZone);
    SUNVERA_NAME(UDGlobalTiltedIrradianceDataTimeZone);
    SUNVERA_NAME(ChBGlobalTiltedIrradianceDataDaylightSaving);
    SUNVERA_NAME(EdMeasuredGHIDataTimeZone);
    SUNVERA_NAME(UDMeasuredGHIDataTimeZone);
    SUNVERA_NAME(ChBMeasuredGHIDataDaylightSaving);
    SUNVERA_NAME(LbZoneProposal);
    SUNVERA_NAME(BtUseZoneProposal);
    SUNVERA_NAME(m_client);
    SUNVERA_NAME(m_panel);
    // TSTimeCheck is the page TimeCheckView itself and keeps that name.
    for (std::size_t set = 0; set < CBZone.size(); ++set) {
        CBZone[set]->setObjectName(QString::fromStdString("CBZone" + std::to_string(set)));
    }
}
