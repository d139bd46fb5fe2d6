// SPDX-License-Identifier: MIT
// The one write path: what it does with the file it replaces, with what stands at the path
// instead of a plain file, with other names of the same file and with the temporary files that
// earlier writes left behind.
#include "FolderFiles.h"
#include "session/FileWrite.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;
using namespace orvik;

namespace {

const QString LinkRefused = u"на месте файла стоит символическая ссылка, а через ссылку "
                            u"программа не пишет, чтобы не изменить файл в другом месте"_s;

mode_t modeOf(const QString &path)
{
    struct stat st = {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & 0777 : 0;
}

} // namespace

class TestFileWrite : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void replaces_data();
    void replaces();
    void refusesWhatIsNotAPlainFile_data();
    void refusesWhatIsNotAPlainFile();
    void otherHardLinksKeepTheOldContent();
    void staleTemporaryFiles();
    void longNames_data();
    void longNames();
    void sameFile_data();
    void sameFile();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QString path(const QString &name) const { return m_dir->filePath(name); }
    // The name of the temporary file that a write of target makes, which the write removes again.
    QString temporaryNameOf(const QString &target) const;
};

void TestFileWrite::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void TestFileWrite::replaces_data()
{
    QTest::addColumn<int>("oldMode"); // 0: no old file
    QTest::addColumn<QByteArray>("content");

    QTest::newRow("new file") << 0 << QByteArray("new\r\n");
    QTest::newRow("old file readable by all") << 0644 << QByteArray("new\r\n");
    QTest::newRow("old private file") << 0600 << QByteArray("new\r\n");
    QTest::newRow("old file, made empty") << 0640 << QByteArray();
}

void TestFileWrite::replaces()
{
    QFETCH(int, oldMode);
    QFETCH(QByteArray, content);

    const QString target = path(u"kb.exs"_s);
    if (oldMode != 0) {
        QVERIFY(writeAll(target, "old content\r\n"));
        QVERIFY(::chmod(QFile::encodeName(target).constData(), mode_t(oldMode)) == 0);
    }
    // A new file gets what any new file of the user gets.
    QVERIFY(writeAll(path(u"plain"_s), {}));
    const mode_t expectedMode = oldMode != 0 ? mode_t(oldMode) : modeOf(path(u"plain"_s));

    QCOMPARE(WriteWholeFile(target, content), QString());
    QCOMPARE(readAll(target), content);
    QCOMPARE(modeOf(target), expectedMode);
    QCOMPARE(entries(m_dir->path()), QStringList({ u"kb.exs"_s, u"plain"_s }));
}

void TestFileWrite::refusesWhatIsNotAPlainFile_data()
{
    QTest::addColumn<QString>("obstacle");
    QTest::addColumn<bool>("whileWriting"); // put there after open(), before commit()
    QTest::addColumn<QString>("reason");

    const QString folder = u"это папка, а не файл"_s;
    const QString special = u"на месте файла стоит не обычный файл, а устройство, канал или "
                            u"сокет"_s;
    // clang-format off
    QTest::newRow("link to a file elsewhere")   << u"link"_s        << false << LinkRefused;
    QTest::newRow("link to nothing")            << u"broken link"_s << false << LinkRefused;
    QTest::newRow("link to a folder")           << u"folder link"_s << false << LinkRefused;
    QTest::newRow("folder")                     << u"folder"_s      << false << folder;
    QTest::newRow("named pipe")                 << u"fifo"_s        << false << special;
    // The path was a plain file when writing began.
    QTest::newRow("link swapped in meanwhile")  << u"link"_s        << true  << LinkRefused;
    QTest::newRow("broken link put meanwhile")  << u"broken link"_s << true  << LinkRefused;
    // clang-format on
}

