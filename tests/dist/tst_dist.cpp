// SPDX-License-Identifier: MIT
// What the install adds to a desktop: the file type that claims session files, the bash
// completion of orvik-kb, the manual pages and the package's changelog, each tried the way the
// system uses it.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return QDir().mkpath(QFileInfo(path).path()) && file.open(QIODevice::WriteOnly)
        && file.write(bytes) == bytes.size();
}

QByteArray readBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

const QString SessionType = u"application/x-orvik-session"_s;

} // namespace

class tst_Dist : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void fileType_data();
    void fileType();
    void completion_data();
    void completion();
    void manualPages_data();
    void manualPages();
    void debianChangelog();

private:
    QTemporaryDir m_dir;
    bool m_haveMimeDatabase = false;
};

void tst_Dist::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // The system's types together with ours in one database, as update-mime-database builds it
    // on an install: Elixir scripts share the extension .exs.
    const QString system = u"/usr/share/mime/packages/freedesktop.org.xml"_s;
    const QString update = QStandardPaths::findExecutable(u"update-mime-database"_s);
    if (update.isEmpty() || !QFileInfo::exists(system))
        return;
    const QString mime = m_dir.filePath(u"share/mime"_s);
    QVERIFY(QDir().mkpath(mime + u"/packages"_s));
    QVERIFY(QFile::copy(system, mime + u"/packages/freedesktop.org.xml"_s));
    QVERIFY(QFile::copy(QStringLiteral(ORVIK_DIST "/org.orvik.Orvik.xml"),
                        mime + u"/packages/org.orvik.Orvik.xml"_s));
    QProcess run;
    run.start(update, { mime });
    QVERIFY(run.waitForFinished(60000));
    QCOMPARE(run.exitCode(), 0);
    qputenv("XDG_DATA_DIRS", QFile::encodeName(m_dir.filePath(u"share"_s)));
    qputenv("XDG_DATA_HOME", QFile::encodeName(m_dir.filePath(u"nothing"_s)));
    m_haveMimeDatabase = true;
}

void tst_Dist::fileType_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("type");

    const QByteArray example = readBytes(QStringLiteral(ORVIK_EXAMPLES "/car.exs"));
    QVERIFY(!example.isEmpty());
    QByteArray longName = example;
    longName.replace(0, longName.indexOf("\r\n"), QByteArray(200, 'x'));
    // clang-format off
    QTest::newRow("the example")       << example << SessionType;
    QTest::newRow("a long name")       << longName << SessionType;
    // A new session's file stays empty until the editor closes.
    QTest::newRow("a new session")     << QByteArray() << SessionType;
    QTest::newRow("an Elixir script")  << QByteArray("IO.puts(\"GOAL\")\n") << u"text/x-elixir"_s;
    // clang-format on
}

void tst_Dist::fileType()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, type);
    if (!m_haveMimeDatabase)
        QSKIP("needs update-mime-database and the freedesktop.org types (shared-mime-info)");

    const QString path
        = m_dir.filePath(u"files/%1.exs"_s.arg(QString::fromUtf8(QTest::currentDataTag())));
    QVERIFY(writeBytes(path, bytes));
    const QMimeType found = QMimeDatabase().mimeTypeForFile(path);
    QCOMPARE(found.name(), type);
    if (type == SessionType) {
        QVERIFY(found.inherits(u"text/plain"_s));
        QVERIFY2(found.comment().contains(u"Orvik"_s), qPrintable(found.comment()));
    }
}

