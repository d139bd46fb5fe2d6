// SPDX-License-Identifier: MIT
#include "analysis/check/CheckParts.h"
#include "model/ES.h"
#include "session/SessionFile.h"

#include <QLocale>
#include <QRandomGenerator>
#include <QTest>

#include <algorithm>

using namespace Qt::StringLiterals;
using namespace orvik;

namespace {

// Variables written "name|value1|value2|value3"; none gives цвет and размер.
ES knowledgeBase(const QStringList &variables, const QStringList &conditions)
{
    const QStringList standard
        = { u"цвет|01.красный|02.зелёный|03.синий"_s, u"размер|01.большой|02.средний|03.малый"_s };
    ES es;
    for (const QString &v : variables.isEmpty() ? standard : variables) {
        const QStringList f = v.split(u'|');
        // value() gives an empty text past the end of the split, so a variable may be written with
        // fewer than three values.
        AddVar(es.VarList, f.value(0), f.value(1), f.value(2), f.value(3));
    }
    // Rules are called р1, р2 and so on, counted from 1 like the positions in RuleList and the
    // rule number of a finding.
    for (qsizetype r = 0; r < conditions.size(); ++r)
        AddRule(es.RuleList, u"р"_s + QString::number(r + 1), conditions.at(r), u"Вывод"_s,
                u"нет"_s);
    return es;
}

QString severityWord(Finding::Severity s)
{
    return s == Finding::Severity::Error ? u"error"_s : u"warning"_s;
}

// Keeps the order and the repeats of the findings, so a comparison also fails on a reordered or
// doubled one.
QStringList described(const QList<Finding> &findings)
{
    QStringList out;
    for (const Finding &f : findings)
        out.append(severityWord(f.severity) + u':' + f.code);
    return out;
}

// Whether the first rule's condition holds for some answers 0..3 at every variable.
bool everHolds(ES &es)
{
    const qsizetype n = es.VarList.count();
    // Four answers for each variable make 4 to the power n sets: 16 for two variables, and 1 when
    // there are none, so the rule is still evaluated once.
    qsizetype sets = 1;
    for (qsizetype k = 0; k < n; ++k)
        sets *= 4;
    for (qsizetype set = 0; set < sets; ++set) {
        // The set number is read in base 4, lowest digit first: with two variables, set 6 gives
        // the first the answer 2 (6 % 4) and the second the answer 1.
        qsizetype rest = set;
        for (qsizetype k = 1; k <= n; ++k) {
            // This overwrites the answers in es and does not put them back, so call everHolds
            // after the check has read the knowledge base.
            es.Answers.set(k, qint16(rest % 4));
            rest /= 4;
        }
        // The condition and the goal are made anew for each set, so nothing that RuleCheck may
        // leave in them reaches the next one.
        QString condition = es.RuleList.at(1).RuleCondition();
        float goal = 0;
        if (es.RuleList.at(1).RuleCheck(condition, goal, es.VarList, es.Answers))
            return true;
    }
    return false;
}

} // namespace

// Holds the findings of CheckConditions against expected codes and texts, against the evaluation
// itself (through everHolds) and against session files. A slot ending in _data fills the table for
// the slot it is named after, which Qt Test then runs once per row.
class TestCheckConditions : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void conditions_data();
    void conditions();
    void randomConditions();
    void clean_data();
    void clean();
    void untested_data();
    void untested();
    void fixtureLines();
};

void TestCheckConditions::initTestCase()
{
    // Code that relies on the default locale then reads and writes numbers alike on every machine,
    // with a point for decimals.
    QLocale::setDefault(QLocale::c());
}

