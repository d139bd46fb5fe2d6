// SPDX-License-Identifier: MIT
#include "Explain.h"
#include "TestCases.h"

#include "model/Numbers.h"

#include <QCoreApplication>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace orvik {

namespace {

// Picks the first reason in reading order, so each later test may assume that the earlier ones
// passed: the condition has text and a variable was found. The order decides what the user is told
// when several reasons apply at once.
RuleVerdict verdictOf(const RuleTest &test, bool holds)
{
    if (test.reading == RuleReading::EmptyCondition)
        return RuleVerdict::EmptyCondition;
    if (test.reading == RuleReading::VariableNotFound)
        return RuleVerdict::VariableNotFound;
    // Tested ahead of the operator and the slot because a rule can hold although its value was
    // found nowhere: with «<>», slot 0 and answer 2, the comparison 2 <> 0 is true, and the
    // verdict is Holds, not ValueNotFound.
    if (holds)
        return RuleVerdict::Holds;
    if (test.op == Operator::None)
        return RuleVerdict::NoOperator;
    // Slot 0 means that no value contains the text of the condition, so the answer was compared
    // with 0; with a slot of 1 to 3 the answer itself is what failed.
    return test.slot == 0 ? RuleVerdict::ValueNotFound : RuleVerdict::AnswerDiffers;
}

// A goal value as the conclusions show it, without the sign position's blank.
QString valueText(float value)
{
    return NumToText(value).trimmed();
}

// p is 1-based and must name an existing rule. The noun is in the instrumental case because the
// text follows « под » in RuleListingText, as in «под правилом 2 «Питание»».
QString ruleRef(const ES &es, qsizetype p)
{
    return QCoreApplication::translate("Explain", "правилом ") + QString::number(p) + u' '
        + ShownText(es.RuleList.at(p).RuleName());
}

// "1 («01.заряжен»)", "0 (нет ответа)".
QString answerText(const ORVvar &var, int answer)
{
    switch (answer) {
    case 0:
        return QCoreApplication::translate("Explain", "0 (нет ответа)");
    case 1:
        return u"1 ("_s + ShownText(var.var1()) + u')';
    case 2:
        return u"2 ("_s + ShownText(var.var2()) + u')';
    case 3:
        return u"3 ("_s + ShownText(var.var3()) + u')';
    // A number outside 0 to 3 has no value text to quote, so it stands bare.
    default:
        return QString::number(answer);
    }
}

// Picks the ending by the last digit, with the numbers from 12 to 14 as exceptions: 22 gives «22
// раза», 12 and 112 give «раз», and so does 21.
QString timesText(qint64 n)
{
    // The last two digits together, not the tens digit alone: 112 gives 12, which the exception
    // below has to see.
    const qint64 tens = n % 100;
    const qint64 ones = n % 10;
    const QString number = QString::number(n);
    // The Russian ending is chosen here, each form its own text.
    if (n == 1)
        //: How many times a line is listed: exactly once.
        return QCoreApplication::translate("Explain", "%1 раз", "one").arg(number);
    if (ones >= 2 && ones <= 4 && (tens < 12 || tens > 14))
        //: How many times a line is listed: a count ending in 2, 3 or 4 (not 12 to 14).
        return QCoreApplication::translate("Explain", "%1 раза").arg(number);
    //: How many times a line is listed: any other count (0, 5, 11, 21, …).
    return QCoreApplication::translate("Explain", "%1 раз").arg(number);
}

} // namespace

