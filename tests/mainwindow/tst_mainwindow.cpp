// SPDX-License-Identifier: MIT
// The main window as a user meets it: start-up, menus and shortcuts, the two layouts, the
// conclusions box and the windows it opens.
#include "MainWindowRig.h"
#include "inference/Conclude.h"
#include "mainwindow/MF.h"
#include "mainwindow/MainLayout.h"
#include "session/SessionFile.h"
#include "toolkit/PlainText.h"

#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRadioButton>
#include <QSet>

using namespace Qt::StringLiterals;
using namespace orvik;

namespace {

// A small knowledge base of two variables and two rules, whose consultation lists one line.
void FillSmallBase(ES &es)
{
    es.SessionName = u"Проба"_s;
    // Answers are chosen by position: the window offers the three strings as Op1, Op2 and Op3. The
    // variables and rules are added in the order in which the consultation visits them.
    AddVar(es.VarList, u"цвет"_s, u"01.красный"_s, u"02.зелёный"_s, u"03.синий"_s);
    AddVar(es.VarList, u"размер"_s, u"01.малый"_s, u"02.средний"_s, u"03.большой"_s);
    // This rule tests the colour's first option. Choosing Op1 for the colour and leaving the size
    // unanswered therefore lists " 1. Красный цвет", which conclusionsBoxClearsOnClick() expects.
    AddRule(es.RuleList, u"Р1"_s, u"(цвет)  =  (красный)  [2]"_s, u"Красный цвет"_s, u"нет"_s);
    AddRule(es.RuleList, u"Р2"_s, u"(размер)  =  (большой)  [1]"_s, u"Большой размер"_s, u"нет"_s);
    es.GoalPlus.assign(u"Хорошо"_s);
    es.GoalZero.assign(u"Так себе"_s);
}

} // namespace

// Each test, and each row of a data-driven one, works on its own rig: init() starts a window with
// an empty session and scripted prompts, and cleanup() passes the rig to finish() and fails on any
// problem it returns. No session, layout or open window carries over to the next run.
class tst_MainWindow : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void startUp();
    void menus();
    void menusByKeyboard_data();
    void menusByKeyboard();
    void fixedWindow();
    void layouts_data();
    void layouts();
    void layoutArithmetic_data();
    void layoutArithmetic();
    void shortcuts_data();
    void shortcuts();
    void menuKeysWinOverTextBoxes();
    void conclusionsBoxClearsOnClick();
    void tabOrder_data();
    void tabOrder();
    void queryBoxChangesNothing();
    void windowsComeToFront();
    void keysOfTheOtherWindows_data();
    void keysOfTheOtherWindows();
    void closingClosesEverything();
    void editorThatCannotSaveKeepsTheKnowledgeBase();
    void reloadingTheEditedSessionKeepsTheEdits();
    void exitClosesTheWindow();

private:
    // Owned by the test object and replaced by init(), so pointers taken from the rig are good for
    // one run only.
    std::unique_ptr<MainWindowRig> rig;
};

void tst_MainWindow::init()
{
    rig = std::make_unique<MainWindowRig>();
    QVERIFY(rig->folder.isValid());
    QVERIFY(rig->start());
}

void tst_MainWindow::cleanup()
{
    const QString problems = MainWindowRig::finish(rig);
    QVERIFY2(problems.isEmpty(), qPrintable(problems));
}

// Fixes the state before any session is loaded: dialog layout, first position, and the commands
// that need a knowledge base disabled.
void tst_MainWindow::startUp()
{
    MF &mf = *rig->window;
    QCOMPARE(mf.objectName(), u"MF"_s);
    QCOMPARE(mf.windowTitle(), u"Orvik"_s);
    // InputMode 2 is the dialog layout and 1 the command line, as the rows of layouts_data() pair
    // them.
    QCOMPARE(rig->es.InputMode, 2);
    QCOMPARE(mf.varPos(), 1);
    QVERIFY(rig->action(u"Mdiagmode"_s)->isChecked());
    QVERIFY(!rig->action(u"Mstrmode"_s)->isChecked());
    for (const QString &name : { u"Medit"_s, u"Mconsult"_s, u"Mbuild"_s, u"Mcheck"_s, u"Mwhy"_s,
                                 u"Manswers"_s, u"Mcases"_s, u"Mreport"_s, u"Mprint"_s })
        QVERIFY2(!rig->action(name)->isEnabled(), qPrintable(name));
    // A menu in the menu bar is enabled or disabled through its menuAction(), so that is the
    // object to ask.
    QVERIFY(!rig->child<QMenu>(u"Mservice"_s)->menuAction()->isEnabled());
    // Without a knowledge base the analyses' keys open nothing either.
    for (const Qt::Key key : { Qt::Key_K, Qt::Key_W, Qt::Key_R, Qt::Key_T, Qt::Key_P })
        rig->ctrl(key);
    // These accessors return null while the window in question does not exist, so the keys above
    // must have created nothing.
    QVERIFY(!mf.checkWindow() && !mf.whyWindow() && !mf.allAnswersWindow() && !mf.casesWindow());
    // The frames take turns: fr_2 belongs to the dialog layout and fr_1 to the command line.
    QVERIFY(rig->child<QGroupBox>(u"fr_2"_s)->isVisible());
    QVERIFY(!rig->child<QGroupBox>(u"fr_1"_s)->isVisible());
    QCOMPARE(rig->child<QLabel>(u"l_explain"_s)->text(),
             u"В меню \"Файл\" выберите пункт \"Проконсультироваться\"."_s);
    QCOMPARE(mf.conclusionsText(), QString());
    QCOMPARE(rig->child<QLabel>(u"l_count"_s)->text(), QString());
    for (const QString &name : { u"Op1"_s, u"Op2"_s, u"Op3"_s }) {
        QCOMPARE(rig->child<QRadioButton>(name)->text(), QString());
        QVERIFY(!rig->child<QRadioButton>(name)->isChecked());
    }
    QCOMPARE(rig->child<QAbstractButton>(u"btn_prev"_s)->text(), u"Предыдущая переманная"_s);
    QCOMPARE(rig->child<QAbstractButton>(u"btn_next"_s)->text(), u"Следующая переменная"_s);
    QVERIFY(!mf.windowIcon().isNull());
    // The file dialog starts in the program's folder.
    rig->prompts.answerFile(QString());
    // The scripted answer has to be queued before the command runs, because the dialog is asked
    // for and answered inside trigger(). The prompt records its start folder as text and its file
    // filter as extra.
    rig->action(u"Mloadelse"_s)->trigger();
    QCOMPARE(rig->prompts.asked.size(), 1);
    QCOMPARE(rig->prompts.asked.front().text, rig->folder.path());
    QCOMPARE(rig->prompts.asked.front().extra, u"*.exs"_s);
}

