// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace orvik {

// The session files' code page, Windows-1251, one byte per character, converted by the system's
// side (CodePage.cpp builds its tables from it). On POSIX Qt converts (through ICU); on Windows
// the system itself does, since Qt 6.4 for Windows knows no code page but UTF and Latin-1. Both
// give each byte its character and 0x98, the one byte the code page leaves free, as U+0098.

// The text of bytes. error, when given, says whether the conversion failed.
QString DecodeCodePage(QByteArrayView bytes, bool *error = nullptr);

// The bytes of text; a character the code page lacks becomes "?".
QByteArray EncodeCodePage(QStringView text);

} // namespace orvik