void TestCheckConditions::conditions_data()
{
    QTest::addColumn<QStringList>("variables");
    QTest::addColumn<QString>("condition");
    QTest::addColumn<QStringList>("expected"); // severity:code of the rule's findings, in order
    QTest::addColumn<QStringList>("mentions"); // texts the messages must name

    // Left empty so that knowledgeBase puts in its own two variables, цвет first and размер last;
    // several rows depend on that order.
    const QStringList standard;
    // The same words under different numbers: да is value 1 of A but value 2 of B.
    const QStringList yesNo = { u"A|01.да|02.нет|"_s, u"B|01.нет|02.да|"_s };
    // clang-format off
    QTest::newRow("empty") << standard << QString()
        << QStringList { u"error:condition-empty"_s } << QStringList();
    // The scan reads no variable, so the last named one (размер) is tested against
    // «цветкрасный»; the value findings would only repeat the cause.
    QTest::newRow("blank before the bracket") << standard << u" (цвет) = (красный) [1]"_s
        << QStringList { u"error:condition-no-bracket"_s } << QStringList { u"«размер»"_s };
    // Even the variable's own name does not count when it stands outside the brackets: the message
    // still speaks of размер.
    QTest::newRow("text before the bracket") << standard << u"цвет = (красный) [1]"_s
        << QStringList { u"error:condition-no-bracket"_s } << QStringList { u"«размер»"_s };
    // The only variable has an empty name, so there is no last named one to fall back on.
    QTest::newRow("no bracket, no names") << QStringList { u"|01.да||"_s } << u"x = (да) [1]"_s
        << QStringList { u"error:condition-no-bracket"_s } << QStringList { u"никогда"_s };
    QTest::newRow("empty variable text") << standard << u"() = (красный) [1]"_s
        << QStringList { u"error:condition-variable-empty"_s } << QStringList { u"«размер»"_s };
    QTest::newRow("unknown variable, other case") << standard << u"(Цвет) = (красный) [1]"_s
        << QStringList { u"error:condition-unknown-variable"_s }
        << QStringList { u"«Цвет»"_s, u"регистр"_s };
    // A missing variable makes the rule fail with "<>" too: the lookup gives up before the
    // operator is looked at.
    QTest::newRow("unknown variable with <>") << standard << u"(вес) <> (лёгкий) [1]"_s
        << QStringList { u"error:condition-unknown-variable"_s } << QStringList { u"никогда"_s };
    // The first ")" is the one behind красный, so the name and the "=" are taken together as the
    // variable text: one missing bracket gives both findings.
    QTest::newRow("unknown variable, bracket missing") << standard << u"(цвет = (красный) [1]"_s
        << QStringList { u"error:condition-unknown-variable"_s, u"error:condition-no-operator"_s } << QStringList { u"«)»"_s };
    // The text is part of both names and the whole of neither. The later variable is the one
    // tested, and карий is a value of it, hence a warning.
    QTest::newRow("part of several names")
        << QStringList { u"цвет кузова|01.красный|02.белый|"_s, u"цвет глаз|01.карий|02.серый|"_s }
        << u"(цвет) = (карий) [1]"_s
        << QStringList { u"warning:condition-ambiguous-variable"_s }
        << QStringList { u"«цвет кузова», «цвет глаз»"_s, u"последняя, «цвет глаз»"_s };
    // Here цвет is the full name of variable 1, yet variable 2 is tested because its later name
    // contains the text. That makes it an error; with the two in the other order ("later name is
    // the whole text") nothing is reported.
    QTest::newRow("whole name of an earlier variable")
        << QStringList { u"цвет|01.красный|02.белый|"_s, u"цвет глаз|01.карий|02.красный|"_s }
        << u"(цвет) = (красный) [1]"_s
        << QStringList { u"error:condition-ambiguous-variable"_s }
        << QStringList { u"«цвет глаз»"_s, u"номер 1"_s };
    QTest::newRow("greater alone") << standard << u"(цвет) > (красный) [1]"_s
        << QStringList { u"error:condition-no-operator"_s } << QStringList { u"«<» и «>»"_s };
    QTest::newRow("no operator") << standard << u"(цвет) (красный) [1]"_s
        << QStringList { u"error:condition-no-operator"_s } << QStringList();
    // The "=" stands behind the weight, far from the "<>", and still counts as an operator.
    QTest::newRow("trailing = overrides <>") << standard << u"(цвет) <> (красный) [1] ="_s
        << QStringList { u"warning:condition-operator-conflict"_s } << QStringList { u"«=»"_s };
    // A ">" by itself is no operator, as "greater alone" shows, so the "=" is what remains.
    QTest::newRow(">= reads as =") << standard << u"(цвет) >= (красный) [1]"_s
        << QStringList { u"warning:condition-comparison"_s } << QStringList();
    // Inside the brackets "<" belongs to the value text, so the finding is about the value and not
    // about the operator.
    QTest::newRow("angle inside the value") << standard << u"(цвет) = (<красный) [1]"_s
        << QStringList { u"error:condition-unknown-value"_s } << QStringList();
    // The message names the last value of размер, the last variable, although the condition is
    // about цвет.
    QTest::newRow("no value") << standard << u"(цвет) = [0.5]"_s
        << QStringList { u"error:condition-no-value"_s }
        << QStringList { u"«03.малый»"_s, u"номером 3"_s };
    // The message must speak of the time before the question is answered, and offer a real value;
    // with "<>" in the next row it must speak of any answer instead.
    QTest::newRow("unknown value with =") << standard << u"(цвет) = (жёлтый) [1]"_s
        << QStringList { u"error:condition-unknown-value"_s }
        << QStringList { u"пока на вопрос «цвет» не ответили"_s, u"«01.красный»"_s };
    QTest::newRow("unknown value with <>") << standard << u"(цвет) <> (жёлтый) [1]"_s
        << QStringList { u"error:condition-unknown-value"_s }
        << QStringList { u"при любом ответе"_s };
    // The number that малый has in размер is what gets compared with the answer about цвет, so the
    // message gives it.
    QTest::newRow("value of another variable") << standard << u"(цвет) = (малый) [1]"_s
        << QStringList { u"error:condition-value-other-variable"_s }
        << QStringList { u"«03.малый» переменной «размер»"_s, u"номером 3"_s };
    // да is found in both variables, and the later match decides: number 2, which means нет for A.
    // Hence an error.
    QTest::newRow("other variable's slot differs") << yesNo << u"(A) = (да) [1]"_s
        << QStringList { u"error:condition-value-other-variable"_s }
        << QStringList { u"«02.да» переменной «B»"_s, u"номером 2"_s };
    // The text is also found inside тёмно-красный, but both values have number 1, so the
    // comparison comes out right by chance and a warning is enough.
    QTest::newRow("other variable's slot agrees")
        << QStringList { u"A|01.красный|02.синий|"_s, u"B|01.тёмно-красный|02.белый|"_s }
        << u"(A) = (красный) [1]"_s
        << QStringList { u"warning:condition-value-other-variable"_s }
        << QStringList { u"«01.тёмно-красный» переменной «B»"_s, u"случайно"_s };
    // бак is found in values 1 and 2 but not in 3; the last match, 2, is taken.
    QTest::newRow("part of several values")
        << QStringList { u"топливо|01.полный бак|02.четверть бака|03.на нуле"_s }
        << u"(топливо) = (бак) [1]"_s
        << QStringList { u"warning:condition-ambiguous-value"_s } << QStringList { u"номером последнего, 2"_s };
    // Value 1 matches in full, but value 2 contains the same word and comes later, so the value
    // that was written can't be the one compared.
    QTest::newRow("whole value inside a later one")
        << QStringList { u"вода|01.горячая|02.очень горячая|03.холодная"_s }
        << u"(вода) = (горячая) [1]"_s
        << QStringList { u"error:condition-ambiguous-value"_s }
        << QStringList { u"номер 1"_s, u"«02.очень горячая»"_s };
    // The texts of several brackets are glued together, and крас with ный happens to give a real
    // value.
    QTest::newRow("joined values that work") << standard << u"(цвет) = (крас) (ный) [1]"_s
        << QStringList { u"warning:condition-joined-values"_s }
        << QStringList { u"«крас», «ный»"_s, u"«красный»"_s };
    // All of it is read as one condition: the texts behind the first bracket join into one that
    // matches no value, and the weights 1 and 2 join into 12 instead of adding up to 3.
    QTest::newRow("two conditions in one") << standard
        << u"(цвет) = (красный) [1] (размер) <> (малый) [2]"_s
        << QStringList { u"warning:condition-operator-conflict"_s,
                         u"error:condition-joined-values"_s, u"error:condition-unknown-value"_s,
                         u"error:condition-joined-weights"_s }
        << QStringList { u"«красныйразмермалый»"_s, u"«1», «2»"_s, u"добавляет 12"_s };
    QTest::newRow("no weight") << standard << u"(цвет) = (красный)"_s
        << QStringList { u"warning:condition-no-weight"_s } << QStringList();
    QTest::newRow("weight a word") << standard << u"(цвет) = (красный) [много]"_s
        << QStringList { u"warning:condition-weight-not-number"_s } << QStringList { u"0"_s };
    // A number was written but the word before it hides it, so this is an error where a plain word
    // is a warning.
    QTest::newRow("number behind a word") << standard << u"(цвет) = (красный) [вес 5]"_s
        << QStringList { u"error:condition-weight-not-number"_s } << QStringList();
    // Reading stops at the comma and leaves the weight 0, an error; in the next row the number
    // before the word is read in full, which is only a warning.
    QTest::newRow("decimal comma") << standard << u"(цвет) = (красный) [0,5]"_s
        << QStringList { u"error:condition-weight-rest-ignored"_s }
        << QStringList { u"только 0"_s, u"«,5»"_s, u"точкой"_s };
    QTest::newRow("word behind the number") << standard << u"(цвет) = (красный) [0.5 балла]"_s
        << QStringList { u"warning:condition-weight-rest-ignored"_s }
        << QStringList { u"только 0.5"_s, u"«балла»"_s };
    // "&O" starts an octal number, which has no digit 8: the weight read is 1.
    QTest::newRow("octal stops at 8") << standard << u"(цвет) = (красный) [&O18]"_s
        << QStringList { u"error:condition-weight-rest-ignored"_s } << QStringList { u"«8»"_s };
    // The blank behind the 5 in the expected text keeps a longer number, such as 50, from passing.
    QTest::newRow("weight above 1") << standard << u"(цвет) = (красный) [5]"_s
        << QStringList { u"warning:condition-weight-range"_s } << QStringList { u"Вес 5 "_s };
    // 1E39 fits a double but not a float, whose largest value is about 3.4E38; 1E999 in the next
    // row fits neither.
    QTest::newRow("weight beyond single") << standard << u"(цвет) = (красный) [1E39]"_s
        << QStringList { u"error:condition-weight-range"_s } << QStringList();
    QTest::newRow("weight beyond double") << standard << u"(цвет) = (красный) [1E999]"_s
        << QStringList { u"error:condition-weight-range"_s } << QStringList();
    // The weights join as text: 1 and 5 give 15, not 6.
    QTest::newRow("weights joined") << standard << u"(цвет) = (красный) [1] [5]"_s
        << QStringList { u"error:condition-joined-weights"_s } << QStringList { u"«15»"_s };
    // The second part adds no digit, so the weight stays 1 and a warning is enough.
    QTest::newRow("blank weight part joined") << standard << u"(цвет) = (красный) [1] [ ]"_s
        << QStringList { u"warning:condition-joined-weights"_s } << QStringList();
    // The quoted text ends in a blank that the condition as written does not have; the row checks
    // that too.
    QTest::newRow("value unclosed") << standard << u"(цвет) = (красный"_s
        << QStringList { u"error:condition-unclosed"_s } << QStringList { u"«красный »"_s };
    QTest::newRow("weight unclosed") << standard << u"(цвет) = (красный) [1"_s
        << QStringList { u"warning:condition-unclosed"_s } << QStringList { u"«]»"_s };
    // No ")" follows at all, so one finding covers it, unlike "unknown variable, bracket missing",
    // where a later bracket closes the name.
    QTest::newRow("variable unclosed") << standard << u"(цвет = красный"_s
        << QStringList { u"error:condition-unclosed"_s } << QStringList { u"никогда"_s };
    // The value's last "[" opens a weight part that begins with the ")" closing the value.
    QTest::newRow("bracket ending the value") << standard << u"(цвет) = (красный[) [1]"_s
        << QStringList { u"error:condition-unknown-value"_s,
                         u"error:condition-weight-not-number"_s }
        << QStringList { u"«красный[»"_s, u"«) [1»"_s };
    // The sign may stand apart from its digits, and a negative weight is within the accepted
    // range.
    QTest::newRow("negative with blanks") << standard << u"(цвет) = (красный) [ - 0.5 ]"_s
        << QStringList() << QStringList();
    QTest::newRow("hexadecimal") << standard << u"(цвет) = (красный) [&H1]"_s
        << QStringList() << QStringList();
    // More digits than a double holds leave the value unchanged when one more is added.
    QTest::newRow("many digits") << standard << u"(цвет) = (красный) [0.12345678901234567890]"_s
        << QStringList() << QStringList();
    QTest::newRow("line breaks and tabs") << standard << u"(цвет)\r\n=\t(красный)\r\n[1]"_s
        << QStringList() << QStringList();
    // Each piece is found in just one name and one value, so such short forms draw no finding.
    QTest::newRow("parts of the name") << standard << u"(цв) = (красн) [1]"_s
        << QStringList() << QStringList();
    QTest::newRow("later name is the whole text")
        << QStringList { u"цвет глаз|01.карий||"_s, u"цвет|01.красный||"_s }
        << u"(цвет) = (красный) [1]"_s << QStringList() << QStringList();
    // да is value 1 in both variables and written alike, so it does not matter which match is
    // taken.
    QTest::newRow("same value text, same slot") << QStringList { u"A|01.да|02.нет|"_s, u"B|01.да|02.нет|"_s }
        << u"(A) = (да) [1]"_s << QStringList() << QStringList();
    // clang-format on
}

