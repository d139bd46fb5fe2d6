// SPDX-License-Identifier: MIT
#pragma once

#include "inference/Conclude.h"
#include "model/KnowledgeBase.h"

#include <future>
#include <memory>
#include <vector>

namespace orvik {

// The inference plan of a knowledge base that is consulted again and again, kept between runs:
// reading every condition and looking its texts up costs far more than a run on the answers, and
// on a knowledge base with texts of millions of characters it takes a fifth of a second.
//
// The cache keeps its own copy of the two lists the plan reads. Their texts are implicitly
// shared, so the copy costs nothing, and while the cache holds them a text that the knowledge
// base changes is detached from the cache's: a text that still lies where the cache's lies, with
// the same length, is the same text. So the plan is known to fit without comparing any text.
class PlanCache
{
public:
    PlanCache();
    // Waits for the plans still being made.
    ~PlanCache();
    PlanCache(const PlanCache &) = delete;
    PlanCache &operator=(const PlanCache &) = delete;

    // The plan for kb as it stands: the one kept, the one being made for it (waited for), or
    // else one made now and kept.
    const InferencePlan &plan(const KnowledgeBase &kb);

    // Starts making the plan for kb as it stands on a thread of its own, so that the next run
    // finds it made; nothing when the kept or the coming one fits kb already. A plan that no
    // longer fits is let go, so the cache keeps no other knowledge base's texts alive.
    void prepare(const KnowledgeBase &kb);

    // Whether the plan kept fits kb; a plan still being made does not count. For tests.
    bool holds(const KnowledgeBase &kb) const;

private:
    struct Lists;
    // Whether lists are the lists of kb as they stood when copied.
    static bool fits(const Lists &lists, const KnowledgeBase &kb);
    static std::shared_ptr<const Lists> copy(const KnowledgeBase &kb);
    // Drops the retired runs that have ended.
    void reap();

    std::shared_ptr<const Lists> m_kept;
    InferencePlan m_plan;
    std::shared_ptr<const Lists> m_coming;
    std::future<InferencePlan> m_making;
    // Runs for knowledge bases that changed before they ended: nobody waits for their plans,
    // but they read their lists until they end.
    std::vector<std::future<InferencePlan>> m_retired;
};

} // namespace orvik
