// SPDX-License-Identifier: MIT
// Recovery copies of a knowledge base with unsaved changes: where they go, which are offered
// at the next start, and which are cleared away.
#include "Links.h"
#include "session/FileWrite.h"
#include "session/Recovery.h"
#include "session/SessionFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace orvik;

namespace {

ES Base(const QString &path)
{
    ES es;
    es.SessionName = u"Проба"_s;
    es.SessionPath = path;
    AddVar(es.VarList, u"цвет"_s, u"01.красный"_s, {}, {});
    return es;
}

void SetTime(const QString &path, const QDateTime &time)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.setFileTime(time, QFileDevice::FileModificationTime));
}

} // namespace

class tst_Recovery : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void aCopyNewerThanItsSessionIsOffered();
    void aSessionSavedLaterOutlivesItsCopy();
    void halvesAreClearedAway();
    void neverOverTheSessionFile();

private:
    QTemporaryDir dir;
    QString folder;
    const QDateTime earlier = QDateTime::currentDateTime().addSecs(-60);
};

void tst_Recovery::init()
{
    folder = dir.filePath(u"recovery"_s);
    QDir(folder).removeRecursively();
}

void tst_Recovery::aCopyNewerThanItsSessionIsOffered()
{
    const QString first = dir.filePath(u"first.exs"_s);
    const QString second = dir.filePath(u"second.exs"_s);
    ES es = Base(first);
    QVERIFY(SaveSession(es, first).ok);
    SetTime(first, earlier);
    AddVar(es.VarList, u"размер"_s, {}, {}, {});
    QCOMPARE(WriteRecoveryCopy(folder, es), QString());
    // The copy is a session file of the knowledge base as it is in memory.
    QFile copy(RecoveryCopyPath(folder, first));
    QVERIFY(copy.open(QIODevice::ReadOnly));
    QCOMPARE(copy.readAll(), SessionBytes(es));
    // Windows removes no file that is open.
    copy.close();
    SetTime(copy.fileName(), earlier.addSecs(10));

    // A copy whose session file is gone is offered too: the copy is all there is.
    es.SessionPath = second;
    QCOMPARE(WriteRecoveryCopy(folder, es), QString());

    const QList<RecoveryCopy> copies = PendingRecoveryCopies(folder);
    QCOMPARE(copies.size(), 2);
    QCOMPARE(copies.at(0).sessionPath, second);
    QCOMPARE(copies.at(1).sessionPath, first);
    QCOMPARE(copies.at(1).path, copy.fileName());

    RemoveRecoveryCopy(folder, first);
    RemoveRecoveryCopy(folder, second);
    QVERIFY(PendingRecoveryCopies(folder).isEmpty());
    QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList());
}

void tst_Recovery::aSessionSavedLaterOutlivesItsCopy()
{
    const QString path = dir.filePath(u"base.exs"_s);
    const ES es = Base(path);
    QCOMPARE(WriteRecoveryCopy(folder, es), QString());
    SetTime(RecoveryCopyPath(folder, path), earlier);
    QVERIFY(SaveSession(es, path).ok);
    QVERIFY(PendingRecoveryCopies(folder).isEmpty());
    QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList());
}

void tst_Recovery::halvesAreClearedAway()
{
    const QString path = dir.filePath(u"base.exs"_s);
    const ES es = Base(path);
    QCOMPARE(WriteRecoveryCopy(folder, es), QString());
    const QString copy = RecoveryCopyPath(folder, path);
    QString pathFile = copy;
    pathFile.replace(u".exs"_s, u".path"_s);
    QVERIFY(QFile::remove(pathFile));
    QVERIFY(QFile::exists(copy));
    QVERIFY(PendingRecoveryCopies(folder).isEmpty());
    QVERIFY(!QFile::exists(copy));

    QCOMPARE(WriteRecoveryCopy(folder, es), QString());
    QVERIFY(QFile::remove(copy));
    QVERIFY(PendingRecoveryCopies(folder).isEmpty());
    QVERIFY(!QFile::exists(pathFile));
}

void tst_Recovery::neverOverTheSessionFile()
{
    // A session file that is a link to where its copy would go: writing the copy would change
    // the session file.
    const QString path = dir.filePath(u"linked.exs"_s);
    const QString copy = RecoveryCopyPath(folder, path);
    QVERIFY(QDir().mkpath(folder));
    QCOMPARE(WriteWholeFile(copy, "saved"), QString());
    if (!MakeSymbolicLink(copy, path))
        QSKIP("this system makes no symbolic links");
    QCOMPARE(WriteRecoveryCopy(folder, Base(path)), u"копия пришлась бы на сам файл сессии"_s);
    QFile file(copy);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("saved"));
    // Nor is one written for a knowledge base without a session file.
    QVERIFY(!WriteRecoveryCopy(folder, Base({})).isEmpty());
}

QTEST_GUILESS_MAIN(tst_Recovery)
#include "tst_recovery.moc"
