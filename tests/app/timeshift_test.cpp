// The UTC marker search of GetTimeShift, AskForTimeShift and the time-shift window.
#include "utimeshift.h"

#include "app_support.h"
#include "controls.h"
#include "recording_messages.h"
#include "scripted_dialogs.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>
#include <string>

using namespace sunvera;

namespace {
// Checks how the time shift of a data file is found. FindUTCMarker reads it from one line,
// GetTimeShift searches the first lines of a file and asks if they hold no marker, and
// AskForTimeShift turns the answer into a number. The shift argument carries the preset in and the
// result out. Scripted dialogs give the answers, except in the last two tests, which work the real
// window.
const std::string Data = std::string(TEST_DATA_DIR) + "/import/";

// No test passes messages on: declaring it is enough for the error texts to arrive there. Each
// test gets a new fixture and so starts with an empty list.
class TTimeShiftTest : public ::testing::Test {
protected:
    void SetUp() override { EnsureQApplication(); }
    TRecordingMessages messages;
};
} // namespace

TEST(FindUTCMarker, ReadsTheHoursAfterTheMarker) {
    struct TCase {
        const char* Line;
        // Zero means a marker without hours, nullopt no marker at all.
        std::optional<std::int32_t> Shift;
    };
    // The sign is reversed: a time at UTC+1 needs -1 hour to become UTC. Letter case does not
    // matter, a missing sign counts as plus, and minutes are ignored, so +01:00 gives -1. A marker
    // followed by a letter is passed over and the search goes on, which is why the line with UTCx
    // and UTC+4 gives -4.
    const TCase cases[] = {
        {"Time UTC+1 Power", -1},
        {"time;utc-05;value", 5},
        {"Zeit (UTC+2h)", -2},
        {"UTC1", -1},
        {"Date Time UTC Power", 0},
        {"utc", 0},
        {"Time (UTC+01:00)", -1},
        {"GMT/UTC+3", -3},
        {"UTCx Power", std::nullopt},
        {"UTCx and later UTC+4", -4},
        {"Date;Time;Power", std::nullopt},
        {"", std::nullopt},
        {"UTC+", std::nullopt},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Line);
        EXPECT_EQ(FindUTCMarker(c.Line), c.Shift);
    }
}

TEST(ReadInteger, AcceptsOnlyWholeNumbers) {
    EXPECT_EQ(ReadInteger("-2"), -2);
    EXPECT_EQ(ReadInteger(" +3 "), 3);
    EXPECT_EQ(ReadInteger("007"), 7);
    EXPECT_EQ(ReadInteger(""), std::nullopt);
    EXPECT_EQ(ReadInteger("1.5"), std::nullopt);
    EXPECT_EQ(ReadInteger("+-1"), std::nullopt);
    EXPECT_EQ(ReadInteger("abc"), std::nullopt);
    // Above the 32-bit maximum of 2147483647, so it is refused rather than wrapped.
    EXPECT_EQ(ReadInteger("99999999999"), std::nullopt);
}

TEST_F(TTimeShiftTest, MarkerInTheThirdLineAnswersWithoutAsking) {
    TScriptedDialogs dialogs;
    // Differs from the expected -1, so the check proves that the marker replaced the preset.
    std::int32_t shift = 7;
    GetTimeShift(dialogs, Data + "utc_marker_third_line.csv", shift);
    EXPECT_EQ(shift, -1);
    EXPECT_TRUE(dialogs.TimeShiftQueries.empty());
}

TEST_F(TTimeShiftTest, FileWithoutMarkerAsksWithItsNameAndThePreset) {
    TScriptedDialogs dialogs;
    dialogs.AnswerTimeShift("-2");
    std::int32_t shift = 4;
    GetTimeShift(dialogs, Data + "no_utc_marker.csv", shift);
    EXPECT_EQ(shift, -2);
    ASSERT_EQ(dialogs.TimeShiftQueries.size(), 1U);
    EXPECT_EQ(dialogs.TimeShiftQueries[0].first, "Time Shift of no_utc_marker.csv");
    EXPECT_EQ(dialogs.TimeShiftQueries[0].second, "4");
    EXPECT_TRUE(messages.Messages.empty());
}

