// SPDX-License-Identifier: MIT
#pragma once

#include <QMargins>
#include <QSize>

class QScreen;
class QWidget;

namespace orvik {

// The windows have fixed sizes designed in twips, so a large scale on a small screen (200 % on a
// 1920 × 1080 laptop leaves 960 × 540) makes some of them higher than the screen: their lower
// part, with the bars that close and save, would lie off it, and the window system cannot move
// them up. Such a window shows its fixed layout inside a scrolling area that fits the screen;
// a window that fits stays exactly as designed.

// The inner size of a window of the designed inner size in room: the designed one when it fits;
// else cut to the room, and wider or higher by the scroll bar (of scrollBar pixels) that the
// other side then needs, as far as the room allows.
QSize FittedSize(QSize designed, QSize room, int scrollBar);

// Call once the window holds its controls at their designed places and has its designed fixed
// size. Fits the window to screen (the window's own when null): its room for windows less the
// frame that the window system puts around it. A window that was placed at a given spot is moved
// back onto the screen when its frame would lie beyond it. May be called again (another screen).
void FitToScreen(QWidget *window, const QScreen *screen = nullptr);

// The same for a window whose designed size changes (the main window's layouts): gives the
// window that size, or its fitted one.
void FitToScreen(QWidget *window, QSize designed, const QScreen *screen = nullptr);

// The same for a given room for the window's inner area.
void FitToRoom(QWidget *window, QSize designed, QSize room);

// The window's designed inner size, also while it shows a smaller scrolling area.
QSize DesignedSize(const QWidget *window);

} // namespace orvik
