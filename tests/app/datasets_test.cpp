// The six measurement data sets through their menu commands: dialog presets, W and kW, the
// weather sets with and without own PV data, re-matching, and the re-loads after a change of time
// zone, daylight saving or minimum time step.
#include "import_fixture.h"

#include "My/curve.h"
#include "My/diagram.h"
#include "My/files.h"
#include "controls.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QMenu>
#include <QPalette>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QTabWidget>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

using namespace sunvera;

namespace {
// The text colour by which IsGrey tells that a constant's field is out of use because measured
// data replace it.
const QColor Grey(0x80, 0x80, 0x80);

// One row for each weather data set. The pointers to members let one test body reach the curves
// and the path of whichever set it is given, while the controls are looked up by object name at
// run time, so a wrong name fails the test with that name.
struct TWeatherCase {
    const char* Name;
    const char* Menu; // the window's controls by name
    const char* Title;
    // The curve as it came from the file. Used is the curve the tests check for matching: it has
    // the file's 15 points while there are no own PV data and 25, one for each own PV time, once
    // they are loaded.
    TCurve TPlantDocument::*Loaded;
    TCurve TPlantDocument::*Used;
    const char* Tab;
    const char* Image;
    const char* TimeZone;
    std::string TOptions::*Path;
    // Expected colour of the Loaded curve. The Used curve can differ: temperature data matched to
    // own PV data are expected in 0x008000.
    std::uint32_t LoadedColor;
    // The constant field greyed when the set is loaded without own PV data (nullptr: none).
    const char* Replaced;
};

// Tests also pick rows by index (0 temperature, 2 measured GHI, 3 module temperature), so the
// order of these rows must stay. Temperature and module temperature both replace the same constant
// field, EdTemperature.
const TWeatherCase WeatherSets[] = {
    {"Temperature", "MIOpenTemperatureData", "Open file with air temperature data",
     &TPlantDocument::TemperatureDataLoaded, &TPlantDocument::TemperatureData, "TSTemperature", "ImageTemperature",
     "EdTemperatureDataTimeZone", &TOptions::TemperatureDataPath, 0x808080, "EdTemperature"},
    {"WindSpeed", "MIOpenWindSpeedData", "Open file with wind speed data", &TPlantDocument::WindSpeedDataLoaded,
     &TPlantDocument::WindSpeedData, "TSWindSpeed", "ImageWindSpeed", "EdWindSpeedDataTimeZone",
     &TOptions::WindSpeedDataPath, 0x808080, "EdWindSpeed"},
    {"MeasuredGHI", "MIOpenMeasuredGHIData", "Open file with global horizontal insolation (GHI) data",
     &TPlantDocument::MeasuredGHIDataLoaded, &TPlantDocument::MeasuredGHIData, "TSInsolation", "ImageInsolation",
     "EdMeasuredGHIDataTimeZone", &TOptions::MeasuredGHIDataPath, 0x808080, nullptr},
    {"ModuleTemperature", "MILoadModuleTemperatureData", "Open file with module temperature data",
     &TPlantDocument::ModuleTemperatureDataLoaded, &TPlantDocument::ModuleTemperatureData, "TSModuleTemperature",
     "ImageModuleTemperature", "EdModuleTemperatureDataTimeZone", &TOptions::ModuleTemperatureDataPath, 0x800080,
     "EdTemperature"},
    {"GlobalTiltedIrradiance", "MIOpenGlobalTiltedIrradianceData",
     "Open file with Global Tilted Irradiation (GTI) Data", &TPlantDocument::GlobalTiltedIrradianceDataLoaded,
     &TPlantDocument::GlobalTiltedIrradianceData, "TSGlobalTiltedIrradiance", "ImageGlobalTiltedIrradiance",
     "EdGlobalTiltedIrradianceDataTimeZone", &TOptions::GlobalTiltedIrradianceDataPath, 0x008080, nullptr},
};

class TDataSets : public TImportFixture {
protected:
    void SetUp() override {
        // The base set-up has to run first: the lines after it look up controls in frm.
        TImportFixture::SetUp();
        // Every data set in UTC+1 with daylight saving; with no data loaded the handlers only store it.
        for (TLabeledEdit* edit :
             {Widget<TLabeledEdit>(*frm, "EdPVDataTimeZone"), Widget<TLabeledEdit>(*frm, "EdTemperatureDataTimeZone"),
              Widget<TLabeledEdit>(*frm, "EdWindSpeedDataTimeZone"),
              Widget<TLabeledEdit>(*frm, "EdMeasuredGHIDataTimeZone"),
              Widget<TLabeledEdit>(*frm, "EdModuleTemperatureDataTimeZone"),
              Widget<TLabeledEdit>(*frm, "EdGlobalTiltedIrradianceDataTimeZone")}) {
            edit->setText("1");
        }
        for (QCheckBox* box : {Widget<QCheckBox>(*frm, "ChBPVDataDaylightSaving"),
                               Widget<QCheckBox>(*frm, "ChBTemperatureDataDaylightSaving"),
                               Widget<QCheckBox>(*frm, "ChBWindSpeedDataDaylightSaving"),
                               Widget<QCheckBox>(*frm, "ChBMeasuredGHIDataDaylightSaving"),
                               Widget<QCheckBox>(*frm, "ChBModuleTemperatureDataDaylightSaving"),
                               Widget<QCheckBox>(*frm, "ChBGlobalTiltedIrradianceDataDaylightSaving")}) {
            box->setChecked(true);
        }
        // The unit is set to W before any file is opened, so a test that wants kW has to switch it
        // itself before loading.
        Widget<QRadioButton>(*frm, "RBW")->setChecked(true);
    }

