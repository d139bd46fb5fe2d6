// SPDX-License-Identifier: MIT
#include "VarIndex.h"

#include <QVarLengthArray>

#include <algorithm>
#include <limits>

namespace orvik {

namespace {

// Texts of fewer characters than this in all go into the automaton, which answers fastest; it then
// takes at most about 30 MB. Longer ones go into the suffix array, at a fifth of that per
// character.
constexpr size_t AutomatonUpTo = size_t(1) << 19;

// Sorts the suffixes of s[0, n) into sa by induced sorting (Nong, Zhang and Chan): linear time,
// and besides s and sa only a bit per symbol and the buckets. s's symbols lie in
// [0, alphabet), and s[n - 1] is a 0 that occurs nowhere else.
template<typename Symbol>
class SuffixSorter
{
public:
    SuffixSorter(const Symbol *s, qint32 *sa, qint32 n, qint32 alphabet)
        : m_s(s)
        , m_sa(sa)
        , m_n(n)
        , m_smaller(static_cast<size_t>(n))
        , m_bucket(static_cast<size_t>(alphabet))
    {
        // A suffix is S-type when it is smaller than the one behind it; the last one is.
        m_smaller[size_t(n) - 1] = true;
        for (qint32 i = n - 2; i >= 0; --i) {
            m_smaller[size_t(i)]
                = s[i] < s[i + 1] || (s[i] == s[i + 1] && m_smaller[size_t(i) + 1]);
        }
    }

    void sort()
    {
        // The leftmost S-type positions at the ends of their buckets sort every substring that
        // runs from one of them to the next.
        buckets(true);
        std::fill(m_sa, m_sa + m_n, -1);
        for (qint32 i = 1; i < m_n; ++i) {
            if (leftmost(i))
                m_sa[--m_bucket[size_t(m_s[i])]] = i;
        }
        induce();

        const auto [count, names] = nameSubstrings();

        // The names in text order make a string of at most half the length, whose sorted
        // suffixes give the order of the leftmost S-type suffixes.
        qint32 *reducedSa = m_sa;
        qint32 *reduced = m_sa + m_n - count;
        if (names < count) {
            SuffixSorter<qint32>(reduced, reducedSa, count, names).sort();
        } else {
            for (qint32 i = 0; i < count; ++i)
                reducedSa[reduced[i]] = i;
        }

        // Those suffixes in their order at the ends of their buckets sort all the others.
        buckets(true);
        for (qint32 i = 1, j = 0; i < m_n; ++i) {
            if (leftmost(i))
                reduced[j++] = i;
        }
        for (qint32 i = 0; i < count; ++i)
            reducedSa[i] = reduced[reducedSa[i]];
        std::fill(m_sa + count, m_sa + m_n, -1);
        for (qint32 i = count - 1; i >= 0; --i) {
            const qint32 j = m_sa[i];
            m_sa[i] = -1;
            m_sa[--m_bucket[size_t(m_s[j])]] = j;
        }
        induce();
    }

private:
    bool leftmost(qint32 i) const
    {
        return i > 0 && m_smaller[size_t(i)] && !m_smaller[size_t(i) - 1];
    }

    // Each symbol's bucket: where it begins, or where it ends.
    void buckets(bool ends)
    {
        std::fill(m_bucket.begin(), m_bucket.end(), 0);
        for (qint32 i = 0; i < m_n; ++i)
            ++m_bucket[size_t(m_s[i])];
        qint32 sum = 0;
        for (qint32 &b : m_bucket) {
            sum += b;
            b = ends ? sum : sum - b;
        }
    }

    // From the suffixes in place, the L-type ones from the left and the S-type from the right.
    void induce()
    {
        buckets(false);
        for (qint32 i = 0; i < m_n; ++i) {
            const qint32 j = m_sa[i] - 1;
            if (j >= 0 && !m_smaller[size_t(j)])
                m_sa[m_bucket[size_t(m_s[j])]++] = j;
        }
        buckets(true);
        for (qint32 i = m_n - 1; i >= 0; --i) {
            const qint32 j = m_sa[i] - 1;
            if (j >= 0 && m_smaller[size_t(j)])
                m_sa[--m_bucket[size_t(m_s[j])]] = j;
        }
    }

    // Whether the substrings from the leftmost S-type positions a and b to the next such
    // position are the same.
    bool sameSubstring(qint32 a, qint32 b) const
    {
        for (qint32 d = 0;; ++d) {
            if (m_s[a + d] != m_s[b + d]
                || m_smaller[size_t(a) + size_t(d)] != m_smaller[size_t(b) + size_t(d)])
                return false;
            if (d > 0 && (leftmost(a + d) || leftmost(b + d)))
                return true;
        }
    }

