// SPDX-License-Identifier: MIT
// The sets of a comparison, counted on the rule tables: the same counts and the same first set of
// each kind as consulting both bases on every set one by one, whatever the threads.
#include "RandomKb.h"
#include "analysis/Diff.h"
#include "analysis/Explore.h"

#include "inference/Conclude.h"

#include <QRandomGenerator>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;
using namespace orvik;

namespace {

// What a comparison finds, the plain way: each set consulted through DiffRun.
struct Reference
{
    quint64 differing = 0;
    std::array<quint64, DiffKindCount> kinds {};
    std::array<std::optional<DiffExample>, DiffKindCount> examples;
};

Reference consultEachSet(const ES &a, const ES &b, const DiffResult &shape,
                         const DiffOptions &options)
{
    ExploreOptions drawing;
    drawing.limit = options.limit;
    drawing.seed = options.seed;
    Reference found;
    for (quint64 index = 0; index < shape.sets; ++index) {
        const std::vector<qint16> answers
            = ExploreAnswers(shape.positions, drawing, shape.exhaustive, index);
        const DiffOutcome outA = DiffRun(a, answers);
        const DiffOutcome outB = DiffRun(b, answers);
        const bool differs[DiffKindCount] = {
            outA.conclusions != outB.conclusions || outA.error != outB.error,
            outA.value != outB.value,
            outA.recommendation != outB.recommendation,
        };
        bool any = false;
        for (size_t kind = 0; kind < size_t(DiffKindCount); ++kind) {
            if (!differs[kind])
                continue;
            any = true;
            ++found.kinds[kind];
            if (!found.examples[kind])
                found.examples[kind] = DiffExample { answers, outA, outB };
        }
        found.differing += any ? 1 : 0;
    }
    return found;
}

bool sameOutcome(const DiffOutcome &x, const DiffOutcome &y)
{
    return x.conclusions == y.conclusions && x.value == y.value
        && x.recommendation == y.recommendation && x.error == y.error;
}

// Small changes of a copy, each of the kind a student makes, some of them invisible in the
// outcomes: a rule dropped or doubled, an explanation taken from the rule before (its lines then
// read as the neighbour's), a parent renamed, two goal comments alike, a variable more.
void change(ES &es, QRandomGenerator &rng)
{
    const qsizetype rules = es.RuleList.count();
    const auto someRule = [&] { return qsizetype(rng.bounded(int(rules))) + 1; };
    switch (rng.bounded(6)) {
    case 0:
        if (rules > 0)
            es.RuleList.removeAt(someRule());
        break;
    case 1:
        if (rules > 0) {
            const ORVrule copy = es.RuleList.at(someRule());
            AddRule(es.RuleList, copy.RuleName(), copy.RuleCondition(), copy.RuleExplanation(),
                    copy.RuleParent());
        }
        break;
    case 2:
        if (rules > 1) {
            const qsizetype p = qsizetype(rng.bounded(int(rules) - 1)) + 2;
            es.RuleList.at(p).setRuleExplanation(es.RuleList.at(p - 1).RuleExplanation());
        }
        break;
    case 3:
        if (rules > 1)
            es.RuleList.at(someRule()).setRuleParent(es.RuleList.at(someRule()).RuleName());
        break;
    case 4:
        es.GoalPlus.assign(es.GoalZero.unpadded());
        break;
    default:
        AddVar(es.VarList, u"ещё"_s, u"01.а"_s, u"02.б"_s, u"03.в"_s);
        break;
    }
}

// 30 rules «g» that hold on «a» = «да»; with the child, that answer lists its long explanation
// 30 times, past what the conclusions may hold.
std::unique_ptr<ES> refusedOnOneAnswer(bool child)
{
    auto es = std::make_unique<ES>();
    AddVar(es->VarList, u"a"_s, u"01.да"_s, u"02.нет"_s, u""_s);
    AddVar(es->VarList, u"b"_s, u"01.x"_s, u"02.y"_s, u""_s);
    for (int i = 0; i < 30; ++i)
        AddRule(es->RuleList, u"g"_s, u"(a) = (да) [0.25]"_s, u"g"_s, u"нет"_s);
    AddRule(es->RuleList, u"h"_s, u"(b) = (y) [-1]"_s, u"h"_s, u"нет"_s);
    if (child)
        AddRule(es->RuleList, u"d"_s, u"(b) = (x) [1]"_s,
                QString(qsizetype(MaxConclusionsLength / 25), u'x'), u"g"_s);
    es->GoalPlus.assign(u"+"_s);
    es->GoalZero.assign(u"0"_s);
    es->GoalMinus.assign(u"-"_s);
    return es;
}

// Two rules «п» and, listed under them, a child: twice for «икс» = «а». Written out, the child
// is two roots with the same explanation instead, which read the same line for line.
std::unique_ptr<ES> listedTwice(bool asRoots)
{
    auto es = std::make_unique<ES>();
    AddVar(es->VarList, u"икс"_s, u"01.а"_s, u"02.б"_s, u"03.в"_s);
    AddRule(es->RuleList, u"п"_s, u"(икс) = (а) [0]"_s, u"п"_s, u"нет"_s);
    AddRule(es->RuleList, u"п"_s, u"(икс) = (а) [0]"_s, u"п"_s, u"нет"_s);
    if (asRoots) {
        AddRule(es->RuleList, u"р1"_s, u"(икс) = (а) [0.5]"_s, u"вывод"_s, u"нет"_s);
        AddRule(es->RuleList, u"р2"_s, u"(икс) = (а) [0.5]"_s, u"вывод"_s, u"нет"_s);
    } else {
        AddRule(es->RuleList, u"р"_s, u"(икс) = (а) [0.5]"_s, u"вывод"_s, u"п"_s);
    }
    return es;
}

} // namespace

