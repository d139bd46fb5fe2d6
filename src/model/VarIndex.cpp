// SPDX-License-Identifier: MIT
#include "VarIndex.h"
#include "LookupAutomaton.h"
#include "SuffixArray.h"
#include "SuffixAutomaton.h"

#include <algorithm>
#include <limits>

namespace orvik {

namespace {

// Texts of fewer characters than this in all go into the automaton, which answers fastest; it then
// takes at most about 30 MB. Longer ones go into the suffix array, at a fifth of that per
// character.
constexpr size_t AutomatonUpTo = size_t(1) << 19;

} // namespace

SubstringIndex::SubstringIndex(const std::vector<QStringView> &texts, Structure structure)
{
    if (structure == Structure::BySize) {
        size_t total = 0;
        for (const QStringView t : texts)
            total += size_t(t.size());
        structure = total < AutomatonUpTo ? Structure::Automaton : Structure::SuffixArray;
    }
    if (structure == Structure::Automaton)
        m_automaton = std::make_unique<SuffixAutomaton>(texts);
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
    if (const LookupAutomaton<quint16> narrow(pending, most); narrow.fits()) {
        narrow.run(m_texts, found);
    } else if (const LookupAutomaton<quint32> wide(pending, most); wide.fits()) {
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