// What the condition compared, or why it compared nothing.
QString RuleConditionText(const ES &es, const ExplainedRule &rule)
{
    // The two verdicts without a variable return here, before rule.position serves as an index
    // below: it is 0 when none was found.
    switch (rule.verdict) {
    case RuleVerdict::EmptyCondition:
        return QCoreApplication::translate("Explain", "не выполнено: условие пустое");
    case RuleVerdict::VariableNotFound:
        return QCoreApplication::translate("Explain",
                                           "не выполнено: ни одна переменная не содержит в имени ")
            + ShownText(rule.variableText);
    case RuleVerdict::Holds:
    case RuleVerdict::NoOperator:
    case RuleVerdict::ValueNotFound:
    case RuleVerdict::AnswerDiffers:
        break;
    }
    const ORVvar &var = es.VarList.at(rule.position);
    QString variable = QCoreApplication::translate("Explain", "переменная ")
        + QString::number(rule.position) + u' ' + ShownText(var.VarName());
    // The search matches a part of a name, so the variable found can bear a longer name than the
    // condition gives. The text searched for is added only when the two differ.
    if (rule.variableText != var.VarName())
        variable += QCoreApplication::translate("Explain", " (найдена по ")
            + ShownText(rule.variableText) + u')';
    const QString answer
        = QCoreApplication::translate("Explain", "ответ ") + answerText(var, rule.answer);
    // With slot 0 the comparison still took place, against 0, the number that stands for no
    // answer. That is why «=» can fail here for an answered variable and «<>» for an unanswered
    // one.
    const QString value = rule.slot == 0
        ? QCoreApplication::translate("Explain", "ни одно значение не содержит ")
            + ShownText(rule.valueText)
            + QCoreApplication::translate("Explain", ", поэтому ответ сравнивается с 0")
        : ShownText(rule.valueText) + QCoreApplication::translate("Explain", " — значение ")
            + QString::number(rule.slot);
    const QString slot = QString::number(rule.slot);
    // Operator::None also falls into the «=» branch, which does no harm: the NoOperator text below
    // leaves the requirement out.
    const QString requirement = rule.op == Operator::NotEqual
        ? QCoreApplication::translate("Explain", "знак «<>» требует ответа, отличного от ") + slot
        : QCoreApplication::translate("Explain", "знак «=» требует ответа ") + slot;
    switch (rule.verdict) {
    case RuleVerdict::Holds:
        return QCoreApplication::translate("Explain", "выполнено: ") + variable + u", "_s + answer
            + u"; "_s + value + u"; "_s + requirement;
    // Without an operator nothing was compared, so this text gives the variable and its answer but
    // neither the value nor a requirement.
    case RuleVerdict::NoOperator:
        return QCoreApplication::translate("Explain",
                                           "не выполнено: вне скобок нет знака «=» или «<>» (")
            + variable + u", "_s + answer + u')';
    case RuleVerdict::ValueNotFound:
    case RuleVerdict::AnswerDiffers:
        return QCoreApplication::translate("Explain", "не выполнено: ") + variable + u", "_s
            + answer + u"; "_s + value + u"; "_s + requirement;
    // The first switch has already returned for these two; they are listed so that the switch
    // names each verdict.
    case RuleVerdict::EmptyCondition:
    case RuleVerdict::VariableNotFound:
        break;
    }
    return {};
}

