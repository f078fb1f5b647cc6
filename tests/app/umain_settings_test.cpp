// The settings of the main window: "PV.ini" at start and close, and the "Load Settings" and
// "Save Settings" commands with their ".pv" files.
#include "umain.h"

#include "document/plantdocument.h"

#include "app_support.h"
#include "options.h"
#include "recording_messages.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>
#include <QTest>
#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>

using namespace sunvera;

namespace {

// TEST_DATA_DIR is a macro from outside this code. Turning it into a std::string first makes each
// + a string concatenation rather than pointer arithmetic.
std::string DataFile(const std::string& name) {
    return std::string(TEST_DATA_DIR) + "/settings/" + name;
}

// The folder of a path without its trailing separator, as the settings keep it.
std::string WithoutSeparator(std::string folder) {
    // Drops the last character without looking at it, so the folder must be non-empty and end in a
    // separator: "/a/b/" gives "/a/b". On an empty string pop_back is undefined.
    folder.pop_back();
    return folder;
}

// GoogleTest builds a new fixture for each test, so each one begins with its own folder and an
// empty message list. The window is a local of the test body, not a member, so it is destroyed
// before the folder and the recorder it works with.
class TFrmMainSettings : public ::testing::Test {
protected:
    // The application object must exist before a widget is created. Plenwick must lie in the
    // folder before Start, because FormCreate returns false without it.
    void SetUp() override {
        EnsureQApplication();
        folder.AddPlenwick();
    }
    // The answerer is shared by all dialogs and may hold a pointer to this fixture, so it is
    // cleared before the fixture goes away. Left in place, a dialog in a later test would write
    // into a destroyed object.
    void TearDown() override { TFileDialog::SetAnswerer({}); }

    // Uses EXPECT_TRUE because the ASSERT macros need a function returning void. A failed start is
    // therefore reported, but the window is still returned and the test runs on.
    std::unique_ptr<TFrmMain> Start() {
        auto frm = std::make_unique<TFrmMain>(folder.ExecutablePath());
        EXPECT_TRUE(frm->FormCreate());
        return frm;
    }

    // Answers the next file dialogs with path, keeping a copy of the dialog as it was shown.
    void Choose(const std::string& path) {
        // The path is captured by value since the answerer outlives this call. The dialog is
        // copied before FileName is set, so shown.FileName is what the window proposed and not the
        // answer given here. Returning true accepts the dialog.
        TFileDialog::SetAnswerer([this, path](TFileDialog& dialog) {
            shown = dialog;
            dialog.FileName = path;
            return true;
        });
    }

    TRecordingMessages rec;
    TProgramFolder folder;
    // Holds the latest dialog only; the next one overwrites it, so it has to be checked before
    // another command is triggered.
    TFileDialog shown;
};

} // namespace

