// The document's reading of Plenwick's results, the correction with measured GHI and the expected power.
#include "document/plantdocument.h"
#include "plenwick/job_format.h"

#include "expected.h"
#include "jobplant.h"

#include "My/files.h"
#include "My/format.h"

#include <cmath>
#include <utility>

namespace sunvera {

namespace {
constexpr std::uint32_t Red = 0x0000FF;
} // namespace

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

namespace {
// Plenwick's result files are the program's own: they are read as written, with no question to the
// user. Their records come in the order of the job (that of the own PV data, equal times included),
// so times that do not increase are sorted as the own PV data were; the load's warnings are kept.
class TResultQuestions final : public TDocumentQuestions {
public:
    bool AskDateTimeColumns(TCurve&, TArrOfInt&) override { return false; }
    TDateOrder AskDateOrder(const std::string&, const std::string&) override { return TDateOrder::Unknown; }
    std::int32_t AskValueColumn(TCurve& curve, std::int32_t) override { return curve.ValueColumn.front(); }
    bool AskDate(const std::string&, bool, TDateTime&) override { return false; }
    bool Confirm(const std::vector<TDocMessage>& before, const std::string&, const std::string&, bool) override {
        Warnings.insert(Warnings.end(), before.begin(), before.end());
        return true;
    }
    void Tell(const std::vector<TDocMessage>& before) override {
        Warnings.insert(Warnings.end(), before.begin(), before.end());
    }
    std::vector<TDocMessage> Warnings;
};
} // namespace

TResultsRead TPlantDocument::ReadSimulatedData(const std::string& folder) {
    TResultsRead read;
    TDocResult& r = read.Result;
    std::int32_t column = 2;
    TResultQuestions questions;
    const auto readResult = [&](TCurve& curve, const char* name) {
        TDocResult one = ImportFile(curve, folder + name, column, 0, questions);
        one.Messages.insert(one.Messages.begin(), questions.Warnings.begin(), questions.Warnings.end());
        questions.Warnings.clear();
        if (!one.OK) {
            one.Fail("The results of the job in " + folder + plenwick::JobFileName + " cannot be read: " + name +
                         " holds no readable time series.",
                     "Error");
        }
        r.Take(std::move(one));
        return r.OK;
    };
    // Plenwick writes UTC: a result file is read afresh in zone 0 without daylight saving.
    const auto readUTC = [&](TCurve& curve, const char* name) {
        curve.Init();
        curve.TimeZone = 0;
        curve.DaylightSaving = false;
        return readResult(curve, name);
    };
    // Results that cannot be read leave no expected power of an earlier job behind.
    const auto unreadable = [&] {
        SimulatedPVData.Init();
        Simulated = false;
        return read;
    };
    if (!readUTC(SimulatedPVPower, plenwick::PowerFileName)) {
        return unreadable();
    }
    SimulatedPVInsolationData.ShiftTimeToUTC = false;
    SimulatedPVInsolationData.DaylightSaving = false;
    if (!readResult(SimulatedPVInsolationData, plenwick::IrradianceFileName) || (GHICorrectionApplies() && !readUTC(SimulatedGHIDataLoaded, plenwick::GHIFileName))) {
        return unreadable();
    }
    TResultsRead derived = DeriveFromResults(folder);
    r.Take(std::move(derived.Result));
    read.GHIFactors = std::move(derived.GHIFactors);
    read.AveragingImpossible = derived.AveragingImpossible;
    return read;
}

TResultsRead TPlantDocument::DeriveFromResults(const std::string& folder) {
    TResultsRead read;
    SimulatedPVPower.Color = Red;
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
    SimulatedGHIData.Color = Red;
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
