// SPDX-License-Identifier: MIT
#include "KbRun.h"
#include "RandomKb.h"
#include "ReferenceConclude.h"
#include "analysis/Explore.h"
#include "cli/KbTool.h"
#include "inference/Conclude.h"
#include "model/ES.h"
#include "model/Numbers.h"
#include "session/SessionFile.h"

#include <QBuffer>
#include <QFile>
#include <QLocale>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <QScopeGuard>

#include <algorithm>
#include <bit>
#include <memory>
#include <set>

#if defined(Q_OS_LINUX)
#include <sched.h>
#elif defined(Q_OS_WIN)
#include <windows.h>
#endif

using namespace Qt::StringLiterals;
using namespace orvik;

// Checks the run of a knowledge base over its answer sets, complete or sampled, and the explore
// command that reports it. The central check lets Explore hand over its rows, runs Conclude on a
// copy of the base for the same answers, rebuilds the summary from those results and compares the
// two. Other tests cover the row order, the thread count, the work limit, cancelling and the
// drawing of samples. The last group goes through the command line and compares reports, messages,
// exit codes and the table file. Rule numbers are read back from explanations of the form e1, e2,
// …, so bases checked this way have to number them in list order.
Q_DECLARE_METATYPE(orvik::RandomShape)

namespace {

const QString Data = QStringLiteral(ORVIK_TEST_DATA "/explore/");

// A knowledge base of variables and rules given as flat lists, with goal comments and an
// explanation per rule that tells the rules apart in the conclusions.
struct Kb
{
    // Four strings make one variable, so each has exactly three values; an unused one is given as
    // an empty string.
    QStringList vars; // name, value 1, value 2, value 3, …
    // Three strings make one rule. The condition ends with its weight in square brackets, and the
    // parent «нет» marks a rule without one.
    QStringList rules; // name, condition, parent, …
};

// Turns the flat lists into a knowledge base owned by the caller. Explanations are generated, not
// given: the rule starting at string 3 gets 3 / 3 + 1, that is e2. conclude() depends on this
// numbering.
std::unique_ptr<ES> build(const Kb &kb)
{
    auto es = std::make_unique<ES>();
    // The bound leaves out an incomplete last group instead of reading past the list: with 8
    // strings i takes 0 and 4.
    for (qsizetype i = 0; i + 3 < kb.vars.size(); i += 4)
        AddVar(es->VarList, kb.vars[i], kb.vars[i + 1], kb.vars[i + 2], kb.vars[i + 3]);
    for (qsizetype i = 0; i + 2 < kb.rules.size(); i += 3) {
        AddRule(es->RuleList, kb.rules[i], kb.rules[i + 1], u"e%1"_s.arg(i / 3 + 1),
                kb.rules[i + 2]);
    }
    es->GoalPlus.assign(u"плюс");
    es->GoalZero.assign(u"ноль");
    es->GoalMinus.assign(u"минус");
    return es;
}

// What Conclude gives for one set of answers, in the terms of the exploration.
struct Expected
{
    GoalKind kind = GoalKind::None;
    float value = 0;
    // True when the rule is listed at least once; how often it is listed isn't kept.
    std::vector<bool> listed; // per rule
};

// Overwrites the answers of es, runs Conclude and translates its text and trace into a goal kind,
// a value and the set of listed rules. The caller must therefore pass a base whose answers may be
// lost.
Expected conclude(ES &es, std::span<const qint16> answers)
{
    // Starts from an empty table, so that no answer of the previous set is left.
    es.Answers = AnswerTable();
    // Answer positions count from 1, the span from 0.
    for (size_t p = 0; p < answers.size(); ++p)
        es.Answers.set(qsizetype(p) + 1, answers[p]);
    ConcludeTrace trace;
    const Conclusions conclusions = Conclude(es, &trace);
    Expected expected;
    expected.listed.assign(size_t(es.RuleList.count()), false);
    // On this path the value stays 0 and no rule is marked, so callers must not compare either of
    // them for a set of kind TooLarge.
    if (!conclusions.error.isEmpty()) {
        expected.kind = GoalKind::TooLarge;
        // The rules are listed all the same; only the text is not built. Count them as
        // Conclude would have listed them.
        return expected;
    }
    // The last entry of the trace is the final goal value. The trace is empty when no rule
    // contributed, and the value is then 0.
    expected.value = trace.goalValues.empty() ? 0.0f : trace.goalValues.back();
    expected.kind = GoalKindOf(es, expected.value);
    const QStringList lines = conclusions.text.split(u"\r\n"_s);
    for (qsizetype i = 1; i < lines.size() && !lines[i].isEmpty(); ++i) {
        // A line such as «2. e17» has its dot at 1; skipping the three characters «. e» leaves 17,
        // which is index 16. A rule listed several times sets the same flag again.
        const qsizetype dot = lines[i].indexOf(u". e"_s);
        expected.listed[size_t(lines[i].sliced(dot + 3).toInt() - 1)] = true;
    }
    return expected;
}

QString answerText(std::span<const qint16> answers)
{
    QStringList list;
    for (const qint16 a : answers)
        list.append(QString::number(a));
    return list.join(u',');
}

// Explores es and checks every set against Conclude, and the summary against the sets.
// Returns false (after a failed check) on the first difference.
void checkAgainstConclude(ES &es, const ExploreOptions &options, int threads = 0)
{
    ExploreOptions withThreads = options;
    withThreads.threads = threads;
    // From here on the summary is rebuilt independently from Conclude's results, to be held
    // against the one Explore returns.
    std::vector<quint64> accepted(size_t(es.RuleList.count()));
    std::array<quint64, GoalKindCount> kinds {};
    std::optional<ExploreSet> lowest;
    std::optional<ExploreSet> highest;
    std::array<std::optional<std::vector<qint16>>, GoalKindCount> examples;
    quint64 rows = 0;
    bool same = true;
    QString where;
    // conclude() writes answers into the base it is given, so it gets a copy and the base being
    // explored stays untouched during the run.
    auto copy = std::make_unique<ES>(es);
    // The callback changes the locals above without a lock, so it relies on rows being handed over
    // one at a time. It returns bool, which rules out QVERIFY inside it: a difference is kept in
    // same and where and reported after the run.
    const ExploreResult result = Explore(es, withThreads, [&](const ExploreRow &row) {
        const Expected expected = conclude(*copy, row.answers);
        where = answerText(row.answers);
        // Indices must count 0, 1, 2, … without gaps, in a sample too. Values are compared as bits
        // because == would call two equal NaNs different and would take -0 for 0.
        same = row.index == rows++ && row.kind == expected.kind
            && (row.kind == GoalKind::TooLarge
                || std::bit_cast<quint32>(row.value) == std::bit_cast<quint32>(expected.value));
        // Returning false ends the run at the first difference, so where still names the set that
        // caused it.
        if (!same)
            return false;
        ++kinds[size_t(row.kind)];
        // Only the first set of each kind is kept, which is the example the summary has to show.
        if (!examples[size_t(row.kind)])
            examples[size_t(row.kind)].emplace(row.answers.begin(), row.answers.end());
        if (row.kind != GoalKind::TooLarge) {
            // A flag adds 0 or 1, so a rule counts once per set, however many times the set lists
            // it.
            for (size_t r = 0; r < accepted.size(); ++r)
                accepted[r] += expected.listed[r];
            // A NaN compares false with everything; taken as the first lowest value it could never
            // be replaced.
            if (!std::isnan(row.value)) {
                const std::vector<qint16> answers(row.answers.begin(), row.answers.end());
                // The strict comparison keeps the earliest set among those with equal values.
                if (!lowest || row.value < lowest->value)
                    lowest = ExploreSet { row.index, row.value, answers };
                if (!highest || row.value > highest->value)
                    highest = ExploreSet { row.index, row.value, answers };
            }
        }
        return true;
    });
    QVERIFY2(same, qPrintable(u"answers "_s + where));
    QVERIFY(result.error.isEmpty());
    QCOMPARE(result.sets, rows);
    QCOMPARE(result.kinds, kinds);
    QCOMPARE(result.examples, examples);
    // conclude() can't tell which rules a refused set would have listed, so the acceptance counts
    // are compared only when no set was refused.
    if (kinds[size_t(GoalKind::TooLarge)] == 0)
        QCOMPARE(result.accepted, accepted);
    // Lowest and highest are first set by the same row, so testing one of them for presence is
    // enough for both.
    QCOMPARE(result.lowest.has_value(), lowest.has_value());
    if (lowest) {
        QCOMPARE(result.lowest->index, lowest->index);
        QCOMPARE(result.lowest->answers, lowest->answers);
        QCOMPARE(result.highest->index, highest->index);
        QCOMPARE(result.highest->answers, highest->answers);
    }
}

// Compares what a run found. The number of threads and the work done are left out, and so are the
// examples per kind.
bool sameResult(const ExploreResult &a, const ExploreResult &b)
{
    // Makes an optional set comparable. The leading flag keeps a missing set apart from a real one
    // with index 0 and value 0, and the value is compared as bits.
    const auto set = [](const std::optional<ExploreSet> &s) {
        return s ? std::tuple(true, s->index, std::bit_cast<quint32>(s->value), s->answers)
                 : std::tuple(false, quint64(0), quint32(0), std::vector<qint16>());
    };
    return a.exhaustive == b.exhaustive && a.sets == b.sets && a.kinds == b.kinds
        && a.accepted == b.accepted && set(a.lowest) == set(b.lowest)
        && set(a.highest) == set(b.highest);
}

// Variables «a» (01.да, 02.нет, 03.может) and «b» (01.x, 02.y, 03.z).
const QStringList TwoVars { u"a"_s, u"01.да"_s, u"02.нет"_s, u"03.может"_s,
                            u"b"_s, u"01.x"_s,  u"02.y"_s,   u"03.z"_s };

// rules rules over TwoVars and «c» that take turns at names names, «n0», «n1», …; about half of
// them children of one of these names or of one no rule has. Each child is listed once per
// holding rule of its parent's name, so a set lists hundreds of lines.
std::unique_ptr<ES> sharedNamesKb(int rules, int names, quint32 seed)
{
    // A fixed seed gives the same base on every run, so a failure can be repeated.
    QRandomGenerator rng(seed);
    Kb kb { TwoVars + QStringList { u"c"_s, u"01.к"_s, u"02.л"_s, u"03.м"_s }, {} };
    const QStringList tests { u"(a) = (да)"_s,     u"(a) <> (нет)"_s, u"(b) = (y)"_s,
                              u"(b) <> (z)"_s,     u"(c) = (м)"_s,    u"(c) <> (к)"_s,
                              u"(c) = (никогда)"_s };
    // Weights such as 0.1 have no exact binary form, so the sums show where and in which order
    // they are rounded.
    const QStringList weights { u"0.1"_s, u"-0.3"_s, u"0.25"_s, u"1E-3"_s, u"2"_s, u"-0.7"_s };
    const auto pick
        = [&](const QStringList &from) { return from.at(rng.bounded(int(from.size()))); };
    for (int r = 0; r < rules; ++r) {
        // The first rule of each name is never a child, so each name has at least one rule that
        // can hold without a parent.
        const bool child = r >= names && rng.bounded(2) == 0;
        // The bound is one past the last name on purpose: with 3 names the parent may be n3, which
        // no rule has.
        kb.rules << u"n%1"_s.arg(r % names) << pick(tests) + u" ["_s + pick(weights) + u"]"_s
                 << (child ? u"n%1"_s.arg(rng.bounded(names + 1)) : u"нет"_s);
    }
    return build(kb);
}

} // namespace