    // The answer is queued before the menu command is triggered, because the command runs its file
    // dialog inside trigger(). A test that wants the dialog cancelled queues std::nullopt itself
    // instead of calling this.
    void OpenOwnPV(const std::string& name) {
        dialogs.AnswerFile(Data(name));
        Widget<QAction>(*frm, "MIOpenOwnPVData")->trigger();
    }
    void OpenWeather(const TWeatherCase& set, const std::string& name) {
        dialogs.AnswerFile(Data(name));
        Widget<QAction>(*frm, set.Menu)->trigger();
    }
    // Both helpers return references into the live document, so what they give changes with the
    // next load.
    TCurve& Used(const TWeatherCase& set) const { return frm->Document().*set.Used; }
    TCurve& Loaded(const TWeatherCase& set) const { return frm->Document().*set.Loaded; }
    static bool IsGrey(const TLabeledEdit* edit) { return edit->palette().color(QPalette::Text) == Grey; }
};
} // namespace

TEST_F(TDataSets, OwnPVDataInWattBecomeKilowatt) {
    // Set by hand to show that loading new own PV data withdraws an earlier simulation; it is
    // expected to be false below.
    frm->Document().Simulated = true;
    OpenOwnPV("own_pv_day_w.csv");
    ASSERT_EQ(dialogs.FileDialogs.size(), 1U);
    EXPECT_EQ(dialogs.FileDialogs[0].Title, "Open file with own PV power data");
    const TCurve& pv = frm->Document().OwnPVData;
    ASSERT_EQ(pv.Count, 25);
    // The file's first value is 1500, as the kilowatt test below shows; read as W it becomes 1500
    // / 1000 = 1.5 kW.
    EXPECT_DOUBLE_EQ(pv.Item[0].Y, 1.5);
    EXPECT_EQ(pv.WattsPerUnit, 1.0F);
    // The first record is at 10:00 local time. UTC+1 and daylight saving take off one hour each,
    // which leaves 08:00 UTC.
    EXPECT_NEAR(pv.Item[0].X, At(2019, 7, 8, 8), 1e-9);
    EXPECT_EQ(pv.Color, 0xFF0000U);
    // X counts in days, so a spacing of 10 minutes is 10 / 1440 of a day.
    EXPECT_NEAR(pv.DXMain, 10.0 / 1440, 1e-9);
    EXPECT_EQ(frm->Document().OwnPVDataLoaded.Count, 25);
    EXPECT_EQ(frm->Document().Options.OwnPVDataPath, Data("own_pv_day_w.csv"));
    EXPECT_EQ(frm->Diagrams().Power->UseCurve, &frm->Document().OwnPVData);
    EXPECT_EQ(frm->Diagrams().Power->MaxFontSize, 18);
    EXPECT_FALSE(frm->Diagrams().Power->ShowYAxisAsPercentage);
    EXPECT_FALSE(frm->Document().Simulated);
    EXPECT_TRUE(messages.Messages.empty());
}

TEST_F(TDataSets, OwnPVDataInKilowattStayAsRead) {
    // The unit is switched while nothing is loaded, so the file is read once, with kW already in
    // force.
    Widget<QRadioButton>(*frm, "RBkW")->setChecked(true);
    OpenOwnPV("own_pv_day_w.csv");
    ASSERT_EQ(frm->Document().OwnPVData.Count, 25);
    // The same first value as in the watt test, here without the division by 1000; WattsPerUnit
    // records the unit that was chosen.
    EXPECT_EQ(frm->Document().OwnPVData.Item[0].Y, 1500);
    EXPECT_EQ(frm->Document().OwnPVData.WattsPerUnit, 1000.0F);
}

