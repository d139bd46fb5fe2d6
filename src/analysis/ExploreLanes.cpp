// SPDX-License-Identifier: MIT
#include "ExploreLanes.h"

#if defined(ORVIK_USE_SSE2)

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

namespace orvik::explore {

namespace {

// The lanes where each bit of a 16-bit mask is set, as sixteen 16-bit values of -1 or 0.
void lanesOf(quint16 mask, __m128i &low, __m128i &high)
{
    // Lane l tests bit l: the mask 0x0005 gives -1 in lanes 0 and 2 and 0 elsewhere.
    const __m128i bitsLow = _mm_setr_epi16(0x1, 0x2, 0x4, 0x8, 0x10, 0x20, 0x40, 0x80);
    const __m128i bitsHigh
        = _mm_setr_epi16(0x100, 0x200, 0x400, 0x800, 0x1000, 0x2000, 0x4000, short(0x8000));
    const __m128i m = _mm_set1_epi16(short(mask));
    low = _mm_cmpeq_epi16(_mm_and_si128(m, bitsLow), bitsLow);
    high = _mm_cmpeq_epi16(_mm_and_si128(m, bitsHigh), bitsHigh);
}

// The lanes of sixteen 16-bit values that are -1.
quint16 maskOf(__m128i low, __m128i high)
{
    // Packing turns -1 into a byte of 0xFF and keeps 0, and movemask then takes each byte's top
    // bit. Low goes first, so lane l ends up in bit l, the reverse of lanesOf.
    return quint16(_mm_movemask_epi8(_mm_packs_epi16(low, high)));
}

} // namespace

// The program is kept by reference, so it must outlive this object, and its tables must already be
// filled because they set the sizes here.
SideBySide::SideBySide(const Program &program)
    : m_program(program)
{
    m_laneAnswers.assign(program.tested.size() * Lanes, 0);
    m_combos.assign(program.tested.size() * 16, 0);
    m_laneHolds.assign(program.rules, 0);
    m_laneCounts.assign(size_t(program.countSlots), { _mm_setzero_si128(), _mm_setzero_si128() });
    const auto all = [](bool on) { return on ? -1 : 0; };
    for (unsigned m = 0; m < 16; ++m) {
        m_fourLanes[m]
            = _mm_castsi128_ps(_mm_setr_epi32(all(m & 1u), all(m & 2u), all(m & 4u), all(m & 8u)));
    }
    for (unsigned m = 0; m < 4; ++m) {
        // A double covers two 32-bit elements, so each bit is written twice.
        m_twoLanes[m]
            = _mm_castsi128_pd(_mm_setr_epi32(all(m & 1u), all(m & 1u), all(m & 2u), all(m & 2u)));
    }
}

inline void SideBySide::holdInLanes(int lanes)
{
    const Program &pr = m_program;
    // For a last group of 5 sets this is 0x001F. The lanes above may still hold answers of an
    // earlier group and must not be counted.
    const auto active = quint16(lanes == Lanes ? 0xFFFF : (1u << lanes) - 1);
    // For each tested position, the lanes that hold for each set of answers.
    for (size_t t = 0; t < pr.tested.size(); ++t) {
        std::array<quint16, 4> byAnswer {};
        for (int l = 0; l < lanes; ++l)
            byAnswer[m_laneAnswers[t * Lanes + size_t(l)]] |= quint16(1u << l);
        quint16 *combos = m_combos.data() + t * 16;
        // m is read as a set of answers, in the same bit order as holdsFor: m = 0110 gives the
        // lanes that answered 1 or 2. Each rule's outcome is then a single lookup, however many
        // rules share the position.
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
        // A holding lane is -1, so subtracting it adds one to that lane's count.
        c.low = _mm_sub_epi16(c.low, low);
        c.high = _mm_sub_epi16(c.high, high);
    }
}

inline void SideBySide::addInLanes(size_t r, quint16 into, __m128 (&goal)[4]) const
{
    const Program &pr = m_program;
    for (size_t q = 0; q < 4; ++q) {
        // Register q holds lanes 4q to 4q + 3, so its four bits of the mask are cut out here.
        const unsigned four = (into >> (4 * q)) & 0xFu;
        if (four == 0)
            continue;
        if (pr.exactSingles) {
            const __m128 w = _mm_and_ps(_mm_set1_ps(pr.singleWeight[r]), m_fourLanes[four]);
            goal[q] = _mm_add_ps(goal[q], w);
        } else {
            // The sum is made in double precision and rounded to single once, two lanes at a time.
            // Rounding the weight to single first could change the result.
            const __m128d w = _mm_set1_pd(pr.weight[r]);
            const __m128d low
                = _mm_add_pd(_mm_cvtps_pd(goal[q]), _mm_and_pd(w, m_twoLanes[four & 3u]));
            // The conversion to double reads only the lower two floats, so the upper two are moved
            // down first.
            const __m128d high = _mm_add_pd(_mm_cvtps_pd(_mm_movehl_ps(goal[q], goal[q])),
                                            _mm_and_pd(w, m_twoLanes[four >> 2]));
            goal[q] = _mm_movelh_ps(_mm_cvtpd_ps(low), _mm_cvtpd_ps(high));
        }
    }
}

quint64 SideBySide::run(int lanes, std::array<float, Lanes> &laneValues, quint32 *accepted)
{
    const Program &pr = m_program;
    const auto active = quint16(lanes == Lanes ? 0xFFFF : (1u << lanes) - 1);
    // All counts must be complete before the loop below, since a child may stand before its parent
    // in the list.
    holdInLanes(lanes);
    const quint16 *holds = m_laneHolds.data();
    const __m128i zero = _mm_setzero_si128();
    __m128 goal[4] = { _mm_setzero_ps(), _mm_setzero_ps(), _mm_setzero_ps(), _mm_setzero_ps() };
    quint64 added = 0;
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
        // A lane lists the child where the count is not zero: counts of 0, 2 and 1 in the first
        // three lanes set bits 1 and 2.
        const quint16 listed
            = quint16(~maskOf(_mm_cmpeq_epi16(low, zero), _mm_cmpeq_epi16(high, zero))) & active;
        accepted[r] += quint32(std::popcount(listed));
        const quint16 once = listed & own;
        if (once == 0)
            continue;
        __m128i ownLow;
        __m128i ownHigh;
        lanesOf(own, ownLow, ownHigh);
        // The count stays where the child itself holds and becomes 0 in the other lanes.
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
        // The first addition is already done, so round k serves the lanes that need more than k.
        // With times of 3 and 1, both lanes get the first addition and only the first lane gets
        // rounds 1 and 2. Multiplying the weight instead would round differently from the one-set
        // loop.
        for (qint16 k = 1; k < most; ++k) {
            const __m128i floor = _mm_set1_epi16(k);
            addInLanes(r,
                       maskOf(_mm_cmpgt_epi16(timesLow, floor), _mm_cmpgt_epi16(timesHigh, floor)),
                       goal);
        }
    }

    // Lanes past the given number were never added to and come out as 0.
    for (size_t q = 0; q < 4; ++q)
        _mm_storeu_ps(laneValues.data() + 4 * q, goal[q]);
    // However it came about, a not-a-number sum reads as AddToSingle gives it.
    for (float &value : laneValues) {
        if (std::isnan(value))
            value = std::numeric_limits<float>::quiet_NaN();
    }
    // Counted as the runner's one-set loop counts it, so a work limit means the same on both
    // paths: 100 rules in 16 lanes with 40 weights added make 1640.
    return pr.rules * quint64(lanes) + added;
}

} // namespace orvik::explore

#endif
