// SPDX-License-Identifier: MIT
// "Все ответы" as a user meets it: opened from the main window on a loaded session, every
// answer set run on worker threads while the window stays usable, a set clicked into the
// consultation, a run cancelled, the table saved.
#include "CarBase.h"
#include "FolderFiles.h"
#include "MainWindowRig.h"
#include "analysis/Explore.h"
#include "analysis/ExploreTable.h"
#include "inference/Conclude.h"
#include "service/frmAllAnswers.h"

#include <QCheckBox>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTreeWidget>

using namespace Qt::StringLiterals;
using namespace orvik;

namespace {

// The figures as the window shows them, one line per row.
QStringList Rows(const QTreeWidget &tree)
{
    // Joins the three columns with " | ", so a row whose middle column is empty keeps two
    // separators in a row, as in "…: -2 |  | 0,3,3". Child items are not walked.
    QStringList rows;
    for (int i = 0; i < tree.topLevelItemCount(); ++i) {
        const QTreeWidgetItem *item = tree.topLevelItem(i);
        rows << item->text(0) + u" | "_s + item->text(1) + u" | "_s + item->text(2);
    }
    return rows;
}

QStringList Items(const QListWidget &list)
{
    QStringList items;
    for (int i = 0; i < list.count(); ++i)
        items << list.item(i)->text();
    return items;
}

} // namespace

// The tests share one pattern: fill rig->es, load it through loadAsUser(), open the window by its
// menu action, then compare what the widgets show with literal text or with the library's own
// answer. QtTest calls init() and cleanup() around every data row too, so nothing carries over
// from one row to the next.
class tst_frmAllAnswers : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void figures_data();
    void figures();
    void sample();
    void exampleGoesIntoTheConsultation_data();
    void exampleGoesIntoTheConsultation();
    void tabOrder();
    void cancel();
    void saveTable();
    void followsTheEditor();

private:
    frmAllAnswers *open();

    std::unique_ptr<MainWindowRig> rig;
};

void tst_frmAllAnswers::init()
{
    rig = std::make_unique<MainWindowRig>();
    QVERIFY(rig->folder.isValid());
    QVERIFY(rig->start());
}

void tst_frmAllAnswers::cleanup()
{
    // finish() reports problems as text, and an empty string means none. A test whose own checks
    // passed can therefore still fail here.
    const QString problems = MainWindowRig::finish(rig);
    QVERIFY2(problems.isEmpty(), qPrintable(problems));
}

frmAllAnswers *tst_frmAllAnswers::open()
{
    // Opening the window starts a run by itself. The wait lasts until that run ends, 20 seconds at
    // most, and a timeout gives nullptr just as a missing window does, so callers check the
    // pointer before using it.
    rig->action(u"Manswers"_s)->trigger();
    frmAllAnswers *window = rig->window->allAnswersWindow();
    if (window && !QTest::qWaitFor([&] { return !window->running(); }, 20000))
        return nullptr;
    return window;
}

void tst_frmAllAnswers::figures_data()
{
    // The three counts in a row add up to the number of sets: 25 + 30 + 9 = 64. The shares are
    // taken of that total, so 25 / 64 = 39.06 shows as 39.1%. The last column is an example set,
    // left empty when no set falls into the range.
    QTest::addColumn<bool>("answered");
    QTest::addColumn<QStringList>("rows");

    // clang-format off
    QTest::newRow("every set") << false << QStringList {
        u"Наименьшее значение цели: -2 |  | 0,3,3"_s,
        u"Наибольшее значение цели: 1 |  | 1,0,0"_s,
        u"[-10; -0.1] «Нельзя» | 25 наборов (39.1%) | 0,0,3"_s,
        u"(-0.1; 0.1] «Проверьте» | 30 наборов (46.9%) | 0,0,0"_s,
        u"(0.1; 10] «Можно ехать» | 9 наборов (14.1%) | 1,0,0"_s,
        u"вне [-10; 10], без рекомендации | 0 наборов (0.0%) | "_s,
    };
    // Without the answer 0 there are 27 sets: 13 + 10 + 4 = 27, and 13 / 27 shows as 48.1%. No
    // example may hold a 0 here, so the lowest value -2 is shown by 2,3,3 instead of 0,3,3.
    QTest::newRow("answered only") << true << QStringList {
        u"Наименьшее значение цели: -2 |  | 2,3,3"_s,
        u"Наибольшее значение цели: 1 |  | 1,1,1"_s,
        u"[-10; -0.1] «Нельзя» | 13 наборов (48.1%) | 1,3,1"_s,
        u"(-0.1; 0.1] «Проверьте» | 10 наборов (37.0%) | 1,1,3"_s,
        u"(0.1; 10] «Можно ехать» | 4 набора (14.8%) | 1,1,1"_s,
        u"вне [-10; 10], без рекомендации | 0 наборов (0.0%) | "_s,
    };
    // clang-format on
}