void tst_MainWindow::menus()
{
    // Every menu and item in its order: name, caption as shown, its underlined letter, shortcut.
    // No title or item used to have a letter, so the menus could not be reached by keyboard.
    QStringList shown;
    // mnemonic() returns Alt plus the letter as one combined value. The mask drops the modifier
    // bits and keeps the character, so "&Файл" becomes "[Ф]"; a caption without a letter gives
    // "[]".
    const auto letter = [](const QString &caption) {
        const QKeySequence mnemonic = QKeySequence::mnemonic(caption);
        return mnemonic.isEmpty() ? u"[]"_s
                                  : u"["_s + QChar(mnemonic[0].toCombined() & 0xffff) + u"]"_s;
    };
    for (QAction *menuAction : rig->window->menuBar()->actions()) {
        QMenu *menu = menuAction->menu();
        shown << menu->objectName() + u" "_s + WithoutMnemonic(menu->title()) + u" "_s
                + letter(menu->title());
        // Collected anew for each menu, since a letter has to be unique only among its neighbours:
        // П appears in both Файл and Сервис. A repeated letter makes the set below smaller than
        // the list, and so do two items without any letter.
        QStringList letters;
        for (QAction *item : menu->actions()) {
            // Separators have no caption or letter. They are listed with a dash and left out of
            // the uniqueness check.
            if (item->isSeparator()) {
                shown << u"  "_s + item->objectName() + u" -"_s;
                continue;
            }
            // toString() gives the portable spelling of a key, whatever the language. An item
            // without a shortcut leaves a space at the end of its line, which the expected lines
            // for Mreport and Mabout keep.
            shown << u"  "_s + item->objectName() + u" "_s + WithoutMnemonic(item->text()) + u" "_s
                    + letter(item->text()) + u" "_s + item->shortcut().toString();
            letters << letter(item->text());
        }
        // Each letter chooses one item of its menu.
        QCOMPARE(QSet<QString>(letters.begin(), letters.end()).size(), letters.size());
    }
    // clang-format off
    const QStringList expected {
        u"Mfile Файл [Ф]"_s,
        u"  Mcreatesession Создать сессию (Новая ЭС) [С] Ctrl+N"_s,
        u"  MloadSession Загрузить сессию из текущей директории [З] Ctrl+O"_s,
        u"  Mloadelse Загрузить сессию из другого места [Д] Ctrl+L"_s,
        u"  Msep1 -"_s,
        u"  Mbuild Построить дерево целей [П] Ctrl+B"_s,
        u"  Medit Редактировать... [Р] Ctrl+E"_s,
        u"  Msep2 -"_s,
        u"  Mconsult Проконсультироваться [К] Ctrl+C"_s,
        u"  Mexit Выход [В] Ctrl+X"_s,
        u"Mmode Режим [Р]"_s,
        u"  Mstrmode Режим командной строки [К] Ctrl+F1"_s,
        u"  Mdiagmode Режим диалога [Д] Ctrl+F2"_s,
        u"Mservice Сервис [С]"_s,
        u"  Mcheck Проверить базу знаний [П] Ctrl+K"_s,
        u"  Mwhy Почему такие выводы? [В] Ctrl+W"_s,
        u"  Mquestion Почему этот вопрос? [Э] Ctrl+Shift+W"_s,
        u"  Manswers Все ответы [О] Ctrl+R"_s,
        u"  Mcases Тестовые случаи… [Т] Ctrl+T"_s,
        u"  Msep3 -"_s,
        u"  Mreport Отчёт… [Ч] "_s,
        u"  Mprint Печать… [Е] Ctrl+P"_s,
        u"Mhelp Помощь [П]"_s,
        u"  Mcontents Справка [С] F1"_s,
        u"  Mabout О программе [О] "_s,
    };
    // clang-format on
    QCOMPARE(shown, expected);
}

