// The report's answers to the document's questions: a remembered layout or the analysis, the default
// value column, the date from the file name, and whatever else the file does not tell as an error.
#include "report/reportimport.h"

#include "report/docmessages.h"

#include "layoutstore.h"

#include "My/files.h"
#include "My/importpreview.h"
#include "My/layouttext.h"
#include "My/loader.h"

#include <algorithm>
#include <ostream>

namespace sunvera {

namespace {

// Imports the own PV file and the optional weather files into the document with nobody there to
// ask. The document's loaders call back into TReportQuestions, which answers from a remembered
// layout or with a default, or refuses and leaves the reason in Error, while Notes gathers the
// messages. Report then turns both, with the loader's result, into lines on the error stream and
// one error text. ImportReportData loads the own PV data first, since the weather is matched
// against it, and stops at the first error.
class TReportQuestions final : public TDocumentQuestions {
public:
    TReportQuestions(std::string layout, bool fileUnitkW) : m_layout(std::move(layout)), m_fileUnitkW(fileUnitkW) {}

    std::optional<TImportLoad> ImportByPreview(TCurve& c, std::int32_t) override {
        if (m_layout.empty()) {
            return std::nullopt;
        }
        // Returned with Error set, this says that a layout was asked for and failed; nullopt above
        // says that none was asked for.
        TImportLoad failed;
        const std::optional<TStoredLayout> stored = TLayoutStore(SettingsFileName()).FindByName(m_layout);
        if (!stored) {
            Error = "No import layout is remembered under the name '" + m_layout + "' in " + SettingsFileName() + ".";
            return failed;
        }
        TImportPreview preview;
        if (!preview.Open(c.Path, c.TimeZone, c.DaylightSaving, c.TimeZoneName)) {
            Error = preview.Error().empty() ? "Cannot read " + c.Path + "." : preview.Error();
            return failed;
        }
        if (const std::string unreadable = ApplyLayoutText(stored->Text, preview); !unreadable.empty()) {
            Error = "The import layout '" + m_layout + "' cannot be read: " + unreadable;
            return failed;
        }
        // Set again after the layout is applied, so that the curve's time basis holds whatever the
        // layout text did to it. Problem() is asked only then.
        preview.SetTimeZone(c.TimeZone, c.DaylightSaving, c.TimeZoneName);
        if (!preview.Problem().empty()) {
            Error = "The import layout '" + m_layout + "' does not fit " + c.Path + ": " + preview.Problem();
            return failed;
        }
        return preview.Load(c, m_fileUnitkW);
    }
    bool AskDateTimeColumns(TCurve& c, TArrOfInt& newValueColumns) override {
        TDateTime found = 0;
        // Column 0 means not found. A missing date column is accepted when the file name holds a
        // date; a missing time column is not, and it is the one named when both are missing.
        if (c.TimeColumn == 0 || (c.DateColumn == 0 && !DateContained(NoExtender(FileName(c.Path)), found))) {
            Error = "The import finds no " + std::string(c.TimeColumn == 0 ? "time" : "date") + " column in " + c.Path +
                    "; remember a layout for it in Sunvera and give --layout NAME.";
            return false;
        }
        newValueColumns.assign(c.ValueColumn.begin(), c.ValueColumn.begin() + ValueColumns(c));
        return true;
    }
    TDateOrder AskDateOrder(const std::string& path, const std::string& example) override {
        Error = "The dates of " + path + " (such as " + example +
                ") do not tell whether the day or the month comes first; remember a layout for it in Sunvera "
                "and give --layout NAME.";
        return TDateOrder::Unknown;
    }
    // The plant file's column when it is a value column, else the import's default.
    std::int32_t AskValueColumn(TCurve& c, std::int32_t preselect) override {
        // Only the columns in use are searched, so a preselect found further back in the array
        // does not count. With no value column the range is empty and the first array element is
        // returned.
        const auto end = c.ValueColumn.begin() + ValueColumns(c);
        return std::find(c.ValueColumn.begin(), end, preselect) != end ? preselect : c.ValueColumn.front();
    }
    bool AskDate(const std::string& path, bool inName, TDateTime&) override {
        // A date in the name is accepted as it stands, without touching the date argument;
        // otherwise the import is refused.
        if (!inName) {
            Error = path + " holds times without dates and its name gives no date.";
        }
        return inName;
    }
    // The default answer, said on the error stream.
    bool Confirm(const std::vector<TDocMessage>& before, const std::string& question, const std::string& title,
                 bool defaultYes) override {
        for (const TDocMessage& m : before) {
            Notes.push_back(m.Title + ": " + m.Text);
        }
        Notes.push_back(title + ": " + question + (defaultYes ? " Yes" : " No"));
        return defaultYes;
    }
    void Tell(const std::vector<TDocMessage>& before) override {
        for (const TDocMessage& m : before) {
            Notes.push_back(m.Title + ": " + m.Text);
        }
    }

