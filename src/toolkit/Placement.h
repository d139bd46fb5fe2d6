// SPDX-License-Identifier: MIT
#pragma once

#include <QList>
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
// close beside main as the screen allows (covering the least of it), each further window
// cascaded down from the one before.
QPoint PlaceBeside(const QRect &available, const QRect &main, const QList<QRect> &open, QSize frame,
                   int step);

// What the window system puts around a shown window (title bar, borders); none before it is
// shown.
QMargins FrameMargins(const QWidget *window);

// Puts window, not shown yet, where PlaceBeside gives beside main (on main's screen, its frame
// taken to be as main's), and keeps it above main from now on, as a window that belongs to it.
// It stays a window of its own, with its own button in the task bar.
void OpenBeside(QWidget *window, QWidget *main, const QList<QWidget *> &open);

} // namespace orvik
