// SPDX-License-Identifier: MIT
// "Почему этот вопрос?" as a user meets it: opened during a consultation from the menu, its key or
// the link beside the question; the rules that read the variable asked and what each answer
// would give, against the inference's own run; following the question, the answers and edits.
#include "CarBase.h"
#include "MainWindowRig.h"
#include "inference/Conclude.h"
#include "language/Language.h"
#include "model/Numbers.h"
#include "service/frmQuestion.h"

#include <QFont>
#include <QLabel>
#include <QTableView>
#include <QTranslator>

using namespace Qt::StringLiterals;
using namespace orvik;

namespace {

// The rows as the table shows them: every cell, and "+" for a row in bold.
QStringList Rows(const QTableView &view)
{
    const QAbstractItemModel &model = *view.model();
    QStringList rows;
    for (int row = 0; row < model.rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < model.columnCount(); ++column)
            cells << model.index(row, column).data().toString();
        const bool bold = model.index(row, 0).data(Qt::FontRole).value<QFont>().bold();
        rows << cells.join(u" | "_s) + (bold ? u" +"_s : QString());
    }
    return rows;
}

// What the inference gives with the answer at position p replaced: the goal value's cell and the
// recommendation's cell as the window should show them.
QStringList Concluded(const ES &es, qsizetype p, qint16 answer)
{
    auto copy = std::make_unique<ES>(es);
    copy->Answers.set(p, answer);
    ConcludeTrace trace;
    const Conclusions conclusions = Conclude(*copy, &trace);
    if (!conclusions.error.isEmpty())
        return { QString(), u"нет: выводов слишком много"_s };
    const FixedText *comment = GoalComment(*copy, trace.goalValue);
    return { NumToText(trace.goalValue).trimmed(),
             comment ? u"«"_s + comment->unpadded() + u'»'
                     : u"нет (значение цели вне [-10; 10])"_s };
}

} // namespace

class tst_frmQuestion : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void rows();
    void outcomesAreTheInference();
    void followsTheQuestion();
    void opensFromTheLinkAndTheKey();
    void inEnglish();

private:
    void load();
    frmQuestion *open();

    std::unique_ptr<MainWindowRig> rig;
};

void tst_frmQuestion::init()
{
    rig = std::make_unique<MainWindowRig>();
    QVERIFY(rig->folder.isValid());
    QVERIFY(rig->start());
}

void tst_frmQuestion::cleanup()
{
    const QString problems = MainWindowRig::finish(rig);
    QVERIFY2(problems.isEmpty(), qPrintable(problems));
}

void tst_frmQuestion::load()
{
    FillCarBase(rig->es);
    QVERIFY(rig->loadAsUser());
}

frmQuestion *tst_frmQuestion::open()
{
    rig->action(u"Mquestion"_s)->trigger();
    frmQuestion *window = rig->window->questionWindow();
    if (window && !QTest::qWaitFor([&] { return !window->updating(); }, 20000))
        return nullptr;
    return window;
}

void tst_frmQuestion::rows()
{
    load();
    rig->click(u"Op1"_s);
    rig->click(u"btn_next"_s); // «топливо», not answered yet
    frmQuestion *window = open();
    QVERIFY(window);
    QCOMPARE(window->windowTitle(), u"Почему этот вопрос?"_s);
    auto *rules = window->findChild<QTableView *>(u"Rules"_s);
    auto *outcomes = window->findChild<QTableView *>(u"list_outcomes"_s);
    QVERIFY(rig->models.watches(rules));
    QVERIFY(rig->models.watches(outcomes));
    QCOMPARE(window->findChild<QLabel *>(u"l_question"_s)->text(),
             u"Переменная 2 из 3: «топливо». Ответ сейчас: не дан. Правил, условия которых её "
             u"читают: 2."_s);
    // Without an answer «<>» holds and «=» of a value does not; the one that holds is bold.
    // clang-format off
    QCOMPARE(Rows(*rules), QStringList({
        u"2 | Запуск | любой, кроме «03.на нуле» | 0.5 | Питание | без ответа, 1, 2 +"_s,
        u"3 | Топливо | «03.на нуле» | -1 | нет | 3"_s,
    }));
    QCOMPARE(Rows(*outcomes), QStringList({
        u"без ответа (сейчас) | 1 | «Можно ехать» +"_s,
        u"1. «01.полный бак» | 1 | «Можно ехать»"_s,
        u"2. «02.четверть бака» | 1 | «Можно ехать»"_s,
        u"3. «03.на нуле» | -.5 | «Нельзя»"_s,
    }));
    // clang-format on
    QVERIFY(rules->model()
                ->index(1, 1)
                .data(Qt::ToolTipRole)
                .toString()
                .startsWith(u"Условие: (топливо)  =  (на нуле)  [-1]\nПояснение: Бак пуст"_s));
    window->close();
}