TEST_F(TDataSets, DialogStartsAtTheRememberedFileOrTheNearestFolder) {
    // The path at its default names the program folder: the dialog opens in the folder above it.
    dialogs.AnswerFile(std::nullopt);
    Widget<QAction>(*frm, "MIOpenOwnPVData")->trigger();
    ASSERT_EQ(dialogs.FileDialogs.size(), 1U);
    // Folder() ends in a separator, so the first parent_path() merely strips it: "/tmp/a/" becomes
    // "/tmp/a". The second one, in the expectation, goes up to "/tmp".
    const std::filesystem::path programFolder = std::filesystem::path(folder.Folder()).parent_path();
    EXPECT_EQ(std::filesystem::path(dialogs.FileDialogs[0].InitialDir), programFolder.parent_path());
    EXPECT_EQ(dialogs.FileDialogs[0].FileName, "");
    // Emptied so that the next two dialogs are found at index 0 and 1.
    dialogs.FileDialogs.clear();

    frm->Document().Options.OwnPVDataPath = Data("own_pv_day_w.csv");
    dialogs.AnswerFile(std::nullopt);
    Widget<QAction>(*frm, "MIOpenOwnPVData")->trigger();
    // The folder "gone" does not exist, so the dialog is expected to fall back to the program
    // folder above it and to offer no file name.
    frm->Document().Options.OwnPVDataPath = folder.Path("gone/pv.csv");
    dialogs.AnswerFile(std::nullopt);
    Widget<QAction>(*frm, "MIOpenOwnPVData")->trigger();
    ASSERT_EQ(dialogs.FileDialogs.size(), 2U);
    EXPECT_EQ(dialogs.FileDialogs[0].InitialDir, NoFileName(Data("own_pv_day_w.csv")));
    EXPECT_EQ(dialogs.FileDialogs[0].FileName, "own_pv_day_w.csv");
    EXPECT_EQ(dialogs.FileDialogs[1].InitialDir, NoFileName1(folder.Folder()));
    EXPECT_EQ(dialogs.FileDialogs[1].FileName, "");
}

TEST_F(TDataSets, CancelledDialogChangesNothing) {
    OpenOwnPV("own_pv_day_w.csv");
    // std::nullopt stands for a cancelled dialog; the count and the path of the first load must
    // both survive it.
    dialogs.AnswerFile(std::nullopt);
    Widget<QAction>(*frm, "MIOpenOwnPVData")->trigger();
    EXPECT_EQ(frm->Document().OwnPVData.Count, 25);
    EXPECT_EQ(frm->Document().OwnPVData.Path, Data("own_pv_day_w.csv"));
}

// A newly chosen file whose import is cancelled or refused takes nothing away: the data set, its
// path, its diagram and the expected power drawn over it are as before, and the status bar says so.
TEST_F(TDataSets, ANewFileNotReadLeavesTheDataBeforeAndTheirDiagrams) {
    OpenOwnPV("own_pv_day_w.csv");
    OpenWeather(WeatherSets[0], "weather_day.csv");
    const std::int32_t points = frm->Document().OwnPVData.Count;
    ASSERT_GT(points, 1);
    ASSERT_EQ(frm->Diagrams().Temperature->CurveCount, 1);
    // The measured curve is copied as the simulation result, so ShowExpectedPower has a second
    // curve to draw without a run of the background program.
    frm->Document().SimulatedPVData.Assign(frm->Document().OwnPVData);
    frm->Document().Simulated = true;
    frm->ShowExpectedPower();
    // The next file holds times without a date. The question about its columns is accepted and the
    // one about the date is cancelled, so the import stops after the file was already chosen. Both
    // answers must be queued before the file is opened.
    dialogs.AcceptTimeColumns();
    dialogs.AnswerDate(std::nullopt);
    OpenOwnPV("pv_2019-07-08_times_only.csv");
    EXPECT_EQ(frm->Document().OwnPVData.Count, points);
    EXPECT_EQ(frm->Document().OwnPVDataLoaded.Count, points);
    EXPECT_EQ(frm->Document().Options.OwnPVDataPath, Data("own_pv_day_w.csv"));
    EXPECT_TRUE(frm->Document().Simulated);
    EXPECT_EQ(frm->Diagrams().Power->CurveCount, 2) << "measured and expected power";
    EXPECT_EQ(Widget<QStatusBar>(*frm, "StatusBar")->currentMessage().toStdString(),
              "Nothing read: the own PV data of own_pv_day_w.csv stay as they were");

    // The first refusal used up its two answers, so the weather file needs a pair of its own.
    dialogs.AcceptTimeColumns();
    dialogs.AnswerDate(std::nullopt);
    OpenWeather(WeatherSets[0], "pv_2019-07-08_times_only.csv");
    EXPECT_EQ(frm->Diagrams().Temperature->CurveCount, 1);
    // The temperature was matched to the own PV times when it was loaded, so it has as many points
    // as they have.
    EXPECT_EQ(frm->Document().TemperatureData.Count, points);
    EXPECT_EQ(frm->Document().Options.TemperatureDataPath, Data("weather_day.csv"));
    EXPECT_TRUE(IsGrey(Widget<TLabeledEdit>(*frm, "EdTemperature"))) << "the measured temperature is still in use";
    // A resize after both refusals must not bring up a message about a diagram. The text after the
    // expectation is evaluated just when it fails, and then front() has an entry to show.
    frm->FormResize();
    EXPECT_TRUE(messages.Messages.empty()) << messages.Messages.front().Text;
}

