// SPDX-License-Identifier: MIT
#include "CheckParts.h"
#include "CheckText.h"
#include "Suggest.h"

#include "model/Condition.h"

#include <QCoreApplication>
#include <QHash>

#include <algorithm>
#include <vector>

using namespace Qt::StringLiterals;

namespace orvik {

namespace {

// A rule's outcome depends on the answer at one position only, so whether it can ever hold
// needs no answer sets: one of the four answers makes it hold, or none does. A root is listed
// in some set exactly when it can hold, a child exactly when some rule of its parent's name
// can, so every rule that no set lists is found at any size of the knowledge base.
bool canHold(const RuleTest &test)
{
    for (int answer = 0; answer <= 3; ++answer) {
        if (test.holds(answer))
            return true;
    }
    return false;
}

class Listing
{
public:
    Listing(const ES &es, const SessionLines &lines, const InferencePlan &plan,
            const QList<Finding> &earlier)
        : m_es(es)
        , m_lines(lines)
        , m_plan(plan)
        , m_earlier(earlier)
    {
        // The first error of each rule's own condition and parent, looked up once for all.
        m_conditionError.assign(size_t(es.RuleList.count()) + 1, -1);
        m_parentError.assign(size_t(es.RuleList.count()) + 1, -1);
        for (qsizetype i = 0; i < earlier.size(); ++i) {
            const Finding &f = earlier.at(i);
            if (f.rule < 1 || f.rule > es.RuleList.count() || f.severity != Finding::Severity::Error
                || f.follows)
                continue;
            std::vector<qsizetype> *first = f.code.startsWith(u"condition-") ? &m_conditionError
                : f.code.startsWith(u"parent-")                              ? &m_parentError
                                                                             : nullptr;
            if (first && (*first)[size_t(f.rule)] < 0)
                (*first)[size_t(f.rule)] = i;
        }
        for (const ORVrule &rule : es.RuleList)
            ++m_namesakes[rule.RuleName()];
    }

    QList<Finding> run()
    {
        const auto count = size_t(m_es.RuleList.count());
        std::vector<bool> holds(count);
        std::vector<qsizetype> groupHolds(size_t(m_plan.groups), 0); // a rule that can, or 0
        std::vector<qsizetype> groupFirst(size_t(m_plan.groups), 0); // the first rule of it
        for (size_t r = 0; r < count; ++r) {
            holds[r] = canHold(m_plan.tests[r]);
            if (const int group = m_plan.nameGroup[r]; group >= 0) {
                if (groupFirst[size_t(group)] == 0)
                    groupFirst[size_t(group)] = qsizetype(r) + 1;
                if (holds[r] && groupHolds[size_t(group)] == 0)
                    groupHolds[size_t(group)] = qsizetype(r) + 1;
            }
        }
        for (qsizetype p = 1; p <= qsizetype(count); ++p) {
            const int parent = m_plan.parentGroup[size_t(p - 1)];
            if (parent == InferencePlan::Root) {
                if (!holds[size_t(p - 1)])
                    ownConditionNever(p);
            } else if (parent == InferencePlan::NoParent) {
                parentMissing(p);
            } else if (groupHolds[size_t(parent)] == 0) {
                parentNever(p, groupFirst[size_t(parent)]);
            }
        }
        return std::move(m_findings);
    }

private:
    // Why the rule at p never holds, as a clause: its reading gives no variable or no operator.
    QString whyNever(qsizetype p) const
    {
        const QString &condition = m_es.RuleList.at(p).RuleCondition();
        if (condition.isEmpty())
            return QCoreApplication::translate("Check", "условие пустое");
        const ConditionParts parts = ScanCondition(condition);
        if (m_plan.tests[size_t(p - 1)].position == 0) {
            return parts.variable.isEmpty()
                ? QCoreApplication::translate("Check", "в условии не читается имя переменной")
                : QCoreApplication::translate("Check", "ни одно имя переменной не содержит ")
                    + Quoted(ShowEdgeBlanks(parts.variable));
        }
        return QCoreApplication::translate("Check", "в условии нет оператора «=» или «<>»");
    }

