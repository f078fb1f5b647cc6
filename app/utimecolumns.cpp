// The window for the column meanings of a data file.
#include "utimecolumns.h"

TFrmTimeColumns* FrmTimeColumns = nullptr;

TFrmTimeColumns::TFrmTimeColumns(QWidget* parent) : QDialog(parent) {
    FrmTimeColumns = this;
}

TFrmTimeColumns::~TFrmTimeColumns() {
    if (FrmTimeColumns == this) {
        FrmTimeColumns = nullptr;
    }
}
