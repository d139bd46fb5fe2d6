// SPDX-License-Identifier: MIT
#pragma once

// What the write path of every system shares: the naming of its temporary files and the reasons
// it gives, in FileWrite::error's form.

#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace orvik::detail {

// A temporary file of the target NAME is ".NAME" + TemporaryTag + TemporaryLetters letters or
// digits of Alphabet.
inline constexpr QByteArrayView TemporaryTag = ".orvik-";
inline constexpr qsizetype TemporaryLetters = 6;
// Of the whole name's hash in a shortened temporary name; as hexadecimal digits, twice as many.
inline constexpr qsizetype TemporaryHashBytes = 4;
inline constexpr QByteArrayView TemporaryAlphabet
    = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

QString NoFileName();
QString NotOpen();
QString DeviceStalls();
QString LinkRefusal();
QString NotAPlainFile();
QString WriteProtected();
QString FolderMissing(const QString &shownFolder);
QString NotAFolder(const QString &shownFolder);
QString NoFolderAccess(const QString &shownFolder);
QString NoWriteRight(const QString &shownFolder);
QString ShortWrite(qint64 stored, qint64 written);
QString NameNotOnDisk(const QString &reason);

} // namespace orvik::detail
