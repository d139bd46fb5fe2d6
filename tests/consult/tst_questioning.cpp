// SPDX-License-Identifier: MIT
// Dialog-mode questioning in the main window: the position, Next and Previous, the options and
// the counter, driven through the real buttons.
#include "MainWindowRig.h"
#include "consult/Conclude.h"

#include <QButtonGroup>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>

using namespace Qt::StringLiterals;
using namespace orvik;

namespace {

const QString Next = u"Следующая переменная"_s;
const QString Finish = u"Закончить ввод"_s;
const QString Designed = u"В меню \"Файл\" выберите пункт \"Проконсультироваться\"."_s;

// One click and what the window shows afterwards. shown is the variable whose name the prompt
// carries ("v2"), or "designed" for the prompt the window starts with.
struct Step
{
    QString action; // consult, next, prev
    int pos;
    QString caption;
    QString count;
    QString shown;
    bool concludes = false;
};

QString Prompt(const QString &shown)
{
    return shown == u"designed"_s ? Designed : u"Выберите параметр для переменной: "_s + shown;
}

void AddVariables(ES &es, int count)
{
    for (int i = 1; i <= count; ++i) {
        const QString name = u"v%1"_s.arg(i);
        AddVar(es.VarList, name, name + u"a"_s, name + u"b"_s, name + u"c"_s);
    }
}

} // namespace

Q_DECLARE_METATYPE(QList<Step>)

class tst_Questioning : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void walk_data();
    void walk();
    void conclusionsAreTheInference();
    void optionsStoreAnswers();
    void optionsShowTheStoredAnswer();
    void commandLineLayoutLeavesTheQuestion();
    void positionBeyondTheAnswersTable();

private:
    void consult() { rig->action(u"Mconsult"_s)->trigger(); }
    void load() { QVERIFY(rig->loadAsUser()); }
    QString caption() const { return rig->child<QAbstractButton>(u"btn_next"_s)->text(); }
    QString count() const { return rig->child<QLabel>(u"l_count"_s)->text(); }
    QString prompt() const { return rig->child<QLabel>(u"l_explain"_s)->text(); }
    QRadioButton *option(int k) const { return rig->child<QRadioButton>(u"Op%1"_s.arg(k)); }
    // 0 when no option is selected.
    int selected() const
    {
        for (int k = 1; k <= 3; ++k) {
            if (option(k)->isChecked())
                return k;
        }
        return 0;
    }

    std::unique_ptr<MainWindowRig> rig;
};

void tst_Questioning::init()
{
    rig = std::make_unique<MainWindowRig>();
    QVERIFY(rig->start());
}

void tst_Questioning::cleanup()
{
    const QString problems = MainWindowRig::finish(rig);
    QVERIFY2(problems.isEmpty(), qPrintable(problems));
}

