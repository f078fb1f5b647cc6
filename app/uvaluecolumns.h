// The window for the value columns of a data file.
#pragma once

#include <QDialog>

class TFrmValueColumns : public QDialog {
    Q_OBJECT

public:
    explicit TFrmValueColumns(QWidget* parent = nullptr);
    ~TFrmValueColumns() override;
    TFrmValueColumns(const TFrmValueColumns&) = delete;
    TFrmValueColumns& operator=(const TFrmValueColumns&) = delete;
};

// The window, created once at start.
extern TFrmValueColumns* FrmValueColumns;
