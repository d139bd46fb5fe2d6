// SPDX-License-Identifier: MIT
#include "FileRead.h"

#include "FileError.h"
#include "FileReadSystem.h"

#include <cerrno>
#include <new>

using namespace Qt::StringLiterals;

namespace orvik {

namespace detail {

FileRead ReadFailed(FileRead::Failure failure, const QString &reason)
{
    FileRead result;
    result.failure = failure;
    result.reason = reason;
    return result;
}

FileRead ReadTooLarge(qint64 limit)
{
    return ReadFailed(
        FileRead::Failure::Open,
        u"файл больше %1, а такие большие файлы программа не читает"_s.arg(FileSizeText(limit)));
}

} // namespace detail

QString FileSizeText(qint64 limit)
{
    constexpr qint64 MiB = qint64(1) << 20;
    if (limit >= MiB && limit % MiB == 0)
        return u"%1 МиБ"_s.arg(limit / MiB);
    // 1 байт, 2 байта, 5 байт, 12 байт, 23 байта.
    const qint64 last = limit % 10;
    const bool teen = limit % 100 >= 12 && limit % 100 <= 14;
    const bool few = !teen && last >= 2 && last <= 4;
    return QString::number(limit) + (few ? u" байта"_s : u" байт"_s);
}

FileRead ReadWholeFile(const QString &path, qint64 limit)
{
    try {
        return detail::ReadRegularFile(path, limit);
    } catch (const std::bad_alloc &) {
        return detail::ReadFailed(FileRead::Failure::Read, SystemErrorReason(ENOMEM));
    }
}

} // namespace orvik
