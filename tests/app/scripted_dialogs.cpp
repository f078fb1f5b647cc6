// Scripted answers for the windows of an import.
#include "scripted_dialogs.h"

#include <gtest/gtest.h>

using namespace sunvera;

// Plays the user for the import windows. Each query first records what it was asked, then takes
// the front answer from the queue of its own kind, so order counts within a kind but not between
// kinds. An empty queue adds a test failure yet still returns a value, so the calling code runs on
// to its end. AllAnswered shows whether queued answers were left over.
bool TScriptedDialogs::AllAnswered() const {
    return m_files.empty() && m_dates.empty() && m_timeColumns.empty() && m_valueColumns.empty() &&
           m_timeShifts.empty() && m_dateOrders.empty();
}

bool TScriptedDialogs::ChooseOpenFile(TFileDialog& dialog) {
    // Recorded before the answer overwrites FileName, so that tests see the name the dialog was
    // preset with.
    FileDialogs.push_back({dialog.Title, dialog.InitialDir, dialog.FileName});
    if (m_files.empty()) {
        ADD_FAILURE() << "unexpected file dialog \"" << dialog.Title << "\"";
        return false;
    }
    // Copied, because pop_front destroys the element.
    const std::optional<std::string> answer = m_files.front();
    m_files.pop_front();
    if (answer) {
        dialog.FileName = *answer;
    }
    return answer.has_value();
}

bool TScriptedDialogs::QueryDate(TCalendarDialog& dialog) {
    Calendars.push_back(dialog);
    if (m_dates.empty()) {
        ADD_FAILURE() << "unexpected calendar \"" << dialog.Title << "\"";
        return false;
    }
    const std::optional<QDate> answer = m_dates.front();
    m_dates.pop_front();
    // A cancelled calendar keeps its preset day.
    if (answer) {
        dialog.Date = *answer;
    }
    return answer.has_value();
}

bool TScriptedDialogs::QueryTimeColumns(const TTimeColumnsQuery& query, TColumnCodes& codes) {
    TimeColumnQueries.push_back(query);
    if (m_timeColumns.empty()) {
        ADD_FAILURE() << "unexpected column window \"" << query.Caption << "\": " << query.Message;
        return false;
    }
    const TTimeColumnsAnswer answer = m_timeColumns.front();
    m_timeColumns.pop_front();
    // Must be tested before Codes: an accepted preset carries no codes and would otherwise count
    // as cancelled.
    if (answer.KeepPreset) {
        codes = query.Codes;
        return true;
    }
    if (answer.Codes) {
        codes = *answer.Codes;
    }
    return answer.Codes.has_value();
}

std::int32_t TScriptedDialogs::QueryValueColumn(const TValueColumnsQuery& query) {
    ValueColumnQueries.push_back(query);
    if (m_valueColumns.empty()) {
        ADD_FAILURE() << "unexpected value window \"" << query.Caption << "\": " << query.Message;
        // The same value a test queues to cancel this window.
        return 0;
    }
    const std::int32_t answer = m_valueColumns.front();
    m_valueColumns.pop_front();
    return answer;
}

std::string TScriptedDialogs::QueryTimeShift(const std::string& caption, const std::string& text) {
    TimeShiftQueries.emplace_back(caption, text);
    if (m_timeShifts.empty()) {
        ADD_FAILURE() << "unexpected time-shift window \"" << caption << "\"";
        // Text has no value for cancel, so the preset goes back as if the edit had been left
        // unchanged.
        return text;
    }
    std::string answer = m_timeShifts.front();
    m_timeShifts.pop_front();
    return answer;
}

TDateOrder TScriptedDialogs::QueryDateOrder(const std::string& caption, const std::string& example) {
    DateOrderQueries.emplace_back(caption, example);
    if (m_dateOrders.empty()) {
        ADD_FAILURE() << "unexpected date-order question \"" << caption << "\"";
        return TDateOrder::Unknown;
    }
    const TDateOrder answer = m_dateOrders.front();
    m_dateOrders.pop_front();
    return answer;
}
