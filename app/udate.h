// The window for the date of a data file without dates.
#pragma once

#include <QDialog>

class TFrmDate : public QDialog {
    Q_OBJECT

public:
    explicit TFrmDate(QWidget* parent = nullptr);
    ~TFrmDate() override;
    TFrmDate(const TFrmDate&) = delete;
    TFrmDate& operator=(const TFrmDate&) = delete;
};

// The window, created once at start.
extern TFrmDate* FrmDate;