class TestExplore : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void matchesConclude_data();
    void matchesConclude();
    void randomKnowledgeBases();
    void largerKnowledgeBases_data();
    void largerKnowledgeBases();
    void sharedNames_data();
    void sharedNames();
    void workLimit();
    void watchedAndStopped();
    void enumerationOrder();
    void threadCountDoesNotShow();
    void sample();
    void sampleDrawsDistinctSets_data();
    void sampleDrawsDistinctSets();
    void threadsFollowAffinity();
    void setCounts();

    void report_data();
    void report();
    void usage_data();
    void usage();
    void failures();
    void table();

private:
    QTemporaryDir m_dir;
};

void TestExplore::initTestCase()
{
    QLocale::setDefault(QLocale::c());
    QVERIFY(m_dir.isValid());
}

// Each row gives the flat lists that build() takes. The rows pick out rules of the inference that
// a faster evaluation could easily get wrong: repeated names, odd conditions, rounding, range
// bounds and overflow.
void TestExplore::matchesConclude_data()
{
    QTest::addColumn<QStringList>("vars");
    QTest::addColumn<QStringList>("rules");
    QTest::addColumn<bool>("tooLarge"); // 20 more parents and 20 children with long texts

    // clang-format off
    QTest::newRow("child listed once per holding parent of its name") << TwoVars << QStringList {
        u"p"_s, u"(a) = (да) [1]"_s, u"нет"_s,
        u"p"_s, u"(b) <> (x) [2]"_s, u"нет"_s,
        u"c"_s, u"(b) = (y) [0.25]"_s, u"p"_s,
        u"d"_s, u"(a) = (нет) [4]"_s, u"c"_s } << false;
    QTest::newRow("own parent, capital Нет, parent named nowhere") << TwoVars << QStringList {
        u"s"_s, u"(a) = (может) [1]"_s, u"s"_s,
        u"Нет"_s, u"(b) = (z) [2]"_s, u"нет"_s,
        u"t"_s, u"(a) <> (да) [3]"_s, u"Нет"_s,
        u"u"_s, u"(a) = (да) [5]"_s, u"никто"_s } << false;
    QTest::newRow("no operator, unknown variable, empty condition") << TwoVars << QStringList {
        u"r1"_s, u"(a) > (да) [1]"_s, u"нет"_s,
        u"r2"_s, u"(zz) = (да) [1]"_s, u"нет"_s,
        u"r3"_s, QString(), u"нет"_s,
        u"r4"_s, u"(a) >= (нет) [1]"_s, u"r1"_s } << false;
    QTest::newRow("value found nowhere holds while unanswered") << TwoVars << QStringList {
        u"r1"_s, u"(a) = (никогда) [1]"_s, u"нет"_s,
        u"r2"_s, u"(b) <> (никогда) [-1]"_s, u"нет"_s,
        u"r3"_s, u" (a) = (да) [2]"_s, u"нет"_s } << false;
    // Sums such as 0.1 + 0.2 - 0.3 change in the last bits with the order and the points of
    // rounding, so this row fails unless both sides add in the same way.
    QTest::newRow("single rounding in rule order") << TwoVars << QStringList {
        u"r1"_s, u"(a) <> (да) [0.1]"_s, u"нет"_s,
        u"r2"_s, u"(b) <> (x) [0.2]"_s, u"нет"_s,
        u"r3"_s, u"(a) <> (нет) [-0.3]"_s, u"нет"_s,
        u"r4"_s, u"(b) = (z) [1E-8]"_s, u"r2"_s } << false;
    // Answers 3,0 give exactly 10, which still belongs to the upper range. Answers 3,2 give 10.5,
    // above it, and 0,3 give -20, below the lowest range.
    QTest::newRow("goal values at the comment bounds") << TwoVars << QStringList {
        u"r1"_s, u"(a) = (да) [-0.1]"_s, u"нет"_s,
        u"r2"_s, u"(a) = (нет) [0.1]"_s, u"нет"_s,
        u"r3"_s, u"(a) = (может) [10]"_s, u"нет"_s,
        u"r4"_s, u"(b) = (x) [-9.9]"_s, u"нет"_s,
        u"r5"_s, u"(b) = (y) [0.5]"_s, u"нет"_s,
        u"r6"_s, u"(b) = (z) [-20]"_s, u"нет"_s } << false;
    // Single precision ends near 3.4E38: 1E39 goes past it alone, 3E38 when added twice.
    QTest::newRow("infinities and not-a-number") << TwoVars << QStringList {
        u"r1"_s, u"(a) = (да) [1E39]"_s, u"нет"_s,
        u"r2"_s, u"(b) = (x) [-1E39]"_s, u"нет"_s,
        u"r3"_s, u"(a) = (нет) [3E38]"_s, u"нет"_s,
        u"r4"_s, u"(b) <> (z) [3E38]"_s, u"нет"_s,
        u"r5"_s, u"(a) <> (может) [-1E38] [0]"_s, u"нет"_s } << false;
    // 1E400 is beyond double precision as well, unlike the 1E39 of the row above.
    QTest::newRow("infinities of exact single weights") << TwoVars << QStringList {
        u"r1"_s, u"(a) = (да) [1E400]"_s, u"нет"_s,
        u"r2"_s, u"(b) = (x) [-1E400]"_s, u"нет"_s,
        u"r3"_s, u"(b) = (y) [2]"_s, u"нет"_s } << false;
    // These weights have exact single forms. From 16777216 = 2^24 upwards singles are two apart,
    // so adding 1 to it is lost in rounding.
    QTest::newRow("exact single weights") << TwoVars << QStringList {
        u"r1"_s, u"(a) = (да) [0.5]"_s, u"нет"_s,
        u"r2"_s, u"(b) <> (x) [-0.25]"_s, u"нет"_s,
        u"r3"_s, u"(a) <> (да) [16777216]"_s, u"нет"_s,
        u"r4"_s, u"(b) = (z) [1]"_s, u"нет"_s } << false;
    // The parents weigh 0, so the goal value comes from the child alone. With no answers all three
    // parents hold and the child adds 0.1 three times.
    QTest::newRow("repeated child weights") << TwoVars << QStringList {
        u"p"_s, u"(a) <> (да) [0]"_s, u"нет"_s,
        u"p"_s, u"(a) <> (нет) [0]"_s, u"нет"_s,
        u"p"_s, u"(b) <> (y) [0]"_s, u"нет"_s,
        u"c"_s, u"(b) <> (x) [0.1]"_s, u"p"_s } << false;
    QTest::newRow("empty rule list") << TwoVars << QStringList {} << false;
    // Without variables there is still one answer set, the empty one.
    QTest::newRow("no variables") << QStringList {} << QStringList {
        u"r1"_s, u"(a) = (да) [1]"_s, u"нет"_s,
        u"r2"_s, u"(a) <> (да) [1]"_s, u"r1"_s } << false;
    // The children are listed 400 times, far too much text, when «a» is «да» and «b» is not
    // «x»; a holding child of a failing parent is listed nowhere.
    QTest::newRow("too many conclusions in some sets") << TwoVars << QStringList {
        u"r1"_s, u"(b) = (x) [0.5]"_s, u"нет"_s } << true;
    // clang-format on
}