TEST_F(TDataSets, RefusedTimeZoneShowsNoDialog) {
    {
        // With its signals blocked the field takes "abc" without its change handler running, so
        // the menu command is the first to meet the bad time zone.
        const QSignalBlocker blocker(Widget<TLabeledEdit>(*frm, "EdTemperatureDataTimeZone"));
        Widget<TLabeledEdit>(*frm, "EdTemperatureDataTimeZone")->setText("abc");
    }
    // No file answer is queued here: the check of the time zone has to stop the command before a
    // dialog opens.
    Widget<QAction>(*frm, "MIOpenTemperatureData")->trigger();
    EXPECT_EQ(Errors(), std::vector<std::string>{"Air Temperature Data Time Zone must be an integer."});
    EXPECT_TRUE(dialogs.FileDialogs.empty());
}

TEST_F(TDataSets, WeatherWithoutOwnPVDataIsShownAsRead) {
    for (const TWeatherCase& set : WeatherSets) {
        SCOPED_TRACE(set.Name);
        // The sets are loaded one after another into the same window. Marking both constants as in
        // use and clearing the GTI box gives each round the same start, so the greying and the
        // tick checked below come from this round's set.
        frm->MarkConstantField(TConstantField::Temperature, true);
        frm->MarkConstantField(TConstantField::WindSpeed, true);
        Widget<QCheckBox>(*frm, "ChBUseGTI")->setChecked(false);
        dialogs.FileDialogs.clear();
        OpenWeather(set, "weather_day.csv");
        ASSERT_EQ(dialogs.FileDialogs.size(), 1U);
        EXPECT_EQ(dialogs.FileDialogs[0].Title, set.Title);
        EXPECT_EQ(frm->Document().Options.*set.Path, Data("weather_day.csv"));
        EXPECT_EQ(Loaded(set).Color, set.LoadedColor);
        // No own PV data are loaded, so the file's 15 points are used as they are. The first is at
        // 06:00 local time, which is 04:00 UTC after two hours for UTC+1 and daylight saving.
        ASSERT_EQ(Used(set).Count, 15);
        EXPECT_NEAR(Used(set).Item[0].X, At(2019, 7, 8, 4), 1e-9);
        EXPECT_EQ(Widget<TPageControl>(*frm, "PCCurves")->currentWidget(), Widget<QWidget>(*frm, set.Tab));
        if (set.Replaced != nullptr) {
            EXPECT_TRUE(IsGrey(Widget<TLabeledEdit>(*frm, set.Replaced)));
        } else {
            // A set that replaces no constant must leave both fields as they were marked at the
            // start of the round.
            EXPECT_FALSE(IsGrey(Widget<TLabeledEdit>(*frm, "EdTemperature")));
            EXPECT_FALSE(IsGrey(Widget<TLabeledEdit>(*frm, "EdWindSpeed")));
        }
        // Loading GTI data is expected to tick the box; after the other sets it must still be
        // clear. Comparing the pointers to members tells which case this row is.
        EXPECT_EQ(Widget<QCheckBox>(*frm, "ChBUseGTI")->isChecked(),
                  set.Used == &TPlantDocument::GlobalTiltedIrradianceData);
    }
    // Hourly data: one hour is 1 / 24 of a day.
    EXPECT_NEAR(frm->Document().MeasuredGHIDataLoaded.DXMain, 1.0 / 24, 1e-9);
    EXPECT_TRUE(messages.Messages.empty());
}

TEST_F(TDataSets, OwnPVDataMatchEveryWeatherSetAgainGTILast) {
    // The weather files come first and are taken as read; the own PV data loaded afterwards must
    // then match the five sets again.
    for (const TWeatherCase& set : WeatherSets) {
        OpenWeather(set, "weather_day.csv");
    }
    // A page that belongs to no weather set is brought to the front, so the page found there at
    // the end must come from the matching and not from the loads above.
    Widget<TPageControl>(*frm, "PCCurves")->setCurrentWidget(Widget<QWidget>(*frm, "TSTimeFormats"));
    OpenOwnPV("own_pv_day_w.csv");
    for (const TWeatherCase& set : WeatherSets) {
        SCOPED_TRACE(set.Name);
        ASSERT_EQ(Used(set).Count, 25);
        EXPECT_TRUE(Used(set).OK);
        // 08:00 UTC is 10:00 local, where the file holds 19.
        EXPECT_DOUBLE_EQ(Used(set).Item[0].Y, 19);
        // Item 6 lies six steps of 10 minutes after the first: 09:00 UTC, which is 11:00 local,
        // where the file holds 20.
        EXPECT_DOUBLE_EQ(Used(set).Item[6].Y, 20);
    }
    // The GTI page in front shows that this set was handled last.
    EXPECT_EQ(Widget<TPageControl>(*frm, "PCCurves")->currentWidget(),
              Widget<QWidget>(*frm, "TSGlobalTiltedIrradiance"));
    EXPECT_TRUE(IsGrey(Widget<TLabeledEdit>(*frm, "EdTemperature")));
    EXPECT_TRUE(IsGrey(Widget<TLabeledEdit>(*frm, "EdWindSpeed")));
    EXPECT_TRUE(messages.Messages.empty());
}

