// SPDX-License-Identifier: MIT
// "Проверка базы знаний" as a user meets it: opened on a loaded session with mistakes, following
// the edits made through the editor's controls, a double click taking the user to the record.
#include "MainWindowRig.h"
#include "analysis/check/Check.h"
#include "service/FindingsModel.h"
#include "service/frmCheck.h"
#include "toolkit/LongText.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTreeView>

using namespace Qt::StringLiterals;
using namespace orvik;

namespace {

// The list as text, a row per finding in display order, indented by depth: line, subject,
// severity and message.
void Render(const FindingsModel &model, const QModelIndex &parent, int depth, QStringList &rows)
{
    for (int row = 0; row < model.rowCount(parent); ++row) {
        const QModelIndex index = model.index(row, 0, parent);
        const Finding *f = model.findingAt(index);
        rows << QString(2 * qsizetype(depth), u' ')
                + model.index(row, FindingsModel::Line, parent).data().toString() + u" | "_s
                + model.index(row, FindingsModel::Subject, parent).data().toString() + u" | "_s
                + (f->severity == Finding::Severity::Error ? u"ошибка"_s : u"предупреждение"_s)
                + u" | "_s + f->message;
        Render(model, index, depth + 1, rows);
    }
}

QStringList Outline(const FindingsModel &model)
{
    QStringList rows;
    Render(model, {}, 0, rows);
    return rows;
}

// The same findings as the report gives them, the consequences under the finding they name.
QStringList Expected(const ES &es, const QList<Finding> &findings)
{
    FindingsModel model;
    model.show(std::make_shared<const ES>(es), findings);
    while (model.hasMoreRows())
        model.fetchMoreRows();
    return Outline(model);
}

// Two variables and rules that are fine, but for rule 3, whose value text finds nothing.
void FillBase(ES &es, int rules = 3)
{
    es.SessionName = u"Проба"_s;
    AddVar(es.VarList, u"цвет"_s, u"01.красный"_s, u"02.зелёный"_s, u"03.синий"_s);
    AddVar(es.VarList, u"размер"_s, u"01.малый"_s, u"02.средний"_s, u"03.большой"_s);
    for (int r = 1; r <= rules; ++r) {
        const bool faulty = r % 3 == 0;
        AddRule(es.RuleList, u"р%1"_s.arg(r),
                faulty ? u"(цвет)  =  (жёлтый)  [1]"_s
                       : u"(%1)  =  (%2)  [0.5]"_s.arg(r % 2 ? u"цвет"_s : u"размер"_s,
                                                       r % 2 ? u"красный"_s : u"малый"_s),
                u"Вывод %1"_s.arg(r), u"нет"_s);
    }
    es.GoalPlus.assign(u"Хорошо"_s);
    es.GoalZero.assign(u"Так себе"_s);
    es.GoalMinus.assign(u"Плохо"_s);
}

// Types text into widget key by key, as a keyboard with Cyrillic letters does; QTest's own
// typing knows the Latin letters only.
void Type(QWidget *widget, const QString &text)
{
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

QModelIndex FindRow(const FindingsModel &model, const QString &code)
{
    for (int row = 0; row < model.rowCount(); ++row) {
        const QModelIndex index = model.index(row, FindingsModel::Message);
        if (model.findingAt(index)->code == code)
            return index;
    }
    return {};
}

} // namespace

class tst_frmCheck : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void faultyFile();
    void longTextsShowCut();
    void followsTheEditor();
    void keepsItsPlace();
    void rowsArriveAsTheListScrolls();
    void tooManySetsToRun();
    void doubleClickShowsTheRecord_data();
    void doubleClickShowsTheRecord();

private:
    frmCheck *open();

    std::unique_ptr<MainWindowRig> rig;
};

void tst_frmCheck::init()
{
    rig = std::make_unique<MainWindowRig>();
    QVERIFY(rig->folder.isValid());
    QVERIFY(rig->start());
}

void tst_frmCheck::cleanup()
{
    const QString problems = MainWindowRig::finish(rig);
    QVERIFY2(problems.isEmpty(), qPrintable(problems));
}

