// SPDX-License-Identifier: MIT
#pragma once

// Sixteen answer sets run side by side in SSE2 registers. Without SSE2 (or with the portable
// paths asked for) the sets run one at a time, through the runner's own loop.

#include "ExploreCompile.h"

#include "model/Simd.h"

#if defined(ORVIK_USE_SSE2)

#include <array>
#include <vector>

namespace orvik::explore {

class SideBySide
{
public:
    static constexpr int Lanes = 16;

    explicit SideBySide(const Program &program);

    // The answer of the set in lane l at the tested position t (an index into Program::tested).
    void setAnswer(size_t t, int lane, qint16 answer)
    {
        m_laneAnswers[t * Lanes + size_t(lane)] = quint8(answer);
    }

    // Conclude's inference for the sets whose answers were set, lane l for set l: the same steps
    // as the runner's one set, each done for all of them at once. A rule's outcome in every
    // lane is a 16-bit mask; the holding counts of a name are sixteen 16-bit counts; the goal
    // values are sixteen floats, and a weight goes into the lanes where the rule adds it, in
    // list order, each addition rounded on its own. Adding 0 to a lane where the rule adds
    // nothing leaves its value as it is: a sum that starts at +0 never becomes -0. Adds to
    // accepted, per rule, the lanes that list it; gives the work done, the rules looked at and
    // the weights added.
    quint64 run(int lanes, std::array<float, Lanes> &laneValues, quint32 *accepted);

private:
    // Each rule's outcome in the lanes, a 16-bit mask, into m_laneHolds; each name's holding
    // rules counted per lane into m_laneCounts.
    void holdInLanes(int lanes);

    // Rule r's weight into the goal values of the lanes of into, each rounded on its own.
    void addInLanes(size_t r, quint16 into, __m128 (&goal)[4]) const;

    const Program &m_program;
    // The answers at each tested position by lane, the lanes that hold for each of the sixteen
    // sets of answers, each rule's lanes, each name's counts.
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
};

} // namespace orvik::explore

#endif
