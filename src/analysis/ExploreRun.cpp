// SPDX-License-Identifier: MIT
// The run of an exploration: the sets shared out over the threads in blocks, each run on a
// thread's own working memory, sixteen side by side where the processor allows, their outcomes
// tallied in an order-free way.
#include "Explore.h"
#include "ExploreCompile.h"
#include "ExploreLanes.h"
#include "ExploreSample.h"

#include "inference/Conclude.h"
#include "model/Numbers.h"

#include <QCoreApplication>
#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <limits>
#include <optional>
#include <thread>

using namespace Qt::StringLiterals;

namespace orvik {

namespace explore {

namespace {

// A budgeted run adds its work to the shared count in steps of about this much, so the threads
// seldom meet there and a run over its budget stops soon after passing it.
constexpr quint64 WorkStep = quint64(1) << 16;
// With a row callback, the outcomes of this many sets are held before they are handed over in
// order, so the memory stays bounded whatever the number of sets.
constexpr quint64 WaveSize = quint64(1) << 20;

// What one thread gathers; merged in an order-free way, so the thread count cannot show.
struct Tally
{
    std::vector<quint64> accepted;
    std::array<quint64, GoalKindCount> kinds {};
    bool hasLowest = false;
    bool hasHighest = false;
    float lowest = 0;
    float highest = 0;
    quint64 lowestIndex = 0;
    quint64 highestIndex = 0;
    // Per GoalKind, the first set that gets it; the largest quint64 for none.
    std::array<quint64, GoalKindCount> firstOfKind = filledKinds();

    static std::array<quint64, GoalKindCount> filledKinds()
    {
        std::array<quint64, GoalKindCount> none {};
        none.fill(std::numeric_limits<quint64>::max());
        return none;
    }

    void noteKind(GoalKind kind, quint64 index)
    {
        ++kinds[size_t(kind)];
        firstOfKind[size_t(kind)] = std::min(firstOfKind[size_t(kind)], index);
    }

    void noteValue(float value, quint64 index)
    {
        if (std::isnan(value))
            return;
        if (!hasLowest || value < lowest || (value == lowest && index < lowestIndex)) {
            hasLowest = true;
            lowest = value;
            lowestIndex = index;
        }
        if (!hasHighest || value > highest || (value == highest && index < highestIndex)) {
            hasHighest = true;
            highest = value;
            highestIndex = index;
        }
    }

    void merge(const Tally &other)
    {
        for (size_t r = 0; r < accepted.size(); ++r)
            accepted[r] += other.accepted[r];
        for (size_t k = 0; k < kinds.size(); ++k) {
            kinds[k] += other.kinds[k];
            firstOfKind[k] = std::min(firstOfKind[k], other.firstOfKind[k]);
        }
        if (other.hasLowest) {
            noteValue(other.lowest, other.lowestIndex);
            noteValue(other.highest, other.highestIndex);
        }
    }
};

// The work a run may do, shared by its threads: the rules looked at and the weights added,
// summed over the sets. The run stops once the sum passes the limit; since every set adds the
// same work whichever thread runs it, whether a run passes the limit does not depend on the
// threads.
struct WorkBudget
{
    quint64 limit = std::numeric_limits<quint64>::max();
    std::atomic<quint64> done { 0 };
    std::atomic<bool> passed { false };

    // Adds work; true while the sum is within the limit.
    bool spend(quint64 work)
    {
        const quint64 before = done.fetch_add(work, std::memory_order_relaxed);
        if (work > limit || before > limit - work)
            passed.store(true, std::memory_order_relaxed);
        return !passed.load(std::memory_order_relaxed);
    }
};

// One thread's working memory.
class Runner
{
public:
    Runner(const ES &es, const Program &program, WorkBudget &budget)
        : m_es(es)
        , m_program(program)
        , m_budget(budget)
        , m_answers(size_t(program.positions) + 1)
        , m_bits(program.words)
        , m_counts(size_t(program.countSlots))
        , m_listings(program.rules)
        , m_acceptedInBlock(program.rules)
        , m_adders(program.rules)
#if defined(ORVIK_USE_SSE2)
        , m_lanes(program)
#endif
    {
        m_tally.accepted.assign(program.rules, 0);
    }

