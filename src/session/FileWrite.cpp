// SPDX-License-Identifier: MIT
// What the write path of every system shares; the file system's side is in FileWrite_posix.cpp
// and FileWrite_win.cpp.
#include "FileWrite.h"

#include <QCoreApplication>
#include <QIODevice>

#include <cerrno>

#include "FileError.h"
#include "FileWriteParts.h"

using namespace Qt::StringLiterals;

namespace orvik {

namespace detail {

// Holds the part of replacing a file that does not depend on the system: the wording of its
// refusals, the chain of devices and the checked write loop. attach() builds the chain, write()
// pushes bytes into its front end through m_sink, and detach() takes it down. A failed write ends
// in fail(), which records the reason and releases the file, and the recorded reason blocks later
// writes. WriteWholeFile runs open, write and commit in that order and stops at the first that
// fails.
QString NoFileName()
{
    return QCoreApplication::translate("FileWrite", "не задано имя файла");
}

QString NotOpen()
{
    return QCoreApplication::translate("FileWrite", "файл не открыт для записи");
}

QString DeviceStalls()
{
    return QCoreApplication::translate("FileWrite", "устройство не принимает данные");
}

QString LinkRefusal()
{
    return QCoreApplication::translate(
        "FileWrite",
        "на месте файла стоит символическая ссылка, а через ссылку программа не пишет, "
        "чтобы не изменить файл в другом месте");
}

QString NotAPlainFile()
{
    return QCoreApplication::translate(
        "FileWrite", "на месте файла стоит не обычный файл, а устройство, канал или сокет");
}

QString WriteProtected()
{
    return QCoreApplication::translate("FileWrite", "файл защищён от записи");
}

QString FolderMissing(const QString &shownFolder)
{
    return QCoreApplication::translate("FileWrite", "папка «%1» не существует").arg(shownFolder);
}

QString NotAFolder(const QString &shownFolder)
{
    return QCoreApplication::translate("FileWrite", "«%1» не является папкой").arg(shownFolder);
}

QString NoFolderAccess(const QString &shownFolder)
{
    return QCoreApplication::translate("FileWrite", "нет доступа к папке «%1»").arg(shownFolder);
}

QString NoWriteRight(const QString &shownFolder)
{
    return QCoreApplication::translate("FileWrite", "нет права записи в папку «%1»")
        .arg(shownFolder);
}

// For stored 4096 and written 10000 the text says that 4096 bytes of 10000 reached the file.
QString ShortWrite(qint64 stored, qint64 written)
{
    return QCoreApplication::translate("FileWrite", "в файл попало %1 байт из %2")
        .arg(QString::number(stored), QString::number(written));
}

QString NameNotOnDisk(const QString &reason)
{
    return QCoreApplication::translate("FileWrite",
                                       "новый файл на месте, но его имя не записано на диск: %1")
        .arg(reason);
}

} // namespace detail

bool FileWrite::fail(const QString &reason)
{
    // The first reason is kept, so a later "not open" cannot hide the real cause. An empty reason
    // becomes that of EIO, because callers read an empty error as success.
    if (m_error.isEmpty())
        m_error = reason.isEmpty() ? SystemErrorReason(EIO) : reason;
    // Runs at every failure, so release() has to bear being called again on a file already
    // released.
    release();
    return false;
}

// Records no reason: error() stays as it was before the call.
void FileWrite::cancel()
{
    release();
}

void FileWrite::attach(std::unique_ptr<QIODevice> device)
{
    m_device = std::move(device);
    m_sink = m_device.get();
    // The wrap receives a reference to m_device, which must therefore be stored first and outlive
    // what the wrap returns. A wrap that returns null leaves m_sink on the device itself.
    if (m_wrap) {
        m_wrapped = m_wrap(*m_device);
        if (m_wrapped)
            m_sink = m_wrapped.get();
    }
}

// The wrap goes first: it may still hand what it holds to the device beneath it.
void FileWrite::detach()
{
    // m_sink owns nothing and would dangle once either device is gone.
    m_sink = nullptr;
    m_wrapped.reset();
    m_device.reset();
}

bool FileWrite::write(QByteArrayView bytes)
{
    if (!m_open || !m_error.isEmpty())
        return fail(detail::NotOpen());
    // A device may take less than it is offered: of 10 bytes it may accept 4, and the next round
    // offers the other 6. Empty input succeeds without touching the device.
    while (!bytes.isEmpty()) {
        const qint64 n = m_sink->write(bytes.data(), bytes.size());
        if (n < 0)
            return fail(FileErrorReason(m_sink->errorString()));
        // Without this check a device that accepts nothing would keep the loop running forever.
        if (n == 0)
            return fail(detail::DeviceStalls());
        // Adds up over all calls to write(), counting only what the sink accepted.
        m_written += n;
        bytes = bytes.sliced(n);
    }
    return true;
}

QString WriteWholeFile(const QString &path, QByteArrayView bytes, const WriteDeviceWrap &wrap)
{
    FileWrite file(path, wrap);
    if (file.open() && file.write(bytes) && file.commit())
        return {};
    // Returned by value, so the text outlives the local writer.
    return file.error();
}

} // namespace orvik