void tst_frmAllAnswers::figures()
{
    QFETCH(bool, answered);
    QFETCH(QStringList, rows);

    FillCarBase(rig->es);
    QVERIFY(rig->loadAsUser());
    frmAllAnswers *window = open();
    QVERIFY(window);
    if (answered) {
        // The click alone has to start the new run. If it did not, the wait below would pass at
        // once and the figures of the first run, over 64 sets, would fail the comparisons.
        window->findChild<QCheckBox *>(u"chk_answered"_s)->click();
        QTRY_VERIFY(!window->running());
    }

    // What the library gives for the same knowledge base.
    ExploreOptions options;
    options.answeredOnly = answered;
    // A second, direct computation on the same knowledge base. It checks the window against the
    // library, while the literal rows further down catch a change that both would share.
    const ExploreResult expected = Explore(rig->es, options);
    QVERIFY(window->result());
    QCOMPARE(window->result()->kinds, expected.kinds);
    QCOMPARE(window->result()->accepted, expected.accepted);

    QCOMPARE(Rows(*window->findChild<QTreeWidget *>(u"Examples"_s)), rows);
    // Three questions with answers 1 to 3 give 27 sets; counting 0, no answer, as a fourth choice
    // gives 64.
    QCOMPARE(window->findChild<QLabel *>(u"l_sets"_s)->text(),
             answered ? u"Наборов ответов: 3^3 = 27 (ответы 1–3), перебраны все."_s
                      : u"Наборов ответов: 4^3 = 64 (ответы 0–3), перебраны все."_s);
    QCOMPARE(Items(*window->findChild<QListWidget *>(u"list_never"_s)),
             QStringList { u"5. Чужое"_s });
    window->close();
}

void tst_frmAllAnswers::sample()
{
    FillCarBase(rig->es);
    QVERIFY(rig->loadAsUser());
    frmAllAnswers *window = open();
    QVERIFY(window);
    // The limit lies below the 64 sets of this base, which makes the run draw a sample. open() has
    // already finished a full run, so explore() is called again for the limit to take effect.
    window->setLimit(10);
    window->explore();
    QTRY_VERIFY(!window->running());
    QVERIFY(window->result() && !window->result()->exhaustive);
    QCOMPARE(window->result()->sets, 10u);
    QCOMPARE(window->findChild<QLabel *>(u"l_sets"_s)->text(),
             u"Наборов ответов: 4^3 = 64 (ответы 0–3), больше предела 10: рассмотрена случайная "
             u"выборка из 10 наборов, зерно 0."_s);
    // Only the wording is compared, not the value: the lowest value among ten drawn sets need not
    // be the lowest of all 64, and the label has to say so.
    QVERIFY(Rows(*window->findChild<QTreeWidget *>(u"Examples"_s))
                .front()
                .startsWith(u"Наименьшее значение цели в выборке: "_s));
    window->close();
}

void tst_frmAllAnswers::exampleGoesIntoTheConsultation_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("click") << u"click"_s;
    // The keys did nothing: a set could be chosen by mouse only.
    QTest::newRow("Enter") << u"Enter"_s;
    QTest::newRow("Space") << u"Space"_s;
}

