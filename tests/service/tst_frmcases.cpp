// SPDX-License-Identifier: MIT
// "Тестовые случаи" as a user meets it: a cases file opened and run, each case passed or failed
// with what differed, the consultation recorded as a new case, the file saved whole.
#include "FolderFiles.h"
#include "MainWindowRig.h"
#include "analysis/TestCases.h"
#include "service/frmCases.h"
#include "toolkit/LongText.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>

using namespace Qt::StringLiterals;
using namespace orvik;

namespace {

// The cases as the window shows them: a line per case with its verdict, its differences below.
QStringList Outline(const QTreeWidget &tree)
{
    // Only the first column of a difference is taken, indented by two spaces. Expected() builds
    // its lines in the same shape, so the two lists can be compared whole.
    QStringList lines;
    for (int i = 0; i < tree.topLevelItemCount(); ++i) {
        const QTreeWidgetItem *item = tree.topLevelItem(i);
        lines << item->text(0) + u" | "_s + item->text(1);
        for (int c = 0; c < item->childCount(); ++c)
            lines << u"  "_s + item->child(c)->text(0);
    }
    return lines;
}

// The same as orvik-kb test reports it, from the library.
QStringList Expected(const ES &es, const CasesFile &file)
{
    // Runs the cases straight through RunCase() and CompareCase(), without the window. Names pass
    // through ShownText() because the window shows them quoted and, when long, cut.
    QStringList lines;
    for (const TestCase &testCase : file.cases) {
        const QStringList differences = CompareCase(testCase, RunCase(es, testCase));
        lines << ShownText(testCase.name) + u" | "_s
                + (differences.isEmpty() ? u"пройден"_s : u"не пройден"_s);
        for (const QString &line : differences)
            lines << u"  "_s + line;
        // A case that expects nothing cannot differ, so it counts as passed, and a line below it
        // says that there was nothing to check.
        if (differences.isEmpty() && !testCase.value && !testCase.comment
            && !testCase.explanations) {
            lines << u"  проверять в нём нечего: нет ни значения, ни рекомендации, ни выводов"_s;
        }
    }
    return lines;
}

} // namespace

// Each test works on copies of the fixtures in the rig's own folder, so recording and deleting
// there leave the source data alone. The usual order is loadBase(), open(), then a cases file
// chosen through a scripted prompt. Verdicts are read only after updating() has turned false,
// since the cases run aside.
class tst_frmCases : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void runsAFile_data();
    void runsAFile();
    void followsTheSession_data();
    void followsTheSession();
    void record_data();
    void record();
    void longTextsShowCut();
    void largeFileReadAside_data();
    void largeFileReadAside();
    void recordIntoANewFile();
    void refusals();
    void followsTheEditor();

private:
    // Loads tests/data/cases/base.exs from the rig's folder.
    bool loadBase();
    frmCases *open();
    QString copy(const QString &name);

    std::unique_ptr<MainWindowRig> rig;
};

void tst_frmCases::init()
{
    rig = std::make_unique<MainWindowRig>();
    QVERIFY(rig->folder.isValid());
    QVERIFY(rig->start());
}

void tst_frmCases::cleanup()
{
    // The rig is checked after every data row, and any problem it reports fails that row even if
    // the test body passed.
    const QString problems = MainWindowRig::finish(rig);
    QVERIFY2(problems.isEmpty(), qPrintable(problems));
}

QString tst_frmCases::copy(const QString &name)
{
    QString path = rig->path(name);
    QFile::copy(QStringLiteral(ORVIK_TEST_DATA "/cases/") + name, path);
    // QFile::copy() carries the permissions of the source over to the copy. A fixture that is
    // read-only in the source tree would otherwise give a file that a recording could not write
    // to.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    return path;
}

bool tst_frmCases::loadBase()
{
    // Loads through the menu as a user would, with the path queued before the action asks for it.
    // Success is judged by the absence of error prompts, so call this before a test provokes any
    // error of its own.
    rig->prompts.answerFile(copy(u"base.exs"_s));
    rig->action(u"Mloadelse"_s)->trigger();
    return rig->prompts.errors.isEmpty();
}

frmCases *tst_frmCases::open()
{
    rig->action(u"Mcases"_s)->trigger();
    frmCases *window = rig->window->casesWindow();
    // A window that opens with a cases file beside the session starts running it at once. Waiting
    // here lets callers read settled widgets; nullptr means no window or a run longer than 20
    // seconds.
    if (window && !QTest::qWaitFor([&] { return !window->updating(); }, 20000))
        return nullptr;
    return window;
}

