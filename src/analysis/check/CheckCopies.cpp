// SPDX-License-Identifier: MIT
// Texts and rules that repeat another one: explanations copied from another rule, rules of one
// parent whose conditions the inference reads alike, and values left empty before a filled one.
#include "CheckParts.h"
#include "CheckText.h"

#include "model/Condition.h"

#include <QCoreApplication>
#include <QHash>

#include <optional>
#include <vector>

using namespace Qt::StringLiterals;

namespace orvik {

namespace {

using Severity = Finding::Severity;

// What decides when a rule is listed and when its weight is added: its parent and what its
// condition tests. Two rules with the same key are listed in exactly the same sets, the same
// number of times, and each adds its weight exactly when the other does.
struct ReadingKey
{
    int parent = 0;
    int position = 0;
    Operator op = Operator::None;
    quint8 slot = 0;

    friend bool operator==(const ReadingKey &, const ReadingKey &) = default;
};

size_t qHash(const ReadingKey &key, size_t seed = 0)
{
    return qHashMulti(seed, key.parent, key.position, quint8(key.op), key.slot);
}

// A condition's text beside the key it belongs to: texts are compared only inside one key, and
// QStringView compares lengths before characters.
struct WrittenKey
{
    int group = 0;
    QStringView text;

    friend bool operator==(const WrittenKey &, const WrittenKey &) = default;
};

size_t qHash(const WrittenKey &key, size_t seed = 0)
{
    return qHashMulti(seed, key.group, key.text);
}

// The first rules of one reading, by the sign of their weight (1-based, 0 for none).
struct ReadingGroup
{
    int id = 0;
    qsizetype first = 0;
    qsizetype firstPositive = 0;
    qsizetype firstNegative = 0;
};

bool canHold(const RuleTest &test)
{
    for (int answer = 0; answer <= 3; ++answer) {
        if (test.holds(answer))
            return true;
    }
    return false;
}

class Copies
{
public:
    Copies(const ES &es, const SessionLines &lines, const InferencePlan &plan,
           const QList<Finding> &earlier)
        : m_es(es)
        , m_lines(lines)
        , m_plan(plan)
    {
        // A condition that reads other than written is why it reads like another one: mending
        // it changes its reading. The first such finding of each rule, looked up once.
        for (const Finding &f : earlier) {
            if (f.rule > 0 && !f.follows && f.code.startsWith(u"condition-")
                && !m_misread.contains(f.rule))
                m_misread.insert(f.rule, f.ref());
        }
    }

    QList<Finding> run()
    {
        checkConditions();
        checkExplanations();
        checkValues();
        return std::move(m_findings);
    }

private:
    const ORVrule &rule(qsizetype p) const { return m_es.RuleList.at(p); }

    // "«р1» (строка 13)": the other rule a finding names.
    QString ruleAt(qsizetype p) const
    {
        const QString &name = rule(p).RuleName();
        const QString named = name.isEmpty()
            ? QCoreApplication::translate("Check", "%1 (без имени)").arg(p)
            : Quoted(name);
        const qint64 line = m_lines.line(SessionField::RuleName, p);
        return line > 0 ? QCoreApplication::translate("Check", "%1 (строка %2)")
                              .arg(named, QString::number(line))
                        : named;
    }

    QString parentText(qsizetype p) const { return Quoted(rule(p).RuleParent()); }

    Finding &add(qint64 line, Severity severity, const QString &code, QString message,
                 qsizetype rule)
    {
        Finding f;
        f.line = line;
        f.severity = severity;
        f.code = code;
        f.message = std::move(message);
        f.rule = rule;
        m_findings.append(std::move(f));
        return m_findings.last();
    }

    // What both conditions test, as a clause the student can check against what was meant.
    QString reading(const RuleTest &test) const
    {
        const ORVvar &var = m_es.VarList.at(test.position);
        const QString question = Quoted(var.VarName());
        if (test.slot == 0) {
            return test.op == Operator::Equal
                ? QCoreApplication::translate(
                      "Check", "оба выполняются, только пока на вопрос %1 нет ответа")
                      .arg(question)
                : QCoreApplication::translate(
                      "Check", "оба выполняются, как только на вопрос %1 дан любой ответ")
                      .arg(question);
        }
        const QString &value = var.value(test.slot);
        const QString answer = value.isEmpty()
            ? QString::number(test.slot)
            : QCoreApplication::translate("Check", "%1, %2")
                  .arg(QString::number(test.slot), Quoted(value));
        return test.op == Operator::Equal
            //: %1 is the variable's name, %2 the answer's number and value.
            ? QCoreApplication::translate("Check",
                                          "оба проверяют, что на вопрос %1 выбран ответ %2")
                  .arg(question, answer)
            : QCoreApplication::translate("Check",
                                          "оба проверяют, что на вопрос %1 выбран не ответ %2")
                  .arg(question, answer);
    }

