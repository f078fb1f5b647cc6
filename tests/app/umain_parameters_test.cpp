// The parameter panel: reading and checking it, filling it, keystroke filters and change handlers.
#include "umain.h"

#include "My/format.h"
#include "app_support.h"
#include "options.h"
#include "recording_messages.h"
#include "window_fixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <optional>

using namespace sunvera;

namespace {

// Signals are blocked while the text changes, so no handler connected to the edit reads the panel.
// Tests that want the change handler call setText directly instead.
void SetText(QLineEdit* edit, const char* text) {
    const QSignalBlocker blocker(edit);
    edit->setText(QString::fromUtf8(text));
}

// Each test starts from the window that TWindowTest provides as frm, plus a recorder that collects
// the messages the form raises, so refusals can be compared by text, title and kind.
class TFrmMainPanel : public TWindowTest {
protected:
    void SetUp() override {
        TWindowTest::SetUp();
        // Comes after the base SetUp so that messages raised while the window is set up do not
        // count towards the sizes the tests check.
        rec.Clear();
    }

    // Valid texts in every row, each differing from the defaults in the settings.
    void FillValidPanel() {
        // The time zones run 2, 3, 4, 5, 6, 7 so that two rows swapped in the reading code would
        // show up as wrong values. Any change here needs the same change in the Valid column of
        // Probes.
        const std::pair<QLineEdit*, const char*> texts[] = {
            {Widget<TLabeledEdit>(*frm, "EdLongitude"), "8.5"},
            {Widget<TLabeledEdit>(*frm, "EdLatitude"), "48.1"},
            {Widget<TLabeledEdit>(*frm, "EdAltitude"), "300"},
            {Widget<TLabeledEdit>(*frm, "EdTemperature"), "15"},
            {Widget<TLabeledEdit>(*frm, "EdWindSpeed"), "2"},
            {Widget<TLabeledEdit>(*frm, "EdPVAzimuth"), "180"},
            {Widget<TLabeledEdit>(*frm, "EdPVTilt"), "30"},
            {Widget<TLabeledEdit>(*frm, "EdPVPeakPower"), "9"},
            {Widget<QLineEdit>(*frm, "EdPVTemperatureCoefficient"), "-0.35"},
            {Widget<QLineEdit>(*frm, "EdAlbedo"), "0.2"},
            {Widget<TLabeledEdit>(*frm, "EdInverterEfficiency"), "95"},
            {Widget<TLabeledEdit>(*frm, "EdPVDataTimeZone"), "2"},
            {Widget<TLabeledEdit>(*frm, "EdTemperatureDataTimeZone"), "3"},
            {Widget<TLabeledEdit>(*frm, "EdWindSpeedDataTimeZone"), "4"},
            {Widget<TLabeledEdit>(*frm, "EdModuleTemperatureDataTimeZone"), "5"},
            {Widget<TLabeledEdit>(*frm, "EdGlobalTiltedIrradianceDataTimeZone"), "6"},
            {Widget<TLabeledEdit>(*frm, "EdMeasuredGHIDataTimeZone"), "7"},
            {Widget<TLabeledEdit>(*frm, "EdMaxInverterPower"), "8"},
            {Widget<QLineEdit>(*frm, "EdMinTimeSteps"), "30"},
        };
        for (const auto& [edit, text] : texts) {
            SetText(edit, text);
        }
        // The list index is one below the stored type: index 1 is read as PVType 2, which is what
        // row 9 of Probes expects.
        const QSignalBlocker blocker(Widget<QComboBox>(*frm, "CBPVType"));
        Widget<QComboBox>(*frm, "CBPVType")->setCurrentIndex(1);
    }

