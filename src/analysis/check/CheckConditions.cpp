// SPDX-License-Identifier: MIT
#include "CheckParts.h"
#include "Suggest.h"

#include "analysis/ConditionLayout.h"
#include "model/Condition.h"
#include "model/Numbers.h"
#include "model/VarIndex.h"

#include <QCoreApplication>
#include <QHash>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

using namespace Qt::StringLiterals;

namespace orvik {

namespace {

// Every finding below must say what the consultation really does with a condition, so nothing
// here reads a condition by rules of its own: how each rule is read (its variable, value slot,
// operator and weight) comes from the inference plan that Conclude runs, the texts from
// ScanCondition and the lookups behind them from VarIndex. Where a finding
// needs to know more than the scan reports (which stretches of the condition a part was taken
// from, whether a part ran to the end), the scan is run again on a copy of the condition in
// which every character it does not look at is replaced by a mark naming its place.

using Severity = Finding::Severity;
using Layout = ConditionLayout;
using Part = ConditionPart;

// A text inside a message: in guillemets, on one line, long ones shortened.
QString q(QStringView text)
{
    constexpr qsizetype Longest = 60;
    QString shown;
    for (QChar c : text.left(Longest)) {
        if (c == u'\n')
            shown.append(u'↵');
        else if (c == u'\t')
            shown.append(u' ');
        else if (c != u'\r')
            shown.append(c);
    }
    if (text.size() > Longest)
        shown.append(u'…');
    //: A text of the knowledge base quoted inside a finding's message.
    return QCoreApplication::translate("Check", "«%1»").arg(shown);
}

QString quotedList(const QStringList &texts)
{
    QStringList shown;
    for (const QString &t : texts)
        shown.append(q(t));
    return shown.join(u", "_s);
}

QString number(double value)
{
    return QString::number(value, 'g', 7);
}

bool hasDigit(QStringView text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// Whether LeadingNumber reads the text as an octal number ("&O17"), blanks ignored.
bool isOctal(QStringView text)
{
    QString start;
    for (QChar c : text) {
        if (c != u' ' && c != u'\t' && c != u'\n')
            start.append(c);
        if (start.size() == 2)
            break;
    }
    return start.size() == 2 && start.at(0) == u'&' && (start.at(1) == u'O' || start.at(1) == u'o');
}

// How far LeadingNumber reads a weight text: the length of the stretch that gives its value.
// A text read to its end goes on as a number when a digit follows; one whose reading stopped
// earlier ignores what follows. So the first prefix that has the whole value and ignores an
// appended digit ends with the character at which the reading stopped.
qsizetype numberLength(QStringView text, double value)
{
    constexpr qsizetype Longest = 1000; // the probe costs the square of the length
    if (!std::isfinite(value) || text.size() > Longest)
        return text.size();
    for (qsizetype k = 1; k <= text.size(); ++k) {
        const QStringView prefix = text.left(k);
        if (LeadingNumber(prefix) != value || LeadingNumber(QString(prefix + u'1')) != value)
            continue;
        // A decimal or hexadecimal reading never stops at a digit, an octal one only at 8 or 9:
        // a digit there means the number had more digits than a double holds, all read.
        const QChar stop = text.at(k - 1);
        if (stop >= u'0' && stop <= u'9' && !(isOctal(text) && stop >= u'8'))
            return text.size();
        return k - 1;
    }
    return text.size();
}

// A value text's name: what follows "NN.", or the whole text when it is not in that form.
QStringView valueName(const QString &value)
{
    return value.size() > 3 && value.at(2) == u'.' ? QStringView(value).sliced(3)
                                                   : QStringView(value);
}

// The slot before slot that holds the same value under another number, among those that
// contain text; 0 if none.
int twinOf(const ORVvar &var, int slot, const QString &text)
{
    for (int s = 1; s < slot; ++s) {
        if (HasSubstr(var.value(s), text) && valueName(var.value(s)) == valueName(var.value(slot)))
            return s;
    }
    return 0;
}

bool isExact(const QString &value, const QString &text)
{
    // Value texts are written "NN.название": the name after the point counts as the whole value.
    return value == text
        || (value.size() > 3 && value.at(2) == u'.' && QStringView(value).sliced(3) == text);
}

class Checker
{
public:
    Checker(const ES &es, const SessionLines &lines, const InferencePlan &plan)
        : m_es(es)
        , m_lines(lines)
        , m_plan(plan)
        , m_index(es.VarList)
        , m_count(std::min<qsizetype>(es.VarList.count(), AnswerTable::Size))
    {
        for (qsizetype k = 1; k <= m_count; ++k)
            m_exactName.insert(es.VarList.at(k).VarName(), k);
        m_tested.assign(size_t(m_count) + 1, false);
        m_brokenly.assign(size_t(m_count) + 1, -1);
        QStringList all;
        all.reserve(m_count);
        for (qsizetype k = 1; k <= m_count; ++k)
            all.append(es.VarList.at(k).VarName());
        m_suggester = std::make_unique<NameSuggester>(all, NameSuggester::Match::Contained);
    }

    QList<Finding> run()
    {
        for (qsizetype r = 1; r <= m_es.RuleList.count(); ++r)
            checkRule(r);
        checkUntested();
        return std::move(m_findings);
    }

private:
    // Returns the finding's place in the list.
    qsizetype add(qsizetype rule, Severity severity, const QString &code, const QString &message)
    {
        Finding f;
        f.line = m_lines.line(SessionField::RuleCondition, rule);
        f.severity = severity;
        f.code = code;
        f.message = message;
        f.rule = rule;
        m_findings.append(f);
        return m_findings.size() - 1;
    }

    // A condition that names variable pos but cannot test it: its finding explains why nothing
    // tests the variable.
    void namesBrokenly(qsizetype pos, qsizetype finding)
    {
        if (pos > 0 && pos <= m_count && m_brokenly[size_t(pos)] < 0)
            m_brokenly[size_t(pos)] = finding;
    }

    const ORVvar &var(qsizetype pos) const { return m_es.VarList.at(pos); }

    void checkRule(qsizetype r)
    {
        const QString &condition = m_es.RuleList.at(r).RuleCondition();
        if (condition.isEmpty()) {
            add(r, Severity::Error, u"condition-empty"_s,
                QCoreApplication::translate(
                    "Check",
                    "Условие пустое, и правило никогда не выполняется: впишите условие вида "
                    "«(переменная) = (значение) [вес]»."));
            return;
        }
        const ConditionParts parts = ScanCondition(condition);
        const Layout layout = LayoutOf(condition, parts);
        const RuleTest &test = m_plan.tests[size_t(r - 1)];
        const int pos = test.position;
        if (pos != 0 && test.op != Operator::None)
            m_tested[size_t(pos)] = true;
        const qsizetype first = m_findings.size();

        if (layout.unclosed != Part::None) {
            const qsizetype unclosed = reportUnclosed(r, layout.unclosed, parts);
            if (layout.unclosed == Part::Variable) {
                // The rest of the condition went into the variable's name.
                namesBrokenly(meantVariable(parts.variable), unclosed);
                return;
            }
        }

        const bool variableRead = checkVariable(r, condition, parts, pos);
        checkOperator(r, condition, parts, layout, pos);
        if (variableRead && layout.unclosed != Part::Value)
            checkValue(r, parts, layout, pos);
        const bool blankUnclosedWeight
            = layout.unclosed == Part::Weight && parts.weight.trimmed().isEmpty();
        if ((layout.unclosed != Part::Value || !parts.weight.isEmpty()) && !blankUnclosedWeight)
            checkWeight(r, parts, layout);
        linkConsequences(first, parts, layout);
    }

    // The finding of this rule's condition with one of the codes, from first on; -1 if none.
    qsizetype findingOf(qsizetype first, std::initializer_list<QStringView> codes) const
    {
        for (qsizetype f = first; f < m_findings.size(); ++f) {
            const QString &code = m_findings.at(f).code;
            if (std::find(codes.begin(), codes.end(), QStringView(code)) != codes.end())
                return f;
        }
        return -1;
    }

    void follow(qsizetype finding, qsizetype cause)
    {
        if (finding < 0 || cause < 0 || finding == cause || m_findings.at(cause).follows)
            return;
        Finding &f = m_findings[finding];
        if (f.follows)
            return;
        // What breaks the rule through its consequence breaks it: the mistake counts as an error.
        if (f.severity == Severity::Error)
            m_findings[cause].severity = Severity::Error;
        f.follows = m_findings.at(cause).ref();
    }

    static bool holdsOperator(QStringView text)
    {
        return text.contains(u'=') || text.contains(u"<>");
    }

    // One slip in a condition can make a part take what belongs to the next one: the findings
    // about the part that lost it then follow from the finding about the part that took it, so
    // that the slip counts once.
    void linkConsequences(qsizetype first, const ConditionParts &parts, const Layout &layout)
    {
        const std::initializer_list<QStringView> weightCodes
            = { u"condition-no-weight", u"condition-weight-not-number",
                u"condition-weight-rest-ignored", u"condition-joined-weights",
                u"condition-weight-range" };
        const qsizetype noOperator = findingOf(first, { u"condition-no-operator" });
        const qsizetype noWeight = findingOf(first, { u"condition-no-weight" });
        const qsizetype weight = findingOf(first, weightCodes);

        // A name not closed by ")" before the operator takes the operator in; one that ends in
        // "[" opens the weight there, and the weight takes the operator and the value.
        const qsizetype variable = findingOf(first, { u"condition-unknown-variable" });
        if (variable >= 0 && holdsOperator(parts.variable))
            follow(noOperator, variable);
        if (variable >= 0 && parts.variable.endsWith(u'[')) {
            follow(noOperator, variable);
            follow(weight, variable);
        }

        // A value that ends in "[" opens the weight there; one not closed before the weight
        // takes the weight in; one that holds the operator took it.
        const qsizetype value = findingOf(first, { u"condition-unknown-value" });
        if (value >= 0 && parts.value.endsWith(u'['))
            follow(weight, value);
        else if (value >= 0 && parts.value.contains(u'['))
            follow(noWeight, value);
        if (value >= 0 && holdsOperator(parts.value))
            follow(noOperator, value);

        // Parts joined into one value: the value each part would find alone, and a weight
        // written in round brackets, or a second condition written into the rule.
        const qsizetype joined = findingOf(first, { u"condition-joined-values" });
        if (joined >= 0) {
            const auto found = [this](const QString &part) {
                return m_index.values().lastContaining(part) >= 0;
            };
            if (std::any_of(layout.values.begin(), layout.values.end(), found))
                follow(value, joined);
            if (!numberPart(layout.values).isEmpty())
                follow(noWeight, joined);
            for (qsizetype k = 1; k < layout.values.size(); ++k) {
                if (const qsizetype named = m_exactName.value(layout.values.at(k), 0)) {
                    follow(findingOf(first, { u"condition-joined-weights" }), joined);
                    namesBrokenly(named, joined);
                }
            }
        }

        // A value written in square brackets joins the weight.
        const qsizetype noValue = findingOf(first, { u"condition-no-value" });
        if (noValue >= 0 && !valueInWeight(layout).isEmpty())
            follow(weight, noValue);
    }

    // A part of a joined value that is a number whole: a weight written in round brackets.
    static QString numberPart(const QStringList &parts)
    {
        for (qsizetype k = 1; k < parts.size(); ++k) {
            const QString &part = parts.at(k);
            const double value = LeadingNumber(part);
            if (hasDigit(part) && numberLength(part, value) == part.size())
                return part;
        }
        return {};
    }

    // A part of the weight, other than a number, that some value contains: a value written in
    // square brackets.
    QString valueInWeight(const Layout &layout)
    {
        for (const QString &part : layout.weights) {
            if (!hasDigit(part) && !part.trimmed().isEmpty()
                && m_index.values().lastContaining(part) >= 0)
                return part;
        }
        return {};
    }

    // "имя) = …": the variable whose whole name stands before the first ")"; 0 if none.
    qsizetype nameBeforeBracket(const QString &condition) const
    {
        const qsizetype close = condition.indexOf(u')');
        return close > 0 ? m_exactName.value(condition.left(close).trimmed(), 0) : 0;
    }

    // The variable a name that took in more than the name was meant to be: the text before the
    // first character that cannot belong to it, when it is a variable's whole name.
    qsizetype meantVariable(const QString &text) const
    {
        qsizetype end = 0;
        while (end < text.size() && !QStringView(u"=<>([").contains(text.at(end)))
            ++end;
        return m_exactName.value(text.left(end).trimmed(), 0);
    }

    qsizetype reportUnclosed(qsizetype r, Part part, const ConditionParts &parts)
    {
        if (part == Part::Variable) {
            return add(
                r, Severity::Error, u"condition-unclosed"_s,
                QCoreApplication::translate(
                    "Check",
                    "Скобка «(» имени переменной не закрыта: в имя попадает всё условие до конца, "
                    "и правило никогда не выполняется; допишите «)» после имени."));
        }
        if (part == Part::Value) {
            return add(
                r, Severity::Error, u"condition-unclosed"_s,
                QCoreApplication::translate(
                    "Check",
                    "Скобка «(» значения не закрыта: в значение попадает всё до конца условия, ")
                    + q(parts.value)
                    + QCoreApplication::translate("Check", "; допишите «)» после значения."));
        }
        // The weight runs to the end of the condition, where "]" would have ended it anyway, so
        // the bracket itself changes nothing; what the weight holds is told apart.
        if (parts.weight.trimmed().isEmpty())
            return add(r, Severity::Warning, u"condition-unclosed"_s,
                       QCoreApplication::translate(
                           "Check",
                           "Скобка «[» веса не закрыта, и веса в ней нет: правило добавляет к "
                           "значению цели 0; допишите вес и «]», например «[0.5]»."));
        if (weightReadsWhole(parts.weight))
            return add(r, Severity::Warning, u"condition-unclosed"_s,
                       QCoreApplication::translate("Check", "Скобка «[» веса не закрыта, но вес ")
                           + q(parts.weight.trimmed())
                           + QCoreApplication::translate(
                               "Check", " читается и так: допишите «]» после веса."));
        return add(r, Severity::Warning, u"condition-unclosed"_s,
                   QCoreApplication::translate(
                       "Check", "Скобка «[» веса не закрыта: в вес попадает всё до конца условия, ")
                       + q(parts.weight)
                       + QCoreApplication::translate("Check", "; допишите «]» после веса."));
    }

    // Whether a weight text is read as a number to its end, blanks aside.
    static bool weightReadsWhole(const QString &weight)
    {
        const double value = LeadingNumber(weight);
        const qsizetype read = numberLength(weight, value);
        return hasDigit(QStringView(weight).left(read))
            && QStringView(weight).sliced(read).trimmed().isEmpty();
    }

    // Whether the condition names its variable; reports what is wrong with the name.
    bool checkVariable(qsizetype r, const QString &condition, const ConditionParts &parts, int pos)
    {
        if (parts.variable.isEmpty()) {
            const bool bracket = condition.startsWith(u'(');
            QString message = bracket
                ? QCoreApplication::translate("Check", "Имя переменной в скобках пустое")
                : QCoreApplication::translate(
                    "Check", "Условие начинается не с «(», поэтому имя переменной не читается");
            if (pos == 0)
                message += QCoreApplication::translate(
                    "Check",
                    ", а переменных с непустым именем нет, и правило никогда не выполняется");
            else
                message += (bracket ? QCoreApplication::translate("Check", ", поэтому")
                                    : QCoreApplication::translate("Check", " и"))
                    + QCoreApplication::translate(
                               "Check", " проверяется последняя переменная с непустым именем, ")
                    + q(var(pos).VarName());
            message += bracket
                ? QCoreApplication::translate("Check", ": впишите имя переменной между «(» и «)».")
                : QCoreApplication::translate("Check",
                                              ": начните условие с «(» и имени переменной.");
            const qsizetype finding
                = add(r, Severity::Error,
                      bracket ? u"condition-variable-empty"_s : u"condition-no-bracket"_s, message);
            if (!bracket)
                namesBrokenly(nameBeforeBracket(condition), finding);
            return false;
        }
        if (pos == 0) {
            QString message
                = QCoreApplication::translate("Check", "Ни одно имя переменной не содержит ")
                + q(parts.variable)
                + QCoreApplication::translate(
                      "Check",
                      ", и правило никогда не выполняется: исправьте имя переменной в условии");
            qsizetype meant = 0;
            if (const qsizetype similar = caseInsensitiveMatch(parts.variable); similar > 0) {
                meant = similar;
                message += QCoreApplication::translate("Check", " (у переменной ")
                    + q(var(similar).VarName())
                    + QCoreApplication::translate("Check", " оно отличается регистром букв)");
            } else if (const std::optional<Suggestion> near
                       = m_suggester->suggest(parts.variable)) {
                meant = near->index + 1;
                if (near->blanks)
                    message += QCoreApplication::translate("Check", " (лишний пробел: ")
                        + q(ShowEdgeBlanks(parts.variable))
                        + QCoreApplication::translate("Check", ", а переменная называется ")
                        + q(var(meant).VarName()) + u')';
                else
                    message
                        += MeantHint(parts.variable, var(meant).VarName(), LookAlikeMatch::Within);
            } else if (parts.variable.contains(u'(') || holdsOperator(parts.variable)) {
                meant = meantVariable(parts.variable);
                message += QCoreApplication::translate("Check",
                                                       " (похоже, после имени не хватает «)»)");
            }
            namesBrokenly(meant,
                          add(r, Severity::Error, u"condition-unknown-variable"_s, message + u'.'));
            return false;
        }

        const QString &tested = var(pos).VarName();
        if (tested == parts.variable)
            return true; // the full name of the variable tested: whatever else contains it
        const qsizetype first = m_index.names().firstContaining(parts.variable) + 1;
        if (first == pos)
            return true;
        const qsizetype exact = m_exactName.value(parts.variable, 0);
        if (exact > 0) {
            const qsizetype finding = add(
                r, Severity::Error, u"condition-ambiguous-variable"_s,
                QCoreApplication::translate("Check", "Имя ") + q(parts.variable)
                    + QCoreApplication::translate("Check", " принадлежит переменной номер ")
                    + QString::number(exact)
                    + QCoreApplication::translate(
                        "Check", ", но оно входит и в имя более поздней переменной ")
                    + q(tested)
                    + QCoreApplication::translate(
                        "Check",
                        ", и проверяется она: переименуйте одну из них так, чтобы одно имя не "
                        "содержалось в другом."));
            namesBrokenly(exact, finding);
            return true;
        }
        auto cached = m_containing.find(parts.variable);
        if (cached == m_containing.end()) {
            QStringList names;
            qsizetype containing = 0;
            for (qsizetype k = first; k <= pos; ++k) {
                if (HasSubstr(var(k).VarName(), parts.variable)) {
                    ++containing;
                    if (names.size() < 3)
                        names.append(var(k).VarName());
                }
            }
            QString listed = quotedList(names);
            if (containing > names.size())
                listed += QCoreApplication::translate("Check", " и ещё ")
                    + QString::number(containing - names.size());
            cached = m_containing.insert(parts.variable, listed);
        }
        const QString &listed = *cached;
        add(r, Severity::Warning, u"condition-ambiguous-variable"_s,
            QCoreApplication::translate("Check", "Текст ") + q(parts.variable)
                + QCoreApplication::translate("Check", " входит в имена нескольких переменных (")
                + listed + QCoreApplication::translate("Check", "), и проверяется последняя, ")
                + q(tested)
                + QCoreApplication::translate(
                    "Check", ": допишите имя так, чтобы оно входило только в одно имя."));
        return true;
    }

    qsizetype caseInsensitiveMatch(const QString &text)
    {
        if (const auto cached = m_similar.constFind(text); cached != m_similar.cend())
            return *cached;
        qsizetype found = 0;
        for (qsizetype k = m_count; k >= 1 && found == 0; --k) {
            if (var(k).VarName().contains(text, Qt::CaseInsensitive))
                found = k;
        }
        m_similar.insert(text, found);
        return found;
    }

    void checkOperator(qsizetype r, const QString &condition, const ConditionParts &parts,
                       const Layout &layout, int pos)
    {
        const bool angles = condition.contains(u'<') || condition.contains(u'>');
        const QString notEqual = NotEqualSpelling(condition, layout);
        if (parts.op == Operator::None) {
            QString aside;
            if (notEqual == u"≠")
                aside = QCoreApplication::translate(
                    "Check", " («≠» оператором не считается, «не равно» пишется «<>»)");
            else if (angles)
                aside = QCoreApplication::translate(
                    "Check", " (одиночные «<» и «>» оператором не считаются)");
            namesBrokenly(
                pos,
                add(r, Severity::Error, u"condition-no-operator"_s,
                    QCoreApplication::translate("Check", "В условии нет оператора «=» или «<>»")
                        + aside
                        + QCoreApplication::translate(
                            "Check",
                            ", и правило никогда не выполняется: поставьте «=» или «<>» "
                            "между переменной и значением.")));
            return;
        }
        // The last operator found counts.
        if (BothOperators(condition, parts.op)) {
            add(r, Severity::Warning, u"condition-operator-conflict"_s,
                QCoreApplication::translate(
                    "Check", "В условии есть и «=», и «<>», а действует последний найденный, ")
                    + (parts.op == Operator::Equal ? QCoreApplication::translate("Check", "«=»")
                                                   : QCoreApplication::translate("Check", "«<>»"))
                    + QCoreApplication::translate("Check", ": оставьте один оператор."));
            return;
        }
        if (parts.op == Operator::Equal && !notEqual.isEmpty() && notEqual != u"≠") {
            add(r, Severity::Error, u"operator-not-equal"_s,
                QCoreApplication::translate("Check", "Оператор ") + q(notEqual)
                    + QCoreApplication::translate(
                        "Check",
                        " читается как «=», потому что «не равно» здесь пишется только «<>»: "
                        "правило выполняется, когда ответ равен значению, то есть наоборот "
                        "написанному; замените ")
                    + q(notEqual) + QCoreApplication::translate("Check", " на «<>»."));
            return;
        }
        if (parts.op == Operator::Equal && angles) {
            if (AnglesOutsideParts(condition, parts))
                add(r, Severity::Warning, u"condition-comparison"_s,
                    QCoreApplication::translate(
                        "Check",
                        "Знаки «<» и «>» в условии не сравнивают, и «>=» или «<=» читается как "
                        "«=»: "
                        "правило выполняется только при ответе, равном значению; пишите «=» или "
                        "«<>»."));
        }
    }

    // What an answer compared with 0 means for the rule.
    static QString zeroMeaning(Operator op, const QString &name)
    {
        if (op == Operator::Equal)
            return QCoreApplication::translate("Check",
                                               "правило выполняется, только пока на вопрос ")
                + q(name) + QCoreApplication::translate("Check", " не ответили");
        if (op == Operator::NotEqual)
            return QCoreApplication::translate("Check",
                                               "правило выполняется при любом ответе на вопрос ")
                + q(name);
        return QCoreApplication::translate("Check", "ни один ответ ему не равен");
    }

    // How to mend a condition without a value: a value written in square brackets goes into
    // round ones.
    QString noValueMend(const Layout &layout)
    {
        const QString inWeight = valueInWeight(layout);
        if (inWeight.isEmpty())
            return QCoreApplication::translate("Check", ": впишите значение между скобками.");
        return QCoreApplication::translate("Check", ": похоже, значение ") + q(inWeight)
            + QCoreApplication::translate(
                   "Check", " записано в «[ ]», а значение пишется в «( )»; запишите ")
            + q(QString(u'(' + inWeight + u')')) + u'.';
    }

    // What a value text took from the weight, as a clause; empty when nothing.
    static QString weightTaken(const QString &value)
    {
        if (value.endsWith(u'['))
            return QCoreApplication::translate(
                "Check", " (в конце значения лишняя «[», и с неё начинается вес)");
        if (value.contains(u'['))
            return QCoreApplication::translate(
                "Check", " (похоже, «)» значения стоит за весом, и вес попал в значение)");
        return {};
    }

    // A value written twice in the tested variable, the later copy being the one compared with.
    bool reportTwin(qsizetype r, int pos, int slot, const QString &text)
    {
        const ORVvar &tested = var(pos);
        const int twin = twinOf(tested, slot, text);
        if (twin == 0)
            return false;
        const qsizetype finding = add(
            r, Severity::Error, u"condition-ambiguous-value"_s,
            //: %1 is the value's name, %2 the variable, %3 and %4 the numbers of its two
            //: slots that hold it.
            QCoreApplication::translate(
                "Check",
                "Значение %1 записано у переменной %2 дважды, под номерами %3 и %4, а условие "
                "сравнивает ответ только с номером %4, так что ответ %3 ему не равен никогда: "
                "удалите повтор или сделайте значения разными.")
                .arg(q(valueName(tested.value(slot))), q(tested.VarName()), QString::number(twin),
                     QString::number(slot)));
        // One value written twice is one mistake, however many conditions meet it.
        const qsizetype key = qsizetype(pos) * 4 + twin;
        if (const auto seen = m_twins.constFind(key); seen != m_twins.cend())
            follow(finding, *seen);
        else
            m_twins.insert(key, finding);
        return true;
    }

    void checkValue(qsizetype r, const ConditionParts &parts, const Layout &layout, int pos)
    {
        const ORVvar &tested = var(pos);
        if (layout.values.size() > 1) {
            const QString joined = QCoreApplication::translate("Check", "Части значения (")
                + quotedList(layout.values)
                + QCoreApplication::translate("Check", ") склеиваются в одно, ") + q(parts.value);
            if (const QString weight = numberPart(layout.values);
                !weight.isEmpty() && parts.weight.isEmpty())
                add(r, Severity::Warning, u"condition-joined-values"_s,
                    joined + QCoreApplication::translate("Check", ": похоже, ") + q(weight)
                        + QCoreApplication::translate(
                            "Check", " — это вес, а вес пишется в «[ ]»; запишите его как ")
                        + q(QString(u'[' + weight.trimmed() + u']')) + u'.');
            else if (std::any_of(
                         layout.values.begin() + 1, layout.values.end(),
                         [this](const QString &part) { return m_exactName.contains(part); }))
                add(r, Severity::Warning, u"condition-joined-values"_s,
                    joined
                        + QCoreApplication::translate(
                            "Check",
                            ": похоже, в одно условие записано несколько, а правило проверяет одно "
                            "значение одной переменной; запишите каждое условие в своё правило."));
            else
                add(r, Severity::Warning, u"condition-joined-values"_s,
                    joined
                        + QCoreApplication::translate(
                            "Check",
                            ": правило проверяет одно значение одной переменной, оставьте одну "
                            "часть в «( )»."));
        }
        const int slot = m_plan.tests[size_t(r - 1)].slot;
        const int last = m_index.values().lastContaining(parts.value);
        Q_ASSERT(last < 0 ? slot == 0 : slot == last % 3 + 1);
        if (parts.value.isEmpty()) {
            QString message = QCoreApplication::translate(
                "Check", "В условии нет значения в «( )», а пустой текст ");
            if (last < 0)
                message += QCoreApplication::translate(
                               "Check",
                               "не находит ни одного значения, поэтому ответ сравнивается с 0 и ")
                    + zeroMeaning(parts.op, tested.VarName());
            else
                message
                    += QCoreApplication::translate("Check", "находит последнее непустое значение, ")
                    + q(var(last / 3 + 1).value(slot))
                    + QCoreApplication::translate("Check", " переменной ")
                    + q(var(last / 3 + 1).VarName())
                    + QCoreApplication::translate("Check", ", и ответ сравнивается с номером ")
                    + QString::number(slot);
            add(r, Severity::Error, u"condition-no-value"_s, message + noValueMend(layout));
            return;
        }
        QStringList own;
        for (int s = 1; s <= 3; ++s) {
            if (!tested.value(s).isEmpty())
                own.append(tested.value(s));
        }
        if (last < 0) {
            const QString took = weightTaken(parts.value);
            add(r, Severity::Error, u"condition-unknown-value"_s,
                QCoreApplication::translate("Check", "Ни одно значение не содержит ")
                    + q(parts.value) + LookAlikeNoteAmong(parts.value, own) + took
                    + QCoreApplication::translate("Check", ", поэтому ответ сравнивается с 0 и ")
                    + zeroMeaning(parts.op, tested.VarName())
                    + QCoreApplication::translate("Check", ": впишите одно из значений переменной ")
                    + q(tested.VarName())
                    + (own.isEmpty() ? QString() : u" ("_s + quotedList(own) + u')') + u'.');
            return;
        }

        // The slot the author means: the value of the tested variable that the text names
        // whole, or else the last one that contains it, as the lookup would pick among them.
        int meant = 0;
        int exact = 0;
        int ownMatches = 0;
        for (int s = 1; s <= 3; ++s) {
            if (!HasSubstr(tested.value(s), parts.value))
                continue;
            ++ownMatches;
            meant = s;
            if (isExact(tested.value(s), parts.value))
                exact = exact == 0 ? s : -1;
        }
        if (exact > 0)
            meant = exact;
        const qsizetype winner = last / 3 + 1;
        const QString &found = var(winner).value(slot);

        if (winner != pos) {
            const QString where
                = QCoreApplication::translate("Check", "последним его содержит значение ")
                + q(found) + QCoreApplication::translate("Check", " переменной ")
                + q(var(winner).VarName());
            const QString mend
                = QCoreApplication::translate("Check",
                                              ": измените значение в условии или сами значения "
                                              "так, чтобы текст входил только "
                                              "в значения ")
                + q(tested.VarName()) + u'.';
            if (meant == 0) {
                add(r, Severity::Error, u"condition-value-other-variable"_s,
                    QCoreApplication::translate("Check", "Среди значений переменной ")
                        + q(tested.VarName()) + QCoreApplication::translate("Check", " нет ")
                        + q(parts.value) + QCoreApplication::translate("Check", ", а ") + where
                        + QCoreApplication::translate("Check", ", и ответ сравнивается с номером ")
                        + QString::number(slot)
                        + QCoreApplication::translate("Check", ": впишите значение переменной ")
                        + q(tested.VarName()) + u'.');
            } else if (meant != slot) {
                add(r, Severity::Error, u"condition-value-other-variable"_s,
                    q(parts.value) + QCoreApplication::translate("Check", " есть в значении ")
                        + q(tested.value(meant)) + QCoreApplication::translate("Check", " (номер ")
                        + QString::number(meant)
                        + QCoreApplication::translate("Check", ") переменной ")
                        + q(tested.VarName()) + QCoreApplication::translate("Check", ", но ")
                        + where
                        + QCoreApplication::translate("Check", ", и ответ сравнивается с номером ")
                        + QString::number(slot) + mend);
            } else if (found != tested.value(meant)) {
                // The same text in the same slot of both variables gives the same number by
                // construction, as with yes/no questions written alike; only differing texts
                // agree by accident.
                add(r, Severity::Warning, u"condition-value-other-variable"_s,
                    q(parts.value) + QCoreApplication::translate("Check", " есть в значении ")
                        + q(tested.value(meant))
                        + QCoreApplication::translate("Check", " переменной ") + q(tested.VarName())
                        + QCoreApplication::translate("Check", ", но ") + where
                        + QCoreApplication::translate("Check", "; номера совпадают (")
                        + QString::number(slot)
                        + QCoreApplication::translate("Check",
                                                      "), и правило работает лишь случайно")
                        + mend);
            }
            return;
        }
        if (ownMatches < 2 || (exact > 0 && exact == slot))
            return;
        if (reportTwin(r, pos, slot, parts.value))
            return;
        if (exact > 0) {
            add(r, Severity::Error, u"condition-ambiguous-value"_s,
                QCoreApplication::translate("Check", "Текст ") + q(parts.value)
                    + QCoreApplication::translate("Check", " — значение номер ")
                    + QString::number(exact) + QCoreApplication::translate("Check", " переменной ")
                    + q(tested.VarName())
                    + QCoreApplication::translate("Check", ", но оно входит и в её значение ")
                    + q(found)
                    + QCoreApplication::translate("Check", ", и ответ сравнивается с номером ")
                    + QString::number(slot)
                    + QCoreApplication::translate(
                        "Check", ": измените значения так, чтобы одно не содержалось в другом."));
            return;
        }
        QStringList matching;
        for (int s = 1; s <= 3; ++s) {
            if (HasSubstr(tested.value(s), parts.value))
                matching.append(tested.value(s));
        }
        add(r, Severity::Warning, u"condition-ambiguous-value"_s,
            QCoreApplication::translate("Check", "Текст ") + q(parts.value)
                + QCoreApplication::translate("Check", " входит в несколько значений переменной ")
                + q(tested.VarName()) + u" ("_s + quotedList(matching)
                + QCoreApplication::translate("Check",
                                              "), и ответ сравнивается с номером последнего, ")
                + QString::number(slot)
                + QCoreApplication::translate(
                    "Check", ": допишите значение так, чтобы оно входило только в одно."));
    }

    void checkWeight(qsizetype r, const ConditionParts &parts, const Layout &layout)
    {
        const QString &weight = parts.weight;
        if (weight.isEmpty()) {
            add(r, Severity::Warning, u"condition-no-weight"_s,
                QCoreApplication::translate(
                    "Check",
                    "В условии нет веса в «[ ]», и правило добавляет к значению цели 0: допишите "
                    "вес, например «[0.5]», или «[0]», если вес не нужен."));
            return;
        }
        const double value = LeadingNumber(weight);
        if (layout.weights.size() > 1) {
            const bool changed = LeadingNumber(layout.weights.first()) != value;
            add(r, changed ? Severity::Error : Severity::Warning, u"condition-joined-weights"_s,
                QCoreApplication::translate("Check", "Части веса (") + quotedList(layout.weights)
                    + QCoreApplication::translate("Check", ") склеиваются в ") + q(weight)
                    + QCoreApplication::translate("Check", ", и правило добавляет ") + number(value)
                    + QCoreApplication::translate("Check", ": оставьте одну часть в «[ ]»."));
            return;
        }
        const qsizetype read = numberLength(weight, value);
        const QStringView rest = QStringView(weight).sliced(read);
        const Severity lost = hasDigit(rest) ? Severity::Error : Severity::Warning;
        if (value == 0.0 && !hasDigit(QStringView(weight).left(read))) {
            add(r, lost, u"condition-weight-not-number"_s,
                QCoreApplication::translate("Check", "Вес ") + q(weight)
                    + WeightLookAlikeNote(weight)
                    + QCoreApplication::translate(
                        "Check",
                        " не число, и правило добавляет к значению цели 0: впишите число, "
                        "например «0.5» (дробная часть отделяется точкой)."));
            return;
        }
        if (!rest.isEmpty()) {
            add(r, lost, u"condition-weight-rest-ignored"_s,
                QCoreApplication::translate("Check", "Из веса ") + q(weight)
                    + WeightLookAlikeNote(weight)
                    + QCoreApplication::translate("Check", " читается только ") + number(value)
                    + QCoreApplication::translate("Check", ", а ") + q(rest)
                    + QCoreApplication::translate("Check", " пропускается: ")
                    + (rest.startsWith(u',') ? QCoreApplication::translate(
                           "Check", "дробную часть отделяйте точкой, например «0.5».")
                                             : QCoreApplication::translate(
                                                 "Check", "оставьте в «[ ]» только число.")));
            return;
        }
        if (!std::isfinite(ToSingle(value))) {
            add(r, Severity::Error, u"condition-weight-range"_s,
                QCoreApplication::translate("Check", "Вес ") + q(weight)
                    + QCoreApplication::translate("Check",
                                                  " не помещается в значение цели, оно становится "
                                                  "бесконечным, и рекомендации "
                                                  "не будет: уменьшите вес."));
        } else if (std::abs(value) > 1.0) {
            add(r, Severity::Warning, u"condition-weight-range"_s,
                QCoreApplication::translate("Check", "Вес ") + number(value)
                    + QCoreApplication::translate(
                        "Check",
                        " выходит за пределы подсказки редактора, от -1 до 1: проверьте, что он "
                        "такой и задуман."));
        }
    }

    void checkUntested()
    {
        for (qsizetype k = 1; k <= m_es.VarList.count(); ++k) {
            if (k <= m_count && m_tested[size_t(k)])
                continue;
            const QString &name = var(k).VarName();
            QString message;
            // A condition meant to test it, whose own finding says why it cannot.
            const qsizetype broken = k <= m_count ? m_brokenly[size_t(k)] : -1;
            std::optional<FindingRef> cause;
            if (broken >= 0)
                cause = m_findings.at(broken).ref();
            if (k > m_count) {
                message
                    = QCoreApplication::translate("Check", "Переменная ") + q(name)
                    + QCoreApplication::translate("Check", " стоит дальше ")
                    + QString::number(AnswerTable::Size)
                    + QCoreApplication::translate(
                          "Check",
                          "-й позиции, до которой условия ищут переменные, и ответ на её вопрос "
                          "ничего не меняет: перенесите её выше или удалите.");
            } else if (name.isEmpty()) {
                message = QCoreApplication::translate("Check", "У переменной номер ")
                    + QString::number(k)
                    + QCoreApplication::translate("Check",
                                                  " пустое имя, и ни одно условие её не находит: "
                                                  "дайте ей имя или удалите.");
            } else if (const int later = m_index.names().lastContaining(name) + 1; later > k) {
                message = QCoreApplication::translate("Check", "Условия с именем ") + q(name)
                    + QCoreApplication::translate("Check", " проверяют более позднюю переменную ")
                    + q(var(later).VarName())
                    + QCoreApplication::translate("Check",
                                                  ", имя которой его содержит, и ответ на вопрос ")
                    + q(name)
                    + QCoreApplication::translate(
                              "Check", " ничего не меняет: переименуйте одну из переменных.");
            } else if (broken >= 0) {
                const Finding &naming = m_findings.at(broken);
                message = QCoreApplication::translate("Check", "Переменную ") + q(name)
                    + QCoreApplication::translate("Check", " называет условие правила ")
                    + q(m_es.RuleList.at(naming.rule).RuleName())
                    + (naming.line > 0
                           ? QCoreApplication::translate("Check", " (строка %1)").arg(naming.line)
                           : QString())
                    + QCoreApplication::translate(
                              "Check",
                              ", но проверить её не может, и ответ на её вопрос ничего не меняет: "
                              "исправьте это условие.");
            } else {
                message
                    = QCoreApplication::translate("Check",
                                                  "Ни одно условие не проверяет переменную ")
                    + q(name)
                    + QCoreApplication::translate(
                          "Check",
                          ", и ответ на её вопрос ничего не меняет: проверьте её в условии правила "
                          "или удалите.");
            }
            Finding f;
            f.line = m_lines.line(SessionField::VarName, k);
            f.severity = Severity::Warning;
            f.code = u"variable-untested"_s;
            f.message = message;
            f.variable = k;
            f.follows = cause;
            m_findings.append(f);
        }
    }

    const ES &m_es;
    const SessionLines &m_lines;
    const InferencePlan &m_plan;
    // Its indexes of the names and the values serve the checks too: each is built once.
    VarIndex m_index;
    qsizetype m_count; // the variables a lookup reaches
    QHash<QString, qsizetype> m_exactName; // the last position with this very name
    QHash<QString, qsizetype> m_similar; // unknown names: a variable that has it in another case
    QHash<QString, QString> m_containing; // ambiguous names: the names that contain it, listed
    std::vector<bool> m_tested;
    std::vector<qsizetype> m_brokenly; // per position: a finding of a condition naming it, or -1
    QHash<qsizetype, qsizetype> m_twins; // variable and slot of a value written twice: its finding
    std::unique_ptr<NameSuggester> m_suggester;
    QList<Finding> m_findings;
};

} // namespace

QList<Finding> CheckConditions(const ES &es, const SessionLines &lines, const InferencePlan &plan)
{
    return Checker(es, lines, plan).run();
}

QList<Finding> CheckConditions(const ES &es, const SessionLines &lines)
{
    return CheckConditions(es, lines, PlanInference(es));
}

} // namespace orvik
