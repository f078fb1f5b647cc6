// Small controls of the main window: labelled edit, up-down control, image.
#include "controls.h"

#include <QLabel>
#include <QPainter>
#include <QProxyStyle>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {
// Half the usual padding left and right of a tab's caption.
class TCompactTabStyle : public QProxyStyle {
public:
    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override {
        const int value = QProxyStyle::pixelMetric(metric, option, widget);
        // Halves only the horizontal tab padding; other metrics pass through unchanged from the
        // base style.
        return metric == PM_TabBarTabHSpace ? value / 2 : value;
    }
};
} // namespace

void SetHint(QWidget* control, const QString& hint) {
    control->setToolTip(hint);
    control->setStatusTip(hint);
}

TLabeledEdit::TLabeledEdit(const QString& caption, QWidget* parent)
    : QLineEdit(parent), EditLabel(new QLabel(caption, parent)) {
    // As buddy, the edit gets the focus when the mnemonic in the caption is pressed.
    EditLabel->setBuddy(this);
}

// Qt's show() and hide() end up here too, so the label follows them as well.
void TLabeledEdit::setVisible(bool visible) {
    QLineEdit::setVisible(visible);
    EditLabel->setVisible(visible);
}

// The member hides the free function of the same name, so the calls need the leading "::" to reach
// it.
void TLabeledEdit::SetHint(const QString& hint) {
    ::SetHint(this, hint);
    ::SetHint(EditLabel, hint);
}

// Requires min <= max, as std::clamp does. The starting position is clamped and replaces whatever
// the edit held.
TUpDown::TUpDown(QLineEdit* associate, int min, int max, int position, QWidget* parent)
    : QWidget(parent), BtUp(new QToolButton(this)), BtDown(new QToolButton(this)), m_associate(associate), m_min(min),
      m_max(max), m_position(std::clamp(position, min, max)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (QToolButton* button : {BtUp, BtDown}) {
        button->setArrowType(button == BtUp ? Qt::UpArrow : Qt::DownArrow);
        button->setAutoRepeat(true);
        // Without focus on the buttons, a click leaves the keyboard in the edit.
        button->setFocusPolicy(Qt::NoFocus);
        button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
        button->setFixedWidth(18);
        layout->addWidget(button);
    }
    connect(BtUp, &QToolButton::clicked, this, [this] { Step(1); });
    connect(BtDown, &QToolButton::clicked, this, [this] { Step(-1); });
    m_associate->setText(QString::number(m_position));
}

void TUpDown::SetPosition(int position) {
    m_position = std::clamp(position, m_min, m_max);
    m_associate->setText(QString::number(m_position));
}

void TUpDown::Step(int delta) {
    bool ok = false;
    const int typed = m_associate->text().trimmed().toInt(&ok);
    // In a range of 0 to 10, "7" stepped by 1 gives 8, and "50" stepped by -1 gives 49, clamped to
    // 10. An edit holding "abc" at position 5 steps to 6.
    SetPosition((ok ? typed : m_position) + delta);
}

TImage::TImage(QWidget* parent) : QWidget(parent) {
    // Qt no longer clears the background with this attribute, so paintEvent has to cover the whole
    // widget itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TImage::SetBitmapSize(int width, int height) {
    // A QImage with a zero side would be null, hence at least 1 by 1. Its new pixels are
    // uninitialized until the fill.
    Bitmap = QImage(std::max(width, 1), std::max(height, 1), QImage::Format_RGB888);
    Bitmap.fill(Qt::white);
}

void TImage::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    if (!Bitmap.isNull()) {
        painter.drawImage(0, 0, Bitmap);
    }
}

TPageControl::TPageControl(QWidget* parent) : QTabWidget(parent) {
    auto* style = new TCompactTabStyle;
    // setStyle takes no ownership; the parent makes the tab bar delete the style with itself.
    style->setParent(tabBar());
    tabBar()->setStyle(style);
}
