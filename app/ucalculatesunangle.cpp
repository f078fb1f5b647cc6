// The window for the sun position calculator.
#include "ucalculatesunangle.h"

TFrmCalculateSunAngle* FrmCalculateSunAngle = nullptr;

TFrmCalculateSunAngle::TFrmCalculateSunAngle(QWidget* parent) : QDialog(parent) {
    FrmCalculateSunAngle = this;
}

TFrmCalculateSunAngle::~TFrmCalculateSunAngle() {
    if (FrmCalculateSunAngle == this) {
        FrmCalculateSunAngle = nullptr;
    }
}
