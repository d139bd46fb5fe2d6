// SPDX-License-Identifier: MIT
// The three commands that start work on a session: create a new one, load the first session of
// the program's folder, load a chosen file. Each either does all of its work or none of it.
#include "MainWindowRig.h"
#include "mainwindow/MF.h"
#include "session/FileRead.h"
#include "session/SessionFile.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPointer>
#include <QRadioButton>
#include <QScopeGuard>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

using namespace Qt::StringLiterals;
using namespace orvik;

namespace {

const QString NewSessionTitle = u"Новая ЭС"_s;

QByteArray readBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        && file.write(bytes) == bytes.size();
}

// A small knowledge base whose every text carries tag, so that a test sees which file it came
// from. Two variables, so the counter reads " 1 из  2".
ES makeBase(const QString &tag)
{
    ES es;
    es.SessionName = tag;
    es.GoalText.assign(QString(u"Цель "_s + tag));
    es.GoalPlus.assign(u"Хорошо"_s);
    es.GoalZero.assign(u"Так себе"_s);
    es.GoalMinus.assign(u"Плохо"_s);
    AddVar(es.VarList, u"цвет "_s + tag, u"01.красный"_s, u"02.зелёный"_s, u"03.синий"_s);
    AddVar(es.VarList, u"размер "_s + tag, u"01.малый"_s, u"02.большой"_s, QString());
    AddRule(es.RuleList, u"Р1 "_s + tag, u"(цвет)  =  (красный)  [2]"_s, u"Красный"_s, u"нет"_s);
    return es;
}

// The knowledge base in a form whose differences QCOMPARE shows line by line.
QStringList outline(const ES &es)
{
    QStringList out { es.SessionName, es.GoalText.text(), es.GoalPlus.text(), es.GoalZero.text(),
                      es.GoalMinus.text() };
    for (const ORVvar &v : es.VarList)
        out << u"var"_s << v.VarName() << v.var1() << v.var2() << v.var3();
    for (const ORVrule &r : es.RuleList)
        out << u"rule"_s << r.RuleName() << r.RuleCondition() << r.RuleExplanation()
            << r.RuleParent();
    return out;
}

// Everything below root: names, kinds and sizes, so that a file made in the wrong place, or a
// file changed in size, shows up as a difference.
QStringList listing(const QString &root)
{
    QStringList out;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    const QDir base(root);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        const QString name = base.relativeFilePath(info.filePath());
        if (info.isSymLink())
            out << name + u" -> "_s + info.symLinkTarget();
        else if (info.isDir())
            out << name + u"/"_s;
        else
            out << name + u" "_s + QString::number(info.size());
    }
    out.sort();
    return out;
}

QStringList describe(const QList<ScriptedPrompts::Question> &asked)
{
    QStringList out;
    for (const auto &q : asked)
        out << u"%1|%2|%3|%4"_s.arg(int(q.kind)).arg(q.text, q.title, q.extra);
    return out;
}

} // namespace

class tst_SessionCommands : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void createAcceptsName_data();
    void createAcceptsName();
    void createRefusesName_data();
    void createRefusesName();
    void createOverAHeldSession();
    void createOverExistingFile_data();
    void createOverExistingFile();
    void createWhereNoFileCanBeMade_data();
    void createWhereNoFileCanBeMade();
    void createInFolderEndingInSeparator();
    void createOverAFileThatBecomesALink();

    void loadFromProgramFolder_data();
    void loadFromProgramFolder();
    void loadFromElsewhere();
    void failingLoad_data();
    void failingLoad();

private:
    // The state that a command which stops must leave exactly as it was.
    QStringList windowState() const;
    // Loads a complete session from outside the program folder, moves the questioning to the
    // second variable and answers the first, and opens the editor when asked to, so that a
    // command that must change nothing has a caption, menus, a base and windows to keep.
    bool holdSession(bool withEditor);

    std::unique_ptr<MainWindowRig> rig;
    QString program; // the program's folder, inside the rig's folder so its parent is ours too
    QString heldPath; // the held session's file, outside the program's folder
};

