// Own PV data for the plant check in the window: the sample plant's expected power from the real Plenwick,
// written back as a logger file with the stamps a faulty clock gives, and opened as the user would.
#pragma once

#include "My/datetime.h"
#include "options.h"
#include "plantcheckstate.h"
#include "recording_messages.h"
#include "scripted_dialogs.h"
#include "umain.h"
#include "window_fixture.h"

#include <cmath>
#include <cstdio>
#include <functional>
#include <string>

class TPlantCheckWindowTest : public TWindowTest {
protected:
    static constexpr double Hour = 1.0 / 24;
    static constexpr double Minute = 1.0 / 1440;

    void SetUp() override {
        EnsureQApplication();
        StartWindow(true);
        frm->LoadPV(std::string(EXAMPLES_DIR) + "/sample_plant.pv");
    }

    // The expected power (kW) of the plant at UTC from … to (exclusive) every stepMinutes, from Plenwick.
    sunvera::TCurve ExpectedPower(sunvera::TDateTime fromUTC, sunvera::TDateTime toUTC, int stepMinutes) {
        frm->Document().OwnPVData.Init();
        const int n = static_cast<int>(std::lround((toUTC - fromUTC) / (stepMinutes * Minute)));
        for (int i = 0; i < n; ++i) {
            frm->Document().OwnPVData.AddItem(fromUTC + i * stepMinutes * Minute, 0);
        }
        frm->Document().OwnPVData.SetXMinMax();
        frm->Document().OwnPVData.OK = true;
        SimulateAndWait();
        EXPECT_TRUE(frm->Document().Simulated);
        sunvera::TCurve expected;
        expected.Assign(frm->Document().SimulatedPVData);
        frm->RemoveOwnPVData();
        return expected;
    }

    // Writes a logger file of local stamps firstLocal … lastLocal (exclusive) every stepMinutes, in W with a
    // decimal comma: power(stamp) in kW, or nothing written where it is negative.
    std::string WriteLoggerFile(const std::string& name, sunvera::TDateTime firstLocal, sunvera::TDateTime lastLocal,
                                int stepMinutes, const std::function<double(sunvera::TDateTime)>& power) {
        std::string text = "Inverter 1 - log\nDevice: string inverter\n\nDatum;Uhrzeit;Pac [W];Status\n";
        const int n = static_cast<int>(std::lround((lastLocal - firstLocal) / (stepMinutes * Minute)));
        for (int i = 0; i < n; ++i) {
            const sunvera::TDateTime stamp = firstLocal + i * stepMinutes * Minute;
            const double kW = power(stamp);
            if (kW < 0) {
                continue;
            }
            int y = 0, mo = 0, d = 0;
            sunvera::DecodeDate(stamp, y, mo, d);
            const long minutes = std::lround((stamp - std::floor(stamp)) * 1440);
            char line[96];
            std::snprintf(line, sizeof line, "%02d.%02d.%04d;%02ld:%02ld:00;%.1f;OK\n", d, mo, y, minutes / 60,
                          minutes % 60, kW * 1000);
            std::string s(line);
            s[s.find(".", 17)] = ',';
            text += s;
        }
        folder.WriteFile(name, text);
        return folder.Path(name);
    }

    // Opens the own PV data file, simulates and returns whether the check ran.
    bool OpenAndSimulate(const std::string& path) {
        dialogs.AnswerFile(path);
        Widget<QAction>(*frm, "MIOpenOwnPVData")->trigger();
        frm->Simulate();
        if (!AwaitSimulation()) {
            return false;
        }
        return frm->Document().Simulated && frm->PlantCheck && frm->PlantCheck->HasResult();
    }

    TRecordingMessages rec;
    TScriptedDialogs dialogs;
    TImportDialogs* ScriptedDialogs() override { return &dialogs; }
};
