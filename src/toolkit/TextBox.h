// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

class QPlainTextEdit;

namespace orvik {

// The program's texts join their lines with CR LF; a text box keeps one line per paragraph.
// These two convert on the way in and out, so the text read back is the text set.
void SetBoxText(QPlainTextEdit *box, const QString &text);
QString BoxText(const QPlainTextEdit *box);

} // namespace orvik
