// The window of the sun position calculator: date, time (UTC) and place in, azimuth and height out.
#pragma once

#include "My/datetime.h"

#include <QDialog>
#include <cstdint>

class QLabel;
class QToolButton;
class TLabeledEdit;
namespace sunvera {
class TOptions;
}
using sunvera::TOptions;

class TFrmCalculateSunAngle : public QDialog {
    Q_OBJECT

public:
    explicit TFrmCalculateSunAngle(QWidget* parent = nullptr);
    ~TFrmCalculateSunAngle() override;
    TFrmCalculateSunAngle(const TFrmCalculateSunAngle&) = delete;
    TFrmCalculateSunAngle& operator=(const TFrmCalculateSunAngle&) = delete;

    // Makes options the settings object the window reads and writes, sets the help text and writes
    // date, time and place from it into the edits.
    void SetFormValues(sunvera::TOptions& options);
    // Reads year, month, day, hour, minute, longitude and latitude into the settings object; at the
    // first field that does not parse shows its error and sets Status non-zero, else Status 0.
    void GetFormValues(int32_t& Status);
    // Reads the fields, builds the UTC moment and shows azimuth and height; a field that does not
    // parse or a date or time that does not exist shows an error and leaves the results alone.
    void BtCalculateClick();

    // The last calculation: the UTC moment used and its result in degrees.
    sunvera::TDateTime InputTime = 0;
    double SunAzimuth = 0;
    double SunHeight = 0;

    TLabeledEdit* EdYear;
    TLabeledEdit* EdMonth;
    TLabeledEdit* EdDay;
    TLabeledEdit* EdHour;
    TLabeledEdit* EdMinute;
    QLabel* Label1;
    TLabeledEdit* EdLongitude;
    TLabeledEdit* EdLatitude;
    QToolButton* BtCalculate;
    TLabeledEdit* LbSunAzimuth;
    TLabeledEdit* LbSunHeight;
    QLabel* LbHelp;

private:
    TLabeledEdit* AddEdit(const char* caption, const char* text, int left, int top, int width);

    sunvera::TOptions* m_options = nullptr;
};