// Works from the listings count rather than from the lines, since the count is kept even when the
// text of the conclusions was refused. RuleText puts the result behind its own indent, and each
// line of the conclusions follows on a line of its own.
QString RuleListingText(const ES &es, const ExplainedRule &rule, qsizetype p)
{
    const QString parentName = ShownText(es.RuleList.at(p).RuleParent());
    if (rule.listings == 0) {
        // With no listing, the role of the parent alone tells the reason: a root failed by its own
        // condition, a missing parent can never list its child, and a named parent had no holding
        // rule of that name.
        switch (rule.parent) {
        case ParentRole::Root:
            return QCoreApplication::translate(
                "Explain",
                "не выведено: правило верхнего уровня выводится, только когда выполнено его "
                "условие");
        case ParentRole::Missing:
            return QCoreApplication::translate("Explain", "не выведено: правила с именем ")
                + parentName
                + QCoreApplication::translate("Explain", ", названного родителем, нет");
        case ParentRole::Named:
            return QCoreApplication::translate("Explain", "не выведено: ни одно правило с именем ")
                + parentName + QCoreApplication::translate("Explain", " не выполнено");
        }
    }
    QString text = QCoreApplication::translate("Explain", "выведено ") + timesText(rule.listings);
    // A child is listed because rules with its parent's name hold, whatever its own condition
    // gives. Its own condition decides only whether its weight is added, hence the remark below
    // for a child that is listed but does not hold.
    if (rule.parent == ParentRole::Named) {
        text += QCoreApplication::translate("Explain",
                                            " — по разу под каждым выполненным правилом с именем ")
            + parentName;
        if (rule.verdict != RuleVerdict::Holds)
            text += QCoreApplication::translate(
                "Explain", "; вес не прибавляется, так как его условие не выполнено");
    }
    // Listings above 0 with no lines means that the text was refused: the count can be told, the
    // single lines cannot.
    if (rule.lines.empty())
        return text + QCoreApplication::translate("Explain", " (текст выводов не строится)");
    text += u':';
    for (const ExplainedLine &line : rule.lines) {
        text
            += QCoreApplication::translate("Explain", "\n     вывод ") + QString::number(line.line);
        // A root's line has parent 0, which is no position in the rule list, so ruleRef must not
        // be called for it.
        if (line.parent != 0)
            text += QCoreApplication::translate("Explain", " под ") + ruleRef(es, line.parent);
        text += line.added
            ? QCoreApplication::translate("Explain", ": вес прибавлен, значение цели ")
            : QCoreApplication::translate("Explain", ": вес не прибавлен, значение цели ");
        text += valueText(line.goalValue);
    }
    return text;
}

