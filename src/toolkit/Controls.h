// SPDX-License-Identifier: MIT
#pragma once

#include "toolkit/Twips.h"

#include <QString>

class QColor;
class QGroupBox;
class QLabel;
class QPushButton;
class QWidget;

namespace orvik {

// A control of the given kind, named as the design names it and placed at its designed
// rectangle inside parent. Controls made later lie over the ones made before them.
template<typename Widget>
Widget *MakeControl(QWidget *parent, const QString &name, float left, float top, float width,
                    float height, TwipsPerPixel scale)
{
    auto *widget = new Widget(parent);
    widget->setObjectName(name);
    PlaceTwips(widget, left, top, width, height, scale);
    return widget;
}

// A frame whose caption stands on its top border, indented from the frame's left edge, the
// border broken behind it; also when the frame begins left of its window, as the main window's
// command-line frame does.
QGroupBox *MakeFrame(QWidget *parent, const QString &name, const QString &title, float left,
                     float top, float width, float height, TwipsPerPixel scale);

// A label that shows its caption as typed, never as markup, on a panel of colour.
QLabel *MakeLabel(QWidget *parent, const QString &name, const QString &text, float left, float top,
                  float width, float height, const QColor &colour, TwipsPerPixel scale);

// Gives a button the red face of the design: the about box's OK and the windows' full-width
// bars. Only a style sheet colours the face under every style; light and dark edges keep it
// looking raised, and they swap while it is pressed. The sheet leaves out the style's focus
// frame, so a dotted edge says that the keyboard is on it.
void MakeRedFace(QPushButton *button);

// Enter presses the button while it has the focus, as Space does; outside dialogs Qt's buttons
// take Space only.
void PressOnEnter(QPushButton *button);

// Esc closes the window, from whichever of its controls has the focus, as its close bar does.
void CloseOnEscape(QWidget *window);

} // namespace orvik
