// Where the main window opens.
#include "windowplace.h"

#include <algorithm>

QRect PlaceMainWindow(QSize wanted, QSize minimum, QRect saved, QRect available, QMargins frame) {
    const QRect inner = available.marginsRemoved(frame);
    if (saved.isValid() && inner.contains(saved)) {
        return saved;
    }
    const QSize size(std::max(std::min(wanted.width(), inner.width()), minimum.width()),
                     std::max(std::min(wanted.height(), inner.height()), minimum.height()));
    QRect placed(QPoint(0, 0), size);
    placed.moveCenter(inner.center());
    // Centring an odd difference may leave a pixel outside: the title bar stays on the screen.
    placed.moveTopLeft(QPoint(std::max(placed.left(), inner.left()), std::max(placed.top(), inner.top())));
    return placed;
}
