// SPDX-License-Identifier: MIT
#include "FileRead.h"

#include "FileError.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <new>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

using namespace Qt::StringLiterals;

namespace orvik {

namespace {

FileRead failed(FileRead::Failure failure, const QString &reason)
{
    FileRead result;
    result.failure = failure;
    result.reason = reason;
    return result;
}

FileRead tooLarge(qint64 limit)
{
    return failed(FileRead::Failure::Open,
                  //: %1 is a size, such as "256 MiB".
                  QCoreApplication::translate(
                      "FileRead", "файл больше %1, а такие большие файлы программа не читает")
                      .arg(FileSizeText(limit)));
}

FileRead outOfMemory()
{
    return failed(FileRead::Failure::Read, SystemErrorReason(ENOMEM));
}

#ifdef Q_OS_UNIX

// Closes the descriptor however the read ends.
class Descriptor
{
public:
    explicit Descriptor(int fd)
        : m_fd(fd)
    { }
    ~Descriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;

    int get() const { return m_fd; }

private:
    int m_fd;
};

QString notAFile(mode_t mode)
{
    if (S_ISDIR(mode))
        return QCoreApplication::translate("FileRead", "это папка, а не файл");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return QCoreApplication::translate("FileRead", "это устройство, а не файл");
    if (S_ISFIFO(mode))
        return QCoreApplication::translate("FileRead", "это канал (FIFO), а не файл");
    if (S_ISSOCK(mode))
        return QCoreApplication::translate("FileRead", "это сокет, а не файл");
    return QCoreApplication::translate("FileRead", "это не обычный файл");
}

FileRead readRegular(const QString &path, qint64 limit)
{
    // O_NONBLOCK: opening a FIFO for reading would otherwise wait until someone opens it for
    // writing. The descriptor is looked at before anything is read from it, so what is read is
    // what was checked, even when the name is swapped for something else in between. For a
    // regular file the flag changes nothing.
    const QByteArray name = QFile::encodeName(path);
    int fd = -1;
    do {
        fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return failed(FileRead::Failure::Open, SystemErrorReason(errno));
    const Descriptor file(fd);

    struct stat info = {};
    if (::fstat(fd, &info) != 0)
        return failed(FileRead::Failure::Open, SystemErrorReason(errno));
    if (!S_ISREG(info.st_mode))
        return failed(FileRead::Failure::Open, notAFile(info.st_mode));
    if (qint64(info.st_size) > limit)
        return tooLarge(limit);

    // The size told is only where to start: a file may grow while it is read, and files such as
    // those of /proc tell 0. One byte more than the limit is enough to know it is too large.
    FileRead result;
    qint64 size = 0;
    result.bytes.resize(qsizetype(std::clamp<qint64>(qint64(info.st_size) + 1, 1, limit + 1)));
    for (;;) {
        if (size == result.bytes.size()) {
            if (size > limit)
                return tooLarge(limit);
            result.bytes.resize(qsizetype(std::min(limit + 1, std::max<qint64>(2 * size, 4096))));
        }
        const ssize_t got
            = ::read(fd, result.bytes.data() + size, size_t(result.bytes.size() - size));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return failed(FileRead::Failure::Read, SystemErrorReason(errno));
        if (got == 0)
            break;
        size += got;
    }
    if (size > limit)
        return tooLarge(limit);
    result.bytes.truncate(qsizetype(size));
    // Only a file that shrank while it was read leaves much room unused.
    if (result.bytes.capacity() - size > size / 4)
        result.bytes.squeeze();
    return result;
}

#else

// Elsewhere Qt opens the file; what is not a plain file is refused by its name first.
FileRead readRegular(const QString &path, qint64 limit)
{
    const QFileInfo info(path);
    if (info.exists() && !info.isFile())
        return failed(FileRead::Failure::Open,
                      info.isDir()
                          ? QCoreApplication::translate("FileRead", "это папка, а не файл")
                          : QCoreApplication::translate("FileRead", "это не обычный файл"));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return failed(FileRead::Failure::Open, FileErrorReason(file));
    if (file.size() > limit)
        return tooLarge(limit);
    FileRead result;
    result.bytes = file.read(limit + 1);
    if (file.error() != QFileDevice::NoError)
        return failed(FileRead::Failure::Read, FileErrorReason(file));
    if (result.bytes.size() > limit)
        return tooLarge(limit);
    return result;
}

#endif

} // namespace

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
        return readRegular(path, limit);
    } catch (const std::bad_alloc &) {
        return outOfMemory();
    }
}

} // namespace orvik
