// The document's reading of Plenwick's results, the correction with measured GHI and the expected power.
#include "document/plantdocument.h"
#include "document/plenwickresults.h"
#include "plenwick/job_format.h"

#include "expected.h"
#include "jobplant.h"

#include "My/files.h"
#include "My/format.h"
#include "My/seriescolors.h"

#include <cmath>
#include <utility>

using namespace sunvera;

namespace sunvera {

bool TPlantDocument::GHICorrectionApplies() const {
    return Options.CorrectWithMeasuredGHIData && MeasuredGHIData.Count > 1;
}

std::string TPlantDocument::ExpectedLegend() const {
    std::string text = "Expected";
    if (Options.CorrectWithMeasuredGHIData && MeasuredGHIData.Count > 0) {
        text += ", corrected with measured GHI";
    }
    if (Options.MaxInverterPower > 0) {
        // To 0.01 kW, without trailing zeros, with the program's decimal separator.
        text += ", clipped at " + FormatGeneral(std::round(Options.MaxInverterPower * 100) / 100) + " kW";
    }
    return text;
}

// Results that cannot be read are an error naming the job; they leave no expected power of an earlier job
// behind.
TResultsRead TPlantDocument::ReadSimulatedData(const std::string& folder) {
    TResultsRead read;
    TDocResult& r = read.Result;
    const auto readResult = [&](TCurve& curve, const char* name) {
        const std::string error = ReadResultFile(folder + name, curve);
        if (!error.empty()) {
            r.Fail(error, "Error");
            r.Fail("The results of the job in " + folder + plenwick::JobFileName + " cannot be read: " + name +
                       " holds no readable time series.",
                   "Error");
        }
        return error.empty();
    };
    if (!readResult(SimulatedPVPower, plenwick::PowerFileName) ||
        !readResult(SimulatedPVInsolationData, plenwick::IrradianceFileName) ||
        (GHICorrectionApplies() && !readResult(SimulatedGHIDataLoaded, plenwick::GHIFileName))) {
        SimulatedPVData.Init();
        Simulated = false;
        return read;
    }
    TResultsRead derived = DeriveFromResults(folder);
    r.Take(std::move(derived.Result));
    read.GHIFactors = std::move(derived.GHIFactors);
    read.AveragingImpossible = derived.AveragingImpossible;
    return read;
}

TResultsRead TPlantDocument::DeriveFromResults(const std::string& folder) {
    TResultsRead read;
    SimulatedPVPower.Color = seriescolor::ExpectedPower;
    if (GHICorrectionApplies()) {
        CorrectWithMeasuredGHI(read);
        if (!read.Result.OK) {
            return read;
        }
    }
    DeriveExpectedPower(read.GHIFactors ? &*read.GHIFactors : nullptr);
    if (SaveResults) {
        // The expected power stands when its copy cannot be saved: the writer's message is said.
        TMessageLog log;
        (void)SimulatedPVData.SaveToFile(folder + "PV_Power_simulated.txt", log);
        read.Result.Take(OutcomeOf(true, log));
    }
    return read;
}

TResultsRead TPlantDocument::DeriveSwitchingOffImpossibleAveraging(const std::string& folder) {
    TResultsRead read = DeriveFromResults(folder);
    if (read.AveragingImpossible) {
        Options.AverageGHITimeIntervals = false;
        TResultsRead again = DeriveFromResults(folder);
        read.Result.OK = true;
        read.Result.Take(std::move(again.Result));
        read.GHIFactors = std::move(again.GHIFactors);
    }
    return read;
}

// Scales the simulated plane irradiance by measured / simulated GHI and saves it beside the irradiance
// file; measured GHI at other times than the simulation's is reported and not used.
void TPlantDocument::CorrectWithMeasuredGHI(TResultsRead& read) {
    TDocResult& r = read.Result;
    SimulatedGHIDataLoaded.SetXMinMax();
    if (Options.AverageGHITimeIntervals) {
        if (OwnPVData.DXMain >= MeasuredGHIDataLoaded.DXMain) {
            r.Info("Measured GHI data time steps: " + TimeIntervalToStr(MeasuredGHIDataLoaded.DXMain) + "\r\r" +
                       "Simulated GHI data time steps: " + TimeIntervalToStr(OwnPVData.DXMain) + "\r\r\r" +
                       "Averaging simulated GHI data over smaller intervals not possible.",
                   "Information");
            r.OK = false;
            read.AveragingImpossible = true;
            return;
        }
        const std::string problem = SimulatedGHIData.AverageFrom(SimulatedGHIDataLoaded, MeasuredGHIDataLoaded);
        if (!problem.empty()) {
            r.Fail("Averaging simulated GHI data with time steps of measured GHI data.\r\r" + problem,
                   "Error in LoadSimulatedData");
            return;
        }
    } else {
        SimulatedGHIData.Assign(SimulatedGHIDataLoaded);
    }
    SimulatedGHIData.Color = seriescolor::ExpectedPower;
    SimulatedGHIData.SetYMinMax();
    read.GHIFactors = GHICorrectionFactors(MeasuredGHIData, SimulatedGHIData, SimulatedPVInsolationData);
    if (!read.GHIFactors) {
        r.Info("The measured GHI data do not match the simulated time points.\r\rThe correction with measured "
               "GHI is not applied.",
               "Information");
        return;
    }
    ApplyFactors(SimulatedPVInsolationData, *read.GHIFactors);
    if (SaveResults) {
        SimulatedPVInsolationData.SaveFormatUsesTime = true;
        // The corrected irradiance stands when its copy cannot be saved: the writer's message is said.
        TMessageLog log;
        (void)SimulatedPVInsolationData.SaveToFile(NoExtender(SimulatedPVInsolationData.Path) + "_GHI_corrected.txt",
                                                   log);
        r.Take(OutcomeOf(true, log));
    }
}

void TPlantDocument::DeriveExpectedPower(const std::vector<double>* ghiFactors) {
    SimulatedPVData.Assign(SimulatedPVPower);
    ::DeriveExpectedPower(SimulatedPVPower, SimulatedPVInsolationData, ModuleEfficiencyCurve, InverterEfficiencyCurve,
                          ExpectedPowerSettingsOf(Options), ghiFactors, SimulatedPVData);
    SimulatedPVData.SaveFormatUsesTime = true;
}

} // namespace sunvera
