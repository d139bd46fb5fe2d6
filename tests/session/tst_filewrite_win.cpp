// SPDX-License-Identifier: MIT
// The one write path on Windows: the same promises as on POSIX, kept with Windows' calls. What
// it does with the file it replaces and its attributes, with what stands at the path instead of
// a plain file, with a file another program holds, with other names of the same file, with
// Cyrillic names, and with the temporary files that earlier writes left behind.
#include "FolderFiles.h"
#include "Links.h"
#include "session/FileWrite.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <windows.h>

using namespace Qt::StringLiterals;
using namespace orvik;

namespace {

const QString LinkRefused = u"на месте файла стоит символическая ссылка, а через ссылку "
                            u"программа не пишет, чтобы не изменить файл в другом месте"_s;

const wchar_t *wide(const QString &path)
{
    return reinterpret_cast<const wchar_t *>(path.utf16());
}

DWORD attributesOf(const QString &path)
{
    return GetFileAttributesW(wide(QDir::toNativeSeparators(path)));
}

bool setAttributes(const QString &path, DWORD attributes)
{
    return SetFileAttributesW(wide(QDir::toNativeSeparators(path)), attributes);
}

// The file at path opened as another program may hold it: for reading and writing, sharing both
// with others but not the right to delete or rename it.
class Holder
{
public:
    explicit Holder(const QString &path)
        : m_handle(CreateFileW(wide(QDir::toNativeSeparators(path)), GENERIC_READ | GENERIC_WRITE,
                               FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                               FILE_ATTRIBUTE_NORMAL, nullptr))
    { }
    ~Holder()
    {
        if (held())
            CloseHandle(m_handle);
    }
    Holder(const Holder &) = delete;
    Holder &operator=(const Holder &) = delete;

    bool held() const { return m_handle != INVALID_HANDLE_VALUE; }

private:
    HANDLE m_handle;
};

} // namespace

class TestFileWriteWindows : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void replaces_data();
    void replaces();
    void refuses_data();
    void refuses();
    void otherHardLinksKeepTheOldContent();
    void staleTemporaryFiles();
    void longNames_data();
    void longNames();
    void sameFile_data();
    void sameFile();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QString path(const QString &name) const { return m_dir->filePath(name); }
    // The name of the temporary file that a write of target makes.
    QString temporaryNameOf(const QString &target) const;
};

void TestFileWriteWindows::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void TestFileWriteWindows::replaces_data()
{
    QTest::addColumn<QString>("folder"); // under the temporary folder; empty: itself
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("old"); // an old file is there
    QTest::addColumn<DWORD>("attributes"); // the old file's, which the new one keeps
    QTest::addColumn<QByteArray>("content");

    const DWORD normal = FILE_ATTRIBUTE_NORMAL;
    // clang-format off
    QTest::newRow("new file")            << QString() << u"kb.exs"_s << false << normal << QByteArray("new\r\n");
    QTest::newRow("old file")            << QString() << u"kb.exs"_s << true << normal << QByteArray("new\r\n");
    QTest::newRow("old file, made empty") << QString() << u"kb.exs"_s << true << normal << QByteArray();
    QTest::newRow("hidden old file")     << QString() << u"kb.exs"_s << true << DWORD(FILE_ATTRIBUTE_HIDDEN)
                                         << QByteArray("new\r\n");
    QTest::newRow("Cyrillic names")      << u"Сессии ученика"_s << u"база знаний.exs"_s << true << normal
                                         << QByteArray("new\r\n");
    QTest::newRow("Cyrillic, new file")  << u"Мои сессии"_s << u"автомобиль.exs"_s << false << normal
                                         << QByteArray("new\r\n");
    // clang-format on
}

void TestFileWriteWindows::replaces()
{
    QFETCH(QString, folder);
    QFETCH(QString, name);
    QFETCH(bool, old);
    QFETCH(DWORD, attributes);
    QFETCH(QByteArray, content);

    const QString where = folder.isEmpty() ? m_dir->path() : path(folder);
    QVERIFY(QDir().mkpath(where));
    const QString target = where + u'/' + name;
    if (old) {
        QVERIFY(writeAll(target, "old content\r\n"));
        QVERIFY(setAttributes(target, attributes));
    }

    QCOMPARE(WriteTargetProblem(target), QString());
    QCOMPARE(WriteWholeFile(target, content), QString());
    QCOMPARE(readAll(target), content);
    if (old)
        QCOMPARE(attributesOf(target) & FILE_ATTRIBUTE_HIDDEN, attributes & FILE_ATTRIBUTE_HIDDEN);
    QCOMPARE(entries(where), QStringList { name });
}

