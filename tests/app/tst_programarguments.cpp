// SPDX-License-Identifier: MIT
// orvik's command line: help and version on the terminal, and a session file to load at start
// the way "Загрузить сессию из другого места" loads a chosen one.
#include "EnglishTexts.h"
#include "MainWindowRig.h"
#include "ProgramArguments.h"

#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QProcessEnvironment>

using namespace Qt::StringLiterals;
using namespace orvik;

using Action = ProgramArguments::Action;
// Lets Action be a column of test data. The macro specializes a Qt template, so it has to stand
// outside the unnamed namespace below.
Q_DECLARE_METATYPE(Action)

namespace {

// A short write counts as a failure. Empty bytes succeed and leave a file of length zero, which
// the row "zero bytes" needs.
bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// An empty result can mean an unreadable file as well as an empty one; fileAtStart_data checks for
// it before it uses the bytes.
QByteArray readBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

struct Finished
{
    // Stays -1 when the program does not end in time or crashes. The rows expect 0 or 2, so such a
    // run fails on its code.
    int code = -1;
    QString out;
    QString err;
};

// The real program without a display, with language as the user's LANGUAGE (empty: the tests'
// locale, which has no translation).
Finished runProgram(const QStringList &arguments, const QString &language = {})
{
    QProcess orvik;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The variables are removed, not just left alone, since the tests may themselves run with a
    // display or a chosen platform. With these gone, a program that asks for the window system too
    // early cannot quietly succeed.
    environment.remove(u"DISPLAY"_s);
    environment.remove(u"WAYLAND_DISPLAY"_s);
    environment.remove(u"QT_QPA_PLATFORM"_s);
    environment.insert(u"LANGUAGE"_s, language);
    orvik.setProcessEnvironment(environment);
    orvik.start(QStringLiteral(ORVIK_EXECUTABLE), arguments);
    // Waits at most a minute. A crash also counts as finished for waitForFinished, so the exit
    // status is looked at separately.
    if (!orvik.waitForFinished(60000) || orvik.exitStatus() != QProcess::NormalExit)
        return {};
    return { orvik.exitCode(), QString::fromUtf8(orvik.readAllStandardOutput()),
             QString::fromUtf8(orvik.readAllStandardError()) };
}

// What a load leaves to see: the caption, the session, the menus, the question on screen and
// every message shown.
QStringList after(const MainWindowRig &rig)
{
    QStringList out { rig.window->windowTitle(), rig.es.SessionPath,
                      rig.editor.GotInfo ? u"GotInfo"_s : u"no GotInfo"_s,
                      rig.child<QLabel>(u"l_explain"_s)->text() };
    for (const QString &name : { u"Medit"_s, u"Mconsult"_s, u"Mbuild"_s })
        out << name + (rig.action(name)->isEnabled() ? u" on"_s : u" off"_s);
    // The messages come last, after the fixed entries, so a differing number of them does not
    // shift the rest of the list.
    return out + rig.prompts.errors;
}

} // namespace

class tst_ProgramArguments : public QObject
{
    Q_OBJECT

private slots:
    void read_data();
    void read();
    void withoutQtOptions_data();
    void withoutQtOptions();
    void fileAtStart_data();
    void fileAtStart();
    void executable_data();
    void executable();
    void english_data();
    void english();
};

