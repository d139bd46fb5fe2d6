// SPDX-License-Identifier: MIT
// The sets of a comparison run on the rule tables of an exploration, both bases on the same
// answers, and only the first set of each kind of difference through the inference itself, for
// the texts of its example.
#include "Diff.h"
#include "CasesFile.h"
#include "Explore.h"
#include "ExploreCompile.h"
#include "ExploreSample.h"

#include "inference/Conclude.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>
#include <memory>
#include <thread>

namespace orvik {

namespace {

// A base made ready for many runs: its plan read once, its answers set anew for each run.
class Runner
{
public:
    explicit Runner(const ES &base)
        : m_es(std::make_unique<ES>(base))
        , m_plan(PlanInference(*m_es))
    { }

    DiffOutcome run(const std::vector<qint16> &answers)
    {
        ES &es = *m_es;
        es.Answers = AnswerTable();
        es.GoalValue = 0.0f;
        const qsizetype positions
            = std::min<qsizetype>(qsizetype(answers.size()), AnswerTable::Size);
        for (qsizetype p = 0; p < positions; ++p)
            es.Answers.set(p + 1, answers[size_t(p)]);
        for (ORVrule &rule : es.RuleList)
            rule.setRuleResult(false);

        DiffOutcome outcome;
        ConcludeTrace trace;
        const Conclusions conclusions = Conclude(es, m_plan, &trace);
        if (!conclusions.error.isEmpty()) {
            outcome.error = conclusions.error;
            return outcome;
        }
        const float value = trace.goalValues.empty() ? 0.0f : trace.goalValues.back();
        outcome.conclusions.reserve(qsizetype(trace.listed.size()));
        for (const qsizetype p : trace.listed)
            outcome.conclusions.append(es.RuleList.at(p).RuleExplanation());
        if (const FixedText *comment = GoalComment(es, value))
            outcome.recommendation = comment->unpadded();
        outcome.value = CaseValueText(value);
        return outcome;
    }

private:
    std::unique_ptr<ES> m_es;
    InferencePlan m_plan;
};

QSet<QString> variableNames(const ES &es)
{
    QSet<QString> names;
    for (const ORVvar &v : es.VarList)
        names.insert(v.VarName());
    return names;
}

const ORVvar *findVariable(const ES &es, const QString &name)
{
    for (const ORVvar &v : es.VarList) {
        if (v.VarName() == name)
            return &v;
    }
    return nullptr;
}

// What from has that other lacks, in from's order.
DiffNames lacking(const ES &from, const ES &other)
{
    DiffNames names;
    const QSet<QString> otherVariables = variableNames(other);
    for (const ORVvar &v : from.VarList) {
        if (!otherVariables.contains(v.VarName())) {
            names.variables.append(v.VarName());
            continue;
        }
        const ORVvar *match = findVariable(other, v.VarName());
        const QSet<QString> otherValues { match->value(1), match->value(2), match->value(3) };
        for (int slot = 1; slot <= 3; ++slot) {
            const QString &value = v.value(slot);
            if (!value.isEmpty() && !otherValues.contains(value))
                names.values.append(v.VarName() + u": " + value);
        }
    }
    QSet<QString> otherRules;
    for (const ORVrule &rule : other.RuleList)
        otherRules.insert(rule.RuleName());
    // A name that several rules share is named once.
    QSet<QString> named;
    for (const ORVrule &rule : from.RuleList) {
        if (!otherRules.contains(rule.RuleName()) && !named.contains(rule.RuleName())) {
            named.insert(rule.RuleName());
            names.rules.append(rule.RuleName());
        }
    }
    return names;
}

// Texts numbered as they are first met, the same number for the same text in either base: two
// outcomes then compare as numbers.
class TextNumbers
{
public:
    qint32 number(const QString &text)
    {
        const auto known = m_numbers.constFind(text);
        if (known != m_numbers.cend())
            return *known;
        const auto number = qint32(m_numbers.size());
        m_numbers.insert(text, number);
        return number;
    }

private:
    QHash<QString, qint32> m_numbers;
};

// A base made into the tables that run a set without building its conclusions.
struct CompiledBase
{
    CompiledBase(const ES &base, int positions, TextNumbers &texts)
        : es(base)
        , program(explore::compile(base, PlanInference(base), positions, false))
        , explanation(program.rules)
    {
        for (size_t r = 0; r < program.rules; ++r)
            explanation[r] = texts.number(es.RuleList.at(qsizetype(r) + 1).RuleExplanation());
        for (int kind = 0; kind < GoalKindCount; ++kind) {
            const FixedText *shown = GoalKindComment(es, GoalKind(kind));
            comment[size_t(kind)] = texts.number(shown ? shown->unpadded() : QString());
        }
    }

