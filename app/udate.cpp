// The window for the date of a data file without dates.
#include "udate.h"

TFrmDate* FrmDate = nullptr;

TFrmDate::TFrmDate(QWidget* parent) : QDialog(parent) {
    FrmDate = this;
}

TFrmDate::~TFrmDate() {
    if (FrmDate == this) {
        FrmDate = nullptr;
    }
}
