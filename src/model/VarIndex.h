// SPDX-License-Identifier: MIT
#pragma once

#include "ES.h"
#include "TextTable.h"

#include <QHash>
#include <QString>
#include <QStringView>

#include <memory>
#include <vector>

namespace orvik {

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
    class Automaton;
    class SuffixArray;
    std::unique_ptr<Automaton> m_automaton;
    std::unique_ptr<SuffixArray> m_suffixArray;
};

// "Which is the last of these texts that contains t?" for many texts t at once, as one inference
// run asks it, at a cost that follows the lookups rather than the texts. A t that is one of the
// texts whole, with no longer text behind the last such one, is answered at once from a hash
// of the texts; so is the empty t. The others are found together: an automaton of those texts
// alone runs over the texts from the last one back, and stops as soon as each has been found.
class LastContaining
{
public:
    static constexpr int None = -1;

    // The texts must outlive this, and so must each text handed to add until resolve returns.
    explicit LastContaining(std::vector<QStringView> texts);
    ~LastContaining();
    LastContaining(const LastContaining &) = delete;
    LastContaining &operator=(const LastContaining &) = delete;

    // Asks for t; the number returned names the lookup in answer().
    int add(QStringView t);
    // Finds what add could not answer at once.
    void resolve();
    // Index of the last text containing the lookup's t, or None; valid once resolved.
    int answer(int lookup) const { return m_answers[size_t(lookup)]; }

    // How many distinct lookups were left to the automaton: for tests and benchmarks.
    qsizetype searched() const { return m_searched; }

private:
    class Automaton;

    std::vector<QStringView> m_texts;
    std::unique_ptr<TextTable> m_whole; // the distinct non-empty texts
    std::vector<int> m_lastWhole; // per entry of m_whole: the last index holding that text
    std::vector<int> m_longestFrom; // [i]: the longest text from index i on; 0 past the end
    int m_lastNonEmpty = None;
    std::unique_ptr<TextTable> m_pending; // distinct texts left to the automaton
    std::vector<int> m_answers; // by lookup; for pending ones, -2 - the pending number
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
