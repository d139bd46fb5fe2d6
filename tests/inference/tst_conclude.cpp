// SPDX-License-Identifier: MIT
#include "RandomKb.h"
#include "ReferenceConclude.h"
#include "inference/Conclude.h"
#include "inference/ConcludeCache.h"
#include "model/ES.h"

#include <QRandomGenerator>
#include <QTest>

#include <bit>

using namespace Qt::Literals::StringLiterals;
using namespace orvik;

// Checks the text, goal values and fired flags that Conclude draws from an ES. Small bases made
// from weatherBase have their expected text spelled out, with holds and fails giving conditions of
// known outcome and tail the closing lines. Random bases are instead run through both Conclude and
// ReferenceConclude, and texts and traces must agree. Conclude marks rules in the ES it is given,
// so the reference works on a copy taken before the run. The last test turns to PlanCache, whose
// kept plan must be dropped when a change alters what the rules read.
Q_DECLARE_METATYPE(orvik::RandomShape)

namespace {

const QString Heading = u"Выводы: "_s;

// One variable «погода» (01.ясно, 02.дождь, 03.снег) answered 1 (ясно), and the goal comments.
ES weatherBase()
{
    ES es;
    AddVar(es.VarList, u"погода"_s, u"01.ясно"_s, u"02.дождь"_s, u"03.снег"_s);
    // Variable 1 takes its value 1. Tests that set the answer to 3 turn the outcomes of holds()
    // and fails() round.
    es.Answers.set(1, 1);
    es.GoalPlus.assign(u"плюс"_s);
    es.GoalZero.assign(u"ноль"_s);
    es.GoalMinus.assign(u"минус"_s);
    return es;
}

// The closing lines of the text. A null comment stands for a goal value outside all ranges: the
// line of advice is still there, with nothing after the colon. The wording, spelling included, has
// to match the program's letter for letter.
QString tail(const ES & /*es*/, const QString &value, const FixedText *comment)
{
    return u"\r\n\r\nЗначение цели: "_s + value + u"\r\nORVIK рекоммендует: "_s
        + (comment ? comment->text() : QString());
}

// True for the answer weatherBase gives. holds("1") makes "(погода) = (ясно) [1]", which adds 1 to
// the goal.
QString holds(const QString &weight)
{
    return u"(погода) = (ясно) ["_s + weight + u"]"_s;
}

// Compares with the third value while the answer is the first, so it is false until the answer is
// set to 3.
QString fails(const QString &weight)
{
    return u"(погода) = (снег) ["_s + weight + u"]"_s;
}

// Comparing floats with == would take 0 and -0 for the same and a NaN for different from itself.
// As raw bits, values are equal only when they are identical.
std::vector<quint32> bits(const std::vector<float> &values)
{
    std::vector<quint32> out;
    out.reserve(values.size());
    for (float v : values)
        out.push_back(std::bit_cast<quint32>(v));
    return out;
}

// Whether two plans read every rule alike.
bool samePlan(const InferencePlan &a, const InferencePlan &b)
{
    // The sizes are compared first because the loop below uses one index for both lists.
    if (a.tests.size() != b.tests.size() || a.nameGroup != b.nameGroup
        || a.parentGroup != b.parentGroup || a.groups != b.groups)
        return false;
    for (size_t r = 0; r < a.tests.size(); ++r) {
        const RuleTest &x = a.tests[r];
        const RuleTest &y = b.tests[r];
        if (x.weight != y.weight || x.position != y.position || x.slot != y.slot || x.op != y.op
            || x.reading != y.reading)
            return false;
    }
    return true;
}

} // namespace

// Each test builds its own knowledge base and the class has no fields, so tests can run alone or
// in any order.
class TestConclude : public QObject
{
    Q_OBJECT

private slots:
    void emptyRuleList();
    void goalRanges_data();
    void goalRanges();
    void listings_data();
    void listings();
    void runLeavesStateAsItWas();
    void additionsRoundOneByOne();
    void agreesWithReference();
    void agreesWithReferenceOnShapes_data();
    void agreesWithReferenceOnShapes();
    void refusesTextTooLargeForMemory();
    void keptPlanFollowsChanges_data();
    void keptPlanFollowsChanges();
};