    TRecordingMessages rec;
};

// The numeric fields of the rows in reading order, to see which were stored.
struct TProbe {
    // Position in the reading order. The refusal test compares it with the refused row to decide
    // whether a field should already have been stored.
    int Row;
    // Exactly one of Real and Integer is set in each entry. Value and SetSentinels choose by
    // testing Real and use Integer otherwise, so an entry with neither would dereference a null
    // member pointer.
    double TOptions::*Real = nullptr;
    int32_t TOptions::*Integer = nullptr;
    double Valid; // the value FillValidPanel's text gives
};

// The numbers have gaps (19 to 24, 26 to 28) because rows without a numeric probe still count. Row
// 19, for instance, is the UseIAM switch, which is checked separately.
const TProbe Probes[] = {
    {1, &TOptions::Longitude, nullptr, 8.5},
    {2, &TOptions::Latitude, nullptr, 48.1},
    {3, &TOptions::Altitude, nullptr, 300},
    {4, &TOptions::Temperature, nullptr, 15},
    {5, &TOptions::WindSpeed, nullptr, 2},
    {6, &TOptions::PVAzimuth, nullptr, 180},
    {7, &TOptions::PVTilt, nullptr, 30},
    {8, &TOptions::PVPeakPower, nullptr, 9},
    {9, nullptr, &TOptions::PVType, 2},
    {10, &TOptions::PVTemperatureCoefficient, nullptr, -0.35},
    {11, &TOptions::Albedo, nullptr, 0.2},
    {12, &TOptions::InverterEfficiency, nullptr, 95},
    {13, nullptr, &TOptions::PVDataTimeZone, 2},
    {14, nullptr, &TOptions::TemperatureDataTimeZone, 3},
    {15, nullptr, &TOptions::WindSpeedDataTimeZone, 4},
    {16, nullptr, &TOptions::ModuleTemperatureDataTimeZone, 5},
    {17, nullptr, &TOptions::GlobalTiltedIrradianceDataTimeZone, 6},
    {18, nullptr, &TOptions::MeasuredGHIDataTimeZone, 7},
    {25, &TOptions::MaxInverterPower, nullptr, 8},
    {29, nullptr, &TOptions::MinTimeSteps, 30},
};

// Marks a field as not yet written. It differs from every valid and refused value in the tables,
// and being a whole number it survives the cast to int32_t and back, so exact comparison works for
// both kinds of field.
constexpr double Sentinel = -777;

// The integer branch is converted to double by the conditional operator. Each int32_t has an exact
// double, so the tests can compare with EXPECT_EQ.
double Value(const TOptions& o, const TProbe& p) {
    return p.Real ? o.*p.Real : o.*p.Integer;
}

// Overwrites every probed field, so a value left by an earlier read cannot pass for one stored by
// the read under test.
void SetSentinels(TOptions& o) {
    for (const TProbe& p : Probes) {
        if (p.Real) {
            o.*p.Real = Sentinel;
        } else {
            o.*p.Integer = static_cast<int32_t>(Sentinel);
        }
    }
}

} // namespace