TEST_F(TDataSets, WeatherOpenedWithOwnPVDataIsMatchedAtOnce) {
    OpenOwnPV("own_pv_day_w.csv");
    OpenWeather(WeatherSets[0], "weather_day.csv");
    // The file alone gives 15 points; matching leaves one value for each of the 25 own PV times.
    EXPECT_EQ(frm->Document().TemperatureData.Count, 25);
    EXPECT_EQ(frm->Document().TemperatureData.Color, 0x008000U);
    EXPECT_EQ(Widget<TPageControl>(*frm, "PCCurves")->currentWidget(), Widget<QWidget>(*frm, "TSTemperature"));
    EXPECT_TRUE(IsGrey(Widget<TLabeledEdit>(*frm, "EdTemperature")));
}

TEST_F(TDataSets, OwnPVDataOfAnotherDayThanTheModuleTemperatureAreRemovedQuietly) {
    OpenWeather(WeatherSets[3], "weather_next_day.csv");
    // An expected curve is put into the diagram beforehand, so the empty diagram below shows that
    // it goes together with the rejected own PV data.
    frm->Diagrams().Power->Add(&frm->Document().SimulatedPVData);
    OpenOwnPV("own_pv_day_w.csv");
    EXPECT_EQ(frm->Document().OwnPVData.Count, 0);
    EXPECT_EQ(frm->Diagrams().Power->CurveCount, 0);
    EXPECT_EQ(messages.Messages.size(), 1U) << "only the information, no drawing error for the empty curve";
    // The expectation before this lets the test go on after a failure, so this assertion guards
    // the access to the first message.
    ASSERT_FALSE(messages.Messages.empty());
    EXPECT_EQ(messages.Messages[0].Text, "No time overlap between measured module temperature data and own PV data");
}

TEST_F(TDataSets, OwnPVDataLoadedAgainDropTheOldSimulationFromThePowerDiagram) {
    // The diagram starts with an expected curve from before the load. Comparing the whole curve
    // list shows both that this curve is gone and that the own PV curve was added once.
    frm->Diagrams().Power->Add(&frm->Document().SimulatedPVData);
    OpenOwnPV("own_pv_day_w.csv");
    EXPECT_EQ(frm->Diagrams().Power->CurveNo, std::vector<TCurve*>{&frm->Document().OwnPVData});
    // A change of the time zone loads them again: the expected curve of the old times goes too.
    frm->Diagrams().Power->Add(&frm->Document().SimulatedPVData);
    Widget<TLabeledEdit>(*frm, "EdPVDataTimeZone")->setText("2");
    EXPECT_EQ(frm->Diagrams().Power->CurveNo, std::vector<TCurve*>{&frm->Document().OwnPVData});
    // Removal has to empty the diagram as well as the curve, since the diagram holds pointers to
    // the document's curves.
    frm->RemoveOwnPVData();
    EXPECT_EQ(frm->Document().OwnPVData.Count, 0);
    EXPECT_EQ(frm->Diagrams().Power->CurveCount, 0);
}

TEST_F(TDataSets, TimeZoneAndDaylightSavingChangesReloadTheOwnPVData) {
    OpenOwnPV("own_pv_day_w.csv");
    // Another page is put in front to show that a re-load leaves the user where they are, unlike
    // opening a file from the menu.
    Widget<TPageControl>(*frm, "PCCurves")->setCurrentWidget(Widget<QWidget>(*frm, "TSModule"));
    Widget<TLabeledEdit>(*frm, "EdPVDataTimeZone")->setText("2");
    ASSERT_EQ(frm->Document().OwnPVData.Count, 25);
    // UTC+2 with daylight saving takes three hours off the local 10:00, which gives 07:00 UTC.
    EXPECT_NEAR(frm->Document().OwnPVData.Item[0].X, At(2019, 7, 8, 7), 1e-9);
    EXPECT_EQ(Widget<TPageControl>(*frm, "PCCurves")->currentWidget(), Widget<QWidget>(*frm, "TSModule"));
    Widget<QCheckBox>(*frm, "ChBPVDataDaylightSaving")->setChecked(false);
    // Without daylight saving two hours remain to be taken off, so the first record is back at
    // 08:00 UTC.
    EXPECT_NEAR(frm->Document().OwnPVData.Item[0].X, At(2019, 7, 8, 8), 1e-9);
    EXPECT_EQ(dialogs.FileDialogs.size(), 1U) << "a re-load opens no dialog";
}

