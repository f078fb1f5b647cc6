// The window that asks which of several value columns of a data file to use.
#pragma once

#include <QDialog>
#include <cstdint>
#include <vector>

class QLabel;
class QPlainTextEdit;
class QPushButton;
struct TValueColumnsQuery;

// Where one run-time button goes, in client pixels.
struct TButtonPlace {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
    bool operator==(const TButtonPlace&) const = default;
};

// The memo's top and height and the places of n buttons (n >= 1) in a window of the given width,
// height and client height whose label starts at labelTop and holds labelLines lines: one row
// along the bottom, or rows of 20 beyond 20 buttons. Rounding is to the nearest, halves to even.
struct TValueColumnsLayout {
    int MemoTop = 0;
    int MemoHeight = 0;
    std::vector<TButtonPlace> Buttons;
};
TValueColumnsLayout LayoutValueColumns(int n, int width, int height, int clientHeight, int labelTop, int labelLines);

class TFrmValueColumns : public QDialog {
    Q_OBJECT

public:
    explicit TFrmValueColumns(QWidget* parent = nullptr);
    ~TFrmValueColumns() override;
    TFrmValueColumns(const TFrmValueColumns&) = delete;
    TFrmValueColumns& operator=(const TFrmValueColumns&) = delete;

    // Fills caption, memo and label, creates one button per column and focuses the preselected one.
    void Prepare(const TValueColumnsQuery& query);
    // Destroys the run-time buttons, the last first.
    void RemoveButtons();
    // A click on a run-time button: Button := its tag (the column); then the window closes.
    void OnClick();
    // The run-time buttons, in column order.
    const std::vector<QPushButton*>& Buttons() const { return m_buttons; }

    QLabel* Lb;
    QPlainTextEdit* Memo;
    // The column of the button last clicked; 0 before the first answer.
    std::int32_t Button = 0;

protected:
    // Escape (or closing the window) cancels the question: no column is chosen (Button 0).
    void reject() override {
        Button = 0;
        QDialog::reject();
    }

private:
    std::vector<QPushButton*> m_buttons;
};
