// SPDX-License-Identifier: MIT
// The one reader of whole files: what it refuses without reading or waiting, and its size limit.
#include "session/FileRead.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif
#ifdef Q_OS_WIN
#include <QDir>
#include <QUuid>

#include <windows.h>
#endif

using namespace Qt::StringLiterals;
using namespace orvik;

class tst_FileRead : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void refuses_data();
    void refuses();
    void sizeLimit_data();
    void sizeLimit();
    void sizeText_data();
    void sizeText();

private:
    QString write(const QString &name, const QByteArray &bytes);

    QTemporaryDir m_dir;
#ifdef Q_OS_WIN
    QString m_pipe; // a named pipe that waits for a client
    HANDLE m_pipeServer = INVALID_HANDLE_VALUE;
#endif
};

QString tst_FileRead::write(const QString &name, const QByteArray &bytes)
{
    QString path = m_dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        qFatal("cannot write a fixture");
    return path;
}

void tst_FileRead::initTestCase()
{
    QVERIFY(m_dir.isValid());
#ifdef Q_OS_UNIX
    QCOMPARE(::mkfifo(QFile::encodeName(m_dir.filePath(u"fifo"_s)).constData(), 0600), 0);
    QVERIFY(QFile::link(m_dir.filePath(u"fifo"_s), m_dir.filePath(u"link to fifo"_s)));
#endif
#ifdef Q_OS_WIN
    m_pipe = u"\\\\.\\pipe\\orvik-"_s + QUuid::createUuid().toString(QUuid::WithoutBraces);
    m_pipeServer
        = CreateNamedPipeW(reinterpret_cast<const wchar_t *>(m_pipe.utf16()), PIPE_ACCESS_OUTBOUND,
                           PIPE_TYPE_BYTE | PIPE_WAIT, 1, 4096, 4096, 0, nullptr);
    QVERIFY(m_pipeServer != INVALID_HANDLE_VALUE);
#endif
    // Sparse: the size is told, no byte of it is on the disk.
    QFile sparse(m_dir.filePath(u"sparse"_s));
    QVERIFY(sparse.open(QIODevice::WriteOnly) && sparse.resize(MaxReadFileSize + 1));
}

void tst_FileRead::refuses_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<FileRead::Failure>("failure");
    QTest::addColumn<QString>("reason");

    const auto open = FileRead::Failure::Open;
    // clang-format off
    QTest::newRow("missing")       << m_dir.filePath(u"нет"_s) << open << u"нет такого файла или папки"_s;
    QTest::newRow("a folder")      << m_dir.path() << open << u"это папка, а не файл"_s;
    QTest::newRow("over 256 MiB")  << m_dir.filePath(u"sparse"_s) << open
                                   << u"файл больше 256 МиБ, а такие большие файлы программа не читает"_s;
#ifdef Q_OS_UNIX
    // Opened as a plain open would, a FIFO without a writer waited for ever, and /dev/zero was
    // read until the memory ran out.
    QTest::newRow("a FIFO")        << m_dir.filePath(u"fifo"_s) << open << u"это канал (FIFO), а не файл"_s;
    QTest::newRow("link to a FIFO") << m_dir.filePath(u"link to fifo"_s) << open
                                   << u"это канал (FIFO), а не файл"_s;
    QTest::newRow("/dev/zero")     << u"/dev/zero"_s << open << u"это устройство, а не файл"_s;
    QTest::newRow("/dev/null")     << u"/dev/null"_s << open << u"это устройство, а не файл"_s;
#endif
#ifdef Q_OS_WIN
    // What Windows keeps for devices and pipes: opened, looked at, and never read from.
    QTest::newRow("NUL")           << u"NUL"_s << open << u"это устройство, а не файл"_s;
    QTest::newRow("a named pipe")  << m_pipe << open << u"это канал (FIFO), а не файл"_s;
#endif
    // clang-format on
}

void tst_FileRead::refuses()
{
    QFETCH(QString, path);
    QFETCH(FileRead::Failure, failure);
    QFETCH(QString, reason);

    const FileRead read = ReadWholeFile(path);
    QVERIFY(!read.ok());
    QCOMPARE(read.failure, failure);
    QCOMPARE(read.reason, reason);
    QVERIFY(read.bytes.isEmpty());
}

void tst_FileRead::sizeLimit_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<qint64>("limit");
    QTest::addColumn<bool>("ok");

    const QByteArray hundred(100, 'x');
    // clang-format off
    QTest::newRow("empty")            << write(u"empty"_s, {}) << qint64(0) << true;
    QTest::newRow("at the limit")     << write(u"hundred"_s, hundred) << qint64(100) << true;
    QTest::newRow("a byte over")      << write(u"hundred"_s, hundred) << qint64(99) << false;
    QTest::newRow("far below")        << write(u"hundred"_s, hundred) << MaxReadFileSize << true;
    // Files of /proc tell a size of 0 and hold more: the reader goes by what it reads.
    QTest::newRow("told 0, holds more")      << u"/proc/self/status"_s << qint64(16) << false;
    QTest::newRow("told 0, within the limit") << u"/proc/self/status"_s << MaxReadFileSize << true;
    // clang-format on
}

void tst_FileRead::sizeLimit()
{
    QFETCH(QString, path);
    QFETCH(qint64, limit);
    QFETCH(bool, ok);
    if (!QFile::exists(path))
        QSKIP("no /proc on this system");

    const FileRead read = ReadWholeFile(path, limit);
    QCOMPARE(read.ok(), ok);
    if (ok) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray expected = file.readAll();
        // /proc/self/status is about the reading process, which the two reads share.
        QCOMPARE(read.bytes.size() > 0, expected.size() > 0);
        if (!path.startsWith(u"/proc/"_s))
            QCOMPARE(read.bytes, expected);
    } else {
        QCOMPARE(read.failure, FileRead::Failure::Open);
        QVERIFY2(read.reason.startsWith(u"файл больше "_s + FileSizeText(limit) + u','),
                 qPrintable(read.reason));
    }
}

void tst_FileRead::sizeText_data()
{
    QTest::addColumn<qint64>("limit");
    QTest::addColumn<QString>("text");
    // clang-format off
    QTest::newRow("256 MiB") << MaxReadFileSize << u"256 МиБ"_s;
    QTest::newRow("1 MiB")   << (qint64(1) << 20) << u"1 МиБ"_s;
    QTest::newRow("1")       << qint64(1) << u"1 байт"_s;
    QTest::newRow("2")       << qint64(2) << u"2 байта"_s;
    QTest::newRow("5")       << qint64(5) << u"5 байт"_s;
    QTest::newRow("12")      << qint64(12) << u"12 байт"_s;
    QTest::newRow("23")      << qint64(23) << u"23 байта"_s;
    QTest::newRow("1 MiB and a byte") << (qint64(1) << 20) + 1 << u"1048577 байт"_s;
    // clang-format on
}

void tst_FileRead::sizeText()
{
    QFETCH(qint64, limit);
    QFETCH(QString, text);
    QCOMPARE(FileSizeText(limit), text);
}

QTEST_GUILESS_MAIN(tst_FileRead)
#include "tst_fileread.moc"
