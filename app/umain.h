// The main window TFrmMain: parameter panel, small diagrams, power diagram, menu and status bar over
// the plant document. Its controls are private and named (objectName); it composes the diagrams, the
// link to Plenwick, the Extras tools and its secondary windows. Its methods are spread over the
// umain*.cpp files by concern.
#pragma once

#include "My/curve.h"
#include "My/datetime.h"
#include "My/diagram.h"
#include "My/diagramview.h"
#include "My/files.h"
#include "controls.h"
#include "dialogs.h"
#include "importdialogs.h"
#include "plenwicklink.h"
#include "simulationwait.h"
#include "tempfolders.h"
#include "windowdiagrams.h"

#include <QMainWindow>
#include <QPointer>
#include <QRect>
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QAction;
class QActionGroup;
class QCheckBox;
class TDiagramPane;
class QComboBox;
class QGridLayout;
class QLabel;
class QMenu;
class QProcess;
class QPushButton;
class QRadioButton;
class QStatusBar;
class QTabBar;
class QTabWidget;
class QTimer;
class QToolButton;
namespace sunvera {
class TOptions;
}
using sunvera::TOptions;
namespace sunvera {
class TRecentFiles;
}
using sunvera::TRecentFiles;
class TFrmAbout;
class TToolsMenu;
class TFrmCleanup;
class TFrmDate;
namespace sunvera {
struct TRecentFile;
}
using sunvera::TRecentFile;
struct TWeatherSet;
namespace sunvera {
struct TCorrectionStep;
}
namespace sunvera {
class TPlantCheckState;
}
using sunvera::TPlantCheckState;
class TPlantCheckView;
class TTimeCheckView;
namespace sunvera {
class TPlantDocument;
struct TOutcome;
using TDocResult = TOutcome;
struct TMatchResult;
struct TDataSetKeep;
class TDocumentQuestions;
struct TCheckPlant;
enum class TWeather : int;
enum class TConstantField : int;
} // namespace sunvera
using sunvera::TCheckPlant;
using sunvera::TConstantField;
using sunvera::TDataSetKeep;
using sunvera::TDocResult;
using sunvera::TDocumentQuestions;
using sunvera::TMatchResult;
using sunvera::TPlantDocument;
using sunvera::TWeather;

// The program-wide state of one run of the window.
struct TWindowRun {
    std::string WorkDir;              // folder of the executable, with trailing separator
    sunvera::TDateTime StartTime = 0; // local date-time at which FormCreate ran
    // True until FormCreate has filled the window: the change handlers of the panel read nothing then.
    bool StartupPhase = false;
    // The folder CleanupTempFolder searches, with trailing separator: the user's temporary folder
    // unless a test sets another.
    std::string TempFolder;
};

class TFrmMain : public QMainWindow {
    Q_OBJECT

public:
    // executablePath: the program file whose folder becomes WorkDir (tests pass a path in a
    // fresh folder). Builds every control; the program state is built by FormCreate.
    explicit TFrmMain(const QString& executablePath, QWidget* parent = nullptr);
    ~TFrmMain() override;
    TFrmMain(const TFrmMain&) = delete;
    TFrmMain& operator=(const TFrmMain&) = delete;

    // The plant document of the run: settings, data sets, results and expected power with the
    // operations on them. The window shows it and binds its controls to it.
    TPlantDocument& Document() { return *m_document; }
    // The diagrams of the run, created by FormCreate (null before).
    TWindowDiagrams& Diagrams() { return m_diagrams; }
    // The link to the background program Plenwick; made by FormCreate, which finds the work folder.
    TPlenwickLink& Link() { return *m_link; }
    // The dialogs every question of an import goes to: the window's own, unless others are set.
    TImportDialogs& ImportDialogs() { return *m_dialogs; }
    // Sets the dialogs the questions go to (nullptr: the window's own); returns those set before.
    TImportDialogs* SetImportDialogs(TImportDialogs* dialogs);
    // The program-wide state of one run.
    TWindowRun Run;

