// SPDX-License-Identifier: MIT
// The goal tree window as a user meets it: opened from the main window's menu on a loaded
// session, read-only, closed by its bar.
#include "CarBase.h"
#include "FolderFiles.h"
#include "MainWindowRig.h"
#include "analysis/GoalTree.h"
#include "goaltree/Fview.h"
#include "session/SessionFile.h"
#include "toolkit/LongText.h"
#include "toolkit/Twips.h"

#include <QAction>
#include <QFontMetrics>
#include <QImage>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleFactory>
#include <QTreeWidget>

using namespace Qt::StringLiterals;
using namespace orvik;

namespace {

// The tree as text, one line per node in display order: indentation by depth, the text between
// bars (NUL shown as ␀), then its marks: the foreground colour when one is set, "open" when
// expanded, "sel" when selected, "cur" when current, "tip" when it has a tooltip, "listed" on
// the background of a rule the consultation lists. A closed node's children are made when it is
// first opened: it is opened and closed again to show them.
void Render(QTreeWidget &tree, QTreeWidgetItem *item, int depth, QStringList &lines)
{
    QString text = item->text(0);
    text.replace(QChar(u'\0'), QChar(u'␀'));
    QString line = QString(2 * qsizetype(depth), u' ') + u'|' + text + u'|';
    const QVariant foreground = item->data(0, Qt::ForegroundRole);
    if (foreground.isValid()) {
        const QColor colour = foreground.value<QBrush>().color();
        line += u" rgb(%1,%2,%3)"_s.arg(colour.red()).arg(colour.green()).arg(colour.blue());
    }
    if (item->isExpanded())
        line += u" open"_s;
    if (item->isSelected())
        line += u" sel"_s;
    if (tree.currentItem() == item)
        line += u" cur"_s;
    if (!item->toolTip(0).isEmpty())
        line += u" tip"_s;
    if (item->data(0, Qt::BackgroundRole).isValid())
        line += u" listed"_s;
    lines << line;
    if (!item->isExpanded() && item->childIndicatorPolicy() == QTreeWidgetItem::ShowIndicator) {
        item->setExpanded(true);
        item->setExpanded(false);
    }
    for (int i = 0; i < item->childCount(); ++i)
        Render(tree, item->child(i), depth + 1, lines);
}

QStringList Outline(QTreeWidget &tree)
{
    QStringList lines;
    for (int i = 0; i < tree.topLevelItemCount(); ++i)
        Render(tree, tree.topLevelItem(i), 0, lines);
    return lines;
}

// The goal line as the window shows it: all 50 characters of the goal text.
QString GoalLine(const QString &goal)
{
    return u"|Цель: "_s + FixedText(goal).text() + u"| rgb(100,0,0) open"_s;
}

const QString EndLine = u"  || sel cur"_s;

using Rules = QList<QStringList>; // each: name, parent, condition

void AddRules(ES &es, const Rules &rules)
{
    for (const QStringList &rule : rules)
        AddRule(es.RuleList, rule.at(0), rule.at(2), u"пояснение"_s, rule.at(1));
}

// A rule whose condition tests variable: the rows about the shape of the tree.
QStringList R(const QString &name, const QString &parent, const QString &variable = u"x"_s)
{
    return { name, parent, u"("_s + variable + u")  =  (да)  [1]"_s };
}

} // namespace

class tst_Fview : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void tree_data();
    void tree();
    void longNamesShowCut();
    void misplacedRulesSayHowToMend();
    void window();
    void opensAtTheTop_data();
    void opensAtTheTop();
    void keyboard();
    void openingAgainBringsTheSameTree();
    void followsEdits();
    void marksTheListedRules();
    void largeTreeComesFromItsThread();
    void doubleClickOpensTheEditor_data();
    void doubleClickOpensTheEditor();
    void savesPicture();
    void closeBarClosesTheWindow();
    void changesNothing();

private:
    // Loads the knowledge base built in rig->es as a user does and opens the tree from the menu.
    Fview *openTree();

    std::unique_ptr<MainWindowRig> rig;
};

void tst_Fview::init()
{
    rig = std::make_unique<MainWindowRig>();
    QVERIFY(rig->folder.isValid());
    QVERIFY(rig->start());
}

void tst_Fview::cleanup()
{
    const QString problems = MainWindowRig::finish(rig);
    QVERIFY2(problems.isEmpty(), qPrintable(problems));
}

Fview *tst_Fview::openTree()
{
    if (!rig->loadAsUser())
        return nullptr;
    rig->action(u"Mbuild"_s)->trigger();
    Fview *view = rig->window->treeWindow();
    return view && view->isVisible() ? view : nullptr;
}

