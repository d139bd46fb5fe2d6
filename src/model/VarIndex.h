// SPDX-License-Identifier: MIT
#pragma once

#include "ES.h"

#include <QHash>
#include <QString>
#include <QStringView>

#include <memory>
#include <vector>

namespace orvik {

// Answers "which is the last of these texts that contains t?" in time linear in t: a
// generalised suffix automaton over all the texts, each state keeping the last text that holds
// one of its substrings.
class SubstringIndex
{
public:
    explicit SubstringIndex(const std::vector<QStringView> &texts);

    // Index of the last text containing t, or -1. An empty t is contained in every non-empty text.
    int lastContaining(QStringView t) const;

private:
    struct State
    {
        int len;
        int link;
        int last;
        int firstEdge;
    };

    int transition(int state, char16_t c) const;
    void addEdge(int state, char16_t c, int target);
    void redirect(int state, char16_t c, int target);
    int newState(int len, int link);
    int cloneState(int q, int len);
    int extend(int last, char16_t c);

    std::vector<State> m_states;
    std::vector<int> m_rootEdges; // edges of the root by code unit, for large texts only
    std::vector<int> m_edgeTarget;
    std::vector<int> m_edgeNext;
    std::vector<char16_t> m_edgeChar;
};

// What ORVrule::RuleFind answers, for every lookup of one inference run over an unchanging
// variable list, without scanning the list per lookup: memoised by text, with a substring index
// of the names and one of the value texts, each built on first use.
class VarIndex
{
public:
    explicit VarIndex(const VarListType &vars);
    ~VarIndex();

    int find(const QString &text, FindMode mode);

private:
    const VarListType &m_vars;
    std::unique_ptr<SubstringIndex> m_names;
    std::unique_ptr<SubstringIndex> m_values;
    QHash<QString, int> m_nameCache;
    QHash<QString, int> m_valueCache;
};

} // namespace orvik
