// SPDX-License-Identifier: MIT
#pragma once

#include "model/KnowledgeBase.h"

#include <QString>

#include <optional>

namespace orvik {

// The name for a copy of the rule named name: the name with the first free number in brackets
// behind it, «Правило (2)», «Правило (3)»…; a copy of a copy counts on from the original's name
// («Правило (2)» gives «Правило (3)»). A number is free when no rule bears that name and no
// parent names it, so the copy hangs no rule under itself.
QString CopyName(const KnowledgeBase &kb, const QString &name);

// An entry of the editor's two lists.
struct EntryRef
{
    enum class List : quint8 { Variables, Rules };
    List list = List::Variables;
    qsizetype position = 0; // 1-based; 0 before the first entry

    friend bool operator==(const EntryRef &, const EntryRef &) = default;
};

// The first entry after from, in the order of the variables and then the rules and round again
// to from itself, whose texts hold text (case aside): a variable's name and values, a rule's
// name, condition and explanation. Nothing when no entry holds it or text is empty.
std::optional<EntryRef> FindEntry(const KnowledgeBase &kb, const QString &text, EntryRef from);

} // namespace orvik