    // Start, layout and close. FormCreate returns false when the program has to end at once
    // (Plenwick could not be started; the message has been shown).
    bool FormCreate();
    void FormResize();
    void FormClose();
    // The keystroke filter of the numeric edits: "," becomes ".", Enter ('\r') is dropped (0).
    static void KeyMod(char& Key);
    // Shows text in the status bar and repaints it at once.
    void SetStatusText(const std::string& text);
    // The folder that serves as program folder for an executable at executablePath: its own
    // folder when that is writable, else the user's data folder (created when missing). With
    // trailing separator; empty when neither can be used.
    static std::string ChooseWorkDir(const QString& executablePath);

    // Parameter panel. GetFormValues reads and checks the panel into the settings, stopping at the first
    // refused field (its message shown, Status non-zero); SetFormValues fills the panel from them.
    void GetFormValues(int32_t& Status);
    void SetFormValues();
    // Reads the panel and re-loads every data set that holds data with the new minimum time step.
    void EdMinTimeStepsExit();
    // Settings files. LoadPV reads a ".pv" file into the settings and refreshes the window; SavePV reads
    // the panel and writes a ".pv" file (nothing when a field is refused).
    void LoadPV(const std::string& Path);
    void SavePV(const std::string& Path);
    // Loads the file of the recent-files entry: own PV data as "Open own PV data" does, a plant
    // file as "Load Settings" does; a file that is gone gets a message and leaves the list.
    void OpenRecentFile(const sunvera::TRecentFile& file);
    // The own PV data and plant files opened last, newest first.
    std::unique_ptr<sunvera::TRecentFiles> RecentFiles;

    // Interactive import. Imports the data file NewPath into Curve, asking for the date, time and
    // value columns and the day where the analysis leaves them open; DataType (0 … 6) selects the
    // remembered column meanings, DefaultColumn the remembered value column (updated when asked).
    // Status 0 on success; otherwise the message has been shown.
    void LoadDataFileWithAnalysis(sunvera::TCurve& Curve, std::string NewPath, int32_t& DefaultColumn, int32_t DataType,
                                  int32_t& Status);
    // Shows the value window for the value columns of Curve; the chosen 1-based file column, 0 when
    // no choice is possible.
    int32_t QueryValueColumn(sunvera::TCurve& Curve, int32_t DefaultColumn);
    // Empties the own PV data and the power diagram.
    void RemoveOwnPVData();
    // Asks for a data file with dialog (preset to path) and names it in path and curve; false after Cancel.
    bool ChooseDataFile(TFileDialog& dialog, std::string& path, sunvera::TCurve& curve);
    // Weather data matching: the curve used gets the loaded series' values at the own PV times
    // (periods that do not overlap are reported); ShowTab also draws it and brings its tab forward.
    void MatchWeatherData(TWeather weather, bool ShowTab);
    // constant true: the panel's constant is in use; false: a measured curve replaces it (grey text).
    void MarkConstantField(TConstantField field, bool constant);

    // Simulation job. Simulate writes "Input.txt" for every own PV point, triggers Plenwick and
    // returns; the window then waits for the completion mark (a timer polls it; every command that
    // changes data, settings or the job is disabled and a second Simulate refused meanwhile) and
    // reads the results, or shows Plenwick's refusal. The wait ends on the answer, on giving up
    // after the time-out question, or when the window closes. LoadSimulatedData reads and
    // processes the results again (Status 0 on success).
    void Simulate();
    void LoadSimulatedData(int32_t& Status);
    // A simulation runs, or the fit to clear days between its simulations.
    bool SimulationRunning() const;
    // Draws the expected power the document has derived and checks the plant.
    void ShowExpectedPower();
    // Reads the module efficiency curve file named in the settings and draws it (Status 0 on success).
    void LoadModuleEfficiencyCurve(int32_t& Status);

