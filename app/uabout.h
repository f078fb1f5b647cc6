// The information window: program name, version, a picture and a text on what the program does,
// with the notices of the components it uses.
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class QTextEdit;

class TFrmAbout : public QDialog {
    Q_OBJECT

public:
    explicit TFrmAbout(QWidget* parent = nullptr);
    ~TFrmAbout() override;
    TFrmAbout(const TFrmAbout&) = delete;
    TFrmAbout& operator=(const TFrmAbout&) = delete;

    // Sets the version line and places the window over 70 % of the work area's height.
    void FormShow();
    // Keeps the height at 480 or more and lays out the controls.
    void FormResize();

    QLabel* LbName;
    QLabel* LbVersion;
    QLabel* ImagePicture;
    QLabel* LbScroll;
    QTextEdit* MemoText;
    // Closes the window (Escape does too).
    QPushButton* BtClose;

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
};

// The text of the About window.
QString AboutText();
