// Where the main window opens: its last place when that still fits the screen, else centred at the
// size it wants, made smaller where the screen is smaller.
#pragma once

#include <QMargins>
#include <QRect>
#include <QSize>

// The window's geometry without its frame. wanted: the size the layout gives it; minimum: the size
// below which it springs back (kept on a screen smaller still, the title bar on the screen); saved:
// its last geometry (invalid when none); available: the screen's area for windows; frame: the title
// bar and borders around the geometry (guessed before the window is first shown).
QRect PlaceMainWindow(QSize wanted, QSize minimum, QRect saved, QRect available, QMargins frame);

// The frame assumed before the window manager has drawn one: a title bar of 32 pixels and
// borders of 1 pixel.
inline QMargins AssumedFrame() {
    return {1, 32, 1, 1};
}
