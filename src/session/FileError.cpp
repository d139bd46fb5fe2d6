// SPDX-License-Identifier: MIT
#include "FileError.h"

#include <QFileDevice>
#include <QFileInfo>

#include <array>
#include <cerrno>
#include <cstring>
#include <utility>

using namespace Qt::StringLiterals;

namespace orvik {

namespace {

struct Reason
{
    int error;
    QStringView text;
};

// The reasons a student or teacher meets when a file cannot be read or written.
constexpr std::array Reasons {
    Reason { ENOSPC, u"нет места на диске" },
#ifdef EDQUOT // Windows' C library has none; WindowsErrorReason words its quota itself
    Reason { EDQUOT, u"превышена квота диска" },
#endif
    Reason { EACCES, u"нет прав доступа" },
    Reason { EPERM, u"операция не разрешена" },
    Reason { EROFS, u"файловая система доступна только для чтения" },
    Reason { ENAMETOOLONG, u"слишком длинное имя файла" },
    Reason { ENOENT, u"нет такого файла или папки" },
    Reason { ENOTDIR, u"часть пути не является папкой" },
    Reason { EISDIR, u"это папка, а не файл" },
    Reason { ELOOP, u"слишком много символических ссылок" },
    Reason { EFBIG, u"файл слишком велик" },
    Reason { EIO, u"ошибка ввода-вывода" },
    Reason { ENOMEM, u"недостаточно памяти" },
    Reason { EMFILE, u"открыто слишком много файлов" },
    Reason { ENFILE, u"открыто слишком много файлов" },
    Reason { EBUSY, u"файл занят" },
    Reason { ETXTBSY, u"файл занят" },
    Reason { EEXIST, u"файл уже существует" },
    Reason { EXDEV, u"файл нельзя перенести на другой диск" },
};

QString systemWording(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

} // namespace

QString SystemErrorReason(int error)
{
    for (const Reason &reason : Reasons) {
        if (reason.error == error)
            return reason.text.toString();
    }
    return systemWording(error);
}

QString FileErrorReason(const QString &qtReason)
{
    for (const Reason &reason : Reasons) {
        if (qtReason.compare(systemWording(reason.error), Qt::CaseInsensitive) == 0)
            return reason.text.toString();
    }
    if (QString known = detail::KnownSystemWording(qtReason); !known.isEmpty())
        return known;
    // Qt's own wording for a few cases it reports without the system's reason.
    if (qtReason == u"Unknown error"_s || qtReason.isEmpty())
        return u"неизвестная ошибка"_s;
    if (qtReason == u"file to open is a directory"_s)
        return u"это папка, а не файл"_s;
    return qtReason;
}

QString FileErrorReason(const QFileDevice &file)
{
    // Windows refuses to open a folder as a file with "access denied".
    if (file.error() == QFileDevice::OpenError && QFileInfo(file.fileName()).isDir())
        return SystemErrorReason(EISDIR);
    return FileErrorReason(file.errorString());
}

} // namespace orvik