void tst_MainWindow::menusByKeyboard_data()
{
    QTest::addColumn<QStringList>("keys"); // "Alt+Ф" and the like, a letter alone, F10, Right
    // Either two object names, the open menu and its chosen item, or a word for the result that
    // menusByKeyboard() has a branch for.
    QTest::addColumn<QString>("effect");

    // Alt+F used to type "f" into the conclusions box, and "О программе" was mouse-only.
    // clang-format off
    QTest::newRow("Alt+Ф opens Файл")       << QStringList { u"Alt+Ф"_s } << u"Mfile Mcreatesession"_s;
    QTest::newRow("Alt+Р opens Режим")      << QStringList { u"Alt+Р"_s } << u"Mmode Mstrmode"_s;
    QTest::newRow("F10 opens Файл")         << QStringList { u"F10"_s } << u"Mfile Mcreatesession"_s;
    // F10 enters the menu bar at its first menu, and Right moves on to the next one with its first
    // item chosen.
    QTest::newRow("F10, Right: Режим")      << QStringList { u"F10"_s, u"Right"_s } << u"Mmode Mstrmode"_s;
    // П is also the letter of an item in two other menus, but together with Alt it goes to the
    // menu bar and opens Помощь.
    QTest::newRow("Alt+П, О: about box")    << QStringList { u"Alt+П"_s, u"О"_s } << u"about"_s;
    QTest::newRow("Alt+Р, К: command line") << QStringList { u"Alt+Р"_s, u"К"_s } << u"command line"_s;
    // F10 starts on Mcreatesession, Down moves to MloadSession and Enter runs it.
    QTest::newRow("F10, Down, Enter")       << QStringList { u"F10"_s, u"Down"_s, u"Return"_s } << u"load here"_s;
    // clang-format on
}

void tst_MainWindow::menusByKeyboard()
{
    QFETCH(QStringList, keys);
    QFETCH(QString, effect);

    // From the conclusions box, which takes typed letters: a menu's letter types nothing.
    auto *box = rig->child<QPlainTextEdit>(u"l_answer"_s);
    box->setFocus();
    for (const QString &key : keys) {
        // Looked up again for every key: once a menu is open its popup has to receive the next
        // one, as on a real desktop. Before that the key goes to the widget with the focus.
        QWidget *target = QApplication::activePopupWidget();
        if (!target)
            target = QApplication::focusWidget();
        QVERIFY(target);
        const bool alt = key.startsWith(u"Alt+"_s);
        // "Alt+" is four characters long, so "Alt+Ф" leaves "Ф". What remains is a single letter
        // or the name of a key such as "Return".
        const QString name = alt ? key.mid(4) : key;
        if (name.size() == 1) {
            // Qt uses the Unicode value of the capital letter as key code for letters like these,
            // so no named constant is needed. The text sent along is in lower case, as typed
            // without Shift.
            QTest::sendKeyEvent(QTest::Click, target, Qt::Key(name.at(0).unicode()), name.toLower(),
                                alt ? Qt::AltModifier : Qt::NoModifier);
        } else {
            // Names such as "F10" or "Down" are parsed by QKeySequence, and key() takes the bare
            // key from the result.
            const QKeySequence sequence(name);
            QTest::keyClick(target, sequence[0].key());
        }
    }
    if (effect == u"about"_s) {
        QVERIFY(rig->window->aboutWindow());
        rig->window->aboutWindow()->close();
    } else if (effect == u"command line"_s) {
        QCOMPARE(rig->es.InputMode, 1);
    } else if (effect == u"load here"_s) {
        // No session in the folder: the load finds nothing and changes nothing.
        QVERIFY(!QApplication::activePopupWidget());
        // A loaded session would add its name to the title, as in "Orvik (Проба).", so the bare
        // title proves that nothing was loaded.
        QCOMPARE(rig->window->windowTitle(), u"Orvik"_s);
    } else {
        // The menu is open with its first item chosen.
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        QVERIFY(menu);
        // With no item chosen the second name is empty, which shows up as a readable mismatch with
        // the expected text.
        QCOMPARE(menu->objectName() + u" "_s
                     + (menu->activeAction() ? menu->activeAction()->objectName() : QString()),
                 effect);
        // The popup is closed by hand because an open menu would keep receiving the keys.
        menu->close();
    }
    // Holds for every row: neither the Alt letters nor the plain ones may end up as text in the
    // box that had the focus.
    QCOMPARE(rig->window->conclusionsText(), QString());
}

void tst_MainWindow::fixedWindow()
{
    MF &mf = *rig->window;
    QCOMPARE(mf.minimumSize(), mf.maximumSize());
    QCOMPARE(mf.width(), 674); // 10110 twips at 15 twips per pixel
    const Qt::WindowFlags flags = mf.windowFlags();
    QVERIFY(flags & Qt::WindowMinimizeButtonHint);
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    // Controls at their designed places, in pixels at 15 twips per pixel.
    QCOMPARE(rig->child<QWidget>(u"l_answer"_s)->geometry(), QRect(8, 20, 657, 169));
    // geometry() is relative to the parent widget. The right edges agree: 508 + 157 and 8 + 657
    // both come to 665.
    QCOMPARE(rig->child<QWidget>(u"btn_next"_s)->geometry(), QRect(508, 172, 157, 25));
    QCOMPARE(rig->child<QWidget>(u"Op3"_s)->geometry(), QRect(8, 144, 657, 21));
    QCOMPARE(rig->child<QWidget>(u"fr_1"_s)->geometry(), QRect(-4, 0, 673, 65));
    // At 96 dots per inch this is a whole number of pixels: 9.75 * 96 / 72 = 13.
    QCOMPARE(rig->child<QWidget>(u"l_answer"_s)->font().pointSizeF(), 9.75);
    QCOMPARE(rig->child<QWidget>(u"l_answer"_s)->font().families().front(), u"Arial"_s);
    QVERIFY(rig->child<QWidget>(u"l_explain"_s)->font().bold());
    QCOMPARE(rig->child<QWidget>(u"l_explain"_s)->palette().color(QPalette::Window),
             QColor(192, 192, 192));
    QCOMPARE(mf.centralWidget()->palette().color(QPalette::Window), QColor(224, 224, 224));
}