void TestCheckConditions::conditions()
{
    QFETCH(QStringList, variables);
    QFETCH(QString, condition);
    QFETCH(QStringList, expected);
    QFETCH(QStringList, mentions);

    ES es = knowledgeBase(variables, { condition });
    QList<Finding> findings = CheckConditions(es, SessionLines());
    // Other findings, such as that of a variable no rule tests, carry another rule number and
    // would turn up in many rows.
    findings.removeIf([](const Finding &f) { return f.rule != 1; });
    QCOMPARE(described(findings), expected);

    QStringList messages;
    for (const Finding &f : findings) {
        QVERIFY2(!f.message.isEmpty() && f.message.endsWith(u'.') && !f.message.contains(u'\n'),
                 qPrintable(f.message));
        messages.append(f.message);
    }
    // No message contains a line break, so a mention can't match across two of them. Which finding
    // carries the mention is not checked.
    const QString all = messages.join(u'\n');
    for (const QString &m : mentions)
        QVERIFY2(all.contains(m), qPrintable(u"«"_s + m + u"» not in: "_s + all));

    // What a finding says the rule never does must be what the evaluation does.
    static const QStringList never
        = { u"condition-empty"_s, u"condition-no-operator"_s, u"condition-unknown-variable"_s };
    const bool saysNever = std::any_of(findings.cbegin(), findings.cend(), [](const Finding &f) {
        return never.contains(f.code) || f.message.contains(u"никогда не выполняется"_s);
    });
    // This works one way: a rule that can't hold but draws no such finding goes unnoticed here.
    if (saysNever)
        QVERIFY(!everHolds(es));
}