    Tally &tally()
    {
        return m_tally;
    }

    // Runs the sets [begin, end), storing each outcome at its offset from base when asked.
    // Blocks are small enough for 32-bit counts of acceptance.
    void run(quint64 begin, quint64 end, quint64 base, float *values, GoalKind *kinds)
    {
        if (m_program.exhaustive)
            decode(begin);
        std::fill(m_acceptedInBlock.begin(), m_acceptedInBlock.end(), 0);
        quint64 work = 0;
#if defined(ORVIK_USE_SSE2)
        // Sets whose conclusions can never be too large run sixteen side by side.
        if (!m_program.checkLength) {
            if (!runSideBySide(begin, end, base, values, kinds, work) || !m_budget.spend(work))
                return;
            for (size_t r = 0; r < m_program.rules; ++r)
                m_tally.accepted[r] += m_acceptedInBlock[r];
            return;
        }
#endif
        for (quint64 index = begin; index < end; ++index) {
            if (!m_program.exhaustive) {
                const Sampler &sampler = *m_program.sampler;
                const quint64 combination = sampler.combination(index);
                for (const int p : m_program.tested)
                    m_answers[size_t(p)] = sampler.answer(combination, index, p);
            }
            float value = 0;
            const GoalKind kind = runSet(value, work);
            if (work >= WorkStep) {
                if (!m_budget.spend(work))
                    return;
                work = 0;
            }
            m_tally.noteKind(kind, index);
            if (kind != GoalKind::TooLarge)
                m_tally.noteValue(value, index);
            if (values) {
                values[index - base] = value;
                kinds[index - base] = kind;
            }
            if (m_program.exhaustive)
                next();
        }
        if (!m_budget.spend(work))
            return;
        for (size_t r = 0; r < m_program.rules; ++r)
            m_tally.accepted[r] += m_acceptedInBlock[r];
    }

private:
    // The answers of set index in enumeration order: position 1 the slowest digit.
    void decode(quint64 index)
    {
        const int first = m_program.answeredOnly ? 1 : 0;
        const quint64 base = m_program.answeredOnly ? 3 : 4;
        for (int p = m_program.positions; p >= 1; --p) {
            m_answers[size_t(p)] = qint16(first + int(index % base));
            index /= base;
        }
    }

    void next()
    {
        const qint16 first = m_program.answeredOnly ? 1 : 0;
        for (int p = m_program.positions; p >= 1; --p) {
            qint16 &answer = m_answers[size_t(p)];
            if (answer < 3) {
                ++answer;
                return;
            }
            answer = first;
        }
    }

#if defined(ORVIK_USE_SSE2)
    static constexpr int Lanes = SideBySide::Lanes;

    // Runs [begin, end) sixteen sets at a time; false when the work budget ran out.
    bool runSideBySide(quint64 begin, quint64 end, quint64 base, float *values, GoalKind *kinds,
                       quint64 &work)
    {
        const Program &pr = m_program;
        for (quint64 first = begin; first < end; first += Lanes) {
            const int lanes = int(std::min<quint64>(Lanes, end - first));
            for (int l = 0; l < lanes; ++l) {
                const quint64 index = first + quint64(l);
                if (!pr.exhaustive) {
                    const Sampler &sampler = *pr.sampler;
                    const quint64 combination = sampler.combination(index);
                    for (const int p : pr.tested)
                        m_answers[size_t(p)] = sampler.answer(combination, index, p);
                }
                for (size_t t = 0; t < pr.tested.size(); ++t)
                    m_lanes.setAnswer(t, l, m_answers[size_t(pr.tested[t])]);
                if (pr.exhaustive)
                    next();
            }
            std::array<float, Lanes> laneValues {};
            work += m_lanes.run(lanes, laneValues, m_acceptedInBlock.data());
            for (int l = 0; l < lanes; ++l) {
                const quint64 index = first + quint64(l);
                const float value = laneValues[size_t(l)];
                const GoalKind kind = GoalKindOf(m_es, value);
                m_tally.noteKind(kind, index);
                m_tally.noteValue(value, index);
                if (values) {
                    values[index - base] = value;
                    kinds[index - base] = kind;
                }
            }
            if (work >= WorkStep) {
                if (!m_budget.spend(work))
                    return false;
                work = 0;
            }
        }
        return true;
    }
#endif

