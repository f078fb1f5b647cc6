// The window for the column meanings of a data file.
#pragma once

#include <QDialog>

class TFrmTimeColumns : public QDialog {
    Q_OBJECT

public:
    explicit TFrmTimeColumns(QWidget* parent = nullptr);
    ~TFrmTimeColumns() override;
    TFrmTimeColumns(const TFrmTimeColumns&) = delete;
    TFrmTimeColumns& operator=(const TFrmTimeColumns&) = delete;
};

// The window, created once at start.
extern TFrmTimeColumns* FrmTimeColumns;
