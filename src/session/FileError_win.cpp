// SPDX-License-Identifier: MIT
// The reasons of failures as Windows words them.
#include "FileError.h"
#include "WinError.h"

#include <QCoreApplication>

#include <array>
#include <cerrno>

#include <windows.h>

using namespace Qt::StringLiterals;

namespace orvik {

namespace {

// ERROR_DISK_QUOTA_EXCEEDED, which MinGW's headers lack.
constexpr DWORD DiskQuotaExceeded = 1295;

struct Code
{
    DWORD code;
    int error; // the errno whose reason it shares
};

// Where Windows has several codes for one cause (a disk full by its size or by its handle),
// each is given the one reason.
constexpr std::array Codes {
    Code { ERROR_DISK_FULL, ENOSPC },
    Code { ERROR_HANDLE_DISK_FULL, ENOSPC },
    Code { ERROR_ACCESS_DENIED, EACCES },
    Code { ERROR_PRIVILEGE_NOT_HELD, EPERM },
    Code { ERROR_WRITE_PROTECT, EROFS },
    Code { ERROR_FILENAME_EXCED_RANGE, ENAMETOOLONG },
    Code { ERROR_FILE_NOT_FOUND, ENOENT },
    Code { ERROR_PATH_NOT_FOUND, ENOENT },
    Code { ERROR_DIRECTORY, ENOTDIR },
    Code { ERROR_CANT_RESOLVE_FILENAME, ELOOP },
    Code { ERROR_FILE_TOO_LARGE, EFBIG },
    Code { ERROR_CRC, EIO },
    Code { ERROR_IO_DEVICE, EIO },
    Code { ERROR_GEN_FAILURE, EIO },
    Code { ERROR_READ_FAULT, EIO },
    Code { ERROR_WRITE_FAULT, EIO },
    Code { ERROR_NOT_ENOUGH_MEMORY, ENOMEM },
    Code { ERROR_OUTOFMEMORY, ENOMEM },
    Code { ERROR_TOO_MANY_OPEN_FILES, EMFILE },
    Code { ERROR_SHARING_VIOLATION, EBUSY },
    Code { ERROR_LOCK_VIOLATION, EBUSY },
    Code { ERROR_FILE_EXISTS, EEXIST },
    Code { ERROR_ALREADY_EXISTS, EEXIST },
    Code { ERROR_NOT_SAME_DEVICE, EXDEV },
};

// Windows' sentence for code as Qt gives it, without the full stop that ends it.
QString systemWording(DWORD code)
{
    wchar_t *text = nullptr;
    const DWORD size = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM
                                          | FORMAT_MESSAGE_IGNORE_INSERTS,
                                      nullptr, code, MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT),
                                      reinterpret_cast<wchar_t *>(&text), 0, nullptr);
    QString wording = size > 0 ? QString::fromWCharArray(text, int(size)).trimmed() : QString();
    LocalFree(text);
    if (wording.endsWith(u'.'))
        wording.chop(1);
    return wording;
}

} // namespace

QString WindowsErrorReason(unsigned long code)
{
    if (code == DiskQuotaExceeded)
        return QCoreApplication::translate("FileError", "превышена квота диска");
    for (const Code &known : Codes) {
        if (known.code == code)
            return SystemErrorReason(known.error);
    }
    const QString wording = systemWording(code);
    return wording.isEmpty()
        ? QCoreApplication::translate("FileError", "ошибка Windows %1").arg(code)
        : wording;
}

namespace detail {

QString KnownSystemWording(const QString &qtReason)
{
    // Qt words the failures of its files with Windows' own sentences, full stop included.
    QString said = qtReason.trimmed();
    if (said.endsWith(u'.'))
        said.chop(1);
    const auto same
        = [&](DWORD code) { return said.compare(systemWording(code), Qt::CaseInsensitive) == 0; };
    if (same(DiskQuotaExceeded))
        return WindowsErrorReason(DiskQuotaExceeded);
    for (const Code &known : Codes) {
        if (same(known.code))
            return SystemErrorReason(known.error);
    }
    return {};
}

} // namespace detail

} // namespace orvik
