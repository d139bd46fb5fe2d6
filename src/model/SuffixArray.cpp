// SPDX-License-Identifier: MIT
#include "SuffixArray.h"

#include <QVarLengthArray>

#include <algorithm>
#include <limits>

namespace orvik {

namespace {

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

SuffixArray::SuffixArray(const std::vector<QStringView> &texts)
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

quint32 SuffixArray::rankOf(char16_t c) const
{
    if (!m_rank.empty())
        return m_rank[c];
    const auto found = std::lower_bound(m_used.begin(), m_used.end(), c);
    return found != m_used.end() && *found == c ? FirstRank + quint32(found - m_used.begin()) : 0;
}

template<typename Symbol>
void SuffixArray::join(const std::vector<QStringView> &texts, std::vector<Symbol> &symbols,
                       size_t total)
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
SuffixArray::Range SuffixArray::suffixesStartingWith(const std::vector<Symbol> &symbols,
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

qint32 SuffixArray::extreme(Range range, bool largest) const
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

int SuffixArray::textAt(qint32 position) const
{
    return int(std::upper_bound(m_starts.begin(), m_starts.end(), position) - m_starts.begin()) - 1;
}

int SuffixArray::lastContaining(QStringView t) const
{
    if (t.isEmpty())
        return m_lastNonEmpty;
    const Range range
        = m_narrow.empty() ? suffixesStartingWith(m_wide, t) : suffixesStartingWith(m_narrow, t);
    return range.begin == range.end ? -1 : textAt(extreme(range, true));
}

int SuffixArray::firstContaining(QStringView t) const
{
    if (t.isEmpty())
        return m_firstNonEmpty;
    const Range range
        = m_narrow.empty() ? suffixesStartingWith(m_wide, t) : suffixesStartingWith(m_narrow, t);
    return range.begin == range.end ? -1 : textAt(extreme(range, false));
}

} // namespace orvik
