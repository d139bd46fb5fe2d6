// SPDX-License-Identifier: MIT
#pragma once

#include "model/ES.h"

#include <QFlags>
#include <QList>
#include <QString>
#include <QStringView>

#include <optional>

namespace orvik {

// A colour as red, green and blue values, 0 to 255. The core links Qt Core only, which has no
// QColor.
struct Rgb
{
    int red = 0;
    int green = 0;
    int blue = 0;

    friend bool operator==(const Rgb &, const Rgb &) = default;
};

// The goal tree as a list of nodes in the order they are added: each node goes in as the last
// child of its parent at that moment, so adding them in this order gives the tree. The window
// and the command-line outline both draw from it, so they show the same tree.
struct GoalTreeNode
{
    enum class Kind { Goal, Rule, Condition, End };

    // Why a rule could not hang where its parent text puts it. Such a rule is shown under the
    // goal node instead, in its stored order, and its text says what is wrong. A name has at
    // most one fault; a bad parent can come on top of it.
    enum class Misplaced : quint8 {
        No = 0,
        EmptyName = 0x1, // the rule's name is empty, so no rule can name it as parent
        RepeatedName = 0x2, // an earlier rule has the same name; children hang under that one
        GoalName = 0x4, // the name "Goal" belongs to the goal node
        ParentNotEarlier = 0x8, // the parent names no rule placed before this one
    };
    Q_DECLARE_FLAGS(MisplacedSet, Misplaced)

    Kind kind = Kind::Goal;
    qsizetype parent = -1; // index of the parent node in the list; -1 for the goal node
    // Unique within the tree; empty for nodes without a key, and for a rule whose name could
    // not become a key (empty, repeated or "Goal").
    QString key;
    QString text;
    std::optional<Rgb> colour; // the foreground colour; none for the tree's default
    qsizetype rule = 0; // 1-based position in RuleList of the rule node or its condition node
    MisplacedSet misplaced; // empty for every node but a misplaced rule
    QString hint; // how to mend a misplaced rule, one sentence per fault; empty otherwise
};

Q_DECLARE_OPERATORS_FOR_FLAGS(GoalTreeNode::MisplacedSet)

// The goal node's key; a rule whose parent text is this hangs under the goal like one under
// "нет", and no rule of that name can be a parent.
inline constexpr QStringView GoalKey = u"Goal";

struct GoalTree
{
    QList<GoalTreeNode> nodes; // nodes[0] is the goal node, the last one the end node
    qsizetype selected = 0; // index of the node to select: the end node
};

// Builds the tree from the knowledge base; reads it only.
GoalTree BuildGoalTree(const ES &es);

} // namespace orvik