TEST_F(TFrmMainSettings, FreshStartShowsTheDefaultsAndCloseWritesACompleteFile) {
    auto frm = Start();
    EXPECT_EQ(Widget<TLabeledEdit>(*frm, "EdLongitude")->text(), "13.581");
    EXPECT_EQ(Widget<TLabeledEdit>(*frm, "EdLatitude")->text(), "59.4062");
    EXPECT_EQ(Widget<TLabeledEdit>(*frm, "EdPVAzimuth")->text(), "202");
    EXPECT_EQ(Widget<TLabeledEdit>(*frm, "EdPVTilt")->text(), "34");
    EXPECT_EQ(Widget<TLabeledEdit>(*frm, "EdPVPeakPower")->text(), "12");
    EXPECT_EQ(Widget<QComboBox>(*frm, "CBPVType")->currentText(), "glass/polymer,  open rack");
    EXPECT_EQ(Widget<TLabeledEdit>(*frm, "EdInverterEfficiency")->text(), "96");
    EXPECT_EQ(Widget<TLabeledEdit>(*frm, "EdMaxInverterPower")->text(), "10");
    EXPECT_EQ(Widget<TLabeledEdit>(*frm, "EdTemperature")->text(), "20");
    EXPECT_EQ(Widget<TLabeledEdit>(*frm, "EdWindSpeed")->text(), "3");
    EXPECT_TRUE(Widget<QRadioButton>(*frm, "RBkW")->isChecked());
    EXPECT_EQ(Widget<TLabeledEdit>(*frm, "EdPVDataTimeZone")->text(), "1");
    EXPECT_TRUE(Widget<QCheckBox>(*frm, "ChBPVDataDaylightSaving")->isChecked());
    EXPECT_EQ(Widget<TLabeledEdit>(*frm, "EdTemperatureDataTimeZone")->text(), "0");
    EXPECT_FALSE(Widget<QCheckBox>(*frm, "ChBTemperatureDataDaylightSaving")->isChecked());
    // No curve chosen yet: the field is empty, its dialog starts in the program folder.
    EXPECT_EQ(Widget<QLineEdit>(*frm, "EdInverterEfficiencyCurvePath")->text().toStdString(), "");
    // The field and the option differ on purpose here: the edit shows nothing while the option
    // holds the program folder. The next step reads the form back into the options to show that
    // the empty edit does not wipe the folder out.
    EXPECT_EQ(frm->Document().Options.InverterEfficiencyCurvePath, WithoutSeparator(folder.Folder()));
    int32_t status = 1;
    frm->GetFormValues(status);
    EXPECT_EQ(frm->Document().Options.InverterEfficiencyCurvePath, WithoutSeparator(folder.Folder()))
        << "the empty field keeps it";
    // Checked before the close, so that the file read further down can only come from closing the
    // window.
    EXPECT_FALSE(std::filesystem::exists(folder.Path("PV.ini")));

    frm->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frm.get()));
    frm->close();
    const auto lines = folder.ReadLines("PV.ini");
    // rfind with start position 0 can match at the very beginning only, which makes it a prefix
    // test. It counts the lines that begin with "Meaning Type ".
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.rfind("Meaning Type ", 0) == 0; }),
              42);
    // Whole lines are compared, so a different number format such as "13.5810" would fail as well
    // as a missing key.
    for (const char* line : {"[Time]", "Longitude=13.581", "PV type=3", "PV Data Daylight Saving=1", "[Extra]"}) {
        EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line;
    }
    EXPECT_TRUE(rec.Messages.empty());
}

TEST_F(TFrmMainSettings, ChangedFieldsShowAtTheNextStart) {
    {
        auto frm = Start();
        // Typed with a decimal comma; the next start shows it with a point, as "8.25".
        Widget<TLabeledEdit>(*frm, "EdLongitude")->setText("8,25");
        Widget<TLabeledEdit>(*frm, "EdPVTilt")->setText("20");
        Widget<QComboBox>(*frm, "CBPVType")->setCurrentIndex(0);
        Widget<TLabeledEdit>(*frm, "EdPVDataTimeZone")->setText("2");
        Widget<QCheckBox>(*frm, "ChBPVDataDaylightSaving")->setChecked(false);
        Widget<QRadioButton>(*frm, "RBW")->setChecked(true);
        Widget<QLineEdit>(*frm, "EdMinTimeSteps")->setText("60");
        // Set directly in the options and not through a field, to show that such a value also
        // survives closing and starting again.
        frm->Document().Options.Year = 2015;
        frm->FormClose();
    }
    {
        auto frm = Start();
        EXPECT_EQ(Widget<TLabeledEdit>(*frm, "EdLongitude")->text(), "8.25");
        EXPECT_EQ(Widget<TLabeledEdit>(*frm, "EdPVTilt")->text(), "20");
        EXPECT_EQ(Widget<QComboBox>(*frm, "CBPVType")->currentIndex(), 0);
        EXPECT_EQ(Widget<TLabeledEdit>(*frm, "EdPVDataTimeZone")->text(), "2");
        EXPECT_FALSE(Widget<QCheckBox>(*frm, "ChBPVDataDaylightSaving")->isChecked());
        EXPECT_TRUE(Widget<QRadioButton>(*frm, "RBW")->isChecked());
        EXPECT_EQ(Widget<QLineEdit>(*frm, "EdMinTimeSteps")->text(), "60");
        EXPECT_EQ(frm->Document().Options.Year, 2015);
        // A refused field at close still writes the file; the fields after it keep their values.
        Widget<TLabeledEdit>(*frm, "EdPVAzimuth")->setText("400");
        // The azimuth is read before the tilt, and reading stops at the refused 400. The 45
        // therefore never reaches the options, which keep 20 from the start, and 20 is what the
        // file receives and the third window shows.
        Widget<TLabeledEdit>(*frm, "EdPVTilt")->setText("45");
        frm->FormClose();
        // An ASSERT, because the next line indexes the first message and must not run on an empty
        // list.
        ASSERT_EQ(rec.Messages.size(), 1u);
        EXPECT_EQ(rec.Messages[0].Text, "PVAzimuth must be a real value between 0 and 360.");
    }
    // Read back at the next start, the refused value is refused again with the same message and the
    // default takes its place.
    rec.Clear();
    auto frm = Start();
    EXPECT_EQ(Widget<TLabeledEdit>(*frm, "EdPVAzimuth")->text(), "202");
    // The 400 was written to the file although the form refused it, so reading it raises the same
    // error once more, and the field falls back to 202.
    EXPECT_EQ(rec.TextsOf(TMessageKind::Error),
              std::vector<std::string>{"PVAzimuth must be a real value between 0 and 360."});
    EXPECT_EQ(Widget<TLabeledEdit>(*frm, "EdPVTilt")->text(), "20");
    EXPECT_EQ(Widget<TLabeledEdit>(*frm, "EdLongitude")->text(), "8.25");
}