TEST_F(TDataSets, WeatherTimeZoneChangeReloadsWithoutSwitchingTheTab) {
    OpenOwnPV("own_pv_day_w.csv");
    OpenWeather(WeatherSets[0], "weather_day.csv");
    // Opening the temperature file brought its own page to the front, so another one is chosen
    // before the re-load.
    Widget<TPageControl>(*frm, "PCCurves")->setCurrentWidget(Widget<QWidget>(*frm, "TSModule"));
    Widget<TLabeledEdit>(*frm, "EdTemperatureDataTimeZone")->setText("0");
    // Local 10:00 is now 09:00 UTC, so 08:00 UTC falls on 09:00 local, where the file holds 18.
    EXPECT_DOUBLE_EQ(frm->Document().TemperatureData.Item[0].Y, 18);
    EXPECT_EQ(Widget<TPageControl>(*frm, "PCCurves")->currentWidget(), Widget<QWidget>(*frm, "TSModule"));
}

TEST_F(TDataSets, MeasuredGHIAsksForItsFileOnEveryLoad) {
    OpenWeather(WeatherSets[2], "weather_day.csv");
    // The change of time zone below opens a file dialog for this set, and this answer cancels it.
    // It has to be queued before the text is set, because the handler runs inside setText.
    dialogs.AnswerFile(std::nullopt);
    Widget<TLabeledEdit>(*frm, "EdMeasuredGHIDataTimeZone")->setText("0");
    ASSERT_EQ(dialogs.FileDialogs.size(), 2U);
    EXPECT_EQ(dialogs.FileDialogs[1].FileName, "weather_day.csv");
    // The option takes the new zone although the read was cancelled. The data keep their 04:00
    // UTC; a read in UTC+0 with daylight saving would have moved the local 06:00 to 05:00.
    EXPECT_EQ(frm->Document().Options.MeasuredGHIDataTimeZone, 0);
    EXPECT_NEAR(frm->Document().MeasuredGHIData.Item[0].X, At(2019, 7, 8, 4), 1e-9) << "the old data stay";
}

TEST_F(TDataSets, MinimumTimeStepThinsTheOwnPVDataOnReload) {
    OpenOwnPV("own_pv_day_w.csv");
    Widget<QLineEdit>(*frm, "EdMinTimeSteps")->setText("1200");
    // Setting the text does not move the focus, so the handler for leaving the field is called
    // directly to apply the new step.
    frm->EdMinTimeStepsExit();
    // 1200 seconds are two steps of 10 minutes, so every second point stays: items 0, 2 and so on
    // up to 24, which makes 13 of 25.
    EXPECT_EQ(frm->Document().OwnPVData.Count, 13);
    EXPECT_EQ(frm->Document().OwnPVData.MinTimeSteps, 1200);
}

TEST_F(TDataSets, AcceptedUTF16FileIsImportedFromItsCopy) {
    std::ifstream in(Data("own_pv_day_w.csv"), std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    const std::string text = all.str();
    // The file starts with the byte order mark of little-endian UTF-16. Each character then
    // becomes its byte followed by a zero byte, which is correct as long as the source text is
    // plain ASCII.
    std::string utf16 = "\xFF\xFE";
    for (const char c : text) {
        utf16 += c;
        utf16 += '\0';
    }
    folder.WriteFile("pv16.csv", utf16);
    // The answer to the one question that opening this file brings up; it must be waiting before
    // the command is triggered.
    messages.Answer(true);
    dialogs.AnswerFile(folder.Path("pv16.csv"));
    Widget<QAction>(*frm, "MIOpenOwnPVData")->trigger();
    EXPECT_EQ(messages.Questions.size(), 1U);
    // The remembered path is that of the converted copy, so later re-loads read the copy and not
    // the UTF-16 file.
    EXPECT_EQ(frm->Document().Options.OwnPVDataPath, folder.Path("pv16_UTF8.csv"));
    EXPECT_EQ(frm->Document().OwnPVData.Count, 25);
}

// A page that was never in front has no size of its own yet; its diagram must fill the page.
TEST_F(TDataSets, TabDiagramFillsItsPageOnFirstShow) {
    frm->resize(1400, 900);
    // The window is shown and its events are processed before the loads, so that the layout has
    // given it real sizes.
    frm->show();
    QCoreApplication::processEvents();
    for (const TWeatherCase& set : WeatherSets) {
        SCOPED_TRACE(set.Name);
        OpenWeather(set, "weather_day.csv");
        const QWidget* page = Widget<QWidget>(*frm, set.Tab);
        ASSERT_EQ(Widget<TPageControl>(*frm, "PCCurves")->currentWidget(), page);
        // The lower bounds keep the comparisons below from passing with an image and a page that
        // share a tiny default size.
        EXPECT_GT(page->width(), 300);
        EXPECT_GT(page->height(), 150);
        const TImage* image = Widget<TImage>(*frm, set.Image);
        EXPECT_EQ(image->size(), page->size());
        // The control and the bitmap it draws have sizes of their own; both must follow the page.
        EXPECT_EQ(image->Bitmap.size(), page->size());
    }
}

namespace {
// Reads the file byte for byte, so its text can be written under another name with the same line
// ends. A missing file gives an empty string, which the tests would notice at their count of
// points.
std::string FileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}
} // namespace

