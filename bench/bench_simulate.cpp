// Simulate end to end for a year of 1-minute own PV data, in the window offscreen with the real
// Plenwick: job file, trigger, wait, the result imports, the expected power, its file and diagram.
#include "My/datetime.h"
#include "My/messages.h"
#include "options.h"
#include "umain.h"

#include <QApplication>
#include <QEventLoop>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <cmath>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <unistd.h>

namespace {
constexpr int YearOfMinutes = 525600;

// Messages go to standard error; questions are answered No, so a time-out ends the run.
class TBenchMessages : public TMessageHandler {
public:
    void Show(TMessageKind, const std::string& text, const std::string& title) override {
        std::cerr << title << ": " << text << '\n';
        ++Shown;
    }
    bool Ask(const std::string& question, const std::string& title, bool) override {
        std::cerr << title << ": " << question << '\n';
        ++Shown;
        return false;
    }
    int Shown = 0;
};

QApplication& Application() {
    static int argc = 1;
    static char name[] = "sunvera-bench";
    static char* argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    static QApplication app(argc, argv);
    return app;
}

// A fresh program folder holding a copy of the real Plenwick.
std::filesystem::path ProgramFolder() {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("sunvera_bench_simulate_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "tmp");
    fs::copy_file(PLENWICK_PROGRAM, dir / "Plenwick");
    return dir;
}

// A year of 2019 at 1-minute steps, in kW, with a day curve.
void FillYear(TCurve& c) {
    const TDateTime start = EncodeDate(2019, 1, 1);
    for (int i = 0; i < YearOfMinutes; ++i) {
        const int minute = i % 1440;
        const double y = minute > 360 && minute < 1080 ? 4.0 * (1 - std::abs(minute - 720) / 360.0) : 0.0;
        c.AddItem(start + i / 1440.0, y);
    }
    c.SetXMinMax();
    c.SetYMinMax();
    c.DXMain = 1.0 / 1440;
    c.YFactor = 1000;
    c.OK = true;
}

void BM_SimulateYear(benchmark::State& state) {
    Application();
    TBenchMessages messages;
    TMessageHandler* previous = SetMessageHandler(&messages);
    const std::filesystem::path dir = ProgramFolder();
    {
        TFrmMain frm(QString::fromStdString((dir / "Sunvera").string()));
        frm.TempFolder = (dir / "tmp").string() + "/";
        if (!frm.FormCreate()) {
            state.SkipWithError("Plenwick could not be started");
            return;
        }
        // Plenwick counts trigger lines from its first look at "Input.log", a moment after its start.
        QEventLoop settle;
        QTimer::singleShot(300, &settle, &QEventLoop::quit);
        settle.exec();
        FillYear(*frm.OwnPVData);
        frm.Diagram->Add(frm.OwnPVData.get());
        for (auto _ : state) {
            frm.Simulated = false;
            frm.Simulate();
            if (!frm.Simulated || frm.SimulatedPVData->Count != YearOfMinutes || messages.Shown > 0) {
                state.SkipWithError("the simulation did not complete");
                break;
            }
        }
    }
    SetMessageHandler(previous);
    std::filesystem::remove_all(dir);
    state.counters["points"] = YearOfMinutes;
}
BENCHMARK(BM_SimulateYear)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace
