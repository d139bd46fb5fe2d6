// SPDX-License-Identifier: MIT
#include "VarIndex.h"

#include <algorithm>

namespace orvik {

SubstringIndex::SubstringIndex(const std::vector<QStringView> &texts)
{
    size_t total = 0;
    for (QStringView t : texts)
        total += size_t(t.size());
    // The root has an edge for every character in use: a table for all code units pays off once
    // the texts are long enough to hold many of them; small lists keep the root's edges in a list.
    constexpr size_t RootTableFrom = 4096;
    if (total >= RootTableFrom)
        m_rootEdges.assign(0x10000, -1);
    m_states.reserve(2 * total + 1);
    m_edgeTarget.reserve(2 * total);
    m_edgeNext.reserve(2 * total);
    m_edgeChar.reserve(2 * total);
    newState(0, -1);

    // Each state keeps the last text that holds its substrings, marked as the texts go in, in
    // order, from each prefix's state up its suffix links. A state already marked for this text
    // has its whole chain marked too, so the climb stops there. A clone made while inserting is
    // always on the chain of the prefix just added, so it is marked at once.
    for (int i = 0; i < int(texts.size()); ++i) {
        int last = 0;
        for (QChar c : texts[size_t(i)]) {
            last = extend(last, c.unicode());
            for (int x = last; x != -1 && m_states[size_t(x)].last != i;
                 x = m_states[size_t(x)].link)
                m_states[size_t(x)].last = i;
        }
    }
}

int SubstringIndex::transition(int state, char16_t c) const
{
    if (state == 0 && !m_rootEdges.empty())
        return m_rootEdges[c];
    for (int e = m_states[size_t(state)].firstEdge; e != -1; e = m_edgeNext[size_t(e)]) {
        if (m_edgeChar[size_t(e)] == c)
            return m_edgeTarget[size_t(e)];
    }
    return -1;
}

void SubstringIndex::addEdge(int state, char16_t c, int target)
{
    if (state == 0 && !m_rootEdges.empty()) {
        m_rootEdges[c] = target;
        return;
    }
    m_edgeTarget.push_back(target);
    m_edgeChar.push_back(c);
    m_edgeNext.push_back(m_states[size_t(state)].firstEdge);
    m_states[size_t(state)].firstEdge = int(m_edgeTarget.size() - 1);
}

void SubstringIndex::redirect(int state, char16_t c, int target)
{
    if (state == 0 && !m_rootEdges.empty()) {
        m_rootEdges[c] = target;
        return;
    }
    for (int e = m_states[size_t(state)].firstEdge; e != -1; e = m_edgeNext[size_t(e)]) {
        if (m_edgeChar[size_t(e)] == c) {
            m_edgeTarget[size_t(e)] = target;
            return;
        }
    }
}

int SubstringIndex::newState(int len, int link)
{
    m_states.push_back(State { len, link, -1, -1 });
    return int(m_states.size() - 1);
}

int SubstringIndex::cloneState(int q, int len)
{
    const int clone = newState(len, m_states[size_t(q)].link);
    for (int e = m_states[size_t(q)].firstEdge; e != -1; e = m_edgeNext[size_t(e)])
        addEdge(clone, m_edgeChar[size_t(e)], m_edgeTarget[size_t(e)]);
    m_states[size_t(q)].link = clone;
    return clone;
}

int SubstringIndex::extend(int last, char16_t c)
{
    // The text's prefix may already be in the automaton (an earlier text shares it).
    if (const int q = transition(last, c); q != -1) {
        if (m_states[size_t(q)].len == m_states[size_t(last)].len + 1)
            return q;
        const int clone = cloneState(q, m_states[size_t(last)].len + 1);
        for (int p = last; p != -1 && transition(p, c) == q; p = m_states[size_t(p)].link)
            redirect(p, c, clone);
        return clone;
    }

    const int cur = newState(m_states[size_t(last)].len + 1, 0);
    int p = last;
    while (p != -1 && transition(p, c) == -1) {
        addEdge(p, c, cur);
        p = m_states[size_t(p)].link;
    }
    if (p != -1) {
        const int q = transition(p, c);
        if (m_states[size_t(p)].len + 1 == m_states[size_t(q)].len) {
            m_states[size_t(cur)].link = q;
        } else {
            const int clone = cloneState(q, m_states[size_t(p)].len + 1);
            for (; p != -1 && transition(p, c) == q; p = m_states[size_t(p)].link)
                redirect(p, c, clone);
            m_states[size_t(cur)].link = clone;
        }
    }
    return cur;
}

int SubstringIndex::lastContaining(QStringView t) const
{
    int s = 0;
    for (QChar c : t) {
        s = transition(s, c.unicode());
        if (s == -1)
            return -1;
    }
    return m_states[size_t(s)].last;
}

VarIndex::VarIndex(const VarListType &vars)
    : m_vars(vars)
{ }

VarIndex::~VarIndex() = default;

int VarIndex::find(const QString &text, FindMode mode)
{
    // The lookup, like the answers table, covers the first 10000 variables.
    const qsizetype n = std::min<qsizetype>(m_vars.count(), AnswerTable::Size);
    if (mode == FindMode::VarByName) {
        if (const auto it = m_nameCache.constFind(text); it != m_nameCache.cend())
            return *it;
        if (!m_names) {
            std::vector<QStringView> names;
            names.reserve(size_t(n));
            for (qsizetype k = 1; k <= n; ++k)
                names.emplace_back(m_vars.at(k).VarName());
            m_names = std::make_unique<SubstringIndex>(names);
        }
        const int result = m_names->lastContaining(text) + 1; // position, 0 for none
        m_nameCache.insert(text, result);
        return result;
    }

    if (const auto it = m_valueCache.constFind(text); it != m_valueCache.cend())
        return *it;
    if (!m_values) {
        // Slot s of the variable at position k is text 3(k-1) + s-1, so "last" orders the slots
        // by position first and then var1, var2, var3, as the scan does.
        std::vector<QStringView> values;
        values.reserve(size_t(3 * n));
        for (qsizetype k = 1; k <= n; ++k) {
            for (int slot = 1; slot <= 3; ++slot)
                values.emplace_back(m_vars.at(k).value(slot));
        }
        m_values = std::make_unique<SubstringIndex>(values);
    }
    const int last = m_values->lastContaining(text);
    const int result = last < 0 ? 0 : last % 3 + 1;
    m_valueCache.insert(text, result);
    return result;
}

} // namespace orvik
