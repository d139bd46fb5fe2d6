// SPDX-License-Identifier: MIT
// Reading a whole file on Windows.
#include "FileError.h"
#include "FileReadSystem.h"
#include "WinError.h"

#include <QCoreApplication>

#include <QDir>

#include <algorithm>
#include <utility>

#include <windows.h>

using namespace Qt::StringLiterals;

namespace orvik::detail {

namespace {

// Closes the handle however the read ends.
class Handle
{
public:
    explicit Handle(HANDLE handle)
        : m_handle(handle)
    { }
    ~Handle()
    {
        if (m_handle != INVALID_HANDLE_VALUE)
            CloseHandle(m_handle);
    }
    Handle(const Handle &) = delete;
    Handle &operator=(const Handle &) = delete;

    HANDLE get() const { return m_handle; }

private:
    HANDLE m_handle;
};

FileRead openFailed()
{
    return ReadFailed(FileRead::Failure::Open, WindowsErrorReason(GetLastError()));
}

} // namespace

FileRead ReadRegularFile(const QString &path, qint64 limit)
{
    // Backup semantics: a folder opens too, so that it is named as one instead of as a refused
    // access. Links and junctions are followed to what they name. The handle is looked at before
    // anything is read from it, so what is read is what was checked; a device (NUL, CON, COM1)
    // or a pipe is refused without reading, and opening one never waits.
    const QString native = QDir::toNativeSeparators(path);
    const Handle file(CreateFileW(reinterpret_cast<const wchar_t *>(native.utf16()), GENERIC_READ,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING,
                                  FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    if (file.get() == INVALID_HANDLE_VALUE)
        return openFailed();
    switch (GetFileType(file.get())) {
    case FILE_TYPE_DISK:
        break;
    case FILE_TYPE_CHAR:
        return ReadFailed(FileRead::Failure::Open,
                          QCoreApplication::translate("FileRead", "это устройство, а не файл"));
    case FILE_TYPE_PIPE:
        return ReadFailed(FileRead::Failure::Open,
                          QCoreApplication::translate("FileRead", "это канал (FIFO), а не файл"));
    default:
        return ReadFailed(FileRead::Failure::Open,
                          QCoreApplication::translate("FileRead", "это не обычный файл"));
    }
    BY_HANDLE_FILE_INFORMATION info {};
    if (!GetFileInformationByHandle(file.get(), &info))
        return openFailed();
    if (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
        return ReadFailed(FileRead::Failure::Open,
                          QCoreApplication::translate("FileRead", "это папка, а не файл"));
    const qint64 told = (qint64(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
    if (told > limit)
        return ReadTooLarge(limit);

    // The size told is only where to start: a file may grow while it is read. One byte more
    // than the limit is enough to know it is too large.
    FileRead result;
    qint64 size = 0;
    result.bytes.resize(qsizetype(std::clamp<qint64>(told + 1, 1, limit + 1)));
    for (;;) {
        if (size == result.bytes.size()) {
            if (size > limit)
                return ReadTooLarge(limit);
            result.bytes.resize(qsizetype(std::min(limit + 1, std::max<qint64>(2 * size, 4096))));
        }
        const DWORD want = DWORD(std::min<qint64>(result.bytes.size() - size, qint64(1) << 30));
        DWORD got = 0;
        if (!ReadFile(file.get(), result.bytes.data() + size, want, &got, nullptr))
            return ReadFailed(FileRead::Failure::Read, WindowsErrorReason(GetLastError()));
        if (got == 0)
            break;
        size += got;
    }
    if (size > limit)
        return ReadTooLarge(limit);
    result.bytes.truncate(qsizetype(size));
    // Only a file that shrank while it was read leaves much room unused.
    if (result.bytes.capacity() - size > size / 4)
        result.bytes.squeeze();
    return result;
}

} // namespace orvik::detail
