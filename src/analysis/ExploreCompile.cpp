// SPDX-License-Identifier: MIT
#include "ExploreCompile.h"

#include <algorithm>

namespace orvik::explore {

// NOLINTNEXTLINE(readability-function-cognitive-complexity)
Program compile(const ES &es, const InferencePlan &plan, int positions, bool answeredOnly)
{
    Program program;
    program.positions = positions;
    program.answeredOnly = answeredOnly;
    const size_t rules = plan.tests.size();
    program.rules = rules;
    // Rounded up to whole words: 64 rules take one word, 65 take two.
    program.words = (rules + 63) / 64;
    program.alwaysHolding.assign(program.words, 0);
    program.parentSlot.resize(rules);
    program.countSlots = plan.groups + 1;
    program.weight.resize(rules);
    program.lineCost.resize(rules);
    program.fixedCost = ConclusionsFixedLength();

    // Bit a of masks[r]: rule r holds when its position answers a.
    std::vector<quint8> masks(rules);
    // Indexed by position from 1, so entry 0 stays unused. The pass over the rules only marks a
    // tested position with 0; the real index into tested is given afterwards, in ascending order
    // of position, whatever order the rules come in.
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
        // The outcome for answer 0 is spread over all four answers, so a mask of 0101 becomes 1111
        // and 0110 becomes 0000. Such a rule then counts as fixed, and its position never serves
        // as an index into slotOfPosition.
        if (!inSet)
            mask = (mask & 1u) ? 0x0f : 0;
        masks[r] = mask;
        if (mask == 0x0f)
            program.alwaysHolding[r / 64] |= Bits(1) << (r % 64);
        else if (mask != 0)
            slotOfPosition[size_t(test.position)] = 0;

        program.weight[r] = test.weight;
        // A rule that holds for no answer never adds its weight, so an inexact weight there does
        // not rule out the single precision path.
        if (mask != 0 && double(ToSingle(test.weight)) != test.weight)
            exactSingles = false;
        // Root gives -1. Any other negative value means that the parent's name is missing, and the
        // child gets the last slot, whose count stays 0, so it is never listed.
        const int parent = plan.parentGroup[r];
        program.parentSlot[r] = parent == InferencePlan::Root ? -1
            : parent >= 0                                     ? parent
                                                              : plan.groups;
        if (const int group = plan.nameGroup[r]; group >= 0) {
            program.grouped.emplace_back(quint32(r), quint32(group));
            if (mask != 0)
                ++canHold[size_t(group)];
        }
        // RuleList counts from 1, the tables here from 0.
        program.lineCost[r] = ConclusionLineLength(es.RuleList.at(qsizetype(r) + 1));
    }
    for (int p = 1; p <= positions; ++p) {
        if (slotOfPosition[size_t(p)] == 0) {
            slotOfPosition[size_t(p)] = int(program.tested.size());
            program.tested.push_back(p);
        }
    }
    // -1 stands both for rules that always hold and for rules that never do; alwaysHolding tells
    // the two apart.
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
            // The comparison with start keeps a position from adding to the last word of the
            // position before it. Rules 3, 5 and 70 at one position give two entries, for words 0
            // and 1.
            if (program.holding.size() == start || program.holding.back().word != r / 64)
                program.holding.push_back({ quint32(r / 64), {} });
            for (int answer = 0; answer <= 3; ++answer) {
                if (masks[r] & (1u << answer))
                    program.holding.back().bits[size_t(answer)] |= Bits(1) << (r % 64);
            }
        }
        // Each end is also the next position's start, so with the leading 0 there is one more
        // entry than there are tested positions.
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
        // A root is listed once at most, a child at most once per rule of its parent's name that
        // can hold. This is an upper bound, since those rules may never hold together: checkLength
        // may be set although no set is too large, but when it is clear the sets can go without
        // the check.
        mostListings[r] = slot < 0 ? qint64(masks[r] != 0)
            : slot < plan.groups   ? canHold[size_t(slot)]
                                   : 0;
    }
    program.checkLength
        = ConclusionsLength<qint64>(program.fixedCost, program.lineCost, mostListings)
        > MaxConclusionsLength;
    // Whole groups of sets run side by side, so a block holds a multiple of them.
    program.blockSize
        = std::clamp<quint64>(BlockRules / std::max<quint64>(rules, 1), 1, MaxBlockSize);
    // Rounded up to a multiple of 16, so only the last block of a range can leave lanes empty.
    // With 1000 rules, 1048 sets become 1056; a very long rule list still gets 16.
    program.blockSize = (program.blockSize + 15) / 16 * 16;
    return program;
}

} // namespace orvik::explore
