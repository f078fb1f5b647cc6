// The window for the value columns of a data file.
#include "uvaluecolumns.h"

TFrmValueColumns* FrmValueColumns = nullptr;

TFrmValueColumns::TFrmValueColumns(QWidget* parent) : QDialog(parent) {
    FrmValueColumns = this;
}

TFrmValueColumns::~TFrmValueColumns() {
    if (FrmValueColumns == this) {
        FrmValueColumns = nullptr;
    }
}