void TestExplore::matchesConclude()
{
    QFETCH(QStringList, vars);
    QFETCH(QStringList, rules);
    QFETCH(bool, tooLarge);
    std::unique_ptr<ES> es = build({ vars, rules });
    if (tooLarge) {
        // Continues the numbering of build(): the row brings one rule, so the added parents are e2
        // to e21 and conclude() can match their lines to the list.
        const qsizetype first = es->RuleList.count() + 1;
        for (qsizetype i = 0; i < 20; ++i) {
            AddRule(es->RuleList, u"p"_s, u"(a) = (да) [1]"_s, u"e%1"_s.arg(first + i), u"нет"_s);
        }
        // Twenty holding parents times twenty children make 400 listings of a 300th of the limit
        // each, about 1.3 times what the text may hold. Whenever a child is listed, then, the set
        // is refused, and conclude() never has to read an explanation without a number.
        const QString longText(qsizetype(MaxConclusionsLength / 300), u'x');
        for (int i = 0; i < 20; ++i)
            AddRule(es->RuleList, u"c"_s, u"(b) <> (x) [0.5]"_s, longText, u"p"_s);
    }
    // Both modes are run because unanswered variables take a path of their own: a «<>» condition
    // holds without an answer.
    for (const bool answered : { false, true }) {
        ExploreOptions options;
        options.answeredOnly = answered;
        checkAgainstConclude(*es, options);
        if (QTest::currentTestFailed())
            QFAIL(answered ? "with --answered" : "with all answers");
    }
}