namespace {

// "2 «размер»": a variable by its position and name.
QString variableRef(const ES &es, qsizetype k)
{
    return QString::number(k) + u' ' + ShownText(es.VarList.at(k).VarName());
}

// Tells which variable is really read when the name in the condition does not settle it as a
// reader would expect. An empty result means there is nothing to tell, and RuleReadingLines then
// adds no line.
QString variableNote(const ES &es, const ExplainedRule &rule)
{
    using Variable = ConditionNotes::Variable;
    const ConditionNotes &notes = rule.notes;
    switch (notes.variable) {
    case Variable::AsNamed:
        return {};
    case Variable::NoBracket:
        //: %1 is the variable read: its position and name
        return QCoreApplication::translate(
                   "Explain",
                   "условие начинается не с «(», поэтому имя переменной не читается, и "
                   "читается ответ последней переменной с непустым именем, %1")
            .arg(variableRef(es, rule.position));
    case Variable::EmptyName:
        //: %1 is the variable read: its position and name
        return QCoreApplication::translate(
                   "Explain",
                   "имя переменной в скобках пустое, и читается ответ последней переменной с "
                   "непустым именем, %1")
            .arg(variableRef(es, rule.position));
    // Example: variable 1 is named «цвет» and variable 4 «цвет корпуса». A condition on «цвет»
    // reads the answer of variable 4, because the later name contains the text too.
    case Variable::NamedEarlier:
        //: %1 is the name in the condition, %2 the position of the variable of that name, %3
        //: the later variable read (position and name)
        return QCoreApplication::translate(
                   "Explain",
                   "%1 — имя переменной %2, но оно входит и в имя более поздней переменной %3, и "
                   "читается её ответ, а не ответ переменной %2")
            .arg(ShownText(rule.variableText), QString::number(notes.namedAt),
                 variableRef(es, rule.position));
    }
    return {};
}

// Tells when the slot number used in the comparison comes from a value of another variable. The
// value text is looked up across the values of the variables and the last match counts, while the
// answer still belongs to the variable at rule.position.
QString valueNote(const ES &es, const ExplainedRule &rule)
{
    const ConditionNotes &notes = rule.notes;
    // 0 stands for nothing to note and must return before valueAt is used as a position in the
    // variable list.
    if (notes.valueAt == 0)
        return {};
    const QString value = ShownText(rule.valueText);
    const QString found = ShownText(es.VarList.at(notes.valueAt).value(rule.slot));
    const QString owner = variableRef(es, notes.valueAt);
    const QString read = variableRef(es, rule.position);
    const QString slot = QString::number(rule.slot);
    // The variable read has no value with this text, so its answer is measured by a number taken
    // from another variable's list.
    if (notes.ownSlot == 0) {
        //: %1 is the value text of the condition, %2 the variable read, %3 the value of another
        //: variable that contains the text, %4 that variable, %5 the number of that value
        return QCoreApplication::translate(
                   "Explain",
                   "%1 нет среди значений переменной %2; последним его содержит значение %3 "
                   "переменной %4, и ответ сравнивается с номером этого значения, %5")
            .arg(value, read, found, owner, slot);
    }
    // Here both variables hold the text. If it is value 1 of the variable read and value 3 of the
    // later one, the answer is compared with 3, so «=» fails for the very answer the condition
    // seems to ask for. All arguments go into one arg call, which replaces the places in a single
    // pass, so a value that itself contains «%1» stays as it is.
    const QString own = ShownText(es.VarList.at(rule.position).value(notes.ownSlot));
    //: %1 is the value text of the condition, %2 the value of the variable read that contains
    //: it, %3 its number, %4 the variable read, %5 the value of a later variable that contains
    //: the text too, %6 that variable, %7 the number of that value
    QString text = QCoreApplication::translate(
                       "Explain",
                       "%1 есть в значении %2 (номер %3) переменной %4, но последним его содержит "
                       "значение %5 переменной %6, и ответ сравнивается с номером этого значения, "
                       "%7")
                       .arg(value, own, QString::number(notes.ownSlot), read, found, owner, slot);
    // When both numbers agree the comparison comes out as intended, but only while the values of
    // both variables keep their order, so the note stays and adds that this is chance.
    if (notes.ownSlot == rule.slot)
        text += QCoreApplication::translate("Explain",
                                            "; номера совпадают, и это ничего не меняет лишь "
                                            "случайно");
    return text;
}

// Needs no knowledge base: the notes and the operator that was read hold all it tells. The last
// two cases explain why no operator was found, the ones before them why the operator read differs
// from what the text suggests.
QString operatorNote(const ExplainedRule &rule)
{
    using Op = ConditionNotes::Op;
    switch (rule.notes.op) {
    case Op::AsWritten:
        return {};
    case Op::LastOfBoth:
        //: %1 is the operator that counts, «=» or «<>»
        return QCoreApplication::translate(
                   "Explain", "в условии есть и «=», и «<>», а действует последний найденный, %1")
            .arg(rule.op == Operator::NotEqual ? QCoreApplication::translate("Explain", "«<>»")
                                               : QCoreApplication::translate("Explain", "«=»"));
    case Op::NotEqualAsEqual:
        //: %1 is the operator as written, such as «!=»
        return QCoreApplication::translate(
                   "Explain",
                   "%1 читается как «=», потому что «не равно» пишется только «<>»: условие "
                   "выполняется, когда ответ равен значению")
            .arg(ShownText(rule.notes.written));
    case Op::AnglesPassedOver:
        return QCoreApplication::translate(
            "Explain",
            "знаки «<» и «>» вне скобок не сравнивают и пропускаются, поэтому «>=» или «<=» "
            "читается как «=»");
    case Op::NotEqualSign:
        return QCoreApplication::translate(
            "Explain", "«≠» знаком не считается, поэтому знака нет; «не равно» пишется «<>»");
    case Op::LoneAngles:
        return QCoreApplication::translate(
            "Explain", "одиночные «<» и «>» знаком не считаются, поэтому знака нет");
    }
    return {};
}

// Whether the comma split reaches the rule at p: every record from the first one it ends on
// lands one place further on.
bool shiftedBy(const CommaSplitNote &split, qsizetype p)
{
    // A split in a field that belongs to no rule counts as reaching every rule. One in a rule's
    // field reaches that rule and those behind it: with index 3, rules 3 and 4 are shifted and
    // rule 2 is not.
    return FieldInfo(split.field).owner != SessionFieldInfo::Owner::Rule || split.index <= p;
}

// "в условии правила «р3» (строка 22) стоит запятая, а она разделяет поля файла: программа
// читает «…» как условие правила 3, «5]» как объяснение правила 3".
QString splitText(const CommaSplitNote &split)
{
    //: %1 is the field the comma stands in («в условии правила «р3»»), %2 its line
    QString text = QCoreApplication::translate(
                       "Explain", "%1 (строка %2) стоит запятая, а она разделяет поля файла")
                       .arg(split.where, QString::number(split.line));
    // Without records the sentence ends at the position of the comma, so no empty list follows the
    // colon.
    if (!split.records.isEmpty()) {
        //: %1 lists the records the program read on the line, «"…" как условие правила 3»
        text += QCoreApplication::translate("Explain", ": программа читает %1")
                    .arg(split.records.join(u", "_s));
    }
    return text;
}

} // namespace