// Conditions thrown together from the characters the scan reacts to and a few letters: the
// check must not trip over any of them, and a rule it says never holds must never hold.
void TestCheckConditions::randomConditions()
{
    // The letters are those of цвет and крас, so pieces of the names and values below come up by
    // chance.
    const QString alphabet = u"()[]=<> цветкрас1.,x"_s;
    // The fixed seed gives the same conditions on each run, so a failure can be repeated.
    QRandomGenerator random(5);
    for (int round = 0; round < 3000; ++round) {
        QString condition;
        // The upper bound is left out: 1 to 23 characters.
        const int length = random.bounded(1, 24);
        for (int i = 0; i < length; ++i)
            condition.append(alphabet.at(random.bounded(alphabet.size())));
        // About half the conditions begin with the first 1 to 18 characters of a well-formed one,
        // 18 being all of it, so the random part also meets a scan that is already past the
        // variable.
        if (random.bounded(2) == 0)
            condition.prepend(u"(цвет) = (красный)"_s.left(random.bounded(1, 19)));
        // The names share the letters вет, and красный is found in value 1 of the first and value
        // 3 of the second, which makes ambiguous matches likely.
        ES es = knowledgeBase(
            { u"цвет|01.красный|02.синий|"_s, u"свет|01.яркий|02.тусклый|03.красный свет"_s },
            { condition });
        bool saysNever = false;
        for (const Finding &f : CheckConditions(es, SessionLines())) {
            QVERIFY2(!f.code.isEmpty() && f.message.endsWith(u'.'), qPrintable(condition));
            saysNever = saysNever || f.message.contains(u"никогда не выполняется"_s);
        }
        if (saysNever)
            QVERIFY2(!everHolds(es), qPrintable(condition));
    }
}