// Builds 300 small bases from awkward parts, checks each against Conclude, then compares Conclude
// itself with the separate reference inference on one random answer set.
void TestExplore::randomKnowledgeBases()
{
    // As the inference's own test builds them: names that contain each other, repeated and
    // empty rule names, own parents, loose brackets and odd weights.
    QRandomGenerator rng(5150);
    const QStringList varNames { u"a"_s, u"ab"_s, u"b"_s, u"цвет"_s, u"цвет глаз"_s, QString() };
    const QStringList values { u"01.да"_s, u"02.нет"_s, u"да"_s, QString(), u"a"_s, u"b("_s };
    const QStringList ruleNames { u"r1"_s, u"r2"_s, u"r3"_s, QString(), u"нет"_s };
    const QStringList weights { u"1"_s,    u"-0.5"_s,  u"0.1"_s, u"0,5"_s, u"2x"_s,
                                u"1E38"_s, u"-3E38"_s, u"0.2"_s, u"-0.3"_s };
    const QStringList tokens { u"("_s, u")"_s, u"["_s, u"]"_s, u"="_s, u"<>"_s, u" "_s, u"1"_s };
    const auto pick
        = [&](const QStringList &from) { return from.at(rng.bounded(int(from.size()))); };

    for (int round = 0; round < 300; ++round) {
        Kb kb;
        const int vars = int(rng.bounded(6));
        for (int k = 0; k < vars; ++k)
            kb.vars << pick(varNames) << pick(values) << pick(values) << pick(values);
        const int rules = int(rng.bounded(12));
        for (int r = 0; r < rules; ++r) {
            QString condition = u"("_s + pick(varNames) + u")"_s
                + pick({ u" = "_s, u"<>"_s, u" > "_s, u"="_s }) + u"("_s + pick(values) + u")"_s
                + u" ["_s + pick(weights) + u"]"_s;
            // One condition in four gets a stray token. The bound is the length plus one, so that
            // the token may also land at the very end.
            if (rng.bounded(4) == 0)
                condition.insert(int(rng.bounded(int(condition.size()) + 1)), pick(tokens));
            const QString name = pick(ruleNames);
            // Half of the rules have no parent, a quarter name themselves, and the rest take a
            // random name, which may be empty, their own or «нет».
            const int kind = int(rng.bounded(4));
            kb.rules << name << condition
                     << (kind < 2        ? u"нет"_s
                             : kind == 2 ? name
                                         : pick(ruleNames));
        }
        std::unique_ptr<ES> es = build(kb);
        ExploreOptions options;
        options.answeredOnly = round % 2 == 1;
        // The thread count runs through 1 to 4. Together with the mode above, complete answers are
        // explored with 2 or 4 threads and the full range with 1 or 3.
        checkAgainstConclude(*es, options, 1 + round % 4);
        if (QTest::currentTestFailed())
            QFAIL(qPrintable(u"round %1"_s.arg(round)));

        // The shared reading of the rules keeps Conclude as the plain inference is.
        ES fast = *es;
        // Each inference gets its own copy, so neither can see what the other leaves behind.
        ES plain = *es;
        // A base here has at most 5 variables, so position 6 also covers answers given beyond the
        // last variable.
        for (qsizetype p = 1; p <= 6; ++p) {
            fast.Answers.set(p, qint16(rng.bounded(4)));
            plain.Answers.set(p, fast.Answers.at(p));
        }
        QCOMPARE(Conclude(fast).text, ReferenceConclude(plain));
    }
}

void TestExplore::largerKnowledgeBases_data()
{
    QTest::addColumn<RandomShape>("shape");
    QTest::addColumn<bool>("singleWeights"); // every weight a float, added as one
    QTest::addColumn<quint64>("limit");
    // Sets run sixteen at a time: a rule list of several 64-bit words, names held by several
    // rules (children listed more than once), weights added in double or single precision, a
    // last group cut short, and a sample instead of every set.
    // clang-format off
    QTest::newRow("names inside each other") << RandomShape { u"ab"_s, 5, 150, 4, 0 } << false
                                             << quint64(10'000'000);
    QTest::newRow("single weights")          << RandomShape { u"абвгд"_s, 5, 300, 6, 0 } << true
                                             << quint64(10'000'000);
    QTest::newRow("sample")                  << RandomShape { u"abc"_s, 7, 120, 5, 0 } << false
                                             << quint64(1000);
    // clang-format on
}

// Fills bases of a given shape at random and checks them in both modes with 1, 2 and 3 threads.
// The generator is seeded with the number of rules, so a row meets the same bases on every run.
void TestExplore::largerKnowledgeBases()
{
    QFETCH(RandomShape, shape);
    QFETCH(bool, singleWeights);
    QFETCH(quint64, limit);
    QRandomGenerator rng(quint32(shape.rules));
    for (int round = 0; round < 3; ++round) {
        ES es;
        FillShapedKb(es, rng, shape);
        for (qsizetype p = 1; p <= es.RuleList.count(); ++p) {
            ORVrule &rule = es.RuleList.at(p);
            rule.setRuleExplanation(u"e%1"_s.arg(p)); // how the check tells the lines apart
            // 0.1 has no exact single form while 0.75 has one, so the replacement lets the whole
            // base be added in single precision.
            if (singleWeights)
                rule.setRuleCondition(
                    QString(rule.RuleCondition()).replace(u"[0.1]"_s, u"[0.75]"_s));
        }
        for (const bool answered : { false, true }) {
            ExploreOptions options;
            options.answeredOnly = answered;
            options.limit = limit;
            checkAgainstConclude(es, options, 1 + round);
            if (QTest::currentTestFailed())
                QFAIL(qPrintable(u"round %1%2"_s.arg(round).arg(answered ? u", answered" : u"")));
        }
    }
}

void TestExplore::sharedNames_data()
{
    QTest::addColumn<int>("rules");
    QTest::addColumn<int>("names");
    QTest::addColumn<bool>("gate"); // with «a» = «да», 60 rules «g» list a child past the limit

    QTest::newRow("120 rules of one name") << 120 << 1 << false;
    QTest::newRow("300 rules, 3 names") << 300 << 3 << false;
    QTest::newRow("400 rules, 6 names, sets refused") << 400 << 6 << true;
}

// Compares Conclude with the reference inference on a few random answer sets, then the exploration
// with Conclude in both modes, for bases where a few names are shared by many rules.
void TestExplore::sharedNames()
{
    QFETCH(int, rules);
    QFETCH(int, names);
    QFETCH(bool, gate);
    // The seed follows from the shape, so each row has its own fixed base: 300 rules with 3 names
    // use 9303.
    std::unique_ptr<ES> es = sharedNamesKb(rules, names, quint32(rules * 31 + names));

    // The plain inference on a few sets, before the gate makes its texts huge.
    QRandomGenerator rng(9);
    for (int round = 0; round < 6; ++round) {
        ES fast = *es;
        ES plain = *es;
        // sharedNamesKb() always makes three variables.
        for (qsizetype p = 1; p <= 3; ++p) {
            fast.Answers.set(p, qint16(rng.bounded(4)));
            plain.Answers.set(p, fast.Answers.at(p));
        }
        ConcludeTrace fastTrace;
        ConcludeTrace plainTrace;
        QCOMPARE(Conclude(fast, &fastTrace).text, ReferenceConclude(plain, &plainTrace));
        // More goal values than rules means that rules were listed repeatedly, which is the case
        // this base is meant to produce.
        QVERIFY(fastTrace.goalValues.size() > size_t(rules));
        // Given both end iterators, std::equal also fails when the two traces differ in length.
        QVERIFY(std::equal(fastTrace.goalValues.begin(), fastTrace.goalValues.end(),
                           plainTrace.goalValues.begin(), plainTrace.goalValues.end(),
                           [](float a, float b) {
                               return std::bit_cast<quint32>(a) == std::bit_cast<quint32>(b);
                           }));
    }

    if (gate) {
        for (int i = 0; i < 60; ++i)
            AddRule(es->RuleList, u"g"_s, u"(a) = (да) [0]"_s, u"g"_s, u"нет"_s);
        AddRule(es->RuleList, u"d"_s, u"(b) = (x) [1]"_s,
                QString(qsizetype(MaxConclusionsLength / 50), u'x'), u"g"_s);
    }
    for (const bool answered : { false, true }) {
        ExploreOptions options;
        options.answeredOnly = answered;
        checkAgainstConclude(*es, options);
        if (QTest::currentTestFailed())
            QFAIL(answered ? "with --answered" : "with all answers");
        const ExploreResult result = Explore(*es, options);
        QCOMPARE(result.kinds[size_t(GoalKind::TooLarge)],
                 gate ? result.sets / (answered ? 3 : 4) : 0);
    }
}