void tst_MainWindow::layouts_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("shownFrame");
    QTest::addColumn<QString>("hiddenFrame");
    QTest::addColumn<int>("answerTop");
    QTest::addColumn<float>("heightTwips");

    // The answer frame starts ten pixels below the shown one, and fr_1 is 65 high, so 65 + 10 =
    // 75. The window takes 5025 / 15 = 335 pixels.
    QTest::newRow("command line") << u"Mstrmode"_s << 1 << u"fr_1"_s << u"fr_2"_s << 75 << 5025.0f;
    // 7125 / 15 = 475 pixels, 140 more than the command line layout. That is just the difference
    // between the two upper frames, 205 and 65.
    QTest::newRow("dialog") << u"Mdiagmode"_s << 2 << u"fr_2"_s << u"fr_1"_s << 215 << 7125.0f;
}

void tst_MainWindow::layouts()
{
    QFETCH(QString, command);
    QFETCH(int, mode);
    QFETCH(QString, shownFrame);
    QFETCH(QString, hiddenFrame);
    QFETCH(int, answerTop);
    QFETCH(float, heightTwips);

    MF &mf = *rig->window;
    // Taken in the dialog layout the window starts in. Coming back to that layout at the end must
    // give this very size, so any drift from switching would show.
    const QSize startSize = mf.size();
    // Chosen twice: a second choice of the active layout changes nothing.
    for (int time = 0; time < 2; ++time) {
        // The second round triggers an item that is already checked. It must stay checked,
        // although a plain checkable action would switch itself off.
        rig->action(command)->trigger();
        QCOMPARE(rig->es.InputMode, mode);
        QCOMPARE(rig->action(u"Mstrmode"_s)->isChecked(), mode == 1);
        QCOMPARE(rig->action(u"Mdiagmode"_s)->isChecked(), mode == 2);
        QVERIFY(rig->child<QWidget>(shownFrame)->isVisible());
        QVERIFY(!rig->child<QWidget>(hiddenFrame)->isVisible());
        QCOMPARE(rig->child<QWidget>(shownFrame)->y(), 0);
        QCOMPARE(rig->child<QWidget>(u"fr_3"_s)->y(), answerTop);
        QCOMPARE(mf.windowHeightTwips(), heightTwips);
        // The outer height in pixels, title bar and borders included.
        QCOMPARE(mf.frameGeometry().height(), qRound(heightTwips / 15));
    }
    rig->action(u"Mdiagmode"_s)->trigger();
    QCOMPARE(mf.size(), startSize);
}

// The first two columns are the pixel heights of the shown upper frame and of the answer frame.
// Every row has its answer top at shown + 10 and its height at (answer top + answer + 55) * twips
// per pixel.
void tst_MainWindow::layoutArithmetic_data()
{
    QTest::addColumn<int>("shown");
    QTest::addColumn<int>("answer");
    QTest::addColumn<float>("twipsPerPixel");
    QTest::addColumn<int>("answerTop");
    QTest::addColumn<float>("heightTwips");

    // Top 205 + 10 = 215, then (215 + 205 + 55) * 15 = 7125.
    QTest::newRow("dialog at 96 dpi") << 205 << 205 << 15.0f << 215 << 7125.0f;
    // Top 65 + 10 = 75, then (75 + 205 + 55) * 15 = 5025. At 10 twips per pixel the same steps
    // give 108 and (108 + 308 + 55) * 10 = 4710.
    QTest::newRow("command line at 96 dpi") << 65 << 205 << 15.0f << 75 << 5025.0f;
    // 120 dpi: the frames are designed in twips, so they are higher in pixels.
    QTest::newRow("dialog at 120 dpi") << 256 << 256 << 12.0f << 266 << 6924.0f;
    // 144 dpi: 10 twips per pixel.
    QTest::newRow("command line at 144 dpi") << 98 << 308 << 10.0f << 108 << 4710.0f;
}

void tst_MainWindow::layoutArithmetic()
{
    QFETCH(int, shown);
    QFETCH(int, answer);
    QFETCH(float, twipsPerPixel);
    QFETCH(int, answerTop);
    QFETCH(float, heightTwips);

    // The calculation takes plain numbers and no window, so densities other than that of the test
    // screen can be covered here.
    const MainLayout layout = ComputeMainLayout(shown, answer, twipsPerPixel);
    QCOMPARE(layout.shownFrameTop, 0);
    QCOMPARE(layout.answerFrameTop, answerTop);
    QCOMPARE(layout.windowHeightTwips, heightTwips);
}

void tst_MainWindow::shortcuts_data()
{
    QTest::addColumn<int>("key");
    // Picks the branch of shortcuts() that checks the result. A word without a branch of its own
    // falls through to the last one and is taken for the cases window, so a new effect needs a new
    // branch there.
    QTest::addColumn<QString>("effect");

    QTest::newRow("Ctrl+N") << int(Qt::Key_N) << u"create"_s;
    QTest::newRow("Ctrl+O") << int(Qt::Key_O) << u"load here"_s;
    QTest::newRow("Ctrl+L") << int(Qt::Key_L) << u"load elsewhere"_s;
    QTest::newRow("Ctrl+B") << int(Qt::Key_B) << u"tree"_s;
    QTest::newRow("Ctrl+E") << int(Qt::Key_E) << u"editor"_s;
    QTest::newRow("Ctrl+C") << int(Qt::Key_C) << u"consult"_s;
    QTest::newRow("Ctrl+X") << int(Qt::Key_X) << u"exit"_s;
    QTest::newRow("Ctrl+F1") << int(Qt::Key_F1) << u"command line"_s;
    QTest::newRow("Ctrl+F2") << int(Qt::Key_F2) << u"dialog"_s;
    QTest::newRow("Ctrl+K") << int(Qt::Key_K) << u"check"_s;
    QTest::newRow("Ctrl+W") << int(Qt::Key_W) << u"why"_s;
    QTest::newRow("Ctrl+R") << int(Qt::Key_R) << u"all answers"_s;
    QTest::newRow("Ctrl+T") << int(Qt::Key_T) << u"cases"_s;
}

