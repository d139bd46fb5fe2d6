// SPDX-License-Identifier: MIT
// Dialog-mode questioning in the main window: the position, Next and Previous, the options and
// the counter, driven through the real buttons.
#include "MainWindowRig.h"
#include "inference/Conclude.h"
#include "toolkit/LongText.h"
#include "toolkit/PlainText.h"
#include "toolkit/TextBox.h"
#include "toolkit/Twips.h"

#include <QButtonGroup>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTextDocument>
#include <QWindow>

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
    void longTextsShowCut();
    void longConclusionsFillTheBox_data();
    void longConclusionsFillTheBox();
    void conclusionsAreTheInference();
    void optionsStoreAnswers();
    void optionsShowTheStoredAnswer();
    void commandLineLayoutLeavesTheQuestion();
    void positionBeyondTheAnswersTable();
    void newSessionBeginsANewConsultation_data();
    void newSessionBeginsANewConsultation();
    void counterGrowsToTheRight_data();
    void counterGrowsToTheRight();
    void focusFollowsTheQuestion_data();
    void focusFollowsTheQuestion();
    void arrowKeysChooseAnOption_data();
    void arrowKeysChooseAnOption();
    void enterPressesTheFocusedButton_data();
    void enterPressesTheFocusedButton();
    void textsShowAsWritten();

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
    // Consult used to leave the deleted fifth variable's question on screen.
    QTest::newRow("position beyond the list, Consult") << 5 << 4 << 3 << QList<Step> {
        {u"consult"_s, 3, Finish, u" 3 из  3"_s, u"v3"_s},
        {u"next"_s,    3, Finish, u" 3 из  3"_s, u"v3"_s, true},
        {u"prev"_s,    2, Next,   u" 2 из  3"_s, u"v2"_s},
        {u"next"_s,    3, Finish, u" 3 из  3"_s, u"v3"_s},
    };
    QTest::newRow("position beyond the list, one variable left") << 3 << 2 << 1 << QList<Step> {
        {u"consult"_s, 1, Next, u" 1 из  1"_s, u"v1"_s},
        {u"next"_s,    1, Next, u" 1 из  1"_s, u"v1"_s, true},
    };
    QTest::newRow("position beyond the list, Previous") << 5 << 4 << 3 << QList<Step> {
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
    load();
    rig->es.Answers.set(3, 3);
    QCOMPARE(selected(), 0);
    QTest::mouseClick(option(1), Qt::LeftButton);
    rig->click(u"btn_next"_s);
    QCOMPARE(selected(), 0);
    QCOMPARE(option(1)->text(), u"v2a"_s);
    QCOMPARE(option(3)->text(), u"v2c"_s);
    QTest::mouseClick(option(2), Qt::LeftButton);
    rig->click(u"btn_next"_s);
    QCOMPARE(selected(), 3); // answered before, in this consultation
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

void tst_Questioning::newSessionBeginsANewConsultation_data()
{
    QTest::addColumn<QString>("command");

    QTest::newRow("load another session") << u"load"_s;
    QTest::newRow("load the same session again") << u"reload"_s;
    QTest::newRow("create a session") << u"create"_s;
}

// A loaded session used to be questioned with the answers and the position of the one before:
// the old third question with « 3 из  1», and the old first answer counted for the new first
// variable.
void tst_Questioning::newSessionBeginsANewConsultation()
{
    QFETCH(QString, command);

    // Three variables answered up to the last one; the first answer makes r1 hold.
    AddVariables(rig->es, 3);
    AddRule(rig->es.RuleList, u"r1"_s, u"(v1) = (v1a) [1]"_s, u"v1 is a"_s, u"нет"_s);
    load();
    for (int k = 1; k <= 3; ++k) {
        QTest::mouseClick(option(k), Qt::LeftButton);
        if (k < 3)
            rig->click(u"btn_next"_s);
    }
    QCOMPARE(caption(), Finish);
    rig->click(u"btn_next"_s);
    QVERIFY(rig->window->conclusionsText().contains(u"v1 is a"_s));

    // One variable, whose rule the old first answer would make hold as well.
    ES one;
    one.SessionName = u"Одна"_s;
    AddVar(one.VarList, u"w1"_s, u"w1a"_s, u"w1b"_s, u"w1c"_s);
    AddRule(one.RuleList, u"r"_s, u"(w1) = (w1a) [1]"_s, u"w1 is a"_s, u"нет"_s);
    QVERIFY(SaveSession(one, rig->path(u"one.exs"_s)).ok);
    if (command == u"create"_s) {
        rig->prompts.answerText(u"Новая"_s);
        rig->action(u"Mcreatesession"_s)->trigger();
        QVERIFY(rig->window->editorWindow());
        rig->window->editorWindow()->close();
    } else {
        rig->prompts.answerFile(rig->path(command == u"load"_s ? u"one.exs"_s : u"base.exs"_s));
        rig->action(u"Mloadelse"_s)->trigger();
    }
    QCOMPARE(rig->prompts.errors, QStringList());

    QVERIFY(rig->es.Answers == AnswerTable());
    // The conclusions of the old answers used to stay, and a case recorded now would not be
    // what the screen showed.
    QCOMPARE(rig->window->conclusionsText(), QString());
    QCOMPARE(rig->window->varPos(), 1);
    QCOMPARE(caption(), Next);
    QCOMPARE(selected(), 0);
    const qsizetype n = rig->es.VarList.count();
    if (command == u"create"_s) {
        QCOMPARE(prompt(), Designed);
        QCOMPARE(count(), QString());
        for (int k = 1; k <= 3; ++k)
            QCOMPARE(option(k)->text(), QString());
    } else {
        QCOMPARE(prompt(), Prompt(rig->es.VarList.at(1).VarName()));
        QCOMPARE(count(), u" 1 из  %1"_s.arg(n));
    }

    // Walked to its end unanswered, the new consultation lists nothing.
    for (qsizetype i = 0; i < std::max<qsizetype>(n, 1); ++i)
        rig->click(u"btn_next"_s);
    ES copy = rig->es;
    QCOMPARE(rig->window->conclusionsText(), Conclude(copy).text);
    QVERIFY(!rig->window->conclusionsText().contains(u" is a"_s));
}

void tst_Questioning::counterGrowsToTheRight_data()
{
    QTest::addColumn<int>("variables");
    QTest::addColumn<int>("nexts");
    QTest::addColumn<QString>("text");

    QTest::newRow("fits the designed width") << 3 << 0 << u" 1 из  3"_s;
    QTest::newRow("five digits") << 10000 << 0 << u" 1 из  10000"_s;
    // Shown as « 9874 из  1000»: the label cut its last digit.
    QTest::newRow("four and five digits") << 10000 << 9873 << u" 9874 из  10000"_s;
}

void tst_Questioning::counterGrowsToTheRight()
{
    QFETCH(int, variables);
    QFETCH(int, nexts);
    QFETCH(QString, text);

    AddVariables(rig->es, variables);
    load();
    auto *next = rig->child<QAbstractButton>(u"btn_next"_s);
    for (int i = 0; i < nexts; ++i)
        next->click();
    auto *label = rig->child<QLabel>(u"l_count"_s);
    QCOMPARE(label->text(), text);
    const QRect designed = TwipsRect(120, 2640, 975, 315, ScreenTwips(label));
    QCOMPARE(label->pos(), designed.topLeft());
    QCOMPARE(label->height(), designed.height());
    QVERIFY(label->width() >= designed.width());
    QVERIFY2(label->width() >= label->sizeHint().width(), qPrintable(text));
    QVERIFY(label->geometry().right() < rig->child<QWidget>(u"btn_prev"_s)->x());
}

void tst_Questioning::focusFollowsTheQuestion_data()
{
    // The steps: "oK" clicks option K, "n" Next, "p" Previous, "c" Consult; before each of the
    // last three the focus is put in the conclusions box.
    QTest::addColumn<QString>("steps");
    QTest::addColumn<QString>("focused");

    // It used to stay in the conclusions box, where Tab typed tab characters.
    QTest::newRow("after the load") << QString() << u"Op1"_s;
    QTest::newRow("Next to an unanswered variable") << u"o2 n"_s << u"Op1"_s;
    QTest::newRow("Previous to an answered one") << u"o2 n p"_s << u"Op2"_s;
    QTest::newRow("Consult on an answered one") << u"o3 c"_s << u"Op3"_s;
    QTest::newRow("Next past the last one") << u"n n o2 n"_s << u"Op2"_s;
}

void tst_Questioning::focusFollowsTheQuestion()
{
    QFETCH(QString, steps);
    QFETCH(QString, focused);

    AddVariables(rig->es, 3);
    load();
    auto *box = rig->child<QWidget>(u"l_answer"_s);
    for (const QString &step : steps.split(u' ', Qt::SkipEmptyParts)) {
        if (step.startsWith(u'o')) {
            QTest::mouseClick(option(step.mid(1).toInt()), Qt::LeftButton);
            continue;
        }
        box->setFocus();
        if (step == u"c"_s)
            consult();
        else
            rig->child<QAbstractButton>(step == u"n"_s ? u"btn_next"_s : u"btn_prev"_s)->click();
    }
    QVERIFY(QApplication::focusWidget());
    QCOMPARE(QApplication::focusWidget()->objectName(), focused);
}

void tst_Questioning::arrowKeysChooseAnOption_data()
{
    QTest::addColumn<int>("answer"); // stored before, 0 for none
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("chosen"); // afterwards, 0 for none

    // They used to move the focus without choosing while no option was chosen.
    QTest::newRow("Down from none") << 0 << int(Qt::Key_Down) << 2;
    QTest::newRow("Right from none") << 0 << int(Qt::Key_Right) << 2;
    QTest::newRow("Up at the first, none chosen") << 0 << int(Qt::Key_Up) << 0;
    QTest::newRow("Down") << 2 << int(Qt::Key_Down) << 3;
    QTest::newRow("Up") << 2 << int(Qt::Key_Up) << 1;
    QTest::newRow("Left") << 3 << int(Qt::Key_Left) << 2;
    QTest::newRow("Up at the first") << 1 << int(Qt::Key_Up) << 1;
    QTest::newRow("Down at the last") << 3 << int(Qt::Key_Down) << 3;
}

void tst_Questioning::arrowKeysChooseAnOption()
{
    QFETCH(int, answer);
    QFETCH(int, key);
    QFETCH(int, chosen);

    AddVariables(rig->es, 2);
    load();
    rig->es.Answers.set(1, qint16(answer));
    consult();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
    QCOMPARE(rig->es.Answers.at(1), qint16(chosen));
    QCOMPARE(selected(), chosen);
    QCOMPARE(QApplication::focusWidget(), option(chosen > 0 ? chosen : 1));
    QCOMPARE(rig->window->varPos(), 1);
}

void tst_Questioning::enterPressesTheFocusedButton_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("pos");

    // Only Space used to press them.
    QTest::newRow("Enter on Next") << u"btn_next"_s << int(Qt::Key_Return) << 3;
    QTest::newRow("keypad Enter on Next") << u"btn_next"_s << int(Qt::Key_Enter) << 3;
    QTest::newRow("Enter on Previous") << u"btn_prev"_s << int(Qt::Key_Return) << 1;
    QTest::newRow("Space on Next") << u"btn_next"_s << int(Qt::Key_Space) << 3;
}