void TestConclude::emptyRuleList()
{
    // With no rules nothing is added. The goal stays 0, which falls in the zero range, and the
    // closing lines follow the heading directly.
    ES es = weatherBase();
    QCOMPARE(Conclude(es).text, Heading + tail(es, u" 0"_s, &es.GoalZero));
    // Goal comments never assigned are 50 NUL characters, appended whole.
    ES fresh;
    QCOMPARE(Conclude(fresh).text, Heading + tail(fresh, u" 0"_s, &fresh.GoalZero));
    QVERIFY(Conclude(fresh).text.endsWith(QString(50, QChar(u'\0'))));
}

// The borders are not alike: -0.1 already counts as negative while 0.1 is still zero. Both -10 and
// 10 belong to their ranges, and beyond them there is no comment. Values are printed with a space
// in place of a plus sign and without the zero before the point, " .1" for 0.1.
void TestConclude::goalRanges_data()
{
    QTest::addColumn<QString>("weight");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("comment");
    // clang-format off
    QTest::newRow("-0.1 is negative") << u"-0.1"_s << u"-.1"_s   << u"minus"_s;
    QTest::newRow("0.1 is zero")      << u"0.1"_s  << u" .1"_s   << u"zero"_s;
    // The nearest float to this weight is the one right after 0.1f. Printed it is still .1, yet it
    // is already above the border, so the range must be chosen by the value and not by its text.
    QTest::newRow("just above 0.1")   << u"0.10000001"_s << u" .1"_s << u"plus"_s;
    QTest::newRow("-10 is negative")  << u"-10"_s  << u"-10"_s   << u"minus"_s;
    QTest::newRow("10 is positive")   << u"10"_s   << u" 10"_s   << u"plus"_s;
    QTest::newRow("10.5 has none")    << u"10.5"_s << u" 10.5"_s << u"none"_s;
    QTest::newRow("-12 has none")     << u"-12"_s  << u"-12"_s   << u"none"_s;
    // Too large for a float, whose greatest value is about 3.4E38, so the weight becomes infinity.
    QTest::newRow("infinity")         << u"1E39"_s << u" Infinity"_s << u"none"_s;
    QTest::newRow("zero")             << u"0"_s    << u" 0"_s    << u"zero"_s;
    // clang-format on
}

void TestConclude::goalRanges()
{
    QFETCH(QString, weight);
    QFETCH(QString, value);
    QFETCH(QString, comment);
    ES es = weatherBase();
    // A single root rule that holds, so the goal value is exactly the weight of the row.
    AddRule(es.RuleList, u"r"_s, holds(weight), u"объяснение"_s, u"нет"_s);
    const FixedText *expected = comment == u"minus"_s ? &es.GoalMinus
        : comment == u"zero"_s                        ? &es.GoalZero
        : comment == u"plus"_s                        ? &es.GoalPlus
                                                      : nullptr;
    QCOMPARE(Conclude(es).text, Heading + u"\r\n 1. объяснение"_s + tail(es, value, expected));
    // The goal value is reported in the text only; in the ES it is back at 0 after the run.
    QCOMPARE(es.GoalValue, 0.0f);
}

