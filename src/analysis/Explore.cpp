// SPDX-License-Identifier: MIT
#include "Explore.h"

#include "consult/Conclude.h"
#include "model/Numbers.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>
#include <thread>

using namespace Qt::StringLiterals;

namespace orvik {

namespace {

// Sets per unit of work that a thread takes: large enough that taking one costs nothing, small
// enough that the threads finish together.
constexpr quint64 BlockSize = quint64(1) << 13;
// With a row callback, the outcomes of this many sets are held before they are handed over in
// order, so the memory stays bounded whatever the number of sets.
constexpr quint64 WaveSize = quint64(1) << 20;

// splitmix64's finaliser: a cheap bijection whose outputs pass for independent draws.
constexpr quint64 mix(quint64 x)
{
    x ^= x >> 30;
    x *= 0xbf58476d1ce4e5b9ULL;
    x ^= x >> 27;
    x *= 0x94d049bb133111ebULL;
    x ^= x >> 31;
    return x;
}

constexpr quint64 Golden = 0x9e3779b97f4a7c15ULL;

// A sampled set is a function of the seed and its draw number alone, and each of its answers
// one of the position too: the threads need not share a generator, and the answers of a
// position that no rule tests are never drawn unless a row shows them.
constexpr quint64 drawKey(quint64 seed, quint64 draw)
{
    return mix(seed ^ mix(draw * Golden + 1));
}

inline qint16 drawnAnswer(quint64 key, int position, bool answeredOnly)
{
    const quint64 bits = mix(key + quint64(position) * Golden);
    if (answeredOnly)
        return qint16(1 + (((bits >> 32) * 3) >> 32));
    return qint16(bits >> 62);
}

// acc + weight rounded once to single precision, as AddToSingle gives it; the plain conversion
// is taken whenever it is defined, which is for every sum but those beyond the float range.
inline float addWeight(float acc, double weight)
{
    const double sum = double(acc) + weight;
    if (std::fabs(sum) <= double(std::numeric_limits<float>::max())) [[likely]]
        return float(sum);
    return AddToSingle(acc, weight);
}

using Bits = quint64;

// The rules reduced to what a set needs, walked in list order. Each rule's outcome for every
// possible answer is worked out once, and a set's holding rules are the union of one bit table
// per position: for each answer a, the bits of the rules at that position that hold for a.
struct Program
{
    int positions = 0;
    bool answeredOnly = false;
    bool exhaustive = false;
    quint64 seed = 0;
    size_t rules = 0;
    size_t words = 0; // of a rule bit set

    std::vector<int> tested; // the positions whose answer changes some rule's outcome, ascending
    // Per tested position, in that order, the words of the rule bit set where it has rules:
    // holding[holdingStart[t]] up to holding[holdingStart[t + 1]].
    struct HoldingWord
    {
        quint32 word;
        std::array<Bits, 4> bits; // by answer
    };
    std::vector<HoldingWord> holding;
    std::vector<quint32> holdingStart;
    std::vector<Bits> alwaysHolding; // the rules whose outcome no answer changes, when they hold

    // The rules named as some child's parent, with the group of their name.
    std::vector<std::pair<quint32, quint32>> grouped;
    std::vector<qint32> parentSlot; // -1 for a root, else a slot of the holding counts
    int countSlots = 0; // one per group, and one last slot, always 0, for a missing parent

    std::vector<double> weight;
    std::vector<float> singleWeight; // the same, when every weight is a float (see exactSingles)
    // Every weight is a float value: then adding it in single precision rounds exactly as the
    // sum in double precision rounded once to single does, the double rounding being harmless
    // for an addition of two floats (53 >= 2 * 24 + 2 bits).
    bool exactSingles = false;

    // Whether some set may give more conclusions than Conclude builds; only then is the text
    // length summed per set.
    bool checkLength = false;
    std::vector<qint64> lineCost;

