// SPDX-License-Identifier: MIT
#include "ConcludeCache.h"

#include <chrono>

namespace orvik {

struct PlanCache::Lists
{
    KnowledgeBase kb; // only the lists are copied
};

namespace {

// The same text, known without reading it: see PlanCache.
bool Same(const QString &a, const QString &b)
{
    return a.size() == b.size() && a.constData() == b.constData();
}

template<typename T>
bool SameRecords(const OrderedList<T> &a, const OrderedList<T> &b)
{
    return a.count() == b.count() && (a.isEmpty() || &a.at(1) == &b.at(1));
}

} // namespace

PlanCache::PlanCache() = default;

PlanCache::~PlanCache() = default; // the futures of std::async wait for their runs

bool PlanCache::fits(const Lists &lists, const KnowledgeBase &kb)
{
    const VarListType &vars = lists.kb.VarList;
    const RuleListType &rules = lists.kb.RuleList;
    if (vars.count() != kb.VarList.count() || rules.count() != kb.RuleList.count())
        return false;
    // Lists still shared are the same throughout; the editor, and a run that marks the rules
    // that held, copy the list but keep its texts.
    if (!SameRecords(vars, kb.VarList)) {
        for (qsizetype k = 1; k <= vars.count(); ++k) {
            const ORVvar &a = vars.at(k);
            const ORVvar &b = kb.VarList.at(k);
            if (!Same(a.VarName(), b.VarName()) || !Same(a.var1(), b.var1())
                || !Same(a.var2(), b.var2()) || !Same(a.var3(), b.var3()))
                return false;
        }
    }
    if (!SameRecords(rules, kb.RuleList)) {
        for (qsizetype p = 1; p <= rules.count(); ++p) {
            const ORVrule &a = rules.at(p);
            const ORVrule &b = kb.RuleList.at(p);
            if (!Same(a.RuleCondition(), b.RuleCondition()) || !Same(a.RuleName(), b.RuleName())
                || !Same(a.RuleParent(), b.RuleParent()))
                return false;
        }
    }
    return true;
}

std::shared_ptr<const PlanCache::Lists> PlanCache::copy(const KnowledgeBase &kb)
{
    auto lists = std::make_shared<Lists>();
    lists->kb.VarList = kb.VarList;
    lists->kb.RuleList = kb.RuleList;
    return lists;
}

void PlanCache::reap()
{
    std::erase_if(m_retired, [](const std::future<InferencePlan> &run) {
        return run.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    });
}

const InferencePlan &PlanCache::plan(const KnowledgeBase &kb)
{
    reap();
    if (m_kept && fits(*m_kept, kb))
        return m_plan;
    if (m_coming && fits(*m_coming, kb)) {
        m_plan = m_making.get();
        m_kept = std::move(m_coming);
        return m_plan;
    }
    if (m_coming)
        m_retired.push_back(std::move(m_making));
    m_coming.reset();
    m_kept = copy(kb);
    m_plan = PlanInference(m_kept->kb);
    return m_plan;
}

void PlanCache::prepare(const KnowledgeBase &kb)
{
    reap();
    const bool keptFits = m_kept && fits(*m_kept, kb);
    if (!keptFits) {
        m_kept.reset();
        m_plan = InferencePlan();
    }
    const bool comingFits = m_coming && fits(*m_coming, kb);
    if (m_coming && !comingFits) {
        m_retired.push_back(std::move(m_making));
        m_coming.reset();
    }
    if (keptFits || comingFits)
        return;
    m_coming = copy(kb);
    // The run reads only its own copy of the lists, whose texts nobody changes in place.
    m_making
        = std::async(std::launch::async, [lists = m_coming] { return PlanInference(lists->kb); });
}

bool PlanCache::holds(const KnowledgeBase &kb) const
{
    return m_kept && fits(*m_kept, kb);
}

} // namespace orvik