void tst_Questioning::walk_data()
{
    QTest::addColumn<int>("variables");
    QTest::addColumn<int>("startAt"); // Next clicks before the list is cut
    QTest::addColumn<int>("cutTo"); // variables left afterwards, as the editor may leave them
    QTest::addColumn<QList<Step>>("steps");

    // clang-format off
    QTest::newRow("three variables") << 3 << 0 << 3 << QList<Step> {
        {u"consult"_s, 1, Next,   u" 1 из  3"_s, u"v1"_s},
        {u"next"_s,    2, Next,   u" 2 из  3"_s, u"v2"_s},
        {u"next"_s,    3, Finish, u" 3 из  3"_s, u"v3"_s},
        {u"next"_s,    3, Finish, u" 3 из  3"_s, u"v3"_s, true},
        {u"next"_s,    3, Finish, u" 3 из  3"_s, u"v3"_s, true},
        {u"consult"_s, 3, Finish, u" 3 из  3"_s, u"v3"_s},
        {u"prev"_s,    2, Next,   u" 2 из  3"_s, u"v2"_s},
        {u"prev"_s,    1, Next,   u" 1 из  3"_s, u"v1"_s},
        {u"prev"_s,    1, Next,   u" 1 из  3"_s, u"v1"_s},
    };
    QTest::newRow("one variable") << 1 << 0 << 1 << QList<Step> {
        {u"consult"_s, 1, Next, u" 1 из  1"_s, u"v1"_s},
        {u"next"_s,    1, Next, u" 1 из  1"_s, u"v1"_s, true},
        {u"next"_s,    1, Next, u" 1 из  1"_s, u"v1"_s, true},
        {u"prev"_s,    1, Next, u" 1 из  1"_s, u"v1"_s},
    };
    QTest::newRow("no variables") << 0 << 0 << 0 << QList<Step> {
        {u"consult"_s, 1, Next, u" 1 из  0"_s, u"designed"_s},
        {u"next"_s,    1, Next, u" 1 из  0"_s, u"designed"_s, true},
        {u"prev"_s,    1, Next, u" 1 из  0"_s, u"designed"_s},
    };
    // The position stands at 5 and the editor has cut the list down to three variables.
    QTest::newRow("position beyond the list") << 5 << 4 << 3 << QList<Step> {
        {u"consult"_s, 5, Finish, u" 5 из  3"_s, u"v5"_s},
        {u"next"_s,    5, Finish, u" 5 из  3"_s, u"v5"_s, true},
        {u"prev"_s,    4, Next,   u" 4 из  3"_s, u"v5"_s},
        {u"prev"_s,    3, Next,   u" 3 из  3"_s, u"v3"_s},
        {u"next"_s,    3, Next,   u" 3 из  3"_s, u"v3"_s, true},
        {u"prev"_s,    2, Next,   u" 2 из  3"_s, u"v2"_s},
        {u"next"_s,    3, Finish, u" 3 из  3"_s, u"v3"_s},
    };
    // clang-format on
}

void tst_Questioning::walk()
{
    QFETCH(int, variables);
    QFETCH(int, startAt);
    QFETCH(int, cutTo);
    QFETCH(QList<Step>, steps);

    AddVariables(rig->es, variables);
    load();
    for (int i = 0; i < startAt; ++i)
        rig->click(u"btn_next"_s);
    while (rig->es.VarList.count() > cutTo)
        rig->es.VarList.removeAt(rig->es.VarList.count());

    auto *box = rig->child<QPlainTextEdit>(u"l_answer"_s);
    for (qsizetype i = 0; i < steps.size(); ++i) {
        const Step &step = steps.at(i);
        const QByteArray where = QByteArray::number(i + 1) + ". " + step.action.toLatin1();
        box->clear();
        if (step.action == u"consult"_s)
            consult();
        else
            rig->click(step.action == u"next"_s ? u"btn_next"_s : u"btn_prev"_s);
        const QByteArray shown = where + ": position " + QByteArray::number(rig->window->varPos())
            + ", «" + caption().toUtf8() + "», «" + count().toUtf8() + "», «" + prompt().toUtf8()
            + "»";
        QVERIFY2(rig->window->varPos() == step.pos, shown.constData());
        QVERIFY2(caption() == step.caption, shown.constData());
        QVERIFY2(count() == step.count, shown.constData());
        QVERIFY2(prompt() == Prompt(step.shown), shown.constData());
        QVERIFY2(box->toPlainText().isEmpty() == !step.concludes, shown.constData());
    }
}

void tst_Questioning::conclusionsAreTheInference()
{
    AddVariables(rig->es, 2);
    AddRule(rig->es.RuleList, u"r1"_s, u"(v1) = (v1b) [0.5]"_s, u"first holds"_s, u"нет"_s);
    AddRule(rig->es.RuleList, u"r2"_s, u"(v2) = (v2c) [1]"_s, u"second holds"_s, u"нет"_s);
    rig->es.GoalPlus.assign(u"plus"_s);
    load();
    QTest::mouseClick(option(2), Qt::LeftButton);
    rig->click(u"btn_next"_s);
    QTest::mouseClick(option(3), Qt::LeftButton);
    rig->click(u"btn_next"_s);

    const QString expected = u"Выводы: \r\n 1. first holds\r\n 2. second holds\r\n\r\n"
                             u"Значение цели:  1.5\r\nORVIK рекоммендует: "_s
        + rig->es.GoalPlus.text();
    QCOMPARE(rig->window->conclusionsText(), expected);
    QCOMPARE(rig->es.GoalValue, 0.0f);
    // A second run on the same answers gives the same text.
    rig->click(u"btn_next"_s);
    QCOMPARE(rig->window->conclusionsText(), expected);
}