    // Rules whose parent and reading agree are listed together in every consultation. Each
    // later one is named once, against the rule it most likely repeats: one whose condition it
    // copies word for word, else one whose weight it cancels, else the first of the reading.
    void checkConditions()
    {
        const auto count = qsizetype(m_plan.tests.size());
        // A parent of a name that no holding rule bears lists nothing: those rules are told
        // apart as never listed.
        std::vector<bool> groupHolds(size_t(m_plan.groups), false);
        for (size_t r = 0; r < m_plan.tests.size(); ++r) {
            if (const int group = m_plan.nameGroup[r]; group >= 0 && canHold(m_plan.tests[r]))
                groupHolds[size_t(group)] = true;
        }
        QHash<ReadingKey, ReadingGroup> readings;
        QHash<WrittenKey, qsizetype> written;
        for (qsizetype p = 1; p <= count; ++p) {
            const RuleTest &test = m_plan.tests[size_t(p - 1)];
            const int parent = m_plan.parentGroup[size_t(p - 1)];
            if (!canHold(test) || parent == InferencePlan::NoParent
                || (parent >= 0 && !groupHolds[size_t(parent)]))
                continue;
            const ReadingKey key { parent, test.position, test.op, test.slot };
            auto seen = readings.find(key);
            if (seen == readings.end()) {
                seen = readings.insert(key, ReadingGroup { int(readings.size()), p, 0, 0 });
            } else {
                // Only a rule whose reading another shares has its text looked at.
                const ReadingGroup &group = *seen;
                if (group.first != 0 && !written.contains({ group.id, firstText(group) }))
                    written.insert({ group.id, firstText(group) }, group.first);
                const WrittenKey mine { group.id, rule(p).RuleCondition() };
                if (const auto copy = written.constFind(mine); copy != written.cend()) {
                    copied(p, *copy);
                } else {
                    written.insert(mine, p);
                    const qsizetype opposite = test.weight > 0
                        ? group.firstNegative
                        : (test.weight < 0 ? group.firstPositive : 0);
                    if (opposite != 0)
                        cancelling(p, opposite);
                    else
                        redundant(p, group.first);
                }
            }
            if (test.weight > 0 && seen->firstPositive == 0)
                seen->firstPositive = p;
            if (test.weight < 0 && seen->firstNegative == 0)
                seen->firstNegative = p;
        }
    }

    QStringView firstText(const ReadingGroup &group) const
    {
        return rule(group.first).RuleCondition();
    }

    qint64 conditionLine(qsizetype p) const { return m_lines.line(SessionField::RuleCondition, p); }

    // The finding just made follows from a misreading of either condition, its own first.
    void linkMisread(qsizetype p, qsizetype other)
    {
        for (const qsizetype r : { p, other }) {
            if (const auto found = m_misread.constFind(r); found != m_misread.cend()) {
                m_findings.last().follows = *found;
                return;
            }
        }
    }

    void copied(qsizetype p, qsizetype other)
    {
        const Finding &f = add(
            conditionLine(p), Severity::Warning, u"condition-copied"_s,
            //: %1 is the rule, %2 the rule it copies with its line, %3 their parent.
            QCoreApplication::translate(
                "Check",
                "Условие правила %1 без изменений повторяет условие правила %2, и родитель у них "
                "один, %3: правила всегда попадают в выводы вместе; если правило скопировано, "
                "исправьте в его условии переменную или значение, а если так и задумано, "
                "объедините правила в одно.")
                .arg(Quoted(rule(p).RuleName()), ruleAt(other), parentText(p)),
            p);
        m_pairs.insert(p, { other, f.ref() });
    }

    void redundant(qsizetype p, qsizetype other)
    {
        const Finding &f = add(
            conditionLine(p), Severity::Warning, u"rule-redundant"_s,
            //: %1 is the rule, %2 the other rule with its line, %3 what both test, %4 their
            //: parent.
            QCoreApplication::translate(
                "Check",
                "Условие правила %1 записано иначе, чем условие правила %2, но читается так же "
                "(%3), и родитель у них один, %4: правила всегда попадают в выводы вместе, так "
                "что одно из них лишнее; проверьте переменную и значение в условии или, если так "
                "и задумано, объедините правила в одно.")
                .arg(Quoted(rule(p).RuleName()), ruleAt(other),
                     reading(m_plan.tests[size_t(p - 1)]), parentText(p)),
            p);
        linkMisread(p, other);
        m_pairs.insert(p, { other, f.ref() });
    }