    // The diagram operations on an image control: Show and RemoveAllCurves of diagram run on
    // the image's bitmap (given the control's size first if it has none yet), and the image is
    // repainted.
    void ShowDiagram(sunvera::TDiagram& diagram, TImage* image);
    void RemoveAllCurves(sunvera::TDiagram& diagram, TImage* image);
    // The interactive pane over image (zoom, pan, selection, values under the mouse); null before FormCreate.
    TDiagramPane* PaneOf(const TImage* image) const;

    // Plant check. After each derivation of the expected power CheckPlant runs the check on the own PV data
    // and shows it: the day table fills the power diagram's area when its sheet tab is chosen, the time check
    // has a page of its own, and clipped minutes are marked along the bottom of the power diagram.
    std::unique_ptr<sunvera::TPlantCheckState> PlantCheck;

    // Offers to delete Plenwick's "_MEI<number>" folders in Run.TempFolder; the last step of FormClose.
    void CleanupTempFolder();

private:
    std::unique_ptr<TPlantDocument> m_document;
    // The secondary windows, children of this one.
    TFrmAbout* m_about = nullptr;
    TFrmCleanup* m_cleanup = nullptr;
    TFrmDate* m_date = nullptr;
    // The import's questions in this window's own dialogs, and the dialogs they go to now.
    std::unique_ptr<TQtImportDialogs> m_qtDialogs;
    TImportDialogs* m_dialogs = nullptr;
    void CreateWindows();
    TWindowDiagrams m_diagrams;
    std::unique_ptr<TPlenwickLink> m_link;
    static constexpr bool GHI_Correction = true;
    static constexpr bool StartPlenwick = true;
    // The settings of the run (the document's), read from "PV.ini" by FormCreate and written back by
    // FormClose; null before and after.
    sunvera::TOptions* Options = nullptr;

    // Delete of diagram runs on the image's bitmap, and the image is repainted.
    void DeleteDiagram(sunvera::TDiagram& diagram, TImage* image);

    // Interactive diagrams: one pane over each image forwards zoom, pan and selection to the view
    // state of its diagram and shows the values under the mouse; the "Diagram" menu saves pictures
    // and the shown data and switches the power diagram's view.
    void CreateDiagramPanes();
    // The pane the menu commands act on: the one last clicked, else the power diagram's.
    TDiagramPane* ActivePane() const;
    // The saved pictures and tables start in the folder last used for them ("Last folders" key).
    static constexpr const char* ExportFolderKind = "Exports";
    void MISaveDiagramClick(int scale);
    void MISaveShownDataClick();
    // The power diagram and the weather diagrams zoom together while this link is enabled.
    sunvera::TViewLink TimeAxisLink;
    QMenu* MIDiagram = nullptr;
    QAction* MISaveDiagram = nullptr;
    QAction* MISaveDiagram2x = nullptr;
    QAction* MISaveShownData = nullptr;
    QAction* MILines = nullptr;
    QAction* MIDays24h = nullptr;
    QAction* MIDailyEnergy = nullptr;
    QAction* MIShowAll = nullptr;
    QAction* MILinkTimeAxes = nullptr;