void tst_frmAllAnswers::exampleGoesIntoTheConsultation()
{
    QFETCH(QString, how);
    FillCarBase(rig->es);
    QVERIFY(rig->loadAsUser());
    frmAllAnswers *window = open();
    QVERIFY(window);
    auto *examples = window->findChild<QTreeWidget *>(u"Examples"_s);
    QTreeWidgetItem *lowest = examples->topLevelItem(0);
    QCOMPARE(lowest->text(2), u"0,3,3"_s);

    if (how == u"click"_s) {
        const QRect cell = examples->visualItemRect(lowest);
        // The click goes to the viewport, which is where an item view takes its mouse events. The
        // point is ten pixels into the third column, the one with the example set, at the middle
        // of the row's height.
        const int column = examples->header()->sectionPosition(2) + 10;
        QTest::mouseClick(examples->viewport(), Qt::LeftButton, {},
                          QPoint(column, cell.center().y()));
    } else {
        examples->setFocus();
        // Starts one row below the target so that the Up key makes row 0 current. Row 0 holds
        // 0,3,3, so had the move alone chosen it, the second answer would already be 3 at the next
        // check.
        examples->setCurrentItem(examples->topLevelItem(1));
        QTest::keyClick(examples, Qt::Key_Up);
        QCOMPARE(rig->es.Answers.at(2), 0); // moving chooses nothing
        QTest::keyClick(examples, how == u"Enter"_s ? Qt::Key_Return : Qt::Key_Space);
    }

    // The list is read from index 1, so these three lines are the set 0,3,3 in order. The first
    // answer stays 0, yet the consultation stands at its last question, which the counter and the
    // button text below confirm.
    QCOMPARE(rig->es.Answers.at(1), 0);
    QCOMPARE(rig->es.Answers.at(2), 3);
    QCOMPARE(rig->es.Answers.at(3), 3);
    QCOMPARE(rig->child<QLabel>(u"l_count"_s)->text(), u" 3 из  3"_s);
    QCOMPARE(rig->child<QAbstractButton>(u"btn_next"_s)->text(), u"Закончить ввод"_s);
    // Conclude() gets a copy, so whatever it changes stays out of rig->es, which is compared with
    // the saved session further down.
    auto copy = std::make_unique<ES>(rig->es);
    QCOMPARE(rig->window->conclusionsText(), Conclude(*copy).text);
    QVERIFY(rig->window->conclusionsText().contains(u"Бак пуст"_s));
    QVERIFY(rig->window->conclusionsText().contains(u"Подкачайте"_s));
    // The knowledge base itself is as it was loaded.
    ES loaded;
    QVERIFY(LoadSession(loaded, rig->path(u"base.exs"_s)).ok);
    QCOMPARE(rig->es.RuleList, loaded.RuleList);
    QCOMPARE(rig->es.VarList, loaded.VarList);
    window->close();
}

void tst_frmAllAnswers::tabOrder()
{
    FillCarBase(rig->es);
    QVERIFY(rig->loadAsUser());
    frmAllAnswers *window = open();
    QVERIFY(window);
    window->activateWindow();
    // Key presses reach a widget only in the active window, so the walk must not begin before
    // activation has gone through.
    QTRY_COMPARE(QApplication::activeWindow(), window);
    window->findChild<QWidget *>(u"chk_answered"_s)->setFocus();
    // The table is one stop, which the arrow keys move in.
    const QStringList forward { u"btn_run"_s,    u"btn_table"_s, u"Examples"_s,
                                u"list_never"_s, u"btn_fin"_s,   u"chk_answered"_s };
    QCOMPARE(MainWindowRig::tabWalk(int(forward.size())), forward);
    // Going back from chk_answered meets the other stops in reverse and ends on chk_answered
    // again: btn_fin, list_never, Examples, btn_table, btn_run, chk_answered. The + 1 skips
    // chk_answered at the head of the reversed list, and the next line puts it at the end. The
    // forward walk has left the focus there, so both walks start from the same place.
    QStringList back(forward.crbegin() + 1, forward.crend());
    back << forward.back();
    QCOMPARE(MainWindowRig::tabWalk(int(back.size()), true), back);
    window->close();
}

void tst_frmAllAnswers::cancel()
{
    // 4^12 sets, more than the default limit, over two thousand rules: seconds of work.
    ES &es = rig->es;
    es.SessionName = u"Большая"_s;
    for (int v = 1; v <= 12; ++v)
        AddVar(es.VarList, u"п%1"_s.arg(v), u"01.а"_s, u"02.б"_s, u"03.в"_s);
    // r % 12 + 1 spreads the rules evenly over the variables: rule 1 asks about п2, rule 11 about
    // п12, rule 12 about п1, which makes 200 rules for each of the twelve.
    for (int r = 1; r <= 2400; ++r) {
        AddRule(es.RuleList, u"р%1"_s.arg(r), u"(п%1)  =  (б)  [0.1]"_s.arg(r % 12 + 1), u"вывод"_s,
                u"нет"_s);
    }
    QVERIFY(rig->loadAsUser());
    // open() is not used here because it waits for the run to end, and this test needs the run
    // still going.
    rig->action(u"Manswers"_s)->trigger();
    // QPointer turns null when the window is destroyed, which is what the last check of this test
    // waits for.
    QPointer<frmAllAnswers> window = rig->window->allAnswersWindow();
    QVERIFY(window && window->running());
    auto *cancel = window->findChild<QPushButton *>(u"btn_cancel"_s);
    QVERIFY(cancel->isEnabled());
    // The spy is in place before the click, so the signal is counted even if the run ends quickly.
    QSignalSpy ended(window.data(), &frmAllAnswers::finished);
    QTest::mouseClick(cancel, Qt::LeftButton);
    QVERIFY(ended.wait(20000));
    QVERIFY(!window->running());
    QVERIFY(!window->result());
    QVERIFY(!cancel->isEnabled());
    QCOMPARE(window->findChild<QLabel *>(u"l_sets"_s)->text(),
             u"Перебор прерван: итоги не подведены."_s);

    // Closing the window while a run goes on stops the run as well.
    window->explore();
    QVERIFY(window->running());
    window->close();
    QTRY_VERIFY(!window);
}