void tst_Fview::tree_data()
{
    QTest::addColumn<QString>("goal"); // null: never entered
    QTest::addColumn<Rules>("rules");
    QTest::addColumn<QStringList>("expected");

    const QString goal = u"Неисправность"_s;
    const QString g = GoalLine(goal);
    // clang-format off
    QTest::newRow("no rules") << goal << Rules {} << QStringList { g, EndLine };
    QTest::newRow("goal never entered")
        << QString() << Rules {}
        << QStringList { u"|Цель: | rgb(100,0,0) open"_s, EndLine };
    QTest::newRow("goal keeps its trailing blanks")
        << u"  Поломка"_s << Rules {}
        << QStringList { u"|Цель:   Поломка"_s + QString(41, u' ') + u"| rgb(100,0,0) open"_s,
                         EndLine };
    QTest::newRow("child after its parent's condition")
        << goal << Rules { R(u"Р1"_s, u"нет"_s, u"цвет"_s), R(u"Р2"_s, u"Р1"_s, u"размер"_s),
                           R(u"Р3"_s, u"нет"_s, u"вес"_s) }
        << QStringList { g,
                         u"  |Правило: Р1|"_s,
                         u"    |- цвет| rgb(0,100,0)"_s,
                         u"    |Правило: Р2|"_s,
                         u"      |- размер| rgb(0,100,0)"_s,
                         u"  |Правило: Р3|"_s,
                         u"    |- вес| rgb(0,100,0)"_s,
                         EndLine };
    QTest::newRow("deeper levels in stored order, closed")
        << goal << Rules { R(u"А"_s, u"нет"_s), R(u"Б"_s, u"А"_s), R(u"В"_s, u"Б"_s),
                           R(u"Г"_s, u"А"_s), R(u"Д"_s, u"В"_s) }
        << QStringList { g,
                         u"  |Правило: А|"_s,
                         u"    |- x| rgb(0,100,0)"_s,
                         u"    |Правило: Б|"_s,
                         u"      |- x| rgb(0,100,0)"_s,
                         u"      |Правило: В|"_s,
                         u"        |- x| rgb(0,100,0)"_s,
                         u"        |Правило: Д|"_s,
                         u"          |- x| rgb(0,100,0)"_s,
                         u"    |Правило: Г|"_s,
                         u"      |- x| rgb(0,100,0)"_s,
                         EndLine };
    QTest::newRow("parent Goal is the goal")
        << goal << Rules { R(u"А"_s, u"Goal"_s), R(u"Б"_s, u"нет"_s) }
        << QStringList { g,
                         u"  |Правило: А|"_s,
                         u"    |- x| rgb(0,100,0)"_s,
                         u"  |Правило: Б|"_s,
                         u"    |- x| rgb(0,100,0)"_s,
                         EndLine };
    QTest::newRow("conditions as RuleVar reads them")
        << goal << Rules { { u"А"_s, u"нет"_s, u"(переменная)  =  (значение)  [0]"_s },
                           { u"Б"_s, u"нет"_s, QString() },
                           { u"В"_s, u"нет"_s, u"цвет  =  (красный)  [1]"_s },
                           { u"Г"_s, u"нет"_s, u"(без конца"_s } }
        << QStringList { g,
                         u"  |Правило: А|"_s,
                         u"    |- переменная| rgb(0,100,0)"_s,
                         u"  |Правило: Б|"_s,
                         u"    |- | rgb(0,100,0)"_s,
                         u"  |Правило: В|"_s,
                         u"    |- красный| rgb(0,100,0)"_s,
                         u"  |Правило: Г|"_s,
                         u"    |- без конца| rgb(0,100,0)"_s,
                         EndLine };

    // Rules outside the key scheme: each is shown under the goal at its place, in red, with the
    // reason; the other rules stay where they belong.
    QTest::newRow("parent is a later rule")
        << goal << Rules { R(u"А"_s, u"Б"_s), R(u"Б"_s, u"нет"_s) }
        << QStringList { g,
                         u"  |Правило: А  (!) родитель «Б» не найден среди правил выше| "
                         u"rgb(255,0,0) tip"_s,
                         u"    |- x| rgb(0,100,0)"_s,
                         u"  |Правило: Б|"_s,
                         u"    |- x| rgb(0,100,0)"_s,
                         EndLine };
    QTest::newRow("parent deleted or typed, among deeper rules")
        << goal << Rules { R(u"А"_s, u"нет"_s), R(u"Б"_s, u"А"_s), R(u"В"_s, u"Удалённое"_s),
                           R(u"Г"_s, u"А"_s) }
        << QStringList { g,
                         u"  |Правило: А|"_s,
                         u"    |- x| rgb(0,100,0)"_s,
                         u"    |Правило: Б|"_s,
                         u"      |- x| rgb(0,100,0)"_s,
                         u"    |Правило: Г|"_s,
                         u"      |- x| rgb(0,100,0)"_s,
                         u"  |Правило: В  (!) родитель «Удалённое» не найден среди правил выше| "
                         u"rgb(255,0,0) tip"_s,
                         u"    |- x| rgb(0,100,0)"_s,
                         EndLine };
    QTest::newRow("\"нет\" is compared exactly")
        << goal << Rules { R(u"А"_s, u"Нет"_s), R(u"Б"_s, u"нет "_s) }
        << QStringList { g,
                         u"  |Правило: А  (!) родитель «Нет» не найден среди правил выше| "
                         u"rgb(255,0,0) tip"_s,
                         u"    |- x| rgb(0,100,0)"_s,
                         u"  |Правило: Б  (!) родитель «нет » не найден среди правил выше| "
                         u"rgb(255,0,0) tip"_s,
                         u"    |- x| rgb(0,100,0)"_s,
                         EndLine };
    QTest::newRow("empty parent")
        << goal << Rules { R(u"А"_s, QString()) }
        << QStringList { g,
                         u"  |Правило: А  (!) родитель «» не найден среди правил выше| "
                         u"rgb(255,0,0) tip"_s,
                         u"    |- x| rgb(0,100,0)"_s,
                         EndLine };
    QTest::newRow("its own parent, children still under it")
        << goal << Rules { R(u"А"_s, u"А"_s), R(u"Б"_s, u"А"_s) }
        << QStringList { g,
                         u"  |Правило: А  (!) родитель «А» не найден среди правил выше| "
                         u"rgb(255,0,0) tip"_s,
                         u"    |- x| rgb(0,100,0)"_s,
                         u"    |Правило: Б|"_s,
                         u"      |- x| rgb(0,100,0)"_s,
                         EndLine };
    QTest::newRow("empty name, named by no one")
        << goal << Rules { R(QString(), u"нет"_s), R(u"Б"_s, QString()) }
        << QStringList { g,
                         u"  |Правило:   (!) пустое имя правила| rgb(255,0,0) tip"_s,
                         u"    |- x| rgb(0,100,0)"_s,
                         u"  |Правило: Б  (!) родитель «» не найден среди правил выше| "
                         u"rgb(255,0,0) tip"_s,
                         u"    |- x| rgb(0,100,0)"_s,
                         EndLine };
    QTest::newRow("repeated name, children under the first")
        << goal << Rules { R(u"А"_s, u"нет"_s, u"первое"_s), R(u"А"_s, u"А"_s, u"второе"_s),
                           R(u"Б"_s, u"А"_s) }
        << QStringList { g,
                         u"  |Правило: А|"_s,
                         u"    |- первое| rgb(0,100,0)"_s,
                         u"    |Правило: Б|"_s,
                         u"      |- x| rgb(0,100,0)"_s,
                         u"  |Правило: А  (!) имя уже есть у правила выше| rgb(255,0,0) tip"_s,
                         u"    |- второе| rgb(0,100,0)"_s,
                         EndLine };
    QTest::newRow("name Goal, parent Goal still the goal")
        << goal << Rules { R(u"Goal"_s, u"нет"_s), R(u"Б"_s, u"Goal"_s) }
        << QStringList { g,
                         u"  |Правило: Goal  (!) имя «Goal» занято целью| rgb(255,0,0) tip"_s,
                         u"    |- x| rgb(0,100,0)"_s,
                         u"  |Правило: Б|"_s,
                         u"    |- x| rgb(0,100,0)"_s,
                         EndLine };
    QTest::newRow("two faults, name first")
        << goal << Rules { R(u"А"_s, u"нет"_s), R(u"А"_s, u"Б"_s), R(u"Goal"_s, u"Goal "_s) }
        << QStringList { g,
                         u"  |Правило: А|"_s,
                         u"    |- x| rgb(0,100,0)"_s,
                         u"  |Правило: А  (!) имя уже есть у правила выше; родитель «Б» не "
                         u"найден среди правил выше| rgb(255,0,0) tip"_s,
                         u"    |- x| rgb(0,100,0)"_s,
                         u"  |Правило: Goal  (!) имя «Goal» занято целью; родитель «Goal » не "
                         u"найден среди правил выше| rgb(255,0,0) tip"_s,
                         u"    |- x| rgb(0,100,0)"_s,
                         EndLine };
    // clang-format on
}