void tst_SessionCommands::init()
{
    rig = std::make_unique<MainWindowRig>();
    QVERIFY(rig->folder.isValid());
    program = rig->path(u"program"_s);
    heldPath = rig->path(u"held.exs"_s);
    QVERIFY(QDir().mkdir(program));
    QVERIFY(rig->start(program));
}

void tst_SessionCommands::cleanup()
{
    const QString problems = MainWindowRig::finish(rig);
    QVERIFY2(problems.isEmpty(), qPrintable(problems));
}

QStringList tst_SessionCommands::windowState() const
{
    const MF &mf = *rig->window;
    QStringList out { u"caption "_s + mf.windowTitle() };
    for (const QString &name : { u"Medit"_s, u"Mconsult"_s, u"Mbuild"_s })
        out << name + (rig->action(name)->isEnabled() ? u" on"_s : u" off"_s);
    out << u"path "_s + rig->es.SessionPath;
    out << u"GotInfo "_s + (rig->editor.GotInfo ? u"true"_s : u"false"_s);
    out << u"editor "_s
            + (mf.editorWindow() ? QString::number(quintptr(mf.editorWindow()), 16) : u"none"_s);
    out << u"varPos "_s + QString::number(mf.varPos());
    out << u"explain "_s + rig->child<QLabel>(u"l_explain"_s)->text();
    out << u"count "_s + rig->child<QLabel>(u"l_count"_s)->text();
    out += outline(rig->es);
    return out;
}

bool tst_SessionCommands::holdSession(bool withEditor)
{
    if (!writeBytes(heldPath, SessionBytes(makeBase(u"Прежняя"_s))))
        return false;
    rig->prompts.answerFile(heldPath);
    rig->action(u"Mloadelse"_s)->trigger();
    rig->click(u"Op1"_s);
    rig->click(u"btn_next"_s);
    if (withEditor)
        rig->action(u"Medit"_s)->trigger();
    rig->prompts.asked.clear();
    return rig->prompts.errors.isEmpty() && rig->es.SessionPath == heldPath
        && rig->es.Answers.at(1) == 1 && rig->window->varPos() == 2
        && (!withEditor || rig->window->editorWindow());
}

// --- create --------------------------------------------------------------------------------

void tst_SessionCommands::createAcceptsName_data()
{
    QTest::addColumn<QString>("name");

    QTest::newRow("proposed name") << u"ЭС1"_s;
    // Cancelling the box goes on with an empty name.
    QTest::newRow("cancelled") << QString();
    QTest::newRow("blanks and Cyrillic") << u"Моя экспертная система"_s;
    QTest::newRow("dot inside") << u"a.b"_s;
    QTest::newRow("leading dot") << u".hidden"_s;
    QTest::newRow("single dots apart") << u"v.1.2"_s;
    // Only the exact device names are reserved, not names that begin with one.
    QTest::newRow("CONSOLE") << u"CONSOLE"_s;
    QTest::newRow("COM10") << u"COM10"_s;
    QTest::newRow("nul1") << u"nul1"_s;
    QTest::newRow("LPT") << u"LPT"_s;
    QTest::newRow("aux_file") << u"aux_file"_s;
    QTest::newRow("a character beyond 16 bits") << u"ЭС \U0001F600"_s;
    // Marks set no direction for the text around them, unlike the overrides and isolates.
    QTest::newRow("right-to-left mark") << u"ЭС\u200F1"_s;
}

