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

void SetText(QLineEdit* edit, const char* text) {
    const QSignalBlocker blocker(edit);
    edit->setText(QString::fromUtf8(text));
}

class TFrmMainPanel : public TWindowTest {
protected:
    void SetUp() override {
        TWindowTest::SetUp();
        rec.Clear();
    }

    // Valid texts in every row, each differing from the defaults in the settings.
    void FillValidPanel() {
        const std::pair<QLineEdit*, const char*> texts[] = {
            {frm->EdLongitude, "8.5"},
            {frm->EdLatitude, "48.1"},
            {frm->EdAltitude, "300"},
            {frm->EdTemperature, "15"},
            {frm->EdWindSpeed, "2"},
            {frm->EdPVAzimuth, "180"},
            {frm->EdPVTilt, "30"},
            {frm->EdPVPeakPower, "9"},
            {frm->EdPVTemperatureCoefficient, "-0.35"},
            {frm->EdAlbedo, "0.2"},
            {frm->EdInverterEfficiency, "95"},
            {frm->EdPVDataTimeZone, "2"},
            {frm->EdTemperatureDataTimeZone, "3"},
            {frm->EdWindSpeedDataTimeZone, "4"},
            {frm->EdModuleTemperatureDataTimeZone, "5"},
            {frm->EdGlobalTiltedIrradianceDataTimeZone, "6"},
            {frm->EdMeasuredGHIDataTimeZone, "7"},
            {frm->EdMaxInverterPower, "8"},
            {frm->EdMinTimeSteps, "30"},
        };
        for (const auto& [edit, text] : texts) {
            SetText(edit, text);
        }
        const QSignalBlocker blocker(frm->CBPVType);
        frm->CBPVType->setCurrentIndex(1);
    }

    TRecordingMessages rec;
};

// The numeric fields of the rows in reading order, to see which were stored.
struct TProbe {
    int Row;
    double TOptions::*Real = nullptr;
    int32_t TOptions::*Integer = nullptr;
    double Valid; // the value FillValidPanel's text gives
};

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

constexpr double Sentinel = -777;

double Value(const TOptions& o, const TProbe& p) {
    return p.Real ? o.*p.Real : o.*p.Integer;
}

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

