// SPDX-License-Identifier: MIT
#include "CutText.h"

#include <QChar>

#include <algorithm>

namespace orvik {

namespace {

bool IsBreak(char16_t c)
{
    // data: the quotes that mark a quoted name are where a long text may be cut
    return c == u'\n' || c == u'\r' || c == u'«' || c == u'»';
}

// The end of the stretch that begins at start: the next break, or the end of the text, or
// limit when that comes first. Whole blocks are looked at without stopping at each character,
// which the compiler turns into a few vector instructions: a stretch of millions of characters
// is passed over in about a millisecond.
qsizetype StretchEnd(const char16_t *text, qsizetype start, qsizetype limit)
{
    constexpr qsizetype Block = 64;
    qsizetype end = start;
    while (end + Block <= limit) {
        unsigned found = 0;
        for (qsizetype k = 0; k < Block; ++k) {
            const char16_t c = text[end + k];
            found |= unsigned(c == u'\n') | unsigned(c == u'\r')
                | unsigned(c == u'«') // data: the same breaks as IsBreak
                | unsigned(c == u'»'); // data: the same breaks as IsBreak
        }
        if (found)
            break;
        end += Block;
    }
    while (end < limit && !IsBreak(text[end]))
        ++end;
    return end;
}

// Where the part kept of a stretch that begins at start ends, so that with the «…» it takes
// most characters: never between the halves of a surrogate pair, nor between the CR and the LF
// of one line end.
qsizetype CutEnd(const char16_t *text, qsizetype start, qsizetype most, qsizetype size)
{
    qsizetype end = std::min(start + most - 1, size);
    if (end > start + 1 && end < size) {
        const bool pair = QChar::isHighSurrogate(text[end - 1]) && QChar::isLowSurrogate(text[end]);
        const bool lineEnd = text[end - 1] == u'\r' && text[end] == u'\n';
        if (pair || lineEnd)
            --end;
    }
    return end;
}

// The start of the first stretch longer than most, or -1.
qsizetype FirstLong(const QString &text, qsizetype most)
{
    const qsizetype size = text.size();
    if (size <= most)
        return -1;
    const auto *data = reinterpret_cast<const char16_t *>(text.utf16());
    for (qsizetype start = 0; start < size;) {
        // Only whether the stretch is longer than most matters here.
        const qsizetype end = StretchEnd(data, start, std::min(size, start + most + 1));
        if (end - start > most)
            return start;
        start = end + 1;
    }
    return -1;
}

} // namespace

QString CutLong(const QString &text, qsizetype most)
{
    qsizetype start = FirstLong(text, most);
    if (start < 0)
        return text;
    const qsizetype size = text.size();
    const auto *data = reinterpret_cast<const char16_t *>(text.utf16());
    QString shown;
    shown.append(QStringView(data, start));
    while (start < size) {
        const qsizetype end = StretchEnd(data, start, size);
        if (end - start > most) {
            shown.append(QStringView(data + start, CutEnd(data, start, most, size) - start));
            shown.append(QChar(CutMark));
        } else {
            shown.append(QStringView(data + start, end - start));
        }
        if (end < size)
            shown.append(QChar(data[end]));
        start = end + 1;
    }
    return shown;
}

bool IsLong(const QString &text, qsizetype most)
{
    return FirstLong(text, most) >= 0;
}

qsizetype CutHead(const QString &text, qsizetype most)
{
    return CutEnd(reinterpret_cast<const char16_t *>(text.utf16()), 0, most, text.size());
}

} // namespace orvik
