// SPDX-License-Identifier: MIT
// What the answers and the goal comments can reach: a goal comment left empty, and variables
// whose answers change nothing a consultation shows.
#include "CheckParts.h"
#include "CheckText.h"

#include <QCoreApplication>
#include <QHash>
#include <QStringList>

#include <algorithm>
#include <bit>

using namespace Qt::StringLiterals;

namespace orvik {

namespace {

using Severity = Finding::Severity;
using Reach = AnswerReach::Kind;

bool canHold(const RuleTest &test)
{
    for (int answer = 0; answer <= 3; ++answer) {
        if (test.holds(answer))
            return true;
    }
    return false;
}

// "при ответах 1,0,3": a set as the findings name it.
QString answersText(const std::vector<qint16> &answers)
{
    if (answers.empty())
        return QCoreApplication::translate("Check", "без ответов");
    return (answers.size() == 1 ? QCoreApplication::translate("Check", "при ответе ")
                                : QCoreApplication::translate("Check", "при ответах "))
        + AnswerListText(answers);
}

// Whether some two sets that differ only in the answer at position p end differently. Sets are
// numbered with position 1 changing slowest, so the four sets of one answer at p lie a stride
// apart.
bool answerChangesValue(const ExploredOutcomes &outcomes, int positions, int p)
{
    quint64 stride = 1;
    for (int q = p; q < positions; ++q)
        stride *= 4;
    const quint64 total = outcomes.values.size();
    for (quint64 block = 0; block < total; block += stride * 4) {
        for (quint64 i = block; i < block + stride; ++i) {
            const auto value = std::bit_cast<quint32>(outcomes.values[i]);
            for (quint64 a = 1; a < 4; ++a) {
                const quint64 j = i + a * stride;
                if (std::bit_cast<quint32>(outcomes.values[j]) != value
                    || outcomes.kinds[j] != outcomes.kinds[i])
                    return true;
            }
        }
    }
    return false;
}

class Effects
{
public:
    Effects(const ES &es, const SessionLines &lines, const InferencePlan &plan,
            const AnswerReach &reach, const ExploredOutcomes &outcomes,
            const QList<Finding> &earlier)
        : m_es(es)
        , m_lines(lines)
        , m_plan(plan)
        , m_reach(reach)
        , m_outcomes(outcomes)
        , m_earlier(earlier)
    { }

    QList<Finding> run(ExploredSets &sets)
    {
        checkComments();
        checkVariables(sets);
        return std::move(m_findings);
    }

private:
    // An empty comment is not one that no set reaches: the sets that reach it get nothing.
    void checkComments()
    {
        const struct
        {
            GoalKind kind;
            const FixedText &comment;
            SessionField field;
            QString range;
        } comments[] = {
            { GoalKind::Plus, m_es.GoalPlus, SessionField::GoalPlus,
              QCoreApplication::translate("Check", "больше 0.1, до 10") },
            { GoalKind::Zero, m_es.GoalZero, SessionField::GoalZero,
              QCoreApplication::translate("Check", "больше -0.1, до 0.1") },
            { GoalKind::Minus, m_es.GoalMinus, SessionField::GoalMinus,
              QCoreApplication::translate("Check", "от -10 до -0.1") },
        };
        for (const auto &comment : comments) {
            if (!comment.comment.unpadded().trimmed().isEmpty())
                continue;
            QString sets;
            if (const std::optional<ExploreResult> &result = m_outcomes.result) {
                const quint64 reached = result->kinds[size_t(comment.kind)];
                const std::optional<std::vector<qint16>> &example
                    = result->examples[size_t(comment.kind)];
                sets = reached > 0 && example
                    //: %1 and %2 are numbers of answer sets, %3 one set's answers.
                    ? QCoreApplication::translate("Check",
                                                  " (так выходит в %1 из %2 наборов ответов, "
                                                  "например %3)")
                          .arg(QString::number(reached), QString::number(result->sets),
                               answersText(*example))
                    : QCoreApplication::translate("Check",
                                                  " (сейчас такого значения цели не получает ни "
                                                  "один набор ответов, проверены все %1)")
                          .arg(result->sets);
            }
            Finding f;
            f.line = m_lines.line(comment.field);
            f.severity = Severity::Warning;
            f.code = u"comment-empty"_s;
            f.message
                //: %1 is a range of goal values, %2 how many answer sets end in it.
                = QCoreApplication::translate(
                      "Check",
                      "Рекомендация для значения цели %1 пустая: консультация с таким значением "
                      "цели не рекомендует ничего%2; впишите рекомендацию.")
                      .arg(comment.range, sets);
            m_findings.append(std::move(f));
        }
    }

