// SPDX-License-Identifier: MIT
#pragma once

// The session file's bytes and its texts: Windows-1251 both ways, and UTF-8 for a file that a
// text editor saved in it. Private to the session file's reader and writer.

#include <QByteArray>
#include <QString>

namespace orvik::sessionfile {

// Whether the reader takes the file's bytes as UTF-8 rather than as the code page.
bool TakenAsUtf8(const QByteArray &bytes);

// The file's text, decoded as UTF-8 (the byte-order mark dropped) or as the code page.
QString DecodedText(const QByteArray &bytes, bool utf8);

// Puts a "?" in the place of each code unit of text that the code page cannot hold, so a
// surrogate pair gives two and every character keeps its one byte; returns how many it put.
qsizetype ReplaceLacking(QString &text);

// text in the code page; every code unit of it must be one the code page holds.
QByteArray EncodedText(const QString &text);

} // namespace orvik::sessionfile
