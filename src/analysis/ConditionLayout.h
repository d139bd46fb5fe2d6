// SPDX-License-Identifier: MIT
#pragma once

#include "model/Condition.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <vector>

namespace orvik {

// Where a condition's parts stand in its text, beyond the texts ScanCondition reads: which
// characters a part took, the stretches a joined part was made of, and a part left open at the
// end. The check words its findings from it, the explanations of a consultation what the reading
// made of an operator. It comes from the scan itself, run again on a copy in which every
// character the scan does not look at is replaced by a mark naming its place, so it never reads
// a condition by rules of its own.

enum class ConditionPart : quint8 { None, Variable, Value, Weight };

// What a condition is made of, beyond the texts the evaluation reads.
struct ConditionLayout
{
    bool known = false; // false for conditions too long to mark: nothing below is set
    QStringList values; // the value parts, in order, as far as they can be told apart
    QStringList weights;
    ConditionPart unclosed = ConditionPart::None; // the part that runs to the end of the condition
    // Per character of the condition, whether a part took it. Only the characters the scan does
    // not compare with are placed; the scan's own never stand where an operator is looked for.
    std::vector<bool> inPart;
};

// The layout of condition, whose scan gave parts.
ConditionLayout LayoutOf(QStringView condition, const ConditionParts &parts);

// "!=", "=!", "/=", "~=" or "≠" written outside the parts: a "not equal" in the notation of
// some other language, of which only the "=" is an operator here ("≠" is none at all). Empty
// when there is none, or when the layout is not known.
QString NotEqualSpelling(QStringView condition, const ConditionLayout &layout);

// Whether the scan also finds the operator other than op, so that only the last one found
// counts.
bool BothOperators(QStringView condition, Operator op);

// Whether a "<" or a ">" stands outside the parts, where the scan passes over it.
bool AnglesOutsideParts(QStringView condition, const ConditionParts &parts);

} // namespace orvik