// A temperature series that can no longer be read is gone as a whole: its diagram is empty, the
// constant air temperature is in use again and the next job carries that constant, not the
// points of the file before (shifted by the old time zone).
TEST_F(TDataSets, ATemperatureFileThatCannotBeReadLeavesNoOldPointsForTheNextJob) {
    const std::string good = FileText(Data("weather_day.csv"));
    const std::string timesOnly = FileText(Data("pv_2019-07-08_times_only.csv"));
    // Queues the two answers that make the next read of the times-only file fail: the columns are
    // accepted, the date is not given. It runs before the change that starts the re-load, as the
    // dialogs open inside that change.
    const auto refuseTheRead = [&] {
        dialogs.AcceptTimeColumns();
        dialogs.AnswerDate(std::nullopt);
    };
    const struct {
        const char* Name;
        // Each case replaces the file under the path already loaded and then starts a re-load
        // through a different control.
        std::function<void()> Refuse;
    } cases[] = {
        {"read again after a change of time zone",
         [&] {
             folder.WriteFile("temperature.csv", timesOnly);
             refuseTheRead();
             Widget<TLabeledEdit>(*frm, "EdTemperatureDataTimeZone")->setText("6");
         }},
        {"read again after a change of daylight saving",
         [&] {
             folder.WriteFile("temperature.csv", timesOnly);
             refuseTheRead();
             Widget<QCheckBox>(*frm, "ChBTemperatureDataDaylightSaving")->setChecked(false);
         }},
        {"read again with another minimum time step",
         [&] {
             folder.WriteFile("temperature.csv", timesOnly);
             refuseTheRead();
             Widget<QLineEdit>(*frm, "EdMinTimeSteps")->setText("600");
             frm->EdMinTimeStepsExit();
         }},
    };
    // Loaded once for the three cases: a refused temperature file must leave these data alone, and
    // Simulate does not start without them.
    OpenOwnPV("own_pv_day_w.csv");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // Puts back what the case before changed. This happens before the good file is opened, so
        // that file is read with the usual time zone and daylight saving.
        Widget<TLabeledEdit>(*frm, "EdTemperatureDataTimeZone")->setText("1");
        Widget<QCheckBox>(*frm, "ChBTemperatureDataDaylightSaving")->setChecked(true);
        Widget<QLineEdit>(*frm, "EdMinTimeSteps")->setText("0");
        folder.WriteFile("temperature.csv", good);
        dialogs.AnswerFile(folder.Path("temperature.csv"));
        Widget<QAction>(*frm, "MIOpenTemperatureData")->trigger();
        // The round must start with a temperature series in use, matched to the 25 own PV times;
        // otherwise the empty curve below would prove nothing.
        ASSERT_EQ(frm->Document().TemperatureData.Count, 25);
        ASSERT_TRUE(IsGrey(Widget<TLabeledEdit>(*frm, "EdTemperature")));
        messages.Clear();

        c.Refuse();
        EXPECT_EQ(frm->Document().TemperatureData.Count, 0);
        EXPECT_EQ(frm->Document().TemperatureDataLoaded.Count, 0);
        EXPECT_EQ(frm->Diagrams().Temperature->CurveCount, 0);
        EXPECT_FALSE(IsGrey(Widget<TLabeledEdit>(*frm, "EdTemperature"))) << "the constant is in use again";
        ASSERT_GT(frm->Document().OwnPVData.Count, 0) << "the own PV data are not affected";

        // Drops what the refused read reported, so a message printed below for a failed start
        // comes from Simulate.
        messages.Clear();
        Widget<TLabeledEdit>(*frm, "EdTemperature")->setText("7.5");
        frm->Simulate();
        ASSERT_TRUE(frm->SimulationRunning()) << (messages.Messages.empty() ? "" : messages.Messages[0].Text);
        const std::vector<std::string> job = folder.ReadLines("Input.txt");
        // The job has 28 lines ahead of the records, six for each own PV point and one after them:
        // with 25 points 28 + 150 + 1 = 179.
        ASSERT_EQ(job.size(), 28u + 6u * static_cast<std::size_t>(frm->Document().OwnPVData.Count) + 1u);
        for (std::int32_t i = 0; i < frm->Document().OwnPVData.Count; ++i) {
            // The temperature is the second line of a record, so record 0 has it at index 29 and
            // record 1 at index 35.
            EXPECT_EQ(job[28 + 6 * static_cast<std::size_t>(i) + 1], "7.5") << "record " << i;
        }
        // The stand-in never answers: refuse the job in its place to end the wait.
        folder.WriteFile("Output.log", "2019-07-08 12:00:00 error: stopped by the test\n");
        // The run has to be over before the next case calls Simulate again in the same window.
        ASSERT_TRUE(AwaitSimulation());
    }
}

