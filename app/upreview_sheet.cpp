// The sheet choice of the import preview: shown for a workbook only, a change reads that sheet.
#include "upreview.h"

#include "controls.h"
#include "importdialogs.h"

#include "My/importpreview.h"
#include "windowfeedback.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>

using namespace sunvera;

void TFrmPreview::CreateSheetChoice(QGridLayout* grid) {
    CbSheet = new QComboBox(this);
    for (const std::string& sheet : m_preview.Sheets()) {
        CbSheet->addItem(QString::fromStdString(sheet));
    }
    CbSheet->setCurrentText(QString::fromStdString(m_preview.Choices().Sheet));
    auto* label = new QLabel(QStringLiteral("S&heet:"), this);
    label->setBuddy(CbSheet);
    const QString hint = QStringLiteral("The sheet of the workbook whose rows are read as the lines");
    SetHint(label, hint);
    SetHint(CbSheet, hint);
    grid->addWidget(label, 3, 0);
    grid->addWidget(CbSheet, 3, 1);
    // A text file has no sheets: the row stays empty.
    label->setVisible(CbSheet->count() > 0);
    CbSheet->setVisible(CbSheet->count() > 0);
    connect(CbSheet, &QComboBox::activated, this, [this](int) {
        if (!m_preview.SetSheet(CbSheet->currentText().toStdString())) {
            ErrorMessage(m_preview.Error(), "Sheet");
            CbSheet->setCurrentText(QString::fromStdString(m_preview.Choices().Sheet));
            return;
        }
        ShowFileLines(MemoFile, m_preview.Lines());
        Refresh();
    });
}