void tst_Questioning::enterPressesTheFocusedButton()
{
    QFETCH(QString, button);
    QFETCH(int, key);
    QFETCH(int, pos);

    AddVariables(rig->es, 3);
    load();
    rig->click(u"btn_next"_s);
    auto *target = rig->child<QWidget>(button);
    target->setFocus();
    QTest::keyClick(target, Qt::Key(key));
    QCOMPARE(rig->window->varPos(), pos);
}

// A variable named by a million characters kept the window from the user while its question was
// laid out; the question, the options, the conclusions and the caption show long texts cut.
void tst_Questioning::longTextsShowCut()
{
    const auto cut
        = [](const QString &text) -> QString { return text.left(LongTextCut - 1) + CutMark; };
    const QString session(3 * LongTextCut, u'с');
    const QString name(3 * LongTextCut, u'п');
    const QString value = u"01."_s + QString(3 * LongTextCut, u'з');
    const QString explanation(3 * LongTextCut, u'в');
    rig->es.SessionName = session;
    AddVar(rig->es.VarList, name, value, u"02.нет"_s, QString());
    AddRule(rig->es.RuleList, u"р"_s, u"("_s + name + u")  =  (01.)  [1]"_s, explanation, u"нет"_s);
    QVERIFY(rig->loadAsUser());
    QCOMPARE(rig->window->windowTitle(), u"Orvik ("_s + cut(session) + u")."_s);
    // A word wider than the control is elided to its width, so it shows its start and «…».
    auto *question = rig->child<QLabel>(u"l_explain"_s);
    const QStringList words = question->text().split(u' ');
    QCOMPARE(words.mid(0, 4).join(u' '), u"Выберите параметр для переменной:"_s);
    QVERIFY(words.last().endsWith(CutMark));
    QVERIFY(name.startsWith(words.last().chopped(1)));
    QVERIFY(question->fontMetrics().horizontalAdvance(words.last())
            <= question->contentsRect().width());
    auto *first = rig->child<QRadioButton>(u"Op1"_s);
    QVERIFY(first->text().endsWith(CutMark));
    QVERIFY(value.startsWith(first->text().chopped(1)));
    QVERIFY(first->fontMetrics().horizontalAdvance(first->text()) < first->width());
    QCOMPARE(first->toolTip(), cut(value));
    QCOMPARE(rig->child<QRadioButton>(u"Op2"_s)->text(), u"02.нет"_s);
    QCOMPARE(rig->child<QRadioButton>(u"Op2"_s)->toolTip(), QString());

    rig->click(u"Op1"_s);
    rig->click(u"btn_next"_s);
    QCOMPARE(rig->window->conclusionsText(), CutLong(Conclude(rig->es).text));
    QVERIFY(rig->window->conclusionsText().contains(cut(u" 1. "_s + explanation) + u"\r\n"_s));
    QCOMPARE(rig->es.VarList.at(1).VarName(), name);
    QCOMPARE(rig->es.VarList.at(1).var1(), value);
}

