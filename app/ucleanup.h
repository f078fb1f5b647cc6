// The window that shows the progress of deleting stale temporary folders.
#pragma once

#include <QDialog>

class QLabel;

class TFrmCleanup : public QDialog {
    Q_OBJECT

public:
    explicit TFrmCleanup(QWidget* parent = nullptr);
    ~TFrmCleanup() override;
    TFrmCleanup(const TFrmCleanup&) = delete;
    TFrmCleanup& operator=(const TFrmCleanup&) = delete;

    // Shows text in LbFolder and widens the window so that both lines fit.
    void ShowFolder(const QString& text);

    QLabel* LbInfo;
    QLabel* LbFolder;

protected:
    void showEvent(QShowEvent* event) override;
};
