// SPDX-License-Identifier: MIT
// orvik-kb tree: the goal tree as an outline and as Graphviz DOT, and the outline against the
// goal-tree window that the program opens on the same file.
#include "KbRun.h"
#include "MainWindowRig.h"
#include "cli/KbTool.h"
#include "goaltree/Fview.h"
#include "session/SessionFile.h"

#include <QBuffer>
#include <QLocale>
#include <QTreeWidget>

using namespace Qt::StringLiterals;
using namespace orvik;

namespace {

QString data(const QString &name)
{
    return QStringLiteral(ORVIK_TEST_DATA "/") + name;
}

const QString Car = data(u"../../examples/car.exs"_s);
const QString Misplaced = data(u"tree/misplaced.exs"_s);
const QString Escape = data(u"tree/escape.exs"_s);

QString goal(const QString &text)
{
    return u"Цель: "_s + text.leftJustified(50);
}

// The outline shows a control character inside a text as its picture, one node per line.
QString pictured(QString text)
{
    for (QChar &c : text) {
        if (c.unicode() < 0x20)
            c = QChar(char16_t(0x2400 + c.unicode()));
    }
    return text;
}

// The window's items in display order, as the outline writes them.
void Walk(QTreeWidgetItem *item, int depth, QStringList &lines)
{
    lines << QString(2 * qsizetype(depth), u' ') + pictured(item->text(0));
    // The window makes a node's children when it is first opened.
    if (!item->isExpanded() && item->childIndicatorPolicy() == QTreeWidgetItem::ShowIndicator) {
        item->setExpanded(true);
        item->setExpanded(false);
    }
    for (int i = 0; i < item->childCount(); ++i)
        Walk(item->child(i), depth + 1, lines);
}

} // namespace

class tst_Tree : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void outline_data();
    void outline();
    void dot();
    void deepChain();
    void matchesWindow_data();
    void matchesWindow();
    void usage_data();
    void usage();

private:
    std::unique_ptr<MainWindowRig> rig;
};

void tst_Tree::initTestCase()
{
    QLocale::setDefault(QLocale::c());
}

void tst_Tree::init()
{
    rig = std::make_unique<MainWindowRig>();
    QVERIFY(rig->folder.isValid());
}

void tst_Tree::cleanup()
{
    const QString problems = MainWindowRig::finish(rig);
    QVERIFY2(problems.isEmpty(), qPrintable(problems));
}

void tst_Tree::outline_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("expected");

    // clang-format off
    QTest::newRow("car") << Car << QStringList {
        goal(u"Готов ли автомобиль к поездке"_s),
        u"  Правило: Питание"_s,
        u"    - аккумулятор"_s,
        u"    Правило: Запуск"_s,
        u"      - топливо"_s,
        u"  Правило: Топливо"_s,
        u"    - топливо"_s,
        u"  Правило: Колёса"_s,
        u"    - шины"_s };
    // Г comes after the second Б but hangs under the first, so the outline is in tree order,
    // not in the order the rules are stored.
    QTest::newRow("misplaced rules") << Misplaced << QStringList {
        goal(u"Что не так"_s),
        u"  Правило: А  (!) родитель «Б» не найден среди правил выше"_s,
        u"    - x"_s,
        u"  Правило: Б"_s,
        u"    - x"_s,
        u"    Правило: Г"_s,
        u"      - переменная"_s,
        u"  Правило: Б  (!) имя уже есть у правила выше"_s,
        u"    - x"_s,
        u"  Правило: Goal  (!) имя «Goal» занято целью"_s,
        u"    - x"_s,
        u"  Правило:   (!) пустое имя правила"_s,
        u"    - x"_s,
        u"  Правило: В  (!) родитель «В» не найден среди правил выше"_s,
        u"    - да"_s,
        u"  Правило: Д  (!) родитель «Нет» не найден среди правил выше"_s,
        u"    - x"_s,
        u"  Правило: Goal  (!) имя «Goal» занято целью; родитель «нет_такого» не найден среди "
        u"правил выше"_s,
        u"    - x"_s };
    QTest::newRow("line end in a name") << Escape << QStringList {
        goal(u"Цель \"А\" \\ Б"_s),
        u"  Правило: Р \"1\" \\N"_s,
        u"    - путь\\к"_s,
        u"    Правило: две␍␊строки"_s,
        u"      - путь\\к"_s };
    // clang-format on
}

