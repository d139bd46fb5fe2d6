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

// A condition's outcome depends only on the answers and the variables, which a run does not
// change, so each rule is evaluated once and its outcome reused wherever the rule is looked at.
struct Outcome
{
    bool holds = false;
    double weight = 0;
    qint64 listings = 0; // how many lines the rule gets in the conclusions
};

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

Conclusions Conclude(ES &es, ConcludeTrace *trace)
{
    const qsizetype ruleCount = es.RuleList.count();
    VarIndex index(es.VarList);

    std::vector<Outcome> outcomes(static_cast<size_t>(ruleCount));
    for (qsizetype p = 1; p <= ruleCount; ++p) {
        ORVrule &rule = es.RuleList.at(p);
        const QString &condition = rule.RuleCondition();
        if (condition.isEmpty())
            continue;
        const ConditionParts parts = ScanCondition(condition);
        const int pos = index.find(parts.variable, FindMode::VarByName);
        if (pos == 0)
            continue;
        const int slot = index.find(parts.value, FindMode::ValueSlot);
        if (!ConditionHolds(parts.op, es.Answers.at(pos), slot))
            continue;
        outcomes[size_t(p - 1)] = { true, LeadingNumber(parts.weight) };
        // Every rule is evaluated at least once per run (roots in their own right, all others
        // as candidate parents of any child), so every rule that holds is marked fired.
        rule.setRuleResult(true);
    }

    // A child is listed once for every rule of its parent's name whose own condition holds.
    QHash<QString, qint64> holdingByName;
    for (qsizetype p = 1; p <= ruleCount; ++p) {
        if (outcomes[size_t(p - 1)].holds)
            ++holdingByName[es.RuleList.at(p).RuleName()];
    }

    // A root is listed when it holds. Knowing every rule's listings, the text can be sized
    // before it is built.
    qint64 length = 128 + 2 * FixedText::Width;
    for (qsizetype p = 1; p <= ruleCount; ++p) {
        const ORVrule &rule = es.RuleList.at(p);
        Outcome &own = outcomes[size_t(p - 1)];
        own.listings = rule.RuleParent() == QStringView(RootParent)
            ? qint64(own.holds)
            : holdingByName.value(rule.RuleParent());
        // CR LF, up to 20 digits with the sign position, ". " and the explanation.
        length += own.listings * (24 + rule.RuleExplanation().size());
        if (length > MaxConclusionsLength)
            break;
    }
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
    const auto list = [&](const ORVrule &rule) {
        ++counter;
        text += CrLf % NumToText(counter) % u". " % rule.RuleExplanation();
    };
    const auto add = [&](double weight) {
        es.GoalValue = AddToSingle(es.GoalValue, weight);
        if (trace)
            trace->goalValues.push_back(es.GoalValue);
    };

    for (qsizetype p = 1; p <= ruleCount; ++p) {
        const Outcome &own = outcomes[size_t(p - 1)];
        for (qint64 t = 0; t < own.listings; ++t) {
            // The weight goes in once per listing in which the rule's own condition holds, each
            // addition rounded on its own.
            if (own.holds)
                add(own.weight);
            list(es.RuleList.at(p));
        }
    }

    text += CrLf % CrLf % u"Значение цели: " % NumToText(es.GoalValue) % CrLf
        % u"ORVIK рекоммендует: ";
    if (const FixedText *comment = GoalComment(es, es.GoalValue))
        text += comment->text();
    es.GoalValue = 0.0f;
    return { text, QString() };
}

} // namespace orvik
