// SPDX-License-Identifier: MIT
#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>

namespace orvik {

// A name that a text which matches nothing was probably meant to be, for a "did you mean" in a
// finding: the same but for blanks at its ends, or one or two typing slips away.
struct Suggestion
{
    qsizetype index = 0; // into the names the suggester was given
    bool blanks = false; // the text and the name differ only in blanks at their ends
};

class NameSuggester
{
public:
    enum class Match {
        Whole, // the text stands for a whole name: a parent names a rule
        Contained, // the text is looked for inside the names: a condition names its variable
    };

    NameSuggester(QStringList names, Match match);

    // The name the text was probably meant to be; none when no name is that close, or when the
    // comparisons allowed for one check have been spent (a hint, not worth seconds on a huge
    // knowledge base).
    std::optional<Suggestion> suggest(const QString &text);

    const QString &name(qsizetype index) const { return m_names.at(index); }

private:
    std::optional<Suggestion> find(const QString &text);

    QStringList m_names;
    Match m_match;
    qint64 m_budget; // character comparisons left
    QHash<QString, std::optional<Suggestion>> m_cache;
    // For whole names: the first position of each name, of each name folded to one case, and
    // of each name that has blanks at its ends, under the name without them.
    QHash<QString, qsizetype> m_first;
    QHash<QString, qsizetype> m_folded;
    QHash<QString, qsizetype> m_trimmed;
};

// The fewest single-character insertions, deletions and substitutions that turn a into b, or
// limit + 1 when more are needed.
int EditDistance(QStringView a, QStringView b, int limit);

// The same for turning text into some stretch of name.
int EditsToContain(QStringView name, QStringView text, int limit);

// How many slips a text of this length may hold and still suggest a name: none for one or two
// characters, where any change is a different word, one up to five, two from six.
int SlipsAllowed(qsizetype length);

// The text with each blank at its start and end shown as "␣", so a message can show where it is.
QString ShowEdgeBlanks(QStringView text);

} // namespace orvik