void tst_frmCases::runsAFile_data()
{
    QTest::addColumn<QString>("file");
    // Both formats must give the same outline and summary, so the checks in the test hold no
    // branch for the format. record_data() uses these rows as well.
    QTest::newRow("text") << u"stale.cases"_s;
    QTest::newRow("json") << u"stale.json"_s;
}

void tst_frmCases::runsAFile()
{
    QFETCH(QString, file);
    QVERIFY(loadBase());
    frmCases *window = open();
    QVERIFY(window);
    QCOMPARE(window->findChild<QLabel *>(u"l_file"_s)->text(), u"Файл случаев не открыт."_s);

    const QString path = copy(file);
    rig->prompts.answerFile(path);
    window->findChild<QPushButton *>(u"btn_open"_s)->click();
    QCOMPARE(rig->prompts.asked.back().kind, ScriptedPrompts::Kind::File);
    QCOMPARE(rig->prompts.asked.back().text, rig->folder.path());
    QCOMPARE(rig->prompts.asked.back().extra, u"*.cases *.json"_s);
    QTRY_VERIFY(!window->updating());

    // The file is read a second time, apart from the window, to give Expected() its cases.
    const CasesLoad load = ReadCases(path);
    QVERIFY(load.ok);
    const QStringList outline = Outline(*window->findChild<QTreeWidget *>(u"Cases"_s));
    QCOMPARE(outline, Expected(rig->es, load.file));
    // Literal lines back up the comparison above: if the window and the library went wrong in the
    // same way, their outlines would still agree, but not with this text.
    QCOMPARE(outline.front(), u"«красный и малый» | не пройден"_s);
    QCOMPARE(outline.at(1), u"  значение цели: ожидалось 2.5, получено 4.25"_s);
    QCOMPARE(window->findChild<QLabel *>(u"l_summary"_s)->text(),
             u"Пройдено: 1, не пройдено: 2."_s);
    // The coverage, as orvik-kb test --coverage gives it: every rule and recommendation met.
    QVERIFY2(window->findChild<QLabel *>(u"l_summary"_s)
                 ->toolTip()
                 .contains(u"Покрытие: правил в выводах случаев — 5 из 5."_s),
             qPrintable(window->findChild<QLabel *>(u"l_summary"_s)->toolTip()));
    QCOMPARE(window->findChild<QLabel *>(u"l_file"_s)->text(), file);
    QCOMPARE(window->findChild<QLabel *>(u"l_file"_s)->toolTip(), QDir::toNativeSeparators(path));

    // A file that cannot be read is named, and the open one stays.
    const QString broken = rig->path(u"broken.cases"_s);
    // A line without a colon is no valid line of the text format, so the whole file is refused.
    QVERIFY(writeAll(broken, "случай без двоеточия\n"));
    rig->prompts.answerFile(broken);
    window->findChild<QPushButton *>(u"btn_open"_s)->click();
    QCOMPARE(rig->prompts.errors.size(), 1);
    QVERIFY(rig->prompts.errors.front().contains(u"broken.cases"_s));
    QCOMPARE(window->filePath(), path);
    window->close();
}

void tst_frmCases::followsTheSession_data()
{
    QTest::addColumn<QString>("next"); // the session loaded while the window shows base.cases
    QTest::addColumn<QString>("cases"); // what stands beside it: a file of tests/data/cases, or
                                        // "" none, "broken"
    QTest::addColumn<QString>("summary"); // "" for no file open

    // clang-format off
    QTest::newRow("cases of its own")  << u"другая"_s << u"recorded.cases"_s << u"Пройдено: 3, не пройдено: 0."_s;
    // The session path stays the same and only the file beside it differs, so the window must read
    // the cases again and not rely on the path having changed.
    QTest::newRow("the same, changed") << u"base"_s << u"recorded.cases"_s << u"Пройдено: 3, не пройдено: 0."_s;
    // The window used to keep the cases of the session before, and recorded into them.
    QTest::newRow("no cases")          << u"другая"_s << QString() << QString();
    // The broken file counts as no file: one error is shown, and the window ends up as empty as in
    // the row without cases.
    QTest::newRow("broken cases")      << u"другая"_s << u"broken"_s << QString();
    // clang-format on
}