void tst_Fview::tree()
{
    QFETCH(QString, goal);
    QFETCH(Rules, rules);
    QFETCH(QStringList, expected);

    if (!goal.isNull())
        rig->es.GoalText.assign(goal);
    AddRules(rig->es, rules);
    Fview *view = openTree();
    QVERIFY(view);
    auto *tree = view->findChild<QTreeWidget *>(u"Tree"_s);
    QVERIFY(tree);
    QCOMPARE(Outline(*tree), expected);
    QCOMPARE(tree->topLevelItemCount(), 1);
    QCOMPARE(tree->selectedItems().size(), 1);
    view->close();
}

void tst_Fview::misplacedRulesSayHowToMend()
{
    AddRules(rig->es,
             { R(QString(), u"нет"_s), R(u"А"_s, u"нет"_s), R(u"А"_s, u"нет"_s),
               R(u"Goal"_s, u"нет"_s), R(u"Б"_s, u"В"_s), R(u"А"_s, u"В"_s) });
    Fview *view = openTree();
    QVERIFY(view);
    QTreeWidgetItem *goal = view->findChild<QTreeWidget *>(u"Tree"_s)->topLevelItem(0);
    QStringList tips;
    for (int i = 0; i < goal->childCount(); ++i)
        tips << goal->child(i)->toolTip(0);
    const QString name = u"Дайте правилу своё имя, которого нет у других правил."_s;
    const QString repeated = u"Дайте правилу своё имя: правила, выбравшие это имя родителем, "
                             u"стоят под первым правилом с ним."_s;
    const QString parent = u"Выберите родителя из списка правил, стоящих выше, или «нет»."_s;
    const QStringList expected {
        name,      QString(),
        repeated,  u"Дайте правилу другое имя: «Goal» — это имя цели."_s,
        parent,    repeated + u' ' + parent,
        QString(), // the end node
    };
    QCOMPARE(tips, expected);
    view->close();
}