    // Conclude's inference for the answers at hand: who holds, how often each rule is listed,
    // and the weights summed in list order, rounded to single precision after each addition.
    // Written without branches on the outcomes, which no predictor could guess. Adds the rules
    // looked at and the weights added to work.
    GoalKind runSet(float &value, quint64 &work)
    {
        const Program &pr = m_program;
        Bits *bits = m_bits.data();
        std::copy(pr.alwaysHolding.begin(), pr.alwaysHolding.end(), bits);
        for (size_t t = 0; t < pr.tested.size(); ++t) {
            const auto answer = size_t(m_answers[size_t(pr.tested[t])]);
            for (quint32 e = pr.holdingStart[t]; e < pr.holdingStart[t + 1]; ++e)
                bits[pr.holding[e].word] |= pr.holding[e].bits[answer];
        }

        qint32 *counts = m_counts.data();
        std::fill(m_counts.begin(), m_counts.end(), 0);
        for (const auto &[rule, group] : pr.grouped)
            counts[group] += qint32(pr.holds(bits, rule));

        // A root is listed when it holds, a child once per holding rule of its parent's name;
        // the weight goes in once per listing in which the rule itself holds.
        qint32 *listings = m_listings.data();
        quint32 *accepted = m_acceptedInBlock.data();
        quint32 *adders = m_adders.data();
        size_t added = 0;
        qint32 repeated = 0;
        for (size_t r = 0; r < pr.rules; ++r) {
            const auto holds = qint32(pr.holds(bits, r));
            const qint32 slot = pr.parentSlot[r];
            const qint32 listed = slot < 0 ? holds : counts[slot];
            listings[r] = listed;
            accepted[r] += quint32(listed != 0);
            const qint32 times = holds ? listed : 0;
            adders[added] = quint32(r);
            added += size_t(times != 0);
            repeated |= times > 1;
        }

        // Whether Conclude builds the text follows from the listing counts alone, so a set it
        // refuses costs no additions: with many rules sharing a name the listings of one set
        // can reach the square of the rule count.
        work += pr.rules;
        if (pr.checkLength
            && ConclusionsLength<qint32>(pr.fixedCost, pr.lineCost, m_listings)
                > MaxConclusionsLength) {
            value = 0.0f;
            return GoalKind::TooLarge;
        }

        float goal = 0.0f;
        if (repeated) {
            for (size_t i = 0; i < added; ++i) {
                const quint32 r = adders[i];
                for (qint32 t = 0; t < listings[r]; ++t)
                    goal = addWeight(goal, pr.weight[r]);
                work += quint64(listings[r]);
            }
        } else if (pr.exactSingles) {
            const float *weights = pr.singleWeight.data();
            for (size_t i = 0; i < added; ++i)
                goal += weights[adders[i]];
        } else {
            const double *weights = pr.weight.data();
            for (size_t i = 0; i < added; ++i)
                goal = addWeight(goal, weights[adders[i]]);
        }
        if (!repeated)
            work += added;
        // However it came about, a not-a-number sum reads as AddToSingle gives it.
        if (std::isnan(goal))
            goal = std::numeric_limits<float>::quiet_NaN();
        value = goal;
        return GoalKindOf(m_es, goal);
    }

