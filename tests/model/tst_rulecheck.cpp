// SPDX-License-Identifier: MIT
#include "model/Condition.h"
#include "model/ES.h"

#include <QRandomGenerator>
#include <QTest>

using namespace Qt::Literals::StringLiterals;
using namespace orvik;

namespace {

// цвет (красный, зелёный, синий) answered 1, размер (большой, средний, малый) answered 3.
ES colourAndSize()
{
    ES es;
    AddVar(es.VarList, u"цвет"_s, u"красный"_s, u"зелёный"_s, u"синий"_s);
    AddVar(es.VarList, u"размер"_s, u"большой"_s, u"средний"_s, u"малый"_s);
    // The first argument is the variable's position, the second the number of the chosen value,
    // both counted from 1. The value 0 means no answer yet.
    es.Answers.set(1, 1);
    es.Answers.set(2, 3);
    return es;
}

} // namespace

// Covers how a rule's condition is read and tested. RuleCheck takes the variable, value and weight
// parts from the text, finds the variable and the value by containment through names and value
// slots, compares the slot with the stored answer and, if the condition holds, adds the weight to
// the running sum and sets the rule's flag. The rows record exact behaviour for odd texts too,
// since existing conditions depend on it. The last test holds ReadCondition to the results of
// ScanCondition, so a change to one must be matched in the other.
class TestRuleCheck : public QObject
{
    Q_OBJECT

private slots:
    void hasSubstr_data();
    void hasSubstr();
    void conditions_data();
    void conditions();
    void callerTextAndFlag();
    void containmentTieBreaks_data();
    void containmentTieBreaks();
    void longCondition();
    void readingAgreesWithScan_data();
    void readingAgreesWithScan();
};

void TestRuleCheck::hasSubstr_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("part");
    QTest::addColumn<bool>("found");
    // clang-format off
    QTest::newRow("inside")          << u"красный"_s << u"асн"_s     << true;
    QTest::newRow("whole")           << u"да"_s      << u"да"_s      << true;
    QTest::newRow("longer part")     << u"да"_s      << u"даа"_s     << false;
    QTest::newRow("case matters")    << u"Цвет"_s    << u"цвет"_s    << false;
    QTest::newRow("empty part")      << u"x"_s       << QString()    << true;
    // An empty part is found in any text but an empty one. An empty value slot therefore matches
    // nothing, not even an empty value.
    QTest::newRow("empty text")      << QString()    << QString()    << false;
    QTest::newRow("nothing in empty") << QString()   << u"a"_s       << false;
    // An e with a combining accent and the single accented letter look alike but are different
    // characters, and the search compares them as they are.
    QTest::newRow("no normalising")  << u"e\u0301"_s << u"\u00e9"_s  << false;
    // clang-format on
}

void TestRuleCheck::hasSubstr()
{
    QFETCH(QString, text);
    QFETCH(QString, part);
    QFETCH(bool, found);
    QCOMPARE(HasSubstr(text, part), found);
}