// A row gives either a file or lists of its own; clean() tells them apart by the empty file name.
void TestCheckConditions::clean_data()
{
    QTest::addColumn<QString>("file"); // a session file under the examples or test data
    QTest::addColumn<QStringList>("variables");
    QTest::addColumn<QStringList>("conditions");

    QTest::newRow("editor's template")
        << QString() << QStringList { u"переменная|01.значение|02.другое|03.третье"_s }
        << QStringList { u"(переменная)  =  (значение)  [0]"_s };
    // The answers have the same numbers in all three variables, so a match in another one changes
    // nothing. Each variable has its rule, or it would be reported as untested.
    QTest::newRow("yes/no questions written alike")
        << QString()
        << QStringList { u"дождь|01.да|02.нет|"_s, u"ветер|01.да|02.нет|"_s,
                         u"холод|01.да|02.нет|"_s }
        << QStringList { u"(дождь) = (да) [0.5]"_s, u"(ветер) <> (нет) [-0.5]"_s,
                         u"(холод) = (нет) [1]"_s };
    QTest::newRow("car example") << QStringLiteral(ORVIK_TEST_DATA "/../../examples/car.exs")
                                 << QStringList() << QStringList();
    QTest::newRow("clean fixture") << QStringLiteral(ORVIK_TEST_DATA "/check/conditions/clean.exs")
                                   << QStringList() << QStringList();
}

