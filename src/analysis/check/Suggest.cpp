// SPDX-License-Identifier: MIT
#include "Suggest.h"
#include "CheckText.h"

#include <QCoreApplication>

#include <algorithm>
#include <vector>

using namespace Qt::StringLiterals;

namespace orvik {

namespace {

// Enough for every name of a class's knowledge bases many times over; a generated one of tens
// of thousands of names, each misspelt, gets its hints for the first ones only.
constexpr qint64 ComparisonBudget = 20'000'000;

QStringView trimmedBlanks(QStringView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text.at(begin) == u' ')
        ++begin;
    while (end > begin && text.at(end - 1) == u' ')
        --end;
    return text.sliced(begin, end - begin);
}

// Levenshtein's table row by row; free start and end in b when within is set, so that the text
// a may match any stretch of b. Gives up once a whole row lies above the limit.
int distance(QStringView a, QStringView b, int limit, bool within)
{
    const qsizetype n = b.size();
    std::vector<int> row(size_t(n) + 1);
    for (qsizetype j = 0; j <= n; ++j)
        row[size_t(j)] = within ? 0 : int(j);
    for (qsizetype i = 1; i <= a.size(); ++i) {
        int diagonal = row[0];
        row[0] = int(i);
        int best = row[0];
        for (qsizetype j = 1; j <= n; ++j) {
            const int above = row[size_t(j)];
            const int cost = a.at(i - 1) == b.at(j - 1) ? 0 : 1;
            row[size_t(j)] = std::min({ above + 1, row[size_t(j - 1)] + 1, diagonal + cost });
            diagonal = above;
            best = std::min(best, row[size_t(j)]);
        }
        if (best > limit)
            return limit + 1;
    }
    const int result = within ? *std::min_element(row.begin(), row.end()) : row[size_t(n)];
    return std::min(result, limit + 1);
}

// Each character that looks like another, with the one character that stands for its shape: the
// Latin letter for a Russian one, the digit 0 for the capital O, the blank, the hyphen-minus.
// clang-format off
constexpr struct
{
    char16_t c;
    char16_t shape;
} Shapes[] = {
    { u'а', u'a' }, { u'с', u'c' }, { u'е', u'e' }, { u'о', u'o' }, { u'р', u'p' }, // data: letters
    { u'х', u'x' }, { u'у', u'y' }, { u'к', u'k' }, { u'ё', u'ë' }, // data: letters
    { u'А', u'A' }, { u'В', u'B' }, { u'С', u'C' }, { u'Е', u'E' }, { u'Н', u'H' }, // data: letters
    { u'К', u'K' }, { u'М', u'M' }, { u'О', u'O' }, { u'Р', u'P' }, { u'Т', u'T' }, // data: letters
    { u'Х', u'X' }, { u'У', u'Y' }, { u'Ё', u'Ë' }, // data: letters
    { u'0', u'O' },
    { u'\u00A0', u' ' }, // no-break space
    { u'\u2007', u' ' }, // figure space
    { u'\u202F', u' ' }, // narrow no-break space
    { u'\u2010', u'-' }, // hyphen
    { u'\u2011', u'-' }, // non-breaking hyphen
    { u'\u2012', u'-' }, // figure dash
    { u'\u2013', u'-' }, // en dash
    { u'\u2014', u'-' }, // em dash
    { u'\u2212', u'-' }, // minus sign
};
// clang-format on

char16_t shape(QChar c)
{
    if (c.unicode() < 0x80 && c != u'0')
        return c.unicode();
    for (const auto &alike : Shapes) {
        if (alike.c == c.unicode())
            return alike.shape;
    }
    return c.unicode();
}

QString shaped(QStringView text)
{
    QString result(text.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i)
        result[i] = QChar(shape(text.at(i)));
    return result;
}

// What a character of a weight stands for: a letter O for the zero, a dash for the minus.
char16_t meantInWeight(QChar c)
{
    const char16_t alike = shape(c);
    return alike == u'O' || alike == u'o' ? u'0' : alike;
}

// How a message names a character other than a letter, as the subject and after "вместо"
// (source texts of the context "Check", translated where they are shown).
// clang-format off
constexpr struct
{
    char16_t c;
    const char *subject;
    const char *instead;
} Names[] = {
    { u' ',      QT_TRANSLATE_NOOP("Check", "обычный пробел"),
                 QT_TRANSLATE_NOOP("Check", "обычного пробела") },
    { u'\u00A0', QT_TRANSLATE_NOOP("Check", "неразрывный пробел"),
                 QT_TRANSLATE_NOOP("Check", "неразрывного пробела") },
    { u'\u2007', QT_TRANSLATE_NOOP("Check", "цифровой пробел"),
                 QT_TRANSLATE_NOOP("Check", "цифрового пробела") },
    { u'\u202F', QT_TRANSLATE_NOOP("Check", "узкий неразрывный пробел"),
                 QT_TRANSLATE_NOOP("Check", "узкого неразрывного пробела") },
    { u'-',      QT_TRANSLATE_NOOP("Check", "дефис «-»"),
                 QT_TRANSLATE_NOOP("Check", "дефиса «-»") },
    { u'\u2010', QT_TRANSLATE_NOOP("Check", "типографский дефис «‐»"),
                 QT_TRANSLATE_NOOP("Check", "типографского дефиса «‐»") },
    { u'\u2011', QT_TRANSLATE_NOOP("Check", "неразрывный дефис «‑»"),
                 QT_TRANSLATE_NOOP("Check", "неразрывного дефиса «‑»") },
    { u'\u2012', QT_TRANSLATE_NOOP("Check", "цифровое тире «‒»"),
                 QT_TRANSLATE_NOOP("Check", "цифрового тире «‒»") },
    { u'\u2013', QT_TRANSLATE_NOOP("Check", "короткое тире «–»"),
                 QT_TRANSLATE_NOOP("Check", "короткого тире «–»") },
    { u'\u2014', QT_TRANSLATE_NOOP("Check", "длинное тире «—»"),
                 QT_TRANSLATE_NOOP("Check", "длинного тире «—»") },
    { u'\u2212', QT_TRANSLATE_NOOP("Check", "знак минуса «−»"),
                 QT_TRANSLATE_NOOP("Check", "знака минуса «−»") },
    { u'0',      QT_TRANSLATE_NOOP("Check", "цифра «0»"),
                 QT_TRANSLATE_NOOP("Check", "цифры «0»") },
};
// clang-format on

struct CharName
{
    QString subject;
    QString instead;
};

CharName nameOf(QChar c)
{
    for (const auto &named : Names) {
        if (named.c == c.unicode())
            return { QCoreApplication::translate("Check", named.subject),
                     QCoreApplication::translate("Check", named.instead) };
    }
    const QString shown(c);
    //: %1 is a letter that looks like a letter of the other alphabet
    if (c.script() == QChar::Script_Cyrillic)
        return { QCoreApplication::translate("Check", "русская «%1»").arg(shown),
                 //: %1 is a letter, after «вместо»
                 QCoreApplication::translate("Check", "русской «%1»").arg(shown) };
    //: %1 is a letter that looks like a letter of the other alphabet
    return { QCoreApplication::translate("Check", "латинская «%1»").arg(shown),
             //: %1 is a letter, after «вместо»
             QCoreApplication::translate("Check", "латинской «%1»").arg(shown) };
}

// Where a character stands in a text: a letter or digit by its word and its place in it, a
// blank or a dash by the word before it.
QString placeOf(QStringView text, qsizetype position)
{
    const auto inWord = [&](qsizetype i) { return text.at(i).isLetterOrNumber(); };
    if (inWord(position)) {
        qsizetype begin = position;
        while (begin > 0 && inWord(begin - 1))
            --begin;
        qsizetype end = position + 1;
        while (end < text.size() && inWord(end))
            ++end;
        const QString word = Quoted(text.sliced(begin, end - begin));
        const QString place = QString::number(position - begin + 1);
        //: %1 is the word, %2 the place of the letter in it: «в слове «врeмя», 3-я буква»
        return text.at(position).isLetter()
            ? QCoreApplication::translate("Check", "в слове %1, %2-я буква").arg(word, place)
            //: %1 is the word, %2 the place of the character in it
            : QCoreApplication::translate("Check", "в слове %1, %2-й знак").arg(word, place);
    }
    qsizetype end = position;
    while (end > 0 && !inWord(end - 1))
        --end;
    qsizetype begin = end;
    while (begin > 0 && inWord(begin - 1))
        --begin;
    if (begin == end)
        return QCoreApplication::translate("Check", "в начале");
    //: %1 is the word that the blank or dash follows
    return QCoreApplication::translate("Check", "после %1")
        .arg(Quoted(text.sliced(begin, end - begin)));
}

// At most this many characters are named one by one; a text typed wholly on the other layout
// is said with the first of them and the count.
constexpr qsizetype NamedAtMost = 3;

QString noteOf(const QStringList &items, qsizetype count)
{
    QString note = u" ("_s + items.join(u"; "_s);
    if (count > items.size())
        //: After the first look-alike characters named, how many there are in all
        note += QCoreApplication::translate("Check", "; всего таких знаков: %1").arg(count);
    return note + u')';
}

} // namespace