void TestRuleCheck::conditions_data()
{
    QTest::addColumn<QString>("condition");
    QTest::addColumn<int>("colourAnswer");
    QTest::addColumn<bool>("holds");
    QTest::addColumn<float>("added");
    // clang-format off
    QTest::newRow("template")          << u"(цвет)  =  (красный)  [0.5]"_s << 1 << true << 0.5f;
    QTest::newRow("other value")       << u"(цвет)  =  (зелёный)  [0.5]"_s << 1 << false << 0.0f;
    QTest::newRow("not equal")         << u"(цвет)  <>  (зелёный)  [0.5]"_s << 1 << true << 0.5f;
    QTest::newRow("no blanks")         << u"(цвет)=(красный)[0.5]"_s << 1 << true << 0.5f;
    // A condition without a weight can hold; it then adds 0, so the sum alone does not tell
    // whether a rule fired.
    QTest::newRow("no weight")         << u"(цвет) = (красный)"_s << 1 << true << 0.0f;
    QTest::newRow("> is no operator")  << u"(цвет) > (красный) [1]"_s << 1 << false << 0.0f;
    // The sign > is passed over and the = after it is taken, so this tests equality, not order.
    QTest::newRow(">= finds =")        << u"(цвет) >= (красный) [1]"_s << 1 << true << 1.0f;
    QTest::newRow("containment")       << u"(цв) = (красн) [1]"_s << 1 << true << 1.0f;
    QTest::newRow("case-sensitive")    << u"(Цвет) = (красный) [1]"_s << 1 << false << 0.0f;
    // One blank in front makes the condition fail here, though RuleVar still finds the name in
    // such a text.
    QTest::newRow("blank in front")    << u" (цвет) = (красный) [1]"_s << 1 << false << 0.0f;
    // Pieces of the same kind are joined as text before use: «крас» and «ный» make «красный», and
    // the weights 1 and 5 make 15, not 6.
    QTest::newRow("parts join")        << u"(цвет) = (крас) (ный) [1] [5]"_s << 1 << true << 15.0f;
    QTest::newRow("last operator")     << u"(цвет) = (красный) [1] (размер) <> (малый) [2]"_s << 1 << true << 12.0f;
    // The last operator in the text decides, even after the weight. With <> the condition would
    // fail, since the answer is «красный»; the = at the end makes it hold.
    QTest::newRow("trailing =")        << u"(цвет) <> (красный) [1] ="_s << 1 << true << 1.0f;
    QTest::newRow("unknown, answered") << u"(цвет) = (жёлтый) [1]"_s << 1 << false << 0.0f;
    // A value found in no slot counts as slot 0, and an open question is stored as 0 too, so the
    // two are equal. With the question answered 1, the row above fails, and <> turns both outcomes
    // round.
    QTest::newRow("unknown, open")     << u"(цвет) = (жёлтый) [1]"_s << 0 << true << 1.0f;
    QTest::newRow("<> unknown, answered") << u"(цвет) <> (жёлтый) [1]"_s << 1 << true << 1.0f;
    QTest::newRow("<> unknown, open")  << u"(цвет) <> (жёлтый) [1]"_s << 0 << false << 0.0f;
    // The weight ends at the comma, as in LeadingNumber, so 0 is added although the condition
    // holds.
    QTest::newRow("comma weight")      << u"(цвет) = (красный) [0,5]"_s << 1 << true << 0.0f;
    QTest::newRow("negative weight")   << u"(цвет) = (красный) [ - 0.5 ]"_s << 1 << true << -0.5f;
    QTest::newRow("weight with junk")  << u"(цвет) = (красный) [2x]"_s << 1 << true << 2.0f;
    QTest::newRow("value opens weight") << u"(цвет) = (красный[) [1]"_s << 1 << false << 0.0f;
    QTest::newRow("line breaks")       << u"(цвет)\r\n=\r\n(красный)\r\n[1]"_s << 1 << true << 1.0f;
    QTest::newRow("tabs")              << u"(цвет)\t=\t(красный)\t[1]"_s << 1 << true << 1.0f;
    QTest::newRow("empty")             << QString() << 1 << false << 0.0f;
    QTest::newRow("second variable")   << u"(размер) = (малый) [1]"_s << 1 << true << 1.0f;
    // An empty name is contained in every name that is not empty, and the last match wins. That is
    // «размер», answered 3, and «малый» is its slot 3.
    QTest::newRow("empty variable")    << u"() = (малый) [1]"_s << 1 << true << 1.0f;
    QTest::newRow("no variable part")  << u"= (красный) [1]"_s << 1 << false << 0.0f;
    // An unclosed value takes the final blank: «красный » is found in no value.
    QTest::newRow("unclosed value")    << u"(цвет) = (красный"_s << 1 << false << 0.0f;
    // The value matches no slot and counts as 0; the answer is 1, so «not equal» holds.
    QTest::newRow("unclosed value <>") << u"(цвет) <> (красный"_s << 1 << true << 0.0f;
    QTest::newRow("unclosed weight")   << u"(цвет) = (красный) [1"_s << 1 << true << 1.0f;
    QTest::newRow("unclosed variable") << u"(цвет = (красный) [1]"_s << 1 << false << 0.0f;
    QTest::newRow("lone bracket")      << u"("_s << 1 << false << 0.0f;
    // 1E39 is finite as a double but beyond the range of a float, so the sum becomes infinite.
    QTest::newRow("exponent weight")   << u"(цвет) = (красный) [1E39]"_s << 1 << true
                                       << std::numeric_limits<float>::infinity();
    // clang-format on
}

