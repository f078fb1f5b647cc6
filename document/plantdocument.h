// The plant document: the settings, the six measured data sets, Plenwick's results and the expected
// power of one plant, and the operations on them. It shows nothing: every operation returns what it
// did, with the messages for the user in the order to show them, and asks what the files do not
// tell through TDocumentQuestions. The main window shows it; sunvera-report runs it without one.
#pragma once

#include "document/weather.h"
#include "options.h"

#include "My/curve.h"
#include "My/datetime.h"
#include "My/importpolicy.h"
#include "My/messages.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace sunvera {

struct TJobPlant;

// One message for the user: a box with its kind, text and title in the window, a line in the report.
using TDocMessage = sunvera::TMessage;

// What an operation did: OK, and the messages to show in this order; a failure carries its own.
using TDocResult = sunvera::TOutcome;

// Answers what a file does not tell: the window asks the user, the report answers from its command line.
class TDocumentQuestions : public sunvera::TImportQuestions {
public:
    // A reading of curve.Path that replaces the analysis (a remembered layout or the preview), or
    // nullopt for the analysis with its questions.
    virtual std::optional<sunvera::TImportLoad> ImportByPreview(sunvera::TCurve& curve, std::int32_t dataType) {
        (void)curve;
        (void)dataType;
        return std::nullopt;
    }
    // The value column among the first curve.NumberOfValueColumns of curve.ValueColumn, preselected
    // the file column preselect; 0 when none is chosen.
    virtual std::int32_t AskValueColumn(sunvera::TCurve& curve, std::int32_t preselect) = 0;
    // The day of a file whose lines hold times only; date comes preset (from the file name when
    // inName, else the day used last). False when cancelled or not answerable.
    virtual bool AskDate(const std::string& path, bool inName, sunvera::TDateTime& date) = 0;
    // A Yes/No question of the operation (such as sorting lines whose times do not increase). before holds
    // the operation's messages so far, to be shown first; the operation does not return them again.
    virtual bool Confirm(const std::vector<TDocMessage>& before, const std::string& question, const std::string& title,
                         bool defaultYes) = 0;
    // Shows the operation's messages so far, before it asks its next question; the operation does
    // not return them again.
    virtual void Tell(const std::vector<TDocMessage>& before) = 0;
};

// How a weather set's matching ended.
enum class TMatchOutcome {
    Skipped,   // nothing to match: the set or the own PV data hold no points
    NoOverlap, // the periods do not overlap: Used holds the series as read
    Matched    // Used holds the series' values at the own PV times
};

struct TMatchResult {
    TMatchOutcome Outcome = TMatchOutcome::Skipped;
    // The own PV data were emptied (a module temperature or GTI series without overlap).
    bool OwnPVRemoved = false;
    TDocResult Result;
};

// What reading Plenwick's results did: the result, the correction factors with measured GHI when they
// were applied, and whether the averaging over the measured GHI's steps could not be done (the caller
// switches the averaging off).
struct TResultsRead {
    TDocResult Result;
    std::optional<std::vector<double>> GHIFactors;
    bool AveragingImpossible = false;
};

// A data set as it stands: its curves as used and as read, the path of its file and whether the
// expected power is current; put back when a newly chosen file is refused or its import cancelled.
struct TDataSetKeep {
    sunvera::TCurve Used, Loaded;
    std::string Path;
    bool Simulated = false;
};

class TPlantDocument {
public:
    TOptions Options;

    // The own PV data in kW (UTC, gaps analysed), as used and as read.
    sunvera::TCurve OwnPVData, OwnPVDataLoaded;
    // The weather data sets, as read and as matched onto the own PV times.
    sunvera::TCurve TemperatureDataLoaded, TemperatureData;
    sunvera::TCurve WindSpeedDataLoaded, WindSpeedData;
    sunvera::TCurve MeasuredGHIDataLoaded, MeasuredGHIData;
    sunvera::TCurve ModuleTemperatureDataLoaded, ModuleTemperatureData;
    sunvera::TCurve GlobalTiltedIrradianceDataLoaded, GlobalTiltedIrradianceData;
    sunvera::TCurve InverterEfficiencyCurve, ModuleEfficiencyCurve;
    // Plenwick's results on the own PV times: the module-field power (kW), the plane irradiance and GHI
    // (W/m²; the GHI as read and as averaged over the measured GHI's steps), and the expected power (kW).
    sunvera::TCurve SimulatedPVPower, SimulatedPVInsolationData, SimulatedGHIDataLoaded, SimulatedGHIData;
    sunvera::TCurve SimulatedPVData;
    // The expected power was derived from results of the present data and settings.
    bool Simulated = false;
    // The expected power and the corrected irradiance are saved beside Plenwick's results.
    bool SaveResults = true;

    TPlantDocument() = default;
    TPlantDocument(const TPlantDocument&) = delete;
    TPlantDocument& operator=(const TPlantDocument&) = delete;

    TWeatherBinding Weather(TWeather weather);

    // Imports the data file path into curve: a reading offered by the questions, else the layout
    // analysis with its questions, the value column (defaultColumn preselected, updated to the one
    // chosen), the day of a file without dates and the load; then the load's warnings (one message titled
    // "Load <file>"), fewer than two points refused, times that do not increase sorted when the questions agree.
    // dataType 0 … 6 selects the remembered column meanings (1: own PV data, whose heading unit is compared with the
    // W/kW switch).
    TDocResult ImportFile(sunvera::TCurve& curve, std::string path, std::int32_t& defaultColumn, std::int32_t dataType,
                          TDocumentQuestions& questions);