TEST_F(TFrmMainPanel, EveryRefusalShowsItsMessageAndStopsTheReading) {
    struct TCase {
        int Row;
        QLineEdit* Edit;
        const char* Text;
        const char* Message;
        std::optional<double> Stored; // the refused row's own value; none: left as it was
    } const cases[] = {
        {1, frm->EdLongitude, "", "Longitude must be a real value.", {}},
        {2, frm->EdLatitude, "abc", "Latitude must be a real value.", {}},
        {2, frm->EdLatitude, "90.01", "Latitude must be a real value between -90 and 90.", 90.01},
        {2, frm->EdLatitude, "-95", "Latitude must be a real value between -90 and 90.", -95},
        {3, frm->EdAltitude, "inf", "Altitude must be a real value.", {}},
        {4, frm->EdTemperature, "1.2.3", "Temperature must be a real value.", {}},
        {5, frm->EdWindSpeed, "nan", "Wind speed must be a real value.", {}},
        {6, frm->EdPVAzimuth, "360.01", "PVAzimuth must be a real value between 0 and 360.", 360.01},
        {7, frm->EdPVTilt, "-0.5", "PV tilt must be a real value between 0 and 90.", -0.5},
        {8, frm->EdPVPeakPower, "0", "PV Peak Power must be a real value > 0.", 0},
        {10, frm->EdPVTemperatureCoefficient, "-30.5",
         "PV Temperature Coefficient must be a reasonable real value,\r\rtypically -0.4 for silicon solar cells.",
         -30.5},
        {11, frm->EdAlbedo, "12,5",
         "Albedo must be a real value between 0 and 1,\r\rtypically 0.1 ... 0.4. Default albedo: 0.25", 12.5},
        {11, frm->EdAlbedo, "1.01",
         "Albedo must be a real value between 0 and 1,\r\rtypically 0.1 ... 0.4. Default albedo: 0.25", 1.01},
        {12, frm->EdInverterEfficiency, "100.5", "Inverter Efficiency must be a real value between 0 and 100.", 100.5},
        {13, frm->EdPVDataTimeZone, "abc", "Own PV Time Zone must be an integer.", 0},
        {14, frm->EdTemperatureDataTimeZone, "1.5", "Air Temperature Data Time Zone must be an integer.", 0},
        {15, frm->EdWindSpeedDataTimeZone, "x", "Wind Speed Data Time Zone must be an integer.", 0},
        {16, frm->EdModuleTemperatureDataTimeZone, "", "Module Temperature Data Time Zone must be an integer.", 0},
        {17, frm->EdGlobalTiltedIrradianceDataTimeZone, "2a",
         "Global Tilted Irradiance Data Time Zone must be an integer.", 0},
        {18, frm->EdMeasuredGHIDataTimeZone, "--1", "Own Measured GHI Time Zone must be an integer.", 0},
        {25, frm->EdMaxInverterPower, "0", "Max Inverter Power must be a real value larger than 0.", 0},
        {29, frm->EdMinTimeSteps, "2.5", "Min Time Steps  must be an integer number >= 0.", 0},
        {29, frm->EdMinTimeSteps, "-1", "Min Time Steps  must be an integer number >= 0.", -1},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.Row) + " " + c.Text);
        FillValidPanel();
        SetText(c.Edit, c.Text);
        SetSentinels(*frm->Options);
        frm->Options->UseIAM = false;
        const QSignalBlocker blocker(frm->ChBUseIAM);
        frm->ChBUseIAM->setChecked(true);
        rec.Clear();

        int32_t status = 0;
        frm->GetFormValues(status);

        EXPECT_NE(status, 0);
        ASSERT_EQ(rec.Messages.size(), 1u);
        EXPECT_EQ(rec.Messages[0].Text, c.Message);
        EXPECT_EQ(rec.Messages[0].Title, "Error");
        EXPECT_EQ(rec.Messages[0].Kind, TMessageKind::Error);
        for (const TProbe& p : Probes) {
            const double expected = p.Row < c.Row ? p.Valid : p.Row > c.Row ? Sentinel : c.Stored.value_or(Sentinel);
            EXPECT_EQ(Value(*frm->Options, p), expected) << "row " << p.Row;
        }
        EXPECT_EQ(frm->Options->UseIAM, c.Row > 19) << "the switch of row 19";
    }
}