    void FormShow() {}
    void MIAboutClick();
    // Parameter panel.
    // Read one time-zone edit into Options; Status 0, or 1 after a refusal (the setting becomes 0).
    void GetPVDataTimeZone(int32_t& Status);
    void GetTemperatureDataTimeZone(int32_t& Status);
    void GetWindSpeedDataTimeZone(int32_t& Status);
    void GetModuleTemperatureDataTimeZone(int32_t& Status);
    void GetGlobalTiltedIrradianceDataTimeZone(int32_t& Status);
    void GetMeasuredGHIDataTimeZone(int32_t& Status);
    // Read the peak power (> 0) or the inverter efficiency (0 … 100 %); false after a refusal.
    bool GetPVPeakPower();
    bool GetInverterEfficiency();
    // Keystroke handlers of the numeric edits (EdWindSpeedKeyPress serves EdTemperature too).
    void EdLongitudeKeyPress(char& Key);
    void EdLatitudeKeyPress(char& Key);
    void EdAltitudeKeyPress(char& Key);
    void EdPVAzimuthKeyPress(char& Key);
    void EdPVTiltKeyPress(char& Key);
    void EdWindSpeedKeyPress(char& Key);
    // "," becomes "."; Enter or Tab reads the peak power and simulates again when a result is shown.
    void EdPVPeakPowerKeyPress(char& Key);
    // Re-read one time zone and re-load that data set when it holds data (nothing while starting).
    void EdPVDataTimeZoneChange();
    void EdTemperatureDataTimeZoneChange();
    void EdWindSpeedDataTimeZoneChange();
    void EdModuleTemperatureDataTimeZoneChange();
    void EdGlobalTiltedIrradianceDataTimeZoneChange();
    void EdMeasuredGHIDataTimeZoneChange();
    // Store the daylight-saving flag, then run the data set's time-zone change handler.
    void ChBPVDataDaylightSavingChange();
    void ChBTemperatureDataDaylightSavingChange();
    void ChBWindSpeedDataDaylightSavingChange();
    void ChBModuleTemperatureDataDaylightSavingChange();
    void ChBGlobalTiltedIrradianceDataDaylightSavingChange();
    void ChBMeasuredGHIDataDaylightSavingChange();

    // Settings files.
    void MILoadSettingsClick();
    void MISaveSettingsClick();

    // Interactive import. Shows the column window for Path with the meaning codes of columns 1 … 6 (the date and time
    // columns the analysis found named in its message); the codes chosen, none after Cancel.
    std::optional<TColumnCodes> QueryTimeColumn(const std::string& Path, int32_t DateColumn, int32_t TimeColumn,
                                                const TColumnCodes& Codes);

    // Measurement data sets: the menu commands choose a file and load it; the loaders import the
    // file named by the curve as read, the weather loaders with their tab drawn when ShowTab is set.
    void MIOpenOwnPVDataClick();
    void MIOpenTemperatureDataClick();
    void MIOpenWindSpeedDataClick();
    void MIOpenMeasuredGHIDataClick();
    void MIOpenModuleTemperatureDataClick();
    void MIOpenGlobalTiltedIrradianceDataClick();
    // True when the file was read (the weather matched may still have removed its points).
    bool LoadOwnPVData();
    void LoadTemperatureData(bool ShowTab);
    void LoadWindSpeedData(bool ShowTab);
    void LoadModuleTemperatureData(bool ShowTab);
    void LoadGlobalTiltedIrradianceData(bool ShowTab);
    // Asks for the file with its open dialog first, on every call.
    void LoadMeasuredGHIData(bool ShowTab);
    // "File" → "Remove data": one item per data set, which empties it (its file stays as it is).
    void CreateRemoveDataMenu();

    // Weather data matching: the curve used gets the loaded series' values at the own PV times
    // (periods that do not overlap are reported); ShowTab also draws it and brings its tab forward.
    void MatchTemperatureData(bool ShowTab);
    void MatchWindSpeedData(bool ShowTab);
    void MatchMeasuredGHIData(bool ShowTab);
    void MatchModuleTemperatureData(bool ShowTab);
    void MatchGlobalTiltedIrradianceData(bool ShowTab);
    // Draw the curve used of a weather set on its tab (two points at least) and make the tab active.
    void ShowTemperatureData();
    void ShowWindSpeedData();
    void ShowMeasuredGHIData();
    void ShowModuleTemperatureData();
    void ShowGlobalTiltedIrradianceData();
    // B true: the panel's constant is in use; false: a measured curve replaces it (grey text).
    void ConstantTemperature(bool B);
    void ConstantWindSpeed(bool B);