// Each case puts one bad text into an otherwise valid panel and reads it. Rows before the bad one
// must hold their new values, rows after it must still hold the sentinel, and exactly one message
// must appear.
TEST_F(TFrmMainPanel, EveryRefusalShowsItsMessageAndStopsTheReading) {
    struct TCase {
        int Row;
        QLineEdit* Edit;
        const char* Text;
        const char* Message;
        // Separates two kinds of refusal. Latitude "abc" does not parse and leaves the field
        // alone, while "90.01" is stored first and then fails the range check. Integer rows
        // differ: a text that does not parse leaves 0 behind, as with "1.5" in row 14.
        std::optional<double> Stored; // the refused row's own value; none: left as it was
    } const cases[] = {
        {1, Widget<TLabeledEdit>(*frm, "EdLongitude"), "", "Longitude must be a real value.", {}},
        {2, Widget<TLabeledEdit>(*frm, "EdLatitude"), "abc", "Latitude must be a real value.", {}},
        {2, Widget<TLabeledEdit>(*frm, "EdLatitude"), "90.01", "Latitude must be a real value between -90 and 90.",
         90.01},
        {2, Widget<TLabeledEdit>(*frm, "EdLatitude"), "-95", "Latitude must be a real value between -90 and 90.", -95},
        {3, Widget<TLabeledEdit>(*frm, "EdAltitude"), "inf", "Altitude must be a real value.", {}},
        {4, Widget<TLabeledEdit>(*frm, "EdTemperature"), "1.2.3", "Temperature must be a real value.", {}},
        {5, Widget<TLabeledEdit>(*frm, "EdWindSpeed"), "nan", "Wind speed must be a real value.", {}},
        {6, Widget<TLabeledEdit>(*frm, "EdPVAzimuth"), "360.01", "PVAzimuth must be a real value between 0 and 360.",
         360.01},
        {7, Widget<TLabeledEdit>(*frm, "EdPVTilt"), "-0.5", "PV tilt must be a real value between 0 and 90.", -0.5},
        {8, Widget<TLabeledEdit>(*frm, "EdPVPeakPower"), "0", "PV Peak Power must be a real value > 0.", 0},
        {10, Widget<QLineEdit>(*frm, "EdPVTemperatureCoefficient"), "-30.5",
         "PV Temperature Coefficient must be a reasonable real value,\r\rtypically -0.4 for silicon solar cells.",
         -30.5},
        {11, Widget<QLineEdit>(*frm, "EdAlbedo"), "12,5",
         "Albedo must be a real value between 0 and 1,\r\rtypically 0.1 ... 0.4. Default albedo: 0.25", 12.5},
        {11, Widget<QLineEdit>(*frm, "EdAlbedo"), "1.01",
         "Albedo must be a real value between 0 and 1,\r\rtypically 0.1 ... 0.4. Default albedo: 0.25", 1.01},
        {12, Widget<TLabeledEdit>(*frm, "EdInverterEfficiency"), "100.5",
         "Inverter Efficiency must be a real value between 0 and 100.", 100.5},
        {13, Widget<TLabeledEdit>(*frm, "EdPVDataTimeZone"), "abc", "Own PV Time Zone must be an integer.", 0},
        {14, Widget<TLabeledEdit>(*frm, "EdTemperatureDataTimeZone"), "1.5",
         "Air Temperature Data Time Zone must be an integer.", 0},
        {15, Widget<TLabeledEdit>(*frm, "EdWindSpeedDataTimeZone"), "x",
         "Wind Speed Data Time Zone must be an integer.", 0},
        {16, Widget<TLabeledEdit>(*frm, "EdModuleTemperatureDataTimeZone"), "",
         "Module Temperature Data Time Zone must be an integer.", 0},
        {17, Widget<TLabeledEdit>(*frm, "EdGlobalTiltedIrradianceDataTimeZone"), "2a",
         "Global Tilted Irradiance Data Time Zone must be an integer.", 0},
        {18, Widget<TLabeledEdit>(*frm, "EdMeasuredGHIDataTimeZone"), "--1",
         "Own Measured GHI Time Zone must be an integer.", 0},
        {25, Widget<TLabeledEdit>(*frm, "EdMaxInverterPower"), "0",
         "Max Inverter Power must be a real value larger than 0.", 0},
        {29, Widget<QLineEdit>(*frm, "EdMinTimeSteps"), "2.5", "Min Time Steps  must be an integer number >= 0.", 0},
        {29, Widget<QLineEdit>(*frm, "EdMinTimeSteps"), "-1", "Min Time Steps  must be an integer number >= 0.", -1},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.Row) + " " + c.Text);
        FillValidPanel();
        SetText(c.Edit, c.Text);
        // Must come right before the read, because the previous case has left its own values in
        // the same Options object.
        SetSentinels(frm->Document().Options);
        // The option starts as false and the box is ticked, so a true afterwards proves that the
        // reading got as far as row 19.
        frm->Document().Options.UseIAM = false;
        // Keeps ticking the box from running its change handler, so GetFormValues is what
        // transfers the state. The blocker ends with the loop pass.
        const QSignalBlocker blocker(Widget<QCheckBox>(*frm, "ChBUseIAM"));
        Widget<QCheckBox>(*frm, "ChBUseIAM")->setChecked(true);
        rec.Clear();

        // Starts at the success value, so the non-zero result has to come from GetFormValues.
        int32_t status = 0;
        frm->GetFormValues(status);

        EXPECT_NE(status, 0);
        // Asserted rather than expected because the next lines index the first message. A failure
        // here ends the whole test, including the remaining cases.
        ASSERT_EQ(rec.Messages.size(), 1u);
        EXPECT_EQ(rec.Messages[0].Text, c.Message);
        EXPECT_EQ(rec.Messages[0].Title, "Error");
        EXPECT_EQ(rec.Messages[0].Kind, TMessageKind::Error);
        for (const TProbe& p : Probes) {
            // For the albedo "1.01" in row 11, rows 1 to 10 expect their Valid values, row 11
            // expects 1.01 and rows 12 to 29 expect -777. For an empty longitude in row 1, all
            // rows expect -777.
            const double expected = p.Row < c.Row ? p.Valid : p.Row > c.Row ? Sentinel : c.Stored.value_or(Sentinel);
            EXPECT_EQ(Value(frm->Document().Options, p), expected) << "row " << p.Row;
        }
        // Of the cases above, those for rows 25 and 29 lie beyond the switch and expect true. The
        // others stop before it and expect false.
        EXPECT_EQ(frm->Document().Options.UseIAM, c.Row > 19) << "the switch of row 19";
    }
}

