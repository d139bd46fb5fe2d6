// SPDX-License-Identifier: MIT
#include "CheckParts.h"
#include "Suggest.h"

#include "model/Condition.h"
#include "model/Numbers.h"
#include "model/VarIndex.h"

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

// The characters ScanCondition compares with; every other character is passed over or
// captured as it stands, so replacing it by another such character cannot change the scan.
bool isScanCharacter(char16_t c)
{
    switch (c) {
    case u' ':
    case u'(':
    case u')':
    case u'[':
    case u']':
    case u'=':
    case u'<':
    case u'>':
        return true;
    default:
        return false;
    }
}

// Marks start above every scan character; position p of the condition becomes MarkBase + p.
constexpr char16_t MarkBase = 0x0100;
constexpr qsizetype MaxMarked = 0xFFFF - MarkBase - 1; // one place is kept for the end mark

QString markedCopy(QStringView condition)
{
    QString marked;
    marked.reserve(condition.size() + 1);
    for (qsizetype p = 0; p < condition.size(); ++p) {
        const char16_t c = condition[p].unicode();
        marked.append(isScanCharacter(c) ? QChar(c) : QChar(char16_t(MarkBase + p)));
    }
    return marked;
}

// The part text with the marks put back as the characters they stand for.
QString unmarked(QStringView condition, QStringView text)
{
    QString plain;
    plain.reserve(text.size());
    for (QChar c : text) {
        const char16_t u = c.unicode();
        const qsizetype p = u - MarkBase;
        plain.append(u >= MarkBase && p < condition.size() ? condition[p] : c);
    }
    return plain;
}

// A joined part text split back into the stretches of the condition it was taken from. A
// capture takes consecutive characters and stops before its closing bracket, which it never
// takes, so a character that does not continue the stretch before it starts a new one. Parts
// made only of scan characters cannot be placed and are counted with their neighbour.
QStringList stretches(QStringView condition, QStringView marked)
{
    QStringList pieces;
    qsizetype next = -1; // where the current stretch continues in the condition; -1: not known
    bool placed = false; // whether the current stretch's place is known
    for (QChar m : marked) {
        const char16_t u = m.unicode();
        if (u >= MarkBase) {
            const qsizetype p = u - MarkBase;
            const QChar c = condition[p];
            // The stretch goes on where it stopped, or, when its place was not known, where
            // what it holds stands right before this character.
            const bool continues = !pieces.isEmpty()
                && (placed ? next == p
                           : p >= pieces.last().size()
                            && condition.sliced(p - pieces.last().size(), pieces.last().size())
                                == pieces.last());
            if (continues) {
                pieces.last().append(c);
            } else {
                pieces.append(QString(c));
            }
            placed = true;
            next = p + 1;
            continue;
        }
        if (!pieces.isEmpty() && placed) {
            // Past the condition's end stands the blank that an unclosed part takes along.
            const bool continues = next < condition.size() ? condition[next] == m
                                                           : next == condition.size() && u == u' ';
            if (continues) {
                pieces.last().append(m);
                ++next;
                continue;
            }
            pieces.append(QString(m));
            placed = false;
            continue;
        }
        if (!pieces.isEmpty())
            pieces.last().append(m);
        else
            pieces.append(QString(m));
        placed = false;
    }
    return pieces;
}

enum class Part { None, Variable, Value, Weight };

// What a condition is made of, beyond the texts the evaluation reads.
struct Layout
{
    bool known = false; // false for conditions too long to mark: nothing below is set
    QStringList values; // the value parts, in order, as far as they can be told apart
    QStringList weights;
    Part unclosed = Part::None; // the part that runs to the end of the condition
    // Per character of the condition, whether a part took it. Only the characters the scan does
    // not compare with are placed; the scan's own never stand where an operator is looked for.
    std::vector<bool> inPart;
};