void tst_Fview::window()
{
    AddRules(rig->es, { R(u"А"_s, u"нет"_s) });
    Fview *view = openTree();
    QVERIFY(view);
    QCOMPARE(view->objectName(), u"Fview"_s);
    QCOMPARE(view->windowTitle(), u"Дерево целей"_s);
    const Qt::WindowFlags flags = view->windowFlags();
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));

    const TwipsPerPixel scale = ScreenTwips(view);
    QCOMPARE(view->minimumSize(), view->maximumSize());
    QCOMPARE(view->size(), TwipsRect(0, 0, 7245, 5580, scale).size());
    auto *tree = view->findChild<QTreeWidget *>(u"Tree"_s);
    auto *finish = view->findChild<QPushButton *>(u"btn_fin"_s);
    QVERIFY(tree && finish);
    QCOMPARE(tree->geometry(), TwipsRect(60, 60, 7095, 5175, scale));
    QCOMPARE(finish->geometry(), TwipsRect(60, 5280, 7095, 255, scale));
    QVERIFY(view->rect().contains(tree->geometry()));
    QVERIFY(view->rect().contains(finish->geometry()));

    QCOMPARE(tree->font().families().front(), u"Arial"_s);
    QCOMPARE(tree->font().pointSizeF(), 8.25);
    QVERIFY(tree->font().bold());
    QVERIFY(tree->isHeaderHidden());
    QCOMPARE(tree->columnCount(), 1);
    QVERIFY(tree->rootIsDecorated());
    // The lines between the nodes come from the Windows style wherever Qt has it.
    if (QStyleFactory::keys().contains(u"Windows"_s, Qt::CaseInsensitive))
        QCOMPARE(tree->style()->name().toLower(), u"windows"_s);

    QCOMPARE(finish->text(), u"Закрыть"_s);
    QVERIFY2(finish->styleSheet().contains(u"background-color: rgb(255, 0, 0)"_s),
             qPrintable(finish->styleSheet()));
    view->close();
}

void tst_Fview::opensAtTheTop_data()
{
    QTest::addColumn<int>("rules");

    QTest::newRow("a few rules") << 3;
    QTest::newRow("more rules than the view shows") << 100;
    // It used to open scrolled to the bottom, with the goal's line cut short to the width of
    // the short rule lines there.
    QTest::newRow("thousands of rules") << 3000;
}

