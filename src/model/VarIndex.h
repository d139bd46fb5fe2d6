// SPDX-License-Identifier: MIT
#pragma once

#include "ES.h"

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
