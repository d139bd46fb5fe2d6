// SPDX-License-Identifier: MIT
#include "Suggest.h"

#include <algorithm>
#include <vector>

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

} // namespace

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

std::optional<Suggestion> NameSuggester::find(const QString &text)
{
    const bool contained = m_match == Match::Contained;
    if (!contained && m_first.isEmpty()) {
        // A parent names a whole rule: each kind of near miss is one look-up, whatever the size.
        for (qsizetype k = m_names.size() - 1; k >= 0; --k) {
            const QString &name = m_names.at(k);
            m_first.insert(name, k);
            m_folded.insert(name.toCaseFolded(), k);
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
