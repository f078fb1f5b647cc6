// The window for a time shift for a data file.
#pragma once

#include <QDialog>

class TFrmTimeShift : public QDialog {
    Q_OBJECT

public:
    explicit TFrmTimeShift(QWidget* parent = nullptr);
    ~TFrmTimeShift() override;
    TFrmTimeShift(const TFrmTimeShift&) = delete;
    TFrmTimeShift& operator=(const TFrmTimeShift&) = delete;
};

// The window, created once at start.
extern TFrmTimeShift* FrmTimeShift;
