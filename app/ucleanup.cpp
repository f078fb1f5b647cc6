// The window for the progress of deleting stale temporary folders.
#include "ucleanup.h"

TFrmCleanup* FrmCleanup = nullptr;

TFrmCleanup::TFrmCleanup(QWidget* parent) : QDialog(parent) {
    FrmCleanup = this;
}

TFrmCleanup::~TFrmCleanup() {
    if (FrmCleanup == this) {
        FrmCleanup = nullptr;
    }
}