    bool holds(const Bits *bits, size_t r) const { return (bits[r / 64] >> (r % 64)) & 1u; }
};

// One pass over the rules that fills every table a set needs; split up, each part would only
// hand the same loop variables on.
// NOLINTNEXTLINE(readability-function-cognitive-complexity)
Program compile(const ES &es, const InferencePlan &plan, int positions, bool answeredOnly)
{
    Program program;
    program.positions = positions;
    program.answeredOnly = answeredOnly;
    const size_t rules = plan.tests.size();
    program.rules = rules;
    program.words = (rules + 63) / 64;
    program.alwaysHolding.assign(program.words, 0);
    program.parentSlot.resize(rules);
    program.countSlots = plan.groups + 1;
    program.weight.resize(rules);
    program.lineCost.resize(rules);

    // Bit a of masks[r]: rule r holds when its position answers a.
    std::vector<quint8> masks(rules);
    std::vector<int> slotOfPosition(size_t(positions) + 1, -1);
    std::vector<qint64> canHold(size_t(plan.groups));
    bool exactSingles = true;
    for (size_t r = 0; r < rules; ++r) {
        const RuleTest &test = plan.tests[r];
        quint8 mask = 0;
        for (int answer = 0; answer <= 3; ++answer) {
            if (test.holds(answer))
                mask |= quint8(1u << answer);
        }
        // A position beyond the set's answers cannot be, but would read as unanswered.
        const bool inSet = test.position >= 1 && test.position <= positions;
        if (!inSet)
            mask = (mask & 1u) ? 0x0f : 0;
        masks[r] = mask;
        if (mask == 0x0f)
            program.alwaysHolding[r / 64] |= Bits(1) << (r % 64);
        else if (mask != 0)
            slotOfPosition[size_t(test.position)] = 0;

        program.weight[r] = test.weight;
        if (mask != 0 && double(ToSingle(test.weight)) != test.weight)
            exactSingles = false;
        const int parent = plan.parentGroup[r];
        program.parentSlot[r] = parent == InferencePlan::Root ? -1
            : parent >= 0                                     ? parent
                                                              : plan.groups;
        if (const int group = plan.nameGroup[r]; group >= 0) {
            program.grouped.emplace_back(quint32(r), quint32(group));
            if (mask != 0)
                ++canHold[size_t(group)];
        }
        program.lineCost[r] = 24 + es.RuleList.at(qsizetype(r) + 1).RuleExplanation().size();
    }
    for (int p = 1; p <= positions; ++p) {
        if (slotOfPosition[size_t(p)] == 0) {
            slotOfPosition[size_t(p)] = int(program.tested.size());
            program.tested.push_back(p);
        }
    }
    // Rules in list order per tested position, so each position's words come out ascending.
    std::vector<std::vector<size_t>> rulesAt(program.tested.size());
    for (size_t r = 0; r < rules; ++r) {
        if (masks[r] != 0 && masks[r] != 0x0f)
            rulesAt[size_t(slotOfPosition[size_t(plan.tests[r].position)])].push_back(r);
    }
    program.holdingStart.push_back(0);
    for (const std::vector<size_t> &atPosition : rulesAt) {
        const size_t start = program.holding.size();
        for (const size_t r : atPosition) {
            if (program.holding.size() == start || program.holding.back().word != r / 64)
                program.holding.push_back({ quint32(r / 64), {} });
            for (int answer = 0; answer <= 3; ++answer) {
                if (masks[r] & (1u << answer))
                    program.holding.back().bits[size_t(answer)] |= Bits(1) << (r % 64);
            }
        }
        program.holdingStart.push_back(quint32(program.holding.size()));
    }
    program.exactSingles = exactSingles;
    if (exactSingles) {
        program.singleWeight.resize(rules);
        for (size_t r = 0; r < rules; ++r)
            program.singleWeight[r] = ToSingle(program.weight[r]);
    }

    // Conclude's own estimate of the text, with every rule listed as often as it can be.
    qint64 longest = 128 + 2 * FixedText::Width;
    for (size_t r = 0; r < rules && longest <= MaxConclusionsLength; ++r) {
        const qint32 slot = program.parentSlot[r];
        const qint64 listings = slot < 0 ? qint64(masks[r] != 0)
            : slot < plan.groups         ? canHold[size_t(slot)]
                                         : 0;
        longest += listings * program.lineCost[r];
    }
    program.checkLength = longest > MaxConclusionsLength;
    return program;
}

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
        for (size_t k = 0; k < kinds.size(); ++k)
            kinds[k] += other.kinds[k];
        if (other.hasLowest) {
            noteValue(other.lowest, other.lowestIndex);
            noteValue(other.highest, other.highestIndex);
        }
    }
};