TEST_F(TTimeShiftTest, OnlyTheFirst31LinesAreSearched) {
    TProgramFolder folder;
    std::string text;
    for (int i = 1; i <= 31; ++i) {
        text += "header line " + std::to_string(i) + "\n";
    }
    folder.WriteFile("late_marker.txt", text + "Time (UTC+01:00)\n");
    TScriptedDialogs dialogs;
    dialogs.AnswerTimeShift("0");
    std::int32_t shift = 5;
    GetTimeShift(dialogs, folder.Path("late_marker.txt"), shift);
    EXPECT_EQ(shift, 0);
    EXPECT_EQ(dialogs.TimeShiftQueries.size(), 1U);
}

TEST_F(TTimeShiftTest, AnswerThatIsNoIntegerGivesZeroAndAnError) {
    TScriptedDialogs dialogs;
    dialogs.AnswerTimeShift("abc");
    std::int32_t shift = 3;
    AskForTimeShift(dialogs, "pv.csv", shift);
    // A bad answer gives 0 and does not fall back to the preset 3.
    EXPECT_EQ(shift, 0);
    ASSERT_EQ(messages.Messages.size(), 1U);
    EXPECT_EQ(messages.Messages[0].Text, "Timeshift abc is no integer.");
    EXPECT_EQ(messages.Messages[0].Title, "Error");
}

TEST_F(TTimeShiftTest, OkClosesTheWindowOnlyForAnInteger) {
    TFrmTimeShift window;
    EXPECT_EQ(window.windowTitle().toStdString(), "Time Shift");
    EXPECT_EQ(window.EdTimeShift->text().toStdString(), "0");
    EXPECT_EQ(window.UDTimeShift->Min(), -25);
    EXPECT_EQ(window.UDTimeShift->Max(), 25);
    EXPECT_TRUE(window.BTTimeShiftOK->isDefault());
    // Needed for the visibility checks: a window never shown is invisible anyway, and the last one
    // would prove nothing.
    window.show();
    window.EdTimeShift->setText("1,5");
    window.BTTimeShiftOK->click();
    EXPECT_TRUE(window.isVisible());
    ASSERT_EQ(messages.Messages.size(), 1U);
    EXPECT_EQ(messages.Messages[0].Text, "Time Shift must be an integer value");
    EXPECT_EQ(messages.Messages[0].Title, "Error");
    window.EdTimeShift->setText("-1");
    window.BTTimeShiftOK->click();
    EXPECT_FALSE(window.isVisible());
    // Still the one message from the refused 1,5.
    EXPECT_EQ(messages.Messages.size(), 1U);
}

TEST_F(TTimeShiftTest, TheWindowAsksWhenNoScriptIsInstalled) {
    TFrmTimeShift window;
    // Only the time-shift window is given, as nothing else is asked here.
    TQtImportDialogs dialogs({nullptr, nullptr, nullptr, &window});
    QString caption;
    QString preset;
    // Queued before the call because AskForTimeShift returns only after the window has closed. The
    // timer fires once events are processed, when caption and preset are already set.
    QTimer::singleShot(0, [&] {
        caption = window.windowTitle();
        preset = window.EdTimeShift->text();
        window.EdTimeShift->setText("-2");
        window.BTTimeShiftOK->click();
    });
    std::int32_t shift = 1;
    AskForTimeShift(dialogs, "day.txt", shift);
    EXPECT_EQ(caption.toStdString(), "Time Shift of day.txt");
    EXPECT_EQ(preset.toStdString(), "1");
    EXPECT_EQ(shift, -2);
}
