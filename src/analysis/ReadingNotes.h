// SPDX-License-Identifier: MIT
#pragma once

#include "inference/Conclude.h"
#include "model/Condition.h"
#include "model/ES.h"

#include <QString>

#include <vector>

namespace orvik {

// What the program's reading of a rule's condition makes of it that its text does not say, as
// the explanation of a consultation tells it beside what was compared. Each is a fact of the
// reading itself (the scan, the lookups, the layout of the parts), not a guess at what the
// author meant; the check words its findings about the same readings.
struct ConditionNotes
{
    // Whose answer is read, when it is not the variable the condition names.
    enum class Variable : quint8 {
        AsNamed,
        NoBracket, // the condition does not begin with "(": no name is read, so the last
                   // variable with a name is
        EmptyName, // "()" names none: likewise
        NamedEarlier, // the text is the whole name of the variable at namedAt, but a later
                      // variable's name contains it, and that one is read
    };
    // What became of the operator written.
    enum class Op : quint8 {
        AsWritten,
        LastOfBoth, // both "=" and "<>" are found: the last one counts
        NotEqualAsEqual, // "!=", "=!", "/=" or "~=" (in written): only its "=" counts
        AnglesPassedOver, // "<" or ">" beside an "=" (">=", "<="): read as "="
        NotEqualSign, // "≠": no operator at all
        LoneAngles, // "<" or ">" alone: no operator
    };

    Variable variable = Variable::AsNamed;
    qsizetype namedAt = 0; // for NamedEarlier
    // The variable whose value the value text was found in, when it is not the one read; the
    // answer is then compared with the number of that variable's value. 0 otherwise.
    qsizetype valueAt = 0;
    // With valueAt: the slot among the read variable's own values that the text would find
    // there (the last containing it), 0 when none contains it.
    int ownSlot = 0;
    Op op = Op::AsWritten;
    QString written; // the operator as written, for NotEqualAsEqual

    bool any() const
    {
        return variable != Variable::AsNamed || valueAt != 0 || op != Op::AsWritten;
    }
};

// The notes for every rule of es, in list order, from the plan the inference runs and the parts
// its scan read (PlanInference with parts).
std::vector<ConditionNotes> NoteConditions(const ES &es, const InferencePlan &plan,
                                           const std::vector<ConditionParts> &parts);

} // namespace orvik
