// Small controls of the main window that Qt has no exact match for: the labelled edit, the
// up-down control beside an edit, and the image that shows a drawable bitmap.
#pragma once

#include <QImage>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QWidget>

class QLabel;
class QToolButton;

// Gives a control its hint: shown as tool tip and, under the mouse, in the status bar.
void SetHint(QWidget* control, const QString& hint);

// An edit with its caption label. The label is a sibling that the owner places (above or left of
// the edit); it shows, hides and takes the hint together with the edit.
class TLabeledEdit : public QLineEdit {
public:
    TLabeledEdit(const QString& caption, QWidget* parent);
    void setVisible(bool visible) override;
    // Sets the hint of the edit and its label.
    void SetHint(const QString& hint);

    QLabel* EditLabel;
};

// Two arrow buttons that step an integer in the associated edit by 1 within Min … Max. The step
// starts from the number in the edit, or from Position when the edit holds none; writing the
// edit fires its change signals as typing would.
class TUpDown : public QWidget {
public:
    TUpDown(QLineEdit* associate, int min, int max, int position, QWidget* parent);
    int Min() const { return m_min; }
    int Max() const { return m_max; }
    int Position() const { return m_position; }
    // Moves to position (kept within Min … Max) and writes it into the associated edit.
    void SetPosition(int position);
    // Steps by delta from the edit's number (or Position) and writes the result.
    void Step(int delta);
    QToolButton* BtUp;
    QToolButton* BtDown;

private:
    QLineEdit* m_associate;
    int m_min;
    int m_max;
    int m_position;
};

// Shows its bitmap at the upper left and white where the bitmap does not reach. Whoever draws on
// Bitmap calls update() afterwards.
class TImage : public QWidget {
public:
    explicit TImage(QWidget* parent);
    // Makes Bitmap a white 24-bit image of the given size.
    void SetBitmapSize(int width, int height);

    QImage Bitmap;

protected:
    void paintEvent(QPaintEvent* event) override;
};

// A tab widget whose tabs keep less padding around their captions, so that more tabs fit in a row.
class TPageControl : public QTabWidget {
public:
    explicit TPageControl(QWidget* parent);
};
