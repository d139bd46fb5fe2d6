// SPDX-License-Identifier: MIT
#include "Explore.h"

#include "inference/Conclude.h"
#include "model/Numbers.h"
#include "model/Simd.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cerrno>
#include <cmath>
#include <limits>
#include <optional>
#include <thread>

#if defined(Q_OS_LINUX)
#include <sched.h>
#endif

using namespace Qt::StringLiterals;

namespace orvik {

namespace {

// Sets per unit of work that a thread takes: large enough that taking one costs nothing, small
// enough that the threads finish together. A set costs a pass over the rules, so a block of a
// large rule list holds fewer sets, down to one; about this many rules make a block.
constexpr quint64 MaxBlockSize = quint64(1) << 13;
constexpr quint64 BlockRules = quint64(1) << 20;
// A budgeted run adds its work to the shared count in steps of about this much, so the threads
// seldom meet there and a run over its budget stops soon after passing it.
constexpr quint64 WorkStep = quint64(1) << 16;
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

// The sets of a sample. A sampled set is a function of the seed and its draw number alone, and
// each of its answers one of the position too: the threads need not share a generator, and the
// answers of a position that no rule tests are never drawn unless a row shows them. No two
// draws give the same set: the first positions, as many as one 64-bit number can enumerate,
// are the digits of the draw number's place in a seeded permutation of all their combinations
// (a Feistel network, walked until it lands inside them); the positions beyond, of knowledge
// bases with more than 31 variables, are drawn one by one.
class Sampler
{
public:
    Sampler(int positions, bool answeredOnly, quint64 seed)
        : m_answeredOnly(answeredOnly)
        , m_seed(seed)
    {
        const quint64 base = answeredOnly ? 3 : 4;
        // Below 2^63, so that the network's width stays within 64 bits.
        while (m_digits < positions && m_domain <= (quint64(1) << 63) / base) {
            m_domain *= base;
            ++m_digits;
        }
        m_place.resize(size_t(m_digits) + 1);
        quint64 place = 1;
        for (int p = m_digits; p >= 1; --p) {
            m_place[size_t(p)] = place;
            place *= base;
        }
        int bits = 2;
        while (bits < 64 && (m_domain - 1) >> bits != 0)
            ++bits;
        m_half = (bits + 1) / 2;
        for (size_t r = 0; r < m_keys.size(); ++r)
            m_keys[r] = mix(seed + (r + 1) * Golden);
    }

    // How many draws can be distinct.
    quint64 distinct() const { return m_domain; }

    // The combination of the first positions that a draw (below distinct()) gets.
    quint64 combination(quint64 draw) const
    {
        const quint64 mask = (quint64(1) << m_half) - 1;
        quint64 x = draw;
        do {
            quint64 left = x >> m_half;
            quint64 right = x & mask;
            for (const quint64 key : m_keys) {
                const quint64 next = left ^ (mix(right ^ key) & mask);
                left = right;
                right = next;
            }
            x = (left << m_half) | right;
        } while (x >= m_domain);
        return x;
    }

    qint16 answer(quint64 combination, quint64 draw, int position) const
    {
        if (position <= m_digits) {
            const quint64 base = m_answeredOnly ? 3 : 4;
            return qint16((m_answeredOnly ? 1 : 0)
                          + int(combination / m_place[size_t(position)] % base));
        }
        return drawnAnswer(drawKey(m_seed, draw), position, m_answeredOnly);
    }

private:
    bool m_answeredOnly;
    quint64 m_seed;
    int m_digits = 0;
    quint64 m_domain = 1;
    std::vector<quint64> m_place; // by position: the value of its digit
    int m_half = 1;
    std::array<quint64, 6> m_keys {};
};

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
    std::optional<Sampler> sampler; // when not exhaustive
    quint64 blockSize = MaxBlockSize;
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