    // Gathers the sorted leftmost S-type substrings at the front and names them in that order,
    // equal ones alike; the names go to the back of sa in text order. Gives how many there are
    // and how many names.
    std::pair<qint32, qint32> nameSubstrings()
    {
        qint32 count = 0;
        for (qint32 i = 0; i < m_n; ++i) {
            if (leftmost(m_sa[i]))
                m_sa[count++] = m_sa[i];
        }
        std::fill(m_sa + count, m_sa + m_n, -1);
        qint32 names = 0;
        qint32 previous = -1;
        for (qint32 i = 0; i < count; ++i) {
            const qint32 position = m_sa[i];
            // The sentinel comes first and is like no other, so no comparison runs past it.
            if (previous < 0 || !sameSubstring(position, previous)) {
                ++names;
                previous = position;
            }
            m_sa[count + position / 2] = names - 1;
        }
        for (qint32 i = m_n - 1, j = m_n - 1; i >= count; --i) {
            if (m_sa[i] >= 0)
                m_sa[j--] = m_sa[i];
        }
        return { count, names };
    }

    const Symbol *m_s;
    qint32 *m_sa;
    qint32 m_n;
    std::vector<bool> m_smaller;
    std::vector<qint32> m_bucket;
};

template<typename Symbol>
void SortSuffixes(const Symbol *s, qint32 *sa, qint32 n, qint32 alphabet)
{
    if (n == 1) {
        sa[0] = 0;
        return;
    }
    SuffixSorter<Symbol>(s, sa, n, alphabet).sort();
}

// Suffix starts per block of the suffix array whose largest and smallest are kept.
constexpr qsizetype BlockSize = 256;

// From this many characters on, the ranks of the code units are kept in a table of all of them.
constexpr size_t RankTableFrom = 1 << 16;

constexpr quint32 Sentinel = 0;
constexpr quint32 Separator = 1;
constexpr quint32 FirstRank = 2;

} // namespace

// A generalised suffix automaton over all the texts, each state keeping the last and the first
// text that holds one of its substrings: answers in time linear in t, at about 55 bytes per
// character of the texts.
class SubstringIndex::Automaton
{
public:
    explicit Automaton(const std::vector<QStringView> &texts);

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

// The texts joined, each behind the other with a separator, and the sorted starts of the joined
// text's suffixes: the suffixes that begin with t lie next to each other, and the largest and
// smallest start among them tell the last and the first text holding t. About seven bytes per
// character once built, some more while it is.
class SubstringIndex::SuffixArray
{
public:
    explicit SuffixArray(const std::vector<QStringView> &texts);

    int lastContaining(QStringView t) const;
    int firstContaining(QStringView t) const;

private:
    struct Range
    {
        qsizetype begin = 0; // into m_suffixes
        qsizetype end = 0;
    };

    quint32 rankOf(char16_t c) const; // 0 for a code unit no text holds
    template<typename Symbol>
    void join(const std::vector<QStringView> &texts, std::vector<Symbol> &symbols, size_t total);
    template<typename Symbol>
    Range suffixesStartingWith(const std::vector<Symbol> &symbols, QStringView t) const;
    qint32 extreme(Range range, bool largest) const;
    int textAt(qint32 position) const;