QList<LookAlikeChar> LookAlikes(QStringView written, QStringView meant, LookAlikeMatch match)
{
    if (written.isEmpty() || written.size() > meant.size()
        || (match == LookAlikeMatch::Whole && written.size() != meant.size()))
        return {};
    QList<LookAlikeChar> best;
    for (qsizetype offset = 0; offset + written.size() <= meant.size(); ++offset) {
        QList<LookAlikeChar> found;
        bool alike = true;
        for (qsizetype i = 0; i < written.size() && alike; ++i) {
            const QChar w = written.at(i);
            const QChar m = meant.at(offset + i);
            if (w == m)
                continue;
            alike = shape(w) == shape(m);
            found.append({ i, w, m });
        }
        // Where the text matches the name outright somewhere, nothing is a look-alike.
        if (alike && found.isEmpty())
            return {};
        if (alike && (best.isEmpty() || found.size() < best.size()))
            best = std::move(found);
    }
    return best;
}

QString LookAlikeNote(QStringView written, QStringView meant, LookAlikeMatch match)
{
    const QList<LookAlikeChar> chars = LookAlikes(written, meant, match);
    if (chars.isEmpty())
        return {};
    QStringList items;
    for (const LookAlikeChar &c : chars.first(std::min(chars.size(), NamedAtMost))) {
        //: %1 the character written, %2 the one meant, %3 its place: «латинская «e» вместо
        //: русской «е» в слове «врeмя», 3-я буква»
        items << QCoreApplication::translate("Check", "%1 вместо %2 %3")
                     .arg(nameOf(c.written).subject, nameOf(c.meant).instead,
                          placeOf(written, c.position));
    }
    return noteOf(items, chars.size());
}

