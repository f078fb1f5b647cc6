// The interactive import of a data file: layout analysis, the questions for date, time and value
// columns and for the day of a file without dates, the loader and the order check.
#include "busycursor.h"
#include "importdialogs.h"
#include "options.h"
#include "umain.h"
#include "upreview_import.h"

#include "document/columnmeanings.h"
#include "document/plantdocument.h"

#include "My/analysis.h"
#include "My/datalines.h"
#include "My/files.h"
#include "My/importpolicy.h"
#include "My/loader.h"
#include "My/messages.h"
#include "My/tablelayout.h"
#include "My/text.h"

#include <algorithm>
#include <utility>

using namespace sunvera;

namespace {
// Lines of the file shown in the column windows.
constexpr int ShownLines = 301;

std::string Num(std::int32_t n) {
    return std::to_string(n);
}

// The file's first lines for the column windows (of a workbook: the rows of its sheet); false after
// the I/O error has been shown.
bool ReadShownLines(const std::string& path, std::vector<std::string>& lines) {
    // Emptied before reading, so that after an I/O error the caller does not hold lines of another
    // file.
    lines.clear();
    TFileLines file;
    if (const TIOStatus read = ReadFileLines(path, file); !read) {
        IOError("Open " + path, read.Code);
        return false;
    }
    // At most 301 lines are taken: a file of 10 lines gives 10, one of 1000 gives the first 301.
    // They are copied into strings of their own because the file object ends with this function.
    for (std::size_t i = 0; i < file.Lines.size() && i < ShownLines; ++i) {
        lines.emplace_back(file.Lines[i]);
    }
    return true;
}

// Column 0 means that the analysis did not find the column, and "\r" breaks the line in the
// message. With date column 0 and time column 2 the text starts with "Column 2: time" and asks for
// the date. If both are known, the message is empty.
std::string TimeColumnsMessage(std::int32_t dateColumn, std::int32_t timeColumn) {
    if (dateColumn == 0 && timeColumn != 0) {
        return "Column " + Num(timeColumn) + ": time\rChoose the columns that contain the date, if any.";
    }
    if (dateColumn != 0 && timeColumn == 0) {
        return "Column " + Num(dateColumn) + ": date\rChoose the columns that contain the time.";
    }
    if (dateColumn == 0 && timeColumn == 0) {
        return "Choose the columns that contain the date, if any, and the time.";
    }
    return {};
}

// Field column (1-based) of line split at the file's separators; empty when the line has none.
std::string FieldOf(const std::vector<std::string>& lines, std::int32_t row, const std::string& separators,
                    std::int32_t column) {
    // Rows count from 1. Row 0 occurs when the data start in the first line and so have no heading
    // above them; a row beyond the lines read is possible too. Both give an empty field instead of
    // an access outside the vector.
    if (row < 1 || static_cast<std::size_t>(row) > lines.size()) {
        return {};
    }
    TFieldSplitter splitter(lines[static_cast<std::size_t>(row) - 1], separators);
    std::string_view field;
    // The field number k advances with each field the splitter delivers, starting at 1. With ";"
    // as separator, column 2 of "a;b;c" gives "b".
    for (std::int32_t k = 1; splitter.Next(field); ++k) {
        if (k == column) {
            return std::string(field);
        }
    }
    return {};
}

// The question names each value column by its heading (the line above the first data line) and
// the value of the first data line, so that the columns can be told apart without counting.
std::string ValueColumnsMessage(const TCurve& curve, std::int32_t n, const std::vector<std::string>& lines) {
    std::string s;
    if (curve.DateColumn != 0) {
        s += "Column " + Num(curve.DateColumn) + ": Date\r";
    }
    if (curve.TimeColumn != 0) {
        s += "Column " + Num(curve.TimeColumn) + ": Time\r\r";
    }
    // Beyond MeaningColumns value columns the list is left out altogether, since it would make the
    // message too long, and the question stands alone.
    if (n <= MeaningColumns) {
        for (std::int32_t i = 0; i < n; ++i) {
            const std::int32_t column = curve.ValueColumn[static_cast<std::size_t>(i)];
            // With FirstBodyRow 2, the heading comes from row 1 and the sample from row 2, giving
            // for instance "Column 3: Power (first value 120)". Without a heading the column is
            // called "Values", and without a sample the bracket is dropped.
            const std::string heading = FieldOf(lines, curve.FirstBodyRow - 1, curve.Separators, column);
            const std::string sample = FieldOf(lines, curve.FirstBodyRow, curve.Separators, column);
            s += "Column " + Num(column) + ": " + (heading.empty() ? "Values" : heading) +
                 (sample.empty() ? "" : " (first value " + sample + ")") + "\r";
        }
    }
    return s + "\rWhich of the value columns should be used?";
}

// Only year, month and day are carried over; a time of day in the value is lost, which suits a
// calendar.
QDate ToQDate(TDateTime date) {
    int year = 0;
    int month = 0;
    int day = 0;
    DecodeDate(date, year, month, day);
    return QDate(year, month, day);
}
} // namespace