// Own PV data that can no longer be read are gone too: Simulate asks for them first.
TEST_F(TDataSets, OwnPVDataThatCannotBeReadAgainAreNotSimulated) {
    const std::string timesOnly = FileText(Data("pv_2019-07-08_times_only.csv"));
    // The data go into the program folder under a new name, so they can be overwritten below while
    // the shared test file stays as it is.
    folder.WriteFile("pv.csv", FileText(Data("own_pv_day_w.csv")));
    dialogs.AnswerFile(folder.Path("pv.csv"));
    Widget<QAction>(*frm, "MIOpenOwnPVData")->trigger();
    ASSERT_EQ(frm->Document().OwnPVData.Count, 25);
    // Set by hand to show that a failed re-load also withdraws the earlier simulation.
    frm->Document().Simulated = true;
    folder.WriteFile("pv.csv", timesOnly);
    dialogs.AcceptTimeColumns();
    dialogs.AnswerDate(std::nullopt);
    // The new time zone makes the window read pv.csv again, which by now has no dates; the
    // cancelled question then leaves no data at all.
    Widget<TLabeledEdit>(*frm, "EdPVDataTimeZone")->setText("3");
    EXPECT_EQ(frm->Document().OwnPVData.Count, 0);
    EXPECT_EQ(frm->Document().OwnPVDataLoaded.Count, 0);
    EXPECT_EQ(frm->Diagrams().Power->CurveCount, 0);
    EXPECT_FALSE(frm->Document().Simulated);
    // Leaves the error of Simulate as the one entry to compare with.
    messages.Clear();
    frm->Simulate();
    EXPECT_EQ(Errors(), std::vector<std::string>{"Load own PV data first"});
    EXPECT_FALSE(frm->SimulationRunning());
}

// Switching W/kW against the heading of the own PV data file says so as opening it so does; a
// switch back that agrees with it says nothing.
TEST_F(TDataSets, ASwitchOfTheUnitAgainstTheHeadingIsSaid) {
    Widget<QRadioButton>(*frm, "RBW")->setChecked(true);
    OpenOwnPV("own_pv_day_w.csv");
    ASSERT_GT(frm->Document().OwnPVData.Count, 0);
    messages.Clear();
    // The file's heading names W, so this switch contradicts it. One message is expected, with the
    // file's name in its title, as when the file is opened from the menu.
    Widget<QRadioButton>(*frm, "RBkW")->setChecked(true);
    ASSERT_EQ(messages.Messages.size(), 1u);
    EXPECT_EQ(messages.Messages[0].Text,
              "The heading of column 3 gives the power in W, but the own PV data are set to kW.");
    EXPECT_EQ(messages.Messages[0].Title, "Load own_pv_day_w.csv");
    messages.Clear();
    Widget<QRadioButton>(*frm, "RBW")->setChecked(true);
    EXPECT_TRUE(messages.Messages.empty());
}

// "Remove data" takes a data set out of the next simulation: the constant is in use again, the
// power diagram is empty, the files stay.
TEST_F(TDataSets, RemoveDataEmptiesTheDataSetAndLeavesItsFile) {
    OpenOwnPV("own_pv_day_w.csv");
    OpenWeather(WeatherSets[0], "weather_day.csv");
    ASSERT_GT(frm->Document().TemperatureData.Count, 0);
    ASSERT_TRUE(IsGrey(Widget<TLabeledEdit>(*frm, "EdTemperature")));
    // The submenu is found by its text, which includes the ampersand that marks its shortcut
    // letter. A changed caption leaves the pointer null and stops the test at the assertion below.
    QMenu* remove = nullptr;
    for (QAction* a : Widget<QMenu>(*frm, "MIFile")->actions()) {
        if (a->menu() != nullptr && a->text() == "R&emove data") {
            remove = a->menu();
        }
    }
    ASSERT_NE(remove, nullptr);
    // One entry for the own PV data and one for each of the five weather sets. The test relies on
    // their order: 0 is own PV data, 1 is temperature.
    ASSERT_EQ(remove->actions().size(), 6);
    remove->actions()[1]->trigger();
    EXPECT_EQ(frm->Document().TemperatureData.Count, 0);
    EXPECT_EQ(frm->Document().TemperatureDataLoaded.Count, 0);
    EXPECT_FALSE(IsGrey(Widget<TLabeledEdit>(*frm, "EdTemperature")));
    EXPECT_EQ(frm->Diagrams().Temperature->CurveCount, 0);
    // The own PV data are removed last because the status bar is checked for the text of the
    // latest removal.
    remove->actions()[0]->trigger();
    EXPECT_EQ(frm->Document().OwnPVData.Count, 0);
    EXPECT_EQ(frm->Diagrams().Power->CurveCount, 0);
    EXPECT_FALSE(frm->Document().Simulated);
    EXPECT_TRUE(std::filesystem::exists(Data("own_pv_day_w.csv")));
    EXPECT_EQ(Widget<QStatusBar>(*frm, "StatusBar")->currentMessage().toStdString(),
              "Removed the own PV data (the file stays as it is)");
    EXPECT_TRUE(Errors().empty());
}
