// SPDX-License-Identifier: MIT
#include "ORVrule.h"

#include "AnswerTable.h"
#include "Condition.h"
#include "ES.h"
#include "Numbers.h"

namespace orvik {

QString ORVrule::RuleVar(QString &rc) const
{
    // The added blank lets a "(" that opens rc match too: "(A)" becomes " (A)", so i = 1, close =
    // 3 and mid(2, 1) gives "A".
    rc.prepend(u' ');
    const qsizetype n = rc.size();
    for (qsizetype i = 1; i < n; ++i) {
        if (rc.at(i - 1) == u' ' && rc.at(i) == u'(') {
            const qsizetype close = rc.indexOf(u')', i + 1);
            // No ")" after it: what was collected up to the end.
            return rc.mid(i + 1, close < 0 ? -1 : close - i - 1);
        }
    }
    return {};
}

int ORVrule::RuleFind(const OrderedList<ORVvar> &VarList, const QString &text, FindMode mode)
{
    // The answers table ends at 10000, and so does what the lookup may return.
    const qsizetype n = std::min<qsizetype>(VarList.count(), AnswerTable::Size);
    // Positions and slots count from 1, so 0 is left to mean no match; without an early exit, each
    // later match overwrites the one before.
    int result = 0;
    for (qsizetype k = 1; k <= n; ++k) {
        const ORVvar &var = VarList.at(k);
        if (mode == FindMode::VarByName) {
            if (HasSubstr(var.VarName(), text))
                result = int(k);
        } else {
            for (int slot = 1; slot <= 3; ++slot) {
                if (HasSubstr(var.value(slot), text))
                    result = slot;
            }
        }
    }
    return result;
}

bool ORVrule::RuleCheck(QString &rc, float &GoalValue, const OrderedList<ORVvar> &VarList,
                        const AnswerTable &Answers)
{
    if (rc.isEmpty())
        return false;
    const ConditionParts parts = ScanCondition(rc);
    rc = ExtendCondition(rc);
    const int pos = RuleFind(VarList, parts.variable, FindMode::VarByName);
    // Stopping at 0 keeps the index into Answers within 1 to AnswerTable::Size.
    if (pos == 0)
        return false;
    // A slot of 0 is not turned away here; ConditionHolds decides on it.
    const int slot = RuleFind(VarList, parts.value, FindMode::ValueSlot);
    if (!ConditionHolds(parts.op, Answers.at(pos), slot))
        return false;
    GoalValue = AddToSingle(GoalValue, LeadingNumber(parts.weight));
    // A failing check leaves the flag as it was, so an earlier true lasts until setRuleResult
    // clears it.
    m_RuleResult = true;
    return true;
}

} // namespace orvik
