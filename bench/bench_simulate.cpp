// Simulate end to end for a year of 1-minute own PV data, in the window offscreen with the real
// Plenwick: job file, trigger, the wait between the window's events, the result imports, the expected
// power, its file and diagram.
#include "My/datetime.h"
#include "My/messages.h"
#include "import_support.h"
#include "qt_support.h"
#include "umain.h"

#include "document/plantdocument.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <cmath>
#include <iostream>
#include <string>

using namespace sunvera;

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
    c.WattsPerUnit = 1000;
    c.OK = true;
}

void BM_SimulateYear(benchmark::State& state) {
    EnsureApplication();
    // The program folder holds the exchange files and a copy of the real Plenwick.
    QTemporaryDir folder;
    const QString plenwick = QCoreApplication::applicationDirPath() + QStringLiteral("/Plenwick");
    if (!folder.isValid() || !QFile::copy(plenwick, folder.filePath(QStringLiteral("Plenwick"))) ||
        !QDir(folder.path()).mkdir(QStringLiteral("tmp"))) {
        state.SkipWithError("cannot prepare the program folder");
        return;
    }
    TBenchMessages messages;
    TMessageHandler* previous = SetMessageHandler(&messages);
    {
        TFrmMain frm(folder.filePath(QStringLiteral("Sunvera")));
        frm.Run.TempFolder = folder.filePath(QStringLiteral("tmp/")).toStdString();
        if (!frm.FormCreate()) {
            state.SkipWithError("Plenwick could not be started");
            SetMessageHandler(previous);
            return;
        }
        // Plenwick counts trigger lines from its first look at "Input.log", a moment after its start.
        QEventLoop settle;
        QTimer::singleShot(300, &settle, &QEventLoop::quit);
        settle.exec();
        FillYear(frm.Document().OwnPVData);
        frm.Diagrams().Power->Add(&frm.Document().OwnPVData);
        for (auto _ : state) {
            frm.Document().Simulated = false;
            frm.Simulate();
            // The window waits between its events: run them until the answer has been read.
            QEventLoop done;
            QTimer check;
            QObject::connect(&check, &QTimer::timeout, [&] {
                if (!frm.SimulationRunning()) {
                    done.quit();
                }
            });
            check.start(2);
            done.exec();
            if (!frm.Document().Simulated || frm.Document().SimulatedPVData.Count != YearOfMinutes ||
                messages.Shown > 0) {
                state.SkipWithError("the simulation did not complete");
                break;
            }
        }
        state.counters["points"] = frm.Document().SimulatedPVData.Count;
        state.counters["peak_rss_MB"] = PeakResidentMegabytes();
        frm.FormClose();
    }
    SetMessageHandler(previous);
}
BENCHMARK(BM_SimulateYear)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace
