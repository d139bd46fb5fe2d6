// SPDX-License-Identifier: MIT
#pragma once

#include <QFile>
#include <QString>

#ifdef Q_OS_WIN
#include <QDir>
#include <QFileInfo>

#include <windows.h>
#else
#include <unistd.h>
#endif

namespace orvik {

// A symbolic link at link to destination. On Windows QFile::link makes a shortcut (.lnk), which is
// a plain file to everything but Explorer; this makes the link the file system follows, as the
// POSIX link is. Windows lets a user make one in developer mode. False when none was made.
inline bool MakeSymbolicLink(const QString &destination, const QString &link)
{
#ifdef Q_OS_WIN
    const QString native = QDir::toNativeSeparators(destination);
    const QString at = QDir::toNativeSeparators(link);
    DWORD flags = SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE;
    if (QFileInfo(destination).isDir())
        flags |= SYMBOLIC_LINK_FLAG_DIRECTORY;
    if (!CreateSymbolicLinkW(reinterpret_cast<const wchar_t *>(at.utf16()),
                             reinterpret_cast<const wchar_t *>(native.utf16()), flags)) {
        return false;
    }
    // Wine 8 says it made the link and makes nothing.
    const DWORD made = GetFileAttributesW(reinterpret_cast<const wchar_t *>(at.utf16()));
    return made != INVALID_FILE_ATTRIBUTES && (made & FILE_ATTRIBUTE_REPARSE_POINT);
#else
    return QFile::link(destination, link);
#endif
}

// Another name, link, of the existing file at existing.
inline bool MakeHardLink(const QString &existing, const QString &link)
{
#ifdef Q_OS_WIN
    const QString from = QDir::toNativeSeparators(existing);
    const QString at = QDir::toNativeSeparators(link);
    return CreateHardLinkW(reinterpret_cast<const wchar_t *>(at.utf16()),
                           reinterpret_cast<const wchar_t *>(from.utf16()), nullptr)
        != 0;
#else
    return ::link(QFile::encodeName(existing).constData(), QFile::encodeName(link).constData())
        == 0;
#endif
}

} // namespace orvik
