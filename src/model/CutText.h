// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

namespace orvik {

// A knowledge base may hold texts of millions of characters, and laying out one of them takes a
// window from the user for seconds, a line without blanks for minutes. No one reads that much in
// a list, a label or a box, so the windows and the report show a long text cut, and lay out only
// what they show.

// The most characters of one stretch of text that a window shows.
inline constexpr qsizetype LongTextCut = 1000;
// What stands for the characters cut off.
inline constexpr char16_t CutMark = u'…';

// A text as the windows show it: every stretch between line breaks, and between the quotes « and
// » that quote a text inside a message, that is longer than `most` characters keeps its first
// most - 1 and a «…» in place of the rest. A text that needs no cut comes back as it is, without
// a copy.
QString CutLong(const QString &text, qsizetype most = LongTextCut);

// Whether CutLong cuts the text.
bool IsLong(const QString &text, qsizetype most = LongTextCut);

// How many characters of text a cut to most keeps before its «…»: most - 1, or one fewer where
// that would part a surrogate pair or a CR from its LF.
qsizetype CutHead(const QString &text, qsizetype most = LongTextCut);

} // namespace orvik
