// SPDX-License-Identifier: MIT
#pragma once

#include "model/CutText.h"

#include <QString>

class QFontMetrics;
class QLineEdit;
class QPlainTextEdit;

namespace orvik {

// The windows cut long texts with CutLong (model/CutText.h); these are the helpers of their
// controls.

// A text for a control that wraps its lines at width pixels: a word wider than that would stand
// on a line of its own and run out of sight at both ends, so it is elided to the width, and the
// text wraps at its blanks like any other.
QString ElideWords(const QString &text, const QFontMetrics &metrics, int width);

// A text for a control of one line, width pixels wide: elided to it when it does not fit.
QString ElideLine(const QString &text, const QFontMetrics &metrics, int width);

// The editor's boxes hold a record's texts for changing them, and a long one must come back
// whole. A box shows the first LongTextCut - 1 characters of a longer text and «…», and keeps the
// rest: as long as a «…» is left in the box (the last one stands for the rest), what is read back
// is the box's text with the rest in its place, so a change anywhere else keeps the text whole;
// deleting that «…» drops the rest; the box's tooltip says so. A box set to a text that needs no
// cut, and a box changed by other means, reads back as it shows.
void SetKeptText(QLineEdit *box, const QString &text);
QString KeptText(const QLineEdit *box);
void SetKeptText(QPlainTextEdit *box, const QString &text);
QString KeptText(const QPlainTextEdit *box);

} // namespace orvik