void tst_Fview::opensAtTheTop()
{
    QFETCH(int, rules);
    rig->es.GoalText.assign(u"Готов ли автомобиль к долгой поездке по трассе М4"_s);
    for (int i = 1; i <= rules; ++i)
        AddRule(rig->es.RuleList, u"Р%1"_s.arg(i), u"(x)  =  (да)  [1]"_s, u"п"_s, u"нет"_s);
    Fview *view = openTree();
    QVERIFY(view);
    QVERIFY(QTest::qWaitForWindowExposed(view));
    auto *tree = view->findChild<QTreeWidget *>(u"Tree"_s);
    QTreeWidgetItem *goal = tree->topLevelItem(0);
    QTreeWidgetItem *end = goal->child(goal->childCount() - 1);
    // The empty last node is still the selected one.
    QCOMPARE(tree->currentItem(), end);
    QVERIFY(end->isSelected());
    QCOMPARE(tree->verticalScrollBar()->value(), 0);
    QVERIFY(tree->viewport()->rect().contains(tree->visualItemRect(goal)));
    const int whole = tree->sizeHintForIndex(tree->indexFromItem(goal)).width();
    QVERIFY2(tree->visualItemRect(goal).width() >= whole,
             qPrintable(u"%1 < %2"_s.arg(tree->visualItemRect(goal).width()).arg(whole)));
    // Far down, where every line is short, opening a node sizes the column anew: the goal's
    // line keeps its room for when the user scrolls back.
    tree->scrollToBottom();
    tree->expandItem(goal->child(goal->childCount() - 2));
    QCoreApplication::processEvents();
    QVERIFY(tree->columnWidth(0) - tree->indentation() >= whole);
    view->close();
}

void tst_Fview::keyboard()
{
    AddRules(rig->es, { R(u"А"_s, u"нет"_s) });
    QPointer<Fview> view = openTree();
    QVERIFY(view);
    QVERIFY(QTest::qWaitForWindowActive(view));
    auto *tree = view->findChild<QTreeWidget *>(u"Tree"_s);
    tree->setFocus();
    QCOMPARE(MainWindowRig::tabWalk(2), QStringList({ u"btn_fin"_s, u"Tree"_s }));
    QCOMPARE(MainWindowRig::tabWalk(2, true), QStringList({ u"btn_fin"_s, u"Tree"_s }));
    // Enter on the focused bar closes the window; it used to do nothing.
    auto *finish = view->findChild<QPushButton *>(u"btn_fin"_s);
    finish->setFocus();
    QTest::keyClick(finish, Qt::Key_Return);
    QTRY_VERIFY(!view);
}

void tst_Fview::openingAgainBringsTheSameTree()
{
    AddRules(rig->es, { R(u"А"_s, u"нет"_s), R(u"Б"_s, u"А"_s) });
    QPointer<Fview> view = openTree();
    QVERIFY(view);
    auto *tree = view->findChild<QTreeWidget *>(u"Tree"_s);
    QTRY_VERIFY(!view->updating());
    const QStringList first = Outline(*tree);
    rig->action(u"Mbuild"_s)->trigger();
    QCOMPARE(rig->window->treeWindow(), view.data());
    QCOMPARE(view->findChildren<QTreeWidget *>().size(), 1);
    QCOMPARE(Outline(*tree), first);
    view->close();
}

