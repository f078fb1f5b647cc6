// A started main window for the import and data-set tests, with recorded messages and scripted
// answers for every window the import opens.
#pragma once

#include "umain.h"

#include "My/datetime.h"
#include "app_support.h"
#include "options.h"
#include "recording_messages.h"
#include "scripted_dialogs.h"
#include "window_fixture.h"

#include <QApplication>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

class TImportFixture : public TWindowTest {
protected:
    void TearDown() override {
        EXPECT_TRUE(dialogs.AllAnswered());
        EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "the busy cursor stayed";
    }

    static std::string Data(const std::string& name) { return std::string(TEST_DATA_DIR) + "/import/" + name; }

    static sunvera::TDateTime At(int year, int month, int day, int hour, int minute = 0) {
        return sunvera::EncodeDate(year, month, day) + sunvera::EncodeTime(hour, minute, 0, 0);
    }

    // The texts of the error boxes shown so far.
    std::vector<std::string> Errors() const { return messages.TextsOf(sunvera::TMessageKind::Error); }

    TRecordingMessages messages;
    TScriptedDialogs dialogs;
    TImportDialogs* ScriptedDialogs() override { return &dialogs; }
};

// Expects x of every point to lie within a millisecond of the date-times given.
inline void ExpectTimes(const sunvera::TCurve& curve, const std::vector<sunvera::TDateTime>& times) {
    ASSERT_EQ(curve.Count, static_cast<std::int32_t>(times.size()));
    for (std::size_t i = 0; i < times.size(); ++i) {
        EXPECT_NEAR(curve.Item[i].X, times[i], 1.0 / 86400000) << "point " << i;
    }
}
