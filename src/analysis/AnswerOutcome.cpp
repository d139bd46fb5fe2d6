// SPDX-License-Identifier: MIT
#include "AnswerOutcome.h"

#include "model/Numbers.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace orvik {

namespace {

// acc + weight rounded once to single precision, as AddToSingle gives it; the plain conversion is
// taken whenever it is defined, which is for every sum but those beyond the float range.
inline float addWeight(float acc, double weight)
{
    const double sum = double(acc) + weight;
    if (std::fabs(sum) <= double(std::numeric_limits<float>::max())) [[likely]]
        return float(sum);
    return AddToSingle(acc, weight);
}

} // namespace

OutcomeRunner::OutcomeRunner(const ES &es, const InferencePlan &plan)
    : m_es(es)
    , m_plan(plan)
    , m_positions(int(std::min<qsizetype>(es.VarList.count(), AnswerTable::Size)))
    , m_fixedLength(ConclusionsFixedLength())
{
    const size_t rules = plan.tests.size();
    m_rules.resize(rules);
    m_lineLength.reserve(rules);
    std::vector<qint64> bearers(size_t(plan.groups)); // the rules of each group's name
    for (size_t r = 0; r < rules; ++r) {
        if (plan.nameGroup[r] >= 0)
            ++bearers[size_t(plan.nameGroup[r])];
    }
    qint64 longest = m_fixedLength;
    for (size_t r = 0; r < rules; ++r) {
        const RuleTest &test = plan.tests[r];
        Rule &rule = m_rules[r];
        rule.weight = test.weight;
        rule.position = test.position;
        rule.nameGroup = plan.nameGroup[r];
        rule.parentGroup = plan.parentGroup[r];
        for (int a = 0; a <= 3; ++a)
            rule.holdsFor |= quint8(test.holds(a) ? 1 << a : 0);
        m_lineLength.push_back(ConclusionLineLength(es.RuleList.at(qsizetype(r) + 1)));
        const qint64 most = rule.parentGroup == InferencePlan::Root ? 1
            : rule.parentGroup >= 0 ? bearers[size_t(rule.parentGroup)]
                                    : 0;
        if (longest <= MaxConclusionsLength)
            longest += most * m_lineLength.back();
    }
    m_checkLength = longest > MaxConclusionsLength;
    m_holds.resize(rules);
    m_holding.resize(size_t(plan.groups));
}

void OutcomeRunner::evaluate(std::span<const qint16> answers)
{
    const size_t rules = m_rules.size();
    m_work += rules;
    std::fill(m_holding.begin(), m_holding.end(), 0);
    for (size_t r = 0; r < rules; ++r) {
        const Rule &rule = m_rules[r];
        const auto at = size_t(rule.position) - 1;
        const qint16 answer = rule.position >= 1 && at < answers.size() ? answers[at] : qint16(0);
        // An answer outside 0 to 3 (none the questioning gives) is compared as the plan says.
        const bool holds = answer >= 0 && answer <= 3 ? ((rule.holdsFor >> answer) & 1) != 0
                                                      : m_plan.tests[r].holds(answer);
        m_holds[r] = holds;
        if (holds && rule.nameGroup >= 0)
            ++m_holding[size_t(rule.nameGroup)];
    }
}

qint64 OutcomeRunner::listingsOf(size_t r) const
{
    // A root is listed when it holds, a child once per holding rule of its parent's name.
    const int parent = m_rules[r].parentGroup;
    return parent == InferencePlan::Root ? qint64(m_holds[r])
        : parent >= 0                    ? m_holding[size_t(parent)]
                                         : 0;
}

std::vector<qint64> OutcomeRunner::listings(std::span<const qint16> answers)
{
    evaluate(answers);
    std::vector<qint64> listed(m_rules.size());
    for (size_t r = 0; r < listed.size(); ++r)
        listed[r] = listingsOf(r);
    return listed;
}

AnswerOutcome OutcomeRunner::run(std::span<const qint16> answers)
{
    evaluate(answers);
    const size_t rules = m_rules.size();

    // The listings first, to refuse a text that would be too large as Conclude refuses it.
    if (m_checkLength) {
        qint64 length = m_fixedLength;
        for (size_t r = 0; r < rules && length <= MaxConclusionsLength; ++r)
            length += listingsOf(r) * m_lineLength[r];
        if (length > MaxConclusionsLength)
            return { 0.0f, GoalKind::TooLarge };
    }

    // A rule's weight goes in once per listing in which its own condition holds, in list order.
    float value = m_es.GoalValue;
    for (size_t r = 0; r < rules; ++r) {
        if (!m_holds[r])
            continue;
        const qint64 times = listingsOf(r);
        const double weight = m_rules[r].weight;
        for (qint64 t = 0; t < times; ++t)
            value = addWeight(value, weight);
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
