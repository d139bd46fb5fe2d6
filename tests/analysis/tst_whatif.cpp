// SPDX-License-Identifier: MIT
// What would change the outcome, against a brute-force run over every answer set of small
// generated knowledge bases through the plain reference inference.
#include "RandomKb.h"
#include "ReferenceConclude.h"
#include "analysis/QuestionWhy.h"
#include "analysis/WhatIf.h"
#include "model/ES.h"

#include <QRandomGenerator>
#include <QTest>

#include <array>
#include <bit>
#include <limits>
#include <memory>

using namespace Qt::Literals::StringLiterals;
using namespace orvik;

namespace {

// The outcome the plain inference gives for es with its answers replaced by answers.
AnswerOutcome ReferenceOutcome(const ES &es, const std::vector<qint16> &answers)
{
    // Works on a copy, so that es keeps its held answers for the next set.
    auto copy = std::make_unique<ES>(es);
    // The vector counts from 0 and the answers from 1, hence the shift: answers[0] goes to
    // position 1.
    for (size_t p = 0; p < answers.size(); ++p)
        copy->Answers.set(qsizetype(p) + 1, answers[p]);
    ConcludeTrace trace;
    ReferenceConclude(*copy, &trace);
    // Takes the goal value from the trace and derives the kind from it, so both parts of the
    // outcome belong to the same run.
    return { trace.goalValue, GoalKindOf(*copy, trace.goalValue) };
}

// Every answer set that keeps each position at its answer or at one the question offers, with
// its number of changed answers and its outcome: the least number of changes that reaches each
// outcome, and how many sets reach it with that many.
struct BruteForce
{
    // Both arrays are indexed by the GoalKind cast to a number. A kind that was not reached keeps
    // the largest int in fewest and 0 in setsAtFewest.
    std::array<int, GoalKindCount> fewest {};
    std::array<int, GoalKindCount> setsAtFewest {};
    AnswerOutcome current;
};

BruteForce RunEverySet(const ES &es)
{
    const std::vector<qint16> given = HeldAnswers(es);
    std::vector<std::vector<qint16>> domains;
    for (size_t p = 0; p < given.size(); ++p) {
        // The given answer is put first in its domain, so digit 0 means unchanged. The count of
        // changes below rests on that.
        std::vector<qint16> domain { given[p] };
        for (const qint16 k : OfferedAnswers(es.VarList.at(qsizetype(p) + 1))) {
            // The given answer is usually among the offered ones too; a second entry would count
            // the same set twice, once as a change.
            if (k != given[p])
                domain.push_back(k);
        }
        domains.push_back(domain);
    }
    BruteForce brute;
    brute.fewest.fill(std::numeric_limits<int>::max());
    // One digit per variable, counted up like an odometer whose wheels have different sizes.
    // Starting from zeros, the first set is the given one.
    std::vector<size_t> digit(given.size(), 0);
    std::vector<qint16> set = given;
    for (;;) {
        int changed = 0;
        for (size_t p = 0; p < given.size(); ++p) {
            set[p] = domains[p][digit[p]];
            changed += digit[p] != 0 ? 1 : 0;
        }
        const AnswerOutcome outcome = ReferenceOutcome(es, set);
        // The digits are all zero in the first pass and not again, so this is set once.
        if (changed == 0)
            brute.current = outcome;
        const auto k = size_t(outcome.kind);
        // A smaller number of changes starts the count anew, and the next test then counts this
        // set. Sets with 2, 2 and 1 changes leave fewest at 1 and the count at 1.
        if (changed < brute.fewest[k]) {
            brute.fewest[k] = changed;
            brute.setsAtFewest[k] = 0;
        }
        if (changed == brute.fewest[k])
            ++brute.setsAtFewest[k];
        size_t p = 0;
        // Adds one with carry: a digit that reaches the size of its domain returns to 0 and the
        // next one is raised. With sizes 2 and 3, the digits 1, 0 become 0, 1. When the carry runs
        // past the last digit, each combination has been seen; without variables that is after one
        // set.
        while (p < digit.size() && ++digit[p] == domains[p].size())
            digit[p++] = 0;
        if (p == digit.size())
            break;
    }
    return brute;
}

bool IsRecommendation(GoalKind kind)
{
    return kind == GoalKind::Minus || kind == GoalKind::Zero || kind == GoalKind::Plus;
}

// Two yes-or-no questions, both answered «нет», whose «да» adds 0.1 each: one «да» keeps the
// goal value at the zero comment's bound, only both reach the positive one, and nothing the
// negative one.
std::unique_ptr<ES> TwoTenths()
{
    auto es = std::make_unique<ES>();
    AddVar(es->VarList, u"дождь"_s, u"01.да"_s, u"02.нет"_s, QString());
    AddVar(es->VarList, u"ветер"_s, u"01.да"_s, u"02.нет"_s, QString());
    AddVar(es->VarList, u"день"_s, u"01.будний"_s, u"02.выходной"_s, QString());
    AddRule(es->RuleList, u"Д"_s, u"(дождь)  =  (да)  [0.1]"_s, u"Сыро"_s, u"нет"_s);
    AddRule(es->RuleList, u"В"_s, u"(ветер)  =  (да)  [0.1]"_s, u"Дует"_s, u"нет"_s);
    // Answer 2 is «02.нет», so neither rule holds at first and the goal value is 0. Each variable
    // has one other answer, which keeps the number of sets to try small enough to count by hand.
    es->Answers.set(1, 2);
    es->Answers.set(2, 2);
    es->Answers.set(3, 1);
    es->GoalPlus.assign(u"Остаться дома"_s);
    es->GoalZero.assign(u"Гулять"_s);
    es->GoalMinus.assign(u"Бежать"_s);
    return es;
}

} // namespace

