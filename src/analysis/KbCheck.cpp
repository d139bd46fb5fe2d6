// SPDX-License-Identifier: MIT
#include "KbCheck.h"

#include "Explore.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace orvik {

namespace {

// A whole exploration takes about one pass over the rules per answer set. Up to 4^10 sets and
// this many rule evaluations it stays well under a second; larger knowledge bases are checked
// without it.
constexpr quint64 MaxExploredSets = quint64(1) << 20;
// The product of answer sets and rules is held to this as well as the set count: with 4^10 =
// 1,048,576 sets, up to 286 rules are explored, and with 4^9 sets up to 1144.
constexpr quint64 MaxExploreWork = 300'000'000;

// What running the consultation for every answer set shows: rules that no set lists, and goal
// comments that no set reaches.
void AddExplorationFindings(const ES &es, const SessionLines &lines, QList<Finding> &findings)
{
    const int positions = int(std::min<qsizetype>(es.VarList.count(), AnswerTable::Size));
    const quint64 total = AnswerSetCount(positions, false);
    const auto rules = quint64(es.RuleList.count());
    // The set count is tested first, so the product is only formed for at most 2^20 sets and a
    // huge total cannot wrap round to a small one. A base without rules counts as one rule, so its
    // work is still the number of sets.
    if (total > MaxExploredSets || total * std::max<quint64>(rules, 1) > MaxExploreWork)
        return;
    ExploreOptions options;
    options.limit = MaxExploredSets;
    const ExploreResult result = Explore(es, options);
    // Both messages below say that every set was tried, so a failed or partial run must add no
    // findings.
    if (!result.error.isEmpty() || !result.exhaustive)
        return;

    for (qsizetype r = 1; r <= es.RuleList.count(); ++r) {
        // Rule positions start at 1 and the counters at 0: rule 1 is counted in accepted[0]. One
        // set that lists the rule is enough to pass it.
        if (result.accepted[size_t(r - 1)] != 0)
            continue;
        Finding finding;
        finding.line = lines.line(SessionField::RuleName, r);
        finding.severity = Finding::Severity::Error;
        finding.code = u"rule-never-listed"_s;
        finding.message = u"Правило «%1» не попадает в выводы ни при одном наборе ответов "
                          u"(проверены все %2): исправьте его условие или родителя."_s
                              .arg(es.RuleList.at(r).RuleName())
                              .arg(result.sets);
        finding.rule = r;
        findings << finding;
    }

    // Only the three kinds that have a goal comment stand here; TooLarge and None have none to
    // report. The comment member is a reference into es, so the table copies no text and must not
    // outlive es.
    const struct
    {
        GoalKind kind;
        const FixedText &comment;
        qint64 line;
        QString range;
    } comments[] = {
        { GoalKind::Plus, es.GoalPlus, lines.line(SessionField::GoalPlus), u"больше 0.1, до 10"_s },
        { GoalKind::Zero, es.GoalZero, lines.line(SessionField::GoalZero),
          u"больше -0.1, до 0.1"_s },
        { GoalKind::Minus, es.GoalMinus, lines.line(SessionField::GoalMinus), u"от -10 до -0.1"_s },
    };
    for (const auto &comment : comments) {
        // An empty comment is passed over even when its range is never reached, as there is no
        // recommendation text to report.
        if (result.kinds[size_t(comment.kind)] != 0 || comment.comment.unpadded().isEmpty())
            continue;
        Finding finding;
        finding.line = comment.line;
        finding.severity = Finding::Severity::Warning;
        finding.code = u"comment-never-reached"_s;
        finding.message = u"Рекомендацию «%1» (значение цели %2) не получает ни один набор "
                          u"ответов (проверены все %3): проверьте веса правил."_s
                              .arg(comment.comment.unpadded(), comment.range)
                              .arg(result.sets);
        findings << finding;
    }
}

} // namespace

QList<Finding> CheckKnowledgeBase(const ES &es, const SessionLines &lines)
{
    QList<Finding> findings = CheckConditions(es, lines);
    findings += CheckStructure(es, lines);
    AddExplorationFindings(es, lines, findings);
    std::stable_sort(findings.begin(), findings.end(),
                     [](const Finding &a, const Finding &b) { return a.line < b.line; });
    return findings;
}

} // namespace orvik
