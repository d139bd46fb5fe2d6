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
    // The name that the text is, or is a stretch of, but for characters that look alike.
    std::optional<Suggestion> findLookAlike(const QString &text);

    QStringList m_names;
    Match m_match;
    qint64 m_budget; // character comparisons left
    QHash<QString, std::optional<Suggestion>> m_cache;
    // For whole names: the first position of each name, of each name folded to one case, and
    // of each name that has blanks at its ends, under the name without them.
    QHash<QString, qsizetype> m_first;
    QHash<QString, qsizetype> m_folded;
    QHash<QString, qsizetype> m_trimmed;
    QHash<QString, qsizetype> m_shaped; // each name with its look-alikes made one
    QStringList m_shapedNames; // the same in the order of the names, for contained texts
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

// Characters that look alike on the screen but are different characters: the Latin and Russian
// letters of the same shape (a, c, e, o, p, x, y, k and A, B, C, E, H, K, M, O, P, T, X, Y; and
// ë, Ë; not m, t, h, b, whose Russian м, т, н, в differ in upright type), the capital O and the
// digit 0, the blank and the non-breaking ones, the hyphen and the dashes and minus. A text
// typed on the other keyboard layout, or copied from a word processor, differs from the name it
// means by nothing a reader can see.

// One character of a written text that stands where the text it was meant to be has another
// that looks the same.
struct LookAlikeChar
{
    qsizetype position = 0; // in the written text
    QChar written;
    QChar meant;
};

enum class LookAlikeMatch : quint8 {
    Whole, // the written text is the meant one
    Within, // the written text is a stretch of the meant one, as a condition names its variable
};

// The characters by which written differs from meant when it differs by look-alikes only; none
// when the two are the same or differ in anything else.
QList<LookAlikeChar> LookAlikes(QStringView written, QStringView meant, LookAlikeMatch match);

// A clause for a message, each such character named with its place: « (латинская «e» вместо
// русской «е» в слове «врeмя», 3-я буква)»; empty when written differs from meant otherwise.
QString LookAlikeNote(QStringView written, QStringView meant,
                      LookAlikeMatch match = LookAlikeMatch::Whole);

// The note for the first of texts that holds written but for look-alikes: a value that a
// condition's value text was meant to name.
QString LookAlikeNoteAmong(QStringView written, const QStringList &texts);

// What a message says about the name a text was probably meant to be: the look-alike note when
// the two differ by look-alikes only (they would look the same on the screen), otherwise
// « (возможно, имелось в виду «name»)».
QString MeantHint(QStringView written, const QString &name,
                  LookAlikeMatch match = LookAlikeMatch::Whole);

// The same for a weight: letters O in the place of a zero, a dash in the place of the minus, a
// non-breaking blank; empty when there is none.
QString WeightLookAlikeNote(QStringView weight);

} // namespace orvik
