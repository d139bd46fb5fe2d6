// SPDX-License-Identifier: MIT
#include "Condition.h"
#include "Simd.h"

#include <QVarLengthArray>

#include <bit>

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

ConditionParts ConditionReading::parts() const
{
    ConditionParts parts;
    parts.variable = variable().toString();
    parts.value = value().toString();
    parts.weight = weight().toString();
    parts.op = m_op;
    return parts;
}

void ConditionReading::join(Part k, QStringView piece)
{
    if (!m_isJoined[k]) {
        m_isJoined[k] = true;
        m_joined[k] = m_view[k].toString();
    }
    m_joined[k].append(piece);
}

void ConditionReading::takeBlank(Part k)
{
    if (!m_isJoined[k]) {
        m_isJoined[k] = true;
        m_joined[k] = m_view[k].toString();
    }
    m_joined[k].append(u' ');
    m_has[k] = true;
}

ConditionReading ReadCondition(QStringView condition)
{
    // e[p] is the character at 1-based position p of the extended text (a blank, the condition,
    // a blank), p from 1 to n; the NULs behind it stand for the positions beyond the end, which
    // the scan reads up to two steps past n. A NUL in the condition itself is no character the
    // scan looks for either, so it reads the same.
    // Eight more NULs let a part's end be looked for eight characters at a time.
    constexpr qsizetype Padding = 12;
    const qsizetype n = condition.size() + 2;
    QVarLengthArray<char16_t, 256> extended(n + Padding);
    char16_t *e = extended.data();
    e[0] = u'\0';
    e[1] = u' ';
    std::copy(condition.utf16(), condition.utf16() + condition.size(), e + 2);
    e[n] = u' ';
    std::fill(e + n + 1, e + n + Padding, u'\0');
    // The first position from p on, up to n, that holds close; n + 1 for none. NUL, which fills
    // the end, is never a close. QStringView::indexOf is vectorised too, but slower here: with it
    // the scan of the editor's conditions took a third longer (its call costs more than a short
    // part takes to search), and one of 4000-character parts a fifth longer (BM_ReadConditions,
    // BM_ReadLongParts).
    const auto closeFrom = [&](qsizetype p, char16_t close) {
#if defined(ORVIK_USE_SSE2)
        const __m128i wanted = _mm_set1_epi16(short(close));
        for (; p <= n; p += 8) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(e + p));
            if (const auto mask = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi16(v, wanted))))
                return std::min(p + std::countr_zero(mask) / 2, n + 1);
        }
        return n + 1;
#else
        while (p <= n && e[p] != close)
            ++p;
        return p;
#endif
    };

    ConditionReading reading;
    qsizetype i = 2;
    // As ScanCondition's capture: the characters after i up to the next close, i ending on the
    // last one taken; an unclosed part runs to the end of the extended text, its blank included.
    const auto capture = [&](char16_t close, ConditionReading::Part k) {
        const qsizetype start = i + 1;
        i = std::max(i, closeFrom(start, close) - 1);
        if (i < start)
            return;
        const qsizetype last = std::min(i, n - 1);
        if (last >= start)
            reading.take(k, condition.sliced(start - 2, last - start + 1));
        if (i == n)
            reading.takeBlank(k);
    };

    // The variable part counts only at the very start of the condition, where the first pass
    // looks for it.
    if (e[2] == u'(')
        capture(u')', ConditionReading::Variable);
    while (i <= n) {
        while (e[i] == u' ')
            ++i;
        if (e[i] == u'=')
            reading.m_op = Operator::Equal;
        if (e[i] == u'<' && e[i + 1] == u'>')
            reading.m_op = Operator::NotEqual;
        if (e[i] == u'(')
            capture(u')', ConditionReading::Value);
        while (e[i] == u' ')
            ++i;
        if (e[i] == u'[')
            capture(u']', ConditionReading::Weight);
        ++i;
    }
    return reading;
}

} // namespace orvik