void tst_ProgramArguments::read_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<Action>("action");
    // For the rows of BadUsage the quoted text shows which argument is blamed: with two files it
    // is the second, since the first alone would be right.
    QTest::addColumn<QString>("file"); // for Run; for BadUsage a text the message must hold

    // clang-format off
    QTest::newRow("nothing")           << QStringList() << Action::Run << QString();
    QTest::newRow("a file")            << QStringList { u"база.exs"_s } << Action::Run
                                       << u"база.exs"_s;
    QTest::newRow("any name")          << QStringList { u"notes.txt"_s } << Action::Run
                                       << u"notes.txt"_s;
    QTest::newRow("a lone dash")       << QStringList { u"-"_s } << Action::Run << u"-"_s;
    // "--" itself is dropped and ends the options, so a name that starts with a dash can still be
    // opened.
    QTest::newRow("file behind --")    << QStringList { u"--"_s, u"-x.exs"_s } << Action::Run
                                       << u"-x.exs"_s;
    QTest::newRow("help behind --")    << QStringList { u"--"_s, u"--help"_s } << Action::Run
                                       << u"--help"_s;
    QTest::newRow("--help")            << QStringList { u"--help"_s } << Action::Help << QString();
    QTest::newRow("-h after a file")   << QStringList { u"a.exs"_s, u"-h"_s } << Action::Help
                                       << QString();
    // This line has an unknown option and two files before the request for help. The reader
    // therefore must not stop at the first mistake.
    QTest::newRow("help wins over a wrong line")
                                       << QStringList { u"--bogus"_s, u"a"_s, u"b"_s,
                                                        u"--help"_s } << Action::Help << QString();
    QTest::newRow("--version")         << QStringList { u"--version"_s } << Action::Version
                                       << QString();
    QTest::newRow("unknown option")    << QStringList { u"--bogus"_s } << Action::BadUsage
                                       << u"«--bogus»"_s;
    QTest::newRow("two files")         << QStringList { u"a.exs"_s, u"b.exs"_s }
                                       << Action::BadUsage << u"«b.exs»"_s;
    // An empty argument is not the same as no argument: the latter runs the program without a
    // file, this one is refused.
    QTest::newRow("empty name")        << QStringList { QString() } << Action::BadUsage
                                       << u"пустое"_s;
    // clang-format on
}

void tst_ProgramArguments::read()
{
    QFETCH(QStringList, arguments);
    QFETCH(Action, action);
    QFETCH(QString, file);

    const ProgramArguments read = ReadProgramArguments(arguments);
    QCOMPARE(read.action, action);
    if (action == Action::BadUsage) {
        QVERIFY2(read.error.contains(file), qPrintable(read.error));
        // A refused line must not leave a file behind, even where the first name was fine, as in
        // "two files".
        QVERIFY(read.file.isEmpty());
    } else {
        QCOMPARE(read.file, file);
        QCOMPARE(read.error, QString());
    }
}

void tst_ProgramArguments::withoutQtOptions_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("left");

    // Splits at spaces, so these rows cannot hold an argument that has a space in it or is empty.
    const auto words = [](const QString &line) { return line.split(u' ', Qt::SkipEmptyParts); };
    // clang-format off
    QTest::newRow("a style and a file")  << words(u"-style fusion a.exs"_s) << words(u"a.exs"_s);
    QTest::newRow("two dashes, =value")  << words(u"--style=fusion a.exs"_s) << words(u"a.exs"_s);
    // The option takes the word after it along as its value; what remains is kept even if it is
    // wrong, because judging it is the task of ReadProgramArguments.
    QTest::newRow("platform, then ours") << words(u"-platform offscreen --bogus"_s)
                                         << words(u"--bogus"_s);
    // These options have no value, so the file name after them must survive.
    QTest::newRow("flags")               << words(u"-reverse --nograb a.exs"_s)
                                         << words(u"a.exs"_s);
    QTest::newRow("the X display")       << words(u"-display :0 a.exs b.exs"_s)
                                         << words(u"a.exs b.exs"_s);
    // An option that lacks its value at the end of the line is removed alone and the file before
    // it stays.
    QTest::newRow("no value left")       << words(u"a.exs -platform"_s) << words(u"a.exs"_s);
    QTest::newRow("not Qt's")            << words(u"--bogus -x --version"_s)
                                         << words(u"--bogus -x --version"_s);
    // A flag takes no value, so with "=1" it is not taken for one of Qt's and stays in the line.
    QTest::newRow("a flag with a value") << words(u"-reverse=1"_s) << words(u"-reverse=1"_s);
    QTest::newRow("a lone dash and --")  << words(u"- -- -x.exs"_s) << words(u"- -- -x.exs"_s);
    // Qt reads its options behind "--" too.
    QTest::newRow("Qt's behind --")      << words(u"-- -style fusion"_s) << words(u"--"_s);
    // clang-format on
}

