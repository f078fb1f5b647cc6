// The import policy: the choice between the column analysis and the table reading, and the load.
#include "My/importpolicy.h"

#include "My/analysis.h"
#include "My/datalines.h"
#include "My/files.h"
#include "My/messages.h"
#include "My/meterrows.h"
#include "My/tableload.h"

#include <algorithm>
#include <charconv>
#include <utility>

namespace sunvera {

namespace {

// Copies the found layout into c only when the status is 0, so a failed pass leaves the column
// fields of c as they were. A status other than 0 means failure to both callers.
std::int32_t RunAnalysis(TCurve& c, TFeedback& feedback, const TLentLines& lent) {
    const TDataFileLayout found =
        AnalyzeDataFile(c.Path, c.Separators, c.IgnoreCharacters, true, true, feedback, &lent);
    if (found.Status == 0) {
        found.TakeInto(c);
    }
    return found.Status;
}

// Column 0 means "not present". Clearing all six keeps part columns of an earlier layout from
// being combined with the new one.
void ClearParts(TCurve& c) {
    c.YearColumn = c.MonthColumn = c.DayColumn = 0;
    c.HourColumn = c.MinuteColumn = c.SecondColumn = 0;
}

// The analysis with its column question and the retry with "," for ";" when no value column is left.
bool ClassicAnalysis(TCurve& c, TImportQuestions& questions, TFeedback& feedback, const TLentLines& lent) {
    // The loop ends because a further pass is made only after a ';' has been replaced in
    // c.Separators, and AnalyzeImport starts with a single one. The replacement stays in c, so the
    // load later splits lines the same way.
    for (;;) {
        if (RunAnalysis(c, feedback, lent) != 0) {
            return false;
        }
        // Must come before the question: the part columns tested below can then only hold what
        // AskDateTimeColumns put there.
        ClearParts(c);
        bool newValueColumnDefined = false;
        TArrOfInt newValueColumns;
        if (c.DateColumn == 0 || c.TimeColumn == 0) {
            if (!questions.AskDateTimeColumns(c, newValueColumns)) {
                return false;
            }
            newValueColumnDefined = true;
        }
        // Value columns chosen in the question count instead of those the analysis found, even
        // when the choice is empty; an empty choice can therefore start the pass with ','.
        const std::size_t n =
            newValueColumnDefined ? newValueColumns.size() : static_cast<std::size_t>(c.NumberOfValueColumns);
        c.UseDate = c.DateColumn > 0 || (c.DayColumn > 0 && c.MonthColumn > 0 && c.YearColumn > 0);
        c.UseTime = c.TimeColumn > 0 || c.HourColumn > 0;
        // Time comes from the date and time columns, so no separate x column may remain selected.
        if (c.UseDate || c.UseTime) {
            c.XColumn = 0;
        }
        const std::size_t semicolon = c.Separators.find(';');
        if (n == 0 && semicolon != std::string::npos) {
            c.Separators[semicolon] = ',';
            continue;
        }
        // The chosen columns are stored only for a pass that is accepted; a retry starts with a
        // new, empty list.
        if (newValueColumnDefined) {
            c.NumberOfValueColumns = static_cast<std::int32_t>(n);
            c.ValueColumn = std::move(newValueColumns);
        }
        return true;
    }
}

// The trial analysis without questions: true when it finds date, time and values. A pass that fails
// (no readable line with ";") is tried again with "," and its messages are dropped.
bool TrialAnalysis(TCurve& c, TMessageLog& log, const TLentLines& lent) {
    for (;;) {
        // Messages are cut back to this mark after a failed pass, which keeps whatever the log
        // held before it. A pass with status 0 that lacks date, time or values leaves its messages
        // in the log; the caller decides whether they are shown.
        const std::size_t mark = log.Messages.size();
        const std::int32_t status = RunAnalysis(c, log, lent);
        if (status != 0) {
            log.Messages.resize(mark);
        }
        const bool found = status == 0 && c.DateColumn != 0 && c.TimeColumn != 0 && c.NumberOfValueColumns > 0;
        const std::size_t semicolon = c.Separators.find(';');
        if (found || semicolon == std::string::npos) {
            return found;
        }
        // Changes the separators of the trial curve passed in, so when this returns true they are
        // the ones that worked and TakeAnalysis can copy them.
        c.Separators[semicolon] = ',';
    }
}

std::string OrderName(TDateOrder order) {
    switch (order) {
    case TDateOrder::DMY:
        return "day-first (DMY)";
    case TDateOrder::MDY:
        return "month-first (MDY)";
    case TDateOrder::YMD:
        return "year-first (YMD)";
    default:
        return "unknown";
    }
}

// "hh:mm" of minutes after 00:00 (1440 gives 24:00).
std::string ClockText(std::int32_t minutes) {
    // Hours are not wrapped at 24, which is what lets 1440 show as the end of the day. 75 gives
    // "01:15".
    const std::int32_t h = minutes / 60, m = minutes % 60;
    return (h < 10 ? "0" : "") + std::to_string(h) + (m < 10 ? ":0" : ":") + std::to_string(m);
}

// Describes in words how the table will be read. Column numbers pass through ColumnOfField, since
// the layout counts fields of the line while the user may count a stamp of two parts as two
// columns. The order of the tests is the order in which the notes are shown.
std::vector<std::string> LayoutNotes(const TTableLayout& l) {
    auto col = [&l](std::int32_t field) { return std::to_string(ColumnOfField(l, field)); };
    std::vector<std::string> notes;
    if (l.Order != TDateOrder::Unknown) {
        notes.push_back("Dates: " + OrderName(l.Order) + (l.OrderDeclared ? ", as the heading declares" : ""));
    }
    if (l.Grouped) {
        // The explicit std::string is needed: adding the char DecimalMark to a plain literal would
        // move a pointer instead of joining texts.
        notes.push_back(std::string("Values: '") + l.DecimalMark + "' is the decimal mark, '" +
                        (l.DecimalMark == '.' ? ',' : '.') + "' groups thousands (as this file writes them)");
    } else if (l.GroupingUntold) {
        notes.push_back("Values such as 2,376 are read with the decimal comma (2.376): the file does not tell "
                        "thousands; a layout with dec=. reads them as thousands");
    }
    // Features is a set of bits, so several of the following four notes can appear together.
    if (l.Features & StampOffset) {
        notes.push_back("Stamps carry their UTC offset: exact UTC whatever the time zone setting");
    }
    if (l.Features & StampFraction) {
        notes.push_back("Stamps hold fractions of a second: kept to the millisecond");
    }
    if (l.Features & StampInterval) {
        notes.push_back("Interval stamps: the start of each interval is taken");
    }
    if (l.Features & StampEndOfDay) {
        notes.push_back("24:00 is read as 00:00 of the next day; stamps are taken as written");
    }
    // A YearColumn of 0 means the file has no year in its rows, and the note names FixedYear
    // instead.
    if (l.Kind == TStampKind::DayOfYearHHMM) {
        notes.push_back("Day of year in column " + col(l.DayOfYearColumn) + ", HHMM in column " + col(l.HHMMColumn) +
                        ", year " + (l.YearColumn ? "in column " + col(l.YearColumn) : std::to_string(l.FixedYear)));
    }
    if (l.Kind == TStampKind::Parts) {
        std::string parts = "Year in column " + col(l.YearColumn) + ", month in column " + col(l.MonthColumn) +
                            ", day in column " + col(l.DayColumn);
        parts += l.HourColumn != 0 ? ", hour in column " + col(l.HourColumn) : ": one point per day";
        parts += l.MinuteColumn != 0 ? ", minute in column " + col(l.MinuteColumn) : "";
        notes.push_back(parts);
    }
    if (l.Kind == TStampKind::Epoch) {
        notes.push_back(std::string("Unix time in ") + (l.EpochMilliseconds ? "milliseconds" : "seconds"));
    }
    if (l.WideFirstColumn != 0) {
        // There is one entry in WideMinutes per value column: 24 entries from column 2 on give
        // "columns 2 to 25". The step is taken from the first two entries, so 0 and 60 give "every
        // 60 minutes".
        const std::size_t n = l.WideMinutes.size();
        const std::int32_t step = n >= 2 ? l.WideMinutes[1] - l.WideMinutes[0] : 0;
        notes.push_back("One row per day: columns " + col(l.WideFirstColumn) + " to " +
                        col(l.WideFirstColumn + static_cast<std::int32_t>(n) - 1) + " hold the values at " +
                        ClockText(l.WideMinutes.front()) + ", " + ClockText(l.WideMinutes[1]) + " ... " +
                        ClockText(l.WideMinutes.back()) + " local time (every " + std::to_string(step) + " minutes)");
    }
    for (const TFlagColumn& f : l.Flags) {
        std::string good;
        for (const std::string& g : f.Good) {
            good += (good.empty() ? "" : ", ") + g;
        }
        // An empty Good list stands for the general words named here, not for "no flag is good".
        notes.push_back("Flags in column " + col(f.FlagColumn) + " mark the values of column " + col(f.ValueColumn) +
                        "; good: " + (good.empty() ? "OK, good, valid" : good) + ", any other flag makes a gap");
    }
    return notes;
}

// The curve's analysis fields from a table layout, its columns counted as the user counts them.
void ApplyTable(TCurve& c, const TTableLayout& l) {
    ClearParts(c);
    auto column = [&l](std::int32_t field) { return ColumnOfField(l, field); };
    c.Separators = std::string(1, l.Separator);
    c.FirstBodyRow = l.FirstBodyRow;
    c.NumberOfColumnsInBody = column(l.NumberOfColumns);
    // For the other kinds the date is put together from part columns or a day of the year, so
    // DateColumn stays 0.
    const bool dated = l.Kind == TStampKind::DateTime || l.Kind == TStampKind::DateAndTime ||
                       l.Kind == TStampKind::DateOnly || l.Kind == TStampKind::Epoch;
    c.DateColumn = dated ? column(l.StampColumn) : 0;
    // A stamp whose date and time are split into two columns for the user has its time one column
    // further: a stamp at column 1 with StampParts 2 gives DateColumn 1 and TimeColumn 2. A stamp
    // in one piece gives the same number for both.
    c.TimeColumn = l.Kind == TStampKind::DateAndTime ? column(l.TimeColumn)
                   : l.Kind == TStampKind::DateTime  ? column(l.StampColumn) + (l.StampParts > 1 ? 1 : 0)
                                                     : 0;
    c.YearColumn = column(l.YearColumn);
    c.MonthColumn = column(l.MonthColumn);
    c.DayColumn = column(l.DayColumn);
    c.HourColumn = column(l.HourColumn);
    c.MinuteColumn = column(l.MinuteColumn);
    c.ValueColumn.clear();
    for (const std::int32_t v : l.ValueColumns) {
        c.ValueColumn.push_back(column(v));
    }
    c.NumberOfValueColumns = static_cast<std::int32_t>(l.ValueColumns.size());
    c.UseDate = true;
    // Rows that hold a whole day have a daily stamp, yet their values have times, taken from the
    // column they stand in; so the time is used there too.
    c.UseTime = !DailyStamps(l) || l.WideFirstColumn != 0;
    c.XColumn = 0;
}

// Returns views, not copies, so the text behind line must outlive the result.
std::vector<std::string_view> SplitFields(std::string_view line, const std::string& separators) {
    std::vector<std::string_view> fields;
    TFieldSplitter splitter(line, separators);
    std::string_view field;
    while (splitter.Next(field)) {
        fields.push_back(field);
    }
    return fields;
}

// The units the heading line above the body names for the value columns: by position when the
// heading has as many fields as a body line, else the one unit named for the one value column.
void ClassicUnits(const TFileLines& file, const TCurve& c, TImportLayout& r) {
    // FirstBodyRow counts from 1: for row 5 the body line is Lines[4] and the heading Lines[3].
    // With row 1 there is no line above. A negative row turns into a huge unsigned number and is
    // caught by the size test.
    const auto body = static_cast<std::size_t>(c.FirstBodyRow);
    if (body < 2 || body > file.Lines.size()) {
        return;
    }
    const auto headings = SplitFields(file.Lines[body - 2], c.Separators);
    const auto fields = SplitFields(file.Lines[body - 1], c.Separators);
    std::vector<std::pair<std::int32_t, std::string>> named;
    for (std::size_t k = 0; k < headings.size(); ++k) {
        const std::string unit = HeadingUnit(std::string(headings[k]));
        if (!unit.empty()) {
            named.emplace_back(static_cast<std::int32_t>(k) + 1, unit);
        }
    }
    for (const auto& [k, unit] : named) {
        const bool value = std::find(c.ValueColumn.begin(), c.ValueColumn.end(), k) != c.ValueColumn.end();
        // Positions in the heading match body columns only when both lines have the same number of
        // fields. Blanks are separators too, so a heading of several words easily has more. Units
        // over columns that are not value columns are dropped.
        if (headings.size() == fields.size() && value) {
            r.Units.emplace_back(k, unit);
        }
    }
    // With differing counts a unit can still be assigned if there is exactly one unit and one
    // value column, as nothing else could be meant.
    if (headings.size() != fields.size() && named.size() == 1 && c.ValueColumn.size() == 1) {
        r.Units.emplace_back(c.ValueColumn.front(), named.front().second);
    }
}

// Call it once, after r.Units is complete and after r.Notes has been assigned, because that
// assignment would overwrite the notes added here.
void AddUnitNotes(TImportLayout& r) {
    for (const auto& [column, unit] : r.Units) {
        r.Notes.push_back("Unit of column " + std::to_string(column) + ": " + unit);
    }
}

// Takes the results of a trial analysis that found date, time and values.
void TakeAnalysis(TCurve& c, const TCurve& trial) {
    c.Separators = trial.Separators;
    c.FirstBodyRow = trial.FirstBodyRow;
    c.NumberOfColumnsInBody = trial.NumberOfColumnsInBody;
    c.DateColumn = trial.DateColumn;
    c.TimeColumn = trial.TimeColumn;
    c.NumberOfValueColumns = trial.NumberOfValueColumns;
    c.ValueColumn = trial.ValueColumn;
    ClearParts(c);
    c.UseDate = true;
    c.UseTime = true;
    c.XColumn = 0;
}

// Gives the date order question a sample from the file. StampColumn is compared with a count of
// the line's own fields from 1, not with the user's columns. The result is empty when the line has
// too few fields.
std::string FirstDateText(const TImportLayout& r) {
    const TTableLayout& l = r.Layout;
    TTableSplitter splitter(r.File->Lines[static_cast<std::size_t>(l.FirstBodyRow) - 1], l.Separator, l.BlankRuns);
    std::string_view field;
    for (std::int32_t k = 1; splitter.Next(field); ++k) {
        if (k == l.StampColumn) {
            return std::string(field);
        }
    }
    return {};
}

// The table reading of the detected layout: the curve's fields, the notes, units and series.
void TakeTableReading(TCurve& curve, TImportLayout& r) {
    // ApplyTable reads the layout as it stands, so an undecided date order must be settled before
    // this call. LayoutNotes names the order as well.
    ApplyTable(curve, r.Layout);
    r.Table = true;
    // An assignment, so it must come before the notes that are appended.
    r.Notes = r.File->Notes;
    for (std::string& note : LayoutNotes(r.Layout)) {
        r.Notes.push_back(std::move(note));
    }
    // Units runs parallel to ValueColumns but may be shorter; the second bound covers that. Empty
    // entries mean no unit was found and give no note.
    for (std::size_t i = 0; i < r.Layout.ValueColumns.size() && i < r.Layout.Units.size(); ++i) {
        if (!r.Layout.Units[i].empty()) {
            r.Units.emplace_back(ColumnOfField(r.Layout, r.Layout.ValueColumns[i]), r.Layout.Units[i]);
        }
    }
    AddUnitNotes(r);
    // When a file holds several series told apart by a key column, the first key is preselected;
    // LoadImport passes r.Key on to LoadTable.
    if (r.Layout.KeyColumn != 0 && !r.Layout.Keys.empty()) {
        r.Key = r.Layout.Keys.front();
    }
    r.Status = 0;
}

} // namespace

TImportLayout AnalyzeImport(TCurve& curve, TImportQuestions& questions, TFeedback& feedback) {
    TImportLayout r;
    curve.Separators = "; \t";
    curve.IgnoreCharacters = "\"";
    // Created even when the file cannot be read, so the code below and LoadImport can dereference
    // r.File without a test.
    r.File = std::make_shared<TFileLines>();
    if (FileOnDisk(curve.Path) && ReadFileLines(curve.Path, *r.File)) {
        r.Layout = DetectTableLayout(*r.File);
    }
    // The trial works on a curve of its own because it may change ';' to ','. If it is rejected,
    // curve still has the original separators for ClassicAnalysis.
    TCurve trial;
    trial.Path = curve.Path;
    trial.Separators = curve.Separators;
    trial.IgnoreCharacters = curve.IgnoreCharacters;
    // A layout that needs the table reading never takes the column analysis' reading: no trial.
    if (!(r.Layout.Found && r.Layout.NeedsTableReading)) {
        // The column analysis reads the file from memory, and so does the loader later.
        TLentLines lent;
        lent.Lend(curve.Path, r.File);
        // The trial's messages are told only when its reading is taken.
        TMessageLog trialLog(&feedback);
        const TTableLayout& l = r.Layout;
        // The trial must run first, as it fills trial.FirstBodyRow. A table whose data begin
        // earlier wins, since the column analysis would lose rows: with a table from row 3 and a
        // trial from row 10 the table is read. With equal rows the column analysis is taken.
        const bool classic =
            TrialAnalysis(trial, trialLog, lent) && !(l.Found && l.FirstBodyRow < trial.FirstBodyRow);
        if (classic) {
            trialLog.ShowTo(feedback);
            TakeAnalysis(curve, trial);
            r.Notes = r.File->Notes;
            // Needs the separators, first body row and value columns that TakeAnalysis has just
            // put into curve.
            ClassicUnits(*r.File, curve, r);
            AddUnitNotes(r);
            // The detected table is not the reading in use, so it is cleared to keep later
            // functions such as DefaultValueColumn from taking columns from it.
            r.Layout = TTableLayout{};
            r.Status = 0;
            return r;
        }
    }
    if (!r.Layout.Found) {
        r.Layout = TTableLayout{};
        TLentLines lent;
        lent.Lend(curve.Path, r.File);
        r.Status = ClassicAnalysis(curve, questions, feedback, lent) ? 0 : 1;
        return r;
    }
    if (r.Layout.OrderUndecided) {
        // Asked only when the dates in the file fit more than one order. With the answer Unknown
        // the function returns before curve gets any of the table's columns, and r.Table stays
        // unset.
        r.Layout.Order = questions.AskDateOrder(curve.Path, FirstDateText(r));
        if (r.Layout.Order == TDateOrder::Unknown) {
            return r;
        }
        r.Layout.OrderUndecided = false;
    }
    TakeTableReading(curve, r);
    return r;
}

// The layout stores a field of the line; the caller gets the column as the user counts it, the
// same counting as in r.Units and YColumn.
std::int32_t DefaultValueColumn(const TImportLayout& layout) {
    return ColumnOfField(layout.Layout, layout.Layout.DefaultValueColumn);
}

// column is the user's count. The first entry for a column wins, and an empty text means that no
// unit is known.
std::string UnitOf(const TImportLayout& layout, std::int32_t column) {
    for (const auto& [k, unit] : layout.Units) {
        if (k == column) {
            return unit;
        }
    }
    return {};
}

std::string UnitDisagreement(const TImportLayout& layout, std::int32_t column, bool kW) {
    const std::string unit = UnitOf(layout, column);
    // Only the exact texts "kW" and "W" are compared. A heading with "W" while kW is set gives the
    // message; another unit, or none, gives an empty text.
    if ((unit == "kW" && !kW) || (unit == "W" && kW)) {
        return "The heading of column " + std::to_string(column) + " gives the power in " + unit +
               ", but the own PV data are set to " + (kW ? "kW" : "W") + ".";
    }
    return {};
}

// Loads the curve with the reading AnalyzeImport chose, so curve must still have the fields set
// there. Messages of the column loader become Errors; the table loader's counts are turned into
// Warnings and Notes. Values without data are summed in r.Gaps on both ways.
TImportLoad LoadImport(TCurve& curve, const TImportLayout& layout) {
    TImportLoad r;
    if (!layout.Table) {
        // The loader reads the lines the analysis read (when the file is unchanged on disk).
        TLentLines lent;
        lent.Lend(curve.Path, layout.File);
        TMessageLog log;
        r.Status = curve.LoadFromCSVFile(curve.Path, log, &lent);
        r.Errors = std::move(log.Messages);
    } else {
        // YColumn is the user's column and must be chosen before this call; LoadTable and the
        // tests below need the field of the line.
        const std::int32_t field = FieldOfColumn(layout.Layout, curve.YColumn);
        const TTableLoadResult t = LoadTable(curve, *layout.File, layout.Layout, field, layout.Key);
        r.Status = 0;
        r.Gaps = t.Gaps;
        if (!t.FaultyLines.empty()) {
            // The loader's numbers are converted by FileLineNumbers first, so that the message
            // names lines as they are counted in the file.
            r.Warnings.push_back(FaultyLinesMessage(FileLineNumbers(*layout.File, t.FaultyLines)));
        }
        if (t.OutOfRange > 0) {
            r.Warnings.push_back(std::to_string(t.OutOfRange) +
                                 " lines hold dates before 30 December 1899 or after the year 9999, which cannot "
                                 "be read.");
        }
        if (t.FooterLines > 0) {
            r.Warnings.push_back(t.FooterLines == 1 ? "1 line after the data holds no data (a footer)."
                                                    : std::to_string(t.FooterLines) +
                                                          " lines after the data hold no data (a footer).");
        }
        // With one row per day a single line holds many values, so the gaps are counted as fields;
        // in the other layouts a line has one value of the column and lines are counted.
        if (t.Gaps > 0 && layout.Layout.WideFirstColumn == field) {
            r.Warnings.push_back(std::to_string(t.Gaps) +
                                 " fields of the day rows hold no value (empty, NaN, NA, a status word): gaps.");
        } else if (t.Gaps > 0) {
            r.Warnings.push_back(std::to_string(t.Gaps) + (t.Gaps == 1 ? " line holds" : " lines hold") +
                                 " no value in column " + std::to_string(curve.YColumn) +
                                 " (empty, NaN, NA, a status word): gaps.");
        }
        if (t.Flagged > 0) {
            const TFlagColumn* flag = FlagOf(layout.Layout, field);
            // Flagged values are counted apart from t.Gaps, so they get their own message and are
            // added to the total: 3 empty lines and 2 flagged values give r.Gaps 5.
            r.Gaps += t.Flagged;
            r.Warnings.push_back(std::to_string(t.Flagged) + (t.Flagged == 1 ? " value" : " values") + " of column " +
                                 std::to_string(curve.YColumn) + " marked bad or missing by the flag in column " +
                                 std::to_string(ColumnOfField(layout.Layout, flag ? flag->FlagColumn : 0)) +
                                 ": gaps, not values.");
        }
        if (t.Blocks > 1) {
            r.Notes.push_back(std::to_string(t.Blocks) +
                              " blocks, each under its own heading, are read as one series.");
        }
    }
    // Runs after both loaders, and only on a successful load, because it works on the values now
    // in the curve.
    if (r.Status == 0) {
        double marker = 0;
        if (const std::int32_t removed = RemoveMissingMarkers(curve, marker)) {
            r.Gaps += removed;
            char text[32];
            // Without a precision to_chars writes the shortest text that gives the same double, so
            // a marker of -999 shows as "-999". That takes at most 24 characters, which fit in the
            // buffer; no terminating zero is written, hence the explicit end.
            const auto end = std::to_chars(text, text + sizeof text, marker).ptr;
            r.Warnings.push_back(std::to_string(removed) + " values " + std::string(text, end) +
                                 " are missing-value markers: gaps, not values.");
        }
    }
    return r;
}

} // namespace sunvera
