// The windows an import asks through: the file dialogs, the calendar and the three import windows.
// The program shows the Qt windows; tests install scripted answers instead.
#pragma once

#include "My/curve.h"
#include "My/stamps.h"
#include "document/columnmeanings.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class QPlainTextEdit;
namespace sunvera {
class TImportPreview;
} // namespace sunvera
namespace sunvera {
struct TStoredLayout;
}
struct TFileDialog;
struct TCalendarDialog;
class QWidget;
class TFrmTimeColumns;
class TFrmTimeShift;
class TFrmValueColumns;

// Meaning codes of the first six file columns (0 never chosen, 1 none, 2 "Year" … 10 "Value").
using TColumnCodes = sunvera::TMeaningCodes;

// What the date-and-time-columns window shows: a list per code that is not 0, preset to it.
struct TTimeColumnsQuery {
    std::string Caption;
    std::vector<std::string> Lines; // the file's first lines
    std::string Message;
    TColumnCodes Codes{};
};

// What the value-columns window shows: one button per entry of Columns, captioned with it.
struct TValueColumnsQuery {
    std::string Caption;
    std::vector<std::string> Lines;
    std::string Message;
    // Number of text lines of Message (its carriage returns + 1).
    std::int32_t MessageLines = 1;
    sunvera::TArrOfInt Columns;
    // Index in Columns of the button that gets the focus; -1 for none.
    std::int32_t Preselected = -1;
};

// What the preview window shows besides the preview itself, and the name to remember its layout by.
struct TPreviewQuery {
    std::string Caption;
    // The unit of the values can be chosen (own PV data: W, kW, Wh, kWh).
    bool PowerUnit = false;
    // In: the suggested name; out after OK: the name to remember the layout by (empty: not remembered).
    std::string RememberName;
};

// Answers the questions of the import. The caller has filled each request with what the window shows.
class TImportDialogs {
public:
    virtual ~TImportDialogs() = default;
    // Shows an open dialog; true when a file was chosen, its full path then being in dialog.FileName.
    virtual bool ChooseOpenFile(TFileDialog& dialog) = 0;
    // Shows the calendar preset with dialog.Date; true after OK, the chosen day then being in dialog.Date.
    virtual bool QueryDate(TCalendarDialog& dialog) = 0;
    // Shows the column-meaning window; true after OK, with codes holding the lists' choices
    // (0 for a text that names no meaning). After Cancel codes are unchanged.
    virtual bool QueryTimeColumns(const TTimeColumnsQuery& query, TColumnCodes& codes) = 0;
    // Shows the value-column window and returns the column of the button clicked (the window's
    // previous answer if it was closed otherwise).
    virtual std::int32_t QueryValueColumn(const TValueColumnsQuery& query) = 0;
    // Shows the time-shift window with caption and the edit preset to text; returns the edit's text.
    virtual std::string QueryTimeShift(const std::string& caption, const std::string& text) = 0;
    // Asks whether the dates of a file (example: one of its date texts) are day-first or month-first;
    // Unknown after Cancel, and from dialogs that do not ask it.
    virtual sunvera::TDateOrder QueryDateOrder(const std::string& /*caption*/, const std::string& /*example*/) {
        return sunvera::TDateOrder::Unknown;
    }
    // Whether the import may show the preview instead of the chain of questions.
    virtual bool OffersPreview() const { return false; }
    // Shows the preview of a file; the user's changes go into preview. True after OK.
    virtual bool QueryPreview(sunvera::TImportPreview& /*preview*/, TPreviewQuery& /*query*/) { return false; }
    // Shows the remembered layouts for renaming and deleting; true after OK with layouts changed.
    virtual bool QueryLayouts(std::vector<sunvera::TStoredLayout>& /*layouts*/) { return false; }
};

// The windows in which the program's own dialogs ask: the three column and shift windows, shown
// over Parent (which also owns the file dialogs, the calendar, the preview and the layouts window).
struct TImportWindows {
    QWidget* Parent = nullptr;
    TFrmTimeColumns* TimeColumns = nullptr;
    TFrmValueColumns* ValueColumns = nullptr;
    TFrmTimeShift* TimeShift = nullptr;
};

// The import's questions asked in the program's own windows.
class TQtImportDialogs final : public TImportDialogs {
public:
    explicit TQtImportDialogs(const TImportWindows& windows) : m_windows(windows) {}
    bool ChooseOpenFile(TFileDialog& dialog) override;
    bool QueryDate(TCalendarDialog& dialog) override;
    bool QueryTimeColumns(const TTimeColumnsQuery& query, TColumnCodes& codes) override;
    std::int32_t QueryValueColumn(const TValueColumnsQuery& query) override;
    std::string QueryTimeShift(const std::string& caption, const std::string& text) override;
    sunvera::TDateOrder QueryDateOrder(const std::string& caption, const std::string& example) override;
    bool OffersPreview() const override { return true; }
    bool QueryPreview(sunvera::TImportPreview& preview, TPreviewQuery& query) override;
    bool QueryLayouts(std::vector<sunvera::TStoredLayout>& layouts) override;

private:
    TImportWindows m_windows;
};

// Fills memo of a column window with the file's first lines and scrolls to their beginning, where
// the columns to choose stand.
void ShowFileLines(QPlainTextEdit* memo, const std::vector<std::string>& lines);
