// The value-column window: run-time buttons in one row, or rows of 20 for many columns.
#include "uvaluecolumns.h"

#include "importdialogs.h"

#include <QFont>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <algorithm>
#include <cmath>

using namespace sunvera;

namespace {
// Also the limit for a single row: 20 buttons still stand in one row, 21 go into rows.
constexpr int ButtonsPerRow = 20;

// Nearest integer, halves to the even neighbour (the default rounding mode).
int Round(double x) {
    return static_cast<int>(std::nearbyint(x));
}

// Appends n places along the bottom. With n = 20 and width 1118 a button is 43 wide (1078 / 20 *
// 0.8 = 43.12) and the gap 11 (218 / 19 = 11.47); with n = 5 the caps of 75 and 20 apply.
void LayoutOneRow(TValueColumnsLayout& layout, int n, int width, int height) {
    constexpr int border = 20;
    constexpr int buttonHeight = 30;
    const int buttonWidth = std::min(Round((width - 2 * border) / static_cast<double>(n) * 0.8), 75);
    // A single button has no gap, and the test avoids dividing by n - 1 = 0.
    const int gap =
        n > 1 ? std::min(Round((width - 2 * border - n * buttonWidth) / static_cast<double>(n - 1)), 20) : 0;
    for (int i = 0; i < n; ++i) {
        layout.Buttons.push_back({(buttonWidth + gap) * i + border, height - 40, buttonWidth, buttonHeight});
    }
}

// Overwrites the n places that LayoutOneRow has made, so it must run after it. For n = 45, width
// 1118, client height 479, MemoTop 49 and MemoHeight 380 there are 3 rows: the memo shrinks to
// 350, the rows start at 403, and the steps are 55 across and 25 down. Button 44 lands in column 4
// of row 2, at 225, 453.
void LayoutRows(TValueColumnsLayout& layout, int n, int width, int clientHeight) {
    constexpr int border = 5;
    const int rows = n / ButtonsPerRow + 1;
    layout.MemoHeight = std::max(layout.MemoHeight - 10 * rows, 30);
    const int top = layout.MemoTop + layout.MemoHeight + 4;
    const double pitch = (width - 2 * border) / static_cast<double>(ButtonsPerRow);
    const double rowPitch = (clientHeight - top) / static_cast<double>(rows);
    const int dx = Round(pitch);
    const int dy = Round(rowPitch);
    const int buttonWidth = Round(pitch * 0.8);
    const int buttonHeight = Round(rowPitch * 0.9);
    for (int i = 0; i < n; ++i) {
        const int x = i % ButtonsPerRow;
        const int y = i / ButtonsPerRow;
        layout.Buttons[static_cast<std::size_t>(i)] = {x * dx + border, y * dy + top, buttonWidth, buttonHeight};
    }
}
} // namespace

// The single row is laid out even for many buttons, because the memo's height is measured from the
// top of its first button. With n = 0 there would be no first button to read.
TValueColumnsLayout LayoutValueColumns(int n, int width, int height, int clientHeight, int labelTop, int labelLines) {
    TValueColumnsLayout layout;
    LayoutOneRow(layout, n, width, height);
    layout.MemoTop = 18 * labelLines + labelTop + 5;
    layout.MemoHeight = layout.Buttons.front().Top - layout.MemoTop - 10;
    if (n > ButtonsPerRow) {
        LayoutRows(layout, n, width, clientHeight);
    }
    return layout;
}

TFrmValueColumns::TFrmValueColumns(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Value columns"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(1118, 479);
    Lb = new QLabel(this);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(16);
    Lb->setFont(font);
    Lb->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Lb->setGeometry(12, 8, 1094, 200);
    Memo = new QPlainTextEdit(this);
    Memo->setReadOnly(true);
    Memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo->setGeometry(12, 40, 1094, 380);
}

TFrmValueColumns::~TFrmValueColumns() {
    // The buttons are children of the window; deleting one here also takes it off the parent's
    // list, so it is not deleted twice.
    RemoveButtons();
}

// Can be called again for another question, as the old buttons go first. Without columns the texts
// are set but no button is made and the layout stays as it was.
void TFrmValueColumns::Prepare(const TValueColumnsQuery& query) {
    RemoveButtons();
    setWindowTitle(QString::fromStdString(query.Caption));
    Lb->setText(QString::fromStdString(query.Message).replace(QLatin1Char('\r'), QLatin1Char('\n')));
    ShowFileLines(Memo, query.Lines);
    const int n = static_cast<int>(query.Columns.size());
    if (n < 1) {
        return;
    }
    // The label's height follows from MessageLines, not from the text, so the two must agree.
    const TValueColumnsLayout layout =
        LayoutValueColumns(n, width(), height(), contentsRect().height(), Lb->y(), query.MessageLines);
    Lb->resize(Lb->width(), std::max(layout.MemoTop - Lb->y() - 2, 1));
    Memo->setGeometry(Memo->x(), layout.MemoTop, Memo->width(), layout.MemoHeight);
    for (int i = 0; i < n; ++i) {
        const TButtonPlace& place = layout.Buttons[static_cast<std::size_t>(i)];
        auto* button = new QPushButton(QString::number(query.Columns[static_cast<std::size_t>(i)]), this);
        button->setProperty("tag", query.Columns[static_cast<std::size_t>(i)]);
        button->setGeometry(place.Left, place.Top, place.Width, place.Height);
        // Otherwise the dialog would take one of these as its default button for Enter.
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, &TFrmValueColumns::OnClick);
        // A child added to a window already on the screen stays hidden until it is shown.
        button->show();
        m_buttons.push_back(button);
    }
    // Preselected is an index into Columns, not a column number; outside the range no button gets
    // the focus.
    if (query.Preselected >= 0 && query.Preselected < n) {
        m_buttons[static_cast<std::size_t>(query.Preselected)]->setFocus();
    }
}

void TFrmValueColumns::RemoveButtons() {
    while (!m_buttons.empty()) {
        delete m_buttons.back();
        m_buttons.pop_back();
    }
}

void TFrmValueColumns::OnClick() {
    if (auto* button = qobject_cast<QPushButton*>(sender())) {
        Button = button->property("tag").toInt();
    }
    // done with Accepted bypasses reject, which would set Button back to 0.
    done(QDialog::Accepted);
}