frmCheck *tst_frmCheck::open()
{
    rig->action(u"Mcheck"_s)->trigger();
    frmCheck *window = rig->window->checkWindow();
    if (window && !QTest::qWaitFor([&] { return !window->updating(); }, 20000))
        return nullptr;
    return window;
}

void tst_frmCheck::faultyFile()
{
    const QString path = rig->path(u"findings.exs"_s);
    QVERIFY(QFile::copy(QStringLiteral(ORVIK_TEST_DATA "/check/conditions/findings.exs"), path));
    rig->prompts.answerFile(path);
    rig->action(u"Mloadelse"_s)->trigger();
    QCOMPARE(rig->prompts.errors, QStringList());
    frmCheck *window = open();
    QVERIFY(window);
    QCOMPARE(window->windowTitle(), u"Проверка базы знаний"_s);
    // The findings' model is checked at every change it makes.
    QVERIFY(rig->models.watches(window->findChild<QTreeView *>(u"list_findings"_s)));

    // Exactly what orvik-kb check reports for the file, the two consequences under their causes.
    const FileCheck file = CheckSessionFile(path);
    const QStringList rows = Outline(window->findings());
    QCOMPARE(rows, Expected(rig->es, file.check.findings));
    QCOMPARE(rows.size(), 10);
    QVERIFY(rows.at(3).startsWith(u"  22 | правило 1 «р1» | предупреждение | В условии правила"_s));
    QVERIFY(rows.at(5).startsWith(u"  25 | правило 2 «р2» | ошибка | Правило «р2» не попадает"_s));
    QCOMPARE(window->findChild<QLabel *>(u"l_summary"_s)->text(),
             u"Ошибок: 4, предупреждений: 4; следствий этих замечаний: 2."_s);
    QCOMPARE(window->findChild<QLabel *>(u"l_lines"_s)->text(),
             u"Номера строк — файла «findings.exs»."_s);
    // The check reads; it changes nothing.
    ES loaded;
    QVERIFY(LoadSession(loaded, path).ok);
    QCOMPARE(rig->es.RuleList, loaded.RuleList);
    window->close();
}

void tst_frmCheck::followsTheEditor()
{
    FillBase(rig->es);
    QVERIFY(rig->loadAsUser());
    frmCheck *window = open();
    QVERIFY(window);
    QVERIFY(FindRow(window->findings(), u"condition-unknown-value"_s).isValid());

    // Rule 3 mended in the editor, as a user does it: select, type, confirm.
    rig->action(u"Medit"_s)->trigger();
    EditCB *editor = rig->window->editorWindow();
    QVERIFY(editor);
    auto *rules = editor->findChild<QListWidget *>(u"list_r"_s);
    QTest::mouseClick(rules->viewport(), Qt::LeftButton, {},
                      rules->visualItemRect(rules->item(2)).center());
    auto *condition = editor->findChild<QPlainTextEdit *>(u"txt_rule"_s);
    condition->selectAll();
    Type(condition, u"(цвет)  =  (синий)  [1]"_s);
    QTest::mouseClick(editor->findChild<QPushButton *>(u"btn_rsubm"_s), Qt::LeftButton);
    QCOMPARE(rig->es.RuleList.at(3).RuleCondition(), u"(цвет)  =  (синий)  [1]"_s);

    QTRY_VERIFY(!FindRow(window->findings(), u"condition-unknown-value"_s).isValid());
    QTRY_VERIFY(!window->updating());
    QCOMPARE(Outline(window->findings()),
             Expected(rig->es, CheckHeldKnowledgeBase(rig->es, false).check.findings));
    QCOMPARE(window->findChild<QLabel *>(u"l_lines"_s)->text(),
             u"Номера строк — те, что будут в файле «base.exs» после сохранения."_s);

    // Every keystroke in the goal box is a change too.
    auto *goal = editor->findChild<QLineEdit *>(u"txt_g"_s);
    Type(goal, u"Цель"_s);
    QTRY_VERIFY(!window->updating());
    QCOMPARE(Outline(window->findings()),
             Expected(rig->es, CheckHeldKnowledgeBase(rig->es, false).check.findings));

    // Closing the editor writes the file: the lines are the file's again.
    editor->close();
    QTRY_COMPARE(window->findChild<QLabel *>(u"l_lines"_s)->text(),
                 u"Номера строк — файла «base.exs»."_s);
    QTRY_VERIFY(!window->updating());
    QCOMPARE(Outline(window->findings()),
             Expected(rig->es, CheckSessionFile(rig->path(u"base.exs"_s)).check.findings));
    window->close();
}

