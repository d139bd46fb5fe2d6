// SPDX-License-Identifier: MIT
#pragma once

#include <QStringView>
#include <QtGlobal>

#include <limits>
#include <vector>

namespace orvik {

// The texts looked up, as one deterministic automaton (the trie with the links of Aho and
// Corasick, every transition filled in): at each character of a text it stands for the longest
// of their prefixes that ends there. A state is a row of one table with a column per code unit
// the lookups use, so a character costs a lookup of its class and one of the table. States are
// numbered in 16 bits while there are few enough of them, which halves the table.
template<typename State>
class LookupAutomaton
{
public:
    static constexpr State Missing = std::numeric_limits<State>::max();

    // Builds nothing and fits() is false when the table would pass most entries or the states
    // the numbers.
    LookupAutomaton(const std::vector<QStringView> &queries, size_t most);

    bool fits() const { return m_fits; }

    // found[q] becomes the index of the last text holding query q, for the queries found.
    void run(const std::vector<QStringView> &texts, std::vector<int> &found) const;

private:
    // By code unit; the ones no lookup uses are class 0, which always leads back to the start.
    std::vector<quint16> m_class = std::vector<quint16>(0x10000, 0);
    size_t m_width = 1;
    std::vector<State> m_next; // state * m_width + class
    std::vector<State> m_report; // by state: the state of the longest query ending there
    std::vector<State> m_chain; // by state: the next state down its suffixes that reports
    std::vector<qint32> m_query; // by state: the query that ends there, or -1
    qsizetype m_shortest = 0;
    qsizetype m_queries = 0;
    bool m_fits = false;
};

// The two widths of state numbers that LastContaining tries, built in LookupAutomaton.cpp.
extern template class LookupAutomaton<quint16>;
extern template class LookupAutomaton<quint32>;

} // namespace orvik