// Gathers the notes on the condition first, then at most one line on the file. p is 1-based while
// rules is indexed from 0, and es must still be the knowledge base that the explanation was made
// from.
QStringList RuleReadingLines(const ES &es, const Explanation &explanation, qsizetype p)
{
    const ExplainedRule &rule = explanation.rules[size_t(p - 1)];
    QStringList lines;
    //: Begins a line on how the program read a condition, where that differs from its text
    const QString condition = QCoreApplication::translate("Explain", "чтение условия: ");
    // Up to three lines, in the order in which a condition is written: variable, operator, value.
    for (const QString &note :
         { variableNote(es, rule), operatorNote(rule), valueNote(es, rule) }) {
        if (!note.isEmpty())
            lines << condition + note;
    }
    // A rule that a comma stands in gets the detailed line and returns, so it does not also get
    // the general line on shifted fields below.
    for (const CommaSplitNote &split : explanation.commaSplits) {
        if (FieldInfo(split.field).owner == SessionFieldInfo::Owner::Rule && split.index == p) {
            //: %1 says where the comma stands and what the program read there
            lines << QCoreApplication::translate(
                         "Explain",
                         "чтение файла: %1, и каждая следующая запись сдвигается; пояснение "
                         "следует чтению программы")
                         .arg(splitText(split));
            return lines;
        }
    }
    // For the rules behind the split. With the first comma in rule 3, rule 4 gets this line, rule
    // 3 has returned above with the detailed one, and rules 1 and 2 get none. Only the first split
    // of the list is tested and named.
    if (!explanation.commaSplits.isEmpty() && shiftedBy(explanation.commaSplits.first(), p)) {
        const CommaSplitNote &split = explanation.commaSplits.first();
        //: %1 is the field the comma stands in («в условии правила «р3»»), %2 its line
        lines << QCoreApplication::translate(
                     "Explain",
                     "чтение файла: поля правила прочитаны со сдвигом: %1 (строка %2) стоит "
                     "запятая, и каждая запись после неё сдвинута; пояснение следует чтению "
                     "программы")
                     .arg(split.where, QString::number(split.line));
    }
    return lines;
}

QString FileReadingText(const Explanation &explanation)
{
    // An empty text lets ExplanationText leave the line out altogether.
    if (explanation.commaSplits.isEmpty())
        return {};
    QStringList splits;
    for (const CommaSplitNote &split : explanation.commaSplits)
        splits << splitText(split);
    //: %1 says, for each comma, where it stands and what the program read there
    return QCoreApplication::translate(
               "Explain",
               "Файл прочитан так, как его читает программа: %1; каждая следующая запись "
               "сдвигается. Пояснение следует этому чтению, а не тому, что задумано в файле.")
        .arg(splits.join(u"; "_s));
}