    // Simulation job.
    void BtSimulateClick();

    // Expected power and efficiency curves. LoadInverterEfficiencyCurve reads the curve file named in
    // Options and draws it (Status 0 on success).
    void LoadInverterEfficiencyCurve(int32_t& Status);
    void BtInverterEfficiencyCurveClick();
    void BtModuleEfficiencyCurveClick();
    void BtPowerUpClick();
    void BtPowerDownClick();
    void EdInverterEfficiencyKeyPress(char& Key);
    // Marks the expected power shown as derived before the latest change of the panel.
    void MarkResultsOutdated();
    void ChBUseInverterEfficiencyCurveChange();
    void ChBUseModuleEfficiencyCurveChange();
    void EdModuleEfficiencyCurvePathChange();
    void ChBCorrectWithMeasuredGHIDataChange();
    void ChBAverageGHITimeIntervalsChange();
    void ChBUseIAMChange();
    void ChBUseGTIChange();
    void RBkWChange();

    // Plant check.
    void CheckPlant();
    // The import's time settings of the own PV data as read, and the site.
    TCheckPlant CheckPlantSettings() const;
    // "Correct" of a time finding: sets the Time Formats page's switch (the data are read again) or moves
    // the points, then simulates again; Undo takes the last correction back the same way.
    void BtCorrectTimeClick(std::size_t finding);
    void BtUndoTimeClick();
    // Fits peak power and monthly Linke turbidity to the clear days, asks before applying, simulates again.
    void BtFitToClearDaysClick();
    // The fit's next simulation, and its continuation when a simulation has ended (answered: with results).
    void RunFitSimulation();
    void ContinueFit(bool answered);
    // Writes the day table to a CSV file chosen in the save dialog.
    void BtSaveDayTableClick();
    // Shows the power diagram (0) or the day table (1) in the area under the panel.
    void ShowPowerArea(int index);
    QTabBar* TabSetPowerArea = nullptr;
    TPlantCheckView* PlantCheckView = nullptr;
    TTimeCheckView* TimeCheckView = nullptr;
    QWidget* TSTimeCheck = nullptr;
    TFileDialog DiaSaveDayTable;

    // Last folders, kept in "PV.ini" in a section of their own.
    sunvera::TFolderMemory LastFolders;

    // The tools of the "Extras" menu, a child of this window.
    TToolsMenu* m_tools = nullptr;

    // Menu.
    QMenu* MIFile;
    QAction* MIOpenOwnPVData;
    QAction* MIOpenTemperatureData;
    QAction* MIOpenWindSpeedData;
    QAction* MIOpenMeasuredGHIData;
    QAction* MILoadSettings;
    QAction* MISaveSettings;
    // The own PV data and plant files opened last, newest first; filled each time it opens.
    QMenu* MIRecentFiles;
    QAction* MIQuit;
    QMenu* MIExtras;
    QAction* MILoadModuleTemperatureData;
    QAction* MIOpenGlobalTiltedIrradianceData;
    QAction* MICalculateSunAngle;
    QAction* MIConvertMeterLog;
    QAction* MITest2;
    QAction* MICleanUpDataFile;
    QAction* MiSimplifyOneDayDataFile;
    QAction* MIAbout;