    // The texts joined, each followed by a separator (1) and the whole by a 0, every code unit
    // mapped to its rank among those in use, counted from 2: in 16 bits unless the texts use
    // more than 65534 different code units.
    std::vector<quint16> m_narrow;
    std::vector<quint32> m_wide;
    // The ranks by code unit for long texts; for short ones, the code units in use, sorted.
    std::vector<quint32> m_rank;
    std::vector<char16_t> m_used;
    std::vector<qint32> m_suffixes; // the start of each suffix of m_symbols, in sorted order
    std::vector<qint32> m_starts; // where each text begins in m_symbols
    // Level k, entry b: the largest (smallest) suffix start in blocks b to b + 2^k - 1.
    std::vector<std::vector<qint32>> m_largest;
    std::vector<std::vector<qint32>> m_smallest;
    int m_firstNonEmpty = -1;
    int m_lastNonEmpty = -1;
};

SubstringIndex::SubstringIndex(const std::vector<QStringView> &texts, Structure structure)
{
    if (structure == Structure::BySize) {
        size_t total = 0;
        for (const QStringView t : texts)
            total += size_t(t.size());
        structure = total < AutomatonUpTo ? Structure::Automaton : Structure::SuffixArray;
    }
    if (structure == Structure::Automaton)
        m_automaton = std::make_unique<Automaton>(texts);
    else
        m_suffixArray = std::make_unique<SuffixArray>(texts);
}

SubstringIndex::~SubstringIndex() = default;

int SubstringIndex::lastContaining(QStringView t) const
{
    return m_automaton ? m_automaton->lastContaining(t) : m_suffixArray->lastContaining(t);
}

int SubstringIndex::firstContaining(QStringView t) const
{
    return m_automaton ? m_automaton->firstContaining(t) : m_suffixArray->firstContaining(t);
}

SubstringIndex::Automaton::Automaton(const std::vector<QStringView> &texts)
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

int SubstringIndex::Automaton::transition(int state, char16_t c) const
{
    if (state == 0 && !m_rootEdges.empty())
        return m_rootEdges[c];
    for (int e = m_states[size_t(state)].firstEdge; e != -1; e = m_edgeNext[size_t(e)]) {
        if (m_edgeChar[size_t(e)] == c)
            return m_edgeTarget[size_t(e)];
    }
    return -1;
}

void SubstringIndex::Automaton::addEdge(int state, char16_t c, int target)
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

void SubstringIndex::Automaton::redirect(int state, char16_t c, int target)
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

int SubstringIndex::Automaton::newState(int len, int link)
{
    m_states.push_back(State { len, link, -1, -1, -1 });
    return int(m_states.size() - 1);
}

int SubstringIndex::Automaton::cloneState(int q, int len)
{
    const int clone = newState(len, m_states[size_t(q)].link);
    m_states[size_t(clone)].first = m_states[size_t(q)].first;
    for (int e = m_states[size_t(q)].firstEdge; e != -1; e = m_edgeNext[size_t(e)])
        addEdge(clone, m_edgeChar[size_t(e)], m_edgeTarget[size_t(e)]);
    m_states[size_t(q)].link = clone;
    return clone;
}

int SubstringIndex::Automaton::extend(int last, char16_t c)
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

int SubstringIndex::Automaton::stateOf(QStringView t) const
{
    int s = 0;
    for (QChar c : t) {
        s = transition(s, c.unicode());
        if (s == -1)
            return -1;
    }
    return s;
}

int SubstringIndex::Automaton::lastContaining(QStringView t) const
{
    const int s = stateOf(t);
    return s < 0 ? -1 : m_states[size_t(s)].last;
}

int SubstringIndex::Automaton::firstContaining(QStringView t) const
{
    // The root stands for the empty text, which every text reaches; only a non-empty one holds it.
    if (t.isEmpty())
        return m_firstNonEmpty;
    const int s = stateOf(t);
    return s < 0 ? -1 : m_states[size_t(s)].first;
}

SubstringIndex::SuffixArray::SuffixArray(const std::vector<QStringView> &texts)
{
    size_t total = texts.size() + 1;
    for (size_t i = 0; i < texts.size(); ++i) {
        total += size_t(texts[i].size());
        if (!texts[i].isEmpty()) {
            if (m_firstNonEmpty < 0)
                m_firstNonEmpty = int(i);
            m_lastNonEmpty = int(i);
        }
    }

    // Only the code units in use take a symbol, so the buckets stay small. Short texts list
    // them; long ones pay for a table of every code unit.
    quint32 next = FirstRank;
    if (total >= RankTableFrom) {
        m_rank.assign(0x10000, 0);
        for (const QStringView t : texts) {
            for (const QChar c : t)
                m_rank[c.unicode()] = 1;
        }
        for (quint32 &rank : m_rank) {
            if (rank != 0)
                rank = next++;
        }
    } else {
        for (const QStringView t : texts) {
            for (const QChar c : t)
                m_used.push_back(c.unicode());
        }
        std::sort(m_used.begin(), m_used.end());
        m_used.erase(std::unique(m_used.begin(), m_used.end()), m_used.end());
        next += quint32(m_used.size());
    }

    // The file's size limit keeps every position well inside 32 bits.
    Q_ASSERT(total < size_t(std::numeric_limits<qint32>::max()));
    if (next <= 0x10000)
        join(texts, m_narrow, total);
    else
        join(texts, m_wide, total);
    const auto n = qint32(total);
    m_suffixes.resize(size_t(n));
    if (!m_narrow.empty())
        SortSuffixes(m_narrow.data(), m_suffixes.data(), n, qint32(next));
    else
        SortSuffixes(m_wide.data(), m_suffixes.data(), n, qint32(next));

    const qsizetype blocks = (n + BlockSize - 1) / BlockSize;
    m_largest.emplace_back(size_t(blocks));
    m_smallest.emplace_back(size_t(blocks));
    for (qsizetype b = 0; b < blocks; ++b) {
        const auto first = m_suffixes.begin() + b * BlockSize;
        const auto last = m_suffixes.begin() + std::min<qsizetype>(n, (b + 1) * BlockSize);
        const auto [low, high] = std::minmax_element(first, last);
        m_largest[0][size_t(b)] = *high;
        m_smallest[0][size_t(b)] = *low;
    }
    for (qsizetype width = 1; 2 * width <= blocks; width *= 2) {
        const std::vector<qint32> &largest = m_largest.back();
        const std::vector<qint32> &smallest = m_smallest.back();
        std::vector<qint32> wider(size_t(blocks - 2 * width + 1));
        std::vector<qint32> widerSmallest(wider.size());
        for (size_t b = 0; b < wider.size(); ++b) {
            wider[b] = std::max(largest[b], largest[b + size_t(width)]);
            widerSmallest[b] = std::min(smallest[b], smallest[b + size_t(width)]);
        }
        m_largest.push_back(std::move(wider));
        m_smallest.push_back(std::move(widerSmallest));
    }
}

quint32 SubstringIndex::SuffixArray::rankOf(char16_t c) const
{
    if (!m_rank.empty())
        return m_rank[c];
    const auto found = std::lower_bound(m_used.begin(), m_used.end(), c);
    return found != m_used.end() && *found == c ? FirstRank + quint32(found - m_used.begin()) : 0;
}

template<typename Symbol>
void SubstringIndex::SuffixArray::join(const std::vector<QStringView> &texts,
                                       std::vector<Symbol> &symbols, size_t total)
{
    symbols.reserve(total);
    m_starts.reserve(texts.size());
    for (const QStringView t : texts) {
        m_starts.push_back(qint32(symbols.size()));
        for (const QChar c : t)
            symbols.push_back(Symbol(rankOf(c.unicode())));
        symbols.push_back(Symbol(Separator));
    }
    symbols.push_back(Symbol(Sentinel));
}

template<typename Symbol>
SubstringIndex::SuffixArray::Range
SubstringIndex::SuffixArray::suffixesStartingWith(const std::vector<Symbol> &symbols,
                                                  QStringView t) const
{
    QVarLengthArray<quint32, 128> wanted;
    wanted.reserve(t.size());
    for (const QChar c : t) {
        const quint32 rank = rankOf(c.unicode());
        if (rank == 0)
            return {};
        wanted.push_back(rank);
    }
    // Compares the suffix at position with t over t's length: the joined texts end in a 0,
    // smaller than any symbol of t, so a comparison never runs past the end.
    const auto compare = [&](qint32 position) {
        const Symbol *at = symbols.data() + position;
        for (qsizetype k = 0; k < wanted.size(); ++k) {
            if (at[k] != wanted[k])
                return at[k] < wanted[k] ? -1 : 1;
        }
        return 0;
    };
    const auto begin = std::partition_point(m_suffixes.begin(), m_suffixes.end(),
                                            [&](qint32 p) { return compare(p) < 0; });
    const auto end
        = std::partition_point(begin, m_suffixes.end(), [&](qint32 p) { return compare(p) == 0; });
    return { begin - m_suffixes.begin(), end - m_suffixes.begin() };
}

qint32 SubstringIndex::SuffixArray::extreme(Range range, bool largest) const
{
    const auto better
        = [largest](qint32 a, qint32 b) { return largest ? std::max(a, b) : std::min(a, b); };
    qint32 found = m_suffixes[size_t(range.begin)];
    const auto scan = [&](qsizetype from, qsizetype to) {
        for (qsizetype i = from; i < to; ++i)
            found = better(found, m_suffixes[size_t(i)]);
    };
    const qsizetype firstBlock = range.begin / BlockSize;
    const qsizetype lastBlock = (range.end - 1) / BlockSize;
    if (firstBlock == lastBlock) {
        scan(range.begin, range.end);
        return found;
    }
    scan(range.begin, (firstBlock + 1) * BlockSize);
    scan(lastBlock * BlockSize, range.end);
    // The whole blocks between, as two overlapping runs of a power of two.
    const qsizetype from = firstBlock + 1;
    const qsizetype blocks = lastBlock - from;
    if (blocks > 0) {
        int level = 0;
        while ((qsizetype(2) << level) <= blocks)
            ++level;
        const std::vector<qint32> &table
            = largest ? m_largest[size_t(level)] : m_smallest[size_t(level)];
        found = better(found, table[size_t(from)]);
        found = better(found, table[size_t(lastBlock - (qsizetype(1) << level))]);
    }
    return found;
}

int SubstringIndex::SuffixArray::textAt(qint32 position) const
{
    return int(std::upper_bound(m_starts.begin(), m_starts.end(), position) - m_starts.begin()) - 1;
}

int SubstringIndex::SuffixArray::lastContaining(QStringView t) const
{
    if (t.isEmpty())
        return m_lastNonEmpty;
    const Range range
        = m_narrow.empty() ? suffixesStartingWith(m_wide, t) : suffixesStartingWith(m_narrow, t);
    return range.begin == range.end ? -1 : textAt(extreme(range, true));
}

int SubstringIndex::SuffixArray::firstContaining(QStringView t) const
{
    if (t.isEmpty())
        return m_firstNonEmpty;
    const Range range
        = m_narrow.empty() ? suffixesStartingWith(m_wide, t) : suffixesStartingWith(m_narrow, t);
    return range.begin == range.end ? -1 : textAt(extreme(range, false));
}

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

// The texts looked up, as one deterministic automaton (the trie with the links of Aho and
// Corasick, every transition filled in): at each character of a text it stands for the longest
// of their prefixes that ends there. A state is a row of one table with a column per code unit
// the lookups use, so a character costs a lookup of its class and one of the table. States are
// numbered in 16 bits while there are few enough of them, which halves the table.
template<typename State>
class LastContainingAutomaton
{
public:
    static constexpr State Missing = std::numeric_limits<State>::max();