TEST_F(TFrmMainSettings, StartIgnoresTheCorrectionTypeOfTheFile) {
    // Must be written before Start, which reads the file. The 2 in it has to end up as 0 in the
    // options.
    folder.WriteFile("PV.ini", "[Weather]\nGHI Correction Type=2\n");
    auto frm = Start();
    EXPECT_EQ(frm->Document().Options.GHI_Correction_Type, 0);
}

TEST_F(TFrmMainSettings, SaveAndLoadSettingsThroughTheMenu) {
    auto frm = Start();
    const std::string pv = folder.Path("roof.pv");
    Widget<TLabeledEdit>(*frm, "EdPVAzimuth")->setText("190");
    Widget<QComboBox>(*frm, "CBPVType")->setCurrentIndex(3);
    Choose(pv);
    Widget<QAction>(*frm, "MISaveSettings")->trigger();
    EXPECT_EQ(shown.Title, "Save Settings");
    EXPECT_EQ(shown.Kind, TFileDialog::TKind::Save);
    EXPECT_FALSE(shown.ConfirmOverwrite);
    // With no settings file chosen yet, the expected folder comes from the program folder without
    // its separator, whose last part is then taken for a file name: "/a/b/" becomes "/a/b" and
    // then "/a/".
    EXPECT_EQ(shown.InitialDir, NearestDirectory(NoFileName(WithoutSeparator(folder.Folder()))));
    EXPECT_EQ(shown.FileName, "");
    EXPECT_EQ(frm->Document().Options.PVSettingsPath, pv);
    ASSERT_TRUE(std::filesystem::exists(pv));
    const std::string text = folder.ReadAll("roof.pv");
    EXPECT_NE(text.find("PV Azimuth=190"), std::string::npos);
    // PV.ini has a [Time] section, as the fresh start test shows; a .pv file leaves it out.
    EXPECT_EQ(text.find("[Time]"), std::string::npos);

    // The fields and the option are moved away from the saved state, so that the values found
    // after loading must come from the file or from the defaults.
    Widget<TLabeledEdit>(*frm, "EdPVAzimuth")->setText("90");
    Widget<QComboBox>(*frm, "CBPVType")->setCurrentIndex(0);
    frm->Document().Options.SimplifyDataColumn = 5;
    // The answerer set by Choose is still in force and returns the same path. This time the dialog
    // proposes the folder and name of the file just saved, because saving stored its path in
    // PVSettingsPath.
    Widget<QAction>(*frm, "MILoadSettings")->trigger();
    EXPECT_EQ(shown.Title, "Load Settings");
    EXPECT_EQ(shown.Kind, TFileDialog::TKind::Open);
    EXPECT_EQ(shown.InitialDir, folder.Folder());
    EXPECT_EQ(shown.FileName, "roof.pv");
    EXPECT_EQ(Widget<TLabeledEdit>(*frm, "EdPVAzimuth")->text(), "190");
    EXPECT_EQ(Widget<QComboBox>(*frm, "CBPVType")->currentIndex(), 3);
    EXPECT_EQ(frm->Document().Options.SimplifyDataColumn, 2) << "read-only keys take their defaults";
    EXPECT_EQ(frm->windowTitle(), "Sunvera - roof.pv");
    EXPECT_TRUE(rec.Messages.empty());
}

