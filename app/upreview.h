// The import preview window: the file's first lines beside the same lines as parsed, and every
// choice of the layout, each change shown at once. The state lives in TImportPreview.
#pragma once

#include "importdialogs.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QSpinBox;
class QStatusBar;
class QTableWidget;
class QGridLayout;
class QSplitter;
namespace sunvera {
class TImportPreview;
} // namespace sunvera

class TFrmPreview : public QDialog {
public:
    TFrmPreview(sunvera::TImportPreview& preview, TPreviewQuery& query, QWidget* parent);

    QComboBox* CbSheet;
    QComboBox* CbSeparator;
    QComboBox* CbDecimalMark;
    QComboBox* CbDateOrder;
    QSpinBox* SpFirstLine;
    QComboBox* CbColumn;
    QComboBox* CbRole;
    QComboBox* CbSeries;
    QComboBox* CbUnit;
    QSpinBox* SpTimeZone;
    QCheckBox* ChDaylightSaving;
    QCheckBox* ChOffsets;
    QLineEdit* EdMissing;
    QCheckBox* ChRemember;
    QLineEdit* EdName;
    QPlainTextEdit* MemoFile;
    QTableWidget* GridParsed;
    QLabel* LbSummary;
    QStatusBar* StatusBar;

    // Shows the preview's state in every control and the parsed lines in the grid.
    void Refresh();
    // Takes the name to remember the layout by and closes with OK.
    void accept() override;

protected:
    bool event(QEvent* e) override;

private:
    void CreateChoices(QGridLayout* grid);
    void CreateColumnChoices(QGridLayout* grid);
    void CreateSheetChoice(QGridLayout* grid);
    QSplitter* CreateLinesViews();
    void Connect();
    void FillGrid();
    void ShowColumn();

    sunvera::TImportPreview& m_preview;
    TPreviewQuery& m_query;
    QPushButton* m_ok = nullptr;
};