void tst_MainWindow::shortcuts()
{
    QFETCH(int, key);
    QFETCH(QString, effect);

    // The session items need a session: load one first (the file's own consultation starts).
    FillSmallBase(rig->es);
    // Puts the base on disk as the only session in the rig's folder, which is the file Ctrl+O is
    // to find.
    QVERIFY(SaveSession(rig->es, rig->path(u"small.exs"_s)).ok);
    // Memory is emptied after saving, so whatever the window shows later must have come from the
    // file.
    rig->es = ES();
    // The Ctrl+O row has to begin without a session, since the loading itself is what it tests.
    if (effect != u"load here"_s) {
        rig->prompts.answerFile(rig->path(u"small.exs"_s));
        rig->action(u"Mloadelse"_s)->trigger();
        QVERIFY(rig->prompts.errors.isEmpty());
        rig->click(u"btn_next"_s); // position 2, so a consultation shows something new
        // The step to position 2 has already filled the counter. Once it is cleared, only the key
        // under test can write it again.
        rig->child<QLabel>(u"l_count"_s)->clear();
        // Forgets the dialog used for loading, so the counts below cover only the questions the
        // key brings up.
        rig->prompts.asked.clear();
    }
    // Answers are prepared just for the keys that open a prompt, and before the key is pressed.
    if (effect == u"create"_s)
        rig->prompts.answerText(u"Новая"_s);
    if (effect == u"load elsewhere"_s)
        rig->prompts.answerFile(QString());
    // The dialog layout is active from the start, so the row first leaves it; otherwise Ctrl+F2
    // would have nothing to change.
    if (effect == u"dialog"_s)
        rig->action(u"Mstrmode"_s)->trigger();

    rig->ctrl(Qt::Key(key));

    MF &mf = *rig->window;
    if (effect == u"create"_s) {
        QCOMPARE(rig->prompts.asked.size(), 1);
        // Creating a session leads straight into the editor.
        QVERIFY(mf.editorWindow());
        mf.editorWindow()->close();
    } else if (effect == u"load here"_s) {
        QCOMPARE(mf.windowTitle(), u"Orvik (Проба)."_s);
    } else if (effect == u"load elsewhere"_s) {
        QCOMPARE(rig->prompts.asked.size(), 1);
        QCOMPARE(rig->prompts.asked.front().kind, ScriptedPrompts::Kind::File);
    } else if (effect == u"tree"_s) {
        QVERIFY(mf.treeWindow() && mf.treeWindow()->isVisible());
    } else if (effect == u"editor"_s) {
        QVERIFY(mf.editorWindow() && mf.editorWindow()->isVisible());
        mf.editorWindow()->close();
    } else if (effect == u"consult"_s) {
        // Position 2 of the base's two variables: the consultation was shown again where the user
        // stood and did not start over.
        QCOMPARE(rig->child<QLabel>(u"l_count"_s)->text(), u" 2 из  2"_s);
    } else if (effect == u"exit"_s) {
        QVERIFY(!mf.isVisible());
    } else if (effect == u"command line"_s) {
        QCOMPARE(rig->es.InputMode, 1);
    } else if (effect == u"dialog"_s) {
        QCOMPARE(rig->es.InputMode, 2);
    } else {
        // The four analysis windows have different classes, so each is cast to QWidget to give the
        // conditional a single type.
        QWidget *opened = effect == u"check"_s ? static_cast<QWidget *>(mf.checkWindow())
            : effect == u"why"_s               ? static_cast<QWidget *>(mf.whyWindow())
            : effect == u"all answers"_s       ? static_cast<QWidget *>(mf.allAnswersWindow())
                                               : static_cast<QWidget *>(mf.casesWindow());
        QVERIFY(opened && opened->isVisible());
        opened->close();
    }
}

void tst_MainWindow::menuKeysWinOverTextBoxes()
{
    // Ctrl+C in the conclusions box and Ctrl+X in the query box are the menu's keys, not copy
    // and cut.
    FillSmallBase(rig->es);
    QVERIFY(rig->loadAsUser());
    // Emptied so that a counter seen afterwards can only come from the menu command. A copy made
    // by the text box would leave it blank.
    rig->child<QLabel>(u"l_count"_s)->clear();
    rig->child<QWidget>(u"l_answer"_s)->setFocus();
    rig->ctrl(Qt::Key_C);
    QCOMPARE(rig->child<QLabel>(u"l_count"_s)->text(), u" 1 из  2"_s);

    // The query box belongs to the command line layout, which has to be on screen before the box
    // can take the focus.
    rig->action(u"Mstrmode"_s)->trigger();
    rig->child<QWidget>(u"txt_quer"_s)->setFocus();
    rig->ctrl(Qt::Key_X);
    QVERIFY(!rig->window->isVisible());
}

