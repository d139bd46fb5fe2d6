// SPDX-License-Identifier: MIT
#include "OptionButton.h"

#include <QButtonGroup>
#include <QKeyEvent>

namespace orvik {

void OptionButton::keyPressEvent(QKeyEvent *event)
{
    int step = 0;
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Left:
        step = -1;
        break;
    case Qt::Key_Down:
    case Qt::Key_Right:
        step = 1;
        break;
    default:
        break;
    }
    QButtonGroup *options = group();
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (step == 0 || !plain || !options) {
        QRadioButton::keyPressEvent(event);
        return;
    }
    // Qt's own arrow keys only move the focus while no option of the group is chosen, so a
    // user answering by keyboard would land on an option without choosing it. Here every move
    // chooses; at either end of the group the key does nothing.
    const QList<QAbstractButton *> buttons = options->buttons();
    for (qsizetype i = buttons.indexOf(this) + step; i >= 0 && i < buttons.size(); i += step) {
        QAbstractButton *next = buttons.at(i);
        if (!next->isEnabled() || next->isHidden())
            continue;
        next->setFocus(step < 0 ? Qt::BacktabFocusReason : Qt::TabFocusReason);
        next->click();
        break;
    }
    event->accept();
}

} // namespace orvik
