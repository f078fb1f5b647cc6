// The window for the sun position calculator.
#pragma once

#include <QDialog>

class TFrmCalculateSunAngle : public QDialog {
    Q_OBJECT

public:
    explicit TFrmCalculateSunAngle(QWidget* parent = nullptr);
    ~TFrmCalculateSunAngle() override;
    TFrmCalculateSunAngle(const TFrmCalculateSunAngle&) = delete;
    TFrmCalculateSunAngle& operator=(const TFrmCalculateSunAngle&) = delete;
};

// The window, created once at start.
extern TFrmCalculateSunAngle* FrmCalculateSunAngle;