// One thread's working memory.
class Runner
{
public:
    Runner(const ES &es, const Program &program)
        : m_es(es)
        , m_program(program)
        , m_answers(size_t(program.positions) + 1)
        , m_bits(program.words)
        , m_counts(size_t(program.countSlots))
        , m_listings(program.rules)
        , m_acceptedInBlock(program.rules)
        , m_adders(program.rules)
    {
        m_tally.accepted.assign(program.rules, 0);
    }

    Tally &tally() { return m_tally; }

    // Runs the sets [begin, end), storing each outcome at its offset from base when asked.
    // Blocks are small enough for 32-bit counts of acceptance.
    void run(quint64 begin, quint64 end, quint64 base, float *values, GoalKind *kinds)
    {
        if (m_program.exhaustive)
            decode(begin);
        std::fill(m_acceptedInBlock.begin(), m_acceptedInBlock.end(), 0);
        for (quint64 index = begin; index < end; ++index) {
            if (!m_program.exhaustive) {
                const quint64 key = drawKey(m_program.seed, index);
                for (const int p : m_program.tested)
                    m_answers[size_t(p)] = drawnAnswer(key, p, m_program.answeredOnly);
            }
            float value = 0;
            const GoalKind kind = runSet(value);
            ++m_tally.kinds[size_t(kind)];
            if (kind != GoalKind::TooLarge)
                m_tally.noteValue(value, index);
            if (values) {
                values[index - base] = value;
                kinds[index - base] = kind;
            }
            if (m_program.exhaustive)
                next();
        }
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

    // Conclude's inference for the answers at hand: who holds, how often each rule is listed,
    // and the weights summed in list order, rounded to single precision after each addition.
    // Written without branches on the outcomes, which no predictor could guess.
    GoalKind runSet(float &value)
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

        float goal = 0.0f;
        if (repeated) {
            for (size_t i = 0; i < added; ++i) {
                const quint32 r = adders[i];
                for (qint32 t = 0; t < listings[r]; ++t)
                    goal = addWeight(goal, pr.weight[r]);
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
        // However it came about, a not-a-number sum reads as AddToSingle gives it.
        if (std::isnan(goal))
            goal = std::numeric_limits<float>::quiet_NaN();

        if (pr.checkLength) {
            qint64 length = 128 + 2 * FixedText::Width;
            for (size_t r = 0; r < pr.rules; ++r)
                length += qint64(listings[r]) * pr.lineCost[r];
            if (length > MaxConclusionsLength) {
                value = 0.0f;
                return GoalKind::TooLarge;
            }
        }
        value = goal;
        return GoalKindOf(m_es, goal);
    }

    const ES &m_es;
    const Program &m_program;
    std::vector<qint16> m_answers; // by position; [0] is never read
    std::vector<Bits> m_bits; // the rules that hold
    std::vector<qint32> m_counts;
    std::vector<qint32> m_listings;
    std::vector<quint32> m_acceptedInBlock;
    std::vector<quint32> m_adders; // the rules whose weight goes in, in list order
    Tally m_tally;
};

// Runs [begin, end) on all runners, each taking the next block as it finishes one.
void runParallel(std::vector<Runner> &runners, quint64 begin, quint64 end, float *values,
                 GoalKind *kinds)
{
    std::atomic<quint64> nextBlock { 0 };
    const quint64 blocks = (end - begin + BlockSize - 1) / BlockSize;
    const auto work = [&](Runner &runner) {
        for (;;) {
            const quint64 block = nextBlock.fetch_add(1, std::memory_order_relaxed);
            if (block >= blocks)
                return;
            const quint64 from = begin + block * BlockSize;
            // The outcomes are stored from the run's first set on, so its begin is their base.
            // NOLINTNEXTLINE(readability-suspicious-call-argument)
            runner.run(from, std::min(end, from + BlockSize), begin, values, kinds);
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

} // namespace

GoalKind GoalKindOf(const ES &es, float value)
{
    const FixedText *comment = GoalComment(es, value);
    if (comment == &es.GoalMinus)
        return GoalKind::Minus;
    if (comment == &es.GoalZero)
        return GoalKind::Zero;
    if (comment == &es.GoalPlus)
        return GoalKind::Plus;
    return GoalKind::None;
}

quint64 AnswerSetCount(int positions, bool answeredOnly)
{
    const quint64 base = answeredOnly ? 3 : 4;
    quint64 count = 1;
    for (int p = 0; p < positions; ++p) {
        if (count > std::numeric_limits<quint64>::max() / base)
            return std::numeric_limits<quint64>::max();
        count *= base;
    }
    return count;
}

std::vector<qint16> ExploreAnswers(int positions, const ExploreOptions &options, bool exhaustive,
                                   quint64 index)
{
    std::vector<qint16> answers(size_t(std::max(positions, 0)));
    if (exhaustive) {
        const int first = options.answeredOnly ? 1 : 0;
        const quint64 base = options.answeredOnly ? 3 : 4;
        for (int p = positions; p >= 1; --p) {
            answers[size_t(p - 1)] = qint16(first + int(index % base));
            index /= base;
        }
    } else {
        const quint64 key = drawKey(options.seed, index);
        for (int p = 1; p <= positions; ++p)
            answers[size_t(p - 1)] = drawnAnswer(key, p, options.answeredOnly);
    }
    return answers;
}

// NOLINTNEXTLINE(readability-function-cognitive-complexity): the two ways of running, in one place
ExploreResult Explore(const ES &es, const ExploreOptions &options, const ExploreRowSink &row)
{
    ExploreResult result;
    if (options.limit == 0) {
        result.error = u"Предел числа наборов должен быть не меньше 1."_s;
        return result;
    }
    result.positions = int(std::min<qsizetype>(es.VarList.count(), AnswerTable::Size));
    result.total = AnswerSetCount(result.positions, options.answeredOnly);
    result.exhaustive = result.total <= options.limit;
    result.sets = result.exhaustive ? result.total : options.limit;

    Program program = compile(es, PlanInference(es), result.positions, options.answeredOnly);
    program.exhaustive = result.exhaustive;
    program.seed = options.seed;

    int threads = options.threads > 0 ? options.threads : int(std::thread::hardware_concurrency());
    threads = std::max(threads, 1);
    const quint64 blocks = (result.sets + BlockSize - 1) / BlockSize;
    threads = int(std::clamp<quint64>(blocks, 1, quint64(threads)));
    result.threads = threads;
    std::vector<Runner> runners;
    runners.reserve(size_t(threads));
    for (int t = 0; t < threads; ++t)
        runners.emplace_back(es, program);

    if (!row) {
        runParallel(runners, 0, result.sets, nullptr, nullptr);
    } else {
        std::vector<float> values(size_t(std::min(result.sets, WaveSize)));
        std::vector<GoalKind> kinds(values.size());
        // The rows' answers follow the enumeration on this thread, one step per row.
        std::vector<qint16> answers = ExploreAnswers(result.positions, options, true, 0);
        for (quint64 begin = 0; begin < result.sets; begin += WaveSize) {
            const quint64 end = std::min(result.sets, begin + WaveSize);
            runParallel(runners, begin, end, values.data(), kinds.data());
            for (quint64 index = begin; index < end; ++index) {
                if (!result.exhaustive)
                    answers = ExploreAnswers(result.positions, options, false, index);
                const ExploreRow current { index, answers, values[size_t(index - begin)],
                                           kinds[size_t(index - begin)] };
                if (!row(current)) {
                    result.error = u"Перебор наборов ответов прерван."_s;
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
    result.kinds = total.kinds;
    result.accepted = std::move(total.accepted);
    const auto set = [&](quint64 index, float value) {
        return ExploreSet { index, value,
                            ExploreAnswers(result.positions, options, result.exhaustive, index) };
    };
    if (total.hasLowest) {
        result.lowest = set(total.lowestIndex, total.lowest);
        result.highest = set(total.highestIndex, total.highest);
    }
    return result;
}

} // namespace orvik