    // Builds nothing and fits() is false when the table would pass most entries or the states
    // the numbers.
    LastContainingAutomaton(const std::vector<QStringView> &queries, size_t most);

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

template<typename State>
LastContainingAutomaton<State>::LastContainingAutomaton(const std::vector<QStringView> &queries,
                                                        size_t most)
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
void LastContainingAutomaton<State>::run(const std::vector<QStringView> &texts,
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

LastContaining::LastContaining(std::vector<QStringView> texts, qsizetype automatonLimit,
                               qsizetype expected)
    : m_texts(std::move(texts))
    , m_automatonLimit(automatonLimit)
    , m_queries(expected)
{
    m_lookups.reserve(size_t(expected));
}

LastContaining::~LastContaining() = default;

int LastContaining::add(QStringView t)
{
    // An empty t is in every non-empty text, and needs no search.
    m_lookups.push_back(t.isEmpty() ? -1 : m_queries.insert(t));
    return int(m_lookups.size() - 1);
}

void LastContaining::resolve()
{
    const auto queries = size_t(m_queries.size());
    m_answers.assign(queries, None);
    qsizetype shortest = std::numeric_limits<qsizetype>::max();
    qsizetype longest = 0;
    for (int q = 0; q < int(queries); ++q) {
        shortest = std::min(shortest, m_queries.text(q).size());
        longest = std::max(longest, m_queries.text(q).size());
    }

    // The last text equal to each lookup, in one pass over the texts in their order.
    const size_t n = m_texts.size();
    std::vector<int> longestFrom(n + 1, 0); // [i]: the longest text from index i on
    for (size_t i = 0; i < n; ++i) {
        const QStringView t = m_texts[i];
        if (t.isEmpty())
            continue;
        m_lastNonEmpty = int(i);
        if (t.size() >= shortest && t.size() <= longest) {
            if (const int q = m_queries.find(t); q != TextTable::None)
                m_answers[size_t(q)] = int(i);
        }
    }
    for (size_t i = n; i-- > 0;)
        longestFrom[i] = std::max<int>(longestFrom[i + 1], int(m_texts[i].size()));

    // Behind the last text equal to a lookup only a longer text can hold it. The ones left go
    // to the automaton in the order of their last equal texts, those with none behind.
    std::vector<int> equalAt(n, -1);
    std::vector<QStringView> pending;
    std::vector<int> pendingQuery;
    for (int q = 0; q < int(queries); ++q) {
        const int last = m_answers[size_t(q)];
        if (longestFrom[size_t(last) + 1] <= m_queries.text(q).size())
            continue;
        if (last >= 0)
            equalAt[size_t(last)] = q;
        else
            pendingQuery.push_back(q);
    }
    const size_t unequal = pendingQuery.size();
    for (size_t i = 0; i < n; ++i) {
        if (equalAt[i] >= 0)
            pendingQuery.push_back(equalAt[i]);
    }
    std::rotate(pendingQuery.begin(), pendingQuery.begin() + qsizetype(unequal),
                pendingQuery.end());
    // One copy of them side by side, read twice while the automaton is built, instead of the
    // conditions they lie in.
    size_t pendingLength = 0;
    for (const int q : pendingQuery)
        pendingLength += size_t(m_queries.text(q).size());
    std::vector<char16_t> pendingChars;
    pendingChars.reserve(pendingLength);
    for (const int q : pendingQuery) {
        const QStringView t = m_queries.text(q);
        pending.emplace_back(pendingChars.data() + pendingChars.size(), t.size());
        pendingChars.insert(pendingChars.end(), t.utf16(), t.utf16() + t.size());
    }
    m_searched = qsizetype(pending.size());
    if (pending.empty()) {
        m_queries = TextTable();
        return;
    }

    // The automaton of the lookups is the cheaper, unless they are long or use many different
    // code units; then an index of the texts, whose size follows the file, answers them.
    std::vector<int> found(pending.size(), None);
    auto most = size_t(m_automatonLimit);
    if (m_automatonLimit < 0) {
        size_t textLength = 0;
        for (const QStringView t : m_texts)
            textLength += size_t(t.size());
        most = std::max<size_t>(size_t(1) << 20, 4 * textLength);
    }
    if (const LastContainingAutomaton<quint16> narrow(pending, most); narrow.fits()) {
        narrow.run(m_texts, found);
    } else if (const LastContainingAutomaton<quint32> wide(pending, most); wide.fits()) {
        wide.run(m_texts, found);
    } else {
        const SubstringIndex index(m_texts);
        for (size_t k = 0; k < pending.size(); ++k)
            found[k] = index.lastContaining(pending[k]);
    }
    // The last equal text holds the lookup too, and a longer one behind it wins.
    for (size_t k = 0; k < pending.size(); ++k) {
        int &answer = m_answers[size_t(pendingQuery[k])];
        answer = std::max(answer, found[k]);
    }
    // Only the answers are asked for from here on.
    m_queries = TextTable();
}

VarIndex::VarIndex(const VarListType &vars, SubstringIndex::Structure structure)
    : m_vars(vars)
    , m_structure(structure)
{ }

VarIndex::~VarIndex() = default;

const SubstringIndex &VarIndex::names()
{
    if (!m_names) {
        // The lookup, like the answers table, covers the first 10000 variables.
        const qsizetype n = std::min<qsizetype>(m_vars.count(), AnswerTable::Size);
        std::vector<QStringView> names;
        names.reserve(size_t(n));
        for (qsizetype k = 1; k <= n; ++k)
            names.emplace_back(m_vars.at(k).VarName());
        m_names = std::make_unique<SubstringIndex>(names, m_structure);
    }
    return *m_names;
}

const SubstringIndex &VarIndex::values()
{
    if (!m_values) {
        // Slot s of the variable at position k is text 3(k-1) + s-1, so "last" orders the slots
        // by position first and then var1, var2, var3, as the scan does.
        const qsizetype n = std::min<qsizetype>(m_vars.count(), AnswerTable::Size);
        std::vector<QStringView> values;
        values.reserve(size_t(3 * n));
        for (qsizetype k = 1; k <= n; ++k) {
            for (int slot = 1; slot <= 3; ++slot)
                values.emplace_back(m_vars.at(k).value(slot));
        }
        m_values = std::make_unique<SubstringIndex>(values, m_structure);
    }
    return *m_values;
}

int VarIndex::find(const QString &text, FindMode mode)
{
    if (mode == FindMode::VarByName) {
        if (const auto it = m_nameCache.constFind(text); it != m_nameCache.cend())
            return *it;
        const int result = names().lastContaining(text) + 1; // position, 0 for none
        m_nameCache.insert(text, result);
        return result;
    }

    if (const auto it = m_valueCache.constFind(text); it != m_valueCache.cend())
        return *it;
    const int last = values().lastContaining(text);
    const int result = last < 0 ? 0 : last % 3 + 1;
    m_valueCache.insert(text, result);
    return result;
}

} // namespace orvik