void tst_SessionCommands::createAcceptsName()
{
    QFETCH(QString, name);

    // A flag left true by an earlier load must be set false.
    rig->editor.GotInfo = true;
    rig->prompts.answerText(name);
    rig->ctrl(Qt::Key_N);

    const MF &mf = *rig->window;
    QCOMPARE(describe(rig->prompts.asked),
             describe({ { ScriptedPrompts::Kind::Text, u"Введите имя новой экспертной системы"_s,
                          NewSessionTitle, u"ЭС1"_s } }));
    QCOMPARE(rig->prompts.errors, QStringList());
    const QString file = program + u"/"_s + name + u".exs"_s;
    QCOMPARE(listing(rig->folder.path()),
             QStringList({ u"program/"_s, u"program/"_s + name + u".exs 0"_s }));
    QCOMPARE(rig->es.SessionPath, file);
    QCOMPARE(rig->es.SessionName, name);
    QCOMPARE(mf.windowTitle(), u"Orvik ("_s + name + u")."_s);
    for (const QString &item : { u"Medit"_s, u"Mconsult"_s, u"Mbuild"_s, u"Mcheck"_s, u"Mwhy"_s,
                                 u"Manswers"_s, u"Mcases"_s })
        QVERIFY2(rig->action(item)->isEnabled(), qPrintable(item));
    QVERIFY(!rig->editor.GotInfo);
    QVERIFY(mf.editorWindow() && mf.editorWindow()->isVisible());
}

void tst_SessionCommands::createRefusesName_data()
{
    QTest::addColumn<QString>("name");

    // clang-format off
    QTest::newRow("slash")              << u"a/b"_s;
    QTest::newRow("backslash")          << u"a\\b"_s;
    QTest::newRow("up one folder")      << u"../outside"_s;
    QTest::newRow("two dots")           << u".."_s;
    QTest::newRow("two dots inside")    << u"ЭС..1"_s;
    QTest::newRow("tab")                << u"a\tb"_s;
    QTest::newRow("line feed")          << u"a\nb"_s;
    QTest::newRow("control character")  << QString(QChar(0x01));
    QTest::newRow("DEL")                << u"a"_s + QChar(0x7F);
    QTest::newRow("C1 control")         << u"a"_s + QChar(0x85) + u"b"_s;
    QTest::newRow("last C1 control")    << u"a"_s + QChar(0x9F);
    // The file «ЭС\u202Etxt.exs» is shown as «ЭСsxe.txt».
    QTest::newRow("right-to-left override")  << u"ЭС\u202Etxt"_s;
    QTest::newRow("left-to-right embedding") << u"\u202AЭС"_s;
    QTest::newRow("first strong isolate")    << u"ЭС\u2068"_s;
    QTest::newRow("pop directional isolate") << u"ЭС\u2069"_s;
    QTest::newRow("lone high surrogate")     << u"ЭС"_s + QChar(0xD83D);
    QTest::newRow("lone low surrogate")      << QChar(0xDE00) + u"ЭС"_s;
    QTest::newRow("pair in wrong order")     << u"ЭС"_s + QChar(0xDE00) + QChar(0xD83D);
    QTest::newRow("less")               << u"a<b"_s;
    QTest::newRow("greater")            << u"a>b"_s;
    QTest::newRow("colon")              << u"C:ЭС"_s;
    QTest::newRow("double quote")       << u"\"ЭС\""_s;
    QTest::newRow("bar")                << u"a|b"_s;
    QTest::newRow("question mark")      << u"ЭС?"_s;
    QTest::newRow("star")               << u"*"_s;
    QTest::newRow("CON")                << u"CON"_s;
    QTest::newRow("prn lower case")     << u"prn"_s;
    QTest::newRow("Aux mixed case")     << u"Aux"_s;
    QTest::newRow("NUL")                << u"NUL"_s;
    QTest::newRow("COM1")               << u"COM1"_s;
    QTest::newRow("com9")               << u"com9"_s;
    QTest::newRow("LPT1")               << u"LPT1"_s;
    QTest::newRow("lpt9")               << u"lpt9"_s;
    QTest::newRow("device with suffix") << u"con.txt"_s;
    QTest::newRow("device and blank")   << u"Lpt1 "_s;
    // clang-format on
}

void tst_SessionCommands::createRefusesName()
{
    QFETCH(QString, name);

    const QStringList before = windowState();
    const QStringList files = listing(rig->folder.path());
    rig->prompts.answerText(name);
    rig->ctrl(Qt::Key_N);

    QCOMPARE(rig->prompts.asked.size(), 1); // the name only: no question about replacing
    QCOMPARE(rig->prompts.errors.size(), 1);
    QCOMPARE(rig->prompts.errorTitles, QStringList { NewSessionTitle });
    QCOMPARE(windowState(), before);
    QCOMPARE(rig->es.SessionName, QString());
    // Nothing was made, in the program's folder nor beside it.
    QCOMPARE(listing(rig->folder.path()), files);
}

