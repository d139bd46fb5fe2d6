// SPDX-License-Identifier: MIT
#include "LookupAutomaton.h"

#include <algorithm>
#include <array>

namespace orvik {

namespace {

// A state's missing transitions are its failure's; a loop the compiler turns into vector
// blends, since the rows never overlap.
template<typename State>
void fillFrom(State *__restrict row, const State *__restrict failRow, size_t width)
{
    constexpr State Missing = std::numeric_limits<State>::max();
    for (size_t cls = 0; cls < width; ++cls) {
        // Both read unconditionally, so the choice is a blend.
        const State own = row[cls];
        const State failure = failRow[cls];
        row[cls] = own == Missing ? failure : own;
    }
}

} // namespace

template<typename State>
LookupAutomaton<State>::LookupAutomaton(const std::vector<QStringView> &queries, size_t most)
    : m_queries(qsizetype(queries.size()))
{
    m_shortest = std::numeric_limits<qsizetype>::max();
    size_t mostStates = 1;
    for (const QStringView t : queries) {
        m_shortest = std::min(m_shortest, t.size());
        mostStates += size_t(t.size());
        for (const QChar ch : t) {
            quint16 &cls = m_class[ch.unicode()];
            if (cls == 0) {
                if (m_width == 0xFFFF)
                    return; // a table this wide could not fit anyway
                cls = quint16(m_width++);
            }
        }
    }
    const size_t width = m_width;

    // The trie first, Missing where it has no transition; each state keeps its children in a
    // list, to be found again without scanning its row. Lookups that come in the order of their
    // texts share their prefixes with the one before, so the rows they walk are still at hand.
    // There are at most as many states as characters in the lookups, and room for them all is
    // taken at once: the table then never moves while it grows, and the memory of the rows it
    // does not reach is never touched.
    mostStates = std::min({ mostStates, most / width + 1, size_t(Missing) });
    std::vector<State> firstChild(1, Missing);
    std::vector<State> nextSibling(1, Missing);
    std::vector<quint16> classOf(1, 0);
    m_next.reserve(mostStates * width);
    m_next.assign(width, Missing);
    m_query.assign(1, -1);
    for (size_t q = 0; q < queries.size(); ++q) {
        size_t state = 0;
        for (const QChar ch : queries[q]) {
            const quint16 cls = m_class[ch.unicode()];
            if (m_next[state * width + cls] == Missing) {
                const size_t child = m_query.size();
                if (child >= mostStates)
                    return;
                m_next[state * width + cls] = State(child);
                m_next.resize(m_next.size() + width, Missing);
                m_query.push_back(-1);
                nextSibling.push_back(firstChild[state]);
                firstChild[state] = State(child);
                firstChild.push_back(Missing);
                classOf.push_back(cls);
            }
            state = m_next[state * width + cls];
        }
        m_query[state] = qint32(q);
    }

    // Breadth first, so a state's failure (the longest proper suffix of its prefix that is a
    // state too) has its row complete before the state needs it: the children's failures are
    // found in it, and the state's missing transitions are copied from it.
    const size_t states = m_query.size();
    std::vector<State> fail(states, 0);
    m_report.assign(states, Missing);
    m_chain.assign(states, Missing);
    std::vector<State> order;
    order.reserve(states);
    order.push_back(0);
    for (size_t k = 0; k < order.size(); ++k) {
        const size_t state = order[k];
        const State *failRow = m_next.data() + size_t(fail[state]) * width;
        for (State child = firstChild[state]; child != Missing; child = nextSibling[child]) {
            const State link = state == 0 ? State(0) : failRow[classOf[child]];
            fail[child] = link;
            m_chain[child] = m_report[link];
            m_report[child] = m_query[child] >= 0 ? child : m_report[link];
            order.push_back(child);
        }
        State *row = m_next.data() + state * width;
        if (state == 0) {
            for (size_t cls = 0; cls < width; ++cls)
                row[cls] = row[cls] == Missing ? State(0) : row[cls];
        } else {
            fillFrom(row, failRow, width);
        }
    }
    m_fits = true;
}

template<typename State>
void LookupAutomaton<State>::run(const std::vector<QStringView> &texts,
                                 std::vector<int> &found) const
{
    // From the last text back, so the first text to hold a query is the answer. Once a query
    // is found, so is every query that is a suffix of it (they were marked with it, on the same
    // chain), so marking stops at the first state already found. Only a text longer than a
    // query can matter: one as long that holds it is equal to it, and the last such text is
    // known already.
    std::vector<bool> done(m_query.size());
    qsizetype left = m_queries;
    const State *next = m_next.data();
    const State *report = m_report.data();
    const quint16 *classes = m_class.data();
    const size_t width = m_width;
    const auto mark = [&](State first, int text) {
        for (State x = first; x != Missing && !done[x]; x = m_chain[x]) {
            done[x] = true;
            found[size_t(m_query[x])] = text;
            --left;
        }
    };
    // Four texts walk side by side as far as the shortest goes, so that waiting for one's next
    // row overlaps with the others'. What they report, rarely, is marked afterwards, the later
    // text first; each then walks on alone.
    constexpr int Lanes = 4;
    std::array<std::vector<State>, Lanes> reports;
    size_t t = texts.size();
    while (t > 0 && left > 0) {
        std::array<const char16_t *, Lanes> at {};
        std::array<qsizetype, Lanes> length {};
        std::array<int, Lanes> index {};
        int used = 0;
        while (used < Lanes && t > 0) {
            const QStringView text = texts[--t];
            if (text.size() <= m_shortest)
                continue;
            at[size_t(used)] = text.utf16();
            length[size_t(used)] = text.size();
            index[size_t(used)] = int(t);
            reports[size_t(used)].clear();
            ++used;
        }
        std::array<size_t, Lanes> state {};
        qsizetype common = 0;
        if (used == Lanes) {
            common = std::min({ length[0], length[1], length[2], length[3] });
            for (qsizetype k = 0; k < common; ++k) {
                for (size_t l = 0; l < size_t(Lanes); ++l) {
                    state[l] = next[state[l] * width + classes[at[l][k]]];
                    if (report[state[l]] != Missing)
                        reports[l].push_back(report[state[l]]);
                }
            }
        }
        for (size_t l = 0; l < size_t(used); ++l) {
            size_t s = state[l];
            for (qsizetype k = common; k < length[l]; ++k) {
                s = next[s * width + classes[at[l][k]]];
                if (report[s] != Missing)
                    reports[l].push_back(report[s]);
            }
        }
        for (size_t l = 0; l < size_t(used); ++l) {
            for (const State first : reports[l])
                mark(first, index[l]);
        }
    }
}

template class LookupAutomaton<quint16>;
template class LookupAutomaton<quint32>;

} // namespace orvik