void tst_frmCheck::keepsItsPlace()
{
    // Many faulty rules: the list is longer than the view.
    FillBase(rig->es, 90);
    QVERIFY(rig->loadAsUser());
    frmCheck *window = open();
    QVERIFY(window);
    auto *list = window->findChild<QTreeView *>(u"list_findings"_s);
    QScrollBar *bar = list->verticalScrollBar();
    QVERIFY(bar->maximum() > 10);
    bar->setValue(bar->maximum() / 2);
    const QModelIndex top = list->indexAt(QPoint(1, 1));
    const QString topKey = top.data(FindingsModel::KeyRole).toString();
    QVERIFY(!topKey.isEmpty());
    list->setCurrentIndex(top);

    // An edit far below the place on show: the same finding stays at the top and selected.
    rig->action(u"Medit"_s)->trigger();
    EditCB *editor = rig->window->editorWindow();
    QVERIFY(editor);
    Type(editor->findChild<QLineEdit *>(u"txt_g"_s), u"Цель"_s);
    QTRY_VERIFY(!window->updating());
    QCOMPARE(list->indexAt(QPoint(1, 1)).data(FindingsModel::KeyRole).toString(), topKey);
    QCOMPARE(list->currentIndex().data(FindingsModel::KeyRole).toString(), topKey);
    editor->close();
    window->close();
}

// A view lays out every row it holds, and at the limits there are tens of thousands of findings:
// they come a batch at a time as the list is scrolled to its end, their consequences open like
// the rest, and a check after an edit keeps the one selected far down.
void tst_frmCheck::rowsArriveAsTheListScrolls()
{
    FillBase(rig->es, 3 * FindingsModel::FetchRows + 300);
    // A decimal comma in a weight: the quotes that the condition then needs follow from it.
    for (qsizetype r = 5; r <= rig->es.RuleList.count(); r += 5) {
        if (r % 3 != 0)
            rig->es.RuleList.at(r).setRuleCondition(u"(цвет)  =  (красный)  [0,5]"_s);
    }
    QVERIFY(rig->loadAsUser());
    frmCheck *window = open();
    QVERIFY(window);
    auto *list = window->findChild<QTreeView *>(u"list_findings"_s);
    QVERIFY(rig->models.watches(list));
    const FindingsModel &model = window->findings();
    QCOMPARE(model.rowCount(), FindingsModel::FetchRows);
    QScrollBar *bar = list->verticalScrollBar();
    // The scroll bar takes in the new rows when the list lays them out, after the event.
    for (int scrolled = 0; model.hasMoreRows() && scrolled < 20; ++scrolled) {
        bar->setValue(bar->maximum());
        QCoreApplication::processEvents();
    }
    QVERIFY(!model.hasMoreRows());
    QCOMPARE(Outline(model),
             Expected(rig->es, CheckSessionFile(rig->path(u"base.exs"_s)).check.findings));
    int openFetched = 0; // consequences open in the rows that came later
    for (int row = 0; row < model.rowCount(); ++row) {
        const QModelIndex index = model.index(row, 0);
        if (model.rowCount(index) > 0) {
            QVERIFY2(list->isExpanded(index), qPrintable(QString::number(row)));
            openFetched += row >= FindingsModel::FetchRows ? 1 : 0;
        }
    }
    QVERIFY(openFetched > 0);

    // The edit comes while the last finding is selected: it is there and selected again.
    const QModelIndex last = model.index(model.rowCount() - 1, 0);
    list->setCurrentIndex(last);
    const QString key = last.data(FindingsModel::KeyRole).toString();
    rig->es.GoalText.assign(u"Цель"_s);
    window->follow();
    QTRY_VERIFY(!window->updating());
    QCOMPARE(list->currentIndex().data(FindingsModel::KeyRole).toString(), key);
    window->close();
}

