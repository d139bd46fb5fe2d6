// SPDX-License-Identifier: MIT
#include "AnswerOutcome.h"

#include "model/Numbers.h"

#include <algorithm>

namespace orvik {

OutcomeRunner::OutcomeRunner(const ES &es, const InferencePlan &plan)
    : m_es(es)
    , m_plan(plan)
    , m_positions(int(std::min<qsizetype>(es.VarList.count(), AnswerTable::Size)))
{
    const size_t rules = plan.tests.size();
    m_lineLength.reserve(rules);
    for (qsizetype p = 1; p <= qsizetype(rules); ++p)
        m_lineLength.push_back(ConclusionLineLength(es.RuleList.at(p)));
    m_holds.resize(rules);
    m_holding.resize(size_t(plan.groups));
}

AnswerOutcome OutcomeRunner::run(std::span<const qint16> answers)
{
    const size_t rules = m_plan.tests.size();
    m_work += rules;
    std::fill(m_holding.begin(), m_holding.end(), 0);
    for (size_t r = 0; r < rules; ++r) {
        const RuleTest &test = m_plan.tests[r];
        const size_t at = size_t(test.position) - 1;
        const qint16 answer = test.position >= 1 && at < answers.size() ? answers[at] : 0;
        const bool holds = test.holds(answer);
        m_holds[r] = holds;
        if (holds && m_plan.nameGroup[r] >= 0)
            ++m_holding[size_t(m_plan.nameGroup[r])];
    }

    // The listings first, to refuse a text that would be too large as Conclude refuses it.
    const auto listings = [&](size_t r) -> qint64 {
        const int parent = m_plan.parentGroup[r];
        return parent == InferencePlan::Root ? qint64(m_holds[r])
            : parent >= 0                    ? m_holding[size_t(parent)]
                                             : 0;
    };
    qint64 length = ConclusionsFixedLength;
    for (size_t r = 0; r < rules && length <= MaxConclusionsLength; ++r)
        length += listings(r) * m_lineLength[r];
    if (length > MaxConclusionsLength)
        return { 0.0f, GoalKind::TooLarge };

    // A rule's weight goes in once per listing in which its own condition holds, in list order.
    float value = m_es.GoalValue;
    for (size_t r = 0; r < rules; ++r) {
        if (!m_holds[r])
            continue;
        const qint64 times = listings(r);
        const double weight = m_plan.tests[r].weight;
        for (qint64 t = 0; t < times; ++t)
            value = AddToSingle(value, weight);
        m_work += quint64(times);
    }
    return { value, GoalKindOf(m_es, value) };
}

std::vector<qint16> HeldAnswers(const ES &es)
{
    const qsizetype positions = std::min<qsizetype>(es.VarList.count(), AnswerTable::Size);
    std::vector<qint16> answers(static_cast<size_t>(positions));
    for (qsizetype p = 1; p <= positions; ++p)
        answers[size_t(p - 1)] = es.Answers.at(p);
    return answers;
}

std::vector<qint16> OfferedAnswers(const ORVvar &var)
{
    std::vector<qint16> offered;
    for (int k = 1; k <= 3; ++k) {
        if (!var.value(k).isEmpty())
            offered.push_back(qint16(k));
    }
    return offered;
}

} // namespace orvik