// Plans the inference, runs it with a trace and then joins the two: the plan says how each
// condition was read, the trace says what held, what was listed and where weights were added. The
// first loop fills the rules and the second hands each line of the conclusions to its rule.
Explanation Explain(ES &es)
{
    std::vector<ConditionParts> parts;
    const InferencePlan plan = PlanInference(es, &parts);
    // Has to come before the loop below, which moves the texts out of parts.
    std::vector<ConditionNotes> notes = NoteConditions(es, plan, parts);
    // Taken before Conclude, which leaves GoalValue at 0. It is the value shown on lines that
    // precede the first added weight.
    const float start = es.GoalValue;
    ConcludeTrace trace;
    Explanation result;
    result.conclusions = Conclude(es, plan, &trace);

    const size_t ruleCount = plan.tests.size();
    // The holding rules of each name that some child names as its parent, in list order: the
    // t-th line of a child is the one it gets under the t-th of them.
    std::vector<std::vector<qsizetype>> holders(size_t(plan.groups));
    result.rules.resize(ruleCount);
    for (size_t r = 0; r < ruleCount; ++r) {
        const RuleTest &test = plan.tests[r];
        const bool holds = trace.holds[r];
        ExplainedRule &rule = result.rules[r];
        rule.verdict = verdictOf(test, holds);
        // The strings are moved, so parts[r] serves only for its operator after these three lines.
        rule.variableText = std::move(parts[r].variable);
        rule.valueText = std::move(parts[r].value);
        rule.weightText = std::move(parts[r].weight);
        rule.op = parts[r].op;
        rule.position = test.position;
        rule.answer = es.Answers.at(test.position);
        rule.slot = test.slot;
        rule.weight = test.weight;
        const int parent = plan.parentGroup[r];
        // parentGroup holds the Root mark, a group number from 0 up, or another negative number
        // when no rule bears the parent's name. Root is compared first so that it is not taken for
        // Missing.
        rule.parent = parent == InferencePlan::Root ? ParentRole::Root
            : parent >= 0                           ? ParentRole::Named
                                                    : ParentRole::Missing;
        rule.listings = trace.listings[r];
        rule.notes = std::move(notes[r]);
        // Stores 1-based positions. The loop runs in list order, so each group's holders are
        // ascending, which the parent lookup below depends on.
        if (holds && plan.nameGroup[r] >= 0)
            holders[size_t(plan.nameGroup[r])].push_back(qsizetype(r) + 1);
    }

    float goal = start;
    size_t addition = 0;
    for (size_t i = 0; i < trace.listed.size(); ++i) {
        const qsizetype p = trace.listed[i];
        ExplainedRule &rule = result.rules[size_t(p - 1)];
        ExplainedLine line;
        line.line = qint64(i) + 1;
        if (const int group = plan.parentGroup[size_t(p - 1)]; group >= 0)
            line.parent = holders[size_t(group)][rule.lines.size()];
        // addedAt holds 0-based indexes into listed, in step with goalValues. One cursor serves
        // both and moves on only at a line that added a weight, so the indexes have to ascend.
        if (addition < trace.addedAt.size() && trace.addedAt[addition] == qsizetype(i)) {
            line.added = true;
            goal = trace.goalValues[addition++];
        }
        line.goalValue = goal;
        rule.lines.push_back(line);
    }

    // Taken from the trace, because es.GoalValue no longer holds the result after the run.
    result.goalValue = trace.goalValue;
    // A refused text takes precedence over the value: the kind is then TooLarge, whatever number
    // the trace carries.
    result.recommendation = result.conclusions.error.isEmpty() ? GoalKindOf(es, result.goalValue)
                                                               : GoalKind::TooLarge;
    return result;
}

// Builds the block from the heading, the condition, the notes on the reading, the weight and the
// listing, each ending with LF. Names come from es and verdicts from the explanation, so the rules
// must not have been moved or renamed since Explain ran.
QString RuleText(const ES &es, const Explanation &explanation, qsizetype p)
{
    const ExplainedRule &rule = explanation.rules[size_t(p - 1)];
    const ORVrule &record = es.RuleList.at(p);
    QString text = QString::number(p) + u". "_s + ShownText(record.RuleName())
        + QCoreApplication::translate("Explain", ", родитель ") + ShownText(record.RuleParent())
        + u'\n';
    text += QCoreApplication::translate("Explain", "   условие ") + RuleConditionText(es, rule)
        + u'\n';
    for (const QString &line : RuleReadingLines(es, explanation, p))
        text += u"   "_s + line + u'\n';
    // An empty condition has no weight text. Otherwise both the text and the number read from it
    // are shown, so that a difference between them can be seen.
    if (rule.verdict != RuleVerdict::EmptyCondition) {
        text += QCoreApplication::translate("Explain", "   вес ") + ShownText(rule.weightText)
            + QCoreApplication::translate("Explain", " — число ") + QString::number(rule.weight)
            + u'\n';
    }
    text += u"   "_s + RuleListingText(es, rule, p) + u'\n';
    return text;
}