    // Per rule, for running sets side by side: the index into tested of its position, or -1
    // when no answer changes its outcome (then alwaysHolding tells it), and its outcome by
    // answer (bit a: it holds when its position answers a).
    std::vector<qint32> testedOf;
    std::vector<quint8> holdsFor;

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
        program.lineCost[r] = ConclusionLineLength(es.RuleList.at(qsizetype(r) + 1));
    }
    for (int p = 1; p <= positions; ++p) {
        if (slotOfPosition[size_t(p)] == 0) {
            slotOfPosition[size_t(p)] = int(program.tested.size());
            program.tested.push_back(p);
        }
    }
    program.testedOf.assign(rules, -1);
    program.holdsFor = masks;
    for (size_t r = 0; r < rules; ++r) {
        if (masks[r] != 0 && masks[r] != 0x0f)
            program.testedOf[r] = slotOfPosition[size_t(plan.tests[r].position)];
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

    // Conclude's own reckoning of the text, with every rule listed as often as it can be.
    std::vector<qint64> mostListings(rules);
    for (size_t r = 0; r < rules; ++r) {
        const qint32 slot = program.parentSlot[r];
        mostListings[r] = slot < 0 ? qint64(masks[r] != 0)
            : slot < plan.groups   ? canHold[size_t(slot)]
                                   : 0;
    }
    program.checkLength
        = ConclusionsLength<qint64>(program.lineCost, mostListings) > MaxConclusionsLength;
    // Whole groups of sets run side by side, so a block holds a multiple of them.
    program.blockSize
        = std::clamp<quint64>(BlockRules / std::max<quint64>(rules, 1), 1, MaxBlockSize);
    program.blockSize = (program.blockSize + 15) / 16 * 16;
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
    {
        m_tally.accepted.assign(program.rules, 0);
#if defined(ORVIK_USE_SSE2)
        m_laneAnswers.assign(program.tested.size() * Lanes, 0);
        m_combos.assign(program.tested.size() * 16, 0);
        m_laneHolds.assign(program.rules, 0);
        m_laneCounts.assign(size_t(program.countSlots),
                            { _mm_setzero_si128(), _mm_setzero_si128() });
        const auto all = [](bool on) { return on ? -1 : 0; };
        for (unsigned m = 0; m < 16; ++m) {
            m_fourLanes[m] = _mm_castsi128_ps(
                _mm_setr_epi32(all(m & 1u), all(m & 2u), all(m & 4u), all(m & 8u)));
        }
        for (unsigned m = 0; m < 4; ++m) {
            m_twoLanes[m] = _mm_castsi128_pd(
                _mm_setr_epi32(all(m & 1u), all(m & 1u), all(m & 2u), all(m & 2u)));
        }
#endif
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
    static constexpr int Lanes = 16;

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
                    m_laneAnswers[t * Lanes + size_t(l)] = quint8(m_answers[size_t(pr.tested[t])]);
                if (pr.exhaustive)
                    next();
            }
            std::array<float, Lanes> laneValues {};
            runGroup(lanes, laneValues, work);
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

    // The lanes where each bit of a 16-bit mask is set, as sixteen 16-bit values of -1 or 0.
    static void lanesOf(quint16 mask, __m128i &low, __m128i &high)
    {
        const __m128i bitsLow = _mm_setr_epi16(0x1, 0x2, 0x4, 0x8, 0x10, 0x20, 0x40, 0x80);
        const __m128i bitsHigh
            = _mm_setr_epi16(0x100, 0x200, 0x400, 0x800, 0x1000, 0x2000, 0x4000, short(0x8000));
        const __m128i m = _mm_set1_epi16(short(mask));
        low = _mm_cmpeq_epi16(_mm_and_si128(m, bitsLow), bitsLow);
        high = _mm_cmpeq_epi16(_mm_and_si128(m, bitsHigh), bitsHigh);
    }

    // The lanes of sixteen 16-bit values that are -1.
    static quint16 maskOf(__m128i low, __m128i high)
    {
        return quint16(_mm_movemask_epi8(_mm_packs_epi16(low, high)));
    }

    // Each rule's outcome in the lanes, a 16-bit mask, into m_laneHolds; each name's holding
    // rules counted per lane into m_laneCounts.
    void holdInLanes(int lanes)
    {
        const Program &pr = m_program;
        const auto active = quint16(lanes == Lanes ? 0xFFFF : (1u << lanes) - 1);
        // For each tested position, the lanes that hold for each set of answers.
        for (size_t t = 0; t < pr.tested.size(); ++t) {
            std::array<quint16, 4> byAnswer {};
            for (int l = 0; l < lanes; ++l)
                byAnswer[m_laneAnswers[t * Lanes + size_t(l)]] |= quint16(1u << l);
            quint16 *combos = m_combos.data() + t * 16;
            for (unsigned m = 0; m < 16; ++m) {
                combos[m] = quint16(((m & 1u) ? byAnswer[0] : 0) | ((m & 2u) ? byAnswer[1] : 0)
                                    | ((m & 4u) ? byAnswer[2] : 0) | ((m & 8u) ? byAnswer[3] : 0));
            }
        }
        quint16 *holds = m_laneHolds.data();
        for (size_t r = 0; r < pr.rules; ++r) {
            const qint32 t = pr.testedOf[r];
            holds[r] = t >= 0 ? m_combos[size_t(t) * 16 + pr.holdsFor[r]]
                              : quint16(pr.holds(pr.alwaysHolding.data(), r) ? active : 0);
        }
        for (LaneCounts &c : m_laneCounts)
            c = { _mm_setzero_si128(), _mm_setzero_si128() };
        for (const auto &[rule, group] : pr.grouped) {
            __m128i low;
            __m128i high;
            lanesOf(holds[rule], low, high);
            LaneCounts &c = m_laneCounts[group];
            c.low = _mm_sub_epi16(c.low, low);
            c.high = _mm_sub_epi16(c.high, high);
        }
    }

    // Rule r's weight into the goal values of the lanes of into, each rounded on its own.
    void addInLanes(size_t r, quint16 into, __m128 (&goal)[4]) const
    {
        const Program &pr = m_program;
        for (size_t q = 0; q < 4; ++q) {
            const unsigned four = (into >> (4 * q)) & 0xFu;
            if (four == 0)
                continue;
            if (pr.exactSingles) {
                const __m128 w = _mm_and_ps(_mm_set1_ps(pr.singleWeight[r]), m_fourLanes[four]);
                goal[q] = _mm_add_ps(goal[q], w);
            } else {
                const __m128d w = _mm_set1_pd(pr.weight[r]);
                const __m128d low
                    = _mm_add_pd(_mm_cvtps_pd(goal[q]), _mm_and_pd(w, m_twoLanes[four & 3u]));
                const __m128d high = _mm_add_pd(_mm_cvtps_pd(_mm_movehl_ps(goal[q], goal[q])),
                                                _mm_and_pd(w, m_twoLanes[four >> 2]));
                goal[q] = _mm_movelh_ps(_mm_cvtpd_ps(low), _mm_cvtpd_ps(high));
            }
        }
    }

    // Conclude's inference for the sets whose answers m_laneAnswers holds, lane l for set l:
    // the same steps as runSet, each done for all of them at once. A rule's outcome in every
    // lane is a 16-bit mask; the holding counts of a name are sixteen 16-bit counts; the goal
    // values are sixteen floats, and a weight goes into the lanes where the rule adds it, in
    // list order, each addition rounded on its own. Adding 0 to a lane where the rule adds
    // nothing leaves its value as it is: a sum that starts at +0 never becomes -0.
    void runGroup(int lanes, std::array<float, Lanes> &laneValues, quint64 &work)
    {
        const Program &pr = m_program;
        const auto active = quint16(lanes == Lanes ? 0xFFFF : (1u << lanes) - 1);
        holdInLanes(lanes);
        const quint16 *holds = m_laneHolds.data();
        const __m128i zero = _mm_setzero_si128();
        __m128 goal[4] = { _mm_setzero_ps(), _mm_setzero_ps(), _mm_setzero_ps(), _mm_setzero_ps() };
        quint64 added = 0;
        quint32 *accepted = m_acceptedInBlock.data();
        for (size_t r = 0; r < pr.rules; ++r) {
            const quint16 own = holds[r];
            const qint32 slot = pr.parentSlot[r];
            if (slot < 0) {
                // A root is listed, and adds its weight once, where it holds.
                accepted[r] += quint32(std::popcount(own));
                if (own != 0) {
                    added += quint64(std::popcount(own));
                    addInLanes(r, own, goal);
                }
                continue;
            }
            // A child is listed once per holding rule of its parent's name, and adds its
            // weight that often where it holds itself.
            const __m128i low = m_laneCounts[size_t(slot)].low;
            const __m128i high = m_laneCounts[size_t(slot)].high;
            const quint16 listed
                = quint16(~maskOf(_mm_cmpeq_epi16(low, zero), _mm_cmpeq_epi16(high, zero)))
                & active;
            accepted[r] += quint32(std::popcount(listed));
            const quint16 once = listed & own;
            if (once == 0)
                continue;
            __m128i ownLow;
            __m128i ownHigh;
            lanesOf(own, ownLow, ownHigh);
            const __m128i timesLow = _mm_and_si128(low, ownLow);
            const __m128i timesHigh = _mm_and_si128(high, ownHigh);
            std::array<qint16, Lanes> times {};
            _mm_storeu_si128(reinterpret_cast<__m128i *>(times.data()), timesLow);
            _mm_storeu_si128(reinterpret_cast<__m128i *>(times.data() + 8), timesHigh);
            qint16 most = 0;
            for (const qint16 t : times) {
                most = std::max(most, t);
                added += quint64(quint16(t));
            }
            addInLanes(r, once, goal);
            for (qint16 k = 1; k < most; ++k) {
                const __m128i floor = _mm_set1_epi16(k);
                addInLanes(
                    r, maskOf(_mm_cmpgt_epi16(timesLow, floor), _mm_cmpgt_epi16(timesHigh, floor)),
                    goal);
            }
        }
        work += pr.rules * quint64(lanes) + added;

        for (size_t q = 0; q < 4; ++q)
            _mm_storeu_ps(laneValues.data() + 4 * q, goal[q]);
        // However it came about, a not-a-number sum reads as AddToSingle gives it.
        for (float &value : laneValues) {
            if (std::isnan(value))
                value = std::numeric_limits<float>::quiet_NaN();
        }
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
            && ConclusionsLength<qint32>(pr.lineCost, m_listings) > MaxConclusionsLength) {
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
    // For the sets run side by side: the answers at each tested position by lane, the lanes that
    // hold for each of the sixteen sets of answers, each rule's lanes, each name's counts.
    std::vector<quint8> m_laneAnswers;
    std::vector<quint16> m_combos;
    std::vector<quint16> m_laneHolds;
    struct LaneCounts
    {
        __m128i low; // lanes 0 to 7
        __m128i high; // lanes 8 to 15
    };
    std::vector<LaneCounts> m_laneCounts;
    __m128 m_fourLanes[16] {}; // all bits set in the lanes of each 4-bit mask
    __m128d m_twoLanes[4] {};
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

const FixedText *GoalKindComment(const ES &es, GoalKind kind)
{
    switch (kind) {
    case GoalKind::Minus:
        return &es.GoalMinus;
    case GoalKind::Zero:
        return &es.GoalZero;
    case GoalKind::Plus:
        return &es.GoalPlus;
    case GoalKind::None:
    case GoalKind::TooLarge:
        break;
    }
    return nullptr;
}

QStringView GoalKindBounds(GoalKind kind)
{
    switch (kind) {
    case GoalKind::Minus:
        return u"[-10; -0.1]";
    case GoalKind::Zero:
        return u"(-0.1; 0.1]";
    case GoalKind::Plus:
        return u"(0.1; 10]";
    case GoalKind::None:
    case GoalKind::TooLarge:
        break;
    }
    return {};
}

QString SetShareText(quint64 count, quint64 sets)
{
    const double percent = sets ? 100.0 * double(count) / double(sets) : 0.0;
    return SetCountText(count) + u" ("_s + QString::number(percent, 'f', 1) + u"%)"_s;
}

QString SetCountText(quint64 n)
{
    const quint64 tens = n % 100;
    const quint64 ones = n % 10;
    const QStringView word = (tens >= 11 && tens <= 14) ? u"наборов"
        : ones == 1                                     ? u"набор"
        : (ones >= 2 && ones <= 4)                      ? u"набора"
                                                        : u"наборов";
    return QString::number(n) + u' ' + word;
}

QString AnswerListText(const std::vector<qint16> &answers)
{
    QString list;
    list.reserve(qsizetype(answers.size()) * 2);
    for (size_t p = 0; p < answers.size(); ++p) {
        if (p > 0)
            list += u',';
        list += QChar(u'0' + answers[p]);
    }
    return list;
}

QString SetsLine(const ExploreOptions &options, const ExploreResult &result)
{
    const QString base = options.answeredOnly ? u"3"_s : u"4"_s;
    const QString range = options.answeredOnly ? u"1–3"_s : u"0–3"_s;
    QString total = base + u'^' + QString::number(result.positions);
    if (result.total != std::numeric_limits<quint64>::max()) // else it is beyond counting
        total += u" = "_s + QString::number(result.total);
    if (result.exhaustive)
        return u"Наборов ответов: %1 (ответы %2), перебраны все."_s.arg(total, range);
    return u"Наборов ответов: %1 (ответы %2), больше предела %3: рассмотрена случайная "
           u"выборка из %4, зерно %5."_s.arg(total, range)
               .arg(options.limit)
               .arg(SetCountText(result.sets))
               .arg(options.seed);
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

namespace {

std::vector<qint16> sampledAnswers(const Sampler &sampler, int positions, quint64 draw)
{
    std::vector<qint16> answers(size_t(std::max(positions, 0)));
    const quint64 combination = sampler.combination(draw);
    for (int p = 1; p <= positions; ++p)
        answers[size_t(p - 1)] = sampler.answer(combination, draw, p);
    return answers;
}

} // namespace

std::vector<qint16> ExploreAnswers(int positions, const ExploreOptions &options, bool exhaustive,
                                   quint64 index)
{
    if (!exhaustive)
        return sampledAnswers(Sampler(positions, options.answeredOnly, options.seed), positions,
                              index);
    std::vector<qint16> answers(size_t(std::max(positions, 0)));
    const int first = options.answeredOnly ? 1 : 0;
    const quint64 base = options.answeredOnly ? 3 : 4;
    for (int p = positions; p >= 1; --p) {
        answers[size_t(p - 1)] = qint16(first + int(index % base));
        index /= base;
    }
    return answers;
}

namespace {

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
        return u"Предел числа наборов должен быть не меньше 1."_s;
    if (result.exhaustive)
        return {};
    program.sampler.emplace(result.positions, options.answeredOnly, options.seed);
    // Only a sample larger than 2^62 sets could draw one twice; it could never be run.
    if (result.sets > program.sampler->distinct()) {
        return u"Выборка больше %1 наборов не бывает: уменьшите --limit."_s.arg(
            program.sampler->distinct());
    }
    return {};
}

} // namespace

int UsableCpus()
{
#if defined(Q_OS_LINUX)
    // The set may be larger than cpu_set_t's 1024 CPUs: grow it until the kernel takes it.
    for (int cpus = 1024; cpus <= 1 << 20; cpus *= 2) {
        cpu_set_t *set = CPU_ALLOC(cpus);
        if (!set)
            break;
        const size_t size = CPU_ALLOC_SIZE(cpus);
        CPU_ZERO_S(size, set);
        const bool ok = sched_getaffinity(0, size, set) == 0;
        const int count = ok ? CPU_COUNT_S(size, set) : 0;
        CPU_FREE(set);
        if (ok && count > 0)
            return count;
        if (!ok && errno != EINVAL)
            break;
    }
#endif
    return std::max(1, int(std::thread::hardware_concurrency()));
}

// NOLINTNEXTLINE(readability-function-cognitive-complexity): the two ways of running, in one place
ExploreResult Explore(const ES &es, const ExploreOptions &options, const ExploreRowSink &row)
{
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
            result.error = u"Перебор наборов ответов прерван."_s;
            result.cancelled = true;
            return true;
        }
        if (!budget.passed.load())
            return false;
        result.error = u"Перебор наборов ответов превысил предел работы."_s;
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
