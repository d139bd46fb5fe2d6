// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QDir>
#include <QString>
#include <QTemporaryDir>

#include <algorithm>
#include <memory>

#include <windows.h>

namespace orvik {

// SmallDisk on Windows, where a test cannot make a file system of its own: ORVIK_SMALL_DISK
// names a folder on a small one that was prepared for the tests (scripts/windows.sh mounts a
// tmpfs there for Wine when it runs as root), and each disk is a fresh folder on it. Its tests
// must not run side by side (RESOURCE_LOCK small_disk).
class SmallDisk
{
public:
    explicit SmallDisk(qint64 size = qint64(64) * 1024)
    {
        const QString root = qEnvironmentVariable("ORVIK_SMALL_DISK");
        if (root.isEmpty()) {
            m_why = QStringLiteral("ORVIK_SMALL_DISK names no small file system: the full-disk "
                                   "cases need one");
            return;
        }
        ULARGE_INTEGER total {};
        if (!GetDiskFreeSpaceExW(wide(QDir::toNativeSeparators(root)), nullptr, &total, nullptr)
            || qint64(total.QuadPart) != size) {
            m_why = QStringLiteral("ORVIK_SMALL_DISK is not a file system of %1 bytes").arg(size);
            return;
        }
        m_folder = std::make_unique<QTemporaryDir>(root + QStringLiteral("/disk-XXXXXX"));
        if (!m_folder->isValid()) {
            m_why = QStringLiteral("no folder on the small disk: %1").arg(m_folder->errorString());
            return;
        }
        m_mounted = true;
    }

    SmallDisk(const SmallDisk &) = delete;
    SmallDisk &operator=(const SmallDisk &) = delete;

    bool mounted() const { return m_mounted; }
    const QString &why() const { return m_why; }
    QString folder() const { return m_folder ? m_folder->path() : QString(); }
    QString path(const QString &name) const { return m_folder->filePath(name); }

    // Fills the disk with zeros until no byte more fits, then gives back free bytes of that.
    bool fill(qint64 free) const
    {
        const HANDLE file
            = CreateFileW(wide(QDir::toNativeSeparators(path(QStringLiteral("filler")))),
                          GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file == INVALID_HANDLE_VALUE)
            return false;
        const QByteArray zeros(4096, '\0');
        qint64 size = 0;
        for (;;) {
            DWORD n = 0;
            if (!WriteFile(file, zeros.constData(), DWORD(zeros.size()), &n, nullptr)) {
                const DWORD error = GetLastError();
                if (error != ERROR_DISK_FULL && error != ERROR_HANDLE_DISK_FULL) {
                    CloseHandle(file);
                    return false;
                }
                break;
            }
            size += n;
        }
        // Wine refuses to set the end of a file on a full disk, even where it already is.
        bool ok = true;
        if (free > 0) {
            LARGE_INTEGER end {};
            end.QuadPart = std::max<qint64>(0, size - free);
            ok = SetFilePointerEx(file, end, nullptr, FILE_BEGIN) && SetEndOfFile(file);
        }
        return CloseHandle(file) && ok;
    }

    // Removes the filler again.
    bool empty() const
    {
        return m_folder
            && DeleteFileW(wide(QDir::toNativeSeparators(path(QStringLiteral("filler")))));
    }

    // Bytes a file may still take.
    qint64 available() const
    {
        ULARGE_INTEGER free {};
        if (!GetDiskFreeSpaceExW(wide(QDir::toNativeSeparators(folder())), &free, nullptr,
                                 nullptr)) {
            return -1;
        }
        return qint64(free.QuadPart);
    }

private:
    static const wchar_t *wide(const QString &path)
    {
        return reinterpret_cast<const wchar_t *>(path.utf16());
    }

    std::unique_ptr<QTemporaryDir> m_folder;
    bool m_mounted = false;
    QString m_why;
};

} // namespace orvik