void tst_Dist::completion_data()
{
    // The words on the line, the last one being completed, and what completes it.
    QTest::addColumn<QStringList>("line");
    QTest::addColumn<QStringList>("expected");

    // clang-format off
    QTest::newRow("commands")          << QStringList { u""_s }
                                       << QStringList { u"check"_s, u"consult"_s, u"diff"_s, u"explore"_s, u"grade"_s, u"report"_s,
                                                        u"test"_s, u"tree"_s, u"--help"_s,
                                                        u"--version"_s };
    QTest::newRow("a command")         << QStringList { u"ex"_s } << QStringList { u"explore"_s };
    QTest::newRow("options")           << QStringList { u"explore"_s, u"base.exs"_s, u"--"_s }
                                       << QStringList { u"--answered"_s, u"--help"_s,
                                                        u"--limit"_s, u"--seed"_s, u"--table"_s };
    QTest::newRow("format values")     << QStringList { u"check"_s, u"base.exs"_s, u"--format"_s,
                                                        u""_s }
                                       << QStringList { u"csv"_s, u"json"_s, u"text"_s };
    QTest::newRow("a session file")    << QStringList { u"tree"_s, u""_s }
                                       << QStringList { u"base.exs"_s, u"folder"_s,
                                                        u"Сессия.exs"_s };
    QTest::newRow("a cases file")      << QStringList { u"test"_s, u"--record"_s, u"base.exs"_s,
                                                        u"car"_s }
                                       << QStringList { u"car.cases"_s };
    // check takes any number of session files; "ФАЙЛ.exs..." once gave the glob "*.exs...".
    QTest::newRow("check's first file") << QStringList { u"check"_s, u""_s }
                                       << QStringList { u"base.exs"_s, u"folder"_s,
                                                        u"Сессия.exs"_s };
    QTest::newRow("check's third file") << QStringList { u"check"_s, u"a.exs"_s, u"b.exs"_s,
                                                         u"С"_s }
                                       << QStringList { u"Сессия.exs"_s };
    QTest::newRow("check, after a value") << QStringList { u"check"_s, u"a.exs"_s, u"--format"_s,
                                                           u"json"_s, u""_s }
                                       << QStringList { u"base.exs"_s, u"folder"_s,
                                                        u"Сессия.exs"_s };
    QTest::newRow("no third file")     << QStringList { u"test"_s, u"a.exs"_s, u"car.cases"_s,
                                                        u""_s } << QStringList();
    QTest::newRow("a table")           << QStringList { u"explore"_s, u"a.exs"_s, u"--table"_s,
                                                        u""_s }
                                       << QStringList { u"folder"_s, u"table.csv"_s };
    // The value of --limit is no file, and the file after it is still the first.
    QTest::newRow("after a value")     << QStringList { u"explore"_s, u"--limit"_s, u"5"_s,
                                                        u"b"_s } << QStringList { u"base.exs"_s };
    QTest::newRow("a number")          << QStringList { u"explore"_s, u"a.exs"_s, u"--seed"_s,
                                                        u""_s } << QStringList();
    QTest::newRow("unknown command")   << QStringList { u"frob"_s, u""_s } << QStringList();
    // clang-format on
}

void tst_Dist::completion()
{
    QFETCH(QStringList, line);
    QFETCH(QStringList, expected);
    const QString bash = QStandardPaths::findExecutable(u"bash"_s);
    if (bash.isEmpty())
        QSKIP("needs bash");

    const QString folder = m_dir.filePath(u"completion"_s);
    for (const QString &name :
         { u"base.exs"_s, u"Сессия.exs"_s, u"car.cases"_s, u"table.csv"_s, u"notes.txt"_s })
        QVERIFY(writeBytes(folder + u'/' + name, "x"));
    QVERIFY(QDir().mkpath(folder + u"/folder"_s));

    // The words go in as arguments, so that nothing in them is read as shell syntax.
    const QString script = u"source \"$1\"; shift; COMP_WORDS=(orvik-kb \"$@\"); "
                           u"COMP_CWORD=$#; _orvik_kb; printf '%s\\n' \"${COMPREPLY[@]}\""_s;
    QProcess run;
    run.setWorkingDirectory(folder);
    run.start(bash,
              QStringList { u"-c"_s, script, u"bash"_s, QStringLiteral(ORVIK_COMPLETION) } + line);
    QVERIFY(run.waitForFinished(60000));
    QCOMPARE(QString::fromUtf8(run.readAllStandardError()), QString());
    QCOMPARE(run.exitCode(), 0);
    QStringList got = QString::fromUtf8(run.readAllStandardOutput()).split(u'\n');
    got.removeAll(QString());
    got.sort();
    expected.sort();
    QCOMPARE(got, expected);
}