    const ES &es;
    explore::Program program;
    std::vector<qint32> explanation; // per rule, the number of its explanation
    std::array<qint32, GoalKindCount> comment {}; // per GoalKind, the number of its recommendation
};

// What one base gives for a set, in numbers: the conclusions as runs of lines of one text (two
// rules with the same explanation listed one after the other make one run, as their lines read
// the same), the goal value and its kind.
struct SetOutcome
{
    std::vector<std::pair<qint32, qint32>> lines; // (text, lines), no two neighbours alike
    float value = 0;
    GoalKind kind = GoalKind::None; // TooLarge: the conclusions were refused
};

// One base's working memory on one thread.
class BaseRun
{
public:
    explicit BaseRun(const CompiledBase &base)
        : m_base(base)
        , m_bits(base.program.words)
        , m_counts(size_t(base.program.countSlots))
        , m_listings(base.program.rules)
    { }

    // Conclude's inference for the answers by position, as the exploration runs it: the rules
    // that hold, each one's listings, the weights added in list order, each addition rounded to
    // single precision.
    void run(const std::vector<qint16> &answers, SetOutcome &out)
    {
        const explore::Program &pr = m_base.program;
        explore::Bits *bits = m_bits.data();
        std::copy(pr.alwaysHolding.begin(), pr.alwaysHolding.end(), bits);
        for (size_t t = 0; t < pr.tested.size(); ++t) {
            const auto answer = size_t(answers[size_t(pr.tested[t])]);
            for (quint32 e = pr.holdingStart[t]; e < pr.holdingStart[t + 1]; ++e)
                bits[pr.holding[e].word] |= pr.holding[e].bits[answer];
        }
        std::fill(m_counts.begin(), m_counts.end(), 0);
        for (const auto &[rule, group] : pr.grouped)
            m_counts[group] += qint32(pr.holds(bits, rule));
        const auto listings = [&](size_t r) {
            const qint32 slot = pr.parentSlot[r];
            return slot < 0 ? qint32(pr.holds(bits, r)) : m_counts[size_t(slot)];
        };
        out.lines.clear();
        // Only where some set may be refused are the listings counted before the lines.
        if (pr.checkLength) {
            for (size_t r = 0; r < pr.rules; ++r)
                m_listings[r] = listings(r);
            if (ConclusionsLength<qint32>(pr.fixedCost, pr.lineCost, m_listings)
                > MaxConclusionsLength) {
                out.value = 0;
                out.kind = GoalKind::TooLarge;
                return;
            }
        }
        float goal = 0;
        for (size_t r = 0; r < pr.rules; ++r) {
            const qint32 listed = listings(r);
            if (listed == 0)
                continue;
            if (pr.holds(bits, r)) {
                for (qint32 t = 0; t < listed; ++t)
                    goal = explore::addWeight(goal, pr.weight[r]);
            }
            const qint32 text = m_base.explanation[r];
            if (!out.lines.empty() && out.lines.back().first == text)
                out.lines.back().second += listed;
            else
                out.lines.emplace_back(text, listed);
        }
        out.value = goal;
        out.kind = GoalKindOf(m_base.es, goal);
    }

private:
    const CompiledBase &m_base;
    std::vector<explore::Bits> m_bits;
    std::vector<qint32> m_counts;
    std::vector<qint32> m_listings;
};

// What one thread gathers; merged in an order-free way, so the thread count cannot show.
struct DiffTally
{
    static constexpr quint64 None = std::numeric_limits<quint64>::max();