// Besides the limits themselves, the table covers accepted spellings: " 12,5 " with blanks and a
// comma gives 12.5, and "-1.5e2" gives -150. The time zones 30 and -25 show that the reading sets
// no 24 hour limit. The inverter power uses 0.001 because 0 itself is refused.
TEST_F(TFrmMainPanel, RangeLimitsAreInclusive) {
    struct TCase {
        QLineEdit* Edit;
        const char* Text;
        double TOptions::*Real;
        int32_t TOptions::*Integer;
        double Expected;
    } const cases[] = {
        {Widget<TLabeledEdit>(*frm, "EdLatitude"), "-90", &TOptions::Latitude, nullptr, -90},
        {Widget<TLabeledEdit>(*frm, "EdLatitude"), "90", &TOptions::Latitude, nullptr, 90},
        {Widget<TLabeledEdit>(*frm, "EdPVAzimuth"), "0", &TOptions::PVAzimuth, nullptr, 0},
        {Widget<TLabeledEdit>(*frm, "EdPVAzimuth"), "360", &TOptions::PVAzimuth, nullptr, 360},
        {Widget<TLabeledEdit>(*frm, "EdPVTilt"), "0", &TOptions::PVTilt, nullptr, 0},
        {Widget<TLabeledEdit>(*frm, "EdPVTilt"), "90", &TOptions::PVTilt, nullptr, 90},
        {Widget<TLabeledEdit>(*frm, "EdPVPeakPower"), " 12,5 ", &TOptions::PVPeakPower, nullptr, 12.5},
        {Widget<QLineEdit>(*frm, "EdPVTemperatureCoefficient"), "-30", &TOptions::PVTemperatureCoefficient, nullptr,
         -30},
        {Widget<QLineEdit>(*frm, "EdPVTemperatureCoefficient"), "30", &TOptions::PVTemperatureCoefficient, nullptr, 30},
        {Widget<QLineEdit>(*frm, "EdAlbedo"), "0", &TOptions::Albedo, nullptr, 0},
        {Widget<QLineEdit>(*frm, "EdAlbedo"), "1", &TOptions::Albedo, nullptr, 1},
        {Widget<TLabeledEdit>(*frm, "EdInverterEfficiency"), "0", &TOptions::InverterEfficiency, nullptr, 0},
        {Widget<TLabeledEdit>(*frm, "EdInverterEfficiency"), "100", &TOptions::InverterEfficiency, nullptr, 100},
        {Widget<TLabeledEdit>(*frm, "EdMaxInverterPower"), "0.001", &TOptions::MaxInverterPower, nullptr, 0.001},
        {Widget<TLabeledEdit>(*frm, "EdLongitude"), "-1.5e2", &TOptions::Longitude, nullptr, -150},
        {Widget<TLabeledEdit>(*frm, "EdPVDataTimeZone"), "30", nullptr, &TOptions::PVDataTimeZone, 30},
        {Widget<TLabeledEdit>(*frm, "EdMeasuredGHIDataTimeZone"), "-25", nullptr, &TOptions::MeasuredGHIDataTimeZone,
         -25},
        {Widget<QLineEdit>(*frm, "EdMinTimeSteps"), "0", nullptr, &TOptions::MinTimeSteps, 0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Text);
        // Restores every row, so the limit tried in the previous case does not carry over into
        // this one.
        FillValidPanel();
        SetText(c.Edit, c.Text);
        // Starts as a failure, so the 0 checked below must have been written by GetFormValues.
        int32_t status = 1;
        frm->GetFormValues(status);
        EXPECT_EQ(status, 0);
        EXPECT_TRUE(rec.Messages.empty()) << (rec.Messages.empty() ? "" : rec.Messages[0].Text);
        // As in TProbe, one of the two member pointers is null and Real decides which one is
        // followed.
        EXPECT_EQ(c.Real ? frm->Document().Options.*c.Real : frm->Document().Options.*c.Integer, c.Expected);
        // Keeps an unexpected message of this case from failing the following ones as well.
        rec.Clear();
    }
}