void TestFileWrite::refusesWhatIsNotAPlainFile()
{
    QFETCH(QString, obstacle);
    QFETCH(bool, whileWriting);
    QFETCH(QString, reason);

    const QString target = path(u"kb.exs"_s);
    const QString outside = path(u"outside/kept.exs"_s);
    QVERIFY(QDir().mkdir(path(u"outside"_s)));
    QVERIFY(writeAll(outside, "kept\r\n"));
    const QByteArray old("old content\r\n");
    const auto place = [&] {
        if (obstacle == u"link"_s)
            return QFile::link(outside, target);
        if (obstacle == u"broken link"_s)
            return QFile::link(path(u"outside/gone.exs"_s), target);
        if (obstacle == u"folder link"_s)
            return QFile::link(path(u"outside"_s), target);
        if (obstacle == u"folder"_s)
            return QDir().mkdir(target);
        return ::mkfifo(QFile::encodeName(target).constData(), 0600) == 0;
    };

    FileWrite file(target);
    if (whileWriting) {
        QVERIFY(writeAll(target, old));
        QVERIFY(file.open());
        QVERIFY(file.write("new\r\n"));
        QVERIFY(QFile::remove(target));
        QVERIFY(place());
        QVERIFY(!file.commit());
    } else {
        QVERIFY(place());
        QCOMPARE(WriteTargetProblem(target), reason);
        QVERIFY(!file.open());
        QVERIFY(!file.write("new\r\n"));
        QVERIFY(!file.commit());
    }
    QCOMPARE(file.error(), reason);
    // Nothing was written where the link points, the link is still there, and nothing of the
    // attempt is left.
    QCOMPARE(readAll(outside), QByteArray("kept\r\n"));
    QCOMPARE(entries(path(u"outside"_s)), QStringList { u"kept.exs"_s });
    if (obstacle.contains(u"link"_s))
        QVERIFY(QFileInfo(target).isSymLink());
    QCOMPARE(entries(m_dir->path()), QStringList({ u"kb.exs"_s, u"outside"_s }));
}

void TestFileWrite::otherHardLinksKeepTheOldContent()
{
    // A session file that is another name of a file outside the folder: saving must not change
    // that file.
    const QString outside = path(u"outside.exs"_s);
    const QString target = path(u"kb.exs"_s);
    QVERIFY(writeAll(outside, "outside\r\n"));
    QVERIFY(::link(QFile::encodeName(outside).constData(), QFile::encodeName(target).constData())
            == 0);
    QCOMPARE(WriteTargetProblem(target), QString());
    QCOMPARE(WriteWholeFile(target, "new\r\n"), QString());
    QCOMPARE(readAll(target), QByteArray("new\r\n"));
    QCOMPARE(readAll(outside), QByteArray("outside\r\n"));
    QVERIFY(!SameFile(target, outside));
}

void TestFileWrite::staleTemporaryFiles()
{
    const QString target = path(u"kb.exs"_s);
    const QString outside = path(u"outside.exs"_s);
    QVERIFY(writeAll(target, "old\r\n"));
    QVERIFY(writeAll(outside, "outside\r\n"));
    // Another writer of the same file, still at work: its temporary file is held and stays.
    FileWrite other(target);
    QVERIFY(other.open());
    QVERIFY(other.write("other\r\n"));
    const QStringList busy = entries(m_dir->path()).filter(u".kb.exs.orvik-"_s);
    QCOMPARE(busy.size(), 1);

    // What writers killed before their rename leave: temporary files of our naming.
    QVERIFY(writeAll(path(u".kb.exs.orvik-A1b2C3"_s), "killed\r\n"));
    QVERIFY(writeAll(path(u".kb.exs.orvik-zzzzzz"_s), {}));
    // Not ours, or not of this file: they stay.
    QVERIFY(writeAll(path(u".kb.exs.orvik-A1b2C"_s), "five letters\r\n"));
    QVERIFY(writeAll(path(u".kb.exs.orvik-A1b2C3~"_s), "longer\r\n"));
    QVERIFY(writeAll(path(u".kb.exs.orvik-A1-2C3"_s), "not a letter\r\n"));
    QVERIFY(writeAll(path(u".other.exs.orvik-A1b2C3"_s), "other file\r\n"));
    QVERIFY(QDir().mkdir(path(u".kb.exs.orvik-Folder"_s)));
    // A link of our naming is neither followed nor removed.
    QVERIFY(QFile::link(outside, path(u".kb.exs.orvik-Linked"_s)));
    const QStringList kept { u".kb.exs.orvik-A1-2C3"_s,
                             u".kb.exs.orvik-A1b2C"_s,
                             u".kb.exs.orvik-A1b2C3~"_s,
                             u".kb.exs.orvik-Folder"_s,
                             u".kb.exs.orvik-Linked"_s,
                             u".other.exs.orvik-A1b2C3"_s,
                             u"kb.exs"_s,
                             u"outside.exs"_s };

    QCOMPARE(WriteWholeFile(target, "new\r\n"), QString());
    QCOMPARE(readAll(target), QByteArray("new\r\n"));
    QCOMPARE(readAll(outside), QByteArray("outside\r\n"));
    QStringList expected = kept + busy;
    expected.sort();
    QCOMPARE(entries(m_dir->path()), expected);

    // The other writer was not disturbed: it finishes, and its content wins as the later one.
    QVERIFY2(other.commit(), qPrintable(other.error()));
    QCOMPARE(readAll(target), QByteArray("other\r\n"));
    QCOMPARE(entries(m_dir->path()), kept);
}

