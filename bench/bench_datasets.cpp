// Opening a year of one-minute own PV data through the menu command of the main window, from the
// chosen file until the power diagram is drawn. The file names date and time, so nothing is asked.
#include "import_support.h"
#include "importdialogs.h"
#include "qt_support.h"
#include "umain.h"

#include "document/plantdocument.h"

#include "My/curve.h"
#include "My/messages.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

using namespace sunvera;

namespace {

// Every open dialog chooses one file; any other window or message ends the benchmark.
class TUnattended : public TImportDialogs, public TMessageHandler {
public:
    explicit TUnattended(std::string path) : m_path(std::move(path)) { m_previousMessages = SetMessageHandler(this); }
    ~TUnattended() override { SetMessageHandler(m_previousMessages); }
    TUnattended(const TUnattended&) = delete;
    TUnattended& operator=(const TUnattended&) = delete;

    bool ChooseOpenFile(TFileDialog& dialog) override {
        dialog.FileName = m_path;
        return true;
    }
    bool QueryDate(TCalendarDialog&) override { return Unexpected("the calendar"); }
    bool QueryTimeColumns(const TTimeColumnsQuery&, TColumnCodes&) override { return Unexpected("the column window"); }
    std::int32_t QueryValueColumn(const TValueColumnsQuery&) override {
        Unexpected("the value window");
        return 0;
    }
    std::string QueryTimeShift(const std::string&, const std::string& text) override {
        Unexpected("the time-shift window");
        return text;
    }
    void Show(TMessageKind, const std::string& text, const std::string&) override { Unexpected(text); }
    bool Ask(const std::string& question, const std::string&, bool) override { return Unexpected(question); }

    // What was shown that should not have been; empty when nothing was.
    std::string Problem;

private:
    bool Unexpected(const std::string& what) {
        if (Problem.empty()) {
            Problem = "unexpected: " + what;
        }
        return false;
    }

    std::string m_path;
    TMessageHandler* m_previousMessages = nullptr;
};

void BM_OpenOwnPVYear(benchmark::State& state) {
    EnsureApplication();
    const std::string path = WriteYearFile("sunvera-bench-own-pv-year", false);
    // The program folder holds the settings the window reads and writes, and the background program.
    QTemporaryDir folder;
    const QString plenwick = QCoreApplication::applicationDirPath() + QStringLiteral("/Plenwick");
    if (path.empty() || !folder.isValid() || !QFile::copy(plenwick, folder.filePath(QStringLiteral("Plenwick")))) {
        state.SkipWithError("cannot prepare the year file and the program folder");
        return;
    }
    TUnattended unattended(path);
    {
        TFrmMain frm(folder.filePath(QStringLiteral("Sunvera")));
        frm.SetImportDialogs(&unattended);
        frm.resize(1600, 1000);
        if (!frm.FormCreate()) {
            state.SkipWithError("the main window did not start");
            return;
        }
        // The logger keeps standard time all year, so its times never run back.
        frm.findChild<QCheckBox*>(QStringLiteral("ChBPVDataDaylightSaving"))->setChecked(false);
        frm.show();
        QCoreApplication::processEvents();
        QAction* open = frm.findChild<QAction*>(QStringLiteral("MIOpenOwnPVData"));
        for (auto _ : state) {
            open->trigger();
            if (!unattended.Problem.empty() || frm.Document().OwnPVData.Count != MinutesOf2019) {
                state.SkipWithError(unattended.Problem.empty() ? "import failed" : unattended.Problem.c_str());
                break;
            }
        }
        state.counters["points"] = frm.Document().OwnPVData.Count;
        const auto* image = dynamic_cast<const TImage*>(frm.findChild<QObject*>(QStringLiteral("ImagePower")));
        state.counters["image_width"] = image->Bitmap.width();
        state.counters["image_height"] = image->Bitmap.height();
        state.counters["peak_rss_MB"] = PeakResidentMegabytes();
        frm.FormClose();
    }
    std::filesystem::remove(path);
}
BENCHMARK(BM_OpenOwnPVYear)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(5);

} // namespace