void TestCheckConditions::clean()
{
    QFETCH(QString, file);
    QFETCH(QStringList, variables);
    QFETCH(QStringList, conditions);

    ES es;
    SessionLines lines;
    if (file.isEmpty()) {
        es = knowledgeBase(variables, conditions);
    } else {
        KnowledgeBase content;
        const LoadReport report = ReadSession(file, content, &lines);
        QVERIFY2(report.ok, qPrintable(report.error));
        ApplySession(es, std::move(content));
        // Without rules there would be no condition to check, and the row would pass for nothing.
        QVERIFY(!es.RuleList.isEmpty());
    }
    // Nothing is filtered out here, so warnings and untested variables fail the row as well.
    const QList<Finding> findings = CheckConditions(es, lines);
    QStringList messages;
    for (const Finding &f : findings)
        messages.append(f.code + u": "_s + f.message);
    QCOMPARE(messages, QStringList());
}

void TestCheckConditions::untested_data()
{
    QTest::addColumn<QStringList>("variables");
    QTest::addColumn<QStringList>("conditions");
    QTest::addColumn<QList<qsizetype>>("untested"); // positions
    QTest::addColumn<QString>("mention");

    const QStringList standard = { u"цвет|01.красный||"_s, u"размер|01.малый||"_s };
    // clang-format off
    QTest::newRow("never named") << standard << QStringList { u"(цвет) = (красный) [1]"_s }
        << QList<qsizetype> { 2 } << u"«размер»"_s;
    // The second rule names размер, but without an operator that does not count as testing it.
    QTest::newRow("only without an operator") << standard
        << QStringList { u"(цвет) = (красный) [1]"_s, u"(размер) (малый) [1]"_s }
        << QList<qsizetype> { 2 } << u"«размер»"_s;
    // The rule spells цвет in full, yet the later name that contains it is tested instead, which
    // leaves position 1 unused.
    QTest::newRow("name inside a later name")
        << QStringList { u"цвет|01.красный||"_s, u"цвет глаз|01.карий||"_s }
        << QStringList { u"(цвет) = (красный) [1]"_s }
        << QList<qsizetype> { 1 } << u"«цвет глаз»"_s;
    QTest::newRow("same name twice")
        << QStringList { u"цвет|01.красный||"_s, u"цвет|01.синий||"_s }
        << QStringList { u"(цвет) = (синий) [1]"_s } << QList<qsizetype> { 1 } << u"более позднюю"_s;
    // Empty brackets are a finding of their own, so no condition can name this variable.
    QTest::newRow("empty name") << QStringList { u"|01.да||"_s, u"цвет|01.красный||"_s }
        << QStringList { u"(цвет) = (красный) [1]"_s } << QList<qsizetype> { 1 } << u"пустое имя"_s;
    // Without a variable text the last named variable is what the evaluation tests.
    QTest::newRow("tested through a missing bracket") << standard
        << QStringList { u"(цвет) = (красный) [1]"_s, u"x = (малый) [1]"_s }
        << QList<qsizetype> {} << QString();
    QTest::newRow("every one tested") << standard
        << QStringList { u"(цвет) = (красный) [1]"_s, u"(размер) <> (малый) [1]"_s }
        << QList<qsizetype> {} << QString();
    // clang-format on
}