void tst_Dist::manualPages_data()
{
    QTest::addColumn<QString>("page"); // in the build's folder of pages
    QTest::addColumn<QByteArray>("locale"); // LC_ALL of the reader
    QTest::addColumn<QString>("heading"); // the first heading, as shown

    // clang-format off
    QTest::newRow("orvik, English, UTF-8")      << u"orvik.1.gz"_s << QByteArray("C.UTF-8")
                                                << u"NAME"_s;
    QTest::newRow("orvik, English, C locale")   << u"orvik.1.gz"_s << QByteArray("C")
                                                << u"NAME"_s;
    QTest::newRow("orvik-kb, English, UTF-8")   << u"orvik-kb.1.gz"_s << QByteArray("C.UTF-8")
                                                << u"NAME"_s;
    // The cases file's words are Russian, in an English page too.
    QTest::newRow("orvik-kb, English, C locale") << u"orvik-kb.1.gz"_s << QByteArray("C")
                                                << u"NAME"_s;
    QTest::newRow("orvik, Russian, UTF-8")      << u"ru/orvik.1.gz"_s << QByteArray("C.UTF-8")
                                                << u"ИМЯ"_s;
    // ASCII has no Russian letters: the page spells them in Latin ones rather than drop them.
    QTest::newRow("orvik, Russian, C locale")   << u"ru/orvik.1.gz"_s << QByteArray("C")
                                                << u"IMYa"_s;
    QTest::newRow("orvik-kb, Russian, UTF-8")   << u"ru/orvik-kb.1.gz"_s << QByteArray("C.UTF-8")
                                                << u"ИМЯ"_s;
    QTest::newRow("orvik-kb, Russian, C locale") << u"ru/orvik-kb.1.gz"_s << QByteArray("C")
                                                << u"IMYa"_s;
    // clang-format on
}

// Each page as man shows it in the reader's locale: without a warning from groff, and in
// ASCII only where the terminal takes nothing else.
void tst_Dist::manualPages()
{
    QFETCH(QString, page);
    QFETCH(QByteArray, locale);
    QFETCH(QString, heading);
    const QString man = QStandardPaths::findExecutable(u"man"_s);
    if (man.isEmpty())
        QSKIP("needs man (man-db)");

    QProcess run;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"LC_ALL"_s, QString::fromLatin1(locale));
    environment.insert(u"MANWIDTH"_s, u"80"_s);
    environment.remove(u"MANPAGER"_s);
    environment.remove(u"PAGER"_s);
    run.setProcessEnvironment(environment);
    run.start(man, { u"--warnings"_s, u"-l"_s, QStringLiteral(ORVIK_DOCS "/") + page });
    QVERIFY(run.waitForFinished(60000));
    QCOMPARE(QString::fromUtf8(run.readAllStandardError()), QString());
    QCOMPARE(run.exitCode(), 0);
    const QByteArray shown = run.readAllStandardOutput();
    const QStringList lines = QString::fromUtf8(shown).split(u'\n');
    QVERIFY2(lines.size() > 3 && lines.at(2) == heading, shown.left(200).constData());
    if (locale == "C") {
        const bool ascii
            = std::all_of(shown.cbegin(), shown.cend(), [](char c) { return uchar(c) < 0x80; });
        QVERIFY(ascii);
    }
}

// The package's changelog as Debian's own tools read it: one entry per release of CHANGELOG.md,
// the newest being the version built, no line longer than 80 characters.
void tst_Dist::debianChangelog()
{
    const QString parse = QStandardPaths::findExecutable(u"dpkg-parsechangelog"_s);
    if (parse.isEmpty())
        QSKIP("needs dpkg-parsechangelog (dpkg-dev)");
    const QString path = QStringLiteral(ORVIK_DEBIAN_CHANGELOG);
    const auto field = [&](const QStringList &options) {
        QProcess run;
        run.start(parse, QStringList { u"-l"_s, path } + options);
        if (!run.waitForFinished(60000) || run.exitCode() != 0)
            return u"(failed: %1)"_s.arg(QString::fromUtf8(run.readAllStandardError()));
        return QString::fromUtf8(run.readAllStandardOutput()).trimmed();
    };
    QCOMPARE(field({ u"-S"_s, u"Version"_s }), QStringLiteral(ORVIK_VERSION));
    QCOMPARE(field({ u"-S"_s, u"Distribution"_s }), u"unstable"_s);

    static const QRegularExpression release(u"^## \\[\\d"_s, QRegularExpression::MultilineOption);
    const QString markdown = QString::fromUtf8(readBytes(QStringLiteral(ORVIK_CHANGELOG)));
    const qsizetype releases = markdown.count(release);
    QVERIFY(releases > 0);
    QCOMPARE(field({ u"--all"_s, u"-S"_s, u"Version"_s }).split(u'\n').size(), releases);

    const QString debian = QString::fromUtf8(readBytes(path));
    for (const QString &line : debian.split(u'\n'))
        QVERIFY2(line.size() <= 80, qPrintable(line));
}

QTEST_GUILESS_MAIN(tst_Dist)
#include "tst_dist.moc"
