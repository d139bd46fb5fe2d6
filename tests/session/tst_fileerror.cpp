// SPDX-License-Identifier: MIT
#include "session/FileError.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <cstring>

using namespace Qt::StringLiterals;
using namespace orvik;

class tst_FileError : public QObject
{
    Q_OBJECT

private slots:
    void reasons_data();
    void reasons();
    void realFile();
};

void tst_FileError::reasons_data()
{
    QTest::addColumn<int>("error");
    QTest::addColumn<QString>("expected");
    QTest::newRow("full disk") << ENOSPC << u"нет места на диске"_s;
    QTest::newRow("no permission") << EACCES << u"нет прав доступа"_s;
    QTest::newRow("read-only") << EROFS << u"файловая система доступна только для чтения"_s;
    QTest::newRow("name too long") << ENAMETOOLONG << u"слишком длинное имя файла"_s;
}

// Qt words a failure with strerror(); both that wording and the bare number give Russian.
void tst_FileError::reasons()
{
    QFETCH(int, error);
    QFETCH(QString, expected);
    QCOMPARE(SystemErrorReason(error), expected);
    QCOMPARE(FileErrorReason(QString::fromLocal8Bit(std::strerror(error))), expected);
}

void tst_FileError::realFile()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QFile missing(dir.filePath(u"нет/файла.exs"_s));
    QVERIFY(!missing.open(QIODevice::ReadOnly));
    QCOMPARE(FileErrorReason(missing), u"нет такого файла или папки"_s);
    // Opening a folder gave Qt's English wording in "orvik-kb check" of a folder.
    QFile folder(dir.path());
    QVERIFY(!folder.open(QIODevice::ReadOnly));
    QCOMPARE(FileErrorReason(folder), u"это папка, а не файл"_s);
    // A reason we have no words for is passed on as it came.
    QCOMPARE(FileErrorReason(u"Something odd"_s), u"Something odd"_s);
}

QTEST_GUILESS_MAIN(tst_FileError)
#include "tst_fileerror.moc"