void tst_SessionCommands::createOverAHeldSession()
{
    QVERIFY(holdSession(true));
    const QPointer<EditCB> oldEditor = rig->window->editorWindow();
    // An edit the open editor holds but has not written yet.
    AddVar(rig->es.VarList, u"новая"_s, u"01.да"_s, u"02.нет"_s, QString());
    ES edited = rig->es;
    const AnswerTable answers = rig->es.Answers;

    rig->prompts.answerText(u"Новая"_s);
    rig->action(u"Mcreatesession"_s)->trigger();
    QCOMPARE(rig->prompts.errors, QStringList());

    // The old editor closed first and wrote what it held into the old session's file.
    QVERIFY(!oldEditor || !oldEditor->isVisible());
    ES reread;
    QVERIFY(LoadSession(reread, heldPath).ok);
    QCOMPARE(outline(reread), outline(edited));

    // The new session starts from an empty knowledge base and a new questioning.
    const QString blanks(50, u' ');
    QCOMPARE(outline(rig->es), QStringList({ u"Новая"_s, blanks, blanks, blanks, blanks }));
    QVERIFY(rig->es.Answers != answers);
    QVERIFY(rig->es.Answers == AnswerTable());
    QCOMPARE(rig->window->varPos(), 1);
    QCOMPARE(readBytes(program + u"/Новая.exs"_s), QByteArray());
    QVERIFY(QFileInfo(program + u"/Новая.exs"_s).isFile());
    QCOMPARE(rig->es.SessionPath, program + u"/Новая.exs"_s);
    QCOMPARE(rig->window->windowTitle(), u"Orvik (Новая)."_s);
    QVERIFY(!rig->editor.GotInfo);
    QVERIFY(rig->window->editorWindow() && rig->window->editorWindow() != oldEditor.data());
}

void tst_SessionCommands::createOverExistingFile_data()
{
    QTest::addColumn<bool>("replace");

    QTest::newRow("keep it") << false;
    QTest::newRow("replace it") << true;
}

void tst_SessionCommands::createOverExistingFile()
{
    QFETCH(bool, replace);

    const QString existing = program + u"/Старая.exs"_s;
    const QByteArray existingBytes = SessionBytes(makeBase(u"Старая"_s));
    QVERIFY(writeBytes(existing, existingBytes));
    QVERIFY(holdSession(true));
    const QPointer<EditCB> oldEditor = rig->window->editorWindow();
    AddVar(rig->es.VarList, u"новая"_s, u"01.да"_s, u"02.нет"_s, QString());
    const QByteArray heldBytes = readBytes(heldPath);
    const QStringList before = windowState();

    rig->prompts.answerText(u"Старая"_s);
    rig->prompts.answerYesNo(replace);
    rig->action(u"Mcreatesession"_s)->trigger();

    QCOMPARE(rig->prompts.errors, QStringList());
    QCOMPARE(rig->prompts.asked.size(), 2);
    const auto &question = rig->prompts.asked.at(1);
    QCOMPARE(question.kind, ScriptedPrompts::Kind::YesNo);
    QCOMPARE(question.title, NewSessionTitle);
    QVERIFY2(question.text.contains(u"Старая.exs"_s), qPrintable(question.text));

    if (!replace) {
        QCOMPARE(windowState(), before);
        QCOMPARE(readBytes(existing), existingBytes);
        // The editor stayed open and wrote nothing.
        QCOMPARE(readBytes(heldPath), heldBytes);
        QVERIFY(oldEditor && oldEditor->isVisible());
        return;
    }
    QCOMPARE(readBytes(existing), QByteArray());
    QVERIFY(QFileInfo(existing).isFile());
    QCOMPARE(rig->es.SessionPath, existing);
    QCOMPARE(rig->window->windowTitle(), u"Orvik (Старая)."_s);
    QCOMPARE(rig->es.VarList.count(), 0);
    QCOMPARE(rig->es.RuleList.count(), 0);
    QVERIFY(!rig->editor.GotInfo);
    QVERIFY(rig->window->editorWindow() && rig->window->editorWindow() != oldEditor.data());
    ES reread;
    QVERIFY(LoadSession(reread, heldPath).ok);
    QCOMPARE(reread.VarList.count(), 3);
}