void tst_frmCases::followsTheSession()
{
    QFETCH(QString, next);
    QFETCH(QString, cases);
    QFETCH(QString, summary);

    // The cases file gets the session's base name before the session is loaded. The window then
    // opens it without asking, which the check of filePath() below confirms.
    QVERIFY(QFile::rename(copy(u"stale.cases"_s), rig->path(u"base.cases"_s)));
    QVERIFY(loadBase());
    frmCases *window = open();
    QVERIFY(window);
    QCOMPARE(window->filePath(), rig->path(u"base.cases"_s));
    QCOMPARE(window->findChild<QTreeWidget *>(u"Cases"_s)->topLevelItemCount(), 3);

    const QString session = rig->path(next + u".exs"_s);
    const QString own = rig->path(next + u".cases"_s);
    // For "base" the session file is already in place, and QFile::copy() fails rather than replace
    // an existing file.
    if (next != u"base"_s)
        QVERIFY(QFile::copy(rig->path(u"base.exs"_s), session));
    // In the "base" row the old base.cases is still here and would make the copy below fail for
    // the same reason. In the other rows there is nothing to remove, so the result is not checked.
    QFile::remove(own);
    if (cases == u"broken"_s)
        QVERIFY(writeAll(own, "случай без двоеточия\n"));
    else if (!cases.isEmpty())
        QVERIFY(QFile::copy(QStringLiteral(ORVIK_TEST_DATA "/cases/") + cases, own));
    QVERIFY(rig->window->loadSessionFile(session));
    QCOMPARE(rig->prompts.errors.size(), cases == u"broken"_s ? 1 : 0);
    QTRY_VERIFY(!window->updating());

    auto *tree = window->findChild<QTreeWidget *>(u"Cases"_s);
    auto *file = window->findChild<QLabel *>(u"l_file"_s);
    QCOMPARE(window->findChild<QLabel *>(u"l_summary"_s)->text(), summary);
    // The run button follows the summary: with no cases open there is nothing to run, so it has to
    // be disabled.
    QCOMPARE(window->findChild<QPushButton *>(u"btn_run"_s)->isEnabled(), !summary.isEmpty());
    if (!summary.isEmpty()) {
        QCOMPARE(window->filePath(), own);
        QCOMPARE(file->text(), next + u".cases"_s);
        QCOMPARE(Outline(*tree), Expected(rig->es, ReadCases(own).file));
        window->close();
        return;
    }
    QCOMPARE(window->filePath(), QString());
    QCOMPARE(file->text(), u"Файл случаев не открыт."_s);
    QCOMPARE(file->toolTip(), QString());
    QCOMPARE(tree->topLevelItemCount(), 0);
    // Recording asks where to write, proposing the new session's own file.
    rig->prompts.asked.clear();
    // An empty path stands for a cancelled dialog: the proposal can be checked while nothing gets
    // written.
    rig->prompts.answerSaveFile(QString());
    window->findChild<QPushButton *>(u"btn_record"_s)->click();
    QCOMPARE(rig->prompts.asked.size(), 1);
    QCOMPARE(rig->prompts.asked.front().kind, ScriptedPrompts::Kind::SaveFile);
    QCOMPARE(rig->prompts.asked.front().text, own);
    // The file of the earlier session must keep its bytes: neither the switch nor the cancelled
    // recording may touch it.
    QCOMPARE(readAll(rig->path(u"base.cases"_s)),
             readAll(QStringLiteral(ORVIK_TEST_DATA "/cases/stale.cases")));
    window->close();
}

void tst_frmCases::record_data()
{
    runsAFile_data();
}