void TestFileWriteWindows::refuses_data()
{
    QTest::addColumn<QString>("obstacle");
    QTest::addColumn<bool>("whileWriting"); // put there after open(), before commit()
    QTest::addColumn<QString>("reason");

    const QString folder = u"это папка, а не файл"_s;
    // clang-format off
    QTest::newRow("link to a file elsewhere")  << u"link"_s        << false << LinkRefused;
    QTest::newRow("link to nothing")           << u"broken link"_s << false << LinkRefused;
    QTest::newRow("link to a folder")          << u"folder link"_s << false << LinkRefused;
    QTest::newRow("folder")                    << u"folder"_s      << false << folder;
    QTest::newRow("read-only file")            << u"read-only"_s   << false << u"файл защищён от записи"_s;
    // A program that holds the file open without letting it be renamed: Windows does not
    // replace it, and the write says so before anything is written.
    QTest::newRow("held by another program")   << u"held"_s        << false << u"файл занят"_s;
    // The path was a plain file when writing began.
    QTest::newRow("link swapped in meanwhile") << u"link"_s        << true  << LinkRefused;
    QTest::newRow("held meanwhile")            << u"held"_s        << true  << u"файл занят"_s;
    // clang-format on
}

void TestFileWriteWindows::refuses()
{
    QFETCH(QString, obstacle);
    QFETCH(bool, whileWriting);
    QFETCH(QString, reason);

    // Wine 8 makes no symbolic links; Windows makes them in developer mode only.
    if (obstacle.contains(u"link"_s) && !MakeSymbolicLink(path(u"probe"_s), path(u"probe link"_s)))
        QSKIP("this system makes no symbolic links here");
    QFile::remove(path(u"probe link"_s));

    const QString target = path(u"kb.exs"_s);
    const QString outside = path(u"outside/kept.exs"_s);
    QVERIFY(QDir().mkdir(path(u"outside"_s)));
    QVERIFY(writeAll(outside, "kept\r\n"));
    const QByteArray old("old content\r\n");
    std::unique_ptr<Holder> holder;
    const auto place = [&] {
        if (obstacle == u"link"_s)
            return MakeSymbolicLink(outside, target);
        if (obstacle == u"broken link"_s)
            return MakeSymbolicLink(path(u"outside/gone.exs"_s), target);
        if (obstacle == u"folder link"_s)
            return MakeSymbolicLink(path(u"outside"_s), target);
        if (obstacle == u"folder"_s)
            return QDir().mkdir(target);
        if (!writeAll(target, old))
            return false;
        if (obstacle == u"read-only"_s)
            return setAttributes(target, FILE_ATTRIBUTE_READONLY);
        holder = std::make_unique<Holder>(target);
        return holder->held();
    };

    FileWrite file(target);
    if (whileWriting) {
        QVERIFY(writeAll(target, old));
        QVERIFY(file.open());
        QVERIFY(file.write("new\r\n"));
        if (obstacle != u"held"_s)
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
    // Nothing was written where a link points, the file held or protected is whole, and
    // nothing of the attempt is left.
    QCOMPARE(readAll(outside), QByteArray("kept\r\n"));
    QCOMPARE(entries(path(u"outside"_s)), QStringList { u"kept.exs"_s });
    if (obstacle == u"read-only"_s || obstacle == u"held"_s)
        QCOMPARE(readAll(target), old);
    holder.reset();
    setAttributes(target, FILE_ATTRIBUTE_NORMAL);
    QCOMPARE(entries(m_dir->path()), QStringList({ u"kb.exs"_s, u"outside"_s }));
}

void TestFileWriteWindows::otherHardLinksKeepTheOldContent()
{
    // A session file that is another name of a file outside the folder: saving must not change
    // that file.
    const QString outside = path(u"outside.exs"_s);
    const QString target = path(u"kb.exs"_s);
    QVERIFY(writeAll(outside, "outside\r\n"));
    QVERIFY(MakeHardLink(outside, target));
    QCOMPARE(WriteTargetProblem(target), QString());
    QCOMPARE(WriteWholeFile(target, "new\r\n"), QString());
    QCOMPARE(readAll(target), QByteArray("new\r\n"));
    QCOMPARE(readAll(outside), QByteArray("outside\r\n"));
    QVERIFY(!SameFile(target, outside));
}

void TestFileWriteWindows::staleTemporaryFiles()
{
    const QString target = path(u"kb.exs"_s);
    QVERIFY(writeAll(target, "old\r\n"));
    // Another writer of the same file, still at work: its temporary file is held and stays.
    FileWrite other(target);
    QVERIFY(other.open());
    QVERIFY(other.write("other\r\n"));
    const QStringList busy = entries(m_dir->path()).filter(u".kb.exs.orvik-"_s);
    QCOMPARE(busy.size(), 1);

    // What writers killed before their rename leave: temporary files of our naming, in any
    // case of the letters, since Windows' names have none.
    QVERIFY(writeAll(path(u".kb.exs.orvik-A1b2C3"_s), "killed\r\n"));
    QVERIFY(writeAll(path(u".KB.EXS.orvik-zzzzzz"_s), {}));
    // Not ours, or not of this file: they stay.
    QVERIFY(writeAll(path(u".kb.exs.orvik-A1b2C"_s), "five letters\r\n"));
    QVERIFY(writeAll(path(u".kb.exs.orvik-A1b2C3~"_s), "longer\r\n"));
    QVERIFY(writeAll(path(u".kb.exs.orvik-A1-2C3"_s), "not a letter\r\n"));
    QVERIFY(writeAll(path(u".other.exs.orvik-A1b2C3"_s), "other file\r\n"));
    QVERIFY(QDir().mkdir(path(u".kb.exs.orvik-Folder"_s)));
    const QStringList kept { u".kb.exs.orvik-A1-2C3"_s,    u".kb.exs.orvik-A1b2C"_s,
                             u".kb.exs.orvik-A1b2C3~"_s,   u".kb.exs.orvik-Folder"_s,
                             u".other.exs.orvik-A1b2C3"_s, u"kb.exs"_s };

    QCOMPARE(WriteWholeFile(target, "new\r\n"), QString());
    QCOMPARE(readAll(target), QByteArray("new\r\n"));
    QStringList expected = kept + busy;
    expected.sort(Qt::CaseInsensitive);
    QStringList left = entries(m_dir->path());
    left.sort(Qt::CaseInsensitive);
    QCOMPARE(left, expected);

    // The other writer was not disturbed: it finishes, and its content wins as the later one.
    QVERIFY2(other.commit(), qPrintable(other.error()));
    QCOMPARE(readAll(target), QByteArray("other\r\n"));
    left = entries(m_dir->path());
    left.sort(Qt::CaseInsensitive);
    QCOMPARE(left, kept);
}

QString TestFileWriteWindows::temporaryNameOf(const QString &target) const
{
    const QStringList before = entries(m_dir->path());
    FileWrite file(target);
    if (!file.open())
        return {};
    QStringList made = entries(m_dir->path());
    for (const QString &entry : before)
        made.removeOne(entry);
    return made.size() == 1 ? made.first() : QString();
}

void TestFileWriteWindows::longNames_data()
{
    QTest::addColumn<QString>("name");

    // Windows counts a name's UTF-16 units, at most 255; under Wine the Linux file system below
    // counts its UTF-8 bytes too, so the Cyrillic name is one that fits both.
    // clang-format off
    QTest::newRow("241 units: the whole name in the temporary one") << QString(241, u'a');
    QTest::newRow("242 units")            << QString(242, u'a');
    QTest::newRow("255 units")            << QString(255, u'a');
    QTest::newRow("120 Cyrillic letters") << QString(116, u'я') + u".exs"_s;
    // clang-format on
}

void TestFileWriteWindows::longNames()
{
    QFETCH(QString, name);

    const QString target = path(name);
    QVERIFY(writeAll(target, "old\r\n"));
    const QString temporary = temporaryNameOf(target);
    QVERIFY(!temporary.isEmpty());
    QVERIFY(temporary.startsWith(u'.'));
    QCOMPARE(entries(m_dir->path()), QStringList { name });
    QCOMPARE(WriteWholeFile(target, "new\r\n"), QString());
    QCOMPARE(readAll(target), QByteArray("new\r\n"));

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

void TestFileWriteWindows::sameFile_data()
{
    QTest::addColumn<QString>("other");
    QTest::addColumn<bool>("same");

    QTest::newRow("the same path") << u"kb.exs"_s << true;
    QTest::newRow("another spelling of the path") << u"./sub/../kb.exs"_s << true;
    QTest::newRow("backslashes") << u"sub\\..\\kb.exs"_s << true;
    QTest::newRow("other letter case") << u"KB.Exs"_s << true;
    QTest::newRow("another hard link") << u"hard.exs"_s << true;
    QTest::newRow("a copy") << u"copy.exs"_s << false;
    QTest::newRow("a file not there") << u"missing.exs"_s << false;
    QTest::newRow("no name") << QString() << false;
}

void TestFileWriteWindows::sameFile()
{
    QFETCH(QString, other);
    QFETCH(bool, same);

    const QString kb = path(u"kb.exs"_s);
    QVERIFY(writeAll(kb, "kb\r\n"));
    QVERIFY(writeAll(path(u"copy.exs"_s), "kb\r\n"));
    QVERIFY(QDir().mkdir(path(u"sub"_s)));
    QVERIFY(MakeHardLink(kb, path(u"hard.exs"_s)));
    const QString otherPath = other.isEmpty() ? QString() : m_dir->path() + u'/' + other;
    QCOMPARE(SameFile(kb, otherPath), same);
    QCOMPARE(SameFile(otherPath, kb), same);
}

QTEST_GUILESS_MAIN(TestFileWriteWindows)
#include "tst_filewrite_win.moc"
