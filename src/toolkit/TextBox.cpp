// SPDX-License-Identifier: MIT
#include "TextBox.h"

#include <QPlainTextEdit>
#include <QTextDocument>

using namespace Qt::StringLiterals;

namespace orvik {

void SetBoxText(QPlainTextEdit *box, const QString &text)
{
    // The document takes CR LF as one line break already; a lone CR or LF is one break too.
    box->setPlainText(text);
}

QString BoxText(const QPlainTextEdit *box)
{
    // The raw text keeps every character as stored (toPlainText would turn no-break spaces
    // into blanks); only the paragraph breaks become CR LF again.
    QString text = box->document()->toRawText();
    text.replace(QChar::ParagraphSeparator, u"\r\n"_s);
    return text;
}

} // namespace orvik
