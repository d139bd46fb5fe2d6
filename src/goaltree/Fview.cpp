// SPDX-License-Identifier: MIT
#include "Fview.h"

#include "toolkit/Twips.h"

#include <QLabel>

using namespace Qt::StringLiterals;

namespace orvik {

Fview::Fview(const ES &es, QWidget *parent)
    : QWidget(parent)
{
    Q_UNUSED(es);
    setObjectName(u"Fview"_s);
    setWindowTitle(u"Дерево целей"_s);
    const TwipsPerPixel scale = ScreenTwips(this);
    resize(TwipsToPixelsX(7245, scale), TwipsToPixelsY(5580, scale));
    auto *note = new QLabel(u"Дерево целей появится в следующей версии программы."_s, this);
    note->setWordWrap(true);
    note->setGeometry(rect().adjusted(16, 16, -16, -16));
    note->setAlignment(Qt::AlignTop | Qt::AlignLeft);
}

} // namespace orvik
