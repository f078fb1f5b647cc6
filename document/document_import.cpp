// The document's import of one data file: the reading offered by the questions or the layout analysis,
// the value column, the day of a file without dates, the load and its finish.
#include "document/plantdocument.h"

#include "My/files.h"
#include "My/loader.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace sunvera {

namespace {

// The questions of one import and the messages told on the way: before each question the messages so
// far go to the caller's questions, in the order they arose; the rest are returned with the result.
class TImportConversation final : public TDocumentQuestions, public TFeedback {
public:
    explicit TImportConversation(TDocumentQuestions& questions) : m_questions(questions) {}

    void Show(TMessageKind kind, const std::string& text, const std::string& title) override {
        m_told.push_back({kind, text, title});
    }
    bool Ask(const std::string& question, const std::string& title, bool defaultYes) override {
        return Confirm({}, question, title, defaultYes);
    }
    std::optional<TImportLoad> ImportByPreview(TCurve& curve, std::int32_t dataType) override {
        TellSoFar();
        return m_questions.ImportByPreview(curve, dataType);
    }
    bool AskDateTimeColumns(TCurve& curve, TArrOfInt& newValueColumns) override {
        TellSoFar();
        return m_questions.AskDateTimeColumns(curve, newValueColumns);
    }
    TDateOrder AskDateOrder(const std::string& path, const std::string& example) override {
        TellSoFar();
        return m_questions.AskDateOrder(path, example);
    }
    std::int32_t AskValueColumn(TCurve& curve, std::int32_t preselect) override {
        TellSoFar();
        return m_questions.AskValueColumn(curve, preselect);
    }
    bool AskDate(const std::string& path, bool inName, TDateTime& date) override {
        TellSoFar();
        return m_questions.AskDate(path, inName, date);
    }
    bool Confirm(const std::vector<TDocMessage>& before, const std::string& question, const std::string& title,
                 bool defaultYes) override {
        TMessages all = Untold();
        all.insert(all.end(), before.begin(), before.end());
        return m_questions.Confirm(all, question, title, defaultYes);
    }
    void Tell(const std::vector<TDocMessage>& before) override {
        m_told.insert(m_told.end(), before.begin(), before.end());
    }
    // The messages not yet handed over; they are handed over now.
    TMessages Untold() { return std::exchange(m_told, {}); }

private:
    void TellSoFar() {
        if (!m_told.empty()) {
            m_questions.Tell(Untold());
        }
    }

    TDocumentQuestions& m_questions;
    TMessages m_told;
};

// The value column of curve into curve.YColumn: of several the one the questions choose (defaultColumn
// preselected, or the layout's when the table reading does not know it), updated to the choice. False
// when the question was cancelled or had no answer.
bool ChooseValueColumn(TCurve& curve, const TImportLayout& layout, std::int32_t& defaultColumn,
                       TDocumentQuestions& questions) {
    if (curve.NumberOfValueColumns <= 1) {
        curve.YColumn = curve.ValueColumn.front();
        return true;
    }
    const bool known =
        std::find(curve.ValueColumn.begin(), curve.ValueColumn.end(), defaultColumn) != curve.ValueColumn.end();
    curve.YColumn =
        questions.AskValueColumn(curve, layout.Table && !known ? DefaultValueColumn(layout) : defaultColumn);
    if (curve.YColumn == 0) {
        return false;
    }
    defaultColumn = curve.YColumn;
    return true;
}

// The day of a file whose lines hold times only: the one in its name, else day (the day used last), as the
// questions confirm it; day becomes the one chosen. False when the question was cancelled.
bool ChooseDayOfFile(TCurve& curve, TDateTime& day, TDocumentQuestions& questions) {
    TDateTime found = 0;
    const bool inName =
        DateContained(NoExtender(FileName(curve.Path)), found) || DateContained(NoExtender(curve.Path), found);
    if (inName) {
        day = found;
    }
    TDateTime date = day;
    if (!questions.AskDate(curve.Path, inName, date)) {
        return false;
    }
    day = std::floor(date);
    curve.UseDate = true;
    curve.DateToAdd = day;
    return true;
}

// A refused step: nothing is read, no message of its own (the question was answered with Cancel).
TDocResult Refused(TCurve& curve) {
    curve.Init();
    TDocResult r;
    r.OK = false;
    return r;
}

} // namespace

TDocResult TPlantDocument::ImportFile(TCurve& curve, std::string path, std::int32_t& defaultColumn,
                                      std::int32_t dataType, TDocumentQuestions& questions) {
    TImportConversation conversation(questions);
    TDocResult r = ImportAnalysed(curve, std::move(path), defaultColumn, dataType, conversation, conversation);
    TMessages told = conversation.Untold();
    r.Messages.insert(r.Messages.begin(), told.begin(), told.end());
    return r;
}

TDocResult TPlantDocument::ImportAnalysed(TCurve& curve, std::string path, std::int32_t& defaultColumn,
                                          std::int32_t dataType, TDocumentQuestions& questions, TFeedback& feedback) {
    curve.Path = std::move(path);
    if (dataType == 1) {
        m_unitWarnings[0].clear();
        m_unitWarnings[1].clear();
    }
    if (const std::optional<TImportLoad> previewed = questions.ImportByPreview(curve, dataType)) {
        return FinishImport(curve, *previewed, questions);
    }
    TDocResult r;
    const TImportLayout layout = AnalyzeImport(curve, questions, feedback);
    if (layout.Status != 0) {
        r.OK = false;
        return r;
    }
    if (curve.NumberOfValueColumns == 0 || curve.ValueColumn.empty()) {
        r.Fail("No column with values was found.", "Load " + curve.Path);
        return r;
    }
    if (!ChooseValueColumn(curve, layout, defaultColumn, questions) ||
        (!curve.UseDate && curve.DayColumn < 1 && !ChooseDayOfFile(curve, Options.OwnPVDate, questions))) {
        return Refused(curve);
    }
    TImportLoad load = LoadImport(curve, layout);
    if (load.Status == 0 && dataType == 1) {
        m_unitWarnings[0] = UnitDisagreement(layout, curve.YColumn, false);
        m_unitWarnings[1] = UnitDisagreement(layout, curve.YColumn, true);
        const std::string& unit = m_unitWarnings[Options.PVDataFileUnitkW ? 1 : 0];
        if (!unit.empty()) {
            load.Warnings.push_back(unit);
        }
    }
    return FinishImport(curve, load, questions);
}

TDocResult TPlantDocument::FinishImport(TCurve& curve, const TImportLoad& load, TDocumentQuestions& questions) {
    TDocResult r;
    if (load.Status != 0) {
        r.Messages = load.Errors;
        r.OK = false;
        return r;
    }
    if (!load.Warnings.empty()) {
        std::string text;
        for (const std::string& warning : load.Warnings) {
            text += (text.empty() ? "" : "\r") + warning;
        }
        r.Info(text, "Load " + FileName(curve.Path));
    }
    if (curve.Count < 2) {
        r.Fail("Less than two items found in file\r\r" + curve.Path, "Error");
        return r;
    }
    if (!TimesIncrease(curve)) {
        const std::vector<TDocMessage> before = std::move(r.Messages);
        r.Messages.clear();
        if (!questions.Confirm(before,
                               "The times in file " + FileName(curve.Path) +
                                   " are not continuously increasing from line to line.\r\rShould I sort the lines "
                                   "for you?",
                               "Question", true)) {
            r.OK = false;
            return r;
        }
        curve.Sort();
    }
    curve.SetXMinMax();
    return r;
}

} // namespace sunvera