void tst_frmQuestion::outcomesAreTheInference()
{
    load();
    const QList<int> answers { 2, 3, 1 };
    frmQuestion *window = open();
    QVERIFY(window);
    auto *outcomes = window->findChild<QTableView *>(u"list_outcomes"_s);
    for (qsizetype p = 1; p <= 3; ++p) {
        // Asked at p: the answers before it given, those from it on not yet.
        QTRY_VERIFY(!window->updating());
        QCOMPARE(window->shown()->position, p);
        const QAbstractItemModel &model = *outcomes->model();
        QCOMPARE(model.rowCount(), 4);
        for (int row = 0; row < model.rowCount(); ++row) {
            const auto answer = qint16(row); // no answer first, then 1 to 3
            QVERIFY(model.index(row, 0).data().toString().startsWith(
                answer == 0 ? u"без ответа"_s : QString::number(answer) + u". "_s));
            QCOMPARE(QStringList({ model.index(row, 1).data().toString(),
                                   model.index(row, 2).data().toString() }),
                     Concluded(rig->es, p, answer));
        }
        rig->click(u"Op%1"_s.arg(answers.at(p - 1)));
        rig->click(u"btn_next"_s);
    }
    window->close();
}

void tst_frmQuestion::followsTheQuestion()
{
    load();
    frmQuestion *window = open();
    QVERIFY(window);
    auto *heading = window->findChild<QLabel *>(u"l_question"_s);
    auto *outcomes = window->findChild<QTableView *>(u"list_outcomes"_s);
    QVERIFY(heading->text().startsWith(u"Переменная 1 из 3: «аккумулятор»."_s));

    // An answer moves the bold row; Next moves to the next question.
    rig->click(u"Op2"_s);
    QTRY_COMPARE(outcomes->model()->index(1, 0).data().toString(), u"2. «02.слабый» (сейчас)"_s);
    rig->click(u"btn_next"_s);
    QTRY_VERIFY(heading->text().startsWith(u"Переменная 2 из 3: «топливо»."_s));
    QTRY_VERIFY(!window->updating());
    // «Питание» does not hold, so «Запуск» is never listed: every answer gives 0 but «на нуле».
    QCOMPARE(outcomes->model()->index(1, 1).data().toString(), u"0"_s);
    QCOMPARE(outcomes->model()->index(3, 1).data().toString(), u"-1"_s);
    rig->click(u"btn_prev"_s);
    QTRY_VERIFY(heading->text().startsWith(u"Переменная 1 из 3"_s));

    // An edit: a new rule reads «аккумулятор».
    AddRule(rig->es.RuleList, u"Слабый"_s, u"(аккумулятор)  =  (слабый)  [-1]"_s, u"Зарядите"_s,
            u"нет"_s);
    emit rig->window->knowledgeBaseEdited();
    QTRY_VERIFY(heading->text().endsWith(u"её читают: 2."_s));
    QTRY_VERIFY(!window->updating());
    QCOMPARE(Rows(*window->findChild<QTableView *>(u"Rules"_s)).at(1),
             u"6 | Слабый | «02.слабый» | -1 | нет | 2 +"_s);

    // Variables deleted behind the position: nothing to ask there.
    rig->click(u"btn_next"_s);
    rig->click(u"btn_next"_s);
    rig->es.VarList.removeAt(3);
    rig->es.VarList.removeAt(2);
    emit rig->window->knowledgeBaseEdited();
    QTRY_VERIFY(heading->text().startsWith(u"Вопроса нет"_s));
    QCOMPARE(outcomes->model()->rowCount(), 0);
    window->close();
}

void tst_frmQuestion::opensFromTheLinkAndTheKey()
{
    auto *link = rig->child<QLabel>(u"l_whyquestion"_s);
    QVERIFY(link);
    QVERIFY(!link->isVisible()); // before a session, as the menu "Сервис"
    QAction *item = rig->action(u"Mquestion"_s);
    QVERIFY(item);
    QCOMPARE(item->text(), u"Почему &этот вопрос?"_s);
    QCOMPARE(item->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_W));
    QVERIFY(!item->isEnabled());
    load();
    QVERIFY(link->isVisible());
    // The link lies between the counter and the buttons, clear of both.
    const QRect count = rig->child<QLabel>(u"l_count"_s)->geometry();
    QVERIFY(link->geometry().left() > count.right());
    QVERIFY(link->geometry().right() < rig->child<QWidget>(u"btn_prev"_s)->geometry().left());
    QCOMPARE(link->focusPolicy(), Qt::NoFocus);

    QTest::mouseClick(link, Qt::LeftButton, {}, link->rect().center());
    QTRY_VERIFY(rig->window->questionWindow());
    rig->window->questionWindow()->close();
    QTRY_VERIFY(!rig->window->questionWindow());

    rig->window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(rig->window.get()));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_W,
                    Qt::ControlModifier | Qt::ShiftModifier);
    QTRY_VERIFY(rig->window->questionWindow());
    rig->window->questionWindow()->close();
}

void tst_frmQuestion::inEnglish()
{
    QVERIFY(InstallProgramTexts(*qApp, Language::English));
    load();
    frmQuestion *window = open();
    QVERIFY(window);
    const QString title = window->windowTitle();
    const QString header = window->findChild<QTableView *>(u"Rules"_s)
                               ->model()
                               ->headerData(2, Qt::Horizontal)
                               .toString();
    const QString heading = window->findChild<QLabel *>(u"l_question"_s)->text();
    window->close();
    for (QTranslator *translator : qApp->findChildren<QTranslator *>()) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
    QCOMPARE(title, u"Why this question?"_s);
    QCOMPARE(header, u"Answer needed"_s);
    QVERIFY2(heading.startsWith(u"Variable 1 of 3: \"аккумулятор\"."_s), qPrintable(heading));
}

QTEST_MAIN(tst_frmQuestion)
#include "tst_frmquestion.moc"
