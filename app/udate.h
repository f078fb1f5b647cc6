// The window for the date of a data file without dates: edits for year, month and day.
#pragma once

#include <QDialog>

class QLineEdit;
class QShowEvent;
namespace sunvera {
class TOptions;
}
using sunvera::TOptions;

// No command shows it; when shown it fills its edits from the settings' Year, Month and Day.
class TFrmDate : public QDialog {
    Q_OBJECT

public:
    // options: the settings whose date the window shows; they outlive it.
    explicit TFrmDate(const sunvera::TOptions& options, QWidget* parent = nullptr);
    ~TFrmDate() override;
    TFrmDate(const TFrmDate&) = delete;
    TFrmDate& operator=(const TFrmDate&) = delete;

    // Writes options' Year, Month and Day into the edits.
    void FillFrom(const sunvera::TOptions& options);

    QLineEdit* EdYear;
    QLineEdit* EdMonth;
    QLineEdit* EdDay;

protected:
    void showEvent(QShowEvent* event) override;

private:
    const sunvera::TOptions& m_options;
};