TEST_F(TFrmMainSettings, CancelledDialogsChangeNothing) {
    auto frm = Start();
    // Returning false stands for Cancel. The lambda captures nothing, and TearDown removes it like
    // the others.
    TFileDialog::SetAnswerer([](TFileDialog&) { return false; });
    const std::string before = frm->Document().Options.PVSettingsPath;
    Widget<QAction>(*frm, "MISaveSettings")->trigger();
    Widget<QAction>(*frm, "MILoadSettings")->trigger();
    EXPECT_EQ(frm->Document().Options.PVSettingsPath, before);
    EXPECT_EQ(frm->windowTitle(), "Sunvera");
    // The empty braces become a default directory_iterator, which is the end iterator, so the
    // distance is the number of entries in the folder. One entry means that neither a .pv file nor
    // PV.ini was written; the window has not been closed yet.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Folder()), {}), 1) << "only Plenwick";
}

TEST_F(TFrmMainSettings, SaveWritesNothingWhenAFieldIsRefused) {
    auto frm = Start();
    Widget<QLineEdit>(*frm, "EdAlbedo")->setText("2");
    // Called directly, without the dialog. The refused albedo has to stop the save before the file
    // is created, not leave a partial one behind.
    frm->SavePV(folder.Path("plant.pv"));
    ASSERT_EQ(rec.Messages.size(), 1u);
    EXPECT_EQ(rec.Messages[0].Title, "Error");
    EXPECT_FALSE(std::filesystem::exists(folder.Path("plant.pv")));
}

TEST_F(TFrmMainSettings, LoadingAMissingFileShowsItsNameAndTheDefaults) {
    auto frm = Start();
    // Moves the field off its default, so that 13.581 below proves that loading has reset it.
    Widget<TLabeledEdit>(*frm, "EdLongitude")->setText("1");
    frm->LoadPV(folder.Path("gone.pv"));
    EXPECT_EQ(frm->windowTitle(), "Sunvera - gone.pv");
    EXPECT_EQ(Widget<TLabeledEdit>(*frm, "EdLongitude")->text(), "13.581");
    // Differs from the "glass/polymer,  open rack" of a fresh start: the defaults of a .pv file
    // are not quite those of PV.ini.
    EXPECT_EQ(Widget<QComboBox>(*frm, "CBPVType")->currentText(), "glass/glass,  open rack")
        << "module type 1 for .pv files";
    EXPECT_TRUE(rec.Messages.empty());
}

TEST_F(TFrmMainSettings, LoadingReadsTheEfficiencyCurveTheFileNames) {
    auto frm = Start();
    // Names one curve file that exists and one that was never written. The first must give three
    // points, the second an empty curve, without spoiling the other.
    folder.WriteFile("curves.pv", "[Paths]\nInverter Efficiency Curve Path=" + DataFile("inverter_efficiency.txt") +
                                      "\nModule Efficiency Curve Path=" + folder.Path("missing.txt") + "\n");
    frm->LoadPV(folder.Path("curves.pv"));
    EXPECT_EQ(frm->Document().InverterEfficiencyCurve.Count, 3);
    EXPECT_EQ(frm->Document().ModuleEfficiencyCurve.Count, 0);
    EXPECT_EQ(Widget<QLineEdit>(*frm, "EdInverterEfficiencyCurvePath")->text().toStdString(),
              DataFile("inverter_efficiency.txt"));
}
