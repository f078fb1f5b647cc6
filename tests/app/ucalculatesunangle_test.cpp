// The sun position window: presets from the settings, the field errors in their order, invalid
// dates and times, and the results in the locale's format.
#include "ucalculatesunangle.h"

#include "My/format.h"
#include "My/sunangle.h"
#include "app_support.h"
#include "controls.h"
#include "options.h"
#include "recording_messages.h"

#include <QLabel>
#include <QToolButton>
#include <cmath>
#include <gtest/gtest.h>
#include <string>

using namespace sunvera;

namespace {
std::string Str(const QString& s) {
    return s.toStdString();
}

struct TQtApplication {
    TQtApplication() { EnsureQApplication(); }
};

// The calculator filled from settings with the window's own default values.
struct TCalculator : ::testing::Test {
    // Runs before each test, so each one starts from 6 August 2006, 06:00, at 11.6 / 48.1 and
    // changes only what it is about. The window keeps hold of options: a click on BtCalculate
    // writes the edited fields back into this same object.
    void SetUp() override {
        options.Year = 2006;
        options.Month = 8;
        options.Day = 6;
        options.Hour = 6;
        options.Minute = 0;
        options.Longitude = 11.6;
        options.Latitude = 48.1;
        window.SetFormValues(options);
    }
    // Members are built from top to bottom, so this one has to stay above window: Qt allows no
    // widget before the QApplication exists. For the same reason options stands above window and
    // outlives it.
    TQtApplication application;
    TOptions options;
    TFrmCalculateSunAngle window;
    TRecordingMessages messages;
};
} // namespace

TEST_F(TCalculator, ShowsTheSettingsAndTheHelp) {
    // SetUp has already filled the fields, so a change to options shows only after the second
    // SetFormValues.
    options.Month = 12;
    options.Longitude = -0.125;
    window.SetFormValues(options);
    EXPECT_EQ(Str(window.EdYear->text()), "2006");
    EXPECT_EQ(Str(window.EdMonth->text()), "12");
    EXPECT_EQ(Str(window.EdDay->text()), "6");
    EXPECT_EQ(Str(window.EdMinute->text()), "0");
    // Three decimals and the sign survive, so the field is not cut to the two decimals used for
    // the results.
    EXPECT_EQ(Str(window.EdLongitude->text()), "-0.125");
    EXPECT_EQ(Str(window.EdLatitude->text()), "48.1");
    EXPECT_EQ(Str(window.windowTitle()), "Calculate sun angle");
    EXPECT_EQ(window.size(), QSize(483, 279));
    EXPECT_TRUE(window.LbHelp->text().startsWith("UTC is the \"Coordinated Universal Time\", which is equal to GMT"));
    EXPECT_TRUE(window.LbHelp->text().endsWith("you have to subtract another 1 hour to get UTC."));
}

TEST_F(TCalculator, GivesTheWorkedExampleInTheLocalesFormat) {
    // FormatSettings is global and would carry the comma into later tests. The checks in the loop
    // are EXPECT, not ASSERT, so that a failure still reaches the line that restores it.
    const TFormatSettings saved = FormatSettings;
    for (const char* separator : {".", ","}) {
        SCOPED_TRACE(separator);
        FormatSettings.DecimalSeparator = separator;
        window.BtCalculate->click();
        EXPECT_EQ(Str(window.LbSunAzimuth->text()), std::string("85") + separator + "94 °");
        EXPECT_EQ(Str(window.LbSunHeight->text()), std::string("19") + separator + "11 °");
    }
    FormatSettings = saved;
    EXPECT_TRUE(messages.Messages.empty());
    // A TDateTime counts days, so 6 of 24 hours is the fraction 0.25 added to the whole number of
    // the date.
    EXPECT_DOUBLE_EQ(window.InputTime, EncodeDate(2006, 8, 6) + 0.25);
}

TEST_F(TCalculator, ReadsEditedFieldsIntoTheSettings) {
    // Blanks around a number are accepted, and so are leading zeros: "09" must be read as decimal,
    // since it is no valid octal number.
    window.EdYear->setText(" 2024 ");
    window.EdMonth->setText("03");
    window.EdDay->setText("20");
    window.EdHour->setText("09");
    window.EdMinute->setText("07");
    window.EdLongitude->setText("-70.5");
    window.EdLatitude->setText("-33.25");
    window.BtCalculate->click();
    EXPECT_EQ(options.Year, 2024);
    EXPECT_EQ(options.Minute, 7);
    EXPECT_DOUBLE_EQ(options.Longitude, -70.5);
    EXPECT_DOUBLE_EQ(options.Latitude, -33.25);
    double azimuth = 0, height = 0;
    // The expected height comes from a direct call with the same input, so this test checks the
    // way through the fields and not the formula itself.
    CalculateSunAngle(EncodeDate(2024, 3, 20) + EncodeTime(9, 7, 0, 0), -70.5, -33.25, azimuth, height);
    EXPECT_EQ(Str(window.LbSunHeight->text()), FormatFixed(height, 2) + " °");
    ASSERT_LT(height, 0); // before sunrise in Santiago
    // The sign is the plain ASCII hyphen, not a typographic minus.
    EXPECT_EQ(window.LbSunHeight->text().at(0), QLatin1Char('-'));
}