void TestExplore::workLimit()
{
    // A run given a limit of work completes exactly when its work stays within it, whatever
    // the threads; the work counts the listings of the holding rules, not only the rules.
    std::unique_ptr<ES> es = sharedNamesKb(200, 2, 4);
    ExploreOptions options;
    const ExploreResult full = Explore(*es, options);
    QVERIFY(full.error.isEmpty() && !full.overBudget);
    // Three variables give 64 sets; counting each of the 200 rules once per set would come to
    // 12800. The run must count more than twice that, since children are listed again for each
    // holding parent.
    QVERIFY(full.work > 2 * full.sets * 200);
    for (const int threads : { 1, 3, 8 }) {
        options.threads = threads;
        // The limit is inclusive: exactly the work of the free run must pass, and one unit less
        // must fail, with each of the thread counts.
        options.workLimit = full.work;
        const ExploreResult within = Explore(*es, options);
        QVERIFY(within.error.isEmpty() && !within.overBudget);
        QCOMPARE(within.work, full.work);
        QVERIFY(sameResult(within, full));
        options.workLimit = full.work - 1;
        const ExploreResult over = Explore(*es, options);
        QVERIFY(over.overBudget);
        QVERIFY(!over.error.isEmpty());
    }
}

void TestExplore::watchedAndStopped()
{
    // Another thread may watch a run and stop it; a run that is not stopped gives what it gives
    // unwatched, and counts every set it ran.
    std::unique_ptr<ES> es = sharedNamesKb(60, 3, 9);
    // The first limit is far above the 64 sets, so all are run; the second forces a sample of 20.
    for (const quint64 limit : { quint64(10'000'000), quint64(20) }) {
        ExploreOptions options;
        options.limit = limit;
        const ExploreResult plain = Explore(*es, options);
        // Made anew for each round, since the count of finished sets is compared with this run
        // alone.
        ExploreControl control;
        options.control = &control;
        quint64 rows = 0;
        const ExploreResult watched = Explore(*es, options, [&](const ExploreRow &) {
            ++rows;
            return true;
        });
        QVERIFY(watched.error.isEmpty() && !watched.cancelled);
        QVERIFY(sameResult(watched, plain));
        QCOMPARE(control.done.load(), plain.sets);
        QCOMPARE(rows, plain.sets);
    }

    // Stopped before it began, and in the middle of handing over its rows.
    ExploreControl control;
    // Set before the call, so the run must stop before any set is counted as done, and must say so
    // in its error text.
    control.cancel = true;
    ExploreOptions options;
    options.control = &control;
    const ExploreResult early = Explore(*es, options);
    QVERIFY(early.cancelled);
    QCOMPARE(early.error, u"Перебор наборов ответов прерван."_s);
    QCOMPARE(control.done.load(), 0u);

    // Seven variables give 4^7 = 16384 sets, enough to leave many still to come when the run is
    // cancelled at row 5000.
    std::unique_ptr<ES> larger
        = build({ TwoVars + QStringList { u"c"_s, u"1"_s, u"2"_s, u"3"_s, u"d"_s, u"1"_s, u"2"_s,
                                          u"3"_s, u"e"_s, u"1"_s, u"2"_s, u"3"_s, u"f"_s, u"1"_s,
                                          u"2"_s, u"3"_s, u"g"_s, u"1"_s, u"2"_s, u"3"_s },
                  { u"r"_s, u"(a) = (да) [1]"_s, u"нет"_s } });
    ExploreControl midway;
    options.control = &midway;
    quint64 rows = 0;
    const ExploreResult stopped = Explore(*larger, options, [&](const ExploreRow &) {
        // The callback goes on returning true, so it is the control that ends the run and not the
        // callback's answer.
        if (++rows == 5000)
            midway.cancel = true;
        return true;
    });
    QVERIFY(stopped.cancelled);
    // Rows that were already computed may still arrive after the request, so the check asks only
    // that the run ended early, not that it ended at 5000.
    QVERIFY(rows < stopped.total);
}

void TestExplore::enumerationOrder()
{
    // Position 1 changes slowest; the indices of the rows count from 0.
    std::unique_ptr<ES> es = build({ TwoVars + QStringList { u"c"_s, u"1"_s, u"2"_s, u"3"_s },
                                     { u"r"_s, u"(a) = (да) [1]"_s, u"нет"_s } });
    for (const bool answered : { false, true }) {
        ExploreOptions options;
        options.answeredOnly = answered;
        QStringList seen;
        // Rebuilds each set from its index as well. A mismatch returns false and ends the run,
        // which leaves seen too short for the comparison below. With all answers index 6 is 0,1,2,
        // since 6 = 0·16 + 1·4 + 2; with --answered index 5 is 1,2,3.
        const ExploreResult result = Explore(*es, options, [&](const ExploreRow &row) {
            seen.append(answerText(row.answers));
            const std::vector<qint16> again = ExploreAnswers(3, options, true, row.index);
            return std::equal(again.begin(), again.end(), row.answers.begin(), row.answers.end());
        });
        QVERIFY(result.error.isEmpty());
        QVERIFY(result.exhaustive);
        QStringList expected;
        const int first = answered ? 1 : 0;
        // Plain nested loops spell out the expected order, with the first variable in the
        // outermost one.
        for (int a = first; a <= 3; ++a)
            for (int b = first; b <= 3; ++b)
                for (int c = first; c <= 3; ++c)
                    expected.append(u"%1,%2,%3"_s.arg(a).arg(b).arg(c));
        QCOMPARE(seen, expected);
    }
}

