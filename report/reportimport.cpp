// The report's import: analysis or remembered layout, value column, date from the file name, load.
#include "report/reportimport.h"

#include "expected.h"
#include "layoutstore.h"

#include "My/files.h"
#include "My/importpolicy.h"
#include "My/importpreview.h"
#include "My/layouttext.h"
#include "My/loader.h"

#include <algorithm>

namespace {

// Answers what the analysis leaves open from what the file and its name tell; anything else is an error.
class TReportQuestions : public TImportQuestions {
public:
    bool AskDateTimeColumns(TCurve& c, TArrOfInt& newValueColumns) override {
        TDateTime found = 0;
        if (c.TimeColumn == 0 || (c.DateColumn == 0 && !DateContained(NoExtender(FileName(c.Path)), found))) {
            Error = "The import finds no " + std::string(c.TimeColumn == 0 ? "time" : "date") + " column in " + c.Path +
                    "; remember a layout for it in Sunvera and give --layout NAME.";
            return false;
        }
        const auto n = std::min<std::size_t>(c.ValueColumn.size(), std::max(c.NumberOfValueColumns, 0));
        newValueColumns.assign(c.ValueColumn.begin(), c.ValueColumn.begin() + static_cast<std::ptrdiff_t>(n));
        return true;
    }
    TDateOrder AskDateOrder(const std::string& path, const std::string& example) override {
        Error = "The dates of " + path + " (such as " + example +
                ") do not tell whether the day or the month comes first; remember a layout for it in Sunvera "
                "and give --layout NAME.";
        return TDateOrder::Unknown;
    }
    std::string Error;
};

// The import policy with its analysis; the load's result, or the error in r.
TImportLoad LoadAnalysed(const TSeriesFile& file, TCurve& c, TSeriesImport& r) {
    TReportQuestions questions;
    const TImportLayout layout = AnalyzeImport(c, questions);
    TImportLoad failed;
    if (layout.Status != 0) {
        r.Error = questions.Error.empty() ? "Cannot read " + file.Path + "." : questions.Error;
        return failed;
    }
    if (c.NumberOfValueColumns == 0 || c.ValueColumn.empty()) {
        r.Error = "No column with values is found in " + file.Path + ".";
        return failed;
    }
    const auto values =
        c.ValueColumn.begin() +
        std::min<std::ptrdiff_t>(c.NumberOfValueColumns, static_cast<std::ptrdiff_t>(c.ValueColumn.size()));
    const bool known = std::find(c.ValueColumn.begin(), values, file.Column) != values;
    c.YColumn = known ? file.Column : layout.Table ? layout.Layout.DefaultValueColumn : c.ValueColumn.front();
    if (!c.UseDate && c.DayColumn < 1) {
        TDateTime found = 0;
        if (!DateContained(NoExtender(FileName(c.Path)), found)) {
            r.Error = file.Path + " holds times without dates and its name gives no date.";
            return failed;
        }
        c.UseDate = true;
        c.DateToAdd = found;
    }
    TImportLoad load = LoadImport(c, layout);
    if (load.Status == 0 && file.OwnPV) {
        const std::string unit = UnitDisagreement(layout, c.YColumn, file.FileUnitkW);
        if (!unit.empty()) {
            load.Warnings.push_back(unit);
        }
    }
    return load;
}

// The load with the layout remembered under file.Layout, in the time settings of file.
TImportLoad LoadWithLayout(const TSeriesFile& file, TCurve& c, TSeriesImport& r) {
    TImportLoad failed;
    const std::optional<TStoredLayout> stored = TLayoutStore(SettingsFileName()).FindByName(file.Layout);
    if (!stored) {
        r.Error = "No import layout is remembered under the name '" + file.Layout + "' in " + SettingsFileName() + ".";
        return failed;
    }
    const TLayoutText text = LayoutFromText(stored->Text);
    if (!text.OK) {
        r.Error = "The import layout '" + file.Layout + "' cannot be read: " + text.Error;
        return failed;
    }
    TImportPreview preview;
    if (!preview.Open(file.Path, file.TimeZone, file.DaylightSaving)) {
        r.Error = preview.Error().empty() ? "Cannot read " + file.Path + "." : preview.Error();
        return failed;
    }
    preview.Take(text.Choices);
    preview.SetTimeZone(file.TimeZone, file.DaylightSaving);
    if (!preview.Problem().empty()) {
        r.Error = "The import layout '" + file.Layout + "' does not fit " + file.Path + ": " + preview.Problem();
        return failed;
    }
    return preview.Load(c, file.FileUnitkW);
}

} // namespace

TSeriesImport ImportSeries(const TSeriesFile& file, TCurve& c) {
    TSeriesImport r;
    c.Init();
    c.Path = file.Path;
    c.TimeZone = file.TimeZone;
    c.DaylightSaving = file.DaylightSaving;
    c.ShiftTimeToUTC = true;
    c.MinTimeSteps = file.MinTimeSteps;
    if (!FileExist(file.Path)) {
        r.Error = "Cannot open " + file.Path + ".";
        return r;
    }
    const TImportLoad load = file.Layout.empty() ? LoadAnalysed(file, c, r) : LoadWithLayout(file, c, r);
    if (!r.Error.empty()) {
        return r;
    }
    r.Warnings = load.Warnings;
    if (load.Status != 0) {
        r.Error = "Cannot read " + file.Path + ".";
        return r;
    }
    if (c.Count < 2) {
        r.Error = "Less than two items found in file " + file.Path + ".";
        return r;
    }
    if (!TimesIncrease(c)) {
        r.Warnings.push_back("The times in " + file.Path + " are not continuously increasing; the lines are sorted.");
        c.Sort();
    }
    c.SetXMinMax();
    if (file.OwnPV) {
        PrepareOwnPVData(c, file.FileUnitkW);
        c.SetXMinMax();
    }
    return r;
}

bool MatchOnto(const TCurve& loaded, const TCurve& own, TCurve& matched) {
    matched.Init();
    if (loaded.Count < 1 || own.Count < 1 || !PeriodsOverlap(loaded, own)) {
        return false;
    }
    ResampleOnto(loaded, own, matched);
    return true;
}
