// SPDX-License-Identifier: MIT
#pragma once

#include "FixedText.h"
#include "ORVrule.h"
#include "ORVvar.h"
#include "OrderedList.h"

#include <QString>

namespace orvik {

using VarListType = OrderedList<ORVvar>;
using RuleListType = OrderedList<ORVrule>;

// The knowledge base itself, as its session file carries it: what a load replaces and a save
// writes. The state of a consultation around it is ES's.
struct KnowledgeBase
{
    QString SessionName;
    VarListType VarList;
    RuleListType RuleList;
    FixedText GoalText;
    FixedText GoalPlus;
    FixedText GoalZero;
    FixedText GoalMinus;

    // The same records: names, texts and both lists in order. A rule's fired flag is run-time
    // state and plays no part.
    friend bool operator==(const KnowledgeBase &, const KnowledgeBase &) = default;
};

} // namespace orvik