void tst_frmAllAnswers::saveTable()
{
    FillCarBase(rig->es);
    QVERIFY(rig->loadAsUser());
    frmAllAnswers *window = open();
    QVERIFY(window);

    // The same table as orvik-kb explore --table writes.
    const QString expectedPath = rig->path(u"expected.csv"_s);
    {
        ExploreTable table(rig->es, expectedPath);
        QVERIFY(table.open());
        const ExploreResult run
            = Explore(rig->es, {}, [&](const ExploreRow &row) { return table.write(row); });
        QVERIFY(run.error.isEmpty());
        QVERIFY(table.commit());
    }
    const QString path = rig->path(u"наборы.csv"_s);
    // Answers are queued before the click, because the button asks for the file name while the
    // click is being handled.
    rig->prompts.answerSaveFile(path);
    window->findChild<QPushButton *>(u"btn_table"_s)->click();
    QTRY_VERIFY(!window->running());
    QCOMPARE(rig->prompts.errors, QStringList());
    QCOMPARE(rig->prompts.asked.back().kind, ScriptedPrompts::Kind::SaveFile);
    // The proposed name comes from the session: base.exs gives base-наборы.csv in the same folder.
    // The scripted user picks another name, and the table must go to the picked one.
    QCOMPARE(rig->prompts.asked.back().text, rig->path(u"base-наборы.csv"_s));
    QCOMPARE(rig->prompts.asked.back().extra, u"*.csv"_s);
    QCOMPARE(readAll(path), readAll(expectedPath));

    // A table is never written over the knowledge base, nor over a file the user keeps.
    rig->prompts.answerSaveFile(rig->path(u"base.exs"_s));
    window->findChild<QPushButton *>(u"btn_table"_s)->click();
    // Checked without waiting: a refusal has to come before any run starts, not after one has
    // finished.
    QVERIFY(!window->running());
    QCOMPARE(rig->prompts.errors.size(), 1);
    QVERIFY(rig->prompts.errors.front().contains(u"файл сессии"_s));
    rig->prompts.answerSaveFile(path);
    rig->prompts.answerYesNo(false);
    window->findChild<QPushButton *>(u"btn_table"_s)->click();
    QVERIFY(!window->running());
    QCOMPARE(rig->prompts.asked.back().text, u"Файл «%1» уже есть. Заменить его?"_s.arg(path));
    window->close();
}

void tst_frmAllAnswers::followsTheEditor()
{
    FillCarBase(rig->es);
    QVERIFY(rig->loadAsUser());
    frmAllAnswers *window = open();
    QVERIFY(window);
    rig->action(u"Medit"_s)->trigger();
    EditCB *editor = rig->window->editorWindow();
    QVERIFY(editor);
    rig->prompts.answerYesNo(true);
    editor->showRule(4);
    editor->findChild<QPushButton *>(u"btn_rdel"_s)->click();
    QCOMPARE(rig->es.RuleList.count(), 4);
    // The figures on show are older than the knowledge base now, and the window says so.
    QVERIFY(window->findChild<QLabel *>(u"l_sets"_s)
                ->text()
                .endsWith(u"База знаний с тех пор изменена: «Перебрать» подведёт итоги заново."_s));
    window->findChild<QPushButton *>(u"btn_run"_s)->click();
    QTRY_VERIFY(!window->running());
    // The result keeps one count per rule, so four entries show that the new run saw the knowledge
    // base without the deleted rule.
    QCOMPARE(window->result()->accepted.size(), size_t(4));
    QCOMPARE(window->findChild<QLabel *>(u"l_sets"_s)->text(),
             u"Наборов ответов: 4^3 = 64 (ответы 0–3), перебраны все."_s);
    editor->close();

    // Another session: its sets, at once.
    ES other;
    FillCarBase(other);
    // Two variables are left, which makes the new session's figures easy to tell from the old
    // ones: 4^2 = 16 sets instead of 64.
    other.VarList.removeAt(3);
    QVERIFY(SaveSession(other, rig->path(u"other.exs"_s)).ok);
    QVERIFY(rig->window->loadSessionFile(rig->path(u"other.exs"_s)));
    // The number of positions is part of the condition because the result of the earlier session
    // has three. Without it, an idle window still holding that result would end the wait too
    // early.
    QTRY_VERIFY(!window->running() && window->result() && window->result()->positions == 2);
    QCOMPARE(window->findChild<QLabel *>(u"l_sets"_s)->text(),
             u"Наборов ответов: 4^2 = 16 (ответы 0–3), перебраны все."_s);
    window->close();
}

QTEST_MAIN(tst_frmAllAnswers)
#include "tst_frmallanswers.moc"