    quint64 differing = 0;
    std::array<quint64, DiffKindCount> kinds {};
    std::array<quint64, DiffKindCount> first { None, None, None }; // per kind, its first set

    void merge(const DiffTally &other)
    {
        differing += other.differing;
        for (size_t k = 0; k < kinds.size(); ++k) {
            kinds[k] += other.kinds[k];
            first[k] = std::min(first[k], other.first[k]);
        }
    }
};

// What a comparison shares with each of its threads.
struct DiffPlan
{
    const CompiledBase &a;
    const CompiledBase &b;
    int positions = 0;
    bool exhaustive = true;
    std::optional<explore::Sampler> sampler; // when not exhaustive
    std::vector<int> drawn; // the positions whose answer either base reads, for a sample
};

// One thread's working memory: the answers of the set at hand and both bases' runs.
class SetComparer
{
public:
    explicit SetComparer(const DiffPlan &plan)
        : m_plan(plan)
        , m_answers(size_t(plan.positions) + 1)
        , m_runA(plan.a)
        , m_runB(plan.b)
    { }

    DiffTally &tally() { return m_tally; }

    // Runs the sets [begin, end).
    void run(quint64 begin, quint64 end)
    {
        if (m_plan.exhaustive)
            decode(begin);
        for (quint64 index = begin; index < end; ++index) {
            if (!m_plan.exhaustive) {
                const explore::Sampler &sampler = *m_plan.sampler;
                const quint64 combination = sampler.combination(index);
                for (const int p : m_plan.drawn)
                    m_answers[size_t(p)] = sampler.answer(combination, index, p);
            }
            m_runA.run(m_answers, m_outA);
            m_runB.run(m_answers, m_outB);
            compare(index);
            if (m_plan.exhaustive)
                next();
        }
    }

private:
    void compare(quint64 index)
    {
        const bool refusedA = m_outA.kind == GoalKind::TooLarge;
        const bool refusedB = m_outB.kind == GoalKind::TooLarge;
        const bool differs[DiffKindCount] = {
            refusedA != refusedB || m_outA.lines != m_outB.lines,
            refusedA || refusedB ? refusedA != refusedB
                                 : !sameValueText(m_outA.value, m_outB.value),
            m_plan.a.comment[size_t(m_outA.kind)] != m_plan.b.comment[size_t(m_outB.kind)],
        };
        bool any = false;
        for (size_t kind = 0; kind < size_t(DiffKindCount); ++kind) {
            if (!differs[kind])
                continue;
            any = true;
            ++m_tally.kinds[kind];
            m_tally.first[kind] = std::min(m_tally.first[kind], index);
        }
        m_tally.differing += any ? 1 : 0;
    }

    // Whether the two values read the same as the conclusions show them, with seven significant
    // digits: two values of one text lie within a unit of the seventh digit, a millionth of the
    // larger, of each other, so values further apart are told apart without their texts.
    static bool sameValueText(float x, float y)
    {
        if (x == y)
            return true;
        const double larger = std::max(std::fabs(double(x)), std::fabs(double(y)));
        if (std::isfinite(larger) && std::fabs(double(x) - double(y)) > 2e-6 * larger)
            return false;
        return CaseValueText(x) == CaseValueText(y);
    }

    // The answers of set index in enumeration order: position 1 the slowest digit.
    void decode(quint64 index)
    {
        for (int p = m_plan.positions; p >= 1; --p) {
            m_answers[size_t(p)] = qint16(index % 4);
            index /= 4;
        }
    }

    void next()
    {
        for (int p = m_plan.positions; p >= 1; --p) {
            qint16 &answer = m_answers[size_t(p)];
            if (answer < 3) {
                ++answer;
                return;
            }
            answer = 0;
        }
    }