void tst_SessionCommands::createWhereNoFileCanBeMade_data()
{
    QTest::addColumn<QString>("obstacle");

    QTest::newRow("program folder missing") << u"missing"_s;
    QTest::newRow("program folder read-only") << u"read-only"_s;
    QTest::newRow("name taken by a folder") << u"folder"_s;
    QTest::newRow("name taken by a link to a file") << u"link"_s;
    QTest::newRow("name taken by a broken link") << u"broken link"_s;
    // Only making the file shows that the name is too long; the open editor must still be open
    // when that fails.
    QTest::newRow("name too long for the file system") << u"long name"_s;
}

void tst_SessionCommands::createWhereNoFileCanBeMade()
{
    QFETCH(QString, obstacle);

    QVERIFY(holdSession(true));
    const QString target = program + u"/X.exs"_s;
    const QString outside = rig->path(u"outside.exs"_s);
    const QByteArray outsideBytes("kept\r\n");
    // The temporary folder must be removable again whatever the test did to it.
    auto restore = qScopeGuard([&] {
        QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    });
    if (obstacle == u"missing"_s) {
        QVERIFY(QDir(program).removeRecursively());
    } else if (obstacle == u"read-only"_s) {
        QVERIFY(QFile::setPermissions(program,
                                      QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup
                                          | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther));
        // Permissions do not bind the superuser.
        if (QFileInfo(program).isWritable())
            QSKIP("the program folder stays writable for this user");
    } else if (obstacle == u"folder"_s) {
        QVERIFY(QDir().mkdir(target));
    } else if (obstacle == u"link"_s) {
        QVERIFY(writeBytes(outside, outsideBytes));
        QVERIFY(QFile::link(outside, target));
    } else if (obstacle == u"broken link"_s) {
        QVERIFY(QFile::link(outside, target));
    }
    const QString name = obstacle == u"long name"_s ? QString(300, u'Ж') : u"X"_s;
    const QPointer<EditCB> editor = rig->window->editorWindow();
    const QByteArray heldBytes = readBytes(heldPath);
    const QStringList files = listing(rig->folder.path());
    const QStringList before = windowState();

    rig->prompts.answerText(name);
    rig->action(u"Mcreatesession"_s)->trigger();

    QCOMPARE(rig->prompts.asked.size(), 1);
    QCOMPARE(rig->prompts.errors.size(), 1);
    QCOMPARE(rig->prompts.errorTitles, QStringList { NewSessionTitle });
    QCOMPARE(windowState(), before);
    QVERIFY(editor && editor->isVisible());
    QCOMPARE(readBytes(heldPath), heldBytes);
    // Nothing was made or emptied, also not where a link points.
    QCOMPARE(listing(rig->folder.path()), files);
    if (obstacle == u"link"_s)
        QCOMPARE(readBytes(outside), outsideBytes);
}

void tst_SessionCommands::createInFolderEndingInSeparator()
{
    QVERIFY(rig->start(program + u"/"_s));
    rig->prompts.answerText(u"ЭС1"_s);
    rig->ctrl(Qt::Key_N);
    QCOMPARE(rig->prompts.errors, QStringList());
    QCOMPARE(rig->es.SessionPath, program + u"/ЭС1.exs"_s);
    QVERIFY(QFileInfo(rig->es.SessionPath).isFile());
}