    // Parameter panel.
    TLabeledEdit* EdLatitude;
    TLabeledEdit* EdLongitude;
    TLabeledEdit* EdAltitude;
    TLabeledEdit* EdPVAzimuth;
    TLabeledEdit* EdPVTilt;
    TLabeledEdit* EdTemperature;
    TLabeledEdit* EdWindSpeed;
    TLabeledEdit* EdInverterEfficiency;
    TLabeledEdit* EdMaxInverterPower;
    QLabel* LbPVDataFileUnit;
    QRadioButton* RBW;
    QRadioButton* RBkW;
    TLabeledEdit* EdPVPeakPower;
    QToolButton* BtPowerUp;
    QToolButton* BtPowerDown;
    QLabel* LbPVType;
    QComboBox* CBPVType;
    QLabel* LbPVTemperatureCoefficient;
    QLineEdit* EdPVTemperatureCoefficient;
    QLabel* LbPVTemperatureCoefficientUnit;
    QLabel* LbAlbedo;
    QLineEdit* EdAlbedo;
    QPushButton* BtSimulate;
    QCheckBox* ChBUseIAM;
    QCheckBox* ChBUseGTI;
    QCheckBox* ChBUseInverterEfficiencyCurve;
    QLineEdit* EdInverterEfficiencyCurvePath;
    QToolButton* BtInverterEfficiencyCurve;
    QCheckBox* ChBUseModuleEfficiencyCurve;
    QLineEdit* EdModuleEfficiencyCurvePath;
    QToolButton* BtModuleEfficiencyCurve;
    QCheckBox* ChBCorrectWithMeasuredGHIData;
    QCheckBox* ChBAverageGHITimeIntervals;
    QLabel* LbMinTimeSteps;
    QLineEdit* EdMinTimeSteps;
    QLabel* LbMinTimeStepsUnit;
    QLabel* LbPower;
    QLabel* LbRedCurves;
    TImage* ImagePower;
    QStatusBar* StatusBar;

    // Page control with the small diagrams and the time formats.
    TPageControl* PCCurves;
    QWidget* TSInsolation;
    TImage* ImageInsolation;
    QWidget* TSTemperature;
    TImage* ImageTemperature;
    QWidget* TSWindSpeed;
    TImage* ImageWindSpeed;
    QWidget* TSInverter;
    TImage* ImageInverter;
    QWidget* TSModule;
    TImage* ImageModule;
    QWidget* TSTimeFormats;
    QWidget* TSModuleTemperature;
    TImage* ImageModuleTemperature;
    QWidget* TSGlobalTiltedIrradiance;
    TImage* ImageGlobalTiltedIrradiance;

    // "Time Formats" tab: time zone and daylight saving of each data set.
    QLabel* LbUTC;
    TLabeledEdit* EdPVDataTimeZone;
    TUpDown* UDPVDataTimeZone;
    QCheckBox* ChBPVDataDaylightSaving;
    TLabeledEdit* EdTemperatureDataTimeZone;
    TUpDown* UDTemperatureDataTimeZone;
    QCheckBox* ChBTemperatureDataDaylightSaving;
    TLabeledEdit* EdWindSpeedDataTimeZone;
    TUpDown* UDWindSpeedDataTimeZone;
    QCheckBox* ChBWindSpeedDataDaylightSaving;
    TLabeledEdit* EdModuleTemperatureDataTimeZone;
    TUpDown* UDModuleTemperatureDataTimeZone;
    QCheckBox* ChBModuleTemperatureDataDaylightSaving;
    TLabeledEdit* EdGlobalTiltedIrradianceDataTimeZone;
    TUpDown* UDGlobalTiltedIrradianceDataTimeZone;
    QCheckBox* ChBGlobalTiltedIrradianceDataDaylightSaving;
    TLabeledEdit* EdMeasuredGHIDataTimeZone;
    TUpDown* UDMeasuredGHIDataTimeZone;
    QCheckBox* ChBMeasuredGHIDataDaylightSaving;
    // Per data set (own PV, air temperature, wind speed, module temperature, GTI, measured GHI) the
    // basis by name: UTC, a fixed offset or a zone of the list, instead of the hours and the switch.
    std::array<QComboBox*, 6> CBZone{};
    QLabel* LbZoneProposal = nullptr;
    QPushButton* BtUseZoneProposal = nullptr;

