// The document's import of one data file: the reading offered by the questions or the layout analysis,
// the value column, the day of a file without dates, the load and its finish.
#include "document/plantdocument.h"

#include "My/files.h"
#include "My/loader.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace sunvera {

TDocResult TPlantDocument::ImportFile(TCurve& curve, std::string path, std::int32_t& defaultColumn,
                                      std::int32_t dataType, TDocumentQuestions& questions) {
    curve.Path = std::move(path);
    if (dataType == 1) {
        m_unitWarnings[0].clear();
        m_unitWarnings[1].clear();
    }
    if (const std::optional<TImportLoad> previewed = questions.ImportByPreview(curve, dataType)) {
        return FinishImport(curve, *previewed, questions);
    }
    TDocResult r;
    const TImportLayout layout = AnalyzeImport(curve, questions);
    if (layout.Status != 0) {
        r.OK = false;
        return r;
    }
    if (curve.NumberOfValueColumns == 0 || curve.ValueColumn.empty()) {
        r.Fail("No column with values are found.", "Load " + curve.Path);
        return r;
    }
    if (curve.NumberOfValueColumns > 1) {
        const bool known =
            std::find(curve.ValueColumn.begin(), curve.ValueColumn.end(), defaultColumn) != curve.ValueColumn.end();
        curve.YColumn =
            questions.AskValueColumn(curve, layout.Table && !known ? DefaultValueColumn(layout) : defaultColumn);
        if (curve.YColumn == 0) {
            // The question was cancelled (or had no answer): nothing is read.
            curve.Init();
            r.OK = false;
            return r;
        }
        defaultColumn = curve.YColumn;
    } else {
        curve.YColumn = curve.ValueColumn.front();
    }
    if (!curve.UseDate && curve.DayColumn < 1) {
        TDateTime found = 0;
        const bool inName =
            DateContained(NoExtender(FileName(curve.Path)), found) || DateContained(NoExtender(curve.Path), found);
        if (inName) {
            Options.OwnPVDate = found;
        }
        TDateTime date = Options.OwnPVDate;
        if (!questions.AskDate(curve.Path, inName, date)) {
            curve.Init();
            r.OK = false;
            return r;
        }
        Options.OwnPVDate = std::floor(date);
        curve.UseDate = true;
        curve.DateToAdd = Options.OwnPVDate;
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
