// SPDX-License-Identifier: MIT
#include "FileError.h"

#include <QCoreApplication>
#include <QFileDevice>
#include <QFileInfo>

#include <array>
#include <cerrno>
#include <cstring>
#include <utility>

using namespace Qt::StringLiterals;

namespace orvik {

namespace {

// Turns an errno value or an error text from Qt into a translated reason fit for a message. One
// table serves both routes: SystemErrorReason searches it by number, while FileErrorReason takes
// text, from which the number is gone, and finds the row whose system wording equals it. The
// overload for a file rules out a folder first and then goes the text route. What matches nothing
// comes back as the system or Qt worded it.
struct Reason
{
    int error;
    const char *text; // a source text of the context "FileError"
};

// The reasons a student or teacher meets when a file cannot be read or written.
constexpr std::array Reasons {
    Reason { ENOSPC, QT_TRANSLATE_NOOP("FileError", "нет места на диске") },
#ifdef EDQUOT // Windows' C library has none; WindowsErrorReason words its quota itself
    Reason { EDQUOT, QT_TRANSLATE_NOOP("FileError", "превышена квота диска") },
#endif
    Reason { EACCES, QT_TRANSLATE_NOOP("FileError", "нет прав доступа") },
    Reason { EPERM, QT_TRANSLATE_NOOP("FileError", "операция не разрешена") },
    Reason { EROFS, QT_TRANSLATE_NOOP("FileError", "файловая система доступна только для чтения") },
    Reason { ENAMETOOLONG, QT_TRANSLATE_NOOP("FileError", "слишком длинное имя файла") },
    Reason { ENOENT, QT_TRANSLATE_NOOP("FileError", "нет такого файла или папки") },
    Reason { ENOTDIR, QT_TRANSLATE_NOOP("FileError", "часть пути не является папкой") },
    Reason { EISDIR, QT_TRANSLATE_NOOP("FileError", "это папка, а не файл") },
    Reason { ELOOP, QT_TRANSLATE_NOOP("FileError", "слишком много символических ссылок") },
    Reason { EFBIG, QT_TRANSLATE_NOOP("FileError", "файл слишком велик") },
    Reason { EIO, QT_TRANSLATE_NOOP("FileError", "ошибка ввода-вывода") },
    Reason { ENOMEM, QT_TRANSLATE_NOOP("FileError", "недостаточно памяти") },
    Reason { EMFILE, QT_TRANSLATE_NOOP("FileError", "открыто слишком много файлов") },
    Reason { ENFILE, QT_TRANSLATE_NOOP("FileError", "открыто слишком много файлов") },
    Reason { EBUSY, QT_TRANSLATE_NOOP("FileError", "файл занят") },
    Reason { ETXTBSY, QT_TRANSLATE_NOOP("FileError", "файл занят") },
    Reason { EEXIST, QT_TRANSLATE_NOOP("FileError", "файл уже существует") },
    Reason { EXDEV, QT_TRANSLATE_NOOP("FileError", "файл нельзя перенести на другой диск") },
};

// strerror() may reuse its buffer at the next call, so the text is copied into a QString at once.
QString systemWording(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

} // namespace

QString SystemErrorReason(int error)
{
    for (const Reason &reason : Reasons) {
        // The table holds only marked source texts; translation happens here, at the call, under
        // the same context they were marked with.
        if (reason.error == error)
            return QCoreApplication::translate("FileError", reason.text);
    }
    return systemWording(error);
}

QString FileErrorReason(const QString &qtReason)
{
    // Each row is worded afresh, so the comparison follows the wording strerror() gives at the
    // time of the call. ENOSPC's own sentence, for example, matches the first row and returns "нет
    // места на диске".
    for (const Reason &reason : Reasons) {
        if (qtReason.compare(systemWording(reason.error), Qt::CaseInsensitive) == 0)
            return QCoreApplication::translate("FileError", reason.text);
    }
    // An empty answer means the platform has nothing to add, and the search goes on to Qt's fixed
    // texts.
    if (QString known = detail::KnownSystemWording(qtReason); !known.isEmpty())
        return known;
    // Qt's own wording for a few cases it reports without the system's reason.
    if (qtReason == u"Unknown error"_s || qtReason.isEmpty())
        return QCoreApplication::translate("FileError", "неизвестная ошибка");
    if (qtReason == u"file to open is a directory"_s)
        return QCoreApplication::translate("FileError", "это папка, а не файл");
    return qtReason;
}

QString FileErrorReason(const QFileDevice &file)
{
    // Windows refuses to open a folder as a file with "access denied".
    if (file.error() == QFileDevice::OpenError && QFileInfo(file.fileName()).isDir())
        return SystemErrorReason(EISDIR);
    // Reached only after the folder check, since the text alone would give a refused folder the
    // reason of EACCES.
    return FileErrorReason(file.errorString());
}

} // namespace orvik
