// The "Import layouts" window: the remembered layouts listed with their headings, renamed in
// place and deleted.
#pragma once

#include "layoutstore.h"

#include <QDialog>
#include <vector>

class QPushButton;
class QStatusBar;
class QTableWidget;

class TFrmLayouts : public QDialog {
public:
    TFrmLayouts(std::vector<sunvera::TStoredLayout> layouts, QWidget* parent);

    // The layouts as the window leaves them (names edited, deleted ones left out).
    std::vector<sunvera::TStoredLayout> Result() const;
    // Deletes the layout of the current row.
    void DeleteCurrent();

    QTableWidget* GridLayouts;
    QPushButton* BtRename;
    QPushButton* BtDelete;
    QStatusBar* StatusBar;

protected:
    bool event(QEvent* e) override;

private:
    std::vector<sunvera::TStoredLayout> m_layouts;
};