void tst_Questioning::optionsStoreAnswers()
{
    AddVariables(rig->es, 3);
    load();
    QTest::mouseClick(option(2), Qt::LeftButton);
    QCOMPARE(rig->es.Answers.at(1), 2);
    QCOMPARE(rig->window->varPos(), 1);
    QCOMPARE(caption(), Next);
    QCOMPARE(count(), u" 1 из  3"_s);

    // A click on the option already selected stores its number again.
    rig->es.Answers.set(1, 3);
    QVERIFY(option(2)->isChecked());
    QTest::mouseClick(option(2), Qt::LeftButton);
    QCOMPARE(rig->es.Answers.at(1), 2);

    // An answer stays with its position while the user walks back and forth.
    rig->click(u"btn_next"_s);
    QTest::mouseClick(option(1), Qt::LeftButton);
    rig->click(u"btn_prev"_s);
    rig->click(u"btn_next"_s);
    rig->click(u"btn_next"_s);
    QCOMPARE(rig->es.Answers.at(1), 2);
    QCOMPARE(rig->es.Answers.at(2), 1);
    QCOMPARE(rig->es.Answers.at(3), 0);
}

// The option selected for one variable used to stay selected for the next one, showing an
// answer that was never stored there.
void tst_Questioning::optionsShowTheStoredAnswer()
{
    AddVariables(rig->es, 3);
    rig->es.Answers.set(3, 3);
    load();
    QCOMPARE(selected(), 0);
    QTest::mouseClick(option(1), Qt::LeftButton);
    rig->click(u"btn_next"_s);
    QCOMPARE(selected(), 0);
    QCOMPARE(option(1)->text(), u"v2a"_s);
    QCOMPARE(option(3)->text(), u"v2c"_s);
    QTest::mouseClick(option(2), Qt::LeftButton);
    rig->click(u"btn_next"_s);
    QCOMPARE(selected(), 3); // answered before this consultation
    rig->click(u"btn_prev"_s);
    QCOMPARE(selected(), 2);
    rig->click(u"btn_prev"_s);
    QCOMPARE(selected(), 1);
    // Still one group: selecting one option clears the others.
    QTest::mouseClick(option(3), Qt::LeftButton);
    QCOMPARE(selected(), 3);
    QVERIFY(!option(1)->isChecked());
}

void tst_Questioning::commandLineLayoutLeavesTheQuestion()
{
    AddVariables(rig->es, 3);
    load();
    rig->click(u"btn_next"_s);
    rig->action(u"Mstrmode"_s)->trigger();
    // Only the label follows; the hidden question area keeps what it showed.
    rig->es.VarList.at(2).setVarName(u"renamed"_s);
    consult();
    QCOMPARE(count(), u" 2 из  3"_s);
    QCOMPARE(prompt(), Prompt(u"v2"_s));
    rig->action(u"Mdiagmode"_s)->trigger();
    QCOMPARE(prompt(), Prompt(u"v2"_s));
    consult();
    QCOMPARE(prompt(), Prompt(u"renamed"_s));
}

void tst_Questioning::positionBeyondTheAnswersTable()
{
    // More variables than the answers table has entries: the last one can be shown, but a click
    // there stores nothing anywhere.
    AddVariables(rig->es, 1);
    load();
    rig->es.VarList.clear();
    AddVariables(rig->es, AnswerTable::Size + 1);
    auto *next = rig->child<QAbstractButton>(u"btn_next"_s);
    for (int i = 0; i < AnswerTable::Size; ++i)
        next->click();
    QCOMPARE(rig->window->varPos(), AnswerTable::Size + 1);
    QCOMPARE(prompt(), Prompt(u"v10001"_s));
    const AnswerTable before = rig->es.Answers;
    QTest::mouseClick(option(1), Qt::LeftButton);
    QVERIFY(rig->es.Answers == before);
    QCOMPARE(count(), u" 10001 из  10001"_s);
}

QTEST_MAIN(tst_Questioning)
#include "tst_questioning.moc"
