// SPDX-License-Identifier: MIT
#include "Cp1251.h"

#include <algorithm>

#include <windows.h>

namespace orvik {

namespace {

constexpr UINT CodePage = 1251;

// Windows converts at most INT_MAX units a call; a session file is far smaller, but a text
// is cut into pieces of this many anyway, at a character's border since each is one byte.
constexpr qsizetype Piece = qsizetype(1) << 28;

} // namespace

QString DecodeCodePage(QByteArrayView bytes, bool *error)
{
    // One byte is one UTF-16 unit in this code page.
    QString text(bytes.size(), Qt::Uninitialized);
    bool failed = false;
    for (qsizetype from = 0; from < bytes.size() && !failed; from += Piece) {
        const int n = int(std::min(Piece, bytes.size() - from));
        const int made = MultiByteToWideChar(CodePage, 0, bytes.data() + from, n,
                                             reinterpret_cast<wchar_t *>(text.data() + from), n);
        failed = made != n;
    }
    if (error)
        *error = failed;
    if (failed)
        return {};
    return text;
}

QByteArray EncodeCodePage(QStringView text)
{
    // At most a byte per UTF-16 unit; a surrogate pair gives one "?", as Qt's encoder does.
    QByteArray bytes(text.size(), Qt::Uninitialized);
    qsizetype size = 0;
    for (qsizetype from = 0; from < text.size();) {
        qsizetype n = std::min(Piece, text.size() - from);
        if (from + n < text.size() && text.at(from + n - 1).isHighSurrogate())
            ++n;
        // No best fit: a letter the code page lacks is "?", never a look-alike ("é" as "e").
        const int made = WideCharToMultiByte(
            CodePage, WC_NO_BEST_FIT_CHARS, reinterpret_cast<const wchar_t *>(text.data() + from),
            int(n), bytes.data() + size, int(bytes.size() - size), "?", nullptr);
        if (made <= 0)
            return {};
        size += made;
        from += n;
    }
    bytes.truncate(size);
    return bytes;
}

} // namespace orvik