void tst_frmCases::record()
{
    QFETCH(QString, file);
    QVERIFY(loadBase());
    // Answers 1 and 3, given in the main window.
    rig->click(u"Op1"_s);
    rig->click(u"btn_next"_s);
    rig->click(u"Op3"_s);
    frmCases *window = open();
    QVERIFY(window);
    const QString path = copy(file);
    rig->prompts.answerFile(path);
    window->findChild<QPushButton *>(u"btn_open"_s)->click();
    QTRY_VERIFY(!window->updating());
    // Both the parsed cases and the raw bytes are taken before the recording, since the file is
    // rewritten in place under the same path.
    const CasesFile before = ReadCases(path).file;
    QFile beforeFile(path);
    QVERIFY(beforeFile.open(QIODevice::ReadOnly));
    const QByteArray beforeBytes = beforeFile.readAll();
    beforeFile.close();

    rig->prompts.answerText(u"красный и большой"_s);
    window->findChild<QPushButton *>(u"btn_record"_s)->click();
    QCOMPARE(rig->prompts.errors, QStringList());
    QCOMPARE(rig->prompts.asked.back().text, u"Введите имя нового случая"_s);
    QCOMPARE(rig->prompts.asked.back().title, u"Тестовые случаи"_s);
    // The proposed name counts on from the file: it holds three cases, so the new one would be
    // "случай 4".
    QCOMPARE(rig->prompts.asked.back().extra, u"случай 4"_s);

    // The file has its cases as they were and the new one, which expects what the answers give.
    const CasesLoad after = ReadCases(path);
    QVERIFY2(after.ok, qPrintable(after.error));
    QCOMPARE(after.file.cases.size(), before.cases.size() + 1);
    for (qsizetype i = 0; i < before.cases.size(); ++i) {
        QCOMPARE(after.file.cases.at(i).name, before.cases.at(i).name);
        QCOMPARE(after.file.cases.at(i).value, before.cases.at(i).value);
        QCOMPARE(after.file.cases.at(i).explanations, before.cases.at(i).explanations);
    }
    const TestCase &added = after.file.cases.back();
    QCOMPARE(added.name, u"красный и большой"_s);
    QCOMPARE(added.answers, QList<qint16>({ 1, 3 }));
    // The new case is run by the library and must not differ in anything. The next line makes sure
    // this is not for lack of expectations: value, recommendation and explanations are all
    // recorded.
    QCOMPARE(CompareCase(added, RunCase(rig->es, added)), QStringList());
    QVERIFY(added.value && added.comment && added.explanations);
    if (after.file.format == CasesFormat::Text) {
        // The lines that were there stay exactly, comments included, up to the last line's end.
        QFile afterFile(path);
        QVERIFY(afterFile.open(QIODevice::ReadOnly));
        const QByteArray afterBytes = afterFile.readAll();
        // The fixture must end with a line break for the prefix check below to be exact: added
        // text then starts on a line of its own, and all the old bytes can stay. JSON is left out,
        // because there a new case goes inside the closing brackets.
        QVERIFY(beforeBytes.endsWith('\n'));
        QCOMPARE(afterBytes.first(beforeBytes.size()), beforeBytes);
    }

    // The window runs the file as it is now: the new case passes.
    QTRY_VERIFY(!window->updating());
    const QStringList outline = Outline(*window->findChild<QTreeWidget *>(u"Cases"_s));
    QCOMPARE(outline.back(), u"«красный и большой» | пройден"_s);
    // The three old cases keep their verdicts, one passed and two failed, and the recorded one
    // adds a pass.
    QCOMPARE(window->findChild<QLabel *>(u"l_summary"_s)->text(),
             u"Пройдено: 2, не пройдено: 2."_s);
    // Saved as a whole: no temporary file is left beside it.
    for (const QString &name : entries(rig->folder.path()))
        QVERIFY2(!name.contains(u".orvik-"_s), qPrintable(name));
    window->close();
}

void tst_frmCases::recordIntoANewFile()
{
    QVERIFY(loadBase());
    // Only the first of the two questions is answered. The second stays 0, so the case is recorded
    // with the answers 2,0.
    rig->click(u"Op2"_s);
    frmCases *window = open();
    QVERIFY(window);
    // loadBase() has asked for a file already. With the list cleared, the first entry is the save
    // dialog and the last one the case name, which also fixes their order.
    rig->prompts.asked.clear();
    const QString path = rig->path(u"новые.cases"_s);
    rig->prompts.answerSaveFile(path);
    rig->prompts.answerText(u"первый"_s);
    window->findChild<QPushButton *>(u"btn_record"_s)->click();
    QCOMPARE(rig->prompts.errors, QStringList());
    QCOMPARE(rig->prompts.asked.front().kind, ScriptedPrompts::Kind::SaveFile);
    // The proposal is the session's own base.cases, though the scripted user then chooses another
    // name.
    QCOMPARE(rig->prompts.asked.front().text, rig->path(u"base.cases"_s));
    QCOMPARE(rig->prompts.asked.front().extra, u"*.cases"_s);
    QCOMPARE(rig->prompts.asked.back().extra, u"случай 1"_s);

    const CasesLoad load = ReadCases(path);
    QVERIFY2(load.ok, qPrintable(load.error));
    QCOMPARE(load.file.cases.size(), 1);
    QCOMPARE(load.file.cases.front().answers, QList<qint16>({ 2, 0 }));
    QCOMPARE(window->filePath(), path);
    QTRY_VERIFY(!window->updating());
    QCOMPARE(window->findChild<QLabel *>(u"l_summary"_s)->text(),
             u"Пройдено: 1, не пройдено: 0."_s);
    window->close();
}