QString OutcomeText(const ES &es, const Explanation &explanation)
{
    // The first two kinds return with a reason for having no recommendation. Only Minus, Zero and
    // Plus go on to the last statement, which dereferences the result of GoalKindComment without a
    // test.
    switch (explanation.recommendation) {
    case GoalKind::TooLarge:
        return QCoreApplication::translate(
            "Explain",
            "Итог: выводов слишком много, их текст не строится, значения цели и "
            "рекомендации нет.");
    case GoalKind::None:
        return QCoreApplication::translate("Explain", "Итог: значение цели ")
            + valueText(explanation.goalValue)
            + QCoreApplication::translate("Explain", " вне [-10; 10], рекомендации нет.");
    case GoalKind::Minus:
    case GoalKind::Zero:
    case GoalKind::Plus:
        break;
    }
    return QCoreApplication::translate("Explain", "Итог: значение цели ")
        + valueText(explanation.goalValue) + QCoreApplication::translate("Explain", " в диапазоне ")
        + GoalKindBounds(explanation.recommendation)
        + QCoreApplication::translate("Explain", ", рекомендация ")
        + ShownText(GoalKindComment(es, explanation.recommendation)->unpadded()) + u'.';
}

// The note on the file comes before the first rule because it changes how all the rule blocks are
// to be understood; the outcome closes the text.
QString ExplanationText(const ES &es, const Explanation &explanation)
{
    QString text = QCoreApplication::translate("Explain", "Пояснение: правило за правилом.\n");
    if (const QString file = FileReadingText(explanation); !file.isEmpty())
        text += file + u'\n';
    for (size_t r = 0; r < explanation.rules.size(); ++r)
        text += RuleText(es, explanation, qsizetype(r) + 1);
    return text + OutcomeText(es, explanation) + u'\n';
}

// An answer other than 1, 2 or 3 reads as not given, unlike in answerText, which shows an unknown
// number as it is.
QString AnswerName(const ORVvar &var, qint16 answer)
{
    const QString *text = answer == 1 ? &var.var1()
        : answer == 2                 ? &var.var2()
        : answer == 3                 ? &var.var3()
                                      : nullptr;
    if (!text)
        //: The answer to a variable: none was given.
        return QCoreApplication::translate("Explain", "не дан");
    // An empty value is offered to nobody; its number is all there is to name it by.
    return text->isEmpty()
        ? QCoreApplication::translate("Explain", "№%1 (пустое значение)").arg(answer)
        : ShownText(*text);
}

// Makes the same distinctions as RuleConditionText but keeps only what decided the verdict.
// AnswerDiffers alone leaves the switch, as it needs both the answer and the wanted value.
QString RuleConditionBrief(const ES &es, const ExplainedRule &rule)
{
    switch (rule.verdict) {
    case RuleVerdict::Holds:
        //: A column of the rules' table: the rule's condition holds.
        return QCoreApplication::translate("Explain", "выполнено");
    case RuleVerdict::EmptyCondition:
        return QCoreApplication::translate("Explain", "нет: условие пустое");
    case RuleVerdict::VariableNotFound:
        return QCoreApplication::translate("Explain", "нет: нет переменной ")
            + ShownText(rule.variableText);
    case RuleVerdict::NoOperator:
        return QCoreApplication::translate("Explain", "нет: нет знака «=» или «<>»");
    case RuleVerdict::ValueNotFound:
        return QCoreApplication::translate("Explain", "нет: нет значения ")
            + ShownText(rule.valueText);
    case RuleVerdict::AnswerDiffers:
        break;
    }
    const ORVvar &var = es.VarList.at(rule.position);
    const QString answer
        = QCoreApplication::translate("Explain", "нет: ответ ") + AnswerName(var, rule.answer);
    // AnswerDiffers implies a slot other than 0, so this names a value of the variable. With «<>»
    // the answer given equals the slot, and both halves of the text show the same value.
    const QString wanted = AnswerName(var, qint16(rule.slot));
    return rule.op == Operator::NotEqual
        ? answer + QCoreApplication::translate("Explain", ", нужен любой, кроме ") + wanted
        : answer + QCoreApplication::translate("Explain", ", нужен ") + wanted;
}

