// Scripted answers for the windows of an import: file dialogs, calendar, column and time-shift
// windows, given to the main window with SetImportDialogs (or to a function that asks); a window
// without a queued answer fails the test.
#pragma once

#include "dialogs.h"
#include "importdialogs.h"
#include "umain.h"

#include <QDate>
#include <deque>
#include <optional>
#include <string>
#include <vector>

// What a file dialog was shown with.
struct TShownFileDialog {
    std::string Title;
    std::string InitialDir;
    std::string FileName;
};

class TScriptedDialogs : public TImportDialogs {
public:
    TScriptedDialogs() = default;
    TScriptedDialogs(const TScriptedDialogs&) = delete;
    TScriptedDialogs& operator=(const TScriptedDialogs&) = delete;

    // The next open dialog chooses path; nullopt cancels it.
    void AnswerFile(std::optional<std::string> path) { m_files.push_back(std::move(path)); }
    // The next calendar confirms the day; nullopt cancels it.
    void AnswerDate(std::optional<QDate> date) { m_dates.push_back(date); }
    // The next column window is confirmed with these codes; nullopt cancels it.
    void AnswerTimeColumns(std::optional<TColumnCodes> codes) { m_timeColumns.push_back({false, codes}); }
    // The next column window is confirmed as it was preset.
    void AcceptTimeColumns() { m_timeColumns.push_back({true, std::nullopt}); }
    // The next value window is answered with the button of column.
    void AnswerValueColumn(std::int32_t column) { m_valueColumns.push_back(column); }
    // The next time-shift window closes with text in its edit.
    void AnswerTimeShift(std::string text) { m_timeShifts.push_back(std::move(text)); }
    // The next date-order question is answered with order (Unknown cancels it).
    void AnswerDateOrder(sunvera::TDateOrder order) { m_dateOrders.push_back(order); }
    // True when every queued answer was used.
    bool AllAnswered() const;

    bool ChooseOpenFile(TFileDialog& dialog) override;
    bool QueryDate(TCalendarDialog& dialog) override;
    bool QueryTimeColumns(const TTimeColumnsQuery& query, TColumnCodes& codes) override;
    std::int32_t QueryValueColumn(const TValueColumnsQuery& query) override;
    std::string QueryTimeShift(const std::string& caption, const std::string& text) override;
    sunvera::TDateOrder QueryDateOrder(const std::string& caption, const std::string& example) override;

    std::vector<TShownFileDialog> FileDialogs;
    // Each calendar as it was shown (title, captions, preset day).
    std::vector<TCalendarDialog> Calendars;
    std::vector<TTimeColumnsQuery> TimeColumnQueries;
    std::vector<TValueColumnsQuery> ValueColumnQueries;
    // Caption and preset text of each time-shift window.
    std::vector<std::pair<std::string, std::string>> TimeShiftQueries;
    // Caption and example date of each date-order question.
    std::vector<std::pair<std::string, std::string>> DateOrderQueries;

private:
    struct TTimeColumnsAnswer {
        bool KeepPreset;
        std::optional<TColumnCodes> Codes;
    };
    std::deque<std::optional<std::string>> m_files;
    std::deque<std::optional<QDate>> m_dates;
    std::deque<TTimeColumnsAnswer> m_timeColumns;
    std::deque<std::int32_t> m_valueColumns;
    std::deque<std::string> m_timeShifts;
    std::deque<sunvera::TDateOrder> m_dateOrders;
};

// Sets dialogs as those window asks, for the helper's lifetime; the dialogs set before come back.
class TAskedBy {
public:
    TAskedBy(TFrmMain& window, TImportDialogs& dialogs)
        : m_window(window), m_before(window.SetImportDialogs(&dialogs)) {}
    ~TAskedBy() { m_window.SetImportDialogs(m_before); }
    TAskedBy(const TAskedBy&) = delete;
    TAskedBy& operator=(const TAskedBy&) = delete;

private:
    TFrmMain& m_window;
    TImportDialogs* m_before;
};