class TestWhatIf : public QObject
{
    Q_OBJECT

private slots:
    void againstEveryAnswerSet_data();
    void againstEveryAnswerSet();
    void twoChangesWhereOneIsTooFew();
    void stopsAtTheWorkLimit();
    void questionOutcomesAreTheInference();
};

void TestWhatIf::againstEveryAnswerSet_data()
{
    QTest::addColumn<bool>("shaped");
    QTest::addColumn<quint32>("seed");
    // Each seed gives two rows, one per generator, so a failing row names the seed that builds its
    // knowledge base again.
    for (quint32 seed = 1; seed <= 60; ++seed) {
        QTest::addRow("corners %u", seed) << false << seed;
        QTest::addRow("shaped %u", seed) << true << seed;
    }
}

void TestWhatIf::againstEveryAnswerSet()
{
    QFETCH(bool, shaped);
    QFETCH(quint32, seed);
    // Seeding here makes a row independent of the others. The draws below must keep their order,
    // or the same seed gives a different knowledge base.
    QRandomGenerator rng(seed);
    ES es;
    if (shaped) {
        RandomShape shape;
        shape.alphabet = u"ab"_s;
        // bounded(3) gives 0 to 2, so there are 3 to 5 variables, and bounded(9) below gives 4 to
        // 12 rules. Small numbers matter, since RunEverySet multiplies the sizes of the domains.
        shape.variables = 3 + int(rng.bounded(3));
        shape.rules = 4 + int(rng.bounded(9));
        shape.textLength = 2;
        FillShapedKb(es, rng, shape);
    } else {
        FillRandomKb(es, rng, 7, 10);
    }
    const BruteForce brute = RunEverySet(es);
    constexpr int Examples = 3;
    WhatIfOptions options;
    options.examples = Examples;
    // The comparison needs a search that is not cut short; the test expects a limit of 0 to give
    // that and checks complete below.
    options.workLimit = 0;
    const WhatIfResult result = WhatIf(es, options);

    QCOMPARE(result.current.kind, brute.current.kind);
    // QCOMPARE on floating-point values allows a small difference. Comparing the bits also tells 0
    // from -0 and demands the same rounding.
    QCOMPARE(std::bit_cast<quint32>(result.current.goalValue),
             std::bit_cast<quint32>(brute.current.goalValue));
    QVERIFY(result.complete);
    const std::vector<qint16> given = HeldAnswers(es);
    std::array<bool, GoalKindCount> listed {};
    for (const WhatIfTarget &target : result.targets) {
        const auto k = size_t(target.kind);
        QVERIFY(target.kind != result.current.kind);
        QVERIFY2(!listed[k], "an outcome listed twice");
        listed[k] = true;
        const int fewest = brute.fewest[k];
        // This also covers a kind that no set reaches, whose fewest is still the largest int.
        if (fewest > 2) {
            // Out of reach of two changes: said so for a recommendation, not listed otherwise.
            QCOMPARE(target.changes, 0);
            QVERIFY(target.examples.empty());
            QVERIFY(IsRecommendation(target.kind));
            continue;
        }
        QCOMPARE(target.changes, fewest);
        // With 5 sets at the fewest changes 3 examples are due, with 2 sets just those 2.
        QCOMPARE(int(target.examples.size()), std::min(Examples, brute.setsAtFewest[k]));
        for (const WhatIfExample &example : target.examples) {
            QCOMPARE(int(example.changes.size()), fewest);
            std::vector<qint16> set = given;
            for (const AnswerChange &change : example.changes) {
                QCOMPARE(change.from, given[size_t(change.position - 1)]);
                QVERIFY(change.to != change.from);
                // A position changed twice would already hold its new answer here, and so would no
                // longer equal from.
                QVERIFY(set[size_t(change.position - 1)] == change.from); // positions differ
                set[size_t(change.position - 1)] = change.to;
            }
            // Every change shown gives the outcome it says, bit for bit.
            const AnswerOutcome outcome = ReferenceOutcome(es, set);
            QCOMPARE(outcome.kind, target.kind);
            QCOMPARE(example.outcome.kind, target.kind);
            QCOMPARE(std::bit_cast<quint32>(example.outcome.goalValue),
                     std::bit_cast<quint32>(outcome.goalValue));
        }
    }
    // Every recommendation but the current one is listed, and every other outcome that one or
    // two changes reach.
    for (int k = 0; k < GoalKindCount; ++k) {
        // An outcome that needs 3 changes is expected if it is a recommendation and left out
        // otherwise.
        const bool expected = GoalKind(k) != result.current.kind
            && (IsRecommendation(GoalKind(k)) || brute.fewest[size_t(k)] <= 2);
        QCOMPARE(listed[size_t(k)], expected);
    }
}

