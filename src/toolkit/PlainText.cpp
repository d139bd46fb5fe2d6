// SPDX-License-Identifier: MIT
#include "PlainText.h"

#include <QTextDocument>

using namespace Qt::StringLiterals;

namespace orvik {

QString PlainToolTip(const QString &text)
{
    // Most tooltips are left as they are; one that Qt would take for markup becomes markup
    // that says exactly its letters, its blanks and its line breaks.
    if (!Qt::mightBeRichText(text))
        return text;
    return Qt::convertFromPlainText(text, Qt::WhiteSpacePre);
}

QString PlainCaption(const QString &text)
{
    QString caption = text;
    return caption.replace(u'&', u"&&"_s);
}

QString PlainWindowTitle(const QString &text)
{
    QString title = text;
    return title.replace(u"[*]"_s, u"[*][*]"_s);
}

QString WithoutMnemonic(const QString &caption)
{
    QString shown;
    shown.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption.at(i) == u'&' && i + 1 < caption.size())
            ++i;
        shown += caption.at(i);
    }
    return shown;
}

} // namespace orvik