    // The first error found in rule p's condition or parent: what explains the rule.
    std::optional<FindingRef> causeIn(const std::vector<qsizetype> &first, qsizetype p) const
    {
        if (const qsizetype i = first[size_t(p)]; i >= 0)
            return m_earlier.at(i).ref();
        return std::nullopt;
    }

    QString ruleName(qsizetype p) const { return Quoted(m_es.RuleList.at(p).RuleName()); }

    QString atLine(qint64 line) const
    {
        return line > 0 ? QCoreApplication::translate("Check", " (строка %1)").arg(line)
                        : QString();
    }

    void add(qsizetype p, const QString &message, std::optional<FindingRef> cause)
    {
        Finding f;
        f.line = m_lines.line(SessionField::RuleName, p);
        f.severity = Finding::Severity::Error;
        f.code = u"rule-never-listed"_s;
        f.message = QCoreApplication::translate("Check", "Правило ") + ruleName(p)
            + QCoreApplication::translate("Check",
                                          " не попадает в выводы ни при одном наборе ответов: ")
            + message;
        f.rule = p;
        f.follows = std::move(cause);
        m_findings.append(std::move(f));
    }

    void ownConditionNever(qsizetype p)
    {
        add(p,
            QCoreApplication::translate("Check", "его условие не выполняется никогда (")
                + whyNever(p) + QCoreApplication::translate("Check", "); исправьте условие."),
            causeIn(m_conditionError, p));
    }

    void parentMissing(qsizetype p)
    {
        const QString &parent = m_es.RuleList.at(p).RuleParent();
        add(p,
            (parent.isEmpty() ? QCoreApplication::translate("Check", "у него не указан родитель")
                              : QCoreApplication::translate("Check", "его родитель ")
                     + Quoted(ShowEdgeBlanks(parent))
                     + QCoreApplication::translate("Check", " — не имя правила"))
                + QCoreApplication::translate("Check", "; укажите «нет» или имя правила выше."),
            causeIn(m_parentError, p));
    }

    void parentNever(qsizetype p, qsizetype first)
    {
        const QString &parent = m_es.RuleList.at(p).RuleParent();
        const qsizetype namesakes = m_namesakes.value(parent);
        const qint64 line = m_lines.line(SessionField::RuleName, first);
        const QString who = namesakes == 1
            ? QString(
                QCoreApplication::translate("Check", "его родитель ") + Quoted(parent)
                + atLine(line)
                + QCoreApplication::translate("Check", " не выполняется ни при одном наборе (")
                + whyNever(first) + u')')
            : QString(
                QCoreApplication::translate("Check", "ни одно из %1 правил с именем его родителя, ")
                    .arg(namesakes)
                + Quoted(parent)
                + QCoreApplication::translate("Check",
                                              ", не выполняется ни при одном наборе (у первого")
                + (line > 0 ? QCoreApplication::translate("Check", ", в строке %1").arg(line)
                            : QString())
                + u", "_s + whyNever(first) + u')');
        add(p, who + QCoreApplication::translate("Check", "; исправьте условие родителя."),
            causeIn(m_conditionError, first));
    }

    const ES &m_es;
    const SessionLines &m_lines;
    const InferencePlan &m_plan;
    const QList<Finding> &m_earlier;
    std::vector<qsizetype> m_conditionError; // per rule position: a finding's index, or -1
    std::vector<qsizetype> m_parentError;
    QHash<QString, qsizetype> m_namesakes; // rules per name
    QList<Finding> m_findings;
};

} // namespace

QList<Finding> CheckListings(const ES &es, const SessionLines &lines, const InferencePlan &plan,
                             const QList<Finding> &earlier)
{
    return Listing(es, lines, plan, earlier).run();
}

} // namespace orvik
