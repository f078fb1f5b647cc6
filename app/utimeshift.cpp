// The window for a time shift for a data file.
#include "utimeshift.h"

TFrmTimeShift* FrmTimeShift = nullptr;

TFrmTimeShift::TFrmTimeShift(QWidget* parent) : QDialog(parent) {
    FrmTimeShift = this;
}

TFrmTimeShift::~TFrmTimeShift() {
    if (FrmTimeShift == this) {
        FrmTimeShift = nullptr;
    }
}