void tst_SessionCommands::createOverAFileThatBecomesALink()
{
    // The file was checked before the question; while "Заменить?" is open, it is swapped for a
    // link to a file outside the program's folder. Replacing must not empty that file.
    const QString existing = program + u"/Старая.exs"_s;
    const QString outside = rig->path(u"outside.exs"_s);
    const QByteArray outsideBytes = SessionBytes(makeBase(u"Чужая"_s));
    QVERIFY(writeBytes(existing, SessionBytes(makeBase(u"Старая"_s))));
    QVERIFY(writeBytes(outside, outsideBytes));
    QVERIFY(holdSession(true));
    const QPointer<EditCB> editor = rig->window->editorWindow();
    const QStringList before = windowState();

    rig->prompts.answerText(u"Старая"_s);
    rig->prompts.answerYesNo(true, [&] {
        QVERIFY(QFile::remove(existing));
        QVERIFY(QFile::link(outside, existing));
    });
    rig->action(u"Mcreatesession"_s)->trigger();

    QCOMPARE(rig->prompts.asked.size(), 2);
    QCOMPARE(rig->prompts.errorTitles, QStringList { NewSessionTitle });
    QVERIFY2(rig->prompts.errors.front().contains(u"символическая ссылка"_s)
                 && rig->prompts.errors.front().contains(QDir::toNativeSeparators(existing)),
             qPrintable(rig->prompts.errors.front()));
    QCOMPARE(windowState(), before);
    QVERIFY(editor && editor->isVisible());
    QCOMPARE(readBytes(outside), outsideBytes);
    QVERIFY(QFileInfo(existing).isSymLink());
}

// --- load from the program's folder --------------------------------------------------------

void tst_SessionCommands::loadFromProgramFolder_data()
{
    // What the folder holds: "name" an ordinary session file of that name, "name/" a folder,
    // "name@" a link to a file that does not exist. Which files may be loaded: none, one, or
    // either of several (the file system's listing order decides).
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QStringList>("loadable");

    const QStringList none;
    // clang-format off
    QTest::newRow("empty folder")     << QStringList() << none;
    QTest::newRow("other names")      << QStringList { u"a.exs.bak"_s, u"a.txt"_s, u"exs"_s,
                                                       u"a_exs"_s } << none;
    QTest::newRow("hidden file")      << QStringList { u".x.exs"_s } << none;
    QTest::newRow("folder")           << QStringList { u"dir.exs/"_s } << none;
    QTest::newRow("broken link")      << QStringList { u"gone.exs@"_s } << none;
    QTest::newRow("one among others") << QStringList { u".x.exs"_s, u"dir.exs/"_s, u"gone.exs@"_s,
                                                       u"a.exs.bak"_s, u"база.exs"_s, u"a.txt"_s }
                                      << QStringList { u"база.exs"_s };
    QTest::newRow("several")          << QStringList { u"a.exs"_s, u"b.exs"_s, u"c.exs"_s }
                                      << QStringList { u"a.exs"_s, u"b.exs"_s, u"c.exs"_s };
    // clang-format on
}