void TestConclude::listings_data()
{
    // Each rule: name, condition, explanation, parent. The expected listing lines and value.
    QTest::addColumn<QStringList>("rules");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("value");

    // clang-format off
    QTest::newRow("root that fails is not listed")
        << QStringList { u"a"_s, fails(u"1"_s), u"A"_s, u"нет"_s } << QStringList {} << u" 0"_s;
    // Being listed depends on the parent and being added on the rule itself. C is listed because P
    // holds, but its 5 is not added, so the value stays 1.
    QTest::newRow("child of a holding parent is listed even when it fails")
        << QStringList { u"p"_s, holds(u"1"_s), u"P"_s, u"нет"_s,
                         u"c"_s, fails(u"5"_s), u"C"_s, u"p"_s }
        << QStringList { u"P"_s, u"C"_s } << u" 1"_s;
    QTest::newRow("child that holds under a failing parent is not listed")
        << QStringList { u"p"_s, fails(u"1"_s), u"P"_s, u"нет"_s,
                         u"c"_s, holds(u"5"_s), u"C"_s, u"p"_s }
        << QStringList {} << u" 0"_s;
    // The child is listed and added once for each holding rule of its parent's name: 1 + 2 + 0.25
    // + 0.25 = 3.5.
    QTest::newRow("two parents of the name list the child twice")
        << QStringList { u"p"_s, holds(u"1"_s), u"P1"_s, u"нет"_s,
                         u"p"_s, holds(u"2"_s), u"P2"_s, u"нет"_s,
                         u"c"_s, holds(u"0.25"_s), u"C"_s, u"p"_s }
        << QStringList { u"P1"_s, u"P2"_s, u"C"_s, u"C"_s } << u" 3.5"_s;
    // Only the direct parent is asked. P holds but is not listed, as G fails; C is listed because
    // P's own condition holds, and the value is 4.
    QTest::newRow("grandchild counts its parent's condition only")
        << QStringList { u"g"_s, fails(u"1"_s), u"G"_s, u"нет"_s,
                         u"p"_s, holds(u"2"_s), u"P"_s, u"g"_s,
                         u"c"_s, holds(u"4"_s), u"C"_s, u"p"_s }
        << QStringList { u"C"_s } << u" 4"_s;
    // Only the exact word "нет" marks a root. "Нет" is looked up as a rule's name, and " нет" with
    // its space names no rule here, so D is left out and the value is 1 + 2 = 3.
    QTest::newRow("capital Нет names a parent")
        << QStringList { u"Нет"_s, holds(u"1"_s), u"N"_s, u"нет"_s,
                         u"c"_s, holds(u"2"_s), u"C"_s, u"Нет"_s,
                         u"d"_s, holds(u"4"_s), u"D"_s, u" нет"_s }
        << QStringList { u"N"_s, u"C"_s } << u" 3"_s;
    QTest::newRow("list order, not tree order")
        << QStringList { u"c"_s, holds(u"1"_s), u"C"_s, u"p"_s,
                         u"p"_s, holds(u"2"_s), u"P"_s, u"нет"_s }
        << QStringList { u"C"_s, u"P"_s } << u" 3"_s;
    // The rule is found as its own parent. It holds, so it lets itself in, and it is listed once.
    QTest::newRow("own parent")
        << QStringList { u"s"_s, holds(u"1"_s), u"S"_s, u"s"_s } << QStringList { u"S"_s }
        << u" 1"_s;
    // P has no condition to hold, so it is neither listed nor able to let C in, though C's own
    // condition is true.
    QTest::newRow("empty condition never holds nor lets a child in")
        << QStringList { u"p"_s, QString(), u"P"_s, u"нет"_s,
                         u"c"_s, holds(u"1"_s), u"C"_s, u"p"_s }
        << QStringList {} << u" 0"_s;
    QTest::newRow("parent names no rule")
        << QStringList { u"c"_s, holds(u"1"_s), u"C"_s, u"никто"_s } << QStringList {} << u" 0"_s;
    // clang-format on
}

