// The document's data sets: the own PV data and the weather read with their time settings, the
// weather matched onto the own PV times, and the job for Plenwick.
#include "document/plantdocument.h"

#include "expected.h"
#include "jobfile.h"
#include "jobplant.h"

#include "My/seriescolors.h"

#include <cmath>
#include <limits>
#include <set>
#include <utility>

using namespace sunvera;

namespace sunvera {

namespace {

// The traits of the weather sets, in the order of TWeather.
using F = TConstantField;
// Weather indexes this table with the numeric value of TWeather, so a new set needs its row at the
// same place as in the enum. A row out of order would give a set the column type and messages of
// another.
constexpr TWeatherTraits WeatherTraits[] = {
    {2, seriescolor::WeatherAsRead, "No time overlap between temperature data and own PV data", F::Temperature,
     F::Temperature, false},
    {3, seriescolor::WeatherAsRead, "No time overlap between wind speed data and own PV data", F::WindSpeed,
     F::WindSpeed, false},
    {4, seriescolor::WeatherAsRead, "No time overlap between Insolation data and own PV data", F::None, F::None, false},
    {5, seriescolor::ModuleTemperatureRead, "No time overlap between measured module temperature data and own PV data",
     F::Temperature, F::Temperature, true},
    {6, seriescolor::TiltedIrradianceRead,
     "No time overlap between measured global tilted irradiance data and own PV data", F::None, F::Temperature, true},
};

// The options come by non-const reference because the result is also written through:
// PutBackWeatherData sets the path in the options by way of the binding.
TWeatherFile WeatherFileOf(TOptions& o, TWeather weather) {
    switch (weather) {
    case TWeather::Temperature:
        return {o.TemperatureDataPath, o.TemperatureDataColumn, o.TemperatureDataTimeZone,
                o.TemperatureDataDaylightSaving, o.TemperatureDataZone};
    case TWeather::WindSpeed:
        return {o.WindSpeedDataPath, o.WindSpeedDataColumn, o.WindSpeedDataTimeZone, o.WindSpeedDataDaylightSaving,
                o.WindSpeedDataZone};
    case TWeather::MeasuredGHI:
        return {o.MeasuredGHIDataPath, o.MeasuredGHIDataColumn, o.MeasuredGHIDataTimeZone,
                o.MeasuredGHIDataDaylightSaving, o.MeasuredGHIDataZone};
    case TWeather::ModuleTemperature:
        return {o.ModuleTemperatureDataPath, o.ModuleTemperatureDataColumn, o.ModuleTemperatureDataTimeZone,
                o.ModuleTemperatureDataDaylightSaving, o.ModuleTemperatureDataZone};
    case TWeather::GlobalTiltedIrradiance:
        break;
    }
    // Stands after the switch so that the function returns on every path.
    return {o.GlobalTiltedIrradianceDataPath, o.GlobalTiltedIrradianceDataColumn, o.GlobalTiltedIrradianceDataTimeZone,
            o.GlobalTiltedIrradianceDataDaylightSaving, o.GlobalTiltedIrradianceDataZone};
}

} // namespace

// The first curve is the series as read, the second the one in use, matched onto the own PV times.
// Callers rely on this order.
std::pair<TCurve*, TCurve*> TPlantDocument::WeatherCurves(TWeather weather) {
    switch (weather) {
    case TWeather::Temperature:
        return {&TemperatureDataLoaded, &TemperatureData};
    case TWeather::WindSpeed:
        return {&WindSpeedDataLoaded, &WindSpeedData};
    case TWeather::MeasuredGHI:
        return {&MeasuredGHIDataLoaded, &MeasuredGHIData};
    case TWeather::ModuleTemperature:
        return {&ModuleTemperatureDataLoaded, &ModuleTemperatureData};
    case TWeather::GlobalTiltedIrradiance:
        break;
    }
    return {&GlobalTiltedIrradianceDataLoaded, &GlobalTiltedIrradianceData};
}

// Brings together a set's fixed traits, its options and its two curves, so that loading, matching
// and keeping need no code per set. The curves are the document's own: a change through the
// binding changes the document.
TWeatherBinding TPlantDocument::Weather(TWeather weather) {
    const auto [loaded, used] = WeatherCurves(weather);
    return {WeatherTraits[static_cast<std::size_t>(weather)], WeatherFileOf(Options, weather), *loaded, *used};
}

// The path is taken from the curve, not from the options, so it must be in OwnPVData.Path before
// the call.
TDocResult TPlantDocument::LoadOwnPVData(TDocumentQuestions& questions) {
    TCurve& pv = OwnPVData;
    pv.TimeZone = Options.PVDataTimeZone;
    pv.DaylightSaving = Options.PVDataDaylightSaving;
    pv.TimeZoneName = Options.PVDataZone;
    pv.IgnoreStampOffsets = Options.PVDataIgnoreStampOffsets;
    // The time settings must be in the curve before ImportFile, which reads the points with them.
    pv.ShiftTimeToUTC = true;
    pv.MinTimeSteps = Options.MinTimeSteps;
    // Lowered before reading, so the earlier simulation no longer counts even if the file is
    // refused.
    Simulated = false;
    TDocResult r = ImportFile(pv, pv.Path, Options.OwnPVDataColumn, 1, questions);
    if (!r.OK) {
        // No points of the file before may reach a simulation.
        pv.Init();
        OwnPVDataLoaded.Init();
        return r;
    }
    // The preparation comes before the copy, so OwnPVDataLoaded holds the points in the same
    // prepared form.
    PrepareOwnPVData(pv, Options.PVDataFileUnitkW);
    OwnPVDataLoaded.Assign(pv);
    return r;
}

// As with the own PV data, the path must already be in the loaded curve. A refused file empties
// both curves of the set.
TDocResult TPlantDocument::LoadWeatherData(TWeather weather, TDocumentQuestions& questions) {
    const TWeatherBinding set = Weather(weather);
    set.Loaded.TimeZone = set.TimeZone;
    set.Loaded.DaylightSaving = set.DaylightSaving;
    set.Loaded.TimeZoneName = set.Zone;
    set.Loaded.ShiftTimeToUTC = true;
    TDocResult r = ImportFile(set.Loaded, set.Loaded.Path, set.Column, set.DataType, questions);
    if (!r.OK) {
        EmptyWeatherData(weather);
        return r;
    }
    if (weather == TWeather::MeasuredGHI) {
        set.Loaded.AnalyzeDataHoles();
    }
    set.Loaded.Color = set.LoadedColor;
    // Without own PV data there are no times to match onto, so the series is used as read.
    // Otherwise the curve in use still holds its former points until MatchWeatherData is called.
    if (OwnPVData.Count < 1) {
        set.Used.Assign(set.Loaded);
    }
    return r;
}

// A weather set whose file was refused holds no points: the next simulation takes the plant's constant
// instead of the series before.
void TPlantDocument::EmptyWeatherData(TWeather weather) {
    const TWeatherBinding set = Weather(weather);
    set.Loaded.Init();
    set.Used.Init();
}

// Keeps full copies of both curves together with the path and the simulated state, so that a
// failed or declined change can be taken back as a whole by PutBackOwnPVData.
TDataSetKeep TPlantDocument::KeepOwnPVData() const {
    return {OwnPVData, OwnPVDataLoaded, Options.OwnPVDataPath, Simulated};
}

void TPlantDocument::PutBackOwnPVData(TDataSetKeep kept) {
    OwnPVData = std::move(kept.Used);
    OwnPVDataLoaded = std::move(kept.Loaded);
    // The path goes back with the curves; otherwise the options would name a file the points do
    // not come from.
    Options.OwnPVDataPath = std::move(kept.Path);
    Simulated = kept.Simulated;
}

TDataSetKeep TPlantDocument::KeepWeatherData(TWeather weather) {
    const TWeatherBinding set = Weather(weather);
    return {set.Used, set.Loaded, set.Path, Simulated};
}

void TPlantDocument::PutBackWeatherData(TWeather weather, TDataSetKeep kept) {
    const TWeatherBinding set = Weather(weather);
    set.Used = std::move(kept.Used);
    set.Loaded = std::move(kept.Loaded);
    set.Path = std::move(kept.Path);
    Simulated = kept.Simulated;
}

// Tells whether some weather set other than except stands in for the constant. With the air
// temperature excepted, a matched module temperature still gives true for the temperature field. A
// set without points or not marked OK does not count.
bool TPlantDocument::ConstantReplaced(TConstantField field, TWeather except) {
    for (const TWeather other : AllWeather) {
        const TWeatherBinding o = Weather(other);
        if (other != except && o.Used.Count > 0 && o.Used.OK && (o.LoadedField == field || o.MatchedField == field)) {
            return true;
        }
    }
    return false;
}

TMatchResult TPlantDocument::MatchWeatherData(TWeather weather) {
    const TWeatherBinding set = Weather(weather);
    TMatchResult m;
    // Lowered first, so that a set with nothing to match onto, or nothing to match, is not left
    // marked as usable from an earlier match.
    set.Used.OK = false;
    if (set.Loaded.Count < 1 || OwnPVData.Count < 1) {
        return m;
    }
    if (!PeriodsOverlap(set.Loaded, OwnPVData)) {
        m.Outcome = TMatchOutcome::NoOverlap;
        m.Result.Info(set.NoOverlapMessage, "Information");
        set.Used.Init();
        // Without a common period the series is kept as read, on its own times.
        set.Used.Assign(set.Loaded);
        // For sets with this trait the new series stays and the own PV data give way. In
        // RematchWeather the sets that follow then find no own PV data and are not matched.
        if (set.RemovesOwnPVData) {
            OwnPVData.Init();
            m.OwnPVRemoved = true;
        }
        return m;
    }
    m.Outcome = TMatchOutcome::Matched;
    // Resampled from the series as read, not from the last match, so repeated matching does not
    // add up losses.
    ResampleOnto(set.Loaded, OwnPVData, set.Used);
    set.Used.OK = true;
    if (weather == TWeather::Temperature || weather == TWeather::WindSpeed) {
        LeaveUncoveredToTheConstant(weather, m.Result);
    }
    return m;
}

std::vector<std::pair<TWeather, TMatchResult>> TPlantDocument::RematchWeather() {
    std::vector<std::pair<TWeather, TMatchResult>> results;
    for (const TWeather weather : AllWeather) {
        // A set with no points in use is passed over, so a series loaded for the first time beside
        // own PV data needs a direct call of MatchWeatherData.
        if (Weather(weather).Used.Count >= 1) {
            results.emplace_back(weather, MatchWeatherData(weather));
        }
    }
    return results;
}

// Own PV times on UTC days the series does not reach get no value (NaN), so that the job takes the
// plant's constant there instead of the series' first or last value held for days (within the days
// it reaches, its last value is still held); a partial cover is said.
void TPlantDocument::LeaveUncoveredToTheConstant(TWeather weather, TDocResult& result) {
    const TWeatherBinding set = Weather(weather);
    std::set<long> days, covered;
    for (std::int32_t i = 0; i < set.Used.Count; ++i) {
        TCurveItem& p = set.Used.Item[static_cast<std::size_t>(i)];
        const long day = static_cast<long>(std::floor(p.X));
        days.insert(day);
        // Whole days are compared: a series from 45000.6 to 45002.3 covers days 45000 to 45002, so
        // 45000.1 keeps its value and 45003.0 becomes NaN. Just the two ends count; a day in a gap
        // between them is covered.
        if (day < std::floor(set.Loaded.XMin) || day > std::floor(set.Loaded.XMax)) {
            p.Y = std::numeric_limits<double>::quiet_NaN();
        } else {
            covered.insert(day);
        }
    }
    // Both sets hold distinct days, so the sizes give the numbers for the message, such as 3 of 4.
    // With full cover nothing is said.
    if (covered.size() < days.size()) {
        const bool temperature = weather == TWeather::Temperature;
        result.Info(std::string(temperature ? "The air temperature" : "The wind speed") + " data cover " +
                        std::to_string(covered.size()) + " of " + std::to_string(days.size()) +
                        " days of the own PV data; the constant " + (temperature ? "air temperature" : "wind speed") +
                        " of the panel is used for the rest.",
                    "Information");
    }
}

namespace {
TDocResult LoadEfficiency(TCurve& curve, const std::string& path) {
    TMessageLog log;
    // Emptied before reading, so that a failed read does not leave the curve of the file before.
    curve.Init();
    // LoadFromFile returns 0 on success.
    const bool read = curve.LoadFromFile(path, 2, log) == 0;
    return OutcomeOf(read, log);
}
} // namespace

TDocResult TPlantDocument::LoadInverterEfficiencyCurve() {
    return LoadEfficiency(InverterEfficiencyCurve, Options.InverterEfficiencyCurvePath);
}

TDocResult TPlantDocument::LoadModuleEfficiencyCurve() {
    return LoadEfficiency(ModuleEfficiencyCurve, Options.ModuleEfficiencyCurvePath);
}

TDocResult TPlantDocument::WriteJob(const std::string& path) {
    // Takes the plant from the present options; the other overload lets the caller write the same
    // series with a plant of its own.
    return WriteJob(path, JobPlantOf(Options));
}

TDocResult TPlantDocument::WriteJob(const std::string& path, const TJobPlant& plant) {
    // Whether a constant is used is decided from the curve in use, the curve as read and the own
    // PV data together, so the matching must be done before the job is written.
    const bool constantTemperature = UseConstant(TemperatureData, TemperatureDataLoaded, OwnPVData);
    const bool constantWindSpeed = UseConstant(WindSpeedData, WindSpeedDataLoaded, OwnPVData);
    const TJobSeries series{OwnPVData,           TemperatureData, TemperatureDataLoaded, WindSpeedData,
                            WindSpeedDataLoaded, MeasuredGHIData, ModuleTemperatureData, GlobalTiltedIrradianceData};
    TMessageLog log;
    const bool written = WriteJobFile(path, plant, series, constantTemperature, constantWindSpeed, log);
    return OutcomeOf(written, log);
}

} // namespace sunvera
