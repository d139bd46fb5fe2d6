// SPDX-License-Identifier: MIT
#pragma once

// The session file's bytes and its texts: Windows-1251 both ways, and UTF-8 for a file that a
// text editor saved in it. Private to the session file's reader and writer.

#include "SessionFile.h"

#include <QByteArray>
#include <QString>
#include <QStringView>

namespace orvik::sessionfile {

// How the reader takes the file's bytes.
SessionReading ReadingOf(const QByteArray &bytes);

// The file's text, decoded as UTF-8 (the byte-order mark dropped) or as the code page.
QString DecodedText(const QByteArray &bytes, SessionReading reading);

// Whether text, written in the code page, begins with the bytes of UTF-8's byte-order mark.
bool BeginsAsUtf8Mark(QStringView text);

// Puts a "?" in the place of each code unit of text that the code page cannot hold, so a
// surrogate pair gives two and every character keeps its one byte; returns how many it put.
qsizetype ReplaceLacking(QString &text);

// text in the code page; every code unit of it must be one the code page holds.
QByteArray EncodedText(const QString &text);

} // namespace orvik::sessionfile
