// SPDX-License-Identifier: MIT
#pragma once

#include <QList>

#include <functional>

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace orvik {

// Where a window opens beside the window it belongs to: the top-left corner of its frame.
// Rectangles are frames (title bar and borders included) in the coordinates of the screen;
// available is the screen's room for windows, open the frames of the windows of its kind already
// open, frame the size of its own frame, step how far cascaded windows are set apart.
//
// Beside main where the screen has room, clear of main and of the open windows: to its right,
// then to its left, below and above it, each of them also next to the open windows on that
// side, and moved along main's edge as far as the screen needs. Where there is no such room, as
// close beside main as the screen allows (covering the least of it: right, then left of it),
// and the windows after those cascaded down.
QPoint PlaceBeside(const QRect &available, const QRect &main, const QList<QRect> &open, QSize frame,
                   int step);

// What the window system puts around a shown window (title bar, borders); none before it is
// shown.
QMargins FrameMargins(const QWidget *window);

// Puts window, not shown yet, where PlaceBeside gives beside main (on main's screen, fitted to
// it, its frame taken to be as main's).
void OpenBeside(QWidget *window, QWidget *main, const QList<QWidget *> &open);

// Keeps the windows that windows() gives above owner: each time owner becomes the active window
// (from another window, after a dialog over it closed) and after each click into it, they are
// raised over it again, and owner keeps the keyboard. A transient window (one that belongs to
// owner) would lose its own place in the task bar on Windows and in many task bars of X11, and Qt
// marks only dialogs and tool windows transient on X11.
void KeepAbove(QWidget *owner, std::function<QList<QWidget *>()> windows);

} // namespace orvik