TEST_F(TCalculator, RefusesTheFirstFieldThatDoesNotParse) {
    struct TCase {
        // A pointer to member names the field without an object; the loop binds it to the
        // fixture's window with .* for each case.
        TLabeledEdit* TFrmCalculateSunAngle::*Edit;
        const char* Text;
        const char* Message;
    };
    // The cases follow the order in which the fields are checked. "70000" consists of digits only
    // and still fails as a number, while 60 minutes passes this stage and fails later as a time.
    // "nan" is refused although common parsers take it as a floating-point value.
    const TCase cases[] = {
        {&TFrmCalculateSunAngle::EdYear, "-2006", "Year must be a positive integer."},
        {&TFrmCalculateSunAngle::EdYear, "", "Year must be a positive integer."},
        {&TFrmCalculateSunAngle::EdMonth, "8.0", "Month must be a positive integer."},
        {&TFrmCalculateSunAngle::EdDay, "+6", "Day must be a positive integer."},
        {&TFrmCalculateSunAngle::EdHour, "6h", "Hour must be a positive integer."},
        {&TFrmCalculateSunAngle::EdMinute, "70000", "Minute must be a positive integer."},
        {&TFrmCalculateSunAngle::EdLongitude, "11,6", "Longitude must be a real value."},
        {&TFrmCalculateSunAngle::EdLongitude, "nan", "Longitude must be a real value."},
        {&TFrmCalculateSunAngle::EdLatitude, "48.1N", "Latitude must be a real value."},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::string(c.Text) + " -> " + c.Message);
        // Puts valid text back into all fields, so that the bad entry of the previous case cannot
        // be the one reported.
        window.SetFormValues(options);
        // A marker: if it is still there after the click, the refused input left the result label
        // alone.
        window.LbSunAzimuth->setText("old");
        (window.*c.Edit)->setText(c.Text);
        // A later bad field must not be reported instead.
        window.EdLatitude->setText(c.Edit == &TFrmCalculateSunAngle::EdLatitude ? c.Text : "x");
        messages.Clear();
        window.BtCalculate->click();
        // ASSERT, because the next lines index the first message and an empty list would be read
        // out of range.
        ASSERT_EQ(messages.Messages.size(), 1u);
        EXPECT_EQ(messages.Messages[0].Text, c.Message);
        EXPECT_EQ(messages.Messages[0].Title, "Error");
        EXPECT_EQ(messages.Messages[0].Kind, TMessageKind::Error);
        EXPECT_EQ(Str(window.LbSunAzimuth->text()), "old");
    }
}

TEST_F(TCalculator, ReportsDatesAndTimesThatDoNotExist) {
    struct TCase {
        const char *Month, *Day, *Hour, *Minute;
        const char* Message;
    };
    // Each text is a proper number, so the field checks pass and only the combination fails. 2006
    // is no leap year, which rules out 29 February, and hour 24 is not taken as midnight. The
    // messages repeat the numbers without padding: 24 and 0 give "24:0:0.0".
    const TCase cases[] = {
        {"13", "6", "6", "0", "2006-13-6 is not a valid date specification"},
        {"4", "31", "6", "0", "2006-4-31 is not a valid date specification"},
        {"2", "29", "6", "0", "2006-2-29 is not a valid date specification"},
        {"8", "6", "24", "0", "24:0:0.0 is not a valid time specification"},
        {"8", "6", "23", "60", "23:60:0.0 is not a valid time specification"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Message);
        window.LbSunAzimuth->setText("old");
        // These four fields are set in every case, so nothing is left over from the case before;
        // the year and the place stay as SetUp gave them.
        window.EdMonth->setText(c.Month);
        window.EdDay->setText(c.Day);
        window.EdHour->setText(c.Hour);
        window.EdMinute->setText(c.Minute);
        messages.Clear();
        window.BtCalculate->click();
        ASSERT_EQ(messages.Messages.size(), 1u);
        EXPECT_EQ(messages.Messages[0].Text, c.Message);
        EXPECT_EQ(Str(window.LbSunAzimuth->text()), "old");
    }
}

TEST_F(TCalculator, ShowsAnExactNorthAzimuthAs36000) {
    // The longitude at which the hour angle is exactly 0 at noon, south of the declination.
    const TDateTime noon = EncodeDate(2006, 8, 6) + 0.5;
    const TSunPositionSteps s = SunPositionSteps(noon, 0, -30);
    // At longitude 0 this is the remaining angle between the sun and the meridian; 15 degrees per
    // hour turns ThetaGH into degrees.
    double longitude = s.Alpha - 15 * s.ThetaGH;
    // Rounding can leave Tau a tiny amount off zero, so the longitude moves by one representable
    // double at a time, down while Tau is positive and up while it is negative, for at most 64
    // steps.
    for (int i = 0; i < 64 && SunPositionSteps(noon, longitude, -30).Tau != 0; ++i) {
        longitude = std::nextafter(longitude, SunPositionSteps(noon, longitude, -30).Tau > 0 ? -1e9 : 1e9);
    }
    // Without an exact zero the test would only check an azimuth close to north, so it stops here.
    ASSERT_EQ(SunPositionSteps(noon, longitude, -30).Tau, 0.0);
    options.Hour = 12;
    options.Longitude = longitude;
    options.Latitude = -30;
    window.SetFormValues(options);
    window.BtCalculate->click();
    // Exact north is shown as a full circle, not as "0.00 °".
    EXPECT_EQ(Str(window.LbSunAzimuth->text()), "360.00 °");
}