void tst_MainWindow::conclusionsBoxClearsOnClick()
{
    FillSmallBase(rig->es);
    QVERIFY(rig->loadAsUser());
    rig->click(u"Op1"_s);
    // The first step moves on to the size, which is left unanswered. The second goes past the last
    // variable and brings up the conclusions.
    rig->click(u"btn_next"_s);
    rig->click(u"btn_next"_s);
    // Conclude() is run on a copy, so working out the expected text cannot alter the session the
    // window is using.
    ES copy = rig->es;
    QCOMPARE(rig->window->conclusionsText(), Conclude(copy).text);
    QVERIFY(rig->window->conclusionsText().contains(u"\r\n 1. Красный цвет\r\n"_s));

    auto *box = rig->child<QPlainTextEdit>(u"l_answer"_s);
    // The text edit receives its mouse events through the viewport, so the click is sent there and
    // not to the box itself.
    QTest::mouseClick(box->viewport(), Qt::LeftButton, {}, QPoint(30, 30));
    QCOMPARE(rig->window->conclusionsText(), QString());
}

void tst_MainWindow::tabOrder_data()
{
    // The first control is also the last name in both lists, because each walk goes once round the
    // ring: from Op1 over btn_prev, btn_next and l_answer back to Op1.
    QTest::addColumn<QString>("layout");
    QTest::addColumn<int>("answer"); // the option chosen first, 0 for none
    QTest::addColumn<QStringList>("forward"); // from the first control, Tab after Tab
    QTest::addColumn<QStringList>("back"); // from there, Shift+Tab after Shift+Tab

    // The options are one stop, entered at the chosen one. Tab used to stay in the conclusions
    // box and type a tab character there.
    // clang-format off
    QTest::newRow("dialog layout") << u"Mdiagmode"_s << 0
        << QStringList { u"btn_prev"_s, u"btn_next"_s, u"l_answer"_s, u"Op1"_s }
        << QStringList { u"l_answer"_s, u"btn_next"_s, u"btn_prev"_s, u"Op1"_s };
    // With the second option chosen the ring is entered at Op2, and the other two options are no
    // stops.
    QTest::newRow("dialog layout, answered") << u"Mdiagmode"_s << 2
        << QStringList { u"btn_prev"_s, u"btn_next"_s, u"l_answer"_s, u"Op2"_s }
        << QStringList { u"l_answer"_s, u"btn_next"_s, u"btn_prev"_s, u"Op2"_s };
    QTest::newRow("command-line layout") << u"Mstrmode"_s << 0
        << QStringList { u"l_answer"_s, u"txt_quer"_s }
        << QStringList { u"l_answer"_s, u"txt_quer"_s };
    // clang-format on
}

void tst_MainWindow::tabOrder()
{
    QFETCH(QString, layout);
    QFETCH(int, answer);
    QFETCH(QStringList, forward);
    QFETCH(QStringList, back);

    FillSmallBase(rig->es);
    QVERIFY(rig->loadAsUser());
    // The option is chosen before the layout command, so the row also shows that choosing a layout
    // keeps the answer.
    if (answer > 0)
        rig->click(u"Op%1"_s.arg(answer));
    rig->action(layout)->trigger();
    // Starts on the last expected name, so that the first Tab lands on the first one.
    rig->child<QWidget>(forward.back())->setFocus();
    QCOMPARE(MainWindowRig::tabWalk(int(forward.size())), forward);
    // The forward walk ended where it began, so the backward walk can start from there without
    // setting the focus again.
    QCOMPARE(MainWindowRig::tabWalk(int(back.size()), true), back);
    QCOMPARE(rig->window->conclusionsText(), QString()); // no tab was typed into it
}

void tst_MainWindow::queryBoxChangesNothing()
{
    // The base is put into memory only and never loaded through the window, which is why the title
    // is still plain at the end.
    FillSmallBase(rig->es);
    rig->action(u"Mstrmode"_s)->trigger();
    const ES before = rig->es;
    auto *query = rig->child<QLineEdit>(u"txt_quer"_s);
    query->setFocus();
    QTest::keyClicks(query, u"red colour"_s);
    // Enter in the box must neither clear the query nor start a consultation.
    QTest::keyClick(query, Qt::Key_Return);
    QCOMPARE(query->text(), u"red colour"_s);
    QCOMPARE(rig->es.Answers, before.Answers);
    QCOMPARE(rig->es.VarList.count(), before.VarList.count());
    QCOMPARE(rig->window->conclusionsText(), QString());
    QCOMPARE(rig->window->windowTitle(), u"Orvik"_s);
}

void tst_MainWindow::windowsComeToFront()
{
    FillSmallBase(rig->es);
    QVERIFY(rig->loadAsUser());

    // A second choice of a command whose window is open brings that window, not a new one.
    MF &mf = *rig->window;
    // Each row pairs a command with a way to ask for its window. The lambdas capture nothing and
    // so convert to plain function pointers, and their return type turns the different window
    // classes into QWidget.
    const struct
    {
        QString command;
        QWidget *(*window)(const MF &);
    } commands[] = {
        { u"Mbuild"_s, [](const MF &m) -> QWidget * { return m.treeWindow(); } },
        { u"Medit"_s, [](const MF &m) -> QWidget * { return m.editorWindow(); } },
        { u"Mabout"_s, [](const MF &m) -> QWidget * { return m.aboutWindow(); } },
        { u"Mcheck"_s, [](const MF &m) -> QWidget * { return m.checkWindow(); } },
        { u"Mwhy"_s, [](const MF &m) -> QWidget * { return m.whyWindow(); } },
        { u"Manswers"_s, [](const MF &m) -> QWidget * { return m.allAnswersWindow(); } },
        { u"Mcases"_s, [](const MF &m) -> QWidget * { return m.casesWindow(); } },
    };
    for (const auto &command : commands) {
        rig->action(command.command)->trigger();
        // Held in a QPointer so that the same variable serves to compare the window now and to
        // notice its deletion later.
        QPointer<QWidget> first = command.window(mf);
        QVERIFY2(first && first->isVisible(), qPrintable(command.command));
        rig->action(command.command)->trigger();
        // Comparing addresses tells a window brought forward from a second one built in its place.
        QCOMPARE(command.window(mf), first.data());
        first->close();
        QTRY_VERIFY(!first); // closing discards the window; the next command builds it anew
        rig->action(command.command)->trigger();
        QVERIFY(command.window(mf) && command.window(mf)->isVisible());
        command.window(mf)->close();
    }
}

