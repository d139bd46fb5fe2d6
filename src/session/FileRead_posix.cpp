// SPDX-License-Identifier: MIT
// Reading a whole file on Linux and the other POSIX systems.
#include "FileError.h"
#include "FileReadSystem.h"

#include <QCoreApplication>

#include <QFile>

#include <algorithm>
#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace orvik::detail {

namespace {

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

} // namespace

FileRead ReadRegularFile(const QString &path, qint64 limit)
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
        return ReadFailed(FileRead::Failure::Open, SystemErrorReason(errno));
    const Descriptor file(fd);

    struct stat info = {};
    if (::fstat(fd, &info) != 0)
        return ReadFailed(FileRead::Failure::Open, SystemErrorReason(errno));
    if (!S_ISREG(info.st_mode))
        return ReadFailed(FileRead::Failure::Open, notAFile(info.st_mode));
    if (qint64(info.st_size) > limit)
        return ReadTooLarge(limit);

    // The size told is only where to start: a file may grow while it is read, and files such as
    // those of /proc tell 0. One byte more than the limit is enough to know it is too large.
    FileRead result;
    qint64 size = 0;
    result.bytes.resize(qsizetype(std::clamp<qint64>(qint64(info.st_size) + 1, 1, limit + 1)));
    for (;;) {
        if (size == result.bytes.size()) {
            if (size > limit)
                return ReadTooLarge(limit);
            result.bytes.resize(qsizetype(std::min(limit + 1, std::max<qint64>(2 * size, 4096))));
        }
        const ssize_t got
            = ::read(fd, result.bytes.data() + size, size_t(result.bytes.size() - size));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return ReadFailed(FileRead::Failure::Read, SystemErrorReason(errno));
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