    const DiffPlan &m_plan;
    std::vector<qint16> m_answers; // by position; [0] is never read
    BaseRun m_runA;
    BaseRun m_runB;
    SetOutcome m_outA;
    SetOutcome m_outB;
    DiffTally m_tally;
};

// Sets per unit of work that a thread takes, at most: a fraction of a millisecond on small bases,
// which still share a few thousand sets out over several threads; fewer on large ones, as in an
// exploration.
constexpr quint64 BlockSets = 256;

// Runs the sets [0, sets) on as many threads as asked, each taking the next block of sets as it
// finishes one; gives what they found together.
DiffTally runSets(const DiffPlan &plan, quint64 sets, int threads)
{
    const size_t rules = std::max(plan.a.program.rules, plan.b.program.rules);
    const quint64 blockSize
        = std::clamp<quint64>(explore::BlockRules / std::max<quint64>(2 * rules, 1), 1, BlockSets);
    const quint64 blocks = (sets + blockSize - 1) / blockSize;
    threads = int(std::clamp<quint64>(blocks, 1, quint64(std::max(threads, 1))));
    std::vector<SetComparer> comparers;
    comparers.reserve(size_t(threads));
    for (int t = 0; t < threads; ++t)
        comparers.emplace_back(plan);
    std::atomic<quint64> nextBlock { 0 };
    const auto work = [&](SetComparer &comparer) {
        for (;;) {
            const quint64 block = nextBlock.fetch_add(1, std::memory_order_relaxed);
            if (block >= blocks)
                return;
            const quint64 from = block * blockSize;
            comparer.run(from, std::min(sets, from + blockSize));
        }
    };
    std::vector<std::thread> helpers;
    helpers.reserve(size_t(threads - 1));
    for (size_t t = 1; t < comparers.size(); ++t)
        helpers.emplace_back(work, std::ref(comparers[t]));
    work(comparers.front());
    for (std::thread &helper : helpers)
        helper.join();

    DiffTally total = comparers.front().tally();
    for (size_t t = 1; t < comparers.size(); ++t)
        total.merge(comparers[t].tally());
    return total;
}

} // namespace

DiffOutcome DiffRun(const ES &es, const std::vector<qint16> &answers)
{
    return Runner(es).run(answers);
}

DiffResult DiffKnowledgeBases(const ES &a, const ES &b, const DiffOptions &options)
{
    DiffResult result;
    result.positions = int(
        std::min<qsizetype>(std::max(a.VarList.count(), b.VarList.count()), AnswerTable::Size));
    result.total = AnswerSetCount(result.positions, false);
    result.exhaustive = result.total <= options.limit;
    result.sets = result.exhaustive ? result.total : options.limit;
    result.onlyA = lacking(a, b);
    result.onlyB = lacking(b, a);

    TextNumbers texts;
    const CompiledBase compiledA(a, result.positions, texts);
    const CompiledBase compiledB(b, result.positions, texts);
    DiffPlan plan { compiledA, compiledB, result.positions, result.exhaustive, {}, {} };
    if (!result.exhaustive) {
        plan.sampler.emplace(result.positions, false, options.seed);
        std::vector<int> &drawn = plan.drawn;
        drawn = compiledA.program.tested;
        drawn.insert(drawn.end(), compiledB.program.tested.begin(), compiledB.program.tested.end());
        std::sort(drawn.begin(), drawn.end());
        drawn.erase(std::unique(drawn.begin(), drawn.end()), drawn.end());
    }
    const DiffTally tally
        = runSets(plan, result.sets, options.threads > 0 ? options.threads : UsableCpus());
    result.differing = tally.differing;
    result.kinds = tally.kinds;

    // The examples' texts from the inference itself, as a consultation gives them.
    ExploreOptions drawing;
    drawing.limit = options.limit;
    drawing.seed = options.seed;
    Runner runA(a);
    Runner runB(b);
    for (size_t kind = 0; kind < size_t(DiffKindCount); ++kind) {
        if (tally.first[kind] == DiffTally::None)
            continue;
        std::vector<qint16> answers
            = ExploreAnswers(result.positions, drawing, result.exhaustive, tally.first[kind]);
        DiffOutcome outA = runA.run(answers);
        DiffOutcome outB = runB.run(answers);
        result.examples[kind]
            = DiffExample { std::move(answers), std::move(outA), std::move(outB) };
    }
    return result;
}

} // namespace orvik
