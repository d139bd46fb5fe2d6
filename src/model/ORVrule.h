// SPDX-License-Identifier: MIT
#pragma once

#include "ORVvar.h"
#include "OrderedList.h"

#include <QString>

namespace orvik {

class AnswerTable;

// How RuleFind looks a text up.
enum class FindMode : quint8 {
    VarByName = 1, // position of the last variable whose name contains the text
    ValueSlot = 2, // slot (1..3) of the last value text, over all variables, containing it
};

// One rule: a name, a condition, an explanation and the name of its parent rule ("нет" for a
// rule directly under the goal), plus the fired flag that evaluation sets.
class ORVrule
{
public:
    const QString &RuleParent() const { return m_RuleParent; }
    void setRuleParent(const QString &vData) { m_RuleParent = vData; }
    void setRuleParent(QString &&vData) { m_RuleParent = std::move(vData); }

    bool RuleValidateParent(const ORVrule &Parent) const { return Parent.RuleResult(); }

    // The variable name of a condition: the text between the first blank-"(" pair and the
    // next ")". Puts one blank in front of rc. An unclosed part gives what follows the "(".
    QString RuleVar(QString &rc) const;

    // Evaluates the condition rc against the variables and answers, scanning it afresh.
    // Unless rc is empty it is replaced by its extended form (a blank at each end). When the
    // condition holds, its weight is added to GoalValue and RuleResult becomes true.
    bool RuleCheck(QString &rc, float &GoalValue, const OrderedList<ORVvar> &VarList,
                   const AnswerTable &Answers);

    bool RuleResult() const { return m_RuleResult; }
    void setRuleResult(bool vData) { m_RuleResult = vData; }

    const QString &RuleExplanation() const { return m_RuleExplanation; }
    void setRuleExplanation(const QString &vData) { m_RuleExplanation = vData; }
    void setRuleExplanation(QString &&vData) { m_RuleExplanation = std::move(vData); }

    const QString &RuleCondition() const { return m_RuleCondition; }
    void setRuleCondition(const QString &vData) { m_RuleCondition = vData; }
    void setRuleCondition(QString &&vData) { m_RuleCondition = std::move(vData); }

    const QString &RuleName() const { return m_RuleName; }
    void setRuleName(const QString &vData) { m_RuleName = vData; }
    void setRuleName(QString &&vData) { m_RuleName = std::move(vData); }

    // Texts equal; the fired flag is run-time state and plays no part.
    friend bool operator==(const ORVrule &a, const ORVrule &b)
    {
        return a.m_RuleName == b.m_RuleName && a.m_RuleCondition == b.m_RuleCondition
            && a.m_RuleExplanation == b.m_RuleExplanation && a.m_RuleParent == b.m_RuleParent;
    }

    // The lookup by containment, scanning the whole list: see FindMode. 0 when nothing matches.
    static int RuleFind(const OrderedList<ORVvar> &VarList, const QString &text, FindMode mode);

private:
    QString m_RuleName;
    QString m_RuleCondition;
    QString m_RuleExplanation;
    bool m_RuleResult = false;
    QString m_RuleParent;
};

} // namespace orvik