    const ES &m_es;
    const Program &m_program;
    WorkBudget &m_budget;
    std::vector<qint16> m_answers; // by position; [0] is never read
    std::vector<Bits> m_bits; // the rules that hold
    std::vector<qint32> m_counts;
    std::vector<qint32> m_listings;
    std::vector<quint32> m_acceptedInBlock;
    std::vector<quint32> m_adders; // the rules whose weight goes in, in list order
#if defined(ORVIK_USE_SSE2)
    SideBySide m_lanes;
#endif
    Tally m_tally;
};

bool cancelled(const ExploreControl *control)
{
    return control && control->cancel.load(std::memory_order_relaxed);
}

// Runs [begin, end) on all runners, each taking the next block as it finishes one. A block is a
// small part of a second's work, so a cancel is seen soon.
void runParallel(std::vector<Runner> &runners, quint64 blockSize, const WorkBudget &budget,
                 ExploreControl *control, quint64 begin, quint64 end, float *values,
                 GoalKind *kinds)
{
    std::atomic<quint64> nextBlock { 0 };
    const quint64 blocks = (end - begin + blockSize - 1) / blockSize;
    const auto work = [&](Runner &runner) {
        for (;;) {
            const quint64 block = nextBlock.fetch_add(1, std::memory_order_relaxed);
            if (block >= blocks || budget.passed.load(std::memory_order_relaxed)
                || cancelled(control))
                return;
            const quint64 from = begin + block * blockSize;
            const quint64 to = std::min(end, from + blockSize);
            // The outcomes are stored from the run's first set on, so its begin is their base.
            // NOLINTNEXTLINE(readability-suspicious-call-argument)
            runner.run(from, to, begin, values, kinds);
            if (control)
                control->done.fetch_add(to - from, std::memory_order_relaxed);
        }
    };
    const size_t helpers = size_t(std::min<quint64>(runners.size(), blocks));
    std::vector<std::thread> threads;
    threads.reserve(helpers > 0 ? helpers - 1 : 0);
    for (size_t t = 1; t < helpers; ++t)
        threads.emplace_back(work, std::ref(runners[t]));
    if (helpers > 0)
        work(runners[0]);
    for (std::thread &thread : threads)
        thread.join();
}

// The answers of the first set of each kind.
std::array<std::optional<std::vector<qint16>>, GoalKindCount>
examplesOf(const Tally &tally, int positions, const ExploreOptions &options, bool exhaustive)
{
    std::array<std::optional<std::vector<qint16>>, GoalKindCount> examples;
    for (size_t k = 0; k < tally.firstOfKind.size(); ++k) {
        if (const quint64 index = tally.firstOfKind[k]; index != Tally::filledKinds()[k])
            examples[k] = ExploreAnswers(positions, options, exhaustive, index);
    }
    return examples;
}

// Sets up the draws of a sample, or says why the sets asked for cannot be run: none at all, or
// more than can all be distinct.
QString prepareSample(Program &program, const ExploreResult &result, const ExploreOptions &options)
{
    if (options.limit == 0)
        return QCoreApplication::translate("Explore",
                                           "Предел числа наборов должен быть не меньше 1.");
    if (result.exhaustive)
        return {};
    program.sampler.emplace(result.positions, options.answeredOnly, options.seed);
    // Only a sample larger than 2^62 sets could draw one twice; it could never be run.
    if (result.sets > program.sampler->distinct()) {
        return QCoreApplication::translate(
                   "Explore", "Выборка больше %1 наборов не бывает: уменьшите --limit.")
            .arg(program.sampler->distinct());
    }
    return {};
}

} // namespace

} // namespace explore

// NOLINTNEXTLINE(readability-function-cognitive-complexity): the two ways of running, in one place
ExploreResult Explore(const ES &es, const ExploreOptions &options, const ExploreRowSink &row)
{
    using namespace explore;
    ExploreResult result;
    result.positions = int(std::min<qsizetype>(es.VarList.count(), AnswerTable::Size));
    result.total = AnswerSetCount(result.positions, options.answeredOnly);
    result.exhaustive = result.total <= options.limit;
    result.sets = result.exhaustive ? result.total : options.limit;

    Program program = compile(es, PlanInference(es), result.positions, options.answeredOnly);
    program.exhaustive = result.exhaustive;
    result.error = prepareSample(program, result, options);
    if (!result.error.isEmpty())
        return result;

    int threads = options.threads > 0 ? options.threads : UsableCpus();
    threads = std::max(threads, 1);
    const quint64 blocks = (result.sets + program.blockSize - 1) / program.blockSize;
    threads = int(std::clamp<quint64>(blocks, 1, quint64(threads)));
    result.threads = threads;
    WorkBudget budget;
    if (options.workLimit != 0)
        budget.limit = options.workLimit;
    std::vector<Runner> runners;
    runners.reserve(size_t(threads));
    for (int t = 0; t < threads; ++t)
        runners.emplace_back(es, program, budget);
    const auto stopped = [&] {
        if (cancelled(options.control)) {
            result.error
                = QCoreApplication::translate("Explore", "Перебор наборов ответов прерван.");
            result.cancelled = true;
            return true;
        }
        if (!budget.passed.load())
            return false;
        result.error = QCoreApplication::translate(
            "Explore", "Перебор наборов ответов превысил предел работы.");
        result.overBudget = true;
        return true;
    };

    if (!row) {
        runParallel(runners, program.blockSize, budget, options.control, 0, result.sets, nullptr,
                    nullptr);
        if (stopped())
            return result;
    } else {
        std::vector<float> values(size_t(std::min(result.sets, WaveSize)));
        std::vector<GoalKind> kinds(values.size());
        // The rows' answers follow the enumeration on this thread, one step per row.
        std::vector<qint16> answers = ExploreAnswers(result.positions, options, true, 0);
        for (quint64 begin = 0; begin < result.sets; begin += WaveSize) {
            const quint64 end = std::min(result.sets, begin + WaveSize);
            runParallel(runners, program.blockSize, budget, options.control, begin, end,
                        values.data(), kinds.data());
            if (stopped())
                return result;
            for (quint64 index = begin; index < end; ++index) {
                // Handing over a wave's rows takes a while too (a table to write).
                if (index % 4096 == 0 && stopped())
                    return result;
                if (!result.exhaustive)
                    answers = sampledAnswers(*program.sampler, result.positions, index);
                const ExploreRow current { index, answers, values[size_t(index - begin)],
                                           kinds[size_t(index - begin)] };
                if (!row(current)) {
                    result.error = QCoreApplication::translate("Explore",
                                                               "Перебор наборов ответов прерван.");
                    return result;
                }
                if (result.exhaustive) {
                    const qint16 first = options.answeredOnly ? 1 : 0;
                    for (size_t p = answers.size(); p-- > 0;) {
                        if (answers[p] < 3) {
                            ++answers[p];
                            break;
                        }
                        answers[p] = first;
                    }
                }
            }
        }
    }

    Tally total = std::move(runners.front().tally());
    for (size_t t = 1; t < runners.size(); ++t)
        total.merge(runners[t].tally());
    result.work = budget.done.load();
    result.kinds = total.kinds;
    result.accepted = std::move(total.accepted);
    const auto set = [&](quint64 index, float value) {
        return ExploreSet { index, value,
                            ExploreAnswers(result.positions, options, result.exhaustive, index) };
    };
    result.examples = examplesOf(total, result.positions, options, result.exhaustive);
    if (total.hasLowest) {
        result.lowest = set(total.lowestIndex, total.lowest);
        result.highest = set(total.highestIndex, total.highest);
    }
    return result;
}

} // namespace orvik