void tst_Fview::followsEdits()
{
    AddRules(rig->es,
             { R(u"А"_s, u"нет"_s), R(u"Б"_s, u"А"_s), R(u"В"_s, u"Б"_s), R(u"Г"_s, u"нет"_s) });
    QPointer<Fview> view = openTree();
    QVERIFY(view);
    auto *tree = view->findChild<QTreeWidget *>(u"Tree"_s);
    QTRY_VERIFY(!view->updating());
    // The user opens «А» and «Б» and selects «В».
    QTreeWidgetItem *a = tree->topLevelItem(0)->child(0);
    a->setExpanded(true);
    QTreeWidgetItem *b = a->child(1);
    b->setExpanded(true);
    tree->setCurrentItem(b->child(1));

    // An edit in front of them all, a new child of «Б», and «Г» renamed: the open nodes stay
    // open, «В» stays selected; «Г», a new node to the tree, starts closed.
    ORVrule added;
    added.setRuleName(u"Новое"_s);
    added.setRuleParent(u"нет"_s);
    added.setRuleCondition(u"(y)  =  (да)  [1]"_s);
    rig->es.RuleList.insertBefore(1, added);
    AddRules(rig->es, { R(u"Д"_s, u"Б"_s, u"z"_s) });
    rig->es.RuleList.at(5).setRuleName(u"Г2"_s);
    emit rig->window->knowledgeBaseEdited();
    QTRY_VERIFY(tree->topLevelItem(0)->child(0)->text(0) == u"Правило: Новое"_s);
    QTRY_VERIFY(!view->updating());
    // clang-format off
    QCOMPARE(Outline(*tree), QStringList({
        u"|Цель: | rgb(100,0,0) open"_s,
        u"  |Правило: Новое|"_s,
        u"    |- y| rgb(0,100,0)"_s,
        u"  |Правило: А| open"_s,
        u"    |- x| rgb(0,100,0)"_s,
        u"    |Правило: Б| open"_s,
        u"      |- x| rgb(0,100,0)"_s,
        u"      |Правило: В| sel cur"_s,
        u"        |- x| rgb(0,100,0)"_s,
        u"      |Правило: Д|"_s,
        u"        |- z| rgb(0,100,0)"_s,
        u"  |Правило: Г2|"_s,
        u"    |- x| rgb(0,100,0)"_s,
        u"  ||"_s,
    }));
    // clang-format on

    // The selected rule moved under «Новое», which was closed: it stays selected, shown there.
    rig->es.RuleList.at(4).setRuleParent(u"Новое"_s);
    emit rig->window->knowledgeBaseEdited();
    QTRY_VERIFY(tree->currentItem() && tree->currentItem()->parent()
                && tree->currentItem()->parent()->text(0) == u"Правило: Новое"_s);
    QCOMPARE(tree->currentItem()->text(0), u"Правило: В"_s);
    QVERIFY(tree->currentItem()->parent()->isExpanded());
    rig->es.RuleList.at(4).setRuleParent(u"Б"_s);
    emit rig->window->knowledgeBaseEdited();
    QTRY_VERIFY(tree->currentItem()->parent()->text(0) == u"Правило: Б"_s);

    // The selected rule deleted: the nearest node above it that is still there is selected.
    rig->es.RuleList.removeAt(4);
    emit rig->window->knowledgeBaseEdited();
    QTRY_VERIFY(tree->currentItem() && tree->currentItem()->text(0) == u"Правило: Б"_s);
    QVERIFY(tree->currentItem()->isExpanded());
    view->close();
}

// The rules the consultation as it stands lists are marked, and the marks follow the answers.
void tst_Fview::marksTheListedRules()
{
    FillCarBase(rig->es);
    Fview *view = openTree();
    QVERIFY(view);
    auto *tree = view->findChild<QTreeWidget *>(u"Tree"_s);
    const auto listed = [&] {
        QStringList names;
        for (QTreeWidgetItemIterator it(tree); *it; ++it) {
            if ((*it)->data(0, Qt::BackgroundRole).isValid())
                names << (*it)->text(0);
        }
        return names;
    };
    // «Запуск» hangs under «Питание».
    tree->topLevelItem(0)->child(0)->setExpanded(true);
    QTRY_VERIFY(!view->updating());
    // No answers yet: «Запуск» holds («<>»), but «Питание», which would list it, does not.
    QCOMPARE(listed(), QStringList());
    rig->click(u"Op1"_s); // «аккумулятор» charged
    QTRY_COMPARE(listed(), QStringList({ u"Правило: Питание"_s, u"Правило: Запуск"_s }));
    QTreeWidgetItem *power = tree->topLevelItem(0)->child(0);
    QCOMPARE(power->toolTip(0),
             u"Выведено в консультации при нынешних ответах (строк в выводах: 1)."_s);
    rig->click(u"Op2"_s);
    QTRY_COMPARE(listed(), QStringList());
    QVERIFY(power->toolTip(0).isEmpty());
    view->close();
}