void TestRuleCheck::conditions()
{
    QFETCH(QString, condition);
    QFETCH(int, colourAnswer);
    QFETCH(bool, holds);
    QFETCH(float, added);
    ES es = colourAndSize();
    // Replaces only the answer for «цвет»; «размер» keeps its answer 3.
    es.Answers.set(1, qint16(colourAnswer));
    // Each row needs a new rule, because the result flag, once set, would carry over into the next
    // check.
    ORVrule rule;
    QString rc = condition;
    float acc = 0.0f;
    QCOMPARE(rule.RuleCheck(rc, acc, es.VarList, es.Answers), holds);
    QCOMPARE(acc, added);
    QCOMPARE(rule.RuleResult(), holds);
}

void TestRuleCheck::callerTextAndFlag()
{
    ES es = colourAndSize();
    ORVrule rule;
    float acc = 1.0f;

    // An empty condition changes nothing at all.
    QString rc;
    // Returns before the blanks are added, so text, sum and flag stay as they were.
    QVERIFY(!rule.RuleCheck(rc, acc, es.VarList, es.Answers));
    QVERIFY(rc.isEmpty());
    QCOMPARE(acc, 1.0f);

    rc = u"(цвет) = (красный) [2]"_s;
    QVERIFY(rule.RuleCheck(rc, acc, es.VarList, es.Answers));
    QCOMPARE(rc, u" (цвет) = (красный) [2] "_s);
    // The text must be set again: the first call left a blank at each end, and a condition
    // starting with a blank does not hold.
    rc = u"(цвет) = (красный) [2]"_s;
    QVERIFY(rule.RuleCheck(rc, acc, es.VarList, es.Answers));
    QCOMPARE(acc, 5.0f); // held twice, added twice

    // The fired flag stays once set.
    rc = u"(цвет) = (синий) [2]"_s;
    // «синий» is slot 3 and the answer is 1. The return value tells about this call, the flag
    // about any call so far.
    QVERIFY(!rule.RuleCheck(rc, acc, es.VarList, es.Answers));
    QVERIFY(rule.RuleResult());
    QCOMPARE(acc, 5.0f);
}

void TestRuleCheck::containmentTieBreaks_data()
{
    QTest::addColumn<QString>("condition");
    QTest::addColumn<int>("answer1");
    QTest::addColumn<int>("answer2");
    QTest::addColumn<bool>("holds");
    // The later of «цвет» and «цвет глаз» wins, so answer 2 is tested.
    QTest::newRow("later name wins") << u"(цвет) = (карие) [1]"_s << 3 << 1 << true;
    // «карие» is slot 1 of the second variable, whose answer is 3. The first variable's answer 1
    // would fit but is not looked at.
    QTest::newRow("earlier ignored") << u"(цвет) = (карие) [1]"_s << 1 << 3 << false;
    // «да» is slot 1 of A but slot 2 of the later B: A's answer is compared with 2.
    QTest::newRow("value of another variable") << u"(A) = (да) [1]"_s << 2 << 0 << true;
    // The search for «да» ends with slot 2 of B, so A's answer 1 does not match, although «да» is
    // A's own first value.
    QTest::newRow("own slot loses") << u"(A) = (да) [1]"_s << 1 << 0 << false;
}

void TestRuleCheck::containmentTieBreaks()
{
    QFETCH(QString, condition);
    QFETCH(int, answer1);
    QFETCH(int, answer2);
    QFETCH(bool, holds);
    ES es;
    // The rows use one of two variable lists, chosen by the name in the condition.
    if (condition.contains(u"цвет")) {
        AddVar(es.VarList, u"цвет"_s, u"красный"_s, u"зелёный"_s, u"синий"_s);
        AddVar(es.VarList, u"цвет глаз"_s, u"карие"_s, u"серые"_s, u"голубые"_s);
    } else {
        AddVar(es.VarList, u"A"_s, u"да"_s, u"нет"_s, QString());
        AddVar(es.VarList, u"B"_s, u"нет"_s, u"да"_s, QString());
    }
    es.Answers.set(1, qint16(answer1));
    es.Answers.set(2, qint16(answer2));
    ORVrule rule;
    float acc = 0.0f;
    QString rc = condition;
    QCOMPARE(rule.RuleCheck(rc, acc, es.VarList, es.Answers), holds);
}