void tst_Tree::outline()
{
    QFETCH(QString, file);
    QFETCH(QStringList, expected);

    for (const QStringList &format : { QStringList {}, QStringList { u"--format=text"_s } }) {
        const KbTextRun run = RunKbText(QStringList { u"tree"_s, file } + format);
        QCOMPARE(run.err, QString());
        QCOMPARE(run.code, 0);
        QCOMPARE(run.out, expected.join(u'\n') + u'\n');
    }
}

void tst_Tree::dot()
{
    const KbTextRun run = RunKbText({ u"tree"_s, u"--format"_s, u"dot"_s, Escape });
    QCOMPARE(run.err, QString());
    QCOMPARE(run.code, 0);
    const QString blanks(50 - 12, u' ');
    QCOMPARE(run.out,
             u"digraph GoalTree {\n"
             u"    rankdir=LR;\n"
             u"    node [shape=box, fontname=\"Arial\"];\n"
             u"    n0 [label=\"Цель: Цель \\\"А\\\" \\\\ Б"_s
                 + blanks
                 + u"\", color=\"#640000\", fontcolor=\"#640000\"];\n"
                   u"    n1 [label=\"Правило: Р \\\"1\\\" \\\\N\"];\n"
                   u"    n0 -> n1;\n"
                   u"    n2 [label=\"- путь\\\\к\", color=\"#006400\", fontcolor=\"#006400\"];\n"
                   u"    n1 -> n2;\n"
                   u"    n3 [label=\"Правило: две\\nстроки\"];\n"
                   u"    n1 -> n3;\n"
                   u"    n4 [label=\"- путь\\\\к\", color=\"#006400\", fontcolor=\"#006400\"];\n"
                   u"    n3 -> n4;\n"
                   u"}\n"_s);

    // Misplaced rules are red, as in the window.
    const KbTextRun misplaced = RunKbText({ u"tree"_s, u"--format=dot"_s, Misplaced });
    QCOMPARE(misplaced.code, 0);
    QVERIFY(
        misplaced.out.contains(u"    n1 [label=\"Правило: А  (!) родитель «Б» не найден среди "
                               u"правил выше\", color=\"#FF0000\", fontcolor=\"#FF0000\"];\n"_s));
    QCOMPARE(misplaced.out.count(u"#FF0000"_s), 2 * 7);
}

void tst_Tree::deepChain()
{
    // A chain as deep as the file allows, each rule the parent of the next, indented by its
    // depth on every line, asked for gigabytes of output and memory.
    constexpr qsizetype Depth = 32766;
    auto es = std::make_unique<ES>();
    AddVar(es->VarList, u"v"_s, u"01.a"_s, u"02.b"_s, u"03.c"_s);
    for (int k = 1; k <= Depth; ++k) {
        AddRule(es->RuleList, u"r%1"_s.arg(k), u"(v) = (a) [1]"_s, u"e"_s,
                k == 1 ? u"нет"_s : u"r%1"_s.arg(k - 1));
    }
    const QString file = rig->path(u"chain.exs"_s);
    QVERIFY(SaveSession(*es, file).ok);

    const KbTextRun run = RunKbText({ u"tree"_s, file });
    QCOMPARE(run.code, 0);
    const QStringList lines = run.out.split(u'\n');
    QCOMPARE(lines.size(), 2 * Depth + 2); // the goal, a rule and a condition per level, ""
    // The indentation grows to 32 levels; deeper lines keep it and say their depth.
    const QString deepest(64, u' ');
    QCOMPARE(lines.at(61), QString(62, u' ') + u"Правило: r31"_s);
    QCOMPARE(lines.at(63), deepest + u"Правило: r32"_s);
    QCOMPARE(lines.at(64), deepest + u"[33] - v"_s);
    QCOMPARE(lines.at(65), deepest + u"[33] Правило: r33"_s);
    QCOMPARE(lines.at(2 * Depth), deepest + u"[32767] - v"_s);
    QVERIFY(run.out.size() < 100 * lines.size());

    const KbTextRun dot = RunKbText({ u"tree"_s, file, u"--format=dot"_s });
    QCOMPARE(dot.code, 0);
    // The header, a line per node and per edge, the closing brace.
    QCOMPARE(dot.out.count(u'\n'), 3 + (2 * Depth + 1) + 2 * Depth + 1);
    QVERIFY(
        dot.out.contains(u"    n65532 [label=\"- v\", color=\"#006400\", fontcolor=\"#006400\"];\n"
                         u"    n65531 -> n65532;\n}\n"_s));
}

