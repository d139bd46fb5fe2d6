// SPDX-License-Identifier: MIT
#include "Look.h"

#include <QPalette>
#include <QWidget>

using namespace Qt::StringLiterals;

namespace orvik {

// Gives widgets their fonts, background, icon and fixed frame. DesignFont lists families in order
// of preference, and dropping duplicates keeps the first, so Arial yields Arial, Liberation Sans,
// Arimo.
QFont DesignFont(const QString &family, qreal points, bool bold, bool underline)
{
    QStringList families { family };
    if (family == u"MS Sans Serif"_s)
        families << u"Microsoft Sans Serif"_s;
    families << u"Arial"_s << u"Liberation Sans"_s << u"Arimo"_s;
    families.removeDuplicates();

    QFont font;
    font.setFamilies(families);
    font.setPointSizeF(points);
    font.setBold(bold);
    font.setUnderline(underline);
    return font;
}

void FillBackground(QWidget *widget, const QColor &colour)
{
    QPalette palette = widget->palette();
    // Which of these roles paints the background depends on the kind of widget, so all three take
    // the colour.
    palette.setColor(QPalette::Window, colour);
    palette.setColor(QPalette::Base, colour);
    palette.setColor(QPalette::Button, colour);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

QIcon ProgramIcon()
{
    QIcon icon;
    icon.addFile(u":/orvik/flag16.png"_s, QSize(16, 16));
    icon.addFile(u":/orvik/flag32.png"_s, QSize(32, 32));
    return icon;
}

void MakeFixedWindow(QWidget *window, QSize inner)
{
    // CustomizeWindowHint turns off the default title bar buttons, so only those named here
    // appear. Setting flags hides a visible window, so it has to be shown afterwards.
    window->setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                           | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                           | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    window->setFixedSize(inner);
}

} // namespace orvik