void TestConclude::listings()
{
    QFETCH(QStringList, rules);
    QFETCH(QStringList, lines);
    QFETCH(QString, value);
    ES es = weatherBase();
    // Four strings make a rule. The bound on i + 3 keeps the reads inside the list, and an empty
    // list adds no rule.
    for (qsizetype i = 0; i + 3 < rules.size(); i += 4)
        AddRule(es.RuleList, rules[i], rules[i + 1], rules[i + 2], rules[i + 3]);
    QString expected = Heading;
    // Lines are numbered by their place in the listing and not by the rule's position, so rules
    // left out leave no gaps.
    for (qsizetype i = 0; i < lines.size(); ++i)
        expected += u"\r\n "_s + QString::number(i + 1) + u". "_s + lines[i];
    // Copied before the run, because Conclude sets fired flags in es and the reference has to
    // start from the same state.
    ES reference = es;
    const QString text = Conclude(es).text;
    // The line break after the value is part of the comparison: without it an expected " 3" would
    // also accept " 3.5".
    QVERIFY2(text.startsWith(expected + u"\r\n\r\nЗначение цели: "_s + value + u"\r\n"_s),
             qPrintable(text));
    QCOMPARE(text, ReferenceConclude(reference));
}

void TestConclude::runLeavesStateAsItWas()
{
    ES es = weatherBase();
    AddRule(es.RuleList, u"p"_s, holds(u"1"_s), u"P"_s, u"нет"_s);
    AddRule(es.RuleList, u"q"_s, fails(u"1"_s), u"Q"_s, u"нет"_s);
    const QString first = Conclude(es).text;
    QCOMPARE(es.GoalValue, 0.0f);
    QCOMPARE(es.RuleList.at(1).RuleCondition(), holds(u"1"_s));
    QVERIFY(es.RuleList.at(1).RuleResult());
    QVERIFY(!es.RuleList.at(2).RuleResult());
    // The flag left on rule 1 by the first run must not change what the second one says.
    QCOMPARE(Conclude(es).text, first);
    // A fired flag stays set after the rule stops holding.
    es.Answers.set(1, 3);
    // The answer is now снег: rule 1 no longer holds but keeps its flag, and rule 2 holds for the
    // first time and gets one.
    Conclude(es);
    QVERIFY(es.RuleList.at(1).RuleResult());
    QVERIFY(es.RuleList.at(2).RuleResult());
}

void TestConclude::additionsRoundOneByOne()
{
    // 0.1 + 0.2 - 0.3 in single precision, rounded after each step, is not 0.
    ES es = weatherBase();
    for (const QString &w : { u"0.1"_s, u"0.2"_s, u"-0.3"_s })
        AddRule(es.RuleList, w, holds(w), w, u"нет"_s);
    ConcludeTrace trace;
    const QString text = Conclude(es, &trace).text;
    // The weight is added in double precision and only the sum is rounded to a float. 0.3f is
    // about 0.3000000119, so taking away the double 0.3 leaves 1.192093E-08, where taking away
    // 0.3f would leave exactly 0.
    QCOMPARE(trace.goalValues, (std::vector<float> { 0.1f, 0.3f, float(double(0.3f) - 0.3) }));
    QVERIFY(text.contains(u"Значение цели:  1.192093E-08\r\n"_s));
}

namespace {

// Conclude against the plain inference on es: the text, every stored goal value bit for bit,
// the lines listed and where each addition went, the fired flags, the untouched conditions.
void compareWithReference(ES &es, const QString &where)
{
    // Taken before Conclude runs, so that both sides start from the same fired flags.
    ES reference = es;
    ConcludeTrace fastTrace;
    ConcludeTrace referenceTrace;
    const QString fast = Conclude(es, &fastTrace).text;
    const QString slow = ReferenceConclude(reference, &referenceTrace);
    QVERIFY2(fast == slow, qPrintable(where));
    // Every stored value is compared, not just the last, so a difference in the order of additions
    // shows even when the final sum comes out the same.
    QVERIFY2(bits(fastTrace.goalValues) == bits(referenceTrace.goalValues), qPrintable(where));
    QVERIFY2(fastTrace.listed == referenceTrace.listed, qPrintable(where));
    QVERIFY2(fastTrace.addedAt == referenceTrace.addedAt, qPrintable(where));
    // Positions in the rule list start at 1.
    for (qsizetype p = 1; p <= es.RuleList.count(); ++p) {
        QVERIFY2(es.RuleList.at(p).RuleResult() == reference.RuleList.at(p).RuleResult(),
                 qPrintable(where));
        QVERIFY2(es.RuleList.at(p).RuleCondition() == reference.RuleList.at(p).RuleCondition(),
                 qPrintable(where));
    }
    QCOMPARE(es.GoalValue, 0.0f);
}

} // namespace