void TestExplore::threadCountDoesNotShow()
{
    // Enough sets for many blocks, with many sets sharing the lowest and the highest value, so
    // that the first of them must be picked whichever thread met it; rules enough for several
    // words of the rule bit sets.
    QRandomGenerator rng(77);
    Kb kb;
    // Nine variables give 4^9 = 262144 sets.
    for (int k = 0; k < 9; ++k) {
        kb.vars << u"v%1"_s.arg(k) << u"01.x%1"_s.arg(k) << u"02.y%1"_s.arg(k)
                << u"03.z%1"_s.arg(k);
    }
    for (int r = 0; r < 150; ++r) {
        const QString var = QString::number(rng.bounded(9));
        const QString op = rng.bounded(2) ? u"="_s : u"<>"_s;
        const QChar value = u"xyz"[rng.bounded(3)];
        // Whole weights from -2 to 2 add up without rounding, which makes equal goal values in
        // many sets likely.
        const QString weight = QString::number(int(rng.bounded(5)) - 2);
        // Only seven names for 150 rules, so each is shared by 21 or 22 of them. Every third rule
        // names one of the seven as its parent, possibly its own.
        kb.rules << u"r%1"_s.arg(r % 7)
                 << u"(v"_s + var + u") "_s + op + u" ("_s + value + var + u") ["_s + weight
                + u"]"_s
                 << (r % 3 == 0 ? u"r%1"_s.arg(rng.bounded(7)) : u"нет"_s);
    }
    std::unique_ptr<ES> es = build(kb);
    // The first limit covers all 262144 sets, the second is below that number, so both the full
    // run and the sample are compared across thread counts.
    for (const quint64 limit : { quint64(10'000'000), quint64(100'000) }) {
        ExploreOptions options;
        options.limit = limit;
        options.threads = 1;
        const ExploreResult one = Explore(*es, options);
        QCOMPARE(one.exhaustive, limit > 262'144);
        QVERIFY(one.lowest && one.highest);
        // Different extremes show that the comparison of lowest and highest sets isn't about a
        // constant value.
        QVERIFY(one.lowest->value < one.highest->value);
        for (const int threads : { 2, 5, 16 }) {
            options.threads = threads;
            const ExploreResult many = Explore(*es, options);
            // Proves that the run really used several threads; otherwise the comparison would say
            // nothing.
            QVERIFY(many.threads > 1 && many.threads <= threads);
            QVERIFY2(sameResult(one, many), qPrintable(u"%1 threads"_s.arg(threads)));
        }
    }
    ExploreOptions sampled;
    // Conclude handles one set at a time, so this check takes 3000 of the sets instead of all of
    // them.
    sampled.limit = 3000;
    checkAgainstConclude(*es, sampled);
}

void TestExplore::sample()
{
    // 4^12 sets are more than the limit: a sample of exactly the limit, the same for a seed.
    Kb kb;
    for (int k = 0; k < 12; ++k) {
        kb.vars << u"v%1"_s.arg(k) << u"01.x%1"_s.arg(k) << u"02.y%1"_s.arg(k)
                << u"03.z%1"_s.arg(k);
        kb.rules << u"r%1"_s.arg(k) << u"(v%1) = (y%1) [0.5]"_s.arg(k) << u"нет"_s;
    }
    kb.rules << u"c"_s << u"(v0) <> (x0) [1]"_s << u"r3"_s;
    std::unique_ptr<ES> es = build(kb);

    // Returns the answers in the order in which they are handed over, and the summary through the
    // second parameter.
    const auto rowsOf = [&](const ExploreOptions &options, ExploreResult &result) {
        std::vector<std::vector<qint16>> rows;
        result = Explore(*es, options, [&](const ExploreRow &row) {
            rows.emplace_back(row.answers.begin(), row.answers.end());
            return true;
        });
        return rows;
    };
    for (const bool answered : { false, true }) {
        ExploreOptions options;
        options.answeredOnly = answered;
        options.limit = 3000;
        options.seed = 42;
        ExploreResult first;
        ExploreResult again;
        ExploreResult other;
        const auto rows = rowsOf(options, first);
        QVERIFY(!first.exhaustive);
        QCOMPARE(first.sets, quint64(3000));
        // The total is the number of possible sets, not the size of the sample.
        QCOMPARE(first.total, AnswerSetCount(12, answered));
        QCOMPARE(rows.size(), size_t(3000));
        // The same seed must give the same rows in the same order with another number of threads
        // too.
        options.threads = 3;
        QCOMPARE(rowsOf(options, again), rows);
        QVERIFY(sameResult(first, again));
        options.seed = 43;
        QVERIFY(rowsOf(options, other) != rows);

        // Every answer is drawn from the mode's range, each value about as often.
        std::array<int, 4> counts {};
        for (const auto &row : rows)
            for (const qint16 a : row)
                ++counts[size_t(a)];
        const int lowest = answered ? 1 : 0;
        // 3000 sets of 12 answers are 36000 draws: 9000 per value with four values, 12000 with
        // three. The check below allows a tenth either way, that is 900 or 1200.
        const int share = 3000 * 12 / (4 - lowest);
        for (int a = 0; a <= 3; ++a) {
            // With --answered the value 0 must not be drawn at all, so it has an exact check
            // instead of a share.
            if (a < lowest)
                QCOMPARE(counts[size_t(a)], 0);
            else
                QVERIFY2(std::abs(counts[size_t(a)] - share) < share / 10,
                         qPrintable(QString::number(counts[size_t(a)])));
        }
        // The false says that the index belongs to a sample: it is a place in the drawn order, and
        // options must still hold the limit and mode of that run.
        QCOMPARE(ExploreAnswers(12, options, false, first.lowest->index).size(), size_t(12));

        // The sampled sets are run as Conclude runs them.
        options.seed = 42;
        options.limit = 200;
        checkAgainstConclude(*es, options);
    }
}

void TestExplore::sampleDrawsDistinctSets_data()
{
    QTest::addColumn<int>("variables");
    QTest::addColumn<bool>("answered");
    QTest::addColumn<quint64>("limit");

    // clang-format off
    QTest::newRow("15 of 16")           << 2 << false << quint64(15);
    // 3^2 = 9 sets, so all but one have to be drawn.
    QTest::newRow("8 of 9, answered")   << 2 << true << quint64(8);
    QTest::newRow("3000 of 4^12")       << 12 << false << quint64(3000);
    // Beyond 31 variables the sets differ in the first 31 answers.
    QTest::newRow("2000 of 3^45")       << 45 << true << quint64(2000);
    QTest::newRow("2000 of 4^40")       << 40 << false << quint64(2000);
    // clang-format on
}

// Drawn one by one, a sample met the same set again: 15 draws of 16 sets held only about 10
// different ones.
void TestExplore::sampleDrawsDistinctSets()
{
    QFETCH(int, variables);
    QFETCH(bool, answered);
    QFETCH(quint64, limit);

    Kb kb;
    for (int k = 0; k < variables; ++k) {
        kb.vars << u"v%1"_s.arg(k) << u"01.x%1"_s.arg(k) << u"02.y%1"_s.arg(k)
                << u"03.z%1"_s.arg(k);
    }
    kb.rules << u"r"_s << u"(v1) = (y1) [1]"_s << u"нет"_s;
    std::unique_ptr<ES> es = build(kb);
    for (const quint64 seed : { 0, 1, 77 }) {
        ExploreOptions options;
        options.answeredOnly = answered;
        options.limit = limit;
        options.seed = seed;
        // A std::set drops repeats, so its size equals the limit only if all drawn sets are
        // different.
        std::set<std::vector<qint16>> seen;
        const ExploreResult result = Explore(*es, options, [&](const ExploreRow &row) {
            seen.emplace(row.answers.begin(), row.answers.end());
            return true;
        });
        QVERIFY(!result.exhaustive);
        QCOMPARE(result.sets, limit);
        QCOMPARE(quint64(seen.size()), limit);
        // Distinct sets must also be valid ones: 1 to 3 with --answered, 0 to 3 otherwise.
        for (const std::vector<qint16> &answers : seen) {
            QVERIFY(std::all_of(answers.begin(), answers.end(),
                                [&](qint16 a) { return a >= (answered ? 1 : 0) && a <= 3; }));
        }
    }
}

// The number of threads must follow the processors this process may use, not those the machine
// has. The test narrows its own affinity to one processor, checks that Explore then runs with one
// thread, and restores the mask.
void TestExplore::threadsFollowAffinity()
{
#if defined(Q_OS_LINUX)
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    // Process id 0 stands for the calling thread.
    QCOMPARE(sched_getaffinity(0, sizeof allowed, &allowed), 0);
    QCOMPARE(UsableCpus(), CPU_COUNT(&allowed));
    if (CPU_COUNT(&allowed) < 2)
        QSKIP("the test process may run on one CPU only");
    // The loop needs no upper bound, because the check above guarantees at least two processors in
    // the mask.
    int first = 0;
    while (!CPU_ISSET(first, &allowed))
        ++first;
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(first, &one);
    // As "taskset -c N" would start the process: the threads that explore starts inherit it.
    QCOMPARE(sched_setaffinity(0, sizeof one, &one), 0);
    // A failing check returns from the function at once; the guard restores the mask on that path
    // too, so later tests aren't confined to one processor.
    const auto restore = qScopeGuard([&] { sched_setaffinity(0, sizeof allowed, &allowed); });
    QCOMPARE(UsableCpus(), 1);

    Kb kb;
    // Eight variables give 65536 sets, so a single thread can't be put down to a lack of work.
    for (int k = 0; k < 8; ++k) {
        kb.vars << u"v%1"_s.arg(k) << u"01.x%1"_s.arg(k) << u"02.y%1"_s.arg(k)
                << u"03.z%1"_s.arg(k);
    }
    std::unique_ptr<ES> es = build(kb);
    QCOMPARE(Explore(*es, ExploreOptions()).threads, 1);
#elif defined(Q_OS_WIN)
    const HANDLE self = GetCurrentProcess();
    // The mask has one bit per processor. Combining it with the complement of itself minus one
    // keeps the lowest set bit: 0110 becomes 0010.
    DWORD_PTR allowed = 0;
    DWORD_PTR system = 0;
    QVERIFY(GetProcessAffinityMask(self, &allowed, &system));
    QCOMPARE(UsableCpus(), std::popcount(quint64(allowed)));
    if (std::popcount(quint64(allowed)) < 2)
        QSKIP("the test process may run on one processor only");
    // As "start /affinity 1" would start the process.
    QVERIFY(SetProcessAffinityMask(self, allowed & ~(allowed - 1)));
    const auto restore = qScopeGuard([&] { SetProcessAffinityMask(self, allowed); });
    QCOMPARE(UsableCpus(), 1);
    QCOMPARE(Explore(*build({ TwoVars, {} }), ExploreOptions()).threads, 1);
#else
    QSKIP("the affinity of a process is read on Linux and Windows only");
#endif
}

void TestExplore::setCounts()
{
    // No variables still leave one set, the empty one.
    QCOMPARE(AnswerSetCount(0, false), quint64(1));
    QCOMPARE(AnswerSetCount(13, true), quint64(1'594'323));
    // 4^31 = 2^62 is the largest power of four that fits into 64 bits.
    QCOMPARE(AnswerSetCount(31, false), quint64(1) << 62);
    // 4^32 = 2^64 no longer fits, so the count stays at the largest value instead of wrapping to
    // 0.
    QCOMPARE(AnswerSetCount(32, false), std::numeric_limits<quint64>::max());
    QCOMPARE(AnswerSetCount(10000, true), std::numeric_limits<quint64>::max());

    // The limit decides: at the count itself every set is run.
    std::unique_ptr<ES> es = build({ TwoVars, {} });
    ExploreOptions options;
    // Two variables have 4^2 = 16 sets, so this limit is just enough for all of them.
    options.limit = 16;
    QVERIFY(Explore(*es, options).exhaustive);
    options.limit = 15;
    const ExploreResult sampled = Explore(*es, options);
    QVERIFY(!sampled.exhaustive);
    QCOMPARE(sampled.sets, quint64(15));
    // A limit of zero is an error, not an empty sample.
    options.limit = 0;
    QVERIFY(!Explore(*es, options).error.isEmpty());
}

// Both rows hold the complete report, down to the spacing. The counts of the ranges add up to the
// number of sets, 3 + 10 + 3 + 0 = 16 and 0 + 6 + 3 + 0 = 9, and shares have one decimal: 3 of 16
// is 18.75%, printed as 18.8%.
void TestExplore::report_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("expected");

    const QString head = u"Переменных: 2, правил: 5.\n"_s;
    const QString plus = u"«Замените лампу \"Б\"; проверьте патрон»"_s;
    // clang-format off
    QTest::newRow("all answers") << QStringList {} << head +
        u"Наборов ответов: 4^2 = 16 (ответы 0–3), перебраны все.\n"
        u"Наименьшее значение цели: -1 (ответы 0,0)\n"
        u"Наибольшее значение цели:  1 (ответы 1,2)\n"
        u"Рекомендации:\n"
        u"  [-10; -0.1] «Лампа исправна»: 3 набора (18.8%), например ответы 0,0\n"
        u"  (-0.1; 0.1] «Нужна проверка электрика»: 10 наборов (62.5%), например ответы 0,1\n"
        u"  (0.1; 10] "_s + plus + u": 3 набора (18.8%), например ответы 1,1\n"
        u"  вне [-10; 10], без рекомендации: 0 наборов (0.0%)\n"
        u"Наборов, в выводах которых есть правило:\n"
        u"  1. «Свет»: 4 набора (25.0%)\n"
        u"  2. «Колба»: 4 набора (25.0%)\n"
        u"  3. «Ток»: 0 наборов (0.0%)\n"
        u"  4. «Запас»: 4 набора (25.0%)\n"
        u"  5. «Опрос»: 12 наборов (75.0%)\n"
        u"Правила, которые не принимает ни один набор:\n"
        u"  3. «Ток»\n"
        u"Правила, которые принимает каждый набор: нет.\n"_s;
    // Without unanswered variables the lists at the end change: «Запас» held in 4 of the 16 sets
    // but holds in none of these 9, while «Опрос» now holds in each of them.
    QTest::newRow("answered") << QStringList { u"--answered"_s } << head +
        u"Наборов ответов: 3^2 = 9 (ответы 1–3), перебраны все.\n"
        u"Наименьшее значение цели:  0 (ответы 2,1)\n"
        u"Наибольшее значение цели:  1 (ответы 1,2)\n"
        u"Рекомендации:\n"
        u"  [-10; -0.1] «Лампа исправна»: 0 наборов (0.0%)\n"
        u"  (-0.1; 0.1] «Нужна проверка электрика»: 6 наборов (66.7%), например ответы 2,1\n"
        u"  (0.1; 10] "_s + plus + u": 3 набора (33.3%), например ответы 1,1\n"
        u"  вне [-10; 10], без рекомендации: 0 наборов (0.0%)\n"
        u"Наборов, в выводах которых есть правило:\n"
        u"  1. «Свет»: 3 набора (33.3%)\n"
        u"  2. «Колба»: 3 набора (33.3%)\n"
        u"  3. «Ток»: 0 наборов (0.0%)\n"
        u"  4. «Запас»: 0 наборов (0.0%)\n"
        u"  5. «Опрос»: 9 наборов (100.0%)\n"
        u"Правила, которые не принимает ни один набор:\n"
        u"  3. «Ток»\n"
        u"  4. «Запас»\n"
        u"Правила, которые принимает каждый набор:\n"
        u"  5. «Опрос»\n"_s;
    // clang-format on
}

// Compares the full report for the row's options, then runs the same file as a sample. Limit 5 is
// below both 9 and 16, so either mode has to draw.
void TestExplore::report()
{
    QFETCH(QStringList, options);
    QFETCH(QString, expected);
    const KbTextRun run = RunKbText(QStringList { u"explore"_s, Data + u"lamp.exs"_s } + options);
    QCOMPARE(run.err, QString());
    QCOMPARE(run.code, int(KbOk));
    QCOMPARE(run.out, expected);

    // A sample says so, and in how many sets; the same seed gives the same report.
    const QStringList sampled { u"explore"_s, Data + u"lamp.exs"_s, u"--limit=5"_s, u"--seed"_s,
                                u"9"_s };
    const KbTextRun sample = RunKbText(sampled + options);
    QCOMPARE(sample.code, int(KbOk));
    QVERIFY2(sample.out.contains(u"больше предела 5: рассмотрена случайная выборка из 5 наборов, "
                                 u"зерно 9.\n"_s),
             qPrintable(sample.out));
    // The wording must not claim more than the sample shows, so the extremes and the list of rules
    // never accepted name the sample.
    QVERIFY(sample.out.contains(u"Наименьшее значение цели в выборке: "_s));
    QVERIFY(sample.out.contains(u"Правила, которые не принял ни один набор выборки"_s));
    QCOMPARE(RunKbText(sampled + options).out, sample.out);
}

void TestExplore::usage_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message");

    const QString file = Data + u"lamp.exs"_s;
    // clang-format off
    QTest::newRow("no file")        << QStringList {} << u"не указан файл базы знаний."_s;
    QTest::newRow("two files")      << QStringList { file, file } << u"лишний аргумент"_s;
    QTest::newRow("unknown option") << QStringList { file, u"--all"_s } << u"неизвестный параметр «--all»"_s;
    QTest::newRow("limit missing")  << QStringList { file, u"--limit"_s } << u"после --limit нет значения."_s;
    QTest::newRow("limit text")     << QStringList { file, u"--limit=10k"_s } << u"--limit: «10k» — не целое число"_s;
    QTest::newRow("limit zero")     << QStringList { file, u"--limit"_s, u"0"_s } << u"--limit: нужен хотя бы один набор."_s;
    // This is 2^64, one more than the largest unsigned 64-bit number.
    QTest::newRow("limit too big")  << QStringList { file, u"--limit=18446744073709551616"_s } << u"не целое число"_s;
    QTest::newRow("seed negative")  << QStringList { file, u"--seed=-1"_s } << u"--seed: «-1» — не целое число"_s;
    QTest::newRow("seed twice")     << QStringList { file, u"--seed=1"_s, u"--seed=2"_s } << u"--seed указан дважды."_s;
    QTest::newRow("answered twice") << QStringList { file, u"--answered"_s, u"--answered"_s } << u"--answered указан дважды."_s;
    QTest::newRow("table empty")    << QStringList { file, u"--table="_s } << u"--table: не указано имя файла таблицы."_s;
    // clang-format on
}

// Bad arguments must give their own code, an empty stdout, and on stderr both the message and the
// usage line. The request for help is no error and prints to stdout.
void TestExplore::usage()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);
    const KbTextRun run = RunKbText(QStringList { u"explore"_s } + arguments);
    QCOMPARE(run.code, int(KbBadUsage));
    QCOMPARE(run.out, QString());
    QVERIFY2(run.err.startsWith(u"orvik-kb: "_s) && run.err.contains(message), qPrintable(run.err));
    QVERIFY(run.err.contains(u"Использование: orvik-kb explore ФАЙЛ.exs"_s));

    const KbTextRun help = RunKbText({ u"explore"_s, u"--help"_s });
    QCOMPARE(help.code, int(KbOk));
    QVERIFY(help.out.contains(u"хотя бы раз"_s)); // what "accepted" means
}

