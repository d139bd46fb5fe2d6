// SPDX-License-Identifier: MIT
#include "FileRead.h"

#include "FileError.h"
#include "FileReadSystem.h"

#include <QCoreApplication>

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
    return ReadFailed(FileRead::Failure::Open,
                      //: %1 is a size, such as "256 MiB".
                      QCoreApplication::translate(
                          "FileRead", "файл больше %1, а такие большие файлы программа не читает")
                          .arg(FileSizeText(limit)));
}

} // namespace detail

QString FileSizeText(qint64 limit)
{
    constexpr qint64 MiB = qint64(1) << 20;
    if (limit >= MiB && limit % MiB == 0)
        return QCoreApplication::translate("FileRead", "%1 МиБ").arg(limit / MiB);
    // 1 байт, 2 байта, 5 байт, 12 байт, 23 байта: the Russian ending is chosen here, each form
    // its own text for the languages that count otherwise.
    const QString number = QString::number(limit);
    const qint64 last = limit % 10;
    const bool teen = limit % 100 >= 12 && limit % 100 <= 14;
    if (limit == 1)
        //: A size of exactly 1 byte.
        return QCoreApplication::translate("FileRead", "%1 байт", "one").arg(number);
    if (!teen && last >= 2 && last <= 4)
        //: A size in bytes ending in 2, 3 or 4 (not 12 to 14).
        return QCoreApplication::translate("FileRead", "%1 байта").arg(number);
    //: A size in bytes (other than 1) ending in 0, 1 or 5 to 9, or in 12 to 14.
    return QCoreApplication::translate("FileRead", "%1 байт").arg(number);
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