    // Reads the own PV data file named by OwnPVData.Path with the plant's time settings, readies it
    // (kW, gaps) and keeps a copy as read. A refused file leaves both curves empty. No result is
    // current afterwards. The weather sets are matched by the caller (MatchWeatherData).
    TDocResult LoadOwnPVData(TDocumentQuestions& questions);
    // Reads a weather set's file (Loaded.Path) with its time settings; without own PV data Used takes
    // the series as read. A refused file empties the set.
    TDocResult LoadWeatherData(TWeather weather, TDocumentQuestions& questions);
    void EmptyWeatherData(TWeather weather);
    // The own PV data or a weather set as they stand, and putting them back as they were.
    TDataSetKeep KeepOwnPVData() const;
    void PutBackOwnPVData(TDataSetKeep kept);
    TDataSetKeep KeepWeatherData(TWeather weather);
    void PutBackWeatherData(TWeather weather, TDataSetKeep kept);
    // Matches a weather set onto the own PV times (see TMatchOutcome).
    TMatchResult MatchWeatherData(TWeather weather);
    // Matches every weather set that holds data again onto the own PV times, in the order of AllWeather
    // (after the own PV data were read or moved); a set without overlap may empty the own PV data, and
    // the sets after it are then skipped.
    std::vector<std::pair<TWeather, TMatchResult>> RematchWeather();
    // Whether another set than weather still replaces the constant field.
    bool ConstantReplaced(TConstantField field, TWeather except);

    // Reads the efficiency curve file the settings name into InverterEfficiencyCurve (x: power relative to
    // the inverter's maximum, y: %) or ModuleEfficiencyCurve (x: plane irradiance in W/m², y: %); a
    // failure carries the reader's message.
    TDocResult LoadInverterEfficiencyCurve();
    TDocResult LoadModuleEfficiencyCurve();

    // Writes the job for the own PV data and the matched weather to path (the plant from the settings,
    // or plant). A failure carries the writer's message.
    TDocResult WriteJob(const std::string& path);
    TDocResult WriteJob(const std::string& path, const TJobPlant& plant);

    // Reads "Output.txt", "PV_Irradiation.txt" and, with the correction by measured GHI, "GHI.txt" in
    // folder with ReadResultFile (document/plenwickresults; times that do not increase are sorted), then
    // DeriveFromResults. Results that cannot be read are an error naming the job; they empty the expected
    // power and leave the document not simulated.
    TResultsRead ReadSimulatedData(const std::string& folder);
    // With SimulatedPVPower, SimulatedPVInsolationData and (for the correction) SimulatedGHIDataLoaded
    // read: the correction with measured GHI when it is switched on and measured GHI is matched, then
    // the expected power (saved as "PV_Power_simulated.txt" in folder when SaveResults).
    TResultsRead DeriveFromResults(const std::string& folder);
    // DeriveFromResults without a window to ask: where the averaging over the measured GHI's steps
    // cannot be done, it is switched off (its message kept) and the expected power derived without it.
    TResultsRead DeriveSwitchingOffImpossibleAveraging(const std::string& folder);
    // The legend of the expected power: "Expected", with the correction by measured GHI and the inverter
    // limit when they apply ("Expected, corrected with measured GHI, clipped at 4.6 kW").
    std::string ExpectedLegend() const;
    // Whether the correction with measured GHI applies to the next results.
    bool GHICorrectionApplies() const;
    // What the heading of the own PV data file says against the W/kW switch set to kW (or W), as the
    // import says it; empty when the heading names no unit or agrees.
    std::string OwnPVUnitWarning(bool kW) const { return m_unitWarnings[kW ? 1 : 0]; }

private:
    // OwnPVUnitWarning for W and for kW, of the own PV data file read last.
    std::string m_unitWarnings[2];
    // The load's warnings (one message titled "Load <file>"), fewer than two points refused, times that
    // do not increase sorted when the questions agree; XMin and XMax set.
    // ImportFile's steps, the messages of the analysis told to feedback.
    TDocResult ImportAnalysed(sunvera::TCurve& curve, std::string path, std::int32_t& defaultColumn,
                              std::int32_t dataType, TDocumentQuestions& questions, sunvera::TFeedback& feedback);
    TDocResult FinishImport(sunvera::TCurve& curve, const sunvera::TImportLoad& load, TDocumentQuestions& questions);
    // SimulatedPVData := the expected power from the results and the efficiency settings, with the
    // GHI factors when given.
    void DeriveExpectedPower(const std::vector<double>* ghiFactors);
    // Gives the own PV times that a matched air temperature or wind speed does not cover no value
    // (the job takes the constant there) and says so in result when some days are not covered.
    void LeaveUncoveredToTheConstant(TWeather weather, TDocResult& result);
    // Averages the simulated GHI when asked and applies measured / simulated GHI to the irradiance.
    void CorrectWithMeasuredGHI(TResultsRead& read);
    // The curves of a weather set: as read and as matched onto the own PV times.
    std::pair<sunvera::TCurve*, sunvera::TCurve*> WeatherCurves(TWeather weather);
};

} // namespace sunvera