void tst_SessionCommands::loadFromProgramFolder()
{
    QFETCH(QStringList, entries);
    QFETCH(QStringList, loadable);

    for (const QString &entry : entries) {
        const QString path = program + u"/"_s + entry;
        if (entry.endsWith(u'/'))
            QVERIFY(QDir().mkdir(path));
        else if (entry.endsWith(u'@'))
            QVERIFY(QFile::link(rig->path(u"nothing.exs"_s), path.chopped(1)));
        else
            QVERIFY(writeBytes(path, SessionBytes(makeBase(entry))));
    }
    // A knowledge base held in memory, which a load replaces and a load that finds nothing keeps.
    const ES held = makeBase(u"в памяти"_s);
    rig->es.SessionName = held.SessionName;
    rig->es.VarList = held.VarList;
    rig->es.RuleList = held.RuleList;
    const QStringList before = windowState();

    rig->ctrl(Qt::Key_O);

    QCOMPARE(describe(rig->prompts.asked), QStringList());
    QCOMPARE(rig->prompts.errors, QStringList());
    if (loadable.isEmpty()) {
        QCOMPARE(windowState(), before);
        return;
    }
    const QString loaded = QFileInfo(rig->es.SessionPath).fileName();
    QVERIFY2(loadable.contains(loaded), qPrintable(rig->es.SessionPath));
    QCOMPARE(rig->es.SessionPath, program + u"/"_s + loaded);
    // That file's knowledge base alone, not added to what was held.
    const ES file = makeBase(loaded);
    QCOMPARE(outline(rig->es), outline(file));
    QCOMPARE(rig->window->windowTitle(), u"Orvik ("_s + loaded + u")."_s);
    QCOMPARE(rig->child<QLabel>(u"l_explain"_s)->text(),
             u"Выберите параметр для переменной: цвет "_s + loaded);
    QCOMPARE(rig->child<QRadioButton>(u"Op1"_s)->text(), u"01.красный"_s);
    QCOMPARE(rig->child<QRadioButton>(u"Op3"_s)->text(), u"03.синий"_s);
    QCOMPARE(rig->child<QLabel>(u"l_count"_s)->text(), u" 1 из  2"_s);
    for (const QString &item : { u"Medit"_s, u"Mconsult"_s, u"Mbuild"_s })
        QVERIFY2(rig->action(item)->isEnabled(), qPrintable(item));
    QVERIFY(rig->editor.GotInfo);
}

// --- load from elsewhere -------------------------------------------------------------------

void tst_SessionCommands::loadFromElsewhere()
{
    const QString other = rig->path(u"other"_s);
    QVERIFY(QDir().mkdir(other));
    const QString first = other + u"/первая.exs"_s;
    const QString second = other + u"/вторая.exs"_s;
    QVERIFY(writeBytes(first, SessionBytes(makeBase(u"Первая"_s))));
    QVERIFY(writeBytes(second, SessionBytes(makeBase(u"Вторая"_s))));
    const QStringList start = windowState();

    // Cancelled: the dialog was shown in the program's folder with the one filter, and nothing
    // changed.
    rig->prompts.answerFile(QString());
    rig->ctrl(Qt::Key_L);
    QCOMPARE(describe(rig->prompts.asked),
             describe({ { ScriptedPrompts::Kind::File, program, QString(), u"*.exs"_s } }));
    QCOMPARE(windowState(), start);

    rig->prompts.answerFile(first);
    rig->ctrl(Qt::Key_L);
    QCOMPARE(rig->prompts.errors, QStringList());
    QCOMPARE(rig->es.SessionPath, first);
    QCOMPARE(outline(rig->es), outline(makeBase(u"Первая"_s)));
    QCOMPARE(rig->window->windowTitle(), u"Orvik (Первая)."_s);
    QCOMPARE(rig->child<QLabel>(u"l_explain"_s)->text(),
             u"Выберите параметр для переменной: цвет Первая"_s);
    QCOMPARE(rig->child<QRadioButton>(u"Op2"_s)->text(), u"02.зелёный"_s);
    QCOMPARE(rig->child<QLabel>(u"l_count"_s)->text(), u" 1 из  2"_s);
    for (const QString &item : { u"Medit"_s, u"Mconsult"_s, u"Mbuild"_s })
        QVERIFY2(rig->action(item)->isEnabled(), qPrintable(item));
    QVERIFY(rig->editor.GotInfo);

    // Loading again, the same file and then another, replaces what is held.
    rig->prompts.answerFile(first);
    rig->ctrl(Qt::Key_L);
    QCOMPARE(outline(rig->es), outline(makeBase(u"Первая"_s)));
    rig->prompts.answerFile(second);
    rig->ctrl(Qt::Key_L);
    QCOMPARE(rig->prompts.errors, QStringList());
    QCOMPARE(outline(rig->es), outline(makeBase(u"Вторая"_s)));
    QCOMPARE(rig->es.SessionPath, second);
    QCOMPARE(rig->window->windowTitle(), u"Orvik (Вторая)."_s);
}

// --- loads that fail -----------------------------------------------------------------------

