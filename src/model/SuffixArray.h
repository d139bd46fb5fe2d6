// SPDX-License-Identifier: MIT
#pragma once

#include <QStringView>
#include <QtGlobal>

#include <vector>

namespace orvik {

// The texts joined, each behind the other with a separator, and the sorted starts of the joined
// text's suffixes: the suffixes that begin with t lie next to each other, and the largest and
// smallest start among them tell the last and the first text holding t. About seven bytes per
// character once built, some more while it is.
class SuffixArray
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

} // namespace orvik
