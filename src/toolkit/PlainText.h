// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

namespace orvik {

// Texts of files and of users, shown as they are written. Qt reads more into some texts than
// their letters: a tooltip that looks like markup is taken for markup (and loads the pictures it
// names), "&" in a button's caption marks its shortcut letter, "[*]" in a window's caption
// stands for its modified mark. These give the text that shows exactly the letters given.

// For QWidget::setToolTip and a model's Qt::ToolTipRole.
QString PlainToolTip(const QString &text);

// For the caption of a button or a menu item.
QString PlainCaption(const QString &text);

// For QWidget::setWindowTitle.
QString PlainWindowTitle(const QString &text);

// A caption as it shows, without the "&" that marks its shortcut letter ("&&" shows one "&").
QString WithoutMnemonic(const QString &caption);

} // namespace orvik