void tst_frmCases::refusals()
{
    QVERIFY(loadBase());
    frmCases *window = open();
    QVERIFY(window);
    const QString path = copy(u"stale.cases"_s);
    rig->prompts.answerFile(path);
    window->findChild<QPushButton *>(u"btn_open"_s)->click();
    const QByteArray bytes = readAll(path);

    // A name the file already has; then a cancelled name: the file stays as it was.
    rig->prompts.answerText(u"без ответов"_s);
    window->findChild<QPushButton *>(u"btn_record"_s)->click();
    QCOMPARE(
        rig->prompts.errors,
        QStringList(u"Случай «без ответов» в файле уже есть: дайте новому случаю своё имя."_s));
    // Cancelling is no error, so the count stays at the one from the duplicate name.
    rig->prompts.cancelText();
    window->findChild<QPushButton *>(u"btn_record"_s)->click();
    QCOMPARE(rig->prompts.errors.size(), 1);
    QCOMPARE(readAll(path), bytes);
    window->close();

    // A new file that would be the knowledge base is refused before anything is asked.
    rig->action(u"Mcases"_s)->trigger();
    QTRY_VERIFY(rig->window->casesWindow());
    window = rig->window->casesWindow();
    rig->prompts.answerSaveFile(rig->path(u"base.exs"_s));
    window->findChild<QPushButton *>(u"btn_record"_s)->click();
    // Errors add up over the test: the duplicate name gave the first, the attempt to write to
    // base.exs the second.
    QCOMPARE(rig->prompts.errors.size(), 2);
    QVERIFY(rig->prompts.errors.back().contains(u"файл сессии"_s));
    ES loaded;
    // The session file must still load, which it would not if cases had been written over it.
    QVERIFY(LoadSession(loaded, rig->path(u"base.exs"_s)).ok);
    window->close();
}

void tst_frmCases::followsTheEditor()
{
    QVERIFY(loadBase());
    frmCases *window = open();
    QVERIFY(window);
    rig->prompts.answerFile(copy(u"recorded.cases"_s));
    window->findChild<QPushButton *>(u"btn_open"_s)->click();
    QTRY_VERIFY(!window->updating());
    QCOMPARE(window->findChild<QLabel *>(u"l_summary"_s)->text(),
             u"Пройдено: 3, не пройдено: 0."_s);

    // The last rule deleted in the editor: the cases that listed it fail at once.
    rig->action(u"Medit"_s)->trigger();
    EditCB *editor = rig->window->editorWindow();
    QVERIFY(editor);
    // Rules are numbered from 1, so count() is the number of the last one.
    editor->showRule(rig->es.RuleList.count());
    rig->prompts.answerYesNo(true);
    editor->findChild<QPushButton *>(u"btn_rdel"_s)->click();
    // Two waits in this order: first for the old summary to go, then for the run to end. Right
    // after the deletion updating() may not be true yet, and waiting for it alone could end with
    // the old verdicts on show.
    QTRY_VERIFY(window->findChild<QLabel *>(u"l_summary"_s)->text()
                != u"Пройдено: 3, не пройдено: 0."_s);
    QTRY_VERIFY(!window->updating());
    QCOMPARE(Outline(*window->findChild<QTreeWidget *>(u"Cases"_s)),
             Expected(rig->es, ReadCases(window->filePath()).file));
    editor->close();
    window->close();
}