void tst_Questioning::longConclusionsFillTheBox_data()
{
    // What the user does while the box is still filling, and what the box then holds.
    QTest::addColumn<QString>("meanwhile");
    QTest::newRow("nothing: the box fills between events") << u"nothing"_s;
    QTest::newRow("a click clears it for good") << u"click"_s;
    QTest::newRow("a key meets the whole text") << u"key"_s;
    QTest::newRow("a new session clears it") << u"load"_s;
    QTest::newRow("the text asked for at once is whole") << u"ask"_s;
}

void tst_Questioning::longConclusionsFillTheBox()
{
    QFETCH(QString, meanwhile);
    // Some 3000 lines: more than the box takes in one slice.
    AddVariables(rig->es, 1);
    for (int r = 1; r <= 3000; ++r)
        AddRule(rig->es.RuleList, u"r%1"_s.arg(r), u"(v1) = (v1a) [0.001]"_s,
                u"объяснение %1"_s.arg(r), u"нет"_s);
    load();
    rig->click(u"Op1"_s);
    ES copy = rig->es;
    const QString expected = Conclude(copy).text;
    QCOMPARE_GT(expected.size(), 2 * 16384);
    rig->click(u"btn_next"_s);

    auto *box = rig->child<QPlainTextEdit>(u"l_answer"_s);
    const QString first = BoxText(box);
    QVERIFY(!first.isEmpty());
    QVERIFY(expected.startsWith(first));
    QVERIFY(first.size() < expected.size());
    if (meanwhile == u"nothing"_s) {
        QTRY_COMPARE(BoxText(box), expected);
        QCOMPARE(box->document()->isUndoAvailable(), false);
        QCOMPARE(box->textCursor().position(), 0);
    } else if (meanwhile == u"click"_s) {
        QTest::mouseClick(box->viewport(), Qt::LeftButton, {}, QPoint(30, 30));
        for (int i = 0; i < 20; ++i)
            QCoreApplication::processEvents();
        QCOMPARE(BoxText(box), QString());
    } else if (meanwhile == u"key"_s) {
        box->setFocus();
        QTest::keyClick(box, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClick(box, Qt::Key_X);
        QCOMPARE(BoxText(box), expected + u"x"_s);
    } else if (meanwhile == u"ask"_s) {
        QCOMPARE(rig->window->conclusionsText(), expected);
    } else {
        load();
        for (int i = 0; i < 20; ++i)
            QCoreApplication::processEvents();
        QCOMPARE(BoxText(box), QString());
    }
    QCOMPARE(rig->window->conclusionsText(), BoxText(box));
}

// A value's "&" was taken for the mark of a shortcut letter: "R&D" showed as "RD" with the D
// underlined, and Alt+D chose it; a name's "[*]" went missing from the caption.
void tst_Questioning::textsShowAsWritten()
{
    AddVar(rig->es.VarList, u"v"_s, u"01.R&D"_s, u"02.<b>жирный</b>"_s, u"03.&&"_s);
    QVERIFY(rig->loadAsUser());
    rig->es.SessionName = u"Проба [*] & <i>"_s;
    QVERIFY(SaveSession(rig->es, rig->path(u"base.exs"_s)).ok);
    QVERIFY(rig->window->loadSessionFile(rig->path(u"base.exs"_s)));
    QCOMPARE(rig->window->windowHandle()->title(), u"Orvik (Проба [*] & <i>)."_s);
    const QStringList values { u"01.R&D"_s, u"02.<b>жирный</b>"_s, u"03.&&"_s };
    for (int k = 1; k <= 3; ++k) {
        QCOMPARE(WithoutMnemonic(option(k)->text()), values.at(k - 1));
        QVERIFY(QKeySequence::mnemonic(option(k)->text()).isEmpty());
    }
}

QTEST_MAIN(tst_Questioning)
#include "tst_questioning.moc"
