// The window for the time shift of a data file to UTC, and the search for a UTC marker in a file.
#pragma once

#include <QDialog>
#include <cstdint>
#include <optional>
#include <string>

class TImportDialogs;
class QLabel;
class QLineEdit;
class QPushButton;
class TUpDown;

class TFrmTimeShift : public QDialog {
    Q_OBJECT

public:
    explicit TFrmTimeShift(QWidget* parent = nullptr);
    ~TFrmTimeShift() override;
    TFrmTimeShift(const TFrmTimeShift&) = delete;
    TFrmTimeShift& operator=(const TFrmTimeShift&) = delete;

    // True when EdTimeShift holds an integer; otherwise shows "Time Shift must be an integer value".
    bool FormValueOK();
    // Closes the window, but only when FormValueOK accepts the edit.
    void BTTimeShiftOKClick();

    QLabel* LbTimeShift;
    QLineEdit* EdTimeShift;
    TUpDown* UDTimeShift;
    QPushButton* BTTimeShiftOK;
    QLabel* LbNote;
    QLabel* LbNote1;
    QLabel* LbNote2;
};

// Reads a plain signed whole number (optional sign and digits, surrounding blanks allowed).
std::optional<std::int32_t> ReadInteger(const std::string& s);

// Looks in one line for a word with a UTC marker: "UTC" alone gives 0, "UTC+1" -1, "utc-05" 5,
// "UTC+2h" -2, "UTC1" -1 (the hours to add to the file's times to get UTC). Words such as "UTCx"
// are passed over. Empty when the line holds no readable marker.
std::optional<std::int32_t> FindUTCMarker(const std::string& line);

// Asks dialogs with the time-shift window captioned "Time Shift of " + s, preset with timeShift, and reads
// the answer into timeShift (0 and an error message when it is no integer).
void AskForTimeShift(TImportDialogs& dialogs, const std::string& s, std::int32_t& timeShift);
// Takes the time shift from the first UTC marker in the first 31 lines of the file at path; asks
// with AskForTimeShift (file name in the caption) when there is none.
void GetTimeShift(TImportDialogs& dialogs, const std::string& path, std::int32_t& timeShift);