// The window's answers to the document's questions: the remembered layouts and the preview, the column
// windows, the date-order question, the calendar and Yes/No boxes.
class TWindowQuestions final : public TDocumentQuestions {
public:
    // Made by WithQuestions for a single operation, so m_previewed tells about that operation
    // alone. The window is held by reference and must outlive the object.
    TWindowQuestions(TFrmMain& window, std::int32_t dataType) : m_window(window), m_dataType(dataType) {}
    std::optional<TImportLoad> ImportByPreview(TCurve& curve, std::int32_t dataType) override {
        // The leading "::" selects the free function; without it the name would mean this method
        // itself. The exchange clears the window's request before the call, so that a preview
        // asked for once is not forced on a later file.
        std::optional<TImportLoad> load =
            ::ImportByPreview(m_window, curve, dataType, std::exchange(m_window.m_previewRequested, false));
        // Stays true once a preview has delivered a result, even if a later question of the same
        // operation gets none.
        m_previewed = m_previewed || load.has_value();
        return load;
    }
    bool AskDateTimeColumns(TCurve& curve, TArrOfInt& newValueColumns) override {
        return m_window.AskDateTimeColumns(curve, m_dataType, newValueColumns);
    }
    TDateOrder AskDateOrder(const std::string& path, const std::string& example) override {
        return m_window.ImportDialogs().QueryDateOrder("Open " + path, example);
    }
    std::int32_t AskValueColumn(TCurve& curve, std::int32_t preselect) override {
        return m_window.QueryValueColumn(curve, preselect);
    }
    // The date comes in as the calendar's preset and is replaced only when the user confirms. The
    // path and the flag are not used for this question.
    bool AskDate(const std::string&, bool, TDateTime& date) override {
        m_window.DiaCalendar.Date = ToQDate(date);
        if (!m_window.ImportDialogs().QueryDate(m_window.DiaCalendar)) {
            return false;
        }
        const QDate chosen = m_window.DiaCalendar.Date;
        date = EncodeDate(chosen.year(), chosen.month(), chosen.day());
        return true;
    }
    bool Confirm(const std::vector<TDocMessage>& before, const std::string& question, const std::string& title,
                 bool defaultYes) override {
        // Messages collected so far are shown before the question, so that the user knows them
        // when answering. The true only fills the OK field; the returned value is not needed here.
        TFrmMain::ShowResult({true, before});
        return Query(question, title, defaultYes);
    }
    // A remembered layout or the preview read the file.
    bool Previewed() const { return m_previewed; }

private:
    TFrmMain& m_window;
    std::int32_t m_dataType;
    bool m_previewed = false;
};

// Shows the messages one after the other in their order. The return value is the OK field alone: a
// successful result may carry messages, and a failed one may carry none.
bool TFrmMain::ShowResult(const TDocResult& result) {
    for (const TDocMessage& m : result.Messages) {
        if (m.Kind == TMessageKind::Error) {
            ErrorMessage(m.Text, m.Title);
        } else {
            InfoMessage(m.Text, m.Title);
        }
    }
    return result.OK;
}

// Runs a document operation with the window answering its questions. The busy cursor lasts until
// the method returns. The messages in the result are not shown here; that is left to the caller,
// for example through ShowResult.
TDocResult TFrmMain::WithQuestions(std::int32_t DataType,
                                   const std::function<TDocResult(TDocumentQuestions&)>& operation) {
    const TBusyCursor busy;
    TWindowQuestions questions(*this, DataType);
    TDocResult r = operation(questions);
    if (!r.OK && questions.Previewed()) {
        SetStatusText(""); // nothing was read after all
    }
    return r;
}