// A case named by a long text, expecting a long explanation: the window shows both cut.
void tst_frmCases::longTextsShowCut()
{
    QVERIFY(loadBase());
    frmCases *window = open();
    QVERIFY(window);
    // Three times the limit puts both texts well past the cut, wherever the quotes and the words
    // around them fall.
    const QString name(3 * LongTextCut, u'с');
    const QString expected(3 * LongTextCut, u'в');
    const QString path = rig->path(u"long.cases"_s);
    QVERIFY(
        writeAll(path,
                 QString(u"случай: "_s + name + u"\nответы: 1,2\nвыводы:\n  "_s + expected + u'\n')
                     .toUtf8()));
    QVERIFY(window->openFile(path));
    QTRY_VERIFY(!window->updating());
    const QTreeWidgetItem *item = window->findChild<QTreeWidget *>(u"Cases"_s)->topLevelItem(0);
    // The opening quote counts towards the limit, so only LongTextCut - 1 characters of the name
    // are left before the mark. The closing quote is added after it.
    QCOMPARE(item->text(0), u"«"_s + name.left(LongTextCut - 1) + CutMark + u'»');
    bool quoted = false;
    for (int c = 0; c < item->childCount(); ++c) {
        QVERIFY(!IsLong(item->child(c)->text(0)));
        QVERIFY(!IsLong(item->child(c)->toolTip(0)));
        quoted = quoted || item->child(c)->text(0).contains(expected.left(100));
    }
    // At least one difference must show the start of the expected explanation. Short lines alone
    // would also come from dropping the text altogether.
    QVERIFY(quoted);

    // The coverage in the summary's tooltip names every rule no case lists, a long name cut.
    for (qsizetype p = 1; p <= rig->es.RuleList.count(); ++p)
        rig->es.RuleList.at(p).setRuleName(QString::number(p) + name);
    // The rules were changed directly in rig->es, not through the editor, so the window has to be
    // told to look again.
    window->follow();
    QTRY_VERIFY(!window->updating());
    const QString coverage = window->findChild<QLabel *>(u"l_summary"_s)->toolTip();
    // Here two characters stand before the repeated letter, the opening quote and the one-digit
    // rule number, so LongTextCut - 2 letters remain before the mark.
    QVERIFY2(coverage.contains(name.left(LongTextCut - 2) + CutMark),
             qPrintable(coverage.left(200)));
    QVERIFY(!IsLong(coverage));
    window->close();
}

void tst_frmCases::largeFileReadAside_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<bool>("loads");
    QTest::newRow("runs") << u"stale.cases"_s << true;
    // The fixture name stays empty because this row appends a line that does not parse instead of
    // a file's contents.
    QTest::newRow("does not load") << QString() << false;
}

// A cases file of megabytes is read on the thread that runs the cases: its cases come as a small
// file's do, and when it does not load, the error comes after and the open file stays.
void tst_frmCases::largeFileReadAside()
{
    QFETCH(QString, fixture);
    QFETCH(bool, loads);
    QVERIFY(loadBase());
    frmCases *window = open();
    QVERIFY(window);
    const QString small = copy(u"stale.cases"_s);
    // A small file is opened first, so that the failing row has an open file that must survive.
    QVERIFY(window->openFile(small));
    QTRY_VERIFY(!window->updating());

    // A single comment line of 2 << 20 = 2,097,152 characters makes the file large without adding
    // a case, so the outline is the same as for the fixture alone.
    QByteArray bytes = "# " + QByteArray(2 << 20, 'x') + '\n';
    if (loads) {
        QFile text(QStringLiteral(ORVIK_TEST_DATA "/cases/") + fixture);
        QVERIFY(text.open(QIODevice::ReadOnly));
        bytes += text.readAll();
    } else {
        bytes += "случай без двоеточия\n";
    }
    const QString path = rig->path(u"large.cases"_s);
    QVERIFY(writeAll(path, bytes));
    // True is expected in the failing row too: the file is read later on the other thread, so the
    // call can only say that the reading has begun. The error prompt is looked for after the wait.
    QVERIFY(window->openFile(path));
    QTRY_VERIFY(!window->updating());
    if (loads) {
        QVERIFY(rig->prompts.errors.isEmpty());
        QCOMPARE(window->filePath(), path);
        QCOMPARE(window->findChild<QLabel *>(u"l_file"_s)->text(), u"large.cases"_s);
        QCOMPARE(Outline(*window->findChild<QTreeWidget *>(u"Cases"_s)),
                 Expected(rig->es, ReadCases(path).file));
    } else {
        QCOMPARE(rig->prompts.errors.size(), 1);
        QVERIFY(rig->prompts.errors.front().contains(u"large.cases"_s));
        QCOMPARE(window->filePath(), small);
        QCOMPARE(window->findChild<QLabel *>(u"l_file"_s)->text(), u"stale.cases"_s);
    }
    window->close();
}

QTEST_MAIN(tst_frmCases)
#include "tst_frmcases.moc"
