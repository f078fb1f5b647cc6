// The window that shows the progress of deleting stale temporary folders.
#include "ucleanup.h"

#include <QLabel>
#include <QScreen>
#include <QStyle>
#include <algorithm>

namespace {
// Shows a fixed heading above a changing line of text in a modeless window. ShowFolder replaces
// that line and fits the window's width to it, and showEvent centres the window on its screen.
constexpr int DesignWidth = 529;
constexpr int DesignHeight = 95;
} // namespace

TFrmCleanup::TFrmCleanup(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint), LbInfo(new QLabel(this)),
      LbFolder(new QLabel(this)) {
    setWindowTitle(QStringLiteral("Cleanup"));
    setModal(false);
    QFont bold(QStringLiteral("Arial"));
    bold.setPixelSize(16);
    bold.setBold(true);
    LbInfo->setFont(bold);
    LbInfo->setText(QStringLiteral("Deleting Temp folders"));
    LbInfo->move(8, 8);
    LbInfo->adjustSize();
    LbFolder->move(26, 47);
    setFixedSize(DesignWidth, DesignHeight);
}

TFrmCleanup::~TFrmCleanup() = default;

void TFrmCleanup::ShowFolder(const QString& text) {
    LbInfo->adjustSize();
    LbFolder->setText(text);
    LbFolder->adjustSize();
    // A text 300 wide gives 2 * 26 + 300 + 30 = 382; for short texts the right edge of the heading
    // sets the width.
    const int width = std::max(2 * LbFolder->x() + LbFolder->width() + 30, LbInfo->x() + LbInfo->width());
    setFixedSize(width, height());
    // Draws at once instead of waiting for the event loop, so the text appears even while the
    // caller is busy.
    LbFolder->repaint();
}

void TFrmCleanup::showEvent(QShowEvent* event) {
    if (const QScreen* s = screen()) {
        move(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size(), s->availableGeometry()).topLeft());
    }
    QDialog::showEvent(event);
}