TEST_F(TFrmMainPanel, SwitchesPathsAndUnitAreStored) {
    FillValidPanel();
    // The panel as read, without the change handlers (they ask for a curve file or need GHI data).
    const QSignalBlocker gti(Widget<QCheckBox>(*frm, "ChBUseGTI"));
    // These blockers last until the end of the test, so they also cover the later SetFormValues
    // calls.
    const QSignalBlocker module(Widget<QCheckBox>(*frm, "ChBUseModuleEfficiencyCurve"));
    const QSignalBlocker ghi(Widget<QCheckBox>(*frm, "ChBCorrectWithMeasuredGHIData"));
    Widget<QCheckBox>(*frm, "ChBUseGTI")->setChecked(true);
    Widget<QCheckBox>(*frm, "ChBUseModuleEfficiencyCurve")->setChecked(true);
    Widget<QCheckBox>(*frm, "ChBCorrectWithMeasuredGHIData")->setChecked(true);
    Widget<QCheckBox>(*frm, "ChBTemperatureDataDaylightSaving")->setChecked(true);
    // The leading blank is deliberate test data: a path has to be stored exactly as typed, whereas
    // blanks around a number are accepted and dropped.
    Widget<QLineEdit>(*frm, "EdInverterEfficiencyCurvePath")->setText(" /data/inverter curve.txt");
    // Choosing this button has to turn PVDataFileUnitkW off, as checked below.
    Widget<QRadioButton>(*frm, "RBW")->setChecked(true);
    int32_t status = 1;
    frm->GetFormValues(status);
    ASSERT_EQ(status, 0);
    // The box is ticked, yet the option stays false because GlobalTiltedIrradianceData.OK is not
    // set. The reading combines the two conditions.
    EXPECT_FALSE(frm->Document().Options.UseGTI) << "no usable tilted irradiance data";
    EXPECT_TRUE(frm->Document().Options.UseModuleEfficiencyCurve);
    EXPECT_TRUE(frm->Document().Options.CorrectWithMeasuredGHIData);
    EXPECT_TRUE(frm->Document().Options.TemperatureDataDaylightSaving);
    EXPECT_EQ(frm->Document().Options.InverterEfficiencyCurvePath, " /data/inverter curve.txt");
    EXPECT_FALSE(frm->Document().Options.PVDataFileUnitkW);

    // Only the data flag changes here and the box is left alone, so the different result of the
    // next read is due to the flag.
    frm->Document().GlobalTiltedIrradianceData.OK = true;
    frm->GetFormValues(status);
    EXPECT_TRUE(frm->Document().Options.UseGTI);
    // Filling the panel also updates which boxes can be used: the box is enabled while the data is
    // OK and disabled once the flag is cleared.
    frm->SetFormValues();
    EXPECT_TRUE(Widget<QCheckBox>(*frm, "ChBUseGTI")->isEnabled());
    frm->Document().GlobalTiltedIrradianceData.OK = false;
    frm->SetFormValues();
    EXPECT_FALSE(Widget<QCheckBox>(*frm, "ChBUseGTI")->isEnabled());
}

