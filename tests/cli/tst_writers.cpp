// SPDX-License-Identifier: MIT
// The three files a user keeps, written when the device fails or the disk is full: the session
// (the editor's save), the cases file (test --record) and the table (explore --table). Each
// write either puts the whole new file in place or leaves the previous one byte for byte, and
// a failure names the file and the reason.
#include "FailingDevice.h"
#include "FolderFiles.h"
#include "KbRun.h"
#include "Links.h"
#include "SmallDisk.h"
#include "session/SessionFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

using namespace Qt::StringLiterals;
using namespace orvik;

namespace {

using Failure = FailingDevice::Failure;

// A knowledge base whose session file is about 7 KB, whose table over the answered sets is
// about 24 KB and whose recorded cases are about 21 KB: each larger than a page, so that the
// full-disk cases can leave a page free that does not hold it.
ES knowledgeBase()
{
    ES es;
    es.SessionName = u"Проверка записи"_s;
    es.GoalText.assign(u"Годится ли образец"_s);
    es.GoalPlus.assign(u"Образец годится, можно продолжать работу"_s);
    es.GoalZero.assign(u"Образец под сомнением, нужна вторая проверка"_s);
    es.GoalMinus.assign(u"Образец не годится, его нужно заменить"_s);
    const QString words[] = { u"первый"_s, u"второй"_s, u"третий"_s };
    for (int v = 1; v <= 5; ++v) {
        const QString n = QString::number(v);
        AddVar(es.VarList, u"признак "_s + n, u"01."_s + words[0] + u" вариант "_s + n,
               u"02."_s + words[1] + u" вариант "_s + n, u"03."_s + words[2] + u" вариант "_s + n);
    }
    for (int r = 1; r <= 40; ++r) {
        const QString n = QString::number(r);
        AddRule(es.RuleList, u"правило "_s + n,
                u"(признак "_s + QString::number(r % 5 + 1) + u")  =  ("_s + words[r % 3]
                    + u")  ["_s + (r % 2 ? u"0.25"_s : u"-0.5"_s) + u"]"_s,
                u"Вывод правила "_s + n
                    + u": признак подтверждает то, что проверялось, и это "
                      u"записано в отчёт о проверке образца"_s,
                r % 4 == 0 ? u"правило "_s + QString::number(r - 1) : u"нет"_s);
    }
    return es;
}

QByteArray casesText()
{
    QByteArray text = "# Случаи для проверки записи\n";
    for (int c = 1; c <= 8; ++c) {
        text += "случай: набор " + QByteArray::number(c) + "\nответы: ";
        for (int p = 0; p < 5; ++p)
            text += QByteArray::number((c + p * c / 3) % 3 + 1) + (p < 4 ? "," : "\n");
    }
    return text;
}

struct Outcome
{
    bool ok = false;
    QString message; // the save's error, or what the command wrote on stderr
};

} // namespace

class TestWriters : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void failingDevice_data();
    void failingDevice();
    void fullDisk_data();
    void fullDisk();
    void outputThatIsAnInput_data();
    void outputThatIsAnInput();

private:
    void writerRows(const std::function<void(const QString &writer, const char *tag)> &add);
    // Writes what writer writes into target, every file through wrap.
    Outcome write(const QString &writer, const QString &target, const WriteDeviceWrap &wrap);
    QString fileName(const QString &writer) const;

    QTemporaryDir m_dir;
    ES m_es;
    QString m_kb; // the knowledge base the commands read, outside every folder written
    QHash<QString, QByteArray> m_old; // the previous file of each writer
    QHash<QString, QByteArray> m_new; // what each writer writes when nothing fails
};

void TestWriters::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_es = knowledgeBase();
    m_kb = m_dir.filePath(u"kb.exs"_s);
    QVERIFY(SaveSession(m_es, m_kb).ok);
    m_old = { { u"session"_s, SessionBytes(ES()) },
              { u"cases"_s, casesText() },
              { u"table"_s, QByteArray("old;table\r\n") } };
    for (const QString &writer : m_old.keys()) {
        const QString folder = m_dir.filePath(writer);
        QVERIFY(QDir().mkdir(folder));
        const QString target = folder + u'/' + fileName(writer);
        QVERIFY(writeAll(target, m_old.value(writer)));
        const Outcome outcome = write(writer, target, {});
        QVERIFY2(outcome.ok, qPrintable(outcome.message));
        m_new.insert(writer, readAll(target));
        // The full-disk cases leave whole pages free: none, one, and one too few.
        const qsizetype size = m_new.value(writer).size();
        QVERIFY2(size > 4096 && size % 4096 != 0 && size < 32768, qPrintable(writer));
    }
}

