// SPDX-License-Identifier: MIT
// Where the sessions live: an installed program keeps them in the user's documents folder, any
// other copy in its own folder; the session commands all follow that one folder.
#include "MainWindowRig.h"
#include "session/SessionFolder.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QStandardPaths>

#include <sys/stat.h>

using namespace Qt::StringLiterals;
using namespace orvik;

namespace {

QByteArray readBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return QDir().mkpath(QFileInfo(path).path()) && file.open(QIODevice::WriteOnly)
        && file.write(bytes) == bytes.size();
}

// Every file below root with its size, so that a file made, copied or changed in the wrong
// place shows up as a difference.
QStringList listing(const QString &root)
{
    QStringList out;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        const QString name = QDir(root).relativeFilePath(info.filePath());
        out << (info.isDir() ? QString(name + u"/"_s)
                             : QString(name + u' ' + QString::number(info.size())));
    }
    out.sort();
    return out;
}

// A whole session file stands for the installed example, so that the quick load can load it.
const QByteArray ExampleBytes = readBytes(QStringLiteral(ORVIK_TEST_DATA "/session/small.exs"));
const QByteArray CasesBytes = QByteArrayLiteral("случай: один\n");

} // namespace

class tst_SessionsFolder : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void chooses_data();
    void chooses();
    void examplesOnlyIntoANewFolder();
    void madeFilesFollowTheUmask_data();
    void madeFilesFollowTheUmask();
    void commandsOfAnInstalledProgram();

private:
    // A prefix laid out as the install rules lay it out: bin/ for the executables and the
    // data folder with the example and its cases. Gives the bin/ folder.
    QString makeInstall(const QString &prefix) const;
    QString documentsOrvik() const { return m_home.filePath(u"Documents/Orvik"_s); }

    QTemporaryDir m_home;
    std::unique_ptr<QTemporaryDir> m_root;
};

void tst_SessionsFolder::initTestCase()
{
    // The user's documents folder is that of a home made for the test, never the real one.
    QVERIFY(m_home.isValid());
    QVERIFY(!ExampleBytes.isEmpty());
    qputenv("HOME", QFile::encodeName(m_home.path()));
    QStandardPaths::setTestModeEnabled(true);
    QCOMPARE(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation),
             m_home.filePath(u"Documents"_s));
}

void tst_SessionsFolder::init()
{
    m_root = std::make_unique<QTemporaryDir>();
    QVERIFY(m_root->isValid());
    QVERIFY(QDir(m_home.path()).removeRecursively() && QDir().mkpath(m_home.path()));
}

void tst_SessionsFolder::cleanup()
{
    m_root.reset();
}

QString tst_SessionsFolder::makeInstall(const QString &prefix) const
{
    QString bin = m_root->filePath(prefix + u"/bin"_s);
    const QString data = QDir::cleanPath(bin + u'/' + InstalledDataFromProgram);
    if (!QDir().mkpath(bin) || !writeBytes(data + u"/examples/car.exs"_s, ExampleBytes)
        || !writeBytes(data + u"/examples/car.cases"_s, CasesBytes))
        return {};
    return bin;
}

void tst_SessionsFolder::chooses_data()
{
    // Where the program's executable lies (made below the test's root), the data folder to make
    // ("" for none), and where its sessions must be: "documents" for the user's documents
    // folder, else a folder below the root.
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("data");
    QTest::addColumn<QString>("expected");

    const QString installedData = u"usr/bin/"_s + InstalledDataFromProgram;
    // clang-format off
    QTest::newRow("installed")            << u"usr/bin"_s << installedData << u"documents"_s;
    QTest::newRow("build folder")         << u"build/src/app"_s << QString() << u"build/src/app"_s;
    QTest::newRow("portable copy")        << u"Orvik"_s << QString() << u"Orvik"_s;
    QTest::newRow("bin/ without data")    << u"opt/bin"_s << QString() << u"opt/bin"_s;
    // Data of another program's layout next to it does not make an install of this one.
    QTest::newRow("data in the wrong place")
                                          << u"opt/bin"_s << u"opt/bin/share/orvik"_s
                                          << u"opt/bin"_s;
    // clang-format on
}