// The path is moved into the import inside the lambda, so the operation may be run only once.
// Status is 0 on success and 1 otherwise, set after the messages have been shown.
void TFrmMain::LoadDataFileWithAnalysis(TCurve& Curve, std::string NewPath, std::int32_t& DefaultColumn,
                                        std::int32_t DataType, std::int32_t& Status) {
    const TDocResult r = WithQuestions(DataType, [&](TDocumentQuestions& q) {
        return m_document->ImportFile(Curve, std::move(NewPath), DefaultColumn, DataType, q);
    });
    Status = ShowResult(r) ? 0 : 1;
}

// DataType is the index into the remembered column meanings and must lie within that table. The
// remembered row supplies the preset of the window, and the answer is applied to the curve only
// after confirmation. False means that the file could not be read or the user cancelled.
bool TFrmMain::AskDateTimeColumns(TCurve& Curve, std::int32_t DataType, TArrOfInt& NewValueColumns) {
    TColumnMeaningRow& meaning = Options->ColumnMeaning[static_cast<std::size_t>(DataType)];
    const TMeaningCodes preset = PresetColumnMeaning(meaning, Curve);
    const std::optional<TColumnCodes> chosen = QueryTimeColumn(Curve.Path, Curve.DateColumn, Curve.TimeColumn, preset);
    if (!chosen) {
        return false;
    }
    NewValueColumns = ApplyColumnMeaning(meaning, *chosen, Curve);
    return true;
}

std::optional<TColumnCodes> TFrmMain::QueryTimeColumn(const std::string& Path, std::int32_t DateColumn,
                                                      std::int32_t TimeColumn, const TColumnCodes& Codes) {
    TTimeColumnsQuery query;
    query.Caption = "Open " + Path;
    // A read error has already been reported by ReadShownLines, so the caller gets the same empty
    // result as after a cancel and need not show another message.
    if (!ReadShownLines(Path, query.Lines)) {
        return std::nullopt;
    }
    query.Message = TimeColumnsMessage(DateColumn, TimeColumn);
    query.Codes = Codes;
    // The window works on a copy of the preset, which is returned only if the user confirms.
    TColumnCodes codes = Codes;
    if (!ImportDialogs().QueryTimeColumns(query, codes)) {
        return std::nullopt;
    }
    return codes;
}

// Returns the column from the user's answer, or 0 when the question could not be asked. Columns
// count from 1, so 0 cannot be mistaken for a real one. The two limits also keep n within a usable
// range for the copy of ValueColumn below.
std::int32_t TFrmMain::QueryValueColumn(TCurve& Curve, std::int32_t DefaultColumn) {
    const std::int32_t n = Curve.NumberOfValueColumns;
    if (n < 1) {
        ErrorMessage("Call of function QueryValueColumn with NumberOfValueColumns=0", "Error");
        return 0;
    }
    if (n > 100) {
        ErrorMessage("Call of function QueryValueColumn with NumberOfValueColumns>100\r\r"
                     "This case is not handled up to now. Sorry for that.",
                     "Error");
        return 0;
    }
    TValueColumnsQuery query;
    query.Caption = "Open " + Curve.Path;
    if (!ReadShownLines(Curve.Path, query.Lines)) {
        return 0;
    }
    query.Message = ValueColumnsMessage(Curve, n, query.Lines);
    // The window needs the number of lines in the message, which is one more than its breaks. With
    // a date, a time and one listed value column there are 1 + 2 + 1 breaks plus the one before
    // the question, that is 5, hence 6 lines.
    query.MessageLines = static_cast<std::int32_t>(std::count(query.Message.begin(), query.Message.end(), '\r')) + 1;
    // Only the first n entries are copied, as the rest of ValueColumn does not belong to this
    // file's value columns.
    query.Columns.assign(Curve.ValueColumn.begin(), Curve.ValueColumn.begin() + n);
    for (std::int32_t i = 0; i < n; ++i) {
        // Preselected is a position in the list, not a column number: with columns 3, 5 and 7 and
        // default column 5 it becomes 1. If the default is not among them, the query keeps its own
        // initial value.
        if (query.Columns[static_cast<std::size_t>(i)] == DefaultColumn) {
            query.Preselected = i;
        }
    }
    return ImportDialogs().QueryValueColumn(query);
}