void tst_Tree::matchesWindow_data()
{
    QTest::addColumn<QString>("file"); // empty: a base without rules, never given a goal
    QTest::newRow("car") << Car;
    QTest::newRow("misplaced rules") << Misplaced;
    QTest::newRow("line end in a name") << Escape;
    QTest::newRow("no rules") << QString();
}

void tst_Tree::matchesWindow()
{
    QFETCH(QString, file);

    QVERIFY(rig->start());
    if (!file.isEmpty())
        QVERIFY(LoadSession(rig->es, file).ok);
    QVERIFY(rig->loadAsUser());
    rig->action(u"Mbuild"_s)->trigger();
    Fview *view = rig->window->treeWindow();
    QVERIFY(view);
    auto *tree = view->findChild<QTreeWidget *>(u"Tree"_s);
    QVERIFY(tree);
    QStringList items;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        Walk(tree->topLevelItem(i), 0, items);
    view->close();

    // The outline leaves out the window's empty end node, the last child of the goal.
    QVERIFY(!items.isEmpty());
    QCOMPARE(items.takeLast(), u"  "_s);
    QCOMPARE(tree->topLevelItemCount(), 1);

    const KbTextRun run = RunKbText({ u"tree"_s, rig->path(u"base.exs"_s) });
    QCOMPARE(run.code, 0);
    QCOMPARE(run.out.split(u'\n'), items + QStringList { QString() });
}

void tst_Tree::usage_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("mentions"); // in the first line of stderr

    const QString missing = data(u"tree/missing.exs"_s);
    // clang-format off
    QTest::newRow("no file")         << QStringList { u"tree"_s } << 2 << u"файл"_s;
    QTest::newRow("two files")       << QStringList { u"tree"_s, Car, Car } << 2 << u"лишний"_s;
    QTest::newRow("unknown format")  << QStringList { u"tree"_s, Car, u"--format=svg"_s } << 2
                                     << u"«svg»"_s;
    QTest::newRow("format missing")  << QStringList { u"tree"_s, Car, u"--format"_s } << 2
                                     << u"--format"_s;
    QTest::newRow("format twice")    << QStringList { u"tree"_s, Car, u"--format=dot"_s,
                                                      u"--format=text"_s } << 2 << u"дважды"_s;
    QTest::newRow("unknown option")  << QStringList { u"tree"_s, Car, u"-x"_s } << 2 << u"«-x»"_s;
    QTest::newRow("unreadable file") << QStringList { u"tree"_s, missing } << 1
                                     << u"missing.exs"_s;
    QTest::newRow("cases file")      << QStringList { u"tree"_s, data(u"cases/recorded.cases"_s) }
                                     << 1 << u"recorded.cases"_s;
    // clang-format on
}

void tst_Tree::usage()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, code);
    QFETCH(QString, mentions);

    const KbTextRun run = RunKbText(arguments);
    QCOMPARE(run.code, code);
    QCOMPARE(run.out, QString());
    const QString first = run.err.section(u'\n', 0, 0);
    QVERIFY2(first.startsWith(u"orvik-kb: "_s) && first.contains(mentions), qPrintable(run.err));
}

QTEST_MAIN(tst_Tree)
#include "tst_tree.moc"