void tst_SessionsFolder::chooses()
{
    QFETCH(QString, program);
    QFETCH(QString, data);
    QFETCH(QString, expected);

    const QString programFolder = m_root->filePath(program);
    QVERIFY(QDir().mkpath(programFolder));
    if (!data.isEmpty()) {
        const QString examples = QDir::cleanPath(m_root->filePath(data)) + u"/examples"_s;
        QVERIFY(writeBytes(examples + u"/car.exs"_s, ExampleBytes));
        QVERIFY(writeBytes(examples + u"/car.cases"_s, CasesBytes));
        // Installed files are read-only for the user.
        for (const QString &name : { u"car.exs"_s, u"car.cases"_s })
            QVERIFY(QFile::setPermissions(examples + u'/' + name,
                                          QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    }
    const QStringList programBefore = listing(m_root->path());

    const QString folder = SessionsFolder(programFolder);

    if (expected == u"documents"_s) {
        QCOMPARE(folder, documentsOrvik());
        QCOMPARE(listing(m_home.path()),
                 QStringList({ u"Documents/"_s, u"Documents/Orvik/"_s,
                               u"Documents/Orvik/car.cases %1"_s.arg(CasesBytes.size()),
                               u"Documents/Orvik/car.exs %1"_s.arg(ExampleBytes.size()) }));
        QCOMPARE(readBytes(folder + u"/car.exs"_s), ExampleBytes);
        // The copies are the user's to change.
        QVERIFY(QFileInfo(folder + u"/car.exs"_s).permissions() & QFile::WriteOwner);
    } else {
        QCOMPARE(folder, m_root->filePath(expected));
        QCOMPARE(listing(m_home.path()), QStringList());
    }
    // Nothing is made beside the program.
    QCOMPARE(listing(m_root->path()), programBefore);
}

void tst_SessionsFolder::examplesOnlyIntoANewFolder()
{
    const QString bin = makeInstall(u"usr"_s);
    QVERIFY(!bin.isEmpty());

    // A later start finds the folder and leaves the user's changes alone: a deleted example
    // stays deleted, a changed one stays changed.
    QCOMPARE(SessionsFolder(bin), documentsOrvik());
    QVERIFY(QFile::remove(documentsOrvik() + u"/car.exs"_s));
    QVERIFY(writeBytes(documentsOrvik() + u"/car.cases"_s, "мои случаи\n"));
    const QStringList changed = listing(m_home.path());
    QCOMPARE(SessionsFolder(bin), documentsOrvik());
    QCOMPARE(listing(m_home.path()), changed);

    // A folder the user made before the first start is not filled either.
    QVERIFY(QDir(documentsOrvik()).removeRecursively() && QDir().mkpath(documentsOrvik()));
    QCOMPARE(SessionsFolder(bin), documentsOrvik());
    QCOMPARE(listing(documentsOrvik()), QStringList());
}

void tst_SessionsFolder::madeFilesFollowTheUmask_data()
{
    QTest::addColumn<int>("umask");
    QTest::addColumn<int>("installed"); // the mode of the installed examples

    // clang-format off
    QTest::newRow("usual umask, read-only install") << 0022 << 0444;
    QTest::newRow("private umask")                  << 0077 << 0644;
    QTest::newRow("group may read")                 << 0027 << 0644;
    QTest::newRow("group may write")                << 0002 << 0444;
    // clang-format on
}

// The copies kept the installed file's mode: 0644 under a umask of 077.
void tst_SessionsFolder::madeFilesFollowTheUmask()
{
    QFETCH(int, umask);
    QFETCH(int, installed);

    const QString bin = makeInstall(u"usr"_s);
    QVERIFY(!bin.isEmpty());
    const QString examples
        = QDir::cleanPath(bin + u'/' + InstalledDataFromProgram) + u"/examples"_s;
    for (const QString &name : { u"car.exs"_s, u"car.cases"_s })
        QVERIFY(::chmod(QFile::encodeName(examples + u'/' + name).constData(), mode_t(installed))
                == 0);

    const mode_t before = ::umask(mode_t(umask));
    const QString folder = SessionsFolder(bin);
    ::umask(before);

    const auto modeOf = [](const QString &path) {
        struct stat st = {};
        return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 0777) : -1;
    };
    QCOMPARE(folder, documentsOrvik());
    QCOMPARE(modeOf(folder), 0777 & ~umask);
    for (const QString &name : { u"car.exs"_s, u"car.cases"_s }) {
        QCOMPARE(modeOf(folder + u'/' + name), 0666 & ~umask);
        QCOMPARE(readBytes(folder + u'/' + name), readBytes(examples + u'/' + name));
    }
}

void tst_SessionsFolder::commandsOfAnInstalledProgram()
{
    const QString bin = makeInstall(u"usr"_s);
    QVERIFY(!bin.isEmpty());
    auto rig = std::make_unique<MainWindowRig>();
    QVERIFY(rig->start(SessionsFolder(bin)));
    const QString sessions = documentsOrvik();

    // The quick load finds the copied example there...
    rig->ctrl(Qt::Key_O);
    QCOMPARE(rig->prompts.errors, QStringList());
    QCOMPARE(rig->es.SessionPath, sessions + u"/car.exs"_s);
    QCOMPARE(rig->window->windowTitle(), u"Orvik (ЭС1)."_s);

    // ...the file dialog starts there...
    rig->prompts.answerFile(QString());
    rig->ctrl(Qt::Key_L);
    QCOMPARE(rig->prompts.asked.size(), 1);
    QCOMPARE(rig->prompts.asked.front().text, sessions);

    // ...and a new session is made there, never beside the program.
    rig->prompts.answerText(u"Новая"_s);
    rig->ctrl(Qt::Key_N);
    QCOMPARE(rig->prompts.errors, QStringList());
    QCOMPARE(rig->es.SessionPath, sessions + u"/Новая.exs"_s);
    QVERIFY(QFileInfo(rig->es.SessionPath).isFile());
    QVERIFY(!QFileInfo::exists(bin + u"/Новая.exs"_s));

    const QString problems = MainWindowRig::finish(rig);
    QVERIFY2(problems.isEmpty(), qPrintable(problems));
}

QTEST_MAIN(tst_SessionsFolder)
#include "tst_sessionsfolder.moc"