void TestCheckConditions::untested()
{
    QFETCH(QStringList, variables);
    QFETCH(QStringList, conditions);
    QFETCH(QList<qsizetype>, untested);
    QFETCH(QString, mention);

    const ES es = knowledgeBase(variables, conditions);
    QList<qsizetype> found;
    for (const Finding &f : CheckConditions(es, SessionLines())) {
        // Some rows draw other findings too, such as the missing operator, and these are passed
        // over.
        if (f.code != u"variable-untested")
            continue;
        QCOMPARE(f.severity, Finding::Severity::Warning);
        // Rule 0 marks a finding that belongs to no rule; its variable field gives the position,
        // counted from 1.
        QCOMPARE(f.rule, 0);
        QVERIFY2(f.message.contains(mention), qPrintable(f.message));
        found.append(f.variable);
    }
    QCOMPARE(found, untested);
}

// The findings of a file, each on the line of the record it is about.
void TestCheckConditions::fixtureLines()
{
    KnowledgeBase content;
    SessionLines lines;
    const LoadReport report = ReadSession(
        QStringLiteral(ORVIK_TEST_DATA "/check/conditions/findings.exs"), content, &lines);
    QVERIFY2(report.ok, qPrintable(report.error));
    ES es;
    ApplySession(es, std::move(content));

    QStringList found;
    for (const Finding &f : CheckConditions(es, lines))
        found.append(QString::number(f.line) + u' ' + severityWord(f.severity) + u':' + f.code);
    // Compared as numbers, since as text "22" would come before "8". std::sort promises no order
    // among equals, so two findings on one line could change places.
    std::sort(found.begin(), found.end(), [](const QString &a, const QString &b) {
        return a.section(u' ', 0, 0).toInt() < b.section(u' ', 0, 0).toInt();
    });
    // clang-format off
    const QStringList expected = {
        u"8 warning:variable-untested"_s,
        u"22 error:condition-weight-rest-ignored"_s,
        u"26 error:condition-no-operator"_s,
        u"30 error:condition-unknown-value"_s,
        u"34 warning:condition-unclosed"_s,
        u"38 error:condition-no-bracket"_s,
        u"42 warning:condition-ambiguous-variable"_s,
    };
    // clang-format on
    QCOMPARE(found, expected);
}

// Runs the slots under a QCoreApplication, so the test needs no display.
QTEST_GUILESS_MAIN(TestCheckConditions)
#include "tst_checkconditions.moc"