    const ORVrule &rule(qsizetype p) const { return m_es.RuleList.at(p); }

    bool listable(qsizetype p) const
    {
        const int parent = m_plan.parentGroup[size_t(p - 1)];
        return parent >= 0 && m_reach.groupHolds[size_t(parent)];
    }

    // "«р4» (строка 25), «р5» (строка 30) и ещё 2": the rules testing a variable.
    QString rulesText(const std::vector<qsizetype> &rules) const
    {
        constexpr size_t Named = 3;
        QStringList named;
        for (size_t i = 0; i < rules.size() && i < Named; ++i) {
            const qsizetype p = rules[i];
            const qint64 line = m_lines.line(SessionField::RuleName, p);
            const QString name = Quoted(rule(p).RuleName());
            named << (line > 0 ? QCoreApplication::translate("Check", "%1 (строка %2)")
                                     .arg(name, QString::number(line))
                               : name);
        }
        QString text = named.join(u", "_s);
        if (rules.size() > Named)
            text += QCoreApplication::translate("Check", " и ещё %1").arg(rules.size() - Named);
        return text;
    }

    // What a rule that never lists anything follows from, when all the variable's rules are such.
    std::optional<FindingRef> neverListed(qsizetype p) const
    {
        const auto found = m_neverListed.constFind(p);
        if (found == m_neverListed.cend())
            return std::nullopt;
        const Finding &f = m_earlier.at(*found);
        return f.follows ? f.follows : std::optional<FindingRef>(f.ref());
    }

    void checkVariables(ExploredSets &sets)
    {
        // The earlier findings this needs, looked up once.
        std::vector<bool> untested(m_reach.kinds.size(), false);
        for (qsizetype i = 0; i < m_earlier.size(); ++i) {
            const Finding &f = m_earlier.at(i);
            if (f.code == u"variable-untested" && f.variable > 0
                && size_t(f.variable) < untested.size())
                untested[size_t(f.variable)] = true;
            else if (f.code == u"rule-never-listed" && !m_neverListed.contains(f.rule))
                m_neverListed.insert(f.rule, i);
        }
        const bool explored = m_outcomes.result.has_value() && !m_outcomes.values.empty();
        for (int p = 1; p < int(m_reach.kinds.size()); ++p) {
            const Reach kind = m_reach.kinds[size_t(p)];
            if (kind == Reach::Untested || kind == Reach::Listing || untested[size_t(p)])
                continue;
            if (kind == Reach::Weights) {
                if (!explored) {
                    sets.unchecked << m_es.VarList.at(p).VarName();
                    continue;
                }
                if (answerChangesValue(m_outcomes, m_reach.positions, p))
                    continue;
            }
            report(p, kind);
        }
    }