void TestConclude::agreesWithReference()
{
    // Knowledge bases built to hit the corners of the inference (see FillRandomKb).
    QRandomGenerator rng(1222);
    for (int round = 0; round < 2000; ++round) {
        ES es;
        FillRandomKb(es, rng);
        compareWithReference(es, u"round %1"_s.arg(round));
        // A failed check returns only from compareWithReference, so the loop has to ask for
        // itself. Stopping here leaves the first failing round as the last message.
        if (QTest::currentTestFailed())
            return;
    }
}

void TestConclude::agreesWithReferenceOnShapes_data()
{
    QTest::addColumn<RandomShape>("shape");
    // clang-format off
    QTest::newRow("names inside each other") << RandomShape { u"ab"_s, 40, 60, 5, 0 };
    QTest::newRow("many distinct lookups")   << RandomShape { u"абвгдеж("_s, 150, 200, 10, 0 };
    QTest::newRow("long texts")              << RandomShape { u"xy z"_s, 12, 40, 300, 400 };
    // clang-format on
}

void TestConclude::agreesWithReferenceOnShapes()
{
    QFETCH(RandomShape, shape);
    // The seed is worked out from the shape, so a row gets the same knowledge bases when it is run
    // alone.
    QRandomGenerator rng(quint32(shape.variables * 7 + shape.rules));
    for (int round = 0; round < 10; ++round) {
        ES es;
        FillShapedKb(es, rng, shape);
        compareWithReference(es, u"round %1"_s.arg(round));
        if (QTest::currentTestFailed())
            return;
    }
}

void TestConclude::refusesTextTooLargeForMemory()
{
    // 20 holding rules named «p» and 20 children of «p» ask for 400 listings of a long
    // explanation: far more text than is sensible to build.
    ES es = weatherBase();
    // One listing takes about 1/300 of the bound. 20 children under 20 parents of the same name
    // make 400 listings, about 4/3 of it, though the rule list itself stays small.
    const QString longExplanation(MaxConclusionsLength / 300, u'x');
    for (int i = 0; i < 20; ++i) {
        AddRule(es.RuleList, u"p"_s, holds(u"1"_s), u"P"_s, u"нет"_s);
        AddRule(es.RuleList, u"c"_s, holds(u"1"_s), longExplanation, u"p"_s);
    }
    const Conclusions result = Conclude(es);
    // A refusal gives an error and no text at all, not a text cut short. The goal value is 0
    // afterwards, as after a full run.
    QVERIFY(result.text.isEmpty());
    QVERIFY(result.error.contains(u"Выводов слишком много"_s));
    QCOMPARE(es.GoalValue, 0.0f);

    // Just below the bound the text is built in full.
    es.RuleList.clear();
    AddRule(es.RuleList, u"p"_s, holds(u"1"_s), u"P"_s, u"нет"_s);
    AddRule(es.RuleList, u"c"_s, holds(u"1"_s), longExplanation, u"p"_s);
    QVERIFY(Conclude(es).error.isEmpty());
}

