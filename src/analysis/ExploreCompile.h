// SPDX-License-Identifier: MIT
#pragma once

// The rules of a knowledge base made into the tables an exploration runs its sets on.

#include "ExploreSample.h"

#include "inference/Conclude.h"
#include "model/ES.h"
#include "model/Numbers.h"

#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

namespace orvik::explore {

// Sets per unit of work that a thread takes: large enough that taking one costs nothing, small
// enough that the threads finish together. A set costs a pass over the rules, so a block of a
// large rule list holds fewer sets, down to one; about this many rules make a block.
constexpr quint64 MaxBlockSize = quint64(1) << 13;
constexpr quint64 BlockRules = quint64(1) << 20;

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
    qint64 fixedCost = 0; // ConclusionsFixedLength, in the language of the run

    bool holds(const Bits *bits, size_t r) const { return (bits[r / 64] >> (r % 64)) & 1u; }
};

// One pass over the rules that fills every table a set needs; split up, each part would only
// hand the same loop variables on.
Program compile(const ES &es, const InferencePlan &plan, int positions, bool answeredOnly);

} // namespace orvik::explore
