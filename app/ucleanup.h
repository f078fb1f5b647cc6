// The window for the progress of deleting stale temporary folders.
#pragma once

#include <QDialog>

class TFrmCleanup : public QDialog {
    Q_OBJECT

public:
    explicit TFrmCleanup(QWidget* parent = nullptr);
    ~TFrmCleanup() override;
    TFrmCleanup(const TFrmCleanup&) = delete;
    TFrmCleanup& operator=(const TFrmCleanup&) = delete;
};

// The window, created once at start.
extern TFrmCleanup* FrmCleanup;