    std::string Error;
    std::vector<std::string> Notes;

private:
    static std::ptrdiff_t ValueColumns(const TCurve& c) {
        // Keeps the count within the array, as callers use it as an iterator offset: -1 gives 0,
        // and a count of 10 for an array of 8 gives 8.
        return std::min<std::ptrdiff_t>(std::max(c.NumberOfValueColumns, 0),
                                        static_cast<std::ptrdiff_t>(c.ValueColumn.size()));
    }
    std::string m_layout;
    bool m_fileUnitkW;
};

// Writes the notes and information of one step to err; returns the error text when the step failed.
std::string Report(const std::string& path, const TDocResult& r, const TReportQuestions& q, std::ostream& err) {
    for (const std::string& note : q.Notes) {
        err << OneLine(note) << '\n';
    }
    const TSaid said = Said(r);
    for (const std::string& line : said.Lines) {
        err << line << '\n';
    }
    // The reason left by a refused question is more exact than the loader's own error, so it goes
    // first; the general text is the last resort.
    std::string error = q.Error.empty() ? said.Error : q.Error;
    if (!r.OK && error.empty()) {
        error = "Cannot read " + path + ".";
    }
    // Only r.OK decides: after a successful load an error text is dropped, though the notes have
    // been written.
    return r.OK ? std::string() : error;
}

std::string ImportWeather(TWeather weather, const std::string& path, TPlantDocument& doc, std::ostream& err) {
    if (path.empty()) {
        return {};
    }
    if (!FileExist(path)) {
        return "Cannot open " + path + ".";
    }
    const TWeatherBinding set = doc.Weather(weather);
    set.Loaded.Init();
    // The path is set after Init, so that it holds whatever Init resets.
    set.Loaded.Path = set.Path = path;
    // The empty layout name makes ImportByPreview return nullopt, so a layout given for the own PV
    // file is not tried on weather files; the unit flag then has no effect.
    TReportQuestions questions("", false);
    const std::string e = Report(path, doc.LoadWeatherData(weather, questions), questions, err);
    if (!e.empty()) {
        return e;
    }
    const TMatchResult m = doc.MatchWeatherData(weather);
    // Weather from another period is no error: it is reported and the import goes on without it.
    if (m.Outcome == TMatchOutcome::NoOverlap) {
        err << path << " does not overlap the own PV data and is not used.\n";
    }
    return {};
}

} // namespace

std::string ImportReportData(const TReportFiles& files, TPlantDocument& doc, std::ostream& err) {
    if (!FileExist(files.OwnPV)) {
        return "Cannot open " + files.OwnPV + ".";
    }
    doc.OwnPVData.Init();
    doc.OwnPVData.Path = doc.Options.OwnPVDataPath = files.OwnPV;
    TReportQuestions questions(files.Layout, doc.Options.PVDataFileUnitkW);
    // Report takes the questions by reference and reads them in its body, after the load has run,
    // so it sees the notes and the error that the load left there.
    std::string e = Report(files.OwnPV, doc.LoadOwnPVData(questions), questions, err);
    if (e.empty()) {
        e = ImportWeather(TWeather::Temperature, files.Temperature, doc, err);
    }
    if (e.empty()) {
        e = ImportWeather(TWeather::WindSpeed, files.WindSpeed, doc, err);
    }
    if (e.empty()) {
        e = ImportWeather(TWeather::MeasuredGHI, files.GHI, doc, err);
    }
    return e;
}

} // namespace sunvera