Layout layoutOf(QStringView condition, const ConditionParts &parts)
{
    Layout layout;
    if (condition.size() > MaxMarked)
        return layout;
    QString marked = markedCopy(condition);
    const ConditionParts scanned = ScanCondition(marked);
    // The marked scan must read the same texts as the real one; if it ever did not, the scan
    // would have learnt to look at another character and the layout would mislead.
    if (unmarked(condition, scanned.variable) != parts.variable
        || unmarked(condition, scanned.value) != parts.value
        || unmarked(condition, scanned.weight) != parts.weight || scanned.op != parts.op)
        return layout;
    layout.known = true;
    layout.inPart.assign(size_t(condition.size()), false);
    for (const QString *part : { &scanned.variable, &scanned.value, &scanned.weight }) {
        for (QChar m : *part) {
            const qsizetype p = m.unicode() - MarkBase;
            if (m.unicode() >= MarkBase && p < condition.size())
                layout.inPart[size_t(p)] = true;
        }
    }
    layout.values = stretches(condition, scanned.value);
    layout.weights = stretches(condition, scanned.weight);

    // One more character behind the condition stays outside every part, unless a part is still
    // open when the condition ends: then the part takes it.
    const QChar end(char16_t(MarkBase + condition.size()));
    marked.append(end);
    const ConditionParts extended = ScanCondition(marked);
    if (extended.variable.contains(end))
        layout.unclosed = Part::Variable;
    else if (extended.value.contains(end))
        layout.unclosed = Part::Value;
    else if (extended.weight.contains(end))
        layout.unclosed = Part::Weight;
    return layout;
}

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
    return u'«' + shown + u'»';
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
                u"Условие пустое, и правило никогда не выполняется: впишите условие вида "
                u"«(переменная) = (значение) [вес]»."_s);
            return;
        }
        const ConditionParts parts = ScanCondition(condition);
        const Layout layout = layoutOf(condition, parts);
        const RuleTest &test = m_plan.tests[size_t(r - 1)];
        const int pos = test.position;
        if (pos != 0 && test.op != Operator::None)
            m_tested[size_t(pos)] = true;

        if (layout.unclosed != Part::None)
            reportUnclosed(r, layout.unclosed, parts);
        if (layout.unclosed == Part::Variable)
            return; // the rest of the condition went into the variable's name

        const bool variableRead = checkVariable(r, condition, parts, pos);
        checkOperator(r, condition, parts, layout, pos);
        if (variableRead && layout.unclosed != Part::Value)
            checkValue(r, parts, layout, pos);
        if (layout.unclosed != Part::Value || !parts.weight.isEmpty())
            checkWeight(r, parts, layout);
    }

    void reportUnclosed(qsizetype r, Part part, const ConditionParts &parts)
    {
        if (part == Part::Variable) {
            add(r, Severity::Error, u"condition-unclosed"_s,
                u"Скобка «(» имени переменной не закрыта: в имя попадает всё условие до конца, "
                u"и правило никогда не выполняется; допишите «)» после имени."_s);
        } else if (part == Part::Value) {
            add(r, Severity::Error, u"condition-unclosed"_s,
                u"Скобка «(» значения не закрыта: в значение попадает всё до конца условия, "_s
                    + q(parts.value) + u"; допишите «)» после значения."_s);
        } else {
            add(r, Severity::Error, u"condition-unclosed"_s,
                u"Скобка «[» веса не закрыта: в вес попадает всё до конца условия, "_s
                    + q(parts.weight) + u"; допишите «]» после веса."_s);
        }
    }

    // Whether the condition names its variable; reports what is wrong with the name.
    bool checkVariable(qsizetype r, const QString &condition, const ConditionParts &parts, int pos)
    {
        if (parts.variable.isEmpty()) {
            const bool bracket = condition.startsWith(u'(');
            QString message = bracket
                ? u"Имя переменной в скобках пустое"_s
                : u"Условие начинается не с «(», поэтому имя переменной не читается"_s;
            if (pos == 0)
                message
                    += u", а переменных с непустым именем нет, и правило никогда не выполняется"_s;
            else
                message += (bracket ? u", поэтому"_s : u" и"_s)
                    + u" проверяется последняя переменная с непустым именем, "_s
                    + q(var(pos).VarName());
            message += bracket ? u": впишите имя переменной между «(» и «)»."_s
                               : u": начните условие с «(» и имени переменной."_s;
            add(r, Severity::Error,
                bracket ? u"condition-variable-empty"_s : u"condition-no-bracket"_s, message);
            return false;
        }
        if (pos == 0) {
            QString message = u"Ни одно имя переменной не содержит "_s + q(parts.variable)
                + u", и правило никогда не выполняется: исправьте имя переменной в условии"_s;
            qsizetype meant = 0;
            if (const qsizetype similar = caseInsensitiveMatch(parts.variable); similar > 0) {
                meant = similar;
                message += u" (у переменной "_s + q(var(similar).VarName())
                    + u" оно отличается регистром букв)"_s;
            } else if (const std::optional<Suggestion> near
                       = m_suggester->suggest(parts.variable)) {
                meant = near->index + 1;
                if (near->blanks)
                    message += u" (лишний пробел: "_s + q(ShowEdgeBlanks(parts.variable))
                        + u", а переменная называется "_s + q(var(meant).VarName()) + u')';
                else
                    message += u" (возможно, имелось в виду "_s + q(var(meant).VarName()) + u')';
            } else if (parts.variable.contains(u'(')) {
                message += u" (похоже, после имени не хватает «)»)"_s;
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
            const qsizetype finding
                = add(r, Severity::Error, u"condition-ambiguous-variable"_s,
                      u"Имя "_s + q(parts.variable) + u" принадлежит переменной номер "_s
                          + QString::number(exact)
                          + u", но оно входит и в имя более поздней переменной "_s + q(tested)
                          + u", и проверяется она: переименуйте одну из них так, чтобы одно имя не "
                            u"содержалось в другом."_s);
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
                listed += u" и ещё "_s + QString::number(containing - names.size());
            cached = m_containing.insert(parts.variable, listed);
        }
        const QString &listed = *cached;
        add(r, Severity::Warning, u"condition-ambiguous-variable"_s,
            u"Текст "_s + q(parts.variable) + u" входит в имена нескольких переменных ("_s + listed
                + u"), и проверяется последняя, "_s + q(tested)
                + u": допишите имя так, чтобы оно входило только в одно имя."_s);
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

    // "!=", "=!", "/=", "~=" or "≠" written outside the parts: a "not equal" in the notation of
    // some other language. Only the "=" in it is an operator here.
    static QString notEqualSpelling(const QString &condition, const Layout &layout)
    {
        if (!layout.known)
            return {};
        const auto outside = [&](qsizetype p) { return !layout.inPart[size_t(p)]; };
        const auto isNot = [](QChar c) { return c == u'!' || c == u'/' || c == u'~'; };
        for (qsizetype p = 0; p < condition.size(); ++p) {
            const QChar c = condition.at(p);
            if (c == u'≠' && outside(p))
                return u"≠"_s;
            if (!isNot(c) || !outside(p))
                continue;
            qsizetype after = p + 1;
            while (after < condition.size() && condition.at(after) == u' ')
                ++after;
            if (after < condition.size() && condition.at(after) == u'=')
                return condition.sliced(p, after - p + 1);
            qsizetype before = p - 1;
            while (before >= 0 && condition.at(before) == u' ')
                --before;
            if (before >= 0 && condition.at(before) == u'=')
                return condition.sliced(before, p - before + 1);
        }
        return {};
    }

    void checkOperator(qsizetype r, const QString &condition, const ConditionParts &parts,
                       const Layout &layout, int pos)
    {
        const bool angles = condition.contains(u'<') || condition.contains(u'>');
        const QString notEqual = notEqualSpelling(condition, layout);
        if (parts.op == Operator::None) {
            QString aside;
            if (notEqual == u"≠")
                aside = u" («≠» оператором не считается, «не равно» пишется «<>»)"_s;
            else if (angles)
                aside = u" (одиночные «<» и «>» оператором не считаются)"_s;
            namesBrokenly(pos,
                          add(r, Severity::Error, u"condition-no-operator"_s,
                              u"В условии нет оператора «=» или «<>»"_s + aside
                                  + u", и правило никогда не выполняется: поставьте «=» или «<>» "
                                    u"между переменной и значением."_s));
            return;
        }
        // The last operator found counts. Taking away all of one kind shows whether the other
        // kind was found too.
        QString without = condition;
        without.replace(parts.op == Operator::Equal ? u'=' : u'<', u'\uFFFF');
        const Operator other = ScanCondition(without).op;
        if (other != Operator::None) {
            add(r, Severity::Warning, u"condition-operator-conflict"_s,
                u"В условии есть и «=», и «<>», а действует последний найденный, "_s
                    + (parts.op == Operator::Equal ? u"«=»"_s : u"«<>»"_s)
                    + u": оставьте один оператор."_s);
            return;
        }
        if (parts.op == Operator::Equal && !notEqual.isEmpty() && notEqual != u"≠") {
            add(r, Severity::Error, u"operator-not-equal"_s,
                u"Оператор "_s + q(notEqual)
                    + u" читается как «=», потому что «не равно» здесь пишется только «<>»: "
                      u"правило выполняется, когда ответ равен значению, то есть наоборот "
                      u"написанному; замените "_s
                    + q(notEqual) + u" на «<>»."_s);
            return;
        }
        if (parts.op == Operator::Equal && angles) {
            // Angles inside the parts are part of the texts; those outside are passed over.
            const auto count = [](QStringView t) { return t.count(u'<') + t.count(u'>'); };
            if (count(condition) > count(parts.variable) + count(parts.value) + count(parts.weight))
                add(r, Severity::Warning, u"condition-comparison"_s,
                    u"Знаки «<» и «>» в условии не сравнивают, и «>=» или «<=» читается как «=»: "
                    u"правило выполняется только при ответе, равном значению; пишите «=» или "
                    u"«<>»."_s);
        }
    }

    // What an answer compared with 0 means for the rule.
    static QString zeroMeaning(Operator op, const QString &name)
    {
        if (op == Operator::Equal)
            return u"правило выполняется, только пока на вопрос "_s + q(name) + u" не ответили"_s;
        if (op == Operator::NotEqual)
            return u"правило выполняется при любом ответе на вопрос "_s + q(name);
        return u"ни один ответ ему не равен"_s;
    }

    void checkValue(qsizetype r, const ConditionParts &parts, const Layout &layout, int pos)
    {
        const ORVvar &tested = var(pos);
        if (layout.values.size() > 1) {
            add(r, Severity::Warning, u"condition-joined-values"_s,
                u"Части значения ("_s + quotedList(layout.values) + u") склеиваются в одно, "_s
                    + q(parts.value)
                    + u": правило проверяет одно значение одной переменной, оставьте одну часть в "
                      u"«( )»."_s);
        }
        const int slot = m_plan.tests[size_t(r - 1)].slot;
        const int last = m_index.values().lastContaining(parts.value);
        Q_ASSERT(last < 0 ? slot == 0 : slot == last % 3 + 1);
        if (parts.value.isEmpty()) {
            QString message = u"В условии нет значения в «( )», а пустой текст "_s;
            if (last < 0)
                message += u"не находит ни одного значения, поэтому ответ сравнивается с 0 и "_s
                    + zeroMeaning(parts.op, tested.VarName());
            else
                message += u"находит последнее непустое значение, "_s
                    + q(var(last / 3 + 1).value(slot)) + u" переменной "_s
                    + q(var(last / 3 + 1).VarName()) + u", и ответ сравнивается с номером "_s
                    + QString::number(slot);
            add(r, Severity::Error, u"condition-no-value"_s,
                message + u": впишите значение между скобками."_s);
            return;
        }
        QStringList own;
        for (int s = 1; s <= 3; ++s) {
            if (!tested.value(s).isEmpty())
                own.append(tested.value(s));
        }
        if (last < 0) {
            add(r, Severity::Error, u"condition-unknown-value"_s,
                u"Ни одно значение не содержит "_s + q(parts.value)
                    + u", поэтому ответ сравнивается с 0 и "_s
                    + zeroMeaning(parts.op, tested.VarName())
                    + u": впишите одно из значений переменной "_s + q(tested.VarName())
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
            const QString where = u"последним его содержит значение "_s + q(found)
                + u" переменной "_s + q(var(winner).VarName());
            const QString mend
                = u": измените значение в условии или сами значения так, чтобы текст входил только "
                  u"в значения "_s
                + q(tested.VarName()) + u'.';
            if (meant == 0) {
                add(r, Severity::Error, u"condition-value-other-variable"_s,
                    u"Среди значений переменной "_s + q(tested.VarName()) + u" нет "_s
                        + q(parts.value) + u", а "_s + where
                        + u", и ответ сравнивается с номером "_s + QString::number(slot)
                        + u": впишите значение переменной "_s + q(tested.VarName()) + u'.');
            } else if (meant != slot) {
                add(r, Severity::Error, u"condition-value-other-variable"_s,
                    q(parts.value) + u" есть в значении "_s + q(tested.value(meant)) + u" (номер "_s
                        + QString::number(meant) + u") переменной "_s + q(tested.VarName())
                        + u", но "_s + where + u", и ответ сравнивается с номером "_s
                        + QString::number(slot) + mend);
            } else if (found != tested.value(meant)) {
                // The same text in the same slot of both variables gives the same number by
                // construction, as with yes/no questions written alike; only differing texts
                // agree by accident.
                add(r, Severity::Warning, u"condition-value-other-variable"_s,
                    q(parts.value) + u" есть в значении "_s + q(tested.value(meant))
                        + u" переменной "_s + q(tested.VarName()) + u", но "_s + where
                        + u"; номера совпадают ("_s + QString::number(slot)
                        + u"), и правило работает лишь случайно"_s + mend);
            }
            return;
        }
        if (ownMatches < 2 || (exact > 0 && exact == slot))
            return;
        if (exact > 0) {
            add(r, Severity::Error, u"condition-ambiguous-value"_s,
                u"Текст "_s + q(parts.value) + u" — значение номер "_s + QString::number(exact)
                    + u" переменной "_s + q(tested.VarName())
                    + u", но оно входит и в её значение "_s + q(found)
                    + u", и ответ сравнивается с номером "_s + QString::number(slot)
                    + u": измените значения так, чтобы одно не содержалось в другом."_s);
            return;
        }
        QStringList matching;
        for (int s = 1; s <= 3; ++s) {
            if (HasSubstr(tested.value(s), parts.value))
                matching.append(tested.value(s));
        }
        add(r, Severity::Warning, u"condition-ambiguous-value"_s,
            u"Текст "_s + q(parts.value) + u" входит в несколько значений переменной "_s
                + q(tested.VarName()) + u" ("_s + quotedList(matching)
                + u"), и ответ сравнивается с номером последнего, "_s + QString::number(slot)
                + u": допишите значение так, чтобы оно входило только в одно."_s);
    }

    void checkWeight(qsizetype r, const ConditionParts &parts, const Layout &layout)
    {
        const QString &weight = parts.weight;
        if (weight.isEmpty()) {
            add(r, Severity::Warning, u"condition-no-weight"_s,
                u"В условии нет веса в «[ ]», и правило добавляет к значению цели 0: допишите "
                u"вес, например «[0.5]», или «[0]», если вес не нужен."_s);
            return;
        }
        const double value = LeadingNumber(weight);
        if (layout.weights.size() > 1) {
            const bool changed = LeadingNumber(layout.weights.first()) != value;
            add(r, changed ? Severity::Error : Severity::Warning, u"condition-joined-weights"_s,
                u"Части веса ("_s + quotedList(layout.weights) + u") склеиваются в "_s + q(weight)
                    + u", и правило добавляет "_s + number(value)
                    + u": оставьте одну часть в «[ ]»."_s);
            return;
        }
        const qsizetype read = numberLength(weight, value);
        const QStringView rest = QStringView(weight).sliced(read);
        const Severity lost = hasDigit(rest) ? Severity::Error : Severity::Warning;
        if (value == 0.0 && !hasDigit(QStringView(weight).left(read))) {
            add(r, lost, u"condition-weight-not-number"_s,
                u"Вес "_s + q(weight)
                    + u" не число, и правило добавляет к значению цели 0: впишите число, "
                      u"например «0.5» (дробная часть отделяется точкой)."_s);
            return;
        }
        if (!rest.isEmpty()) {
            add(r, lost, u"condition-weight-rest-ignored"_s,
                u"Из веса "_s + q(weight) + u" читается только "_s + number(value) + u", а "_s
                    + q(rest) + u" пропускается: "_s
                    + (rest.startsWith(u',') ? u"дробную часть отделяйте точкой, например «0.5»."_s
                                             : u"оставьте в «[ ]» только число."_s));
            return;
        }
        if (!std::isfinite(ToSingle(value))) {
            add(r, Severity::Error, u"condition-weight-range"_s,
                u"Вес "_s + q(weight)
                    + u" не помещается в значение цели, оно становится бесконечным, и рекомендации "
                      u"не будет: уменьшите вес."_s);
        } else if (std::abs(value) > 1.0) {
            add(r, Severity::Warning, u"condition-weight-range"_s,
                u"Вес "_s + number(value)
                    + u" выходит за пределы подсказки редактора, от -1 до 1: проверьте, что он "
                      u"такой и задуман."_s);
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
                message = u"Переменная "_s + q(name) + u" стоит дальше "_s
                    + QString::number(AnswerTable::Size)
                    + u"-й позиции, до которой условия ищут переменные, и ответ на её вопрос "
                      u"ничего не меняет: перенесите её выше или удалите."_s;
            } else if (name.isEmpty()) {
                message = u"У переменной номер "_s + QString::number(k)
                    + u" пустое имя, и ни одно условие её не находит: дайте ей имя или удалите."_s;
            } else if (const int later = m_index.names().lastContaining(name) + 1; later > k) {
                message = u"Условия с именем "_s + q(name)
                    + u" проверяют более позднюю переменную "_s + q(var(later).VarName())
                    + u", имя которой его содержит, и ответ на вопрос "_s + q(name)
                    + u" ничего не меняет: переименуйте одну из переменных."_s;
            } else if (broken >= 0) {
                const Finding &naming = m_findings.at(broken);
                message = u"Переменную "_s + q(name) + u" называет условие правила "_s
                    + q(m_es.RuleList.at(naming.rule).RuleName())
                    + (naming.line > 0 ? u" (строка %1)"_s.arg(naming.line) : QString())
                    + u", но проверить её не может, и ответ на её вопрос ничего не меняет: "
                      u"исправьте это условие."_s;
            } else {
                message = u"Ни одно условие не проверяет переменную "_s + q(name)
                    + u", и ответ на её вопрос ничего не меняет: проверьте её в условии правила "
                      u"или удалите."_s;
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
