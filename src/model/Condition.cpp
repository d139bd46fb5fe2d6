// SPDX-License-Identifier: MIT
#include "Condition.h"

namespace orvik {

QString ExtendCondition(const QString &condition)
{
    QString extended;
    extended.reserve(condition.size() + 2);
    extended.append(u' ');
    extended.append(condition);
    extended.append(u' ');
    return extended;
}

ConditionParts ScanCondition(QStringView condition)
{
    // The scan walks the extended text (a blank, the condition, a blank) by 1-based position,
    // without building it: position 1 and position n are the added blanks. Beyond the end a
    // position reads as NUL, which is none of the characters the scan looks for.
    const qsizetype n = condition.size() + 2;
    const auto c = [&](qsizetype p) -> char16_t {
        if (p == 1 || p == n)
            return u' ';
        return p > 1 && p < n ? condition[p - 2].unicode() : u'\0';
    };

    ConditionParts parts;
    qsizetype i = 2;
    // Takes the characters after position i up to, not including, the next close; i ends on the
    // last character taken. A part that is never closed takes everything up to the end of the
    // extended text, its final blank included, and the scan stops there.
    const auto capture = [&](char16_t close, QString &into) {
        const qsizetype start = i + 1;
        while (i + 1 <= n && c(i + 1) != close)
            ++i;
        if (i < start)
            return;
        const qsizetype last = std::min(i, n - 1); // last position inside the condition itself
        if (last >= start)
            into.append(condition.sliced(start - 2, last - start + 1));
        if (i == n)
            into.append(u' ');
    };

    bool found = false;
    while (i <= n) {
        // The variable part counts only at the very start of the condition.
        if (!found && c(i - 1) == u' ' && c(i) == u'(')
            capture(u')', parts.variable);
        found = true;
        while (c(i) == u' ')
            ++i;
        if (c(i) == u'=')
            parts.op = Operator::Equal;
        if (c(i) == u'<' && c(i + 1) == u'>')
            parts.op = Operator::NotEqual;
        if (c(i) == u'(')
            capture(u')', parts.value);
        while (c(i) == u' ')
            ++i;
        if (c(i) == u'[')
            capture(u']', parts.weight);
        ++i;
    }
    return parts;
}

} // namespace orvik