void tst_SessionCommands::failingLoad_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<bool>("present");
    QTest::addColumn<QByteArray>("bytes");
    // What stands at the path when present is false: "" nothing, "folder", "fifo", a file of
    // "256 MiB and a byte" with nothing on the disk; or a path of its own such as /dev/zero.
    QTest::addColumn<QString>("other");

    const QByteArray small = readBytes(QStringLiteral(ORVIK_TEST_DATA "/session/small.exs"));
    const QByteArray cut = readBytes(QStringLiteral(ORVIK_TEST_DATA "/session/cut.exs"));
    QVERIFY(!small.isEmpty() && !cut.isEmpty());
    QByteArray noCount = small;
    noCount.replace("\r\n 1 \r\n", "\r\n x \r\n");
    QVERIFY(noCount != small);

    const QString elsewhere = u"Mloadelse"_s;
    // clang-format off
    QTest::newRow("missing file")         << elsewhere << u"нет.exs"_s << false << QByteArray() << QString();
    QTest::newRow("zero bytes")           << elsewhere << u"пустая.exs"_s << true << QByteArray() << QString();
    QTest::newRow("zero bytes, program folder")
                                          << u"MloadSession"_s << u"пустая.exs"_s << true
                                          << QByteArray() << QString();
    QTest::newRow("cut in the middle")    << elsewhere << u"cut.exs"_s << true << cut << QString();
    QTest::newRow("count without digits") << elsewhere << u"счёт.exs"_s << true << noCount << QString();
    // Read as they came, a FIFO without a writer hung the window and /dev/zero took all the
    // memory.
    QTest::newRow("a folder")             << elsewhere << u"папка.exs"_s << false << QByteArray() << u"folder"_s;
    QTest::newRow("/dev/zero")            << elsewhere << u"/dev/zero"_s << false << QByteArray() << u"/dev/zero"_s;
#ifdef Q_OS_UNIX
    QTest::newRow("a FIFO")               << elsewhere << u"канал.exs"_s << false << QByteArray() << u"fifo"_s;
#endif
    QTest::newRow("over 256 MiB")         << elsewhere << u"большая.exs"_s << false << QByteArray()
                                          << u"256 MiB and a byte"_s;
    // clang-format on
}

void tst_SessionCommands::failingLoad()
{
    QFETCH(QString, command);
    QFETCH(QString, fileName);
    QFETCH(bool, present);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, other);

    QVERIFY(holdSession(true));
    const QString folder = command == u"MloadSession"_s ? program : rig->path(u"other"_s);
    QVERIFY(QDir().mkpath(folder));
    const QString path = other.startsWith(u'/') ? other : folder + u"/"_s + fileName;
    if (present)
        QVERIFY(writeBytes(path, bytes));
    if (other == u"folder"_s)
        QVERIFY(QDir().mkdir(path));
#ifdef Q_OS_UNIX
    if (other == u"fifo"_s)
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
#endif
    if (other == u"256 MiB and a byte"_s) {
        QFile big(path);
        QVERIFY(big.open(QIODevice::WriteOnly) && big.resize(MaxReadFileSize + 1));
    }
    const QPointer<EditCB> editor = rig->window->editorWindow();
    const QByteArray heldBytes = readBytes(heldPath);
    const QStringList before = windowState();
    const AnswerTable answers = rig->es.Answers;

    if (command == u"Mloadelse"_s)
        rig->prompts.answerFile(path);
    rig->action(command)->trigger();

    QCOMPARE(rig->prompts.errors.size(), 1);
    QVERIFY2(rig->prompts.errors.front().contains(fileName),
             qPrintable(rig->prompts.errors.front()));
    QCOMPARE(windowState(), before);
    QVERIFY(rig->es.Answers == answers);
    QVERIFY(editor && editor->isVisible());
    QCOMPARE(readBytes(heldPath), heldBytes);
    QCOMPARE(QFileInfo::exists(path), present || !other.isEmpty());
    if (present)
        QCOMPARE(readBytes(path), bytes);
}

QTEST_MAIN(tst_SessionCommands)
#include "tst_sessioncommands.moc"