    // Dialogs.
    TFileDialog DiaOpenOwnPVData;
    TFileDialog DiaOpenMeasuredGHIData;
    TFileDialog DiaOpenTemperatureData;
    TFileDialog DiaOpenWindSpeedData;
    TFileDialog DiaOpenModuleTemperatureData;
    TFileDialog DiaOpenGlobalTiltedIrradianceData;
    TFileDialog DiaOpenInverterEfficiencyCurve;
    TFileDialog DiaOpenModuleEfficiencyCurve;
    TFileDialog DiaLoadSettings;
    TFileDialog DiaSaveSettings;
    TCalendarDialog DiaCalendar;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void CreateMenu();
    // "Open … with preview" (File) and "Import layouts…" (Extras).
    void CreatePreviewMenu();
    // Set by an "Open … with preview" item for the one import it starts.
    bool m_previewRequested = false;
    void CreateDiagramMenu();
    void CreatePlantCheck();
    void PlacePlantCheck();
    void RefreshPlantCheck();
    void SetPlantCheckCommandsEnabled(bool enabled);
    void CarryOutCorrection(const sunvera::TCorrectionStep& step);
    bool PlantCheckFoundClipping() const;
    // The band of clipped spans, drawn over the power diagram by its pane (on screen and in saved pictures).
    void DrawPlantCheckBand(sunvera::TCanvas& canvas);
    bool PlantCheckCurveShown() const;
    // Ends the check when the expected power it belongs to is no longer drawn.
    void EndPlantCheckWithoutItsCurve();
    void DrawDiagram(sunvera::TDiagram& diagram, TImage* image, sunvera::TCanvas& canvas);
    void PrepareDiagram(sunvera::TDiagram& diagram, const TImage* image);
    void FollowLinkedPanes(TDiagramPane& source);
    std::vector<TDiagramPane*> m_panes;
    TDiagramPane* m_activePane = nullptr;
    void CreatePanel();
    void CreateSiteEdits(QGridLayout* grid);
    void CreatePeakPower(QGridLayout* grid);
    void CreatePlantControls(QGridLayout* grid);
    void CreateModelControls(QGridLayout* grid);
    QWidget* CreateCurvePage(TImage*& image, const QString& hint);
    void CreatePages();
    void CreateTimeFormats();
    // The rows of the Time Formats page: the zone setting and the controls of each data set.
    struct TZoneRow;
    static const std::array<TZoneRow, 6>& ZoneRows();
    // The zone boxes of the Time Formats page (utimezones.cpp).
    void CreateZoneBoxes(QGridLayout* grid, int firstRow);
    // Shows the zones of the settings; reload: a data set whose zone changed is read again.
    void SetZoneBoxes(bool reload = true);
    void ZoneChosen(std::size_t set, const QString& text);
    void SetZoneOfSet(std::size_t set, const std::string& zone);
    void UpdateZoneProposal();
    bool m_zoneFromBox = false; // the hours and the switch are being set from a zone: no reload of their own
    std::string m_zoneProposal; // the zone proposed for the plant's position; empty: none
    void CreateDialogs();
    // Gives every control its member name as objectName (umain_names.cpp).
    void NameControls();
    void NameMenus();
    void NamePanel();
    void NamePages();
    void NameTimeFormats();
    void SetTabOrder();
    void ConnectRecentFiles();
    void FillRecentFilesMenu();
    void ReadRecentFiles();
    void WriteRecentFiles();
    int ClientHeight() const;
    void CreateCurves();

    // Parameter panel.
    void GetFormTimeZones(int32_t& Status);
    void GetFormSwitchesAndLimits(int32_t& Status);
    void SetFormSwitches();
    void ConnectParameterEvents();
    void ConnectSettingsCommands();
    void TimeZoneChange(void (TFrmMain::*getter)(int32_t&), sunvera::TCurve* curve,
                        const std::function<void()>& reload);

