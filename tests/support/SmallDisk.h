// SPDX-License-Identifier: MIT
#pragma once

#ifdef _WIN32 // set by the compiler: no Qt header is read yet
#include "SmallDisk_win.h"
#else

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace orvik {

// A file system of a few pages (tmpfs) mounted on a fresh folder, for the tests that need a disk
// that is really full. Mounting needs root; where it is refused, mounted() is false and why()
// says why, so the test can skip with that message.
class SmallDisk
{
public:
    explicit SmallDisk(qint64 size = qint64(64) * 1024)
    {
        if (!m_folder.isValid()) {
            m_why = QStringLiteral("no temporary folder for the small disk");
            return;
        }
        const QByteArray options = "size=" + QByteArray::number(size) + ",mode=0700";
        if (::mount("tmpfs", QFile::encodeName(m_folder.path()).constData(), "tmpfs",
                    MS_NOSUID | MS_NODEV | MS_NOEXEC, options.constData())
            != 0) {
            m_why = QStringLiteral("cannot mount a small tmpfs here (%1): the full-disk cases "
                                   "need root")
                        .arg(QString::fromLocal8Bit(std::strerror(errno)));
            return;
        }
        m_mounted = true;
    }

    ~SmallDisk()
    {
        if (m_mounted)
            ::umount2(QFile::encodeName(m_folder.path()).constData(), MNT_DETACH);
    }

    SmallDisk(const SmallDisk &) = delete;
    SmallDisk &operator=(const SmallDisk &) = delete;

    bool mounted() const { return m_mounted; }
    const QString &why() const { return m_why; }
    QString folder() const { return m_folder.path(); }
    QString path(const QString &name) const { return m_folder.filePath(name); }

    // Fills the disk with zeros until no byte more fits, then gives back free bytes of that; the
    // file system frees whole pages only, so less may come free. False when the filling failed
    // for another reason.
    bool fill(qint64 free) const
    {
        const int fd = ::open(QFile::encodeName(path(QStringLiteral("filler"))).constData(),
                              O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (fd < 0)
            return false;
        const QByteArray zeros(4096, '\0');
        qint64 size = 0;
        bool full = false;
        while (!full) {
            const ssize_t n = ::write(fd, zeros.constData(), size_t(zeros.size()));
            if (n > 0)
                size += n;
            else
                full = n < 0 && errno == ENOSPC;
            if (n <= 0 && !full) {
                ::close(fd);
                return false;
            }
        }
        const bool ok = ::ftruncate(fd, std::max<qint64>(0, size - free)) == 0;
        return ::close(fd) == 0 && ok;
    }

    // Removes the filler again.
    bool empty() const { return QFile::remove(path(QStringLiteral("filler"))); }

    // Bytes a file may still take.
    qint64 available() const
    {
        struct statvfs fs = {};
        if (::statvfs(QFile::encodeName(m_folder.path()).constData(), &fs) != 0)
            return -1;
        return qint64(fs.f_bavail) * qint64(fs.f_frsize);
    }

private:
    QTemporaryDir m_folder;
    bool m_mounted = false;
    QString m_why;
};

} // namespace orvik

#endif