QString LookAlikeNoteAmong(QStringView written, const QStringList &texts)
{
    for (const QString &text : texts) {
        if (QString note = LookAlikeNote(written, text, LookAlikeMatch::Within); !note.isEmpty())
            return note;
    }
    return {};
}

QString MeantHint(QStringView written, const QString &name, LookAlikeMatch match)
{
    if (QString note = LookAlikeNote(written, name, match); !note.isEmpty())
        return note;
    return QCoreApplication::translate("Check", " (возможно, имелось в виду ") + Quoted(name)
        + u')';
}

QString WeightLookAlikeNote(QStringView weight)
{
    // Only a weight that the characters meant would make a number: «много» holds an «о» too.
    bool digit = false;
    for (const QChar c : weight) {
        const char16_t meant = meantInWeight(c);
        if (!QStringView(u"0123456789.+- ").contains(QChar(meant)))
            return {};
        digit = digit || (meant >= u'0' && meant <= u'9');
    }
    if (!digit)
        return {};
    QStringList items;
    qsizetype count = 0;
    for (qsizetype i = 0; i < weight.size(); ++i) {
        const QChar c = weight.at(i);
        const char16_t meant = meantInWeight(c);
        if (c == QChar(meant) || (meant != u'0' && meant != u'-' && meant != u' '))
            continue;
        if (++count > NamedAtMost)
            continue;
        const QString instead = meant == u'0' ? QCoreApplication::translate("Check", "нуля")
            : meant == u'-' ? QCoreApplication::translate("Check", "минуса «-»")
                            : nameOf(QChar(meant)).instead;
        //: %1 the character written, %2 the one meant, %3 its place in the weight
        items << QCoreApplication::translate("Check", "%1 вместо %2, %3-й знак")
                     .arg(nameOf(c).subject, instead, QString::number(i + 1));
    }
    return count == 0 ? QString() : noteOf(items, count);
}

int EditDistance(QStringView a, QStringView b, int limit)
{
    if (std::abs(a.size() - b.size()) > limit)
        return limit + 1;
    return distance(a, b, limit, false);
}

int EditsToContain(QStringView name, QStringView text, int limit)
{
    if (name.size() < text.size() - limit)
        return limit + 1;
    return distance(text, name, limit, true);
}