// Follows the same choice as RuleListingText, so a change to the cases of one belongs in the other
// too.
QString RuleListingBrief(const ES &es, const ExplainedRule &rule, qsizetype p)
{
    const QString parentName = ShownText(es.RuleList.at(p).RuleParent());
    if (rule.listings == 0) {
        switch (rule.parent) {
        case ParentRole::Root:
            //: A column of the rules' table: the top-level rule is not listed (its condition does
            //: not hold).
            return QCoreApplication::translate("Explain", "нет");
        case ParentRole::Missing:
            return QCoreApplication::translate("Explain", "нет: правила ") + parentName
                + QCoreApplication::translate("Explain", " нет");
        case ParentRole::Named:
            return QCoreApplication::translate("Explain", "нет: ") + parentName
                + QCoreApplication::translate("Explain", " не выполнено");
        }
    }
    QString text = timesText(rule.listings);
    // Only a listed child can have a condition that does not hold: a root is listed through its
    // own condition.
    if (rule.parent == ParentRole::Named && rule.verdict != RuleVerdict::Holds)
        text += QCoreApplication::translate("Explain", ", вес не прибавлен");
    return text;
}

// Carries the value from rule to rule. If rule 1 ends on 5, rule 2 is not listed and rule 3 ends
// on 3, the result is {5, 5, 3}. Rules before the first listed one get 0.
std::vector<float> GoalValuesAfter(const Explanation &explanation)
{
    std::vector<float> values;
    values.reserve(explanation.rules.size());
    float value = 0;
    for (const ExplainedRule &rule : explanation.rules) {
        // The last line is the one that counts, since a rule under several parents can add its
        // weight more than once.
        if (!rule.lines.empty())
            value = rule.lines.back().goalValue;
        values.push_back(value);
    }
    return values;
}

QString AnswersText(const ES &es)
{
    // Variables beyond the size of the answers table have no entry to look up, so the loop must
    // stop at the smaller of the two counts.
    const qsizetype positions = std::min<qsizetype>(es.VarList.count(), AnswerTable::Size);
    QString text = QCoreApplication::translate("Explain", "Ответы:\n");
    if (positions == 0)
        return text + QCoreApplication::translate("Explain", "   переменных нет\n");
    for (qsizetype p = 1; p <= positions; ++p) {
        const ORVvar &var = es.VarList.at(p);
        text += QString::number(p) + u". "_s + ShownText(var.VarName()) + u": "_s
            + answerText(var, es.Answers.at(p)) + u'\n';
    }
    return text;
}

// Reads the answers from es and the rest from the explanation, so es must still hold the answers
// that Explain ran with; otherwise the two parts describe different consultations.
QString ConsultationReport(const ES &es, const Explanation &explanation)
{
    // A refused run has an error in place of its text, and the report then shows the error where
    // the conclusions would stand.
    QString conclusions = explanation.conclusions.error.isEmpty() ? explanation.conclusions.text
                                                                  : explanation.conclusions.error;
    // Turns the line ends into LF, as in the other two parts, so that the report does not mix
    // them.
    conclusions.replace(u"\r\n"_s, u"\n"_s);
    // Exactly one line end is made sure of here, so the LF added below gives a blank line before
    // the explanation.
    if (!conclusions.endsWith(u'\n'))
        conclusions += u'\n';
    return AnswersText(es) + u'\n' + conclusions + u'\n' + ExplanationText(es, explanation);
}

} // namespace orvik
