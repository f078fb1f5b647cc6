// RunReport: the steps of one plant report, each failing with its message on the error stream.
#include "report/report.h"

#include "report/docmessages.h"
#include "report/outputs.h"
#include "report/plantfile.h"
#include "report/plenwickrun.h"
#include "report/reportimport.h"
#include "report/simulation.h"

#include "check/checktext.h"
#include "check/fitpolicy.h"
#include "check/plantcheck.h"
#include "jobplant.h"
#include "options.h"

#include "My/files.h"
#include "My/messages.h"

#include <filesystem>
#include <functional>
#include <ostream>
#include <vector>

namespace sunvera {

namespace fs = std::filesystem;

namespace {

// The messages of the plant file and the picture go to the error stream, one line each; questions take
// their default answer.
class TStreamMessages : public TFeedback {
public:
    explicit TStreamMessages(std::ostream& err) : m_err(err) {}
    void Show(TMessageKind, const std::string& text, const std::string& title) override {
        m_err << title << ": " << OneLine(text) << '\n';
    }
    bool Ask(const std::string& question, const std::string& title, bool defaultYes) override {
        m_err << title << ": " << OneLine(question) << (defaultYes ? " Yes" : " No") << '\n';
        return defaultYes;
    }

private:
    std::ostream& m_err;
};

const char* const OutputNames[] = {"day_table.csv", "time_check.txt", "expected.txt", "power.png", "fit.txt"};

// The error when an output in folder (with its separator) would replace one of the inputs, or one of the
// names it is written under first; empty otherwise.
std::string ReplacedInput(const std::string& folder, const std::vector<std::string>& inputs) {
    std::error_code ec;
    for (const std::string& input : inputs) {
        for (const char* name : OutputNames) {
            for (const std::string& output : {folder + name, folder + name + ".new"}) {
                if (!input.empty() && fs::equivalent(input, output, ec)) {
                    return "The output " + output + " would replace the input file " + input +
                           "; choose another folder with --out.";
                }
            }
        }
    }
    return {};
}

// The output folder, made when missing, or the error; refuses a folder where an output would replace
// one of the input files.
std::string PrepareOutFolder(const TReportRequest& q, std::string& folder) {
    std::error_code ec;
    const fs::path dir = q.OutFolder.empty() ? fs::current_path(ec) : fs::path(q.OutFolder);
    fs::create_directories(dir, ec);
    if (!fs::is_directory(dir, ec)) {
        return "Cannot make the output folder " + dir.string() + ".";
    }
    folder = dir.string() + "/";
    return ReplacedInput(folder, {q.PlantFile, q.OwnPVFile, q.TemperatureFile, q.WindSpeedFile, q.GHIFile});
}

std::string ImportData(const TReportRequest& q, TPlantDocument& doc, std::ostream& err) {
    const std::string e =
        ImportReportData({q.OwnPVFile, q.Layout, q.TemperatureFile, q.WindSpeedFile, q.GHIFile}, doc, err);
    if (e.empty() && !q.GHIFile.empty() && !doc.Options.CorrectWithMeasuredGHIData) {
        err << "The plant file does not switch on the correction with measured GHI; " << q.GHIFile
            << " is read but does not change the expected power.\n";
    }
    return e;
}

// The efficiency curves the plant file names; the reader's messages go to feedback.
std::string LoadEfficiencyCurves(TPlantDocument& doc, TFeedback& feedback) {
    const TOptions& o = doc.Options;
    const auto read = [&feedback](TDocResult r) {
        r.ShowTo(feedback);
        return r.OK;
    };
    if (o.UseModuleEfficiencyCurve && !read(doc.LoadModuleEfficiencyCurve())) {
        return "Cannot read the efficiency curve " + o.ModuleEfficiencyCurvePath + " that the plant file names.";
    }
    if (o.UseInverterEfficiencyCurve && !read(doc.LoadInverterEfficiencyCurve())) {
        return "Cannot read the efficiency curve " + o.InverterEfficiencyCurvePath + " that the plant file names.";
    }
    return {};
}

TCheckPlant CheckPlant(const TPlantDocument& doc) {
    return CheckPlantOf(doc.Options, doc.OwnPVData);
}

// One simulation and check of the plant with peak power and turbidities.
struct TRun {
    TCurve Expected;
    TPlantCheck Check;
    std::string Error;
};

TRun SimulateAndCheck(TPlantDocument& doc, const std::string& plenwick, const std::string& folder, double peakPower,
                      const std::array<double, 12>& turbidity, std::ostream& err) {
    TRun run;
    TExpected e = SimulateExpected(doc, plenwick, folder, peakPower, turbidity);
    for (const std::string& w : e.Warnings) {
        err << w << '\n';
    }
    if (!e.Power) {
        run.Error = e.Error;
        return run;
    }
    run.Expected = std::move(*e.Power);
    // Measured GHI, where the report was given it, also has to be smooth on a clear day.
    const TCurve* ghi = doc.MeasuredGHIData.Count > 0 ? &doc.MeasuredGHIData : nullptr;
    run.Check = RunPlantCheck(doc.OwnPVData, run.Expected, CheckPlant(doc), {}, ghi);
    run.Error = run.Check.Error;
    return run;
}

// Fits peak power and turbidities on the clear days of run and simulates again with them; run then holds
// the new expected power and check. Returns the text of fit.txt.
std::string FitAndSimulateAgain(TPlantDocument& doc, const std::string& plenwick, const std::string& folder, TRun& run,
                                std::ostream& err) {
    TOptions& o = doc.Options;
    const double peakBefore = o.PVPeakPower;
    const TExpectedOfTurbidity simulate = [&](const std::array<double, 12>& turbidity) -> std::optional<TCurve> {
        TExpected e = SimulateExpected(doc, plenwick, folder, peakBefore, turbidity);
        return std::move(e.Power);
    };
    const TPlantFit fit =
        FitPlant(doc.OwnPVData, run.Expected, run.Check, CheckPlant(doc), peakBefore, o.LinkeTurbidity, simulate);
    const std::string text = FitText(fit);
    if (!fit.OK) {
        return text + "Nothing fitted: the results are those of the plant file.\n";
    }
    TRun again = SimulateAndCheck(doc, plenwick, folder, fit.PeakPower, fit.LinkeTurbidity, err);
    if (!again.Error.empty()) {
        return text + "The simulation with the fitted plant failed: " + again.Error + "\n";
    }
    o.PVPeakPower = fit.PeakPower;
    o.LinkeTurbidity = fit.LinkeTurbidity;
    run = std::move(again);
    return text + "The results are those of the fitted plant.\n";
}

// Writes this run's outputs, each whole under "<name>.new" beside its place first; only when all are written are
// they renamed into place, so that a failure leaves none of this run's files beside an older report's.
std::string WriteOutputs(const std::string& dir, TPlantDocument& doc, TRun& run, const std::string& fitText,
                         bool picture, TFeedback& feedback) {
    const std::string staged = ".new";
    std::vector<std::string> written;
    const auto stage = [&](const std::string& name, const std::function<std::string(const std::string&)>& write) {
        written.push_back(name);
        return write(dir + name + staged);
    };
    std::string e = stage("day_table.csv", [&](const std::string& p) { return WriteDayTableCSV(p, run.Check.Days); });
    if (e.empty()) {
        e = stage("time_check.txt",
                  [&](const std::string& p) { return WriteTextReplacing(p, TimeCheckText(run.Check.TimeFindings)); });
    }
    if (e.empty()) {
        e = stage("expected.txt",
                  [&](const std::string& p) { return WriteTextReplacing(p, ExpectedText(run.Expected)); });
    }
    if (e.empty() && picture) {
        e = stage("power.png", [&](const std::string& p) {
            return WritePowerPicture(p, doc.OwnPVData, run.Expected, doc.ExpectedLegend(), run.Check.Clipping,
                                     feedback);
        });
    }
    if (e.empty() && !fitText.empty()) {
        e = stage("fit.txt", [&](const std::string& p) { return WriteTextReplacing(p, fitText); });
    }
    std::error_code ec;
    for (const std::string& name : written) {
        if (e.empty()) {
            fs::rename(dir + name + staged, dir + name, ec);
            e = ec ? "Cannot write " + dir + name + ": " + ec.message() : "";
        }
        fs::remove(dir + name + staged, ec); // a link of that name itself, never its target
    }
    if (e.empty() && fitText.empty() && fs::is_regular_file(fs::symlink_status(dir + "fit.txt", ec))) {
        fs::remove(dir + "fit.txt", ec); // a fit of an earlier report would be taken for one of these results
    }
    if (e.empty() && !picture && fs::is_regular_file(fs::symlink_status(dir + "power.png", ec))) {
        fs::remove(dir + "power.png", ec); // so would the picture of an earlier report
    }
    return e;
}

void Summarise(const std::string& dir, const TRun& run, const std::string& fitText, std::ostream& out) {
    out << "Days: " << run.Check.Days.size() << " (" << dir << "day_table.csv)\n";
    if (!run.Check.EnergyNote.empty()) {
        out << run.Check.EnergyNote << '\n' << run.Check.StampNote << '\n';
    }
    if (run.Check.TimeFindings.empty()) {
        out << "Time check: no fault of the clock found.\n";
    }
    for (const TTimeFinding& f : run.Check.TimeFindings) {
        out << "Time check: " << f.Text << '\n';
    }
    out << fitText;
}

int Fail(std::ostream& err, const std::string& message) {
    err << "sunvera-report: " << message << '\n';
    return ReportFailed;
}

} // namespace

int RunReport(const TReportRequest& q, std::ostream& out, std::ostream& err) {
    TStreamMessages messages(err);
    if (q.Picture && !DrawsPowerPicture()) {
        return Fail(err, NoPictureMessage);
    }
    if (!FileExist(q.PlantFile)) {
        return Fail(err, "Cannot open the plant file " + q.PlantFile + ".");
    }
    std::string dir;
    if (const std::string e = PrepareOutFolder(q, dir); !e.empty()) {
        return Fail(err, e);
    }
    // A file that is no plant file, or holds a refused value, is never read with defaults in its place.
    if (const std::string e = CheckPlantFile(q.PlantFile); !e.empty()) {
        return Fail(err, e);
    }
    TPlantDocument doc;
    doc.SaveResults = false; // the folder of the results is a private one that goes with the report
    doc.Options.LoadFromPVFile(q.PlantFile, messages);
    if (!q.Zone.empty()) {
        doc.Options.PVDataZone = q.Zone;
        LegacySettings(TimeBasisOf(0, false, q.Zone), doc.Options.PVDataTimeZone, doc.Options.PVDataDaylightSaving);
    }
    // The efficiency curves the plant file names are inputs too.
    const TOptions& o = doc.Options;
    if (const std::string e = ReplacedInput(dir, {o.UseModuleEfficiencyCurve ? o.ModuleEfficiencyCurvePath : "",
                                                  o.UseInverterEfficiencyCurve ? o.InverterEfficiencyCurvePath : ""});
        !e.empty()) {
        return Fail(err, e);
    }
    if (std::string e = ImportData(q, doc, err); !e.empty() || !(e = LoadEfficiencyCurves(doc, messages)).empty()) {
        return Fail(err, e);
    }
    const std::string plenwick = (q.ProgramDir.empty() ? ProgramFolder() : q.ProgramDir + "/") + "Plenwick";
    if (!FileExist(plenwick)) {
        return Fail(err, "Plenwick is not in the program folder: " + plenwick);
    }
    const TPrivateFolder folder;
    if (folder.Path().empty()) {
        return Fail(err, folder.Error());
    }
    TRun run = SimulateAndCheck(doc, plenwick, folder.Path(), doc.Options.PVPeakPower, doc.Options.LinkeTurbidity, err);
    if (!run.Error.empty()) {
        return Fail(err, run.Error);
    }
    const std::string fitText = q.Fit ? FitAndSimulateAgain(doc, plenwick, folder.Path(), run, err) : "";
    if (const std::string e = WriteOutputs(dir, doc, run, fitText, q.Picture, messages); !e.empty()) {
        return Fail(err, e);
    }
    Summarise(dir, run, fitText, out);
    return run.Check.TimeFindings.empty() ? ReportOK : ReportFindings;
}

} // namespace sunvera