void tst_MainWindow::keysOfTheOtherWindows_data()
{
    QTest::addColumn<QString>("from"); // the command whose window has the focus
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("opens"); // the command whose window is open afterwards, or ""

    // The column is a plain int, so the modifier is converted here and turned back into
    // KeyboardModifiers where the key is sent.
    const int ctrl = int(Qt::ControlModifier);
    // Esc closed none of them, and the analyses' keys worked from the main window only.
    // clang-format off
    QTest::newRow("Esc, check")          << u"Mcheck"_s << int(Qt::Key_Escape) << 0 << QString();
    QTest::newRow("Esc, why")            << u"Mwhy"_s << int(Qt::Key_Escape) << 0 << QString();
    QTest::newRow("Esc, all answers")    << u"Manswers"_s << int(Qt::Key_Escape) << 0 << QString();
    QTest::newRow("Esc, cases")          << u"Mcases"_s << int(Qt::Key_Escape) << 0 << QString();
    QTest::newRow("Esc, goal tree")      << u"Mbuild"_s << int(Qt::Key_Escape) << 0 << QString();
    // In these four rows the key is pressed in one analysis window and must open another, while
    // the first stays open.
    QTest::newRow("Ctrl+K from answers") << u"Manswers"_s << int(Qt::Key_K) << ctrl << u"Mcheck"_s;
    QTest::newRow("Ctrl+W from cases")   << u"Mcases"_s << int(Qt::Key_W) << ctrl << u"Mwhy"_s;
    QTest::newRow("Ctrl+R from check")   << u"Mcheck"_s << int(Qt::Key_R) << ctrl << u"Manswers"_s;
    QTest::newRow("Ctrl+T from why")     << u"Mwhy"_s << int(Qt::Key_T) << ctrl << u"Mcases"_s;
    // clang-format on
}

void tst_MainWindow::keysOfTheOtherWindows()
{
    QFETCH(QString, from);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, opens);

    FillSmallBase(rig->es);
    QVERIFY(rig->loadAsUser());
    MF &mf = *rig->window;
    const auto window = [&mf](const QString &command) -> QWidget * {
        if (command == u"Mcheck"_s)
            return mf.checkWindow();
        if (command == u"Mwhy"_s)
            return mf.whyWindow();
        if (command == u"Manswers"_s)
            return mf.allAnswersWindow();
        if (command == u"Mcases"_s)
            return mf.casesWindow();
        // The goal tree is the fallback, so a new command in the table needs its own case above.
        return mf.treeWindow();
    };
    rig->action(from)->trigger();
    QPointer<QWidget> first = window(from);
    QVERIFY(first);
    first->activateWindow();
    // Not qWaitForWindowActive: it takes a window that belongs to the active one for active.
    QTRY_COMPARE(QApplication::activeWindow(), first.data());
    // The key goes to the focused control inside the window, as it would from a keyboard. The
    // window itself stands in when nothing has the focus.
    QWidget *focused = QApplication::focusWidget();
    QTest::keyClick(focused ? focused : first.data(), Qt::Key(key),
                    Qt::KeyboardModifiers(modifiers));
    if (opens.isEmpty()) {
        // The window is deleted from the event loop after closing, so the check is repeated until
        // the pointer turns null.
        QTRY_VERIFY(!first);
        return;
    }
    QWidget *opened = window(opens);
    QVERIFY(opened && opened->isVisible());
    // Opening another analysis must not close the window the key came from.
    QVERIFY(first && first->isVisible());
    opened->close();
    first->close();
}

void tst_MainWindow::closingClosesEverything()
{
    FillSmallBase(rig->es);
    const QString path = rig->path(u"base.exs"_s);
    QVERIFY(rig->loadAsUser());
    rig->action(u"Mbuild"_s)->trigger();
    rig->action(u"Medit"_s)->trigger();
    rig->action(u"Mabout"_s)->trigger();
    for (const QString &item : { u"Mcheck"_s, u"Mwhy"_s, u"Manswers"_s, u"Mcases"_s }) {
        QVERIFY2(rig->action(item)->isEnabled(), qPrintable(item));
        rig->action(item)->trigger();
    }
    // The pointers are taken while the windows are open. A null pointer afterwards then means
    // deleted, not never created.
    QPointer<QWidget> tree = rig->window->treeWindow();
    QPointer<QWidget> editor = rig->window->editorWindow();
    QPointer<QWidget> about = rig->window->aboutWindow();
    // Kept as a list so that the analysis windows can be checked in one loop after the main window
    // has closed.
    const QList<QPointer<QWidget>> analyses { rig->window->checkWindow(), rig->window->whyWindow(),
                                              rig->window->allAnswersWindow(),
                                              rig->window->casesWindow() };

    // What the editor holds is written on its way out.
    AddVar(rig->es.VarList, u"новая"_s, u"01.да"_s, u"02.нет"_s, QString());
    // The variable added just before exists only in memory at this point. Closing the main window
    // has to close the editor, and that is what writes it to the file.
    rig->window->close();
    QVERIFY(!rig->window->isVisible());
    QTRY_VERIFY(!tree && !editor && !about);
    for (const QPointer<QWidget> &analysis : analyses)
        QTRY_VERIFY(!analysis);
    ES reread;
    QVERIFY(LoadSession(reread, path).ok);
    // The two variables of the small base plus the added one, read back from disk into a separate
    // ES.
    QCOMPARE(reread.VarList.count(), 3);
    // Asked again after the waits above, when the other windows have been deleted: none of that
    // may bring the main window back.
    QVERIFY(!rig->window->isVisible());
}