TEST_F(TFrmMainPanel, FillsThePanelWithTheUsersDecimalSeparator) {
    // FormatSettings is shared by the whole program, so it is saved here and put back after the
    // fill. Otherwise later tests would run with a decimal comma.
    const TFormatSettings previous = FormatSettings;
    FormatSettings.DecimalSeparator = ",";
    // A reference to the form's own options, so the checks at the end see what GetFormValues
    // writes back.
    TOptions& o = frm->Document().Options;
    o.Longitude = 13.581;
    // Has no finite decimal form, which shows that the text is cut to 15 significant digits. The
    // next value shows when the exponent form is used.
    o.Latitude = 1.0 / 3;
    o.PVPeakPower = 1e20;
    o.PVType = 4;
    // Lies beyond the up-down's range: the edit must still show 30 while the up-down position
    // stops at 24.
    o.PVDataTimeZone = 30;
    o.AverageGHITimeIntervals = true;
    // Without the correction, the averaging box must be disabled yet keep its tick, so the stored
    // setting is shown and not lost.
    o.CorrectWithMeasuredGHIData = false;
    o.PVDataFileUnitkW = false;
    o.MinTimeSteps = 45;
    frm->SetFormValues();
    // Restored before the panel is read back, so "13,581" has to be understood whatever separator
    // is then in force.
    FormatSettings = previous;

    EXPECT_EQ(Widget<TLabeledEdit>(*frm, "EdLongitude")->text(), "13,581");
    EXPECT_EQ(Widget<TLabeledEdit>(*frm, "EdLatitude")->text(), "0,333333333333333");
    EXPECT_EQ(Widget<TLabeledEdit>(*frm, "EdPVPeakPower")->text(), "1E20");
    EXPECT_EQ(Widget<QComboBox>(*frm, "CBPVType")->currentText(), "glass/polymer,  insulated back");
    EXPECT_EQ(Widget<TLabeledEdit>(*frm, "EdPVDataTimeZone")->text(), "30");
    EXPECT_EQ(Widget<TUpDown>(*frm, "UDPVDataTimeZone")->Position(), 24);
    EXPECT_TRUE(Widget<QCheckBox>(*frm, "ChBAverageGHITimeIntervals")->isChecked());
    EXPECT_FALSE(Widget<QCheckBox>(*frm, "ChBAverageGHITimeIntervals")->isEnabled());
    EXPECT_TRUE(Widget<QRadioButton>(*frm, "RBW")->isChecked());
    EXPECT_EQ(Widget<QLineEdit>(*frm, "EdMinTimeSteps")->text(), "45");
    // Filling the panel must not raise refusals, even with the time zone 30 in its edit.
    EXPECT_TRUE(rec.Messages.empty());

    int32_t status = 1;
    frm->GetFormValues(status);
    EXPECT_EQ(status, 0);
    // Longitude and time zone are compared because their texts carry the full value. The latitude
    // would not match, since its text with 15 digits is not exactly one third.
    EXPECT_EQ(o.Longitude, 13.581);
    EXPECT_EQ(o.PVDataTimeZone, 30);
}

// KeyMod changes the character it is given in place and needs no window, so this is a plain TEST
// without the fixture. Enter and Tab must pass through unchanged.
TEST(TFrmMainKeys, KeyModTurnsCommasIntoPoints) {
    const struct {
        char In;
        char Out;
    } cases[] = {{',', '.'}, {'\r', '\r'}, {'.', '.'}, {'a', 'a'}, {'\t', '\t'}, {'7', '7'}};
    for (const auto& c : cases) {
        // Traced as a number because a carriage return or a tab would be unreadable in the output.
        SCOPED_TRACE(static_cast<int>(c.In));
        char key = c.In;
        TFrmMain::KeyMod(key);
        EXPECT_EQ(key, c.Out);
    }
}