class tst_DiffSets : public QObject
{
    Q_OBJECT

private slots:
    void againstEachSet_data();
    void againstEachSet();
    void refusedConclusions();
    void sameLinesFromOtherRules();

private:
    void compareWithEachSet(const ES &a, const ES &b, const DiffOptions &options);
};

void tst_DiffSets::compareWithEachSet(const ES &a, const ES &b, const DiffOptions &options)
{
    DiffOptions oneThread = options;
    oneThread.threads = 1;
    const DiffResult result = DiffKnowledgeBases(a, b, oneThread);
    const Reference expected = consultEachSet(a, b, result, options);
    QCOMPARE(result.differing, expected.differing);
    QCOMPARE(result.kinds, expected.kinds);
    for (size_t kind = 0; kind < size_t(DiffKindCount); ++kind) {
        QCOMPARE(result.examples[kind].has_value(), expected.examples[kind].has_value());
        if (!expected.examples[kind])
            continue;
        QCOMPARE(result.examples[kind]->answers, expected.examples[kind]->answers);
        QVERIFY(sameOutcome(result.examples[kind]->a, expected.examples[kind]->a));
        QVERIFY(sameOutcome(result.examples[kind]->b, expected.examples[kind]->b));
    }

    // Shared out over threads in blocks, the first set of a kind may come from any of them.
    DiffOptions threads = options;
    threads.threads = 5;
    const DiffResult shared = DiffKnowledgeBases(a, b, threads);
    QCOMPARE(shared.differing, result.differing);
    QCOMPARE(shared.kinds, result.kinds);
    for (size_t kind = 0; kind < size_t(DiffKindCount); ++kind) {
        QCOMPARE(shared.examples[kind].has_value(), result.examples[kind].has_value());
        if (result.examples[kind])
            QCOMPARE(shared.examples[kind]->answers, result.examples[kind]->answers);
    }
}

void tst_DiffSets::againstEachSet_data()
{
    QTest::addColumn<bool>("shaped"); // names inside each other, children listed many times
    QTest::addColumn<quint64>("limit");
    QTest::addColumn<bool>("independent"); // B drawn on its own, not a changed copy of A

    QTest::newRow("changed copies") << false << (quint64(1) << 20) << false;
    QTest::newRow("unrelated bases") << false << (quint64(1) << 20) << true;
    QTest::newRow("shared names, changed copies") << true << (quint64(1) << 20) << false;
    QTest::newRow("sample of changed copies") << true << quint64(300) << false;
}

void tst_DiffSets::againstEachSet()
{
    QFETCH(bool, shaped);
    QFETCH(quint64, limit);
    QFETCH(bool, independent);
    QRandomGenerator rng(quint32(limit) + (shaped ? 7 : 0) + (independent ? 13 : 0));
    for (int round = 0; round < 12; ++round) {
        ES a;
        if (shaped) {
            RandomShape shape { u"ab"_s, 5, 70, 3, 0 };
            FillShapedKb(a, rng, shape);
            // Few explanations, so that lines of different rules read alike.
            for (qsizetype p = 1; p <= a.RuleList.count(); ++p)
                a.RuleList.at(p).setRuleExplanation(u"e%1"_s.arg(rng.bounded(4)));
        } else {
            FillRandomKb(a, rng, 7, 10);
        }
        ES b;
        if (independent) {
            FillRandomKb(b, rng, 7, 10);
        } else {
            b = a;
            for (int changes = 1 + int(rng.bounded(2)); changes > 0; --changes)
                change(b, rng);
        }
        DiffOptions options;
        options.limit = limit;
        options.seed = rng.generate();
        compareWithEachSet(a, b, options);
        if (QTest::currentTestFailed())
            QFAIL(qPrintable(u"round %1"_s.arg(round)));
    }
}

void tst_DiffSets::refusedConclusions()
{
    // Refused in one base only, or in both, where the refusals agree and only «h» differs.
    const std::unique_ptr<ES> refused = refusedOnOneAnswer(true);
    const std::unique_ptr<ES> built = refusedOnOneAnswer(false);
    std::unique_ptr<ES> otherWeight = refusedOnOneAnswer(true);
    otherWeight->RuleList.at(31).setRuleCondition(u"(b) = (y) [-2]"_s);
    compareWithEachSet(*refused, *built, DiffOptions());
    compareWithEachSet(*refused, *otherWeight, DiffOptions());
    const DiffResult result = DiffKnowledgeBases(*refused, *built);
    // The child is listed under every holding «g» whatever «b» answers: four sets are refused.
    QCOMPARE(result.kinds, (std::array<quint64, DiffKindCount> { 4, 4, 4 }));
    QVERIFY(!result.examples[size_t(DiffKind::Conclusions)]->a.error.isEmpty());
}

void tst_DiffSets::sameLinesFromOtherRules()
{
    const std::unique_ptr<ES> child = listedTwice(false);
    const std::unique_ptr<ES> roots = listedTwice(true);
    compareWithEachSet(*child, *roots, DiffOptions());
    QCOMPARE(DiffKnowledgeBases(*child, *roots).differing, 0u);
}

QTEST_GUILESS_MAIN(tst_DiffSets)
#include "tst_diffsets.moc"