    // Interactive import; the import policy's questions reach the column window through TWindowQuestions.
    friend class TWindowQuestions;
    // The column window for the date and time columns the analysis left open; false after Cancel.
    bool AskDateTimeColumns(sunvera::TCurve& Curve, int32_t DataType, sunvera::TArrOfInt& NewValueColumns);
    // Runs a document operation with the window's answers to its questions (DataType: the remembered
    // column meanings of the column window).
    TDocResult WithQuestions(int32_t DataType, const std::function<TDocResult(TDocumentQuestions&)>& operation);
    // Shows the messages of a document operation in their order; its OK.
    static bool ShowResult(const TDocResult& result);

    // Measurement data sets and weather matching.
    void ConnectDataSetCommands();
    TWeatherSet WeatherSet(TWeather weather);
    void OpenWeatherData(TWeather weather, void (TFrmMain::*getTimeZone)(int32_t&));
    // True when the file was read; ShowLoadedWeather matches or draws the set as read.
    bool LoadWeatherData(TWeather weather, bool ShowTab);
    void ShowLoadedWeather(TWeather weather, bool ShowTab);
    // Draws the own PV data in the power diagram.
    void DrawOwnPVData();
    // After a newly chosen file was refused or its import cancelled: the data set as it was before
    // is back, drawn, and the status bar says so.
    void PutBackOwnPVData(TDataSetKeep kept);
    void PutBackWeatherData(TWeather weather, TDataSetKeep kept);
    // Matches every weather set that holds data again (after the own PV data changed) and shows each.
    void RematchWeatherData(bool ShowTab);
    // Shows the outcome of matching weather: its message, the set drawn, the constant field marked.
    void ShowMatch(TWeather weather, const TMatchResult& match, bool ShowTab);
    void ShowWeatherData(TWeather weather);
    void EmptyWeatherData(TWeather weather);

    // Simulator link.
    void DeleteTempFolders(const std::vector<sunvera::TTempFolder>& folders, const std::string& word);

    // Simulation job and expected power.
    void ConnectSimulationEvents();
    void SetSimulationCommandsEnabled(bool enabled);
    void CreateSimulationWait();
    // Enter and leave the simulating state: cursor, disabled commands; EndSimulationRun also ends
    // the wait and may be called in any state.
    void BeginSimulationRun();
    void EndSimulationRun();
    // One tick of the wait: the status text, the answer or the time-out question.
    void PollSimulation();
    // Plenwick has answered: its refusal is shown, or the results are read.
    void TakeAnswer();
    void StepPeakPowerClick(double factor);
    void ShowEfficiencyCurve(sunvera::TCurve& curve, sunvera::TDiagram& diagram, TImage* image);
    void ChooseEfficiencyCurve(TFileDialog& dialog, std::string& path, QLineEdit* edit,
                               void (TFrmMain::*load)(int32_t&), QWidget* tab);
    void ReDerive();
    void ReSimulate();
    void RunPendingReruns();
    bool m_simulating = false;
    std::array<double, 12> m_fitTurbidityBefore{}; // the plant's turbidities while the fit tries others
    sunvera::TSimulationWait m_wait;
    QTimer* m_waitTimer = nullptr;
    // The menu commands disabled during a simulation, as one group.
    QActionGroup* m_dataCommands = nullptr;
    // The control that had the focus when a simulation began; it gets it back at the end.
    QPointer<QWidget> m_focusBeforeRun;
    // While SetFormValues fills the panel, the handlers only note what they would run: reading the
    // half-filled panel would put its old values back into Options.
    bool m_fillingPanel = false;
    bool m_pendingDerive = false;
    bool m_pendingSimulate = false;
    // An input of the panel was changed after the expected power shown was derived.
    bool m_resultsOutdated = false;

    // The window's geometry when it was closed last, from "PV.ini"; invalid when none is kept.
    QRect m_savedGeometry;
    QString m_executablePath;
    QWidget* m_client;
    QWidget* m_panel;
    bool m_placed = false;
    bool m_created = false;
    bool m_closed = false;
};
