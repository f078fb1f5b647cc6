// The import's questions shown in the program's own windows.
#include "importdialogs.h"

#include "busycursor.h"
#include "dialogs.h"
#include "ulayouts.h"
#include "upreview.h"
#include "utimecolumns.h"
#include "utimeshift.h"
#include "uvaluecolumns.h"

#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringList>
#include <utility>

using namespace sunvera;

bool TQtImportDialogs::ChooseOpenFile(TFileDialog& dialog) {
    // Declared ahead of the call so that it lives until the dialog has closed; the other questions
    // hold it in the same way.
    const TQuestionCursor arrow;
    return dialog.Execute(m_windows.Parent);
}

bool TQtImportDialogs::QueryDate(TCalendarDialog& dialog) {
    const TQuestionCursor arrow;
    return dialog.Execute(m_windows.Parent);
}

bool TQtImportDialogs::QueryTimeColumns(const TTimeColumnsQuery& query, TColumnCodes& codes) {
    const TQuestionCursor arrow;
    m_windows.TimeColumns->Prepare(query);
    // Leaving here before the loop is what keeps codes unchanged after Cancel.
    if (m_windows.TimeColumns->exec() != QDialog::Accepted) {
        return false;
    }
    for (int k = 0; k < 6; ++k) {
        codes[static_cast<std::size_t>(k)] = m_windows.TimeColumns->Code(k);
    }
    return true;
}

std::int32_t TQtImportDialogs::QueryValueColumn(const TValueColumnsQuery& query) {
    const TQuestionCursor arrow;
    m_windows.ValueColumns->Prepare(query);
    // The window object is reused from query to query, so the answer left by an earlier one is
    // cleared before it is shown again.
    m_windows.ValueColumns->Button = 0;
    m_windows.ValueColumns->exec();
    // The buttons stand for this query's columns and are taken away before the window serves
    // another file. Button is read afterwards, so RemoveButtons must leave it alone.
    m_windows.ValueColumns->RemoveButtons();
    return m_windows.ValueColumns->Button;
}

std::string TQtImportDialogs::QueryTimeShift(const std::string& caption, const std::string& text) {
    const TQuestionCursor arrow;
    m_windows.TimeShift->setWindowTitle(QString::fromStdString(caption));
    m_windows.TimeShift->EdTimeShift->setText(QString::fromStdString(text));
    // The result of exec() is not looked at: whichever way the window closes, the text then in the
    // edit is returned.
    m_windows.TimeShift->exec();
    return m_windows.TimeShift->EdTimeShift->text().toStdString();
}

TDateOrder TQtImportDialogs::QueryDateOrder(const std::string& caption, const std::string& example) {
    const TQuestionCursor arrow;
    QMessageBox box(QMessageBox::Question, QString::fromStdString(caption),
                    QString::fromStdString("The dates of this file, such as " + example +
                                           ", do not tell whether the day or the month comes first."),
                    QMessageBox::Cancel, m_windows.Parent);
    QPushButton* dayFirst = box.addButton(QStringLiteral("Day first (DMY)"), QMessageBox::AcceptRole);
    QPushButton* monthFirst = box.addButton(QStringLiteral("Month first (MDY)"), QMessageBox::AcceptRole);
    // Enter therefore answers day first.
    box.setDefaultButton(dayFirst);
    box.exec();
    // Both buttons have the accept role, so the button itself is compared rather than a result
    // code. Cancel, or closing the box with Escape, matches neither and gives Unknown.
    if (box.clickedButton() == dayFirst) {
        return TDateOrder::DMY;
    }
    return box.clickedButton() == monthFirst ? TDateOrder::MDY : TDateOrder::Unknown;
}

bool TQtImportDialogs::QueryPreview(TImportPreview& preview, TPreviewQuery& query) {
    const TQuestionCursor arrow;
    TFrmPreview window(preview, query, m_windows.Parent);
    return window.exec() == QDialog::Accepted;
}

bool TQtImportDialogs::QueryLayouts(std::vector<TStoredLayout>& layouts) {
    TFrmLayouts window(layouts, m_windows.Parent);
    if (window.exec() != QDialog::Accepted) {
        return false;
    }
    // Assigned only after OK; a cancelled window returns before this line.
    layouts = window.Result();
    return true;
}

void ShowFileLines(QPlainTextEdit* memo, const std::vector<std::string>& lines) {
    QStringList text;
    text.reserve(static_cast<qsizetype>(lines.size()));
    for (const std::string& line : lines) {
        text.append(QString::fromStdString(line));
    }
    // The text is set in one call, which also replaces the lines of the file shown before.
    memo->setPlainText(text.join(QLatin1Char('\n')));
    memo->moveCursor(QTextCursor::Start);
}
