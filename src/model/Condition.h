// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QStringView>

namespace orvik {

enum class Operator : quint8 { None = 0, Equal = 1, NotEqual = 2 };

// What one scan of a condition reads: "(variable) = (value) [weight]", with several value or
// weight parts joined and the last operator found counting.
struct ConditionParts
{
    QString variable;
    QString value;
    QString weight;
    Operator op = Operator::None;
};

// Scans a condition as if it stood in its extended form (a blank added at each end), without
// building that text. A part whose closing bracket never comes captures every character up to
// the end of the extended text, its final blank included.
ConditionParts ScanCondition(QStringView condition);

// The extended form of a condition: a blank, the condition, a blank.
QString ExtendCondition(const QString &condition);

// Whether the answer a at the variable and the slot k found for the value satisfy the operator.
constexpr bool ConditionHolds(Operator op, int answer, int slot)
{
    switch (op) {
    case Operator::Equal:
        return answer == slot;
    case Operator::NotEqual:
        return answer != slot;
    case Operator::None:
        break;
    }
    return false;
}

} // namespace orvik