void tst_frmCheck::tooManySetsToRun()
{
    // 4^11 answer sets: the bottom line says what that leaves unchecked, and where to look.
    FillBase(rig->es);
    for (int v = 3; v <= 11; ++v) {
        AddVar(rig->es.VarList, u"п%1"_s.arg(v), u"01.а"_s, u"02.б"_s, QString());
        AddRule(rig->es.RuleList, u"т%1"_s.arg(v), u"(п%1) = (а) [0.1]"_s.arg(v), u"Т%1"_s.arg(v),
                u"нет"_s);
    }
    QVERIFY(rig->loadAsUser());
    frmCheck *window = open();
    QVERIFY(window);
    const QString summary = window->findChild<QLabel *>(u"l_summary"_s)->text();
    QVERIFY2(summary.startsWith(u"Ошибок: 1, предупреждений: 0. Наборов ответов 4^11 = 4194304, и "
                                u"перебирать их все проверка не стала"_s),
             qPrintable(summary));
    QVERIFY2(summary.endsWith(u"выборку наборов рассмотрит окно «Все ответы» меню «Сервис»)."_s),
             qPrintable(summary));
    window->close();
}

void tst_frmCheck::doubleClickShowsTheRecord_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("list"); // the editor's list that gets the selection
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("nameBox");
    QTest::addColumn<QString>("name");

    QTest::newRow("rule") << u"condition-unknown-value"_s << u"list_r"_s << 2 << u"txt_rname"_s
                          << u"р3"_s;
    QTest::newRow("variable") << u"variable-untested"_s << u"list_v"_s << 2 << u"txt_vname"_s
                              << u"вес"_s;
}

void tst_frmCheck::doubleClickShowsTheRecord()
{
    QFETCH(QString, code);
    QFETCH(QString, list);
    QFETCH(int, row);
    QFETCH(QString, nameBox);
    QFETCH(QString, name);

    FillBase(rig->es);
    AddVar(rig->es.VarList, u"вес"_s, u"01.лёгкий"_s, u"02.тяжёлый"_s, QString());
    QVERIFY(rig->loadAsUser());
    frmCheck *window = open();
    QVERIFY(window);
    auto *view = window->findChild<QTreeView *>(u"list_findings"_s);
    const QModelIndex finding = FindRow(window->findings(), code);
    QVERIFY2(finding.isValid(), qPrintable(code));
    const QPoint where = view->visualRect(finding).center();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, where);
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, where);

    EditCB *editor = rig->window->editorWindow();
    QVERIFY(editor && editor->isVisible());
    QCOMPARE(editor->findChild<QListWidget *>(list)->currentRow(), row);
    QCOMPARE(editor->findChild<QLineEdit *>(nameBox)->text(), name);

    // Enter on the finding does the same, also when the editor is already open elsewhere.
    editor->findChild<QListWidget *>(list)->setCurrentRow(0);
    view->setCurrentIndex(finding);
    QTest::keyClick(view, Qt::Key_Return);
    QCOMPARE(rig->window->editorWindow(), editor);
    QCOMPARE(editor->findChild<QListWidget *>(list)->currentRow(), row);
    editor->close();
    window->close();
}

// A finding about a rule of a long name shows the name cut, once.
void tst_frmCheck::longTextsShowCut()
{
    FillBase(rig->es);
    const QString name(3 * LongTextCut, u'р');
    rig->es.RuleList.at(3).setRuleName(name);
    QVERIFY(rig->loadAsUser());
    frmCheck *window = open();
    QVERIFY(window);
    const QModelIndex unknown = FindRow(window->findings(), u"condition-unknown-value"_s);
    QVERIFY(unknown.isValid());
    QCOMPARE(unknown.siblingAtColumn(FindingsModel::Subject).data().toString(),
             u"правило 3 «"_s + name.left(LongTextCut - 1) + CutMark + u'»');
    for (const int column : { FindingsModel::Message, FindingsModel::Subject }) {
        QVERIFY(!IsLong(unknown.siblingAtColumn(column).data().toString()));
        QVERIFY(!IsLong(unknown.siblingAtColumn(column).data(Qt::ToolTipRole).toString()));
    }
    QCOMPARE(rig->es.RuleList.at(3).RuleName(), name);
    window->close();
}

QTEST_MAIN(tst_frmCheck)
#include "tst_frmcheck.moc"
