// The job, Plenwick's results and the expected power of the report.
#include "report/simulation.h"
#include "plenwick/job_format.h"

#include "report/docmessages.h"
#include "report/plenwickrun.h"

#include "document/plantdocument.h"
#include "document/plenwickresults.h"
#include "expected.h"
#include "jobfile.h"
#include "jobplant.h"
#include "options.h"

#include "My/datetime.h"
#include "My/files.h"
#include "My/format.h"

#include <cmath>

namespace sunvera {

namespace {

// The plant of the settings with the peak power and turbidities of this run; the report reads no
// measured plane irradiance.
TJobPlant JobPlant(const TOptions& o, double peakPower, const std::array<double, 12>& turbidity) {
    TJobPlant plant = JobPlantOf(o);
    plant.PVPeakPower = peakPower;
    plant.UseGTI = false;
    plant.LinkeTurbidity = turbidity;
    return plant;
}

// The expected power from the results read into doc: the correction with measured GHI as the window
// applies it; an averaging the steps do not allow is switched off, as the window does, and said.
void Derive(TPlantDocument& doc, const std::string& folder, TExpected& r) {
    const TResultsRead read = doc.DeriveSwitchingOffImpossibleAveraging(folder);
    TSaid said = Said(read.Result);
    r.Warnings.insert(r.Warnings.end(), said.Lines.begin(), said.Lines.end());
    if (r.Error.empty()) {
        r.Error = said.Error;
    }
    if (!read.Result.OK && r.Error.empty()) {
        r.Error = "The expected power cannot be derived.";
    }
}

} // namespace

TExpected SimulateExpected(TPlantDocument& doc, const std::string& plenwick, const std::string& folder,
                           double peakPower, const std::array<double, 12>& turbidity) {
    TExpected r;
    const TDocResult job = doc.WriteJob(folder + plenwick::JobFileName, JobPlant(doc.Options, peakPower, turbidity));
    for (const TDocMessage& m : job.Messages) {
        r.Warnings.push_back(m.Title + ": " + OneLine(m.Text));
    }
    if (!job.OK) {
        r.Error = "The simulation job cannot be written.";
        return r;
    }
    r.Error = RunPlenwickOnce(plenwick, folder, SimulationTimeLimit(doc.OwnPVData.Count));
    if (r.Error.empty()) {
        r.Error = ReadResultFile(folder + plenwick::PowerFileName, doc.OwnPVData, doc.SimulatedPVPower);
    }
    if (r.Error.empty()) {
        r.Error = ReadResultFile(folder + plenwick::IrradianceFileName, doc.OwnPVData, doc.SimulatedPVInsolationData);
    }
    if (r.Error.empty() && doc.GHICorrectionApplies()) {
        r.Error = ReadResultFile(folder + plenwick::GHIFileName, doc.OwnPVData, doc.SimulatedGHIDataLoaded);
    }
    if (!r.Error.empty()) {
        return r;
    }
    Derive(doc, folder, r);
    if (r.Error.empty()) {
        r.Power = doc.SimulatedPVData;
    }
    return r;
}

} // namespace sunvera