void tst_MainWindow::editorThatCannotSaveKeepsTheKnowledgeBase()
{
    // The session's folder disappears while the editor is open, so the editor's closing cannot
    // write it: a create or a load must not then replace the only copy of the work.
    FillSmallBase(rig->es);
    QVERIFY(QDir(rig->folder.path()).mkdir(u"gone"_s));
    QVERIFY(rig->loadAsUser(u"gone/base.exs"_s));
    // Lies outside the folder that will vanish, so the load has a good file to go to and only the
    // failed saving can stop it.
    QVERIFY(SaveSession(rig->es, rig->path(u"other.exs"_s)).ok);
    // Added after both files were written, so three variables mark the work in memory while either
    // file holds two.
    AddVar(rig->es.VarList, u"новая"_s, u"01.да"_s, u"02.нет"_s, QString());

    const struct
    {
        QString command;
        // Queues the answer that the command's prompt will need. The folder is passed in because a
        // function pointer cannot capture the rig.
        void (*prepare)(ScriptedPrompts &, const QString &folder);
    } commands[] = {
        { u"Mcreatesession"_s,
          [](ScriptedPrompts &p, const QString &) { p.answerText(u"Новая"_s); } },
        { u"Mloadelse"_s,
          [](ScriptedPrompts &p, const QString &folder) {
              p.answerFile(folder + u"/other.exs"_s);
          } },
    };
    for (const auto &command : commands) {
        // The editor is opened while its folder is still there. In the second round it may still
        // be open from the first, in which case the command brings it forward.
        rig->action(u"Medit"_s)->trigger();
        QVERIFY(rig->window->editorWindow());
        // Also succeeds in the second round, when the folder is already gone, as Qt treats a
        // directory that does not exist as removed.
        QVERIFY(QDir(rig->path(u"gone"_s)).removeRecursively());
        // Each round counts its own messages, so the one from the round before is dropped.
        rig->prompts.errors.clear();
        command.prepare(rig->prompts, rig->folder.path());
        rig->action(command.command)->trigger();
        QCOMPARE(rig->prompts.errors.size(), 1);
        QVERIFY2(rig->prompts.errors.front().contains(u"base.exs"_s),
                 qPrintable(rig->prompts.errors.front()));
        // Count, path and title together show that the session in memory was neither replaced nor
        // emptied by the refused command.
        QCOMPARE(rig->es.VarList.count(), 3);
        QCOMPARE(rig->es.SessionPath, rig->path(u"gone/base.exs"_s));
        QCOMPARE(rig->window->windowTitle(), u"Orvik (Проба)."_s);
        // The create command has to stop before it writes the new session's file. In the second
        // round this simply still holds.
        QVERIFY(!QFile::exists(rig->path(u"Новая.exs"_s)));
    }
    // Once the folder is back, the next closing of the editor writes everything.
    QVERIFY(QDir(rig->folder.path()).mkdir(u"gone"_s));
    rig->action(u"Medit"_s)->trigger();
    rig->window->editorWindow()->close();
    ES reread;
    QVERIFY(LoadSession(reread, rig->path(u"gone/base.exs"_s)).ok);
    // The variable that could not be written earlier is now in the file, so the failed attempts
    // lost nothing.
    QCOMPARE(reread.VarList.count(), 3);
}

// Loading the session that the open editor belongs to used to read the file before the editor
// wrote its changes into it, so the changes were lost from memory and then from the file.
void tst_MainWindow::reloadingTheEditedSessionKeepsTheEdits()
{
    FillSmallBase(rig->es);
    QVERIFY(rig->loadAsUser());
    rig->action(u"Medit"_s)->trigger();
    AddVar(rig->es.VarList, u"новая"_s, u"01.да"_s, u"02.нет"_s, QString());
    // The file chosen is the one the open editor belongs to. On disk it still has two variables,
    // and the third is only in memory.
    rig->prompts.answerFile(rig->path(u"base.exs"_s));
    rig->action(u"Mloadelse"_s)->trigger();
    QVERIFY(rig->prompts.errors.isEmpty());
    // Three variables mean that the editor wrote the file before the load read it; the other order
    // would give two.
    QCOMPARE(rig->es.VarList.count(), 3);
    // VarList counts from one, so at(3) is the last of the three.
    QCOMPARE(rig->es.VarList.at(3).VarName(), u"новая"_s);
    QVERIFY(!rig->window->editorWindow());
}

void tst_MainWindow::exitClosesTheWindow()
{
    // Runs the menu item itself; its key, Ctrl+X, is tried in shortcuts().
    rig->action(u"Mexit"_s)->trigger();
    QVERIFY(!rig->window->isVisible());
}

QTEST_MAIN(tst_MainWindow)
#include "tst_mainwindow.moc"
