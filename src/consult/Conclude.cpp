// SPDX-License-Identifier: MIT
#include "Conclude.h"

#include "model/Condition.h"
#include "model/Numbers.h"
#include "model/VarIndex.h"

#include <QHash>

#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace orvik {

namespace {

constexpr QStringView CrLf = u"\r\n";

} // namespace

const FixedText *GoalComment(const ES &es, float value)
{
    // The bounds are single-precision values, compared exactly; the tests run in this order,
    // so -0.1 takes the negative comment and 0.1 the zero one.
    const float tenth = 0.1f;
    if (value >= -10.0f && value <= -tenth)
        return &es.GoalMinus;
    if (value >= -tenth && value <= tenth)
        return &es.GoalZero;
    if (value >= tenth && value <= 10.0f)
        return &es.GoalPlus;
    return nullptr;
}

InferencePlan PlanInference(const ES &es, std::vector<ConditionParts> *parts)
{
    const qsizetype ruleCount = es.RuleList.count();
    VarIndex index(es.VarList);

    InferencePlan plan;
    plan.tests.resize(size_t(ruleCount));
    if (parts)
        parts->assign(size_t(ruleCount), ConditionParts());
    for (qsizetype p = 1; p <= ruleCount; ++p) {
        const QString &condition = es.RuleList.at(p).RuleCondition();
        if (condition.isEmpty())
            continue;
        ConditionParts read = ScanCondition(condition);
        RuleTest &test = plan.tests[size_t(p - 1)];
        test.weight = LeadingNumber(read.weight);
        test.reading = RuleReading::VariableNotFound;
        if (const int pos = index.find(read.variable, FindMode::VarByName); pos != 0) {
            test.position = pos;
            test.slot = index.find(read.value, FindMode::ValueSlot);
            test.op = read.op;
            test.reading = RuleReading::Tested;
        }
        if (parts)
            (*parts)[size_t(p - 1)] = std::move(read);
    }

    // Only the names that some child gives as its parent need a group.
    QHash<QString, int> groupOf;
    for (qsizetype p = 1; p <= ruleCount; ++p) {
        const QString &parent = es.RuleList.at(p).RuleParent();
        if (parent != QStringView(RootParent) && !groupOf.contains(parent))
            groupOf.insert(parent, -1);
    }
    plan.nameGroup.assign(size_t(ruleCount), InferencePlan::NoGroup);
    for (qsizetype p = 1; p <= ruleCount; ++p) {
        const auto found = groupOf.find(es.RuleList.at(p).RuleName());
        if (found == groupOf.end())
            continue;
        if (*found < 0)
            *found = plan.groups++;
        plan.nameGroup[size_t(p - 1)] = *found;
    }
    plan.parentGroup.resize(size_t(ruleCount));
    for (qsizetype p = 1; p <= ruleCount; ++p) {
        const QString &parent = es.RuleList.at(p).RuleParent();
        int &group = plan.parentGroup[size_t(p - 1)];
        if (parent == QStringView(RootParent))
            group = InferencePlan::Root;
        else if (const int named = groupOf.value(parent); named >= 0)
            group = named;
        else
            group = InferencePlan::NoParent;
    }
    return plan;
}

Conclusions Conclude(ES &es, ConcludeTrace *trace)
{
    return Conclude(es, PlanInference(es), trace);
}

Conclusions Conclude(ES &es, const InferencePlan &plan, ConcludeTrace *trace)
{
    const qsizetype ruleCount = es.RuleList.count();
    Q_ASSERT(qsizetype(plan.tests.size()) == ruleCount);

    // A condition's outcome depends only on the answers and the variables, which a run does not
    // change, so each rule is evaluated once and its outcome reused wherever the rule is looked
    // at.
    std::vector<bool> holds(static_cast<size_t>(ruleCount));
    std::vector<qint64> holdingInGroup(size_t(plan.groups));
    for (qsizetype p = 1; p <= ruleCount; ++p) {
        const RuleTest &test = plan.tests[size_t(p - 1)];
        if (!test.holds(es.Answers.at(test.position)))
            continue;
        holds[size_t(p - 1)] = true;
        // Every rule is evaluated at least once per run (roots in their own right, all others
        // as candidate parents of any child), so every rule that holds is marked fired.
        es.RuleList.at(p).setRuleResult(true);
        if (const int group = plan.nameGroup[size_t(p - 1)]; group >= 0)
            ++holdingInGroup[size_t(group)];
    }

    // A root is listed when it holds, a child once per holding rule of its parent's name.
    // Knowing every rule's listings, the text can be sized before it is built.
    std::vector<qint64> listings(static_cast<size_t>(ruleCount));
    std::vector<qint64> lineLengths(static_cast<size_t>(ruleCount));
    for (qsizetype p = 1; p <= ruleCount; ++p) {
        const int parent = plan.parentGroup[size_t(p - 1)];
        listings[size_t(p - 1)] = parent == InferencePlan::Root ? qint64(holds[size_t(p - 1)])
            : parent >= 0                                       ? holdingInGroup[size_t(parent)]
                                                                : 0;
        lineLengths[size_t(p - 1)] = ConclusionLineLength(es.RuleList.at(p));
    }
    if (trace) {
        trace->holds = holds;
        trace->listings = listings;
    }
    const qint64 length = ConclusionsLength<qint64>(lineLengths, listings);
    if (length > MaxConclusionsLength) {
        es.GoalValue = 0.0f;
        return { QString(),
                 u"Выводов слишком много: их текст не поместится в памяти. Проверьте имена "
                 u"правил и их родителей: каждое правило-потомок выводится столько раз, сколько "
                 u"выполненных правил носят имя его родителя."_s };
    }

    QString text;
    text.reserve(length);
    text += u"Выводы: "_s;
    qint64 counter = 0;
    const auto list = [&](qsizetype p) {
        ++counter;
        text += CrLf % NumToText(counter) % u". " % es.RuleList.at(p).RuleExplanation();
        if (trace)
            trace->listed.push_back(p);
    };
    const auto add = [&](double weight) {
        es.GoalValue = AddToSingle(es.GoalValue, weight);
        if (trace) {
            trace->goalValues.push_back(es.GoalValue);
            trace->addedAt.push_back(qsizetype(counter)); // the line about to be listed
        }
    };

    for (qsizetype p = 1; p <= ruleCount; ++p) {
        const bool own = holds[size_t(p - 1)];
        for (qint64 t = 0; t < listings[size_t(p - 1)]; ++t) {
            // The weight goes in once per listing in which the rule's own condition holds, each
            // addition rounded on its own.
            if (own)
                add(plan.tests[size_t(p - 1)].weight);
            list(p);
        }
    }

    text += CrLf % CrLf % u"Значение цели: " % NumToText(es.GoalValue) % CrLf
        % u"ORVIK рекоммендует: ";
    if (const FixedText *comment = GoalComment(es, es.GoalValue))
        text += comment->text();
    if (trace)
        trace->goalValue = es.GoalValue;
    es.GoalValue = 0.0f;
    return { text, QString() };
}

} // namespace orvik
