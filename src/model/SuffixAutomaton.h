// SPDX-License-Identifier: MIT
#pragma once

#include <QStringView>

#include <vector>

namespace orvik {

// A generalised suffix automaton over all the texts, each state keeping the last and the first
// text that holds one of its substrings: answers in time linear in t, at about 55 bytes per
// character of the texts.
class SuffixAutomaton
{
public:
    explicit SuffixAutomaton(const std::vector<QStringView> &texts);

    int lastContaining(QStringView t) const;
    int firstContaining(QStringView t) const;

private:
    struct State
    {
        int len;
        int link;
        int last;
        int first;
        int firstEdge;
    };

    int transition(int state, char16_t c) const;
    void addEdge(int state, char16_t c, int target);
    void redirect(int state, char16_t c, int target);
    int newState(int len, int link);
    int cloneState(int q, int len);
    int extend(int last, char16_t c);
    int stateOf(QStringView t) const; // -1 when no text holds t

    std::vector<State> m_states;
    std::vector<int> m_rootEdges; // edges of the root by code unit, for large texts only
    std::vector<int> m_edgeTarget;
    std::vector<int> m_edgeNext;
    std::vector<char16_t> m_edgeChar;
    int m_firstNonEmpty = -1;
};

} // namespace orvik
