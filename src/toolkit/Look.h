// SPDX-License-Identifier: MIT
#pragma once

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QString>

class QWidget;

namespace orvik {

// The program's name as the windows show it (captions, the about box, untitled prompts).
inline constexpr char16_t ProgramTitle[] = u"Orvik";

// The designed colours.
inline constexpr QColor LightGrey { 224, 224, 224 };
inline constexpr QColor Silver { 192, 192, 192 };

// A font of the design. Arial falls back to the metric-compatible Liberation Sans or Arimo
// where it is missing, so texts take the room they were designed for; "MS Sans Serif" falls
// back to its successor and then to the same faces.
QFont DesignFont(const QString &family, qreal points, bool bold = false, bool underline = false);

// Paints the widget's own background in colour, also for controls that leave it to their
// parent by default (labels, option buttons).
void FillBackground(QWidget *widget, const QColor &colour);

// The program's icon: a flag of three stripes, at 16 and 32 pixels.
QIcon ProgramIcon();

// A window of fixed size: inner area of exactly size pixels, no resizing by the user, and a
// minimize button but no maximize button.
void MakeFixedWindow(QWidget *window, QSize inner);

} // namespace orvik