TEST_F(TFrmMainPanel, TypedCommasBecomePointsAndEnterSimulates) {
    frm->show();
    // Focus and key events depend on a window that is really on screen, so the test stops here if
    // it does not appear.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frm.get()));
    QSignalSpy clicks(Widget<QPushButton>(*frm, "BtSimulate"), &QPushButton::clicked);
    for (QLineEdit* edit : std::initializer_list<QLineEdit*>{Widget<TLabeledEdit>(*frm, "EdLongitude"),
                                                             Widget<TLabeledEdit>(*frm, "EdTemperature"),
                                                             Widget<TLabeledEdit>(*frm, "EdPVPeakPower")}) {
        SCOPED_TRACE(edit->placeholderText().toStdString() + std::to_string(edit->x()));
        edit->clear();
        edit->setFocus();
        // Sends real key events, so the comma goes through the edit's keystroke filter. Setting
        // the text directly would bypass that filter.
        QTest::keyClicks(edit, "12,5");
        QTest::keyClick(edit, Qt::Key_Return);
        EXPECT_EQ(edit->text(), "12.5");
    }
    // One click for each of the three edits: Enter in an edit has to press the Simulate button.
    EXPECT_EQ(clicks.count(), 3);
    EXPECT_EQ(frm->Document().Options.PVPeakPower, 12.5) << "Enter reads the peak power";
    // Drops whatever the three simulations reported, so the count below covers the zero peak power
    // alone.
    rec.Clear();

    Widget<TLabeledEdit>(*frm, "EdPVPeakPower")->setText("0");
    // Tab moves the focus out of the edit. Changing the text and leaving the edit must together
    // give one message, not two.
    QTest::keyClick(Widget<TLabeledEdit>(*frm, "EdPVPeakPower"), Qt::Key_Tab);
    ASSERT_EQ(rec.Messages.size(), 1u);
    EXPECT_EQ(rec.Messages[0].Text, "PV Peak Power must be a real value > 0.");
}

TEST_F(TFrmMainPanel, TimeZoneEditsAreReadWhenTheyChange) {
    // Calls setText without a blocker, so the change handler runs and stores the value without an
    // explicit GetFormValues.
    Widget<TLabeledEdit>(*frm, "EdPVDataTimeZone")->setText("30");
    EXPECT_EQ(frm->Document().Options.PVDataTimeZone, 30) << "outside the up-down range";
    EXPECT_TRUE(rec.Messages.empty());

    // Stepping the up-down changes its edit, and this has to reach the option in the same way as
    // typing does.
    Widget<TUpDown>(*frm, "UDWindSpeedDataTimeZone")->Step(1);
    EXPECT_EQ(frm->Document().Options.WindSpeedDataTimeZone, 1);

    Widget<TLabeledEdit>(*frm, "EdGlobalTiltedIrradianceDataTimeZone")->setText("abc");
    // A text that does not parse stores 0, the same result as when the whole panel is read.
    EXPECT_EQ(frm->Document().Options.GlobalTiltedIrradianceDataTimeZone, 0);
    ASSERT_EQ(rec.Messages.size(), 1u);
    EXPECT_EQ(rec.Messages[0].Text, "Global Tilted Irradiance Data Time Zone must be an integer.");

    // Inverts the current state because setChecked emits nothing when the state stays the same,
    // and then no handler would run.
    Widget<QCheckBox>(*frm, "ChBMeasuredGHIDataDaylightSaving")
        ->setChecked(!Widget<QCheckBox>(*frm, "ChBMeasuredGHIDataDaylightSaving")->isChecked());
    EXPECT_EQ(frm->Document().Options.MeasuredGHIDataDaylightSaving,
              Widget<QCheckBox>(*frm, "ChBMeasuredGHIDataDaylightSaving")->isChecked());

    // Remembers the open curve page, since changing a time zone must not switch the user to
    // another one.
    const int tab = Widget<TPageControl>(*frm, "PCCurves")->currentIndex();
    Widget<TLabeledEdit>(*frm, "EdPVDataTimeZone")->setText("-3");
    EXPECT_EQ(frm->Document().Options.PVDataTimeZone, -3);
    EXPECT_EQ(Widget<TPageControl>(*frm, "PCCurves")->currentIndex(), tab);
}

TEST_F(TFrmMainPanel, ATimeZoneIsReadOnlyOnceItsTypingGetsPastTheSign) {
    // Typing "-5" over "1" passes through an emptied box and a lone sign; both wait for more.
    Widget<TLabeledEdit>(*frm, "EdTemperatureDataTimeZone")->setText("1");
    ASSERT_EQ(frm->Document().Options.TemperatureDataTimeZone, 1);
    // The last step has blanks around the sign, so it must count as a lone sign too. After each
    // step the option keeps 1, with no message and no reset to 0.
    for (const char* step : {"", "-", " + "}) {
        SCOPED_TRACE(step);
        Widget<TLabeledEdit>(*frm, "EdTemperatureDataTimeZone")->setText(step);
        EXPECT_TRUE(rec.Messages.empty());
        EXPECT_EQ(frm->Document().Options.TemperatureDataTimeZone, 1);
    }
    Widget<TLabeledEdit>(*frm, "EdTemperatureDataTimeZone")->setText("-5");
    EXPECT_TRUE(rec.Messages.empty());
    EXPECT_EQ(frm->Document().Options.TemperatureDataTimeZone, -5);

    // Reading the whole panel still refuses a box left empty.
    Widget<TLabeledEdit>(*frm, "EdTemperatureDataTimeZone")->setText("");
    // The empty text raised nothing when it was set, so the single message below comes from
    // GetFormValues.
    int32_t status = 0;
    frm->GetFormValues(status);
    EXPECT_NE(status, 0);
    ASSERT_EQ(rec.Messages.size(), 1u);
    EXPECT_EQ(rec.Messages[0].Text, "Air Temperature Data Time Zone must be an integer.");
}