TEST_F(TFrmMainPanel, RangeLimitsAreInclusive) {
    struct TCase {
        QLineEdit* Edit;
        const char* Text;
        double TOptions::*Real;
        int32_t TOptions::*Integer;
        double Expected;
    } const cases[] = {
        {frm->EdLatitude, "-90", &TOptions::Latitude, nullptr, -90},
        {frm->EdLatitude, "90", &TOptions::Latitude, nullptr, 90},
        {frm->EdPVAzimuth, "0", &TOptions::PVAzimuth, nullptr, 0},
        {frm->EdPVAzimuth, "360", &TOptions::PVAzimuth, nullptr, 360},
        {frm->EdPVTilt, "0", &TOptions::PVTilt, nullptr, 0},
        {frm->EdPVTilt, "90", &TOptions::PVTilt, nullptr, 90},
        {frm->EdPVPeakPower, " 12,5 ", &TOptions::PVPeakPower, nullptr, 12.5},
        {frm->EdPVTemperatureCoefficient, "-30", &TOptions::PVTemperatureCoefficient, nullptr, -30},
        {frm->EdPVTemperatureCoefficient, "30", &TOptions::PVTemperatureCoefficient, nullptr, 30},
        {frm->EdAlbedo, "0", &TOptions::Albedo, nullptr, 0},
        {frm->EdAlbedo, "1", &TOptions::Albedo, nullptr, 1},
        {frm->EdInverterEfficiency, "0", &TOptions::InverterEfficiency, nullptr, 0},
        {frm->EdInverterEfficiency, "100", &TOptions::InverterEfficiency, nullptr, 100},
        {frm->EdMaxInverterPower, "0.001", &TOptions::MaxInverterPower, nullptr, 0.001},
        {frm->EdLongitude, "-1.5e2", &TOptions::Longitude, nullptr, -150},
        {frm->EdPVDataTimeZone, "30", nullptr, &TOptions::PVDataTimeZone, 30},
        {frm->EdMeasuredGHIDataTimeZone, "-25", nullptr, &TOptions::MeasuredGHIDataTimeZone, -25},
        {frm->EdMinTimeSteps, "0", nullptr, &TOptions::MinTimeSteps, 0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Text);
        FillValidPanel();
        SetText(c.Edit, c.Text);
        int32_t status = 1;
        frm->GetFormValues(status);
        EXPECT_EQ(status, 0);
        EXPECT_TRUE(rec.Messages.empty()) << (rec.Messages.empty() ? "" : rec.Messages[0].Text);
        EXPECT_EQ(c.Real ? frm->Options->*c.Real : frm->Options->*c.Integer, c.Expected);
        rec.Clear();
    }
}

TEST_F(TFrmMainPanel, SwitchesPathsAndUnitAreStored) {
    FillValidPanel();
    // The panel as read, without the change handlers (they ask for a curve file or need GHI data).
    const QSignalBlocker gti(frm->ChBUseGTI);
    const QSignalBlocker module(frm->ChBUseModuleEfficiencyCurve);
    const QSignalBlocker ghi(frm->ChBCorrectWithMeasuredGHIData);
    frm->ChBUseGTI->setChecked(true);
    frm->ChBUseModuleEfficiencyCurve->setChecked(true);
    frm->ChBCorrectWithMeasuredGHIData->setChecked(true);
    frm->ChBTemperatureDataDaylightSaving->setChecked(true);
    frm->EdInverterEfficiencyCurvePath->setText(" /data/inverter curve.txt");
    frm->RBW->setChecked(true);
    int32_t status = 1;
    frm->GetFormValues(status);
    ASSERT_EQ(status, 0);
    EXPECT_FALSE(frm->Options->UseGTI) << "no usable tilted irradiance data";
    EXPECT_TRUE(frm->Options->UseModuleEfficiencyCurve);
    EXPECT_TRUE(frm->Options->CorrectWithMeasuredGHIData);
    EXPECT_TRUE(frm->Options->TemperatureDataDaylightSaving);
    EXPECT_EQ(frm->Options->InverterEfficiencyCurvePath, " /data/inverter curve.txt");
    EXPECT_FALSE(frm->Options->PVDataFileUnitkW);

    frm->GlobalTiltedIrradianceData->OK = true;
    frm->GetFormValues(status);
    EXPECT_TRUE(frm->Options->UseGTI);
    frm->SetFormValues();
    EXPECT_TRUE(frm->ChBUseGTI->isEnabled());
    frm->GlobalTiltedIrradianceData->OK = false;
    frm->SetFormValues();
    EXPECT_FALSE(frm->ChBUseGTI->isEnabled());
}