void tst_ProgramArguments::withoutQtOptions()
{
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, left);

    QCOMPARE(WithoutQtOptions(arguments), left);
}

void tst_ProgramArguments::fileAtStart_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("present");
    QTest::addColumn<bool>("loads");

    const QByteArray small = readBytes(QStringLiteral(ORVIK_TEST_DATA "/session/small.exs"));
    const QByteArray cut = readBytes(QStringLiteral(ORVIK_TEST_DATA "/session/cut.exs"));
    // Without this check an unreadable test file would turn "a session" into a second "zero bytes"
    // row. A failure here returns before any row is added.
    QVERIFY(!small.isEmpty() && !cut.isEmpty());
    // clang-format off
    QTest::newRow("a session")    << small << true << true;
    QTest::newRow("missing")      << QByteArray() << false << false;
    QTest::newRow("zero bytes")   << QByteArray() << true << false;
    QTest::newRow("cut off")      << cut << true << false;
    // clang-format on
}

// The file of the command line against the same file chosen in the dialog: the same outcome,
// the same message when it cannot be loaded.
void tst_ProgramArguments::fileAtStart()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, present);
    QFETCH(bool, loads);

    QStringList outcomes;
    // The command line goes first and the dialog second, so front() and back() below stand for
    // them in that order.
    for (const bool fromDialog : { false, true }) {
        // Each way gets a window of its own, so nothing left by the first load can make the second
        // look right.
        auto rig = std::make_unique<MainWindowRig>();
        QVERIFY(rig->start());
        const QString path = rig->path(u"сессия.exs"_s);
        // For the row "missing" the path is used without a file behind it.
        if (present)
            QVERIFY(writeBytes(path, bytes));
        if (fromDialog) {
            // The answer is laid ready before the action is triggered, because the dialog asks for
            // it while the action runs.
            rig->prompts.answerFile(path);
            rig->action(u"Mloadelse"_s)->trigger();
        } else {
            // A direct call reports its success, the menu action does not; the dialog's outcome is
            // judged by the comparison at the end.
            QCOMPARE(rig->window->loadSessionFile(path), loads);
        }
        QCOMPARE(rig->prompts.errors.size(), loads ? 0 : 1);
        // The two rigs have different folders, and the session path holds the folder's name, as a
        // message may. Without the replacement equal outcomes would differ.
        outcomes << after(*rig).join(u'\n').replace(rig->folder.path(), u"FOLDER"_s);
        const QString problems = MainWindowRig::finish(rig);
        QVERIFY2(problems.isEmpty(), qPrintable(problems));
    }
    QCOMPARE(outcomes.front(), outcomes.back());
    // The outcome begins with the window title, whose "Orvik (" is expected after a successful
    // load and not after a failed one. Equal outcomes alone could also mean that both ways failed.
    QCOMPARE(outcomes.front().startsWith(u"Orvik ("_s), loads);
}

void tst_ProgramArguments::executable_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("err"); // a text the message on stderr must hold

    const QString usage = u"Использование: orvik [ФАЙЛ.exs]"_s;
    // clang-format off
    QTest::newRow("--help")        << QStringList { u"--help"_s } << 0 << ProgramHelpPage()
                                   << QString();
    QTest::newRow("--version")     << QStringList { u"--version"_s } << 0
                                   << u"orvik %1\n"_s.arg(QStringLiteral(ORVIK_VERSION))
                                   << QString();
    QTest::newRow("unknown option") << QStringList { u"--bogus"_s } << 2 << QString()
                                    << u"orvik: неизвестный параметр «--bogus»"_s;
    // Qt's own options are Qt's; what is left is judged.
    QTest::newRow("behind Qt's")   << QStringList { u"-style"_s, u"fusion"_s, u"--bogus"_s }
                                   << 2 << QString() << u"orvik: неизвестный параметр «--bogus»"_s;
    QTest::newRow("two files")     << QStringList { u"a.exs"_s, u"b.exs"_s } << 2 << QString()
                                   << usage;
    // The platform asks for X while runProgram has removed the display. Code 2 with this message
    // shows that the pair is taken off and the empty name refused before the platform is loaded.
    QTest::newRow("empty name")    << QStringList { u"-platform"_s, u"xcb"_s, QString() } << 2
                                   << QString() << u"пустое имя файла"_s;
    // clang-format on
}