TEST_F(TFrmMainPanel, NothingIsReadWhileTheWindowIsCreated) {
    // While this flag is set, the handlers must return before reading. The texts below would
    // otherwise be refused, as other tests show.
    frm->Run.StartupPhase = true;
    frm->Document().Options.PVDataTimeZone = 5;
    Widget<TLabeledEdit>(*frm, "EdPVDataTimeZone")->setText("abc");
    SetText(Widget<QLineEdit>(*frm, "EdMinTimeSteps"), "-1");
    // Called directly because SetText blocks the signals and the edit never had the focus.
    frm->EdMinTimeStepsExit();
    frm->Run.StartupPhase = false;
    EXPECT_TRUE(rec.Messages.empty());
    EXPECT_EQ(frm->Document().Options.PVDataTimeZone, 5);
    // A read would have stored the -1 before refusing it, so the 0 shows that the handler did not
    // touch the option.
    EXPECT_EQ(frm->Document().Options.MinTimeSteps, 0);
}

// The first part calls the exit handler directly to check its results. The second moves the focus
// in a visible window to check when the handler runs.
TEST_F(TFrmMainPanel, LeavingMinTimeStepsReadsThePanel) {
    const struct {
        const char* Text;
        bool Refused;
        int32_t Stored;
    } cases[] = {{"2.5", true, 0}, {"-1", true, -1}, {"0", false, 0}, {"60", false, 60}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Text);
        // The text is set silently, so messages and stored values come from the handler call
        // below.
        SetText(Widget<QLineEdit>(*frm, "EdMinTimeSteps"), c.Text);
        rec.Clear();
        frm->EdMinTimeStepsExit();
        ASSERT_EQ(rec.Messages.size(), c.Refused ? 1u : 0u);
        if (c.Refused) {
            EXPECT_EQ(rec.Messages[0].Text, "Min Time Steps  must be an integer number >= 0.");
        }
        EXPECT_EQ(frm->Document().Options.MinTimeSteps, c.Stored);
        // Neither a refused nor an accepted value may leave text in the status bar.
        EXPECT_TRUE(Widget<QStatusBar>(*frm, "StatusBar")->currentMessage().isEmpty());
    }

    frm->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frm.get()));
    // Qt gives keyboard focus to widgets of the active window, so the focus changes below rely on
    // this.
    frm->activateWindow();
    Widget<QLineEdit>(*frm, "EdMinTimeSteps")->setFocus();
    // Set after the edit has gained the focus, so the text differs between entering and leaving.
    // With signals blocked, the stored 120 must come from the leaving.
    SetText(Widget<QLineEdit>(*frm, "EdMinTimeSteps"), "120");
    Widget<QLineEdit>(*frm, "EdAlbedo")->setFocus();
    EXPECT_EQ(frm->Document().Options.MinTimeSteps, 120) << "leaving the changed edit runs the handler";
    // Differs on purpose from the 120 still in the edit. If leaving the unchanged edit read the
    // panel again, the 7 would be overwritten with 120.
    frm->Document().Options.MinTimeSteps = 7;
    Widget<QLineEdit>(*frm, "EdMinTimeSteps")->setFocus();
    Widget<QLineEdit>(*frm, "EdAlbedo")->setFocus();
    EXPECT_EQ(frm->Document().Options.MinTimeSteps, 7) << "leaving it unchanged does nothing";
}
