// SPDX-License-Identifier: MIT
#include "SuffixAutomaton.h"

namespace orvik {

SuffixAutomaton::SuffixAutomaton(const std::vector<QStringView> &texts)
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
    // always on the chain of the prefix just added, so it is marked at once. The first text is
    // the one that marks a state first; a clone's substrings end wherever those of the state it
    // was split from end, and in the text at hand, so it takes over that state's first text.
    for (int i = 0; i < int(texts.size()); ++i) {
        if (m_firstNonEmpty < 0 && !texts[size_t(i)].isEmpty())
            m_firstNonEmpty = i;
        int last = 0;
        for (QChar c : texts[size_t(i)]) {
            last = extend(last, c.unicode());
            for (int x = last; x != -1 && m_states[size_t(x)].last != i;
                 x = m_states[size_t(x)].link) {
                State &state = m_states[size_t(x)];
                state.last = i;
                if (state.first < 0)
                    state.first = i;
            }
        }
    }
}

int SuffixAutomaton::transition(int state, char16_t c) const
{
    if (state == 0 && !m_rootEdges.empty())
        return m_rootEdges[c];
    for (int e = m_states[size_t(state)].firstEdge; e != -1; e = m_edgeNext[size_t(e)]) {
        if (m_edgeChar[size_t(e)] == c)
            return m_edgeTarget[size_t(e)];
    }
    return -1;
}

void SuffixAutomaton::addEdge(int state, char16_t c, int target)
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

void SuffixAutomaton::redirect(int state, char16_t c, int target)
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

int SuffixAutomaton::newState(int len, int link)
{
    m_states.push_back(State { len, link, -1, -1, -1 });
    return int(m_states.size() - 1);
}

int SuffixAutomaton::cloneState(int q, int len)
{
    const int clone = newState(len, m_states[size_t(q)].link);
    m_states[size_t(clone)].first = m_states[size_t(q)].first;
    for (int e = m_states[size_t(q)].firstEdge; e != -1; e = m_edgeNext[size_t(e)])
        addEdge(clone, m_edgeChar[size_t(e)], m_edgeTarget[size_t(e)]);
    m_states[size_t(q)].link = clone;
    return clone;
}

int SuffixAutomaton::extend(int last, char16_t c)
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

int SuffixAutomaton::stateOf(QStringView t) const
{
    int s = 0;
    for (QChar c : t) {
        s = transition(s, c.unicode());
        if (s == -1)
            return -1;
    }
    return s;
}

int SuffixAutomaton::lastContaining(QStringView t) const
{
    const int s = stateOf(t);
    return s < 0 ? -1 : m_states[size_t(s)].last;
}

int SuffixAutomaton::firstContaining(QStringView t) const
{
    // The root stands for the empty text, which every text reaches; only a non-empty one holds it.
    if (t.isEmpty())
        return m_firstNonEmpty;
    const int s = stateOf(t);
    return s < 0 ? -1 : m_states[size_t(s)].first;
}

} // namespace orvik