int SlipsAllowed(qsizetype length)
{
    return length <= 2 ? 0 : length <= 5 ? 1 : 2;
}

QString ShowEdgeBlanks(QStringView text)
{
    QString shown = text.toString();
    for (qsizetype i = 0; i < shown.size() && shown.at(i) == u' '; ++i)
        shown[i] = u'␣';
    for (qsizetype i = shown.size() - 1; i >= 0 && shown.at(i) == u' '; --i)
        shown[i] = u'␣';
    return shown;
}

NameSuggester::NameSuggester(QStringList names, Match match)
    : m_names(std::move(names))
    , m_match(match)
    , m_budget(ComparisonBudget)
{ }

std::optional<Suggestion> NameSuggester::suggest(const QString &text)
{
    if (const auto cached = m_cache.constFind(text); cached != m_cache.cend())
        return *cached;
    std::optional<Suggestion> found = find(text);
    m_cache.insert(text, found);
    return found;
}

std::optional<Suggestion> NameSuggester::findLookAlike(const QString &text)
{
    if (m_match == Match::Whole) {
        if (const auto found = m_shaped.constFind(shaped(text)); found != m_shaped.cend())
            return Suggestion { *found, false };
        return std::nullopt;
    }
    // However short the text: no slip is allowed in "pH", but a Russian «р» in it is no slip.
    if (m_shapedNames.isEmpty()) {
        m_shapedNames.reserve(m_names.size());
        for (const QString &name : std::as_const(m_names))
            m_shapedNames.append(shaped(name));
    }
    const QString wanted = shaped(text);
    for (qsizetype k = m_names.size() - 1; k >= 0 && m_budget > 0; --k) {
        m_budget -= m_names.at(k).size() + 1;
        if (m_shapedNames.at(k).contains(wanted))
            return Suggestion { k, false };
    }
    return std::nullopt;
}

std::optional<Suggestion> NameSuggester::find(const QString &text)
{
    const bool contained = m_match == Match::Contained;
    if (!contained && m_first.isEmpty()) {
        // A parent names a whole rule: each kind of near miss is one look-up, whatever the size.
        for (qsizetype k = m_names.size() - 1; k >= 0; --k) {
            const QString &name = m_names.at(k);
            m_first.insert(name, k);
            m_folded.insert(name.toCaseFolded(), k);
            m_shaped.insert(shaped(name), k);
            if (const QStringView bare = trimmedBlanks(name); bare.size() != name.size())
                m_trimmed.insert(bare.toString(), k);
        }
    }

    const QStringView bare = trimmedBlanks(text);
    if (bare.size() != text.size() && !bare.isEmpty()) {
        if (!contained) {
            if (const auto found = m_first.constFind(bare.toString()); found != m_first.cend())
                return Suggestion { *found, true };
        } else {
            // The lookup takes the last variable whose name holds the text.
            for (qsizetype k = m_names.size() - 1; k >= 0 && m_budget > 0; --k) {
                m_budget -= m_names.at(k).size() + 1;
                if (trimmedBlanks(m_names.at(k)).contains(bare))
                    return Suggestion { k, true };
            }
        }
    }
    if (!contained) {
        // A name with blanks at its ends that the text names without them.
        if (const auto found = m_trimmed.constFind(text); found != m_trimmed.cend())
            return Suggestion { *found, true };
        // Another case of the same letters: "Р1" for "р1".
        if (const auto found = m_folded.constFind(bare.toString().toCaseFolded());
            found != m_folded.cend() && m_names.at(*found) != text)
            return Suggestion { *found, false };
    }
    if (const std::optional<Suggestion> alike = findLookAlike(text))
        return alike;

    const int limit = SlipsAllowed(bare.size());
    if (limit == 0)
        return std::nullopt;
    std::optional<Suggestion> found;
    int best = limit + 1;
    for (qsizetype k = 0; k < m_names.size() && m_budget > 0; ++k) {
        const QString &name = m_names.at(k);
        m_budget -= (bare.size() + 1) * (name.size() + 1);
        const int edits
            = contained ? EditsToContain(name, bare, limit) : EditDistance(bare, name, limit);
        // A condition's lookup takes the last variable that matches, a parent the first rule.
        if (edits <= limit && edits > 0 && (contained ? edits <= best : edits < best)) {
            best = edits;
            found = Suggestion { k, false };
        }
    }
    return found;
}

} // namespace orvik