// The real program, without a display: help and version are answered, a wrong line ends it
// before the window system is asked for. A wrong line aborted in the platform plugin.
void tst_ProgramArguments::executable()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, code);
    QFETCH(QString, out);
    QFETCH(QString, err);

    const Finished run = runProgram(arguments);
    QCOMPARE(run.code, code);
    QCOMPARE(run.out, out);
    // An empty text is contained in any output, so the second check would pass whatever was
    // printed. Rows without an expected message require an empty stderr instead.
    if (err.isEmpty())
        QCOMPARE(run.err, QString());
    else
        QVERIFY2(run.err.contains(err), qPrintable(run.err));
}

void tst_ProgramArguments::english_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("code");
    // For help this is the beginning of the page, not the whole; the page itself is fetched in
    // english() and compared there in full.
    QTest::addColumn<QString>("out"); // what stdout begins with
    QTest::addColumn<QString>("err");

    const QString usage = u"Usage: orvik [FILE.exs]  (help: orvik --help)\n"_s;
    // clang-format off
    QTest::newRow("--help")         << QStringList { u"--help"_s } << 0
                                    << u"Usage: orvik [FILE.exs]\nOrvik: a shell for small "
                                       u"rule-based expert systems, for teaching.\n\n"_s
                                    << QString();
    QTest::newRow("unknown option") << QStringList { u"--bogus"_s } << 2 << QString()
                                    << u"orvik: unknown option \"--bogus\".\n"_s + usage;
    QTest::newRow("two files")      << QStringList { u"a.exs"_s, u"b.exs"_s } << 2 << QString()
                                    << u"orvik: extra argument \"b.exs\": only one file can be "
                                       u"opened.\n"_s + usage;
    // clang-format on
}

// Help and a wrong command line in English, as the catalogue gives them and as the real program
// says them under an English locale, before any window system: the catalogue is installed
// there too.
void tst_ProgramArguments::english()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, code);
    QFETCH(QString, out);
    QFETCH(QString, err);

    // Declared outside the block, because the page made with the English catalogue is compared
    // with the program's output after the block.
    QString page;
    {
        // Lives just for this block, so the English texts are asked for while it exists. The
        // program started below is a process of its own and gets its language from LANGUAGE.
        const EnglishTexts english;
        QVERIFY(english.installed());
        page = ProgramHelpPage();
        const ProgramArguments read = ReadProgramArguments(arguments);
        // The rows with code 0 ask for help, so the page is checked; the others carry an error,
        // which has to match the expected text in full, usage line included.
        if (code == 0)
            QVERIFY2(page.startsWith(out), qPrintable(page));
        else
            QCOMPARE(ProgramBadUsageText(read.error), err);
    }
    const Finished run = runProgram(arguments, u"en"_s);
    QCOMPARE(run.code, code);
    // On a wrong line stdout must stay empty, so that a script reading it does not take the
    // message for output.
    QCOMPARE(run.out, code == 0 ? page : QString());
    QCOMPARE(run.err, err);
}

// Unlike a test without a GUI, this one builds real windows through MainWindowRig and needs the
// application object that QTEST_MAIN sets up.
QTEST_MAIN(tst_ProgramArguments)
#include "tst_programarguments.moc"
