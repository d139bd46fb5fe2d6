// SPDX-License-Identifier: MIT
#pragma once

#include "ES.h"
#include "TextTable.h"

#include <QHash>
#include <QString>
#include <QStringView>

#include <memory>
#include <vector>

// The lookups by containment that RuleFind answers, without a scan of the list per lookup. This
// file chooses and memoises; the structures behind it have files of their own: SuffixAutomaton
// and SuffixArray index the texts, LookupAutomaton is an automaton of the lookups themselves.

namespace orvik {

class SuffixArray;
class SuffixAutomaton;

// Answers "which is the last (or the first) of these texts that contains t?". Texts of up to
// half a million characters in all go into a suffix automaton, which answers in time linear in
// t; longer ones into a suffix array, which answers in about |t| log n and takes far less
// memory (some seven bytes per character instead of fifty or more), so that a knowledge base
// with one very long name costs a small multiple of its file.
class SubstringIndex
{
public:
    enum class Structure {
        BySize, // the automaton for short texts, the suffix array for long ones
        Automaton,
        SuffixArray,
    };

    explicit SubstringIndex(const std::vector<QStringView> &texts,
                            Structure structure = Structure::BySize);
    ~SubstringIndex();
    SubstringIndex(const SubstringIndex &) = delete;
    SubstringIndex &operator=(const SubstringIndex &) = delete;

    // Index of the last text containing t, or -1. An empty t is contained in every non-empty text.
    int lastContaining(QStringView t) const;
    // Index of the first text containing t, or -1.
    int firstContaining(QStringView t) const;

private:
    std::unique_ptr<SuffixAutomaton> m_automaton;
    std::unique_ptr<SuffixArray> m_suffixArray;
};

// "Which is the last of these texts that contains t?" for many texts t at once, as one inference
// run asks it, at a cost that follows the lookups rather than the texts. The lookups are
// gathered first; then one pass over the texts finds, through a hash of the lookups, the last
// text equal to each. That answers every lookup with no longer text behind its last equal one,
// and the empty one. The others are found together: an automaton of those lookups alone runs
// over the texts from the last one back, and stops as soon as each has been found.
class LastContaining
{
public:
    static constexpr int None = -1;

    // The texts must outlive this. automatonLimit caps the automaton's table (in entries);
    // beyond it, or when it is 0, an index of the texts answers instead. -1: a cap that follows
    // the texts' length. expected: about how many lookups will come.
    explicit LastContaining(std::vector<QStringView> texts, qsizetype automatonLimit = -1,
                            qsizetype expected = 0);
    ~LastContaining();
    LastContaining(const LastContaining &) = delete;
    LastContaining &operator=(const LastContaining &) = delete;

    // Asks for t, which must stay valid until resolve returns; the number returned names the
    // lookup in answer().
    int add(QStringView t);
    // Finds every lookup added.
    void resolve();
    // Index of the last text containing the lookup's t, or None; valid once resolved.
    int answer(int lookup) const
    {
        const int query = m_lookups[size_t(lookup)];
        return query < 0 ? m_lastNonEmpty : m_answers[size_t(query)];
    }

    // How many distinct lookups were left to the automaton: for tests and benchmarks.
    qsizetype searched() const { return m_searched; }

private:
    std::vector<QStringView> m_texts;
    qsizetype m_automatonLimit;
    TextTable m_queries; // the distinct non-empty lookups
    std::vector<int> m_lookups; // by lookup: its number in m_queries, or -1 for the empty text
    std::vector<int> m_answers; // by query, once resolved
    int m_lastNonEmpty = None;
    qsizetype m_searched = 0;
};

// What ORVrule::RuleFind answers, for every lookup of one inference run over an unchanging
// variable list, without scanning the list per lookup: memoised by text, with a substring index
// of the names and one of the value texts, each built on first use.
class VarIndex
{
public:
    explicit VarIndex(const VarListType &vars,
                      SubstringIndex::Structure structure = SubstringIndex::Structure::BySize);
    ~VarIndex();

    int find(const QString &text, FindMode mode);

    // The indexes find uses, built on first use: of the names (text k - 1 is the name of the
    // variable at position k) and of the values (text 3(k-1) + s-1 is slot s of position k).
    const SubstringIndex &names();
    const SubstringIndex &values();

private:
    const VarListType &m_vars;
    SubstringIndex::Structure m_structure;
    std::unique_ptr<SubstringIndex> m_names;
    std::unique_ptr<SubstringIndex> m_values;
    QHash<QString, int> m_nameCache;
    QHash<QString, int> m_valueCache;
};

} // namespace orvik