QString TestFileWrite::temporaryNameOf(const QString &target) const
{
    const QStringList before = entries(m_dir->path());
    FileWrite file(target);
    if (!file.open())
        return {};
    QStringList made = entries(m_dir->path());
    for (const QString &entry : before)
        made.removeOne(entry);
    return made.size() == 1 ? made.front() : QString();
}

void TestFileWrite::longNames_data()
{
    QTest::addColumn<QString>("name");

    // clang-format off
    QTest::newRow("241 bytes: the whole name in the temporary one") << QString(241, u'a');
    QTest::newRow("242 bytes")                  << QString(242, u'a');
    QTest::newRow("255 bytes")                  << QString(255, u'a');
    QTest::newRow("127 Cyrillic letters")       << QString(127, u'я');
    QTest::newRow("125 Cyrillic letters, .exs") << QString(125, u'я') + u".exs"_s;
    // The beginning kept would end inside the second byte of a letter.
    QTest::newRow("255 bytes, cut in a letter") << u'a' + QString(127, u'я');
    // clang-format on
}

// A name of 242 to 255 bytes could be loaded but never saved: the temporary name was 14 bytes
// longer than the target's and passed the file system's limit.
void TestFileWrite::longNames()
{
    QFETCH(QString, name);

    const QString target = path(name);
    QVERIFY(writeAll(target, "old\r\n"));
    const QString temporary = temporaryNameOf(target);
    QVERIFY(!temporary.isEmpty());
    QVERIFY(temporary.startsWith(u'.'));
    QVERIFY2(!temporary.contains(QChar::ReplacementCharacter), qPrintable(temporary));
    QCOMPARE(entries(m_dir->path()), QStringList { name });
    QCOMPARE(WriteWholeFile(target, "new\r\n"), QString());
    QCOMPARE(readAll(target), QByteArray("new\r\n"));
    QCOMPARE(entries(m_dir->path()), QStringList { name });

    // Left behind by a killed writer, it is known again at the next save; that of another long
    // name beginning the same is not this file's.
    const QString sibling = temporaryNameOf(path(name.chopped(1) + u'b'));
    QVERIFY(!sibling.isEmpty());
    QVERIFY(sibling != temporary);
    QVERIFY(writeAll(path(temporary), "killed\r\n"));
    QVERIFY(writeAll(path(sibling), "other file\r\n"));
    QCOMPARE(WriteWholeFile(target, "again\r\n"), QString());
    QCOMPARE(readAll(target), QByteArray("again\r\n"));
    QStringList expected { name, sibling };
    expected.sort();
    QCOMPARE(entries(m_dir->path()), expected);
}

void TestFileWrite::sameFile_data()
{
    QTest::addColumn<QString>("other");
    QTest::addColumn<bool>("same");

    QTest::newRow("the same path") << u"kb.exs"_s << true;
    QTest::newRow("another spelling of the path") << u"./sub/../kb.exs"_s << true;
    QTest::newRow("a link to it") << u"link.exs"_s << true;
    QTest::newRow("another hard link") << u"hard.exs"_s << true;
    QTest::newRow("a copy") << u"copy.exs"_s << false;
    QTest::newRow("a file not there") << u"missing.exs"_s << false;
    QTest::newRow("no name") << QString() << false;
}

void TestFileWrite::sameFile()
{
    QFETCH(QString, other);
    QFETCH(bool, same);

    const QString kb = path(u"kb.exs"_s);
    QVERIFY(writeAll(kb, "kb\r\n"));
    QVERIFY(writeAll(path(u"copy.exs"_s), "kb\r\n"));
    QVERIFY(QDir().mkdir(path(u"sub"_s)));
    QVERIFY(QFile::link(kb, path(u"link.exs"_s)));
    QVERIFY(::link(QFile::encodeName(kb).constData(),
                   QFile::encodeName(path(u"hard.exs"_s)).constData())
            == 0);
    const QString otherPath = other.isEmpty() ? QString() : path(other);
    QCOMPARE(SameFile(kb, otherPath), same);
    QCOMPARE(SameFile(otherPath, kb), same);
}

QTEST_GUILESS_MAIN(TestFileWrite)
#include "tst_filewrite.moc"