TEST_F(TFrmMainPanel, FillsThePanelWithTheUsersDecimalSeparator) {
    const TFormatSettings previous = FormatSettings;
    FormatSettings.DecimalSeparator = ",";
    TOptions& o = *frm->Options;
    o.Longitude = 13.581;
    o.Latitude = 1.0 / 3;
    o.PVPeakPower = 1e20;
    o.PVType = 4;
    o.PVDataTimeZone = 30;
    o.AverageGHITimeIntervals = true;
    o.CorrectWithMeasuredGHIData = false;
    o.PVDataFileUnitkW = false;
    o.MinTimeSteps = 45;
    frm->SetFormValues();
    FormatSettings = previous;

    EXPECT_EQ(frm->EdLongitude->text(), "13,581");
    EXPECT_EQ(frm->EdLatitude->text(), "0,333333333333333");
    EXPECT_EQ(frm->EdPVPeakPower->text(), "1E20");
    EXPECT_EQ(frm->CBPVType->currentText(), "glass/polymer,  insulated back");
    EXPECT_EQ(frm->EdPVDataTimeZone->text(), "30");
    EXPECT_EQ(frm->UDPVDataTimeZone->Position(), 24);
    EXPECT_TRUE(frm->ChBAverageGHITimeIntervals->isChecked());
    EXPECT_FALSE(frm->ChBAverageGHITimeIntervals->isEnabled());
    EXPECT_TRUE(frm->RBW->isChecked());
    EXPECT_EQ(frm->EdMinTimeSteps->text(), "45");
    EXPECT_TRUE(rec.Messages.empty());

    int32_t status = 1;
    frm->GetFormValues(status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(o.Longitude, 13.581);
    EXPECT_EQ(o.PVDataTimeZone, 30);
}

TEST(TFrmMainKeys, KeyModTurnsCommasIntoPoints) {
    const struct {
        char In;
        char Out;
    } cases[] = {{',', '.'}, {'\r', '\r'}, {'.', '.'}, {'a', 'a'}, {'\t', '\t'}, {'7', '7'}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.In));
        char key = c.In;
        TFrmMain::KeyMod(key);
        EXPECT_EQ(key, c.Out);
    }
}

TEST_F(TFrmMainPanel, TypedCommasBecomePointsAndEnterSimulates) {
    frm->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frm.get()));
    QSignalSpy clicks(frm->BtSimulate, &QPushButton::clicked);
    for (QLineEdit* edit :
         std::initializer_list<QLineEdit*>{frm->EdLongitude, frm->EdTemperature, frm->EdPVPeakPower}) {
        SCOPED_TRACE(edit->placeholderText().toStdString() + std::to_string(edit->x()));
        edit->clear();
        edit->setFocus();
        QTest::keyClicks(edit, "12,5");
        QTest::keyClick(edit, Qt::Key_Return);
        EXPECT_EQ(edit->text(), "12.5");
    }
    EXPECT_EQ(clicks.count(), 3);
    EXPECT_EQ(frm->Options->PVPeakPower, 12.5) << "Enter reads the peak power";
    rec.Clear();

    frm->EdPVPeakPower->setText("0");
    QTest::keyClick(frm->EdPVPeakPower, Qt::Key_Tab);
    ASSERT_EQ(rec.Messages.size(), 1u);
    EXPECT_EQ(rec.Messages[0].Text, "PV Peak Power must be a real value > 0.");
}

TEST_F(TFrmMainPanel, TimeZoneEditsAreReadWhenTheyChange) {
    frm->EdPVDataTimeZone->setText("30");
    EXPECT_EQ(frm->Options->PVDataTimeZone, 30) << "outside the up-down range";
    EXPECT_TRUE(rec.Messages.empty());

    frm->UDWindSpeedDataTimeZone->Step(1);
    EXPECT_EQ(frm->Options->WindSpeedDataTimeZone, 1);

    frm->EdGlobalTiltedIrradianceDataTimeZone->setText("abc");
    EXPECT_EQ(frm->Options->GlobalTiltedIrradianceDataTimeZone, 0);
    ASSERT_EQ(rec.Messages.size(), 1u);
    EXPECT_EQ(rec.Messages[0].Text, "Global Tilted Irradiance Data Time Zone must be an integer.");

    frm->ChBMeasuredGHIDataDaylightSaving->setChecked(!frm->ChBMeasuredGHIDataDaylightSaving->isChecked());
    EXPECT_EQ(frm->Options->MeasuredGHIDataDaylightSaving, frm->ChBMeasuredGHIDataDaylightSaving->isChecked());

    const int tab = frm->PCCurves->currentIndex();
    frm->EdPVDataTimeZone->setText("-3");
    EXPECT_EQ(frm->Options->PVDataTimeZone, -3);
    EXPECT_EQ(frm->PCCurves->currentIndex(), tab);
}