void TestConclude::keptPlanFollowsChanges_data()
{
    // A change to the knowledge base after its plan was kept, and whether the plan still fits.
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("fits");
    // clang-format off
    QTest::newRow("none")                      << u"none"_s        << true;
    QTest::newRow("a run marks the rules")     << u"run"_s         << true;
    // Explanations are not part of the plan, so changing one leaves the kept plan in use; the
    // fired flags in the row above are the same case.
    QTest::newRow("an explanation")            << u"explanation"_s << true;
    QTest::newRow("a variable's name")         << u"name"_s        << false;
    QTest::newRow("a value")                   << u"value"_s       << false;
    QTest::newRow("a condition")               << u"condition"_s   << false;
    QTest::newRow("a rule's name")             << u"rule"_s        << false;
    QTest::newRow("a parent")                  << u"parent"_s      << false;
    QTest::newRow("a rule added")              << u"added"_s       << false;
    QTest::newRow("a variable removed")        << u"removed"_s     << false;
    // clang-format on
}

void TestConclude::keptPlanFollowsChanges()
{
    QFETCH(QString, change);
    QFETCH(bool, fits);
    // Built anew for each pass, since apply changes the base. Rule c hangs on p and q on c, so
    // that changes to names and parents have a link to break.
    const auto make = [] {
        ES es = weatherBase();
        AddVar(es.VarList, u"ветер"_s, u"01.штиль"_s, u"02.буря"_s, QString());
        AddRule(es.RuleList, u"p"_s, holds(u"1"_s), u"P"_s, u"нет"_s);
        AddRule(es.RuleList, u"c"_s, u"(ветер) <> (буря) [2]"_s, u"C"_s, u"p"_s);
        AddRule(es.RuleList, u"q"_s, fails(u"3"_s), u"Q"_s, u"c"_s);
        return es;
    };
    // Makes the one change the row names; "none" matches no branch and leaves the base as it was.
    // Changes aim at something a rule refers to: renaming ветер, for example, leaves the condition
    // of rule c without its variable.
    const auto apply = [&](ES &es) {
        if (change == u"run"_s)
            Conclude(es);
        else if (change == u"explanation"_s)
            es.RuleList.at(1).setRuleExplanation(u"другое"_s);
        else if (change == u"name"_s)
            es.VarList.at(2).setVarName(u"штиль"_s);
        else if (change == u"value"_s)
            es.VarList.at(1).setvar3(u"03.ясно"_s);
        else if (change == u"condition"_s)
            es.RuleList.at(3).setRuleCondition(holds(u"3"_s));
        else if (change == u"rule"_s)
            es.RuleList.at(2).setRuleName(u"q"_s);
        else if (change == u"parent"_s)
            es.RuleList.at(3).setRuleParent(u"p"_s);
        else if (change == u"added"_s)
            AddRule(es.RuleList, u"r"_s, holds(u"4"_s), u"R"_s, u"q"_s);
        else if (change == u"removed"_s)
            es.VarList.removeAt(1);
    };

    // Kept from a run, and made ahead on a thread: both are made anew where they no longer fit.
    for (const bool ahead : { false, true }) {
        ES es = make();
        // Planned without the cache, to show below whether the change really altered the plan.
        const InferencePlan before = PlanInference(es);
        PlanCache cache;
        if (ahead)
            cache.prepare(es);
        else
            cache.plan(es);
        apply(es);
        const InferencePlan fresh = PlanInference(es);
        // Each change that does not fit changes what the rules read, so a plan kept wrongly shows.
        QCOMPARE(samePlan(before, fresh), fits);
        // Asked only of a plan kept by plan(). After prepare() the work may still be going on in
        // its thread, so the answer would depend on timing.
        if (!ahead)
            QCOMPARE(cache.holds(es), fits);
        // Whatever was kept or prepared, the plan handed out has to be that of the base as it is
        // now. From then on the cache holds it.
        QVERIFY(samePlan(cache.plan(es), fresh));
        QVERIFY(cache.holds(es));
        // A run with the cached plan must read the same as one without it.
        QCOMPARE(Conclude(es, cache.plan(es)).text, Conclude(es).text);
    }
}

QTEST_GUILESS_MAIN(TestConclude)
#include "tst_conclude.moc"
