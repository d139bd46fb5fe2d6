// SPDX-License-Identifier: MIT
// What the write path of every system shares; the file system's side is in FileWrite_posix.cpp
// and FileWrite_win.cpp.
#include "FileWrite.h"

#include <QCoreApplication>

#include "FileWriteParts.h"

using namespace Qt::StringLiterals;

namespace orvik {

namespace detail {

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

QString WriteWholeFile(const QString &path, QByteArrayView bytes, const WriteDeviceWrap &wrap)
{
    FileWrite file(path, wrap);
    if (file.open() && file.write(bytes) && file.commit())
        return {};
    return file.error();
}

} // namespace orvik
