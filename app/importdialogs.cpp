// The import's questions shown in the program's own windows.
#include "importdialogs.h"

#include "busycursor.h"
#include "dialogs.h"
#include "ulayouts.h"
#include "umain.h"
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
        FrmValueColumns->Button = 0;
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

    TDateOrder QueryDateOrder(const std::string& caption, const std::string& example) override {
        const TQuestionCursor arrow;
        QMessageBox box(QMessageBox::Question, QString::fromStdString(caption),
                        QString::fromStdString("The dates of this file, such as " + example +
                                               ", do not tell whether the day or the month comes first."),
                        QMessageBox::Cancel, FrmMain);
        QPushButton* dayFirst = box.addButton(QStringLiteral("Day first (DMY)"), QMessageBox::AcceptRole);
        QPushButton* monthFirst = box.addButton(QStringLiteral("Month first (MDY)"), QMessageBox::AcceptRole);
        box.setDefaultButton(dayFirst);
        box.exec();
        if (box.clickedButton() == dayFirst) {
            return TDateOrder::DMY;
        }
        return box.clickedButton() == monthFirst ? TDateOrder::MDY : TDateOrder::Unknown;
    }

    bool OffersPreview() const override { return true; }

    bool QueryPreview(TImportPreview& preview, TPreviewQuery& query) override {
        const TQuestionCursor arrow;
        TFrmPreview window(preview, query, FrmMain);
        return window.exec() == QDialog::Accepted;
    }

    bool QueryLayouts(std::vector<TStoredLayout>& layouts) override {
        TFrmLayouts window(layouts, FrmMain);
        if (window.exec() != QDialog::Accepted) {
            return false;
        }
        layouts = window.Result();
        return true;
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