QString TestWriters::fileName(const QString &writer) const
{
    return writer == u"session"_s ? u"kb.exs"_s
        : writer == u"cases"_s    ? u"kb.cases"_s
                                  : u"kb.csv"_s;
}

Outcome TestWriters::write(const QString &writer, const QString &target,
                           const WriteDeviceWrap &wrap)
{
    if (writer == u"session"_s) {
        const SaveReport report = SaveSession(m_es, target, wrap);
        return { report.ok, report.error };
    }
    if (writer == u"cases"_s) {
        // The cases file is also what --record reads: each run starts from the old cases.
        const KbTextRun run = RunKbText({ u"test"_s, u"--record"_s, m_kb, target }, {}, wrap);
        return { run.code == 0, run.err };
    }
    const KbTextRun run
        = RunKbText({ u"explore"_s, m_kb, u"--answered"_s, u"--table"_s, target }, {}, wrap);
    return { run.code == 0, run.err };
}

void TestWriters::writerRows(const std::function<void(const QString &writer, const char *tag)> &add)
{
    for (const char *writer : { "session", "cases", "table" })
        add(QString::fromLatin1(writer), writer);
}

void TestWriters::failingDevice_data()
{
    QTest::addColumn<QString>("writer");
    QTest::addColumn<int>("failure");
    QTest::addColumn<QString>("at"); // "start", "middle", "last byte", or "none"
    QTest::addColumn<bool>("hasOld");

    const struct
    {
        const char *name;
        Failure failure;
    } failures[] = { { "refused", Failure::Refuse },
                     { "stalled", Failure::Stall },
                     { "dropped", Failure::Drop } };
    writerRows([&](const QString &writer, const char *tag) {
        for (const auto &f : failures) {
            for (const char *at : { "start", "middle", "last byte" }) {
                QTest::addRow("%s, %s at the %s", tag, f.name, at)
                    << writer << int(f.failure) << QString::fromLatin1(at) << true;
            }
        }
        // --record rewrites the cases it reads, so only the other two make new files.
        if (writer != u"cases"_s) {
            QTest::addRow("%s, new file, refused in the middle", tag)
                << writer << int(Failure::Refuse) << u"middle"_s << false;
        }
        QTest::addRow("%s, every byte fits", tag)
            << writer << int(Failure::Refuse) << u"none"_s << true;
    });
}

void TestWriters::failingDevice()
{
    QFETCH(QString, writer);
    QFETCH(int, failure);
    QFETCH(QString, at);
    QFETCH(bool, hasOld);

    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString target = folder.filePath(fileName(writer));
    const QByteArray old = m_old.value(writer);
    const QByteArray expected = m_new.value(writer);
    if (hasOld)
        QVERIFY(writeAll(target, old));
    const qint64 size = expected.size();
    const qint64 budget = at == u"start"_s ? 0
        : at == u"middle"_s                ? size / 2
        : at == u"last byte"_s             ? size - 1
                                           : size;

    const Outcome outcome = write(writer, target, FailingDevice::wrap(budget, Failure(failure)));

    // Nothing of the attempt stays in the folder: the old file or nothing, or the new file.
    const QStringList left = entries(folder.path());
    if (at == u"none"_s) {
        QVERIFY2(outcome.ok, qPrintable(outcome.message));
        QCOMPARE(readAll(target), expected);
        QCOMPARE(left, QStringList { fileName(writer) });
        return;
    }
    QVERIFY(!outcome.ok);
    QVERIFY2(outcome.message.contains(QDir::toNativeSeparators(target)),
             qPrintable(outcome.message));
    const QString reason = Failure(failure) == Failure::Refuse ? u"нет места на диске"_s
        : Failure(failure) == Failure::Stall
        ? u"устройство не принимает данные"_s
        : u"в файл попало %1 байт из %2"_s.arg(QString::number(budget), QString::number(size));
    QVERIFY2(outcome.message.contains(reason), qPrintable(outcome.message));
    if (hasOld) {
        QCOMPARE(readAll(target), old);
        QCOMPARE(left, QStringList { fileName(writer) });
    } else {
        QCOMPARE(left, QStringList());
    }
}