// A tree of thousands of rules takes longer to make than a user waits for a window: it is made
// on a thread, and comes whole, marks and all, opened at the top with the end node selected; a
// change of the answers marks it anew without making its items again.
void tst_Fview::largeTreeComesFromItsThread()
{
    FillCarBase(rig->es);
    const qsizetype car = rig->es.RuleList.count();
    for (int i = 1; i <= 4000; ++i)
        AddRule(rig->es.RuleList, u"Р%1"_s.arg(i), u"(x)  =  (да)  [1]"_s, u"п"_s, u"нет"_s);
    Fview *view = openTree();
    QVERIFY(view);
    auto *tree = view->findChild<QTreeWidget *>(u"Tree"_s);
    const auto firstLevel = [&] {
        QStringList texts;
        for (int c = 0; c < tree->topLevelItem(0)->childCount(); ++c)
            texts << tree->topLevelItem(0)->child(c)->text(0);
        return texts;
    };
    const auto expected = [&] {
        const GoalTree made = BuildGoalTree(rig->es);
        QStringList texts;
        for (const GoalTreeNode &node : made.nodes) {
            if (node.parent == 0)
                texts << CutLong(node.text);
        }
        return texts;
    };
    QTRY_VERIFY(!view->updating());
    QTreeWidgetItem *goal = tree->topLevelItem(0);
    QVERIFY(goal->isExpanded());
    QCOMPARE(firstLevel(), expected());
    QTreeWidgetItem *end = goal->child(goal->childCount() - 1);
    QCOMPARE(tree->currentItem(), end);
    QVERIFY(end->isSelected());
    QCOMPARE(tree->verticalScrollBar()->value(), 0);

    rig->click(u"Op1"_s); // «аккумулятор» charged: «Питание» is listed
    QTreeWidgetItem *power = goal->child(0);
    QTRY_VERIFY(power->data(0, Qt::BackgroundRole).isValid());
    QCOMPARE(tree->topLevelItem(0), goal);

    // A rule renamed: the tree is made anew on the thread, with the marks in it.
    rig->es.RuleList.at(car + 1).setRuleName(u"Р0"_s);
    view->follow();
    QTRY_VERIFY(!view->updating());
    QVERIFY(tree->topLevelItem(0) != goal);
    QCOMPARE(firstLevel(), expected());
    QVERIFY(tree->topLevelItem(0)->child(0)->data(0, Qt::BackgroundRole).isValid());
    view->close();
}

void tst_Fview::doubleClickOpensTheEditor_data()
{
    QTest::addColumn<bool>("byKey");
    QTest::newRow("double click") << false;
    QTest::newRow("Enter") << true;
}

void tst_Fview::doubleClickOpensTheEditor()
{
    QFETCH(bool, byKey);
    AddRules(rig->es, { R(u"А"_s, u"нет"_s), R(u"Б"_s, u"А"_s), R(u"В"_s, u"нет"_s) });
    Fview *view = openTree();
    QVERIFY(view);
    auto *tree = view->findChild<QTreeWidget *>(u"Tree"_s);
    QTreeWidgetItem *a = tree->topLevelItem(0)->child(0);
    a->setExpanded(true);
    const auto activate = [&](QTreeWidgetItem *item) {
        tree->setCurrentItem(item);
        if (byKey) {
            QTest::keyClick(tree, Qt::Key_Return);
        } else {
            const QPoint at = tree->visualItemRect(item).center();
            QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, at);
            QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, at);
        }
    };
    // The goal names no rule: nothing opens.
    activate(tree->topLevelItem(0));
    QVERIFY(!rig->window->editorWindow());
    // «Б», shown under «А»: the editor opens at the second rule.
    activate(a->child(1));
    QTRY_VERIFY(rig->window->editorWindow());
    auto *rules = rig->window->editorWindow()->findChild<QListWidget *>(u"list_r"_s);
    QCOMPARE(rules->currentRow(), 1);
    QVERIFY(a->isExpanded()); // a double click opens the editor, not the node
    // A condition's line stands for its rule.
    QTreeWidgetItem *c = tree->topLevelItem(0)->child(1);
    c->setExpanded(true);
    activate(c->child(0));
    QTRY_COMPARE(rules->currentRow(), 2);
    activate(a->child(0));
    QTRY_COMPARE(rules->currentRow(), 0);
    rig->window->editorWindow()->close();
    view->close();
}