    void report(int p, Reach kind)
    {
        const std::vector<qsizetype> &rules = m_reach.rules[size_t(p)];
        bool anyListed = false;
        bool anyUnlisted = false;
        for (const qsizetype r : rules)
            (listable(r) ? anyListed : anyUnlisted) = true;
        const bool one = rules.size() == 1;
        QString why;
        std::optional<FindingRef> cause;
        if (kind == Reach::Weights) {
            why = QCoreApplication::translate("Check", "их веса вместе значения цели не меняют");
        } else if (!anyListed) {
            why = one
                ? QCoreApplication::translate("Check", "в выводы это правило не попадает никогда")
                : QCoreApplication::translate("Check", "в выводы эти правила не попадают никогда");
            cause = neverListed(rules.front());
        } else if (anyUnlisted) {
            why = QCoreApplication::translate("Check",
                                              "вес у них 0 или в выводы они не попадают никогда");
        } else {
            why = one ? QCoreApplication::translate("Check", "вес у него 0")
                      : QCoreApplication::translate("Check", "вес у них 0");
        }
        const QString sets = m_outcomes.result
            ? QCoreApplication::translate("Check", " (проверены все %1)")
                  .arg(m_outcomes.result->sets)
            : QString();
        Finding f;
        f.line = m_lines.line(SessionField::VarName, p);
        f.severity = Severity::Warning;
        f.code = u"variable-no-effect"_s;
        f.message
            //: %1 is the variable, %2 how many answer sets were run, %3 the rules testing it,
            //: %4 why their outcome changes nothing.
            = QCoreApplication::translate(
                  "Check",
                  "Ответ на вопрос %1 не меняет ни выводов, ни значения цели, ни рекомендации ни "
                  "в одном наборе ответов%2: переменную проверяют только правила-потомки — %3, а "
                  "условие потомка решает лишь, прибавится ли его вес, ведь в выводы потомок "
                  "попадает за каждое выполненное правило своего родителя, каков бы ни был ответ; "
                  "%4; проверьте переменную в условии правила, от которого выводы зависят (с "
                  "родителем «нет» или родителя других правил), или исправьте веса.")
                  .arg(Quoted(m_es.VarList.at(p).VarName()), sets, rulesText(rules), why);
        f.variable = p;
        f.follows = cause;
        m_findings.append(std::move(f));
    }

    const ES &m_es;
    const SessionLines &m_lines;
    const InferencePlan &m_plan;
    const AnswerReach &m_reach;
    const ExploredOutcomes &m_outcomes;
    const QList<Finding> &m_earlier;
    QHash<qsizetype, qsizetype> m_neverListed; // per rule: its rule-never-listed finding
    QList<Finding> m_findings;
};

} // namespace

bool AnswerReach::needsValues() const
{
    return std::find(kinds.begin(), kinds.end(), Kind::Weights) != kinds.end();
}

// A rule's outcome depends on its position's answer whenever it can hold at all (an operator
// compares the answer with one slot, so some answer gives the other outcome). A root's outcome
// is a line of the conclusions; the outcome of a rule that some child names as parent decides
// how often that child is listed. A child that no rule names as parent is listed under its
// parent whatever its own outcome, which decides its weight alone.
AnswerReach ReachOfAnswers(const ES &es, const InferencePlan &plan)
{
    AnswerReach reach;
    reach.positions = int(std::min<qsizetype>(es.VarList.count(), AnswerTable::Size));
    reach.kinds.assign(size_t(reach.positions) + 1, Reach::Untested);
    reach.rules.resize(size_t(reach.positions) + 1);
    reach.groupHolds.assign(size_t(plan.groups), false);
    for (size_t r = 0; r < plan.tests.size(); ++r) {
        if (const int group = plan.nameGroup[r]; group >= 0 && canHold(plan.tests[r]))
            reach.groupHolds[size_t(group)] = true;
    }
    for (size_t r = 0; r < plan.tests.size(); ++r) {
        const RuleTest &test = plan.tests[r];
        if (!canHold(test) || test.position > reach.positions)
            continue;
        Reach &kind = reach.kinds[size_t(test.position)];
        if (kind == Reach::Listing)
            continue;
        const int parent = plan.parentGroup[r];
        if (parent == InferencePlan::Root || plan.nameGroup[r] != InferencePlan::NoGroup) {
            kind = Reach::Listing;
            reach.rules[size_t(test.position)].clear();
            continue;
        }
        reach.rules[size_t(test.position)].push_back(qsizetype(r) + 1);
        const bool weighs = parent >= 0 && reach.groupHolds[size_t(parent)] && test.weight != 0;
        if (weighs)
            kind = Reach::Weights;
        else if (kind == Reach::Untested)
            kind = Reach::None;
    }
    return reach;
}

QList<Finding> CheckEffects(const ES &es, const SessionLines &lines, const InferencePlan &plan,
                            const AnswerReach &reach, const ExploredOutcomes &outcomes,
                            const QList<Finding> &earlier, ExploredSets &sets)
{
    return Effects(es, lines, plan, reach, outcomes, earlier).run(sets);
}

} // namespace orvik
