// SPDX-License-Identifier: MIT
// The editor's commands beyond its designed controls, driven through the real editor by its
// keys and lists: undo and redo, rename everywhere, moving, inserting and copying rules, the
// find window, and the recovery copy that survives a killed program.
#include "MainWindowRig.h"
#include "analysis/Rename.h"
#include "editor/EditCB.h"
#include "editor/frmFind.h"
#include "inference/Conclude.h"
#include "language/Language.h"
#include "session/Recovery.h"
#include "session/SessionFile.h"
#include "toolkit/TextBox.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QTimer>
#include <QTranslator>

using namespace Qt::StringLiterals;
using namespace orvik;

namespace {

// Variables A, B, C and rules A, B, C, each condition naming its variable and first value; rule
// C hangs under B.
void Fill(ES &es)
{
    // The name comes back in recoveryAfterAKilledProgram, in the recovery question and in the
    // window title, so a change here has to be made there too.
    es.SessionName = u"Проба"_s;
    for (int i = 0; i < 3; ++i) {
        // For i = 1 this gives B: variable B with the values 01.aB, 02.bB and 03.cB, and rule B
        // with the condition "(B)  =  (aB)  [1]" and the explanation eB. The condition carries the
        // value without its "01." prefix, and the tests spell these texts out in full.
        const QString n(QChar(u'A' + i));
        AddVar(es.VarList, n, u"01.a"_s + n, u"02.b"_s + n, u"03.c"_s + n);
        AddRule(es.RuleList, n, u"("_s + n + u")  =  (a"_s + n + u")  [1]"_s, u"e"_s + n,
                i == 2 ? u"B"_s : u"нет"_s);
    }
}

// Names in the order of RuleList, so that a comparison checks the order of the rules as well as
// their number.
QStringList RuleNames(const ES &es)
{
    QStringList names;
    for (const ORVrule &rule : es.RuleList)
        names << rule.RuleName();
    return names;
}

// The texts a list shows, from top to bottom, to be held against RuleNames: the two differ when a
// command changes the knowledge base but leaves the list behind.
QStringList Entries(const QListWidget *list)
{
    QStringList entries;
    for (int i = 0; i < list->count(); ++i)
        entries << list->item(i)->text();
    return entries;
}

// Types text into widget key by key, also letters that have no key of their own on the test's
// keyboard.
void Type(QWidget *widget, const QString &text)
{
    // The letter travels as the text of the key event, which is what an input box inserts. The key
    // code therefore does not matter, and Cyrillic needs no key mapping.
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

// A file that cannot be opened gives the same empty result as an empty file, so the tests that
// care whether a file exists ask QFile::exists.
QByteArray FileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// Each test gets a fresh rig from init, usually opens the editor on the knowledge base of Fill
// through openLoaded, and then acts by click, select, key and step. What a command did is mostly
// judged by SessionBytes, which turns the whole session into bytes, so an undo that leaves a trace
// in the saved data shows up as a difference. Most tests press btn_fin at the end, which saves the
// session and closes the editor.
class tst_Editing : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void everyStepUndoneAndRedone_data();
    void everyStepUndoneAndRedone();
    void undoInTheBoxes();
    void historyOutlivesTheEditor();
    void anotherSessionForgetsTheHistory();
    void contextMenus();
    void rename_data();
    void rename();
    void movesAndInsertsGiveTheConclusions_data();
    void movesAndInsertsGiveTheConclusions();
    void copyIsReadyToChange();
    void find();
    void recoveryCopyFollowsTheChanges();
    void recoveryAfterAKilledProgram();
    void refusedRecoveryIsRemoved();
    void inEnglish();

private:
    // Returns null if the session could not be loaded or no editor came up, so callers wrap it in
    // QVERIFY.
    EditCB *openLoaded();
    // Asked anew at each use and not kept, because btn_fin ends the editor and a test may open
    // another one. Null while no editor is open.
    EditCB *editor() const { return rig->window->editorWindow(); }
    // Finds a control by its object name and its type together: a right name with a wrong Widget
    // gives null, just as an unknown name does. The warning names the control, which helps where a
    // caller uses the result unchecked.
    template<typename Widget>
    Widget *control(const QString &name) const
    {
        Widget *widget = editor() ? editor()->findChild<Widget *>(name) : nullptr;
        if (!widget)
            qWarning("no control %s", qPrintable(name));
        return widget;
    }
    // The QVERIFY in these helpers leaves only the helper itself. The test goes on after a failure
    // unless it asks QTest::currentTestFailed.
    void click(const QString &name) const;
    void select(const QString &list, int row) const;
    // A key given to a control, which gets the focus first as a user's click would give it.
    void key(const QString &name, int key, Qt::KeyboardModifiers modifiers = {}) const;
    // One step of a script; see everyStepUndoneAndRedone_data.
    void step(const QString &step);

    std::unique_ptr<MainWindowRig> rig;
    // Lives as long as the test object and is shared by all its tests, which is why init empties
    // it.
    QTemporaryDir recovery;
};

// Qt Test runs this before each test function, and for a data-driven one before each row, so no
// row sees the session, prompts or history of another.
void tst_Editing::init()
{
    rig = std::make_unique<MainWindowRig>();
    QVERIFY(rig->folder.isValid());
    QVERIFY(recovery.isValid());
    // Removes the folder itself along with any copies left by an earlier test. isValid above still
    // holds the next time, as it only tells whether the folder was created at first. Writing a
    // recovery copy thus also has to cope with a folder that is not there.
    QDir(recovery.path()).removeRecursively();
    // Keeps the recovery copies of the run within the test's own folder, the same one the tests
    // search with PendingRecoveryCopies.
    rig->editor.RecoveryFolder = recovery.path();
    QVERIFY(rig->start());
}

// Runs after a failed test too. Whatever the rig reports as a problem at the end fails the test,
// even when its own checks passed.
void tst_Editing::cleanup()
{
    const QString problems = MainWindowRig::finish(rig);
    QVERIFY2(problems.isEmpty(), qPrintable(problems));
}

EditCB *tst_Editing::openLoaded()
{
    Fill(rig->es);
    if (!rig->loadAsUser())
        return nullptr;
    rig->action(u"Medit"_s)->trigger();
    EditCB *window = editor();
    // Key presses and focus depend on an active window, so the editor gets time to become one. The
    // result is dropped on purpose: running out of time is no failure here, and the checks of the
    // test decide.
    if (window)
        (void)QTest::qWaitForWindowActive(window);
    return window;
}

void tst_Editing::click(const QString &name) const
{
    auto *button = control<QPushButton>(name);
    QVERIFY2(button, qPrintable(name));
    QTest::mouseClick(button, Qt::LeftButton);
}

// Rows count from 0 here, as in QListWidget, while the scripts and RuleList count from 1. A real
// click is used so that the list's selection handling runs as it does for a user.
void tst_Editing::select(const QString &list, int row) const
{
    auto *box = control<QListWidget>(list);
    QVERIFY(box && row < box->count());
    QListWidgetItem *item = box->item(row);
    // visualItemRect gives the place in the visible part of the list, so an entry scrolled out of
    // view would be missed by the click.
    box->scrollToItem(item);
    QTest::mouseClick(box->viewport(), Qt::LeftButton, {}, box->visualItemRect(item).center());
}

void tst_Editing::key(const QString &name, int key, Qt::KeyboardModifiers modifiers) const
{
    auto *widget = control<QWidget>(name);
    QVERIFY2(widget, qPrintable(name));
    widget->setFocus();
    QTest::keyClick(widget, Qt::Key(key), modifiers);
}

// The first letter picks the list, "v" for variables and otherwise rules, and what follows picks
// the command. Answers to prompts are queued before the click or key that raises them, because the
// prompt is answered while that click or key is still being handled.
void tst_Editing::step(const QString &step)
{
    const bool vars = step.front() == u'v';
    const QString list = vars ? u"list_v"_s : u"list_r"_s;
    const QString rest = step.mid(1);
    // Used by the commands that have one sign before the number: "ri1:N" leaves "1:N", then "1",
    // so row 0. For the other forms the result means nothing, and their branches work out the row
    // themselves.
    const int row
        = rest.mid(1).section(u':', 0, 0).section(u'>', 0, 0).section(u'.', 0, 0).toInt() - 1;
    if (step.startsWith(u"g:"_s)) {
        auto *goal = control<QLineEdit>(u"txt_g"_s);
        goal->setFocus();
        // With the old goal selected, the typing replaces it instead of adding to it.
        goal->selectAll();
        Type(goal, rest.mid(1));
        // The user goes on elsewhere, which ends the typing.
        control<QWidget>(u"list_v"_s)->setFocus();
    } else if (step.startsWith(u"c:"_s)) {
        // One click asks for all three comments, so three answers must be waiting. Together they
        // count as a single step of the history.
        for (int k = 0; k < 3; ++k)
            rig->prompts.answerText(rest.mid(1));
        click(u"btn_Gexpl"_s);
    } else if (rest.startsWith(u'+')) {
        // The first button asks for the name, the second is the OK that finishes the entry.
        // Without the OK the step would stay half done when the next one begins.
        rig->prompts.answerText(rest.mid(1));
        click(vars ? u"btn_varadd"_s : u"btn_radd"_s);
        click(vars ? u"btn_vsubm"_s : u"btn_rsubm"_s);
    } else if (rest.startsWith(u'-')) {
        select(list, rest.mid(1).toInt() - 1);
        // A variable being changed waits for its OK before "-" can be pressed.
        if (vars)
            click(u"btn_vsubm"_s);
        // Deleting asks for confirmation, for variables and rules alike.
        rig->prompts.answerYesNo(true);
        click(vars ? u"btn_vardel"_s : u"btn_rdel"_s);
    } else if (rest.startsWith(u'^') || rest.startsWith(u'v')) {
        select(list, row);
        key(list, rest.startsWith(u'^') ? Qt::Key_Up : Qt::Key_Down, Qt::AltModifier);
    } else if (rest.startsWith(u'i')) { // "riK:NAME": Insert after rule K
        select(list, row);
        rig->prompts.answerText(rest.section(u':', 1));
        key(list, Qt::Key_Insert);
        // The inserted rule waits for its OK like one added with "+", whereas the copy made by
        // Ctrl+D below needs none.
        click(u"btn_rsubm"_s);
    } else if (rest.startsWith(u'd')) { // "rdK": Ctrl+D on rule K
        select(list, row);
        key(list, Qt::Key_D, Qt::ControlModifier);
    } else if (rest.contains(u'>')) { // "vK>NEW", "vK.S>NEW", "rK>NEW"; "!" says yes
        // "v1.1>01.zz!" splits into the target "1.1" and the name "01.zz!". The "!" is cut off and
        // queues a Yes, row 0 is selected, and the part after the dot sends F2 to txt_var1.
        // Without a dot, as in "r2>BB!", F2 goes to the list and renames the entry itself.
        const QString target = rest.section(u'>', 0, 0);
        QString name = rest.section(u'>', 1);
        const bool question = name.endsWith(u'!');
        if (question)
            name.chop(1);
        select(list, target.section(u'.', 0, 0).toInt() - 1);
        rig->prompts.answerText(name);
        if (question)
            rig->prompts.answerYesNo(true);
        if (target.contains(u'.'))
            key(u"txt_var"_s + target.section(u'.', 1), Qt::Key_F2);
        else
            key(list, Qt::Key_F2);
    } else if (rest.contains(u'=')) { // "vK=TEXT" the first value, "rK=TEXT" the explanation
        // These steps change a box and then press OK, since the text of these boxes is taken over
        // only then.
        select(list, rest.section(u'=', 0, 0).toInt() - 1);
        if (vars)
            control<QLineEdit>(u"txt_var1"_s)->setText(rest.section(u'=', 1));
        else
            SetBoxText(control<QPlainTextEdit>(u"txt_rdesc"_s), rest.section(u'=', 1));
        click(vars ? u"btn_vsubm"_s : u"btn_rsubm"_s);
    } else {
        // Catches a slip in a script. The caller sees it through currentTestFailed.
        QFAIL(qPrintable(u"unknown step "_s + step));
    }
}

// The numbers in a script refer to the lists as the earlier steps left them, and each step has to
// change the session, or the test fails.
void tst_Editing::everyStepUndoneAndRedone_data()
{
    QTest::addColumn<QString>("script");
    // "v+N" adds a variable, "vK=T" changes its first value, "v-K" deletes it; "r+N", "rK=T"
    // (the explanation) and "r-K" the same for rules; "g:T" types a goal, "c:T" answers the
    // three comments; "v^K", "vvK", "r^K", "rvK" move up and down; "riK:N" inserts after rule
    // K, "rdK" copies it; "vK>N", "vK.S>N" and "rK>N" rename (a variable, its value S, a rule),
    // "!" answering the question that lists what follows.
    // clang-format off
    QTest::newRow("variables")        << u"v+D v2=01.x v-1 v+E v-4"_s;
    // The last "r-1" deletes B, the parent of C, so undo also has to bring back a rule that
    // another one hangs under.
    QTest::newRow("rules")            << u"r+D r2=новое r-1 r+E r-4 r-1"_s;
    QTest::newRow("goal and comments") << u"g:цель c:плюс g:другая"_s;
    QTest::newRow("order")            << u"r^2 rv1 v^3 vv1 r^3"_s;
    QTest::newRow("insert and copy")  << u"ri1:N rd3 ri4:M rd1"_s;
    // Renaming rule A asks no question, as no rule hangs under it. The other three change a
    // condition or a parent elsewhere and so need the "!".
    QTest::newRow("renames")          << u"v1>Q! v1.1>01.zz! r2>BB! r1>AA"_s;
    // The rules go from A B C to A B "B (2)" C, then B2 in place of B, then A is deleted. Z is
    // inserted after "B (2)", and "r^3" moves it up, leaving B2 Z "B (2)" C. Value 1 of the fourth
    // variable, D, is named in no condition, so its rename asks nothing.
    QTest::newRow("all of them")      << u"v+D rd2 g:x r2>B2! r-1 v4.1>05.y ri2:Z c:к r^3"_s;
    // clang-format on
}

// The session's bytes are kept after every step and serve as the expected result for the way back
// and the way forward.
void tst_Editing::everyStepUndoneAndRedone()
{
    QFETCH(QString, script);
    QVERIFY(openLoaded());
    // states.at(0) is the start and states.at(k) the session after step k, so there is one more
    // state than there are steps.
    QList<QByteArray> states { SessionBytes(rig->es) };
    const QStringList steps = script.split(u' ');
    for (const QString &one : steps) {
        step(one);
        if (QTest::currentTestFailed())
            return;
        states << SessionBytes(rig->es);
        // A step without effect would make the undo checks below pass without proving anything.
        QVERIFY2(states.last() != states.at(states.size() - 2), qPrintable(one));
    }
    // One entry for each step, although a step may consist of several clicks, prompts and
    // keystrokes.
    QCOMPARE(rig->editor.History.undoCount(), steps.size());

    // Back to the start, one Ctrl+Z at a time, and forward again by both redo keys.
    for (qsizetype k = states.size() - 2; k >= 0; --k) {
        key(u"list_v"_s, Qt::Key_Z, Qt::ControlModifier);
        QVERIFY2(SessionBytes(rig->es) == states.at(k), qPrintable(steps.at(k)));
    }
    // The first action of the list is Undo. With everything taken back it has to be disabled.
    QVERIFY(!control<QListWidget>(u"list_v"_s)->actions().front()->isEnabled());
    for (qsizetype k = 1; k < states.size(); ++k) {
        // Odd steps are redone by Ctrl+Y and even ones by Ctrl+Shift+Z, so a script of two or more
        // steps tries both.
        if (k % 2)
            key(u"list_r"_s, Qt::Key_Y, Qt::ControlModifier);
        else
            key(u"list_r"_s, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QVERIFY2(SessionBytes(rig->es) == states.at(k), qPrintable(steps.at(k - 1)));
    }
    // The lists show the knowledge base as it is.
    QCOMPARE(Entries(control<QListWidget>(u"list_r"_s)), RuleNames(rig->es));
    QCOMPARE(control<QListWidget>(u"list_v"_s)->count(), rig->es.VarList.count());

    // An undo after the editor's last step is one more change to save.
    key(u"list_v"_s, Qt::Key_Z, Qt::ControlModifier);
    click(u"btn_fin"_s);
    // The file holds the state before the last step, which shows that the undo itself reached the
    // disk.
    QCOMPARE(FileBytes(rig->path(u"base.exs"_s)), states.at(states.size() - 2));
}

// Ctrl+Z means two things, depending on the box that has the focus: the editor's history in the
// goal box, and the box's own undo where the text still waits for OK.
void tst_Editing::undoInTheBoxes()
{
    QVERIFY(openLoaded());
    const QByteArray start = SessionBytes(rig->es);
    auto *goal = control<QLineEdit>(u"txt_g"_s);
    goal->setFocus();
    Type(goal, u"цель"_s);
    // In the goal box, which stores every keystroke, Ctrl+Z takes back the typing as a whole.
    QTest::keyClick(goal, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(SessionBytes(rig->es), start);
    QCOMPARE(goal->text(), QString());
    QTest::keyClick(goal, Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(rig->es.GoalText.unpadded(), u"цель"_s);
    QCOMPARE(goal->text(), u"цель"_s);

    // In a box whose text waits for OK, it is the box's own undo.
    select(u"list_v"_s, 0);
    auto *value = control<QLineEdit>(u"txt_var1"_s);
    value->setFocus();
    QTest::keyClicks(value, u"xyz"_s);
    // Taken after the typing. The history still holds the goal typed above, so if Ctrl+Z went to
    // the history and not to the box, the goal would vanish and the comparison below would fail.
    const QByteArray typed = SessionBytes(rig->es);
    QTest::keyClick(value, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(value->text(), u"01.aA"_s);
    QCOMPARE(SessionBytes(rig->es), typed);
    click(u"btn_fin"_s);
}

// The history belongs to rig->editor and not to the window, so a step can be undone after the
// editor was closed, saved and opened again.
void tst_Editing::historyOutlivesTheEditor()
{
    QVERIFY(openLoaded());
    const QByteArray start = SessionBytes(rig->es);
    step(u"r-1"_s);
    click(u"btn_fin"_s);
    // Shows that closing has saved, so that the Unsaved found after the undo can come from the
    // undo alone.
    QVERIFY(!rig->editor.Unsaved);
    rig->action(u"Medit"_s)->trigger();
    QVERIFY(editor());
    QVERIFY(QTest::qWaitForWindowActive(editor()));
    key(u"list_r"_s, Qt::Key_Z, Qt::ControlModifier);
    // The deleted rule is back at its place, shown, and the session is to be saved again.
    QCOMPARE(SessionBytes(rig->es), start);
    // Undo also selects the rule it brought back and fills the rule's boxes with it.
    QCOMPARE(control<QListWidget>(u"list_r"_s)->currentRow(), 0);
    QCOMPARE(control<QLineEdit>(u"txt_rname"_s)->text(), u"A"_s);
    QVERIFY(rig->editor.Unsaved);
    QVERIFY(editor()->recoveryDue());
    click(u"btn_fin"_s);
    QCOMPARE(FileBytes(rig->path(u"base.exs"_s)), start);
}

// The steps of one knowledge base must not be applied to another.
void tst_Editing::anotherSessionForgetsTheHistory()
{
    QVERIFY(openLoaded());
    step(u"v+D"_s);
    click(u"btn_fin"_s);
    QVERIFY(rig->editor.History.canUndo());
    rig->prompts.answerText(u"Другая"_s);
    rig->action(u"Mcreatesession"_s)->trigger();
    QVERIFY(editor());
    QVERIFY(!rig->editor.History.canUndo());
    // With nothing to undo the key must do nothing. A history carried over would try to put
    // variables of the old session into the new, empty one.
    key(u"list_v"_s, Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(rig->es.VarList.isEmpty());
    click(u"btn_fin"_s);
}

void tst_Editing::contextMenus()
{
    QVERIFY(openLoaded());
    // Writes the menu as texts in order, "-" for a separator. An item without a key keeps the
    // blank after its name, hence the blank at the end of the three value items. shortcut() gives
    // only the first key, so Redo shows Ctrl+Y and not its second key.
    const auto menu = [](const QWidget *list) {
        QStringList items;
        for (const QAction *action : list->actions()) {
            items << (action->isSeparator()
                          ? u"-"_s
                          : action->text() + u' ' + action->shortcut().toString());
        }
        return items;
    };
    QCOMPARE(control<QListWidget>(u"list_v"_s)->contextMenuPolicy(), Qt::ActionsContextMenu);
    QCOMPARE(menu(control<QListWidget>(u"list_v"_s)),
             QStringList({ u"Отменить Ctrl+Z"_s, u"Повторить Ctrl+Y"_s, u"-"_s,
                           u"Переименовать… F2"_s, u"Переименовать значение 1… "_s,
                           u"Переименовать значение 2… "_s, u"Переименовать значение 3… "_s, u"-"_s,
                           u"Переместить вверх Alt+Up"_s, u"Переместить вниз Alt+Down"_s, u"-"_s,
                           u"Найти… Ctrl+F"_s, u"Найти далее F3"_s }));
    QCOMPARE(
        menu(control<QListWidget>(u"list_r"_s)),
        QStringList({ u"Отменить Ctrl+Z"_s, u"Повторить Ctrl+Y"_s, u"-"_s, u"Переименовать… F2"_s,
                      u"Вставить правило… Ins"_s, u"Копировать правило Ctrl+D"_s, u"-"_s,
                      u"Переместить вверх Alt+Up"_s, u"Переместить вниз Alt+Down"_s, u"-"_s,
                      u"Найти… Ctrl+F"_s, u"Найти далее F3"_s }));
    // The menu's items do what the keys do.
    select(u"list_r"_s, 1);
    const QList<QAction *> items = control<QListWidget>(u"list_r"_s)->actions();
    // Positions count the separators too: Undo 0, Redo 1, separator 2, Rename 3, Insert 4, Copy 5.
    // A new item in the menu shifts them.
    items.at(5)->trigger(); // Копировать правило
    QCOMPARE(RuleNames(rig->es), QStringList({ u"A"_s, u"B"_s, u"B (2)"_s, u"C"_s }));
    items.at(0)->trigger(); // Отменить
    QCOMPARE(RuleNames(rig->es), QStringList({ u"A"_s, u"B"_s, u"C"_s }));
    items.at(1)->trigger(); // Повторить
    QCOMPARE(RuleNames(rig->es).size(), 4);
    click(u"btn_fin"_s);
}

// The rows cover a rename carried out, declined at the question, refused with a reason and
// cancelled at the name, for variables, values and rules.
void tst_Editing::rename_data()
{
    QTest::addColumn<QString>("control"); // where F2 is pressed
    QTest::addColumn<int>("row"); // the entry selected first
    QTest::addColumn<QString>("prompt");
    QTest::addColumn<QString>("answer"); // "<cancel>" cancels
    QTest::addColumn<int>("question"); // -1: none asked, 0: answered No, 1: Yes
    QTest::addColumn<QString>("error"); // the start of the refusal; empty for none
    QTest::addColumn<QString>("field"); // the changed text: "rN" condition, "pN" parent of rule N
    QTest::addColumn<QString>("after");

    const QString none;
    // clang-format off
    QTest::newRow("variable") << u"list_v"_s << 0 << u"Новое имя переменной «A»:"_s << u"Q"_s << 1 << none
                              << u"r1"_s << u"(Q)  =  (aA)  [1]"_s;
    QTest::newRow("variable, No") << u"list_v"_s << 0 << u"Новое имя переменной «A»:"_s << u"Q"_s << 0 << none
                                  << u"r1"_s << u"(A)  =  (aA)  [1]"_s;
    // Refused because the condition of rule A would find the variable AB instead of A after the
    // rename. The full reason is spelled out in inEnglish.
    QTest::newRow("variable refused") << u"list_v"_s << 1 << u"Новое имя переменной «B»:"_s << u"AB"_s << -1
                                      << u"«B» нельзя переименовать в «AB»: условие правила 1 «A»"_s
                                      << u"r2"_s << u"(B)  =  (aB)  [1]"_s;
    QTest::newRow("cancelled") << u"list_v"_s << 0 << u"Новое имя переменной «A»:"_s << u"<cancel>"_s << -1 << none
                               << u"r1"_s << u"(A)  =  (aA)  [1]"_s;
    // The new text is given with its number, "01.зз", but the condition takes over only "зз".
    QTest::newRow("value") << u"txt_var1"_s << 2 << u"Новый текст значения 1 переменной «C» (формат: XX.название):"_s
                           << u"01.зз"_s << 1 << none << u"r3"_s << u"(C)  =  (зз)  [1]"_s;
    QTest::newRow("rule") << u"list_r"_s << 1 << u"Новое название правила «B»:"_s << u"BB"_s << 1 << none
                          << u"p3"_s << u"BB"_s;
    QTest::newRow("rule refused") << u"list_r"_s << 1 << u"Новое название правила «B»:"_s << u"A"_s << -1
                                  << u"«B» нельзя переименовать в «A»: родитель правила 3 «C»"_s
                                  << u"p3"_s << u"B"_s;
    // clang-format on
}

// Whatever the row does, the session must end as it began: a rename carried out is undone, and the
// others must not have changed anything.
void tst_Editing::rename()
{
    QFETCH(QString, control);
    QFETCH(int, row);
    QFETCH(QString, prompt);
    QFETCH(QString, answer);
    QFETCH(int, question);
    QFETCH(QString, error);
    QFETCH(QString, field);
    QFETCH(QString, after);

    QVERIFY(openLoaded());
    const QByteArray start = SessionBytes(rig->es);
    // A value is renamed from its box, which belongs to the variable selected in list_v, so only
    // the rule rows select in list_r.
    select(control == u"list_r"_s ? u"list_r"_s : u"list_v"_s, row);
    if (answer == u"<cancel>"_s)
        rig->prompts.cancelText();
    else
        rig->prompts.answerText(answer);
    if (question >= 0)
        rig->prompts.answerYesNo(question == 1);
    // Prompts from loading and opening may already be on record, so the checks count from here.
    const qsizetype asked = rig->prompts.asked.size();
    key(control, Qt::Key_F2);

    // One prompt for the name, and a second one only when the rename would change other texts as
    // well.
    QCOMPARE(rig->prompts.asked.size(), asked + (question >= 0 ? 2 : 1));
    QCOMPARE(rig->prompts.asked.at(asked).text, prompt);
    QCOMPARE(rig->prompts.asked.at(asked).title, u"Переименовать"_s);
    // The name prompt opens with the present text filled in. For a value this includes its number,
    // as in "01.aC".
    QCOMPARE(rig->prompts.asked.at(asked).extra,
             control == u"list_r"_s         ? u"B"_s
                 : control == u"txt_var1"_s ? u"01.aC"_s
                 : row == 0                 ? u"A"_s
                                            : u"B"_s);
    if (question >= 0) {
        const QString listed = rig->prompts.asked.at(asked + 1).text;
        QVERIFY(listed.contains(u"\nВместе с этим изменится:\n"_s));
        // The question lists each change as old → new. In the row answered No, "after" holds the
        // unchanged condition, so the text that was offered is written out here instead.
        QVERIFY2(listed.contains(field.front() == u'p' ? u"«B» → «BB»"_s
                                                       : u"» → «"_s
                                         + (question ? after : u"(Q)  =  (aA)  [1]"_s) + u'»'),
                 qPrintable(listed));
    }
    if (error.isEmpty())
        QCOMPARE(rig->prompts.errors, QStringList());
    else
        QVERIFY2(rig->prompts.errors.value(0).startsWith(error),
                 qPrintable(rig->prompts.errors.value(0)));
    // RuleList counts from 1: "r1" is rule A and "p3" is the parent of rule C.
    const ORVrule &rule = rig->es.RuleList.at(field.mid(1).toInt());
    QCOMPARE(field.front() == u'p' ? rule.RuleParent() : rule.RuleCondition(), after);

    const bool renamed = question == 1;
    QCOMPARE(rig->editor.History.undoCount(), renamed ? 1 : 0);
    if (renamed) {
        // The lists show the new name, and one undo takes the whole rename back.
        if (control == u"list_r"_s)
            QCOMPARE(Entries(this->control<QListWidget>(u"list_r"_s)), RuleNames(rig->es));
        key(u"list_v"_s, Qt::Key_Z, Qt::ControlModifier);
    }
    QCOMPARE(SessionBytes(rig->es), start);
    click(u"btn_fin"_s);
}

// Moving past either end leaves the order as it is.
void tst_Editing::movesAndInsertsGiveTheConclusions_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QStringList>("order"); // the rules afterwards
    // clang-format off
    QTest::newRow("up")            << u"r^3"_s       << QStringList { u"A"_s, u"C"_s, u"B"_s };
    QTest::newRow("up at the top") << u"r^1"_s       << QStringList { u"A"_s, u"B"_s, u"C"_s };
    // The first step gives B A C, and the second moves A on from place 2, giving B C A.
    QTest::newRow("down twice")    << u"rv1 rv2"_s   << QStringList { u"B"_s, u"C"_s, u"A"_s };
    QTest::newRow("down at the end") << u"rv3"_s     << QStringList { u"A"_s, u"B"_s, u"C"_s };
    QTest::newRow("insert")        << u"ri1:N"_s     << QStringList { u"A"_s, u"N"_s, u"B"_s, u"C"_s };
    QTest::newRow("insert at the end") << u"ri3:N"_s << QStringList { u"A"_s, u"B"_s, u"C"_s, u"N"_s };
    // N goes in after A, giving A N B C, and then up one place to the top.
    QTest::newRow("insert, moved") << u"ri1:N r^2"_s << QStringList { u"N"_s, u"A"_s, u"B"_s, u"C"_s };
    // clang-format on
}

// Builds the expected session by hand from a copy taken before the steps, then compares both the
// bytes and the conclusions.
void tst_Editing::movesAndInsertsGiveTheConclusions()
{
    QFETCH(QString, script);
    QFETCH(QStringList, order);
    QVERIFY(openLoaded());
    ES reference = rig->es;
    for (const QString &one : script.split(u' '))
        step(one);
    QCOMPARE(RuleNames(rig->es), order);
    QCOMPARE(Entries(control<QListWidget>(u"list_r"_s)), order);

    // As if the rules had been deleted and added again in this order: the same records, and the
    // conclusions list them so, a child (C under B) still under its parent by name. An inserted
    // rule N takes the texts of the rule selected before it, as "+" does.
    const RuleListType rules = reference.RuleList;
    // The number of the rule after which N was inserted: "ri1:N r^2" gives "ri1", then "1".
    // Scripts without an insert give something of no use here, which does no harm, as it is read
    // only for the name N.
    const QString shown = script.section(u':', 0, 0).mid(2);
    reference.RuleList.clear();
    for (const QString &name : order) {
        for (qsizetype p = 1; p <= rules.count(); ++p) {
            ORVrule rule = rules.at(p);
            // For N, the rule it was inserted after is copied and given the new name, so it passes
            // the test below and is added. In "ri1:N" that is rule A, so N has A's condition,
            // parent and explanation.
            if (name == u"N"_s && p == shown.toInt())
                rule.setRuleName(name);
            if (rule.RuleName() == name)
                reference.RuleList.append(rule);
        }
    }
    QCOMPARE(SessionBytes(rig->es), SessionBytes(reference));
    // Goes through the eight ways to answer three variables with 0 or 1, one bit for each. With 5,
    // binary 101, A and C get 1 and B gets 0.
    for (int answers = 0; answers < 8; ++answers) {
        for (int v = 1; v <= 3; ++v) {
            rig->es.Answers.set(v, qint16(answers >> (v - 1) & 1));
            reference.Answers.set(v, qint16(answers >> (v - 1) & 1));
        }
        QCOMPARE(Conclude(rig->es).text, Conclude(reference).text);
    }
    click(u"btn_fin"_s);
}

// A copy is selected at once and its boxes are filled, so it can be changed without another click.
void tst_Editing::copyIsReadyToChange()
{
    QVERIFY(openLoaded());
    select(u"list_r"_s, 2);
    key(u"list_r"_s, Qt::Key_D, Qt::ControlModifier);
    // No row is selected in between: the key acts on the copy that the first Ctrl+D left selected.
    key(u"list_r"_s, Qt::Key_D, Qt::ControlModifier);
    // The second copy is of the first: the numbers go on from the original's name.
    QCOMPARE(RuleNames(rig->es), QStringList({ u"A"_s, u"B"_s, u"C"_s, u"C (2)"_s, u"C (3)"_s }));
    QCOMPARE(rig->es.RuleList.at(5).RuleCondition(), rig->es.RuleList.at(3).RuleCondition());
    QCOMPARE(rig->es.RuleList.at(5).RuleParent(), u"B"_s);
    // Row 4 of the list is rule 5 of RuleList, the copy made last.
    QCOMPARE(control<QListWidget>(u"list_r"_s)->currentRow(), 4);
    QCOMPARE(control<QLineEdit>(u"txt_rname"_s)->text(), u"C (3)"_s);
    QCOMPARE(control<QPushButton>(u"btn_rsubm"_s)->text(), u"Изменить"_s);
    SetBoxText(control<QPlainTextEdit>(u"txt_rdesc"_s), u"копия"_s);
    click(u"btn_rsubm"_s);
    QCOMPARE(rig->es.RuleList.at(5).RuleExplanation(), u"копия"_s);
    // The copies are rules to hang others under.
    QCOMPARE(control<QComboBox>(u"Cmb_parent"_s)->findText(u"C (3)"_s), 4);
    click(u"btn_fin"_s);
}

// The search runs through the variables, then the rules, and starts over after the last hit.
void tst_Editing::find()
{
    QVERIFY(openLoaded());
    key(u"list_v"_s, Qt::Key_F, Qt::ControlModifier);
    auto *window = editor()->findChild<frmFind *>(u"frmFind"_s);
    QVERIFY(window && window->isVisible());
    auto *text = window->findChild<QLineEdit *>(u"txt_find"_s);
    // «b» stands in the values of every variable and in rule B's name, case aside.
    QTest::keyClicks(text, u"b"_s);
    // The current row can stay set when nothing is selected, so the selection is asked first, and
    // 0 stands for none.
    const auto found = [this] {
        const auto *vars = control<QListWidget>(u"list_v"_s);
        const auto *rules = control<QListWidget>(u"list_r"_s);
        return u"v%1 r%2"_s.arg(vars->selectedItems().isEmpty() ? 0 : vars->currentRow() + 1)
            .arg(rules->selectedItems().isEmpty() ? 0 : rules->currentRow() + 1);
    };
    QStringList seen;
    QTest::keyClick(text, Qt::Key_Return);
    seen << found();
    for (int k = 0; k < 4; ++k) {
        QTest::keyClick(text, Qt::Key_F3);
        seen << found();
    }
    // Finding a rule leaves the variable selected, hence "v3 r2", and the next F3 starts over at
    // the first variable, "v1 r2". Rule C is not among the hits, although its parent is B.
    QCOMPARE(seen, QStringList({ u"v1 r0"_s, u"v2 r0"_s, u"v3 r0"_s, u"v3 r2"_s, u"v1 r2"_s }));
    QCOMPARE(control<QLineEdit>(u"txt_vname"_s)->text(), u"A"_s);

    text->selectAll();
    Type(text, u"нигде"_s);
    QTest::keyClick(text, Qt::Key_Return);
    // A search without a hit has to say so in the window.
    QVERIFY(!window->findChild<QLabel *>(u"l_found"_s)->text().isEmpty());
    QTest::keyClick(text, Qt::Key_Escape);
    QVERIFY(!window->isVisible());
    click(u"btn_fin"_s);
}

// Checks when a copy is due, what it holds and that it goes away once the editor has saved.
void tst_Editing::recoveryCopyFollowsTheChanges()
{
    QVERIFY(openLoaded());
    const QString copy = RecoveryCopyPath(recovery.path(), rig->path(u"base.exs"_s));
    QVERIFY(!editor()->recoveryDue());
    step(u"v+D"_s);
    auto *timer = editor()->findChild<QTimer *>(u"recoveryTimer"_s);
    // The change has only started the timer. The test does not wait for it but calls
    // writeRecoveryNow, which keeps the run short and independent of the delay.
    QVERIFY(timer && timer->isActive() && timer->isSingleShot());
    QCOMPARE(timer->interval(), EditCB::RecoveryDelayMs);
    QVERIFY(!QFile::exists(copy));
    editor()->writeRecoveryNow();
    QCOMPARE(FileBytes(copy), SessionBytes(rig->es));
    // The session file itself is untouched until the editor saves.
    QVERIFY(FileBytes(rig->path(u"base.exs"_s)) != SessionBytes(rig->es));
    step(u"r-1"_s);
    // The copy written before does not cover the new change, so another one is due.
    QVERIFY(editor()->recoveryDue());
    editor()->writeRecoveryNow();
    QCOMPARE(FileBytes(copy), SessionBytes(rig->es));
    click(u"btn_fin"_s);
    QVERIFY(!QFile::exists(copy));
    QVERIFY(PendingRecoveryCopies(recovery.path()).isEmpty());
}

// A second program does the editing and is really killed, so nothing of its normal shutdown can
// help the recovery along.
void tst_Editing::recoveryAfterAKilledProgram()
{
    Fill(rig->es);
    const QString path = rig->path(u"base.exs"_s);
    QVERIFY(SaveSession(rig->es, path).ok);
    QFile(path).setFileTime(QDateTime::currentDateTime().addSecs(-60),
                            QFileDevice::FileModificationTime);
    const QByteArray saved = FileBytes(path);

    QProcess crashed;
    // The macro holds the path of the helper program. It gets the session file, the name of a
    // variable to add and the recovery folder shared with this test.
    crashed.start(QStringLiteral(ORVIK_CRASH_EDITOR), { path, u"Новая"_s, recovery.path() });
    QVERIFY(crashed.waitForStarted());
    QVERIFY(crashed.waitForReadyRead(60000));
    // The helper reports "ready" before it is killed. Killing it earlier could leave no copy to
    // offer.
    QCOMPARE(crashed.readAllStandardOutput(), QByteArray("ready\n"));
    crashed.kill();
    QVERIFY(crashed.waitForFinished());
    // Makes sure that the helper was ended by the kill and had not already finished by itself.
    QCOMPARE(crashed.exitStatus(), QProcess::CrashExit);

    // The next start offers the copy; Yes opens the editor on it.
    rig->prompts.answerYesNo(true);
    rig->window->offerRecovery();
    QVERIFY2(rig->prompts.asked.value(0).text.startsWith(
                 u"Восстановить несохранённые изменения базы «Проба»?\n\n"_s),
             qPrintable(rig->prompts.asked.value(0).text));
    QVERIFY(rig->prompts.asked.value(0).text.contains(QDir::toNativeSeparators(path)));
    QVERIFY(editor());
    // The recovered session keeps the path of the original file, not that of the copy, so that
    // finishing the editor saves to the right place.
    QCOMPARE(rig->es.SessionPath, path);
    QCOMPARE(rig->window->windowTitle(), u"Orvik (Проба)."_s);
    QCOMPARE(control<QListWidget>(u"list_v"_s)->count(), 4);
    // What the helper should have left: the knowledge base of Fill plus one variable without
    // values.
    ES expected;
    Fill(expected);
    AddVar(expected.VarList, u"Новая"_s, {}, {}, {});
    QCOMPARE(SessionBytes(rig->es), SessionBytes(expected));
    // Until the editor has saved, the file and the copy are as they were.
    QCOMPARE(FileBytes(path), saved);
    QCOMPARE(PendingRecoveryCopies(recovery.path()).size(), 1);
    click(u"btn_fin"_s);
    QCOMPARE(FileBytes(path), SessionBytes(expected));
    QVERIFY(PendingRecoveryCopies(recovery.path()).isEmpty());
}

// Answering No leaves the session alone and deletes the copy, so the same question does not come
// back at each start.
void tst_Editing::refusedRecoveryIsRemoved()
{
    Fill(rig->es);
    rig->es.SessionPath = rig->path(u"base.exs"_s);
    // The result is an error text, empty when the copy was written.
    QCOMPARE(WriteRecoveryCopy(recovery.path(), rig->es), QString());
    const ES empty;
    // Emptied after the copy was written, so any variable found later could only come from the
    // recovery.
    rig->es = empty;
    rig->prompts.answerYesNo(false);
    rig->window->offerRecovery();
    QCOMPARE(rig->prompts.asked.size(), 1);
    QVERIFY(!editor());
    QVERIFY(rig->es.VarList.isEmpty());
    QVERIFY(PendingRecoveryCopies(recovery.path()).isEmpty());
    // Nothing left to offer at the start after that.
    rig->window->offerRecovery();
    QCOMPARE(rig->prompts.asked.size(), 1);
}

void tst_Editing::inEnglish()
{
    QVERIFY(InstallProgramTexts(*QCoreApplication::instance(), Language::English));
    // The translators belong to the application and would outlast this test, and the other tests
    // expect Russian texts. The guard also runs when a QVERIFY or QCOMPARE leaves the function
    // early.
    const auto removeTranslators = qScopeGuard([] {
        for (QTranslator *translator :
             QCoreApplication::instance()->findChildren<QTranslator *>()) {
            QCoreApplication::removeTranslator(translator);
            delete translator;
        }
    });
    QVERIFY(openLoaded());
    QStringList items;
    for (const QAction *action : control<QListWidget>(u"list_r"_s)->actions()) {
        if (!action->isSeparator())
            items << action->text();
    }
    QCOMPARE(items,
             QStringList({ u"Undo"_s, u"Redo"_s, u"Rename…"_s, u"Insert rule…"_s, u"Copy rule"_s,
                           u"Move up"_s, u"Move down"_s, u"Find…"_s, u"Find next"_s }));
    // Asks for the plan directly, without the editor: variable 2 is B, counted from 1. It is the
    // refused variable rename from rename_data, here with its whole text.
    QCOMPARE(PlanRename(rig->es, { RenameTarget::Kind::Variable, 2, 0 }, u"AB"_s).refusal,
             u"«B» cannot be renamed to «AB»: the condition of rule 1 «A» finds the variable «A» "
             u"and value number 1 now, but after the rename it would find the variable «AB» and "
             u"value number 1."_s);
    key(u"list_v"_s, Qt::Key_F, Qt::ControlModifier);
    QCOMPARE(editor()->findChild<frmFind *>(u"frmFind"_s)->windowTitle(), u"Find"_s);
    click(u"btn_fin"_s);
}

// Supplies main with a QApplication and runs the private slots. The moc file has to be included
// below because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(tst_Editing)
#include "tst_editing.moc"