void tst_Fview::savesPicture()
{
    AddRules(rig->es,
             { R(u"Открытое"_s, u"нет"_s, u"видно"_s), R(u"Скрытое"_s, u"Открытое"_s),
               R(u"Закрытое"_s, u"нет"_s, u"невидно"_s) });
    Fview *view = openTree();
    QVERIFY(view);
    auto *tree = view->findChild<QTreeWidget *>(u"Tree"_s);
    tree->topLevelItem(0)->child(0)->setExpanded(true);
    // On show: the goal, its three children and the two under «Открытое».
    const int rows = 6;
    auto *picture = view->findChild<QAction *>(u"Mpicture"_s);
    QVERIFY(picture);
    QCOMPARE(picture->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));
    QVERIFY(tree->actions().contains(picture)); // the tree's context menu

    const QString png = rig->path(u"дерево.png"_s);
    rig->prompts.answerSaveFile(png);
    picture->trigger();
    QCOMPARE(rig->prompts.errors, QStringList());
    QCOMPARE(rig->prompts.asked.back().text, rig->path(u"base-дерево.png"_s));
    QCOMPARE(rig->prompts.asked.back().extra, u"*.png *.svg"_s);
    QImage image(png);
    QVERIFY(!image.isNull());
    const int rowHeight = QFontMetrics(tree->font()).height() + 4;
    QCOMPARE(image.height(), rows * rowHeight + 12);
    // The goal's line is dark red on white.
    bool red = false;
    for (int x = 0; x < image.width() && !red; ++x)
        red = image.pixelColor(x, 6 + rowHeight / 2).red() > 60
            && image.pixelColor(x, 6 + rowHeight / 2).green() < 40;
    QVERIFY(red);

    // An SVG holds the texts on show, not those of closed nodes; a name without an ending
    // becomes a PNG.
    QVERIFY(view->savePicture(rig->path(u"дерево.svg"_s)).isEmpty());
    const QString svg = QString::fromUtf8(readAll(rig->path(u"дерево.svg"_s)));
    QVERIFY(svg.startsWith(u"<?xml"_s));
    QVERIFY(svg.contains(u"Правило: Скрытое"_s));
    QVERIFY(svg.contains(u"- видно"_s));
    QVERIFY(!svg.contains(u"- невидно"_s));
    rig->prompts.answerSaveFile(rig->path(u"без"_s));
    picture->trigger();
    QVERIFY(QImage(rig->path(u"без.png"_s)).height() > 0);

    QVERIFY(view->savePicture(rig->path(u"дерево.bmp"_s)).contains(u"PNG или SVG"_s));
    // Never over the session file.
    rig->prompts.answerSaveFile(rig->path(u"base.exs"_s));
    picture->trigger();
    QCOMPARE(rig->prompts.errors.size(), 1);
    QVERIFY(rig->prompts.errors.front().contains(u"файл сессии"_s));
    view->close();
}

void tst_Fview::closeBarClosesTheWindow()
{
    QPointer<Fview> view = openTree();
    QVERIFY(view);
    QTest::mouseClick(view->findChild<QPushButton *>(u"btn_fin"_s), Qt::LeftButton);
    QVERIFY(!rig->window->treeWindow());
    QTRY_VERIFY(!view);
    QVERIFY(rig->window->isVisible());
}

void tst_Fview::changesNothing()
{
    rig->es.GoalText.assign(u"Цель"_s);
    AddVar(rig->es.VarList, u"цвет"_s, u"01.красный"_s, u"02.зелёный"_s, u"03.синий"_s);
    AddRules(rig->es,
             { R(u"А"_s, u"нет"_s, u"цвет"_s), R(u"Б"_s, u"А"_s), R(u"А"_s, u"Х"_s),
               R(QString(), u"Goal"_s) });
    QVERIFY(rig->loadAsUser());
    const QByteArray before = SessionBytes(rig->es);
    rig->action(u"Mbuild"_s)->trigger();
    Fview *view = rig->window->treeWindow();
    QVERIFY(view);
    // The user opens every node and selects some: still nothing changes.
    auto *tree = view->findChild<QTreeWidget *>(u"Tree"_s);
    tree->expandAll();
    tree->setCurrentItem(tree->topLevelItem(0)->child(0));
    view->close();
    QCOMPARE(SessionBytes(rig->es), before);
}

// A node of millions of characters made the column as wide and was laid out at every paint.
void tst_Fview::longNamesShowCut()
{
    const QString name(3 * LongTextCut, u'п');
    AddVar(rig->es.VarList, name, u"01.да"_s, u"02.нет"_s, QString());
    AddRule(rig->es.RuleList, name, u"("_s + name + u")  =  (да)  [1]"_s, u"е"_s, u"нет"_s);
    AddRule(rig->es.RuleList, u"р2"_s, u"("_s + name + u")  =  (нет)  [1]"_s, u"е"_s, name);
    Fview *view = openTree();
    QVERIFY(view);
    auto *tree = view->findChild<QTreeWidget *>(u"Tree"_s);
    QTreeWidgetItem *rule = tree->topLevelItem(0)->child(0);
    QCOMPARE(rule->text(0), CutLong(u"Правило: "_s + name));
    QVERIFY(rule->text(0).endsWith(CutMark));
    // The child still hangs under its parent of the long name.
    rule->setExpanded(true);
    QCOMPARE(rule->childCount(), 2);
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        QVERIFY(!IsLong((*it)->text(0)));
    QCOMPARE(rig->es.RuleList.at(1).RuleName(), name);
    view->close();
}

QTEST_MAIN(tst_Fview)
#include "tst_fview.moc"
