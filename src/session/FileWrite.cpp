// SPDX-License-Identifier: MIT
// What the write path of every system shares; the file system's side is in FileWrite_posix.cpp
// and FileWrite_win.cpp.
#include "FileWrite.h"

#include "FileWriteParts.h"

using namespace Qt::StringLiterals;

namespace orvik {

namespace detail {

QString NoFileName()
{
    return u"не задано имя файла"_s;
}

QString NotOpen()
{
    return u"файл не открыт для записи"_s;
}

QString DeviceStalls()
{
    return u"устройство не принимает данные"_s;
}

QString LinkRefusal()
{
    return u"на месте файла стоит символическая ссылка, а через ссылку программа не пишет, "
           u"чтобы не изменить файл в другом месте"_s;
}

QString NotAPlainFile()
{
    return u"на месте файла стоит не обычный файл, а устройство, канал или сокет"_s;
}

QString WriteProtected()
{
    return u"файл защищён от записи"_s;
}

QString FolderMissing(const QString &shownFolder)
{
    return u"папка «%1» не существует"_s.arg(shownFolder);
}

QString NotAFolder(const QString &shownFolder)
{
    return u"«%1» не является папкой"_s.arg(shownFolder);
}

QString NoFolderAccess(const QString &shownFolder)
{
    return u"нет доступа к папке «%1»"_s.arg(shownFolder);
}

QString NoWriteRight(const QString &shownFolder)
{
    return u"нет права записи в папку «%1»"_s.arg(shownFolder);
}

QString ShortWrite(qint64 stored, qint64 written)
{
    return u"в файл попало %1 байт из %2"_s.arg(QString::number(stored), QString::number(written));
}

QString NameNotOnDisk(const QString &reason)
{
    return u"новый файл на месте, но его имя не записано на диск: %1"_s.arg(reason);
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
