// A main window started in a fresh program folder, the base of the window tests.
#pragma once

#include "umain.h"

#include "app_support.h"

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
        ASSERT_TRUE(frm->FormCreate());
    }

    TProgramFolder folder;
    std::unique_ptr<TFrmMain> frm;
};
