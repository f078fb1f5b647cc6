// The import's questions shown in the program's own windows.
#include "importdialogs.h"

#include "busycursor.h"
#include "dialogs.h"
#include "umain.h"
#include "utimecolumns.h"
#include "utimeshift.h"
#include "uvaluecolumns.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStringList>
#include <utility>

namespace {
class TQtImportDialogs final : public TImportDialogs {
public:
    bool ChooseOpenFile(TFileDialog& dialog) override {
        const TQuestionCursor arrow;
        return dialog.Execute(FrmMain);
    }

    bool QueryDate(TCalendarDialog& dialog) override {
        const TQuestionCursor arrow;
        return dialog.Execute(FrmMain);
    }

    bool QueryTimeColumns(const TTimeColumnsQuery& query, TColumnCodes& codes) override {
        const TQuestionCursor arrow;
        FrmTimeColumns->Prepare(query);
        if (FrmTimeColumns->exec() != QDialog::Accepted) {
            return false;
        }
        for (int k = 0; k < 6; ++k) {
            codes[static_cast<std::size_t>(k)] = FrmTimeColumns->Code(k);
        }
        return true;
    }

    std::int32_t QueryValueColumn(const TValueColumnsQuery& query) override {
        const TQuestionCursor arrow;
        FrmValueColumns->Prepare(query);
        FrmValueColumns->exec();
        FrmValueColumns->RemoveButtons();
        return FrmValueColumns->Button;
    }

    std::string QueryTimeShift(const std::string& caption, const std::string& text) override {
        const TQuestionCursor arrow;
        FrmTimeShift->setWindowTitle(QString::fromStdString(caption));
        FrmTimeShift->EdTimeShift->setText(QString::fromStdString(text));
        FrmTimeShift->exec();
        return FrmTimeShift->EdTimeShift->text().toStdString();
    }
};

TImportDialogs* g_installed = nullptr;
} // namespace

TImportDialogs* SetImportDialogs(TImportDialogs* dialogs) {
    return std::exchange(g_installed, dialogs);
}

TImportDialogs& ImportDialogs() {
    static TQtImportDialogs qtDialogs;
    return g_installed != nullptr ? *g_installed : qtDialogs;
}

void ShowFileLines(QPlainTextEdit* memo, const std::vector<std::string>& lines) {
    QStringList text;
    text.reserve(static_cast<qsizetype>(lines.size()));
    for (const std::string& line : lines) {
        text.append(QString::fromStdString(line));
    }
    memo->setPlainText(text.join(QLatin1Char('\n')));
    memo->moveCursor(QTextCursor::Start);
}
