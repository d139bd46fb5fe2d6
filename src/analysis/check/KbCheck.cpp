// SPDX-License-Identifier: MIT
#include "CheckParts.h"
#include "CheckText.h"

#include "analysis/Explore.h"

#include "model/Condition.h"
#include "model/Numbers.h"

#include <QCoreApplication>
#include <QHash>
#include <QStringList>

#include <algorithm>
#include <limits>

using namespace Qt::StringLiterals;

namespace orvik {

namespace {

// A consequence names the mistake to mend, never another consequence: where one finding follows
// from one that follows from a third (a copied explanation after a condition that only repeats
// a misread one), it is linked to the first of the chain.
void LinkToFirstCauses(QList<Finding> &findings)
{
    const auto key = [](const FindingRef &r) {
        return u"%1 %2 %3 %4"_s.arg(r.line).arg(r.code).arg(r.rule).arg(r.variable);
    };
    QHash<QString, FindingRef> causeOf;
    for (const Finding &f : std::as_const(findings)) {
        if (f.follows)
            causeOf.insert(key(f.ref()), *f.follows);
    }
    if (causeOf.isEmpty())
        return;
    for (Finding &f : findings) {
        if (!f.follows)
            continue;
        // A chain is at most as long as the findings; a loop would end there too.
        for (qsizetype step = 0; step < findings.size(); ++step) {
            const auto further = causeOf.constFind(key(*f.follows));
            if (further == causeOf.cend())
                break;
            f.follows = *further;
        }
    }
}

// A whole exploration takes a pass over the rules per answer set, and one addition per listing
// of a holding rule in each set whose conclusions are built; with many rules sharing a name the
// listings are what costs. Up to 4^10 sets and this much work it stays well under a second;
// larger knowledge bases are checked without it, and a run that passes the limit is given up.
constexpr quint64 MaxExploredSets = quint64(1) << 20;
constexpr quint64 MaxExploreWork = 300'000'000;

QString answerList(const std::vector<qint16> &answers)
{
    QStringList list;
    for (const qint16 answer : answers)
        list << QString::number(answer);
    return list.join(u',');
}

// One set whose goal value lies outside every comment's range, with the line of the comment
// whose range it passed.
Finding noRecommendation(const ES &es, const SessionLines &lines, const ExploreOptions &options,
                         const ExploreResult &result, quint64 outside)
{
    std::optional<ExploreSet> example;
    for (const std::optional<ExploreSet> &extreme : { result.lowest, result.highest }) {
        if (!example && extreme && GoalKindOf(es, extreme->value) == GoalKind::None)
            example = extreme;
    }
    if (!example) {
        // Only sets without a number (an infinity minus an infinity) are left: find the first.
        Explore(es, options, [&](const ExploreRow &row) {
            if (row.kind != GoalKind::None)
                return true;
            example
                = ExploreSet { row.index, row.value, { row.answers.begin(), row.answers.end() } };
            return false;
        });
    }
    Finding finding;
    finding.severity = Finding::Severity::Warning;
    finding.code = u"no-recommendation"_s;
    QString answers = QCoreApplication::translate("Check", "без ответов");
    if (example && !example->answers.empty()) {
        answers
            = (example->answers.size() == 1 ? QCoreApplication::translate("Check", "при ответе ")
                                            : QCoreApplication::translate("Check", "при ответах "))
            + answerList(example->answers);
    }
    const float value = example ? example->value : std::numeric_limits<float>::quiet_NaN();
    if (value > 10.0f)
        finding.line = lines.line(SessionField::GoalPlus);
    else if (value < -10.0f)
        finding.line = lines.line(SessionField::GoalMinus);
    finding.message
        = QCoreApplication::translate(
              "Check",
              "Значение цели выходит за пределы всех рекомендаций, от -10 до 10, и рекомендации "
              "нет в %1 из %2 наборов ответов: например, ")
              .arg(outside)
              .arg(result.sets)
        + answers + QCoreApplication::translate("Check", " значение цели ")
        + NumToText(value).trimmed()
        + QCoreApplication::translate("Check",
                                      "; уменьшите веса правил или проверьте, что так и задумано.");
    return finding;
}

// A decimal comma in a weight makes the condition a text that needs quotes as well: writing the
// point mends both, so the quotes follow from the weight.
void LinkDecimalCommas(const ES &es, QList<Finding> &findings)
{
    for (const Finding &weight : findings) {
        if (weight.code != u"condition-weight-rest-ignored"
            || !WeightStopsAtComma(es.RuleList.at(weight.rule).RuleCondition()))
            continue;
        const QString &condition = es.RuleList.at(weight.rule).RuleCondition();
        // Only when the comma is the one reason for the quotes.
        if (condition.contains(u'\r') || condition.contains(u'\n') || condition.startsWith(u' ')
            || condition.startsWith(u'"'))
            continue;
        for (Finding &f : findings) {
            if (f.code == u"text-needs-quotes" && f.rule == weight.rule && !f.follows
                && f.line == weight.line)
                f.follows = weight.ref();
        }
    }
}

// What running the consultation for every answer set shows: goal comments that no set
// reaches, and sets that get no recommendation at all. What the run gave is kept in outcomes
// for the findings that need it, each set's goal value too when reach asks for it.
ExploredSets AddExplorationFindings(const ES &es, const SessionLines &lines,
                                    const AnswerReach &reach, QList<Finding> &findings,
                                    ExploredOutcomes &outcomes)
{
    const int positions = int(std::min<qsizetype>(es.VarList.count(), AnswerTable::Size));
    const quint64 total = AnswerSetCount(positions, false);
    ExploredSets cover { positions, total, false, {} };
    const auto rules = quint64(es.RuleList.count());
    // The passes over the rules alone are known before the run.
    if (total > MaxExploredSets || total * std::max<quint64>(rules, 1) > MaxExploreWork)
        return cover;
    ExploreOptions options;
    options.limit = MaxExploredSets;
    options.workLimit = MaxExploreWork;
    ExploreRowSink keep;
    if (reach.needsValues()) {
        outcomes.values.resize(size_t(total));
        outcomes.kinds.resize(size_t(total));
        keep = [&outcomes](const ExploreRow &row) {
            outcomes.values[size_t(row.index)] = row.value;
            outcomes.kinds[size_t(row.index)] = row.kind;
            return true;
        };
    }
    const ExploreResult &result = outcomes.result.emplace(Explore(es, options, keep));
    if (!result.error.isEmpty() || !result.exhaustive) {
        outcomes = {};
        return cover;
    }
    cover.explored = true;

    const struct
    {
        GoalKind kind;
        const FixedText &comment;
        qint64 line;
        QString range;
    } comments[] = {
        { GoalKind::Plus, es.GoalPlus, lines.line(SessionField::GoalPlus),
          QCoreApplication::translate("Check", "больше 0.1, до 10") },
        { GoalKind::Zero, es.GoalZero, lines.line(SessionField::GoalZero),
          QCoreApplication::translate("Check", "больше -0.1, до 0.1") },
        { GoalKind::Minus, es.GoalMinus, lines.line(SessionField::GoalMinus),
          QCoreApplication::translate("Check", "от -10 до -0.1") },
    };
    for (const auto &comment : comments) {
        if (result.kinds[size_t(comment.kind)] != 0 || comment.comment.unpadded().isEmpty())
            continue;
        Finding finding;
        finding.line = comment.line;
        finding.severity = Finding::Severity::Warning;
        finding.code = u"comment-never-reached"_s;
        finding.message
            //: %1 is a goal comment, %2 its range of goal values, %3 the number of answer sets.
            = QCoreApplication::translate(
                  "Check",
                  "Рекомендацию «%1» (значение цели %2) не получает ни один набор "
                  "ответов (проверены все %3): проверьте веса правил.")
                  .arg(comment.comment.unpadded(), comment.range, QString::number(result.sets));
        findings << finding;
    }
    if (const quint64 outside = result.kinds[size_t(GoalKind::None)])
        findings << noRecommendation(es, lines, options, result, outside);
    return cover;
}

} // namespace

KbCheck CheckKnowledgeBase(const ES &es, const SessionLines &lines, const CheckOptions &options)
{
    const InferencePlan plan = PlanInference(es);
    KbCheck check;
    QList<Finding> &findings = check.findings;
    findings = CheckConditions(es, lines, plan);
    findings += CheckStructure(es, lines, plan);
    findings += CheckListings(es, lines, plan, findings);
    findings += CheckCopies(es, lines, plan, findings);
    LinkDecimalCommas(es, findings);
    const AnswerReach reach = ReachOfAnswers(es, plan);
    ExploredOutcomes outcomes;
    if (options.exploreAnswerSets) {
        check.sets = AddExplorationFindings(es, lines, reach, findings, outcomes);
    } else {
        check.sets.positions = int(std::min<qsizetype>(es.VarList.count(), AnswerTable::Size));
        check.sets.total = AnswerSetCount(check.sets.positions, false);
    }
    findings += CheckEffects(es, lines, plan, reach, outcomes, findings, check.sets);
    LinkToFirstCauses(findings);
    std::stable_sort(findings.begin(), findings.end(), ByLine);
    return check;
}

bool WeightStopsAtComma(const QString &condition)
{
    const QString weight = ScanCondition(condition).weight;
    const qsizetype comma = weight.indexOf(u',');
    if (comma < 0)
        return false;
    const QString before = weight.left(comma);
    return LeadingNumber(QString(before + u'5')) != LeadingNumber(before);
}

bool ByLine(const Finding &a, const Finding &b)
{
    if (a.line != b.line)
        return a.line < b.line;
    return !a.follows && b.follows;
}

FindingCounts &FindingCounts::operator+=(const FindingCounts &other)
{
    errors += other.errors;
    warnings += other.warnings;
    following += other.following;
    return *this;
}

FindingCounts CountFindings(const QList<Finding> &findings)
{
    FindingCounts counts;
    for (const Finding &f : findings) {
        if (f.follows)
            ++counts.following;
        else if (f.severity == Finding::Severity::Error)
            ++counts.errors;
        else
            ++counts.warnings;
    }
    return counts;
}

QString SeverityWord(Finding::Severity severity)
{
    return severity == Finding::Severity::Error
        //: A finding's severity, in lower case: error (below: warning).
        ? QCoreApplication::translate("Check", "ошибка")
        : QCoreApplication::translate("Check", "предупреждение");
}

QString SeverityTitle(Finding::Severity severity)
{
    return Capitalized(SeverityWord(severity));
}

QLatin1StringView SeverityCode(Finding::Severity severity)
{
    return severity == Finding::Severity::Error ? "error"_L1 : "warning"_L1;
}

QString CountsText(const FindingCounts &counts)
{
    //: %1 is the number of errors, %2 of warnings.
    QString line = QCoreApplication::translate("Check", "Ошибок: %1, предупреждений: %2")
                       .arg(counts.errors)
                       .arg(counts.warnings);
    if (counts.following > 0)
        line += QCoreApplication::translate("Check", "; следствий этих замечаний: %1")
                    .arg(counts.following);
    return line + u'.';
}

QString ConsequenceText(const FindingRef &cause)
{
    if (cause.line > 0)
        return QCoreApplication::translate("Check", "(следствие замечания к строке %1)")
            .arg(cause.line);
    if (cause.rule > 0)
        return QCoreApplication::translate("Check", "(следствие замечания о правиле %1)")
            .arg(cause.rule);
    if (cause.variable > 0)
        return QCoreApplication::translate("Check", "(следствие замечания о переменной %1)")
            .arg(cause.variable);
    return QCoreApplication::translate("Check", "(следствие замечания о файле)");
}

QString UnexploredNote(const ExploredSets &sets, const QString &sample)
{
    // "4^11 = 4194304", or just the power where the count is beyond counting.
    QString count = u"4^"_s + QString::number(sets.positions);
    if (sets.total != std::numeric_limits<quint64>::max())
        count += u" = "_s + QString::number(sets.total);
    //: %1 is the number of answer sets, %2 the command that explores a sample (orvik-kb explore).
    QString note = QCoreApplication::translate(
                       "Check",
                       "Наборов ответов %1, и перебирать их все проверка не стала, поэтому не "
                       "проверено, получает ли каждая рекомендация хоть один набор и есть ли "
                       "наборы без рекомендации (правила, которые не попадают в выводы, найдены и "
                       "без перебора; выборку наборов рассмотрит %2).")
                       .arg(count, sample);
    if (!sets.unchecked.isEmpty()) {
        constexpr qsizetype Named = 3;
        QStringList named;
        for (qsizetype i = 0; i < sets.unchecked.size() && i < Named; ++i)
            named << Quoted(sets.unchecked.at(i));
        QString list = named.join(u", "_s);
        if (sets.unchecked.size() > Named)
            list += QCoreApplication::translate("Check", " и ещё %1")
                        .arg(sets.unchecked.size() - Named);
        //: %1 lists variables by name.
        note += QCoreApplication::translate(
                    "Check",
                    " Не проверено и то, меняет ли что-нибудь ответ на вопросы %1: их проверяют "
                    "только условия правил-потомков, а такое условие решает лишь, прибавится ли "
                    "вес.")
                    .arg(list);
    }
    return note;
}

} // namespace orvik