    // Weights of opposite sign on one reading: whenever one is added the other is too. When
    // they are equal in size the two rules never change the goal value, which cannot be meant.
    void cancelling(qsizetype p, qsizetype other)
    {
        const double mine = m_plan.tests[size_t(p - 1)].weight;
        const double theirs = m_plan.tests[size_t(other - 1)].weight;
        const bool whole = mine + theirs == 0;
        const auto written = [this](qsizetype r) {
            return ReadCondition(rule(r).RuleCondition()).weight().trimmed().toString();
        };
        const QString weights
            = QCoreApplication::translate("Check", "%1 и %2").arg(written(other), written(p));
        const QString effect = whole
            ? QCoreApplication::translate("Check",
                                          "их веса в сумме дают 0: значения цели эти правила не "
                                          "меняют никогда")
            : QCoreApplication::translate("Check", "их веса гасят друг друга");
        const Finding &f = add(
            conditionLine(p), whole ? Severity::Error : Severity::Warning, u"rules-cancel"_s,
            //: %1 is the rule, %2 the other rule with its line, %3 their parent, %4 the two
            //: weights, %5 what the weights do together.
            QCoreApplication::translate(
                "Check",
                "Условие правила %1 читается так же, как условие правила %2, и родитель у них "
                "один, %3, а веса у них противоположного знака, %4: правила всегда попадают в "
                "выводы вместе, и %5; проверьте, какое значение задумано в одном из условий.")
                .arg(Quoted(rule(p).RuleName()), ruleAt(other), parentText(p), weights, effect),
            p);
        linkMisread(p, other);
        m_pairs.insert(p, { other, f.ref() });
    }

    // The same explanation on two rules makes the conclusions unable to tell which one held.
    // When the two rules also read one condition under one parent, the whole rule was copied:
    // that finding already says so, and mending it mends this one.
    void checkExplanations()
    {
        QHash<QStringView, qsizetype> first;
        first.reserve(m_es.RuleList.count());
        for (qsizetype p = 1; p <= m_es.RuleList.count(); ++p) {
            const QString &explanation = rule(p).RuleExplanation();
            if (explanation.trimmed().isEmpty())
                continue; // explanation-empty's
            const auto seen = first.constFind(explanation);
            if (seen == first.cend()) {
                first.insert(explanation, p);
                continue;
            }
            const qsizetype other = *seen;
            Finding &f = add(
                m_lines.line(SessionField::RuleExplanation, p), Severity::Warning,
                u"explanation-copied"_s,
                //: %1 is the rule, %2 the other rule with its line.
                QCoreApplication::translate(
                    "Check",
                    "Объяснение правила %1 то же, что у правила %2: по выводам не понять, какое из "
                    "двух правил выполнилось; напишите в объяснении, о чём говорит его условие.")
                    .arg(Quoted(rule(p).RuleName()), ruleAt(other)),
                p);
            if (const auto pair = m_pairs.constFind(p);
                pair != m_pairs.cend() && pair->other == other)
                f.follows = pair->finding;
        }
    }

    // A value slot left empty shows an option without a text in the question, and no condition
    // can name it (no text is contained in an empty one), while the values behind it work.
    void checkValues()
    {
        for (qsizetype v = 1; v <= m_es.VarList.count(); ++v) {
            const ORVvar &var = m_es.VarList.at(v);
            int lastFilled = 0;
            for (int slot = 1; slot <= 3; ++slot) {
                if (!var.value(slot).isEmpty())
                    lastFilled = slot;
            }
            int gap = 0;
            for (int slot = 1; slot < lastFilled && gap == 0; ++slot) {
                if (var.value(slot).isEmpty())
                    gap = slot;
            }
            if (gap == 0)
                continue;
            const QString filled = Quoted(var.value(lastFilled));
            Finding f;
            f.line = m_lines.line(SessionField(int(SessionField::Var1) + gap - 1), v);
            f.severity = Severity::Warning;
            f.code = u"value-gap"_s;
            f.message
                //: %1 is the empty value's number, %2 the variable, %3 the filled value's number
                //: and %4 its text.
                = QCoreApplication::translate(
                      "Check",
                      "Значение %1 переменной %2 пустое, а значение %3, %4, заполнено: в вопросе "
                      "на месте пустого стоит вариант без текста, который можно выбрать, но ни "
                      "одно условие его назвать не может; впишите значение %1 или перенесите на "
                      "его место значение %3.")
                      .arg(QString::number(gap), Quoted(var.VarName()), QString::number(lastFilled),
                           filled);
            f.variable = v;
            m_findings.append(std::move(f));
        }
    }

    struct Pair
    {
        qsizetype other = 0;
        FindingRef finding;
    };

    const ES &m_es;
    const SessionLines &m_lines;
    const InferencePlan &m_plan;
    QHash<qsizetype, Pair> m_pairs; // per later rule: the rule it repeats and the finding
    QHash<qsizetype, FindingRef> m_misread; // per rule: a finding about how its condition reads
    QList<Finding> m_findings;
};

} // namespace

QList<Finding> CheckCopies(const ES &es, const SessionLines &lines, const InferencePlan &plan,
                           const QList<Finding> &earlier)
{
    return Copies(es, lines, plan, earlier).run();
}

} // namespace orvik