void TestWriters::fullDisk_data()
{
    QTest::addColumn<QString>("writer");
    QTest::addColumn<QString>("free"); // "none", "4 KB", "just too little", "room"

    writerRows([&](const QString &writer, const char *tag) {
        // With a few hundred bytes free a write fails the same way: the file system hands out
        // whole pages, so the last of these cases lacks less than a page.
        for (const char *free : { "none", "4 KB", "just too little", "room" })
            QTest::addRow("%s, %s free", tag, free) << writer << QString::fromLatin1(free);
    });
}

void TestWriters::fullDisk()
{
    QFETCH(QString, writer);
    QFETCH(QString, free);

    SmallDisk disk;
    if (!disk.mounted())
        QSKIP(qPrintable(disk.why()));
    const QString target = disk.path(fileName(writer));
    const QByteArray old = m_old.value(writer);
    const QByteArray expected = m_new.value(writer);
    QVERIFY(writeAll(target, old));
    constexpr qint64 Page = 4096;
    const qint64 size = expected.size();
    const qint64 bytes = free == u"none"_s ? 0
        : free == u"4 KB"_s                ? Page
        : free == u"just too little"_s     ? size / Page * Page
                                           : (size / Page + 2) * Page;
    QVERIFY(disk.fill(bytes));
    QCOMPARE(disk.available(), bytes);

    const Outcome outcome = write(writer, target, {});

    QStringList left = entries(disk.folder());
    QVERIFY(left.removeOne(u"filler"_s));
    QCOMPARE(left, QStringList { fileName(writer) });
    if (free == u"room"_s) {
        QVERIFY2(outcome.ok, qPrintable(outcome.message));
        QCOMPARE(readAll(target), expected);
        return;
    }
    QVERIFY(!outcome.ok);
    QVERIFY2(outcome.message.contains(QDir::toNativeSeparators(target))
                 && outcome.message.contains(u"нет места на диске"_s),
             qPrintable(outcome.message));
    QCOMPARE(readAll(target), old);
}

void TestWriters::outputThatIsAnInput_data()
{
    QTest::addColumn<QString>("writer");
    QTest::addColumn<QString>("output"); // how the output names the knowledge base

    // explore --table once wrote its table over the knowledge base it had read.
    for (const char *writer : { "table", "cases" }) {
        for (const char *output : { "same path", "other spelling", "link", "hard link" }) {
            QTest::addRow("%s, %s", writer, output)
                << QString::fromLatin1(writer) << QString::fromLatin1(output);
        }
    }
}

void TestWriters::outputThatIsAnInput()
{
    QFETCH(QString, writer);
    QFETCH(QString, output);

    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString kb = folder.filePath(u"kb.exs"_s);
    const QByteArray bytes = SessionBytes(m_es);
    QVERIFY(writeAll(kb, bytes));
    QString target = kb;
    if (output == u"other spelling"_s) {
        QVERIFY(QDir().mkdir(folder.filePath(u"sub"_s)));
        target = folder.filePath(u"sub/../kb.exs"_s);
    } else if (output == u"link"_s) {
        target = folder.filePath(u"link.csv"_s);
        if (!MakeSymbolicLink(kb, target))
            QSKIP("this system makes no symbolic links");
    } else if (output == u"hard link"_s) {
        target = folder.filePath(u"hard.csv"_s);
        QVERIFY(MakeHardLink(kb, target));
    }
    const QStringList arguments = writer == u"table"_s
        ? QStringList { u"explore"_s, kb, u"--table"_s, target }
        : QStringList { u"test"_s, u"--record"_s, kb, target };
    const QStringList before = entries(folder.path());

    const KbTextRun run = RunKbText(arguments);
    QCOMPARE(run.code, int(KbBadUsage));
    QCOMPARE(run.out, QString());
    const QString what
        = writer == u"table"_s ? u"orvik-kb: таблица «"_s : u"orvik-kb: файл случаев «"_s;
    QVERIFY2(run.err.startsWith(what + QDir::toNativeSeparators(target)
                                + u"» — это файл базы знаний «"_s + QDir::toNativeSeparators(kb)),
             qPrintable(run.err));
    QCOMPARE(readAll(kb), bytes);
    QCOMPARE(entries(folder.path()), before);
}

QTEST_GUILESS_MAIN(TestWriters)
#include "tst_writers.moc"