void TestExplore::failures()
{
    // A file that cannot be read: one line on stderr, nothing on stdout.
    const KbTextRun missing = RunKbText({ u"explore"_s, m_dir.filePath(u"нет.exs"_s) });
    QCOMPARE(missing.code, int(KbFailed));
    QCOMPARE(missing.out, QString());
    QVERIFY(missing.err.startsWith(u"orvik-kb: "_s));
    // A single line means that the usage text isn't added: the arguments were right, only the file
    // failed.
    QCOMPARE(missing.err.count(u'\n'), 1);

    // A table in a folder that does not exist: no report, and nothing left behind.
    const QString table = m_dir.filePath(u"нет/table.csv"_s);
    const KbTextRun unwritable
        = RunKbText({ u"explore"_s, Data + u"lamp.exs"_s, u"--table"_s, table });
    QCOMPARE(unwritable.code, int(KbFailed));
    // The base itself can be read, so an empty stdout shows that the report is held back when the
    // table can't be made.
    QCOMPARE(unwritable.out, QString());
    QVERIFY2(unwritable.err.startsWith(u"orvik-kb: не удалось создать таблицу «"_s),
             qPrintable(unwritable.err));
    QVERIFY(!QFile::exists(table));
}

void TestExplore::table()
{
    // Texts that a spreadsheet would split or misread go in quotes; the comment's fill blanks
    // are dropped, as is a comment never assigned.
    ES es;
    AddVar(es.VarList, u"свет; тьма"_s, u"01.да"_s, u"02.нет"_s, QString());
    AddVar(es.VarList, u" пробел"_s, u"01.да"_s, u"02.нет"_s, QString());
    // The conditions name «свет» and «пробел» although the variables are called «свет; тьма» and «
    // пробел»; the expected rows show that they are still found.
    AddRule(es.RuleList, u"r1"_s, u"(свет) = (да) [0.5]"_s, u"e1"_s, u"нет"_s);
    AddRule(es.RuleList, u"r2"_s, u"(пробел) = (нет) [-0.25]"_s, u"e2"_s, u"нет"_s);
    // A child of r1, so its 20 counts only when r1 holds too: answers 1,1 give 0.5 + 20 = 20.5,
    // while 2,1 give 0.
    AddRule(es.RuleList, u"r3"_s, u"(пробел) = (да) [20]"_s, u"e3"_s, u"r1"_s);
    // The comment for the middle range is left unassigned, so rows marked «ноль» end with an empty
    // field.
    es.GoalPlus.assign(u"Сказал \"да\""_s);
    es.GoalMinus.assign(u"нет; совсем"_s);
    const QString kbPath = m_dir.filePath(u"table.exs"_s);
    // The command reads files only, so the base built in memory is saved first.
    QVERIFY(SaveSession(es, kbPath).ok);

    const QString path = m_dir.filePath(u"table.csv"_s);
    const KbTextRun run
        = RunKbText({ u"explore"_s, kbPath, u"--answered"_s, u"--table="_s + path });
    QCOMPARE(run.err, QString());
    QCOMPARE(run.code, int(KbOk));
    QFile file(path);
    // Opened without text translation, so the UTF-8 byte order mark and the \r\n line ends are
    // compared as written.
    QVERIFY(file.open(QIODevice::ReadOnly));
    // A quote inside a field is doubled and the field is put in quotes. In the rows below 0.25 is
    // written as .25, and 20.5, outside every range, gets «нет» and no recommendation.
    const QString plus = u";плюс;\"Сказал \"\"да\"\"\"\r\n"_s;
    // The semicolon separates the fields, so a text that contains one must be quoted.
    const QString minus = u";минус;\"нет; совсем\"\r\n"_s;
    // clang-format off
    const QString expected = u"\"свет; тьма\";\" пробел\";Значение цели;Диапазон;Рекомендация\r\n"
        u"1;1;20.5;нет;\r\n"
        u"1;2;.25"_s + plus +
        u"1;3;.5"_s + plus +
        u"2;1;0;ноль;\r\n"
        u"2;2;-.25"_s + minus +
        u"2;3;0;ноль;\r\n"
        u"3;1;0;ноль;\r\n"
        u"3;2;-.25"_s + minus +
        u"3;3;0;ноль;\r\n"_s;
    // clang-format on
    QCOMPARE(file.readAll(), "\xEF\xBB\xBF" + expected.toUtf8());
}

QTEST_GUILESS_MAIN(TestExplore)
#include "tst_explore.moc"