TEST_F(TFrmMainPanel, ATimeZoneIsReadOnlyOnceItsTypingGetsPastTheSign) {
    // Typing "-5" over "1" passes through an emptied box and a lone sign; both wait for more.
    frm->EdTemperatureDataTimeZone->setText("1");
    ASSERT_EQ(frm->Options->TemperatureDataTimeZone, 1);
    for (const char* step : {"", "-", " + "}) {
        SCOPED_TRACE(step);
        frm->EdTemperatureDataTimeZone->setText(step);
        EXPECT_TRUE(rec.Messages.empty());
        EXPECT_EQ(frm->Options->TemperatureDataTimeZone, 1);
    }
    frm->EdTemperatureDataTimeZone->setText("-5");
    EXPECT_TRUE(rec.Messages.empty());
    EXPECT_EQ(frm->Options->TemperatureDataTimeZone, -5);

    // Reading the whole panel still refuses a box left empty.
    frm->EdTemperatureDataTimeZone->setText("");
    int32_t status = 0;
    frm->GetFormValues(status);
    EXPECT_NE(status, 0);
    ASSERT_EQ(rec.Messages.size(), 1u);
    EXPECT_EQ(rec.Messages[0].Text, "Air Temperature Data Time Zone must be an integer.");
}

TEST_F(TFrmMainPanel, NothingIsReadWhileTheWindowIsCreated) {
    frm->StartupPhase = true;
    frm->Options->PVDataTimeZone = 5;
    frm->EdPVDataTimeZone->setText("abc");
    SetText(frm->EdMinTimeSteps, "-1");
    frm->EdMinTimeStepsExit();
    frm->StartupPhase = false;
    EXPECT_TRUE(rec.Messages.empty());
    EXPECT_EQ(frm->Options->PVDataTimeZone, 5);
    EXPECT_EQ(frm->Options->MinTimeSteps, 0);
}

TEST_F(TFrmMainPanel, LeavingMinTimeStepsReadsThePanel) {
    const struct {
        const char* Text;
        bool Refused;
        int32_t Stored;
    } cases[] = {{"2.5", true, 0}, {"-1", true, -1}, {"0", false, 0}, {"60", false, 60}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Text);
        SetText(frm->EdMinTimeSteps, c.Text);
        rec.Clear();
        frm->EdMinTimeStepsExit();
        ASSERT_EQ(rec.Messages.size(), c.Refused ? 1u : 0u);
        if (c.Refused) {
            EXPECT_EQ(rec.Messages[0].Text, "Min Time Steps  must be an integer number >= 0.");
        }
        EXPECT_EQ(frm->Options->MinTimeSteps, c.Stored);
        EXPECT_TRUE(frm->StatusBar->currentMessage().isEmpty());
    }

    frm->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frm.get()));
    frm->activateWindow();
    frm->EdMinTimeSteps->setFocus();
    SetText(frm->EdMinTimeSteps, "120");
    frm->EdAlbedo->setFocus();
    EXPECT_EQ(frm->Options->MinTimeSteps, 120) << "leaving the changed edit runs the handler";
    frm->Options->MinTimeSteps = 7;
    frm->EdMinTimeSteps->setFocus();
    frm->EdAlbedo->setFocus();
    EXPECT_EQ(frm->Options->MinTimeSteps, 7) << "leaving it unchanged does nothing";
}
