// A main window started in a fresh program folder, the base of the window tests.
#pragma once

#include "umain.h"

#include "app_support.h"
#include "document/plantdocument.h"

#include <QTest>
#include <gtest/gtest.h>
#include <memory>

class TWindowTest : public ::testing::Test {
protected:
    void SetUp() override { StartWindow(false); }

    // Places the stand-in (or the real) background program beside the window and creates it.
    void StartWindow(bool realPlenwick) {
        EnsureQApplication();
        if (realPlenwick) {
            folder.AddRealPlenwick();
        } else {
            folder.AddPlenwick();
        }
        frm = std::make_unique<TFrmMain>(folder.ExecutablePath());
        if (TImportDialogs* dialogs = ScriptedDialogs()) {
            frm->SetImportDialogs(dialogs);
        }
        ASSERT_TRUE(frm->FormCreate());
    }

    // The scripted dialogs the window asks instead of its own, when the test has them.
    virtual TImportDialogs* ScriptedDialogs() { return nullptr; }

    // Waits, the events processed, until the window no longer waits for Plenwick.
    [[nodiscard]] bool AwaitSimulation(int milliseconds = 60000) {
        return QTest::qWaitFor([&] { return !frm->SimulationRunning(); }, milliseconds);
    }
    // Simulate, then the wait for its answer.
    void SimulateAndWait() {
        frm->Simulate();
        ASSERT_TRUE(AwaitSimulation()) << "Plenwick did not answer";
    }

    TProgramFolder folder;
    std::unique_ptr<TFrmMain> frm;
};