void TestRuleCheck::longCondition()
{
    // Far beyond 16-bit positions: the scan still reaches the far weight part and stops.
    ES es = colourAndSize();
    // The second weight starts 70022 characters in, past 65535, and has no closing bracket, so the
    // scan must also stop at the end of the text.
    const QString condition = u"(цвет) = (красный) [1]"_s + QString(70000, u' ') + u"[2"_s;
    ORVrule rule;
    float acc = 0.0f;
    QString rc = condition;
    QVERIFY(rule.RuleCheck(rc, acc, es.VarList, es.Answers));
    QCOMPARE(acc, 12.0f); // «1» and the unclosed «2 » join
}

void TestRuleCheck::readingAgreesWithScan_data()
{
    QTest::addColumn<QStringList>("tokens"); // conditions are drawn from these
    QTest::addColumn<int>("most"); // tokens in a condition
    // clang-format off
    const QStringList brackets { u"("_s, u")"_s, u"["_s, u"]"_s, u"="_s, u"<>"_s, u"<"_s, u">"_s,
                                 u" "_s, u"  "_s, u"a"_s, u"цв"_s, u"1"_s, u"."_s, u"\r\n"_s,
                                 QString(QChar(0)) };
    // A low limit gives many short texts in which brackets stay open, close twice or nest.
    QTest::newRow("brackets and blanks") << brackets << 12;
    // The editor's form, with its parts now and then joined, left open or run together.
    QTest::newRow("editor's form")
        << QStringList { u"(цвет)"_s, u"(цвет глаз)"_s, u"  =  "_s, u" <> "_s, u"(красный)"_s,
                         u"(крас"_s, u"ный)"_s, u"  [0.5]"_s, u"[1]"_s, u"[-"_s, u" "_s }
        << 6;
    // The same pieces in texts of up to 3000 tokens let differences build up that a short text
    // would not show.
    QTest::newRow("long") << brackets << 3000;
    // clang-format on
}

void TestRuleCheck::readingAgreesWithScan()
{
    QFETCH(QStringList, tokens);
    QFETCH(int, most);
    // The seed comes from the row's own data, for example 12 * 31 + 16 = 388 for the first row, so
    // every run draws the same conditions and a failure can be repeated. Changing the tokens'
    // number or the limit changes the whole sequence.
    QRandomGenerator rng(quint32(most) * 31 + quint32(tokens.size()));
    // A few shapes that take the scan's rarer steps, then random ones.
    QStringList conditions { QString(),
                             u"("_s,
                             u"()"_s,
                             u"(a"_s,
                             u"(a) = (b"_s,
                             u"(a) [1"_s,
                             u"(a[) = (b[) [1]"_s,
                             u"(a=) (b) [2]"_s,
                             u" (a) = (b)"_s };
    for (int round = 0; round < 400; ++round) {
        QString c;
        // The upper bound of bounded() is excluded, hence the + 1. A count of 0 is possible and
        // gives an empty condition.
        const int count = int(rng.bounded(most + 1));
        for (int t = 0; t < count; ++t)
            c += tokens.at(rng.bounded(int(tokens.size())));
        conditions.append(c);
    }
    // Each row compares 409 conditions: the nine fixed shapes and 400 random ones.
    for (const QString &condition : conditions) {
        // ScanCondition supplies the expected parts; ReadCondition has to arrive at the same ones
        // for any text, well formed or not.
        const ConditionParts expected = ScanCondition(condition);
        const ConditionReading reading = ReadCondition(condition);
        const ConditionParts got = reading.parts();
        const auto where = [&] { return qPrintable(u"«%1»"_s.arg(condition.left(60))); };
        QVERIFY2(got.variable == expected.variable, where());
        QVERIFY2(got.value == expected.value, where());
        QVERIFY2(got.weight == expected.weight, where());
        // The operator is asked of the reading itself, while the other three parts come through
        // parts().
        QVERIFY2(reading.op() == expected.op, where());
    }
}

QTEST_GUILESS_MAIN(TestRuleCheck)
#include "tst_rulecheck.moc"