void TestWhatIf::twoChangesWhereOneIsTooFew()
{
    const std::unique_ptr<ES> es = TwoTenths();
    const WhatIfResult result = WhatIf(*es);
    QCOMPARE(result.current.kind, GoalKind::Zero);
    // The targets are read by index below, so this check has to come first; it also fixes the
    // order, the negative one before the positive.
    QCOMPARE(result.targets.size(), size_t(2));
    const WhatIfTarget &minus = result.targets.at(0);
    const WhatIfTarget &plus = result.targets.at(1);
    QCOMPARE(minus.kind, GoalKind::Minus);
    QCOMPARE(minus.changes, 0);
    QCOMPARE(plus.kind, GoalKind::Plus);
    QCOMPARE(plus.changes, 2);
    QCOMPARE(plus.examples.size(), size_t(1));
    // «день» is read by no rule: no change of it is ever tried.
    QCOMPARE(result.sets, quint64(2 + 1));

    const QString text = WhatIfText(*es, result);
    QCOMPARE(text,
             u"Что изменило бы рекомендацию:\n"
             u"Сейчас: значение цели 0, рекомендация «Гулять».\n"
             u"Рекомендация «Бежать» (значение цели в [-10; -0.1]): не получается ни с одним, ни "
             u"с двумя изменёнными ответами.\n"
             u"Рекомендация «Остаться дома» (значение цели в (0.1; 10]): одного изменённого "
             u"ответа мало, нужны два, например:\n"
             u"   1. «дождь»: «01.да» вместо «02.нет»; 2. «ветер»: «01.да» вместо «02.нет» — "
             u"значение цели .2\n"_s);
}

void TestWhatIf::stopsAtTheWorkLimit()
{
    const std::unique_ptr<ES> es = TwoTenths();
    WhatIfOptions options;
    options.workLimit = 3; // the current set and one more
    const WhatIfResult result = WhatIf(*es, options);
    QVERIFY(!result.complete);
    QCOMPARE(result.sets, quint64(1));
    // The one set tried says «да» once, which leaves the recommendation as it was. So 0 means
    // nothing found so far, and the text has to add that not all sets were checked.
    for (const WhatIfTarget &target : result.targets)
        QCOMPARE(target.changes, 0);
    QVERIFY(WhatIfText(*es, result)
                .endsWith(u"среди проверенных наборов ответов не найдено (проверены не все).\n"
                          u"Поиск остановлен: наборов ответов для проверки слишком много, "
                          u"проверено 1.\n"_s));
}

void TestWhatIf::questionOutcomesAreTheInference()
{
    for (quint32 seed = 1; seed <= 40; ++seed) {
        QRandomGenerator rng(seed);
        ES es;
        FillRandomKb(es, rng, 7, 10);
        const std::vector<qint16> given = HeldAnswers(es);
        for (qsizetype p = 1; p <= qsizetype(given.size()); ++p) {
            const QuestionWhy why = ExplainQuestion(es, p);
            QCOMPARE(why.position, p);
            bool current = false;
            for (const QuestionAnswer &answer : why.answers) {
                // Starts from the given answers for each offered one, so that the sets differ from
                // them in position p alone.
                std::vector<qint16> set = given;
                set[size_t(p - 1)] = answer.answer;
                const AnswerOutcome outcome = ReferenceOutcome(es, set);
                QCOMPARE(answer.outcome.kind, outcome.kind);
                QCOMPARE(std::bit_cast<quint32>(answer.outcome.goalValue),
                         std::bit_cast<quint32>(outcome.goalValue));
                current = current || answer.answer == why.answer;
            }
            // The answer now held must be among those listed, or the explanation would not show
            // the present outcome beside the others.
            QVERIFY(current);
        }
        // A position just past the last variable is answered with position 0, which no variable
        // has, as they count from 1.
        QCOMPARE(ExplainQuestion(es, qsizetype(given.size()) + 1).position, qsizetype(0));
    }
}

QTEST_GUILESS_MAIN(TestWhatIf)
#include "tst_whatif.moc"
