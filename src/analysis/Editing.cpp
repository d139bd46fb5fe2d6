// SPDX-License-Identifier: MIT
#include "Editing.h"

#include <QRegularExpression>
#include <QSet>

namespace orvik {

// Finds a free name for a copy and searches a knowledge base for a text, changing nothing in it.
// CopyName tries numbers from 2 up and takes the first free one, so gaps are filled. FindEntry
// treats the variables and then the rules as one ring, asking EntryHolds about each entry after
// the given one.
QString CopyName(const KnowledgeBase &kb, const QString &name)
{
    // data: the number a copy's name gets is part of the knowledge base, in any language
    static const QRegularExpression numbered(QStringLiteral(R"(^(.*) \((\d+)\)$)"));
    QString base = name;
    // An existing number is dropped first: a copy of "A (2)" becomes "A (3)" if that is free, not
    // "A (2) (2)".
    if (const QRegularExpressionMatch match = numbered.match(name); match.hasMatch())
        base = match.captured(1);
    QSet<QString> taken;
    for (const ORVrule &rule : kb.RuleList) {
        taken.insert(rule.RuleName());
        // Parent names count as taken even where no rule bears them; otherwise the copy could take
        // a name other rules already give as their parent.
        taken.insert(rule.RuleParent());
    }
    for (qsizetype n = 2;; ++n) {
        QString candidate = base + QStringLiteral(" (%1)").arg(n);
        if (!taken.contains(candidate))
            return candidate;
    }
}

namespace {

bool Holds(const QString &field, const QString &text)
{
    return field.contains(text, Qt::CaseInsensitive);
}

bool EntryHolds(const KnowledgeBase &kb, const EntryRef &entry, const QString &text)
{
    if (entry.list == EntryRef::List::Variables) {
        const ORVvar &var = kb.VarList.at(entry.position);
        return Holds(var.VarName(), text) || Holds(var.var1(), text) || Holds(var.var2(), text)
            || Holds(var.var3(), text);
    }
    const ORVrule &rule = kb.RuleList.at(entry.position);
    return Holds(rule.RuleName(), text) || Holds(rule.RuleCondition(), text)
        || Holds(rule.RuleExplanation(), text);
}

} // namespace

std::optional<EntryRef> FindEntry(const KnowledgeBase &kb, const QString &text, EntryRef from)
{
    // An empty text is contained in every field, so any entry would match.
    if (text.isEmpty())
        return std::nullopt;
    const qsizetype vars = kb.VarList.count();
    const qsizetype total = vars + kb.RuleList.count();
    if (total == 0)
        return std::nullopt;
    // Entries counted 0 .. total-1 through both lists; from's own index, -1 before the first.
    const qsizetype start = from.position == 0 ? -1
        : from.list == EntryRef::List::Variables
        ? std::min(from.position, vars) - 1
        : vars + std::min(from.position, kb.RuleList.count()) - 1;
    // The last step returns to the starting entry, so a sole match is found again. With 3
    // variables and 2 rules, starting from rule 2 gives start 4, and step 1 wraps to index 0,
    // variable 1.
    for (qsizetype step = 1; step <= total; ++step) {
        const qsizetype index = ((start + step) % total + total) % total;
        const EntryRef entry = index < vars ? EntryRef { EntryRef::List::Variables, index + 1 }
                                            : EntryRef { EntryRef::List::Rules, index - vars + 1 };
        if (EntryHolds(kb, entry, text))
            return entry;
    }
    return std::nullopt;
}

} // namespace orvik
