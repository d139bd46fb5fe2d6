// SPDX-License-Identifier: MIT
// Builds a small knowledge base from the input and checks the condition evaluation and the
// inference against what can be worked out independently: the lookups against a plain scan of
// the variables, RuleCheck's side effects, and Conclude against the plain reference inference.
//
// Input: a first byte 0xFF means the rest is UTF-16 (little-endian, any code unit, lone
// surrogates included); otherwise the whole input is UTF-8, which keeps the seeds readable.
// The decoded text is cut into sections at U+001E and each section into fields at U+001F:
//   section 0: answers (one character per position: "0".."9" give that number, any other
//              character its code), the accumulator, "1" for a rule already fired, the starting
//              goal value, a probe text for the lookups;
//   section 1: the condition given to RuleCheck, whole;
//   section 2: variables, four fields each (name, three values);
//   section 3: rules, four fields each (name, condition, explanation, parent; "^" stands for
//              the root parent);
//   section 4: the positive, zero and negative goal comments.
#include "ReferenceConclude.h"
#include "inference/Conclude.h"
#include "model/Condition.h"
#include "model/ES.h"
#include "model/Numbers.h"
#include "model/VarIndex.h"

#include <QString>
#include <QStringList>

#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

using namespace Qt::Literals::StringLiterals;
using namespace orvik;

namespace {

// Keeps one run quick; the reference inference is quadratic in the rules.
constexpr qsizetype MaxVariables = 16;
constexpr qsizetype MaxRules = 16;

[[noreturn]] void fail(const char *what, const QString &detail = QString())
{
    std::fprintf(stderr, "fuzz_rulecheck: %s\n%s\n", what, detail.toUtf8().constData());
    std::abort();
}

void require(bool ok, const char *what, const QString &detail = QString())
{
    if (!ok)
        fail(what, detail);
}

// The same number, or both not-a-number: a sum that went wrong must not hide behind NaN != NaN.
bool sameFloat(float a, float b)
{
    return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b)
        || (std::isnan(a) && std::isnan(b));
}

QString decode(const std::uint8_t *data, std::size_t size)
{
    if (size > 0 && data[0] == 0xFF) {
        QString text;
        text.reserve(qsizetype(size / 2));
        for (std::size_t i = 1; i + 1 < size; i += 2)
            text.append(QChar(char16_t(data[i] | (data[i + 1] << 8))));
        return text;
    }
    return QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
}

QString field(const QStringList &fields, qsizetype i)
{
    return i < fields.size() ? fields.at(i) : QString();
}

float number(const QString &text)
{
    bool ok = false;
    const float v = text.toFloat(&ok);
    return ok ? v : 0.0f;
}

// The lookups written the obvious way: the last variable whose name holds the text, the last
// slot over all variables whose value holds it.
int plainFind(const VarListType &vars, const QString &text, FindMode mode)
{
    const auto holds = [&](const QString &s) { return !s.isEmpty() && s.contains(text); };
    int result = 0;
    for (qsizetype p = 1; p <= vars.count(); ++p) {
        const ORVvar &v = vars.at(p);
        if (mode == FindMode::VarByName) {
            if (holds(v.VarName()))
                result = int(p);
        } else {
            for (int slot = 1; slot <= 3; ++slot) {
                if (holds(v.value(slot)))
                    result = slot;
            }
        }
    }
    return result;
}

void checkLookups(const VarListType &vars, VarIndex &index, const QString &text)
{
    for (FindMode mode : { FindMode::VarByName, FindMode::ValueSlot }) {
        const int expected = plainFind(vars, text, mode);
        require(ORVrule::RuleFind(vars, text, mode) == expected, "RuleFind disagrees", text);
        require(index.find(text, mode) == expected, "VarIndex disagrees", text);
        // Asked again: the memoised answer must be the same.
        require(index.find(text, mode) == expected, "VarIndex's second answer differs", text);
    }

    // The inference's lookup of many texts at once, asked for this one among the list's own.
    std::vector<QStringView> names;
    std::vector<QStringView> values;
    for (const ORVvar &v : vars) {
        names.emplace_back(v.VarName());
        for (int slot = 1; slot <= 3; ++slot)
            values.emplace_back(v.value(slot));
    }
    LastContaining byName(names);
    LastContaining byValue(values);
    const int name = byName.add(text);
    const int value = byValue.add(text);
    for (const QStringView other : names)
        byName.add(other);
    byName.resolve();
    byValue.resolve();
    require(byName.answer(name) + 1 == plainFind(vars, text, FindMode::VarByName),
            "LastContaining disagrees on a name", text);
    const int slot = byValue.answer(value);
    require((slot < 0 ? 0 : slot % 3 + 1) == plainFind(vars, text, FindMode::ValueSlot),
            "LastContaining disagrees on a value", text);
}

void checkRuleCheck(const ES &es, const QString &condition, float accumulator, bool fired)
{
    ORVrule rule;
    rule.setRuleCondition(condition);
    rule.setRuleResult(fired);
    QString rc = condition;
    float acc = accumulator;
    const bool held = rule.RuleCheck(rc, acc, es.VarList, es.Answers);

    if (condition.isEmpty())
        require(rc.isEmpty() && !held, "an empty condition changed or held");
    else
        require(rc == u' ' + condition + u' ', "the caller's condition is not extended", rc);
    require(rule.RuleCondition() == condition, "RuleCheck changed the stored condition");

    if (!held) {
        require(sameFloat(acc, accumulator), "a condition that fails changed the accumulator");
        require(rule.RuleResult() == fired, "a condition that fails changed the fired flag");
    } else {
        require(rule.RuleResult(), "a condition that holds did not set the fired flag");
    }
    if (condition.isEmpty())
        return;

    const ConditionParts parts = ScanCondition(condition);
    const ConditionReading reading = ReadCondition(condition);
    const ConditionParts read = reading.parts();
    require(read.variable == parts.variable && read.value == parts.value
                && read.weight == parts.weight && reading.op() == parts.op,
            "ReadCondition and ScanCondition read the condition differently", condition);
    // Every character of a part comes from the condition, but for the closing blank that an
    // unclosed part takes in.
    require(parts.variable.size() + parts.value.size() + parts.weight.size()
                <= condition.size() + 1,
            "the parts are longer than the condition", condition);
    if (!condition.contains(u'=') && !condition.contains(u"<>"))
        require(parts.op == Operator::None, "an operator was read from nowhere", condition);
    if (!condition.startsWith(u'('))
        require(parts.variable.isEmpty(), "a variable part not at the start", condition);

    const int pos = plainFind(es.VarList, parts.variable, FindMode::VarByName);
    const int slot = plainFind(es.VarList, parts.value, FindMode::ValueSlot);
    const bool expected = pos != 0 && ConditionHolds(parts.op, es.Answers.at(pos), slot);
    require(held == expected, "RuleCheck's outcome is not that of its parts", condition);
    if (held) {
        const float sum = AddToSingle(accumulator, LeadingNumber(parts.weight));
        require(sameFloat(acc, sum), "the weight was not added once", condition);
    }

    QString copy = condition;
    const QString name = rule.RuleVar(copy);
    require(copy == u' ' + condition, "RuleVar did not put a blank in front", copy);
    require(name.isEmpty() || copy.contains(name), "RuleVar's name is not in the condition", name);
}

void checkConclude(const ES &es)
{
    auto fast = std::make_unique<ES>(es);
    auto plain = std::make_unique<ES>(es);
    ConcludeTrace fastTrace;
    ConcludeTrace plainTrace;
    const Conclusions conclusions = Conclude(*fast, &fastTrace);
    const QString plainText = ReferenceConclude(*plain, &plainTrace);
    // A knowledge base this small never comes near the limit on the text's length.
    require(conclusions.error.isEmpty(), "Conclude refused a small knowledge base",
            conclusions.error);
    const QString &fastText = conclusions.text;

    require(fastText == plainText, "Conclude and the reference write different conclusions",
            u"Conclude:\n"_s + fastText + u"\nreference:\n"_s + plainText);
    require(fastTrace.goalValues.size() == plainTrace.goalValues.size(),
            "Conclude and the reference add a different number of weights");
    for (std::size_t i = 0; i < fastTrace.goalValues.size(); ++i) {
        require(sameFloat(fastTrace.goalValues[i], plainTrace.goalValues[i]),
                "Conclude and the reference build the goal value differently");
    }
    require(fast->GoalValue == 0.0f && plain->GoalValue == 0.0f, "the goal value is not reset");
    for (qsizetype p = 1; p <= es.RuleList.count(); ++p) {
        require(fast->RuleList.at(p).RuleResult() == plain->RuleList.at(p).RuleResult(),
                "Conclude and the reference fire different rules");
    }
    require(fastText.startsWith(u"Выводы: "), "the conclusions do not begin with their title");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QStringList sections = decode(data, size).split(QChar(u'\u001E'));
    const QChar fieldBreak(u'\u001F');
    const auto sectionFields = [&](qsizetype i) {
        return i < sections.size() ? sections.at(i).split(fieldBreak) : QStringList();
    };

    const QStringList header = sectionFields(0);
    const QString condition = sections.size() > 1 ? sections.at(1) : QString();
    const QStringList varFields = sectionFields(2);
    const QStringList ruleFields = sectionFields(3);
    const QStringList comments = sectionFields(4);

    auto es = std::make_unique<ES>();
    for (qsizetype i = 0; i < varFields.size() && es->VarList.count() < MaxVariables; i += 4) {
        AddVar(es->VarList, field(varFields, i), field(varFields, i + 1), field(varFields, i + 2),
               field(varFields, i + 3));
    }
    for (qsizetype i = 0; i < ruleFields.size() && es->RuleList.count() < MaxRules; i += 4) {
        QString parent = field(ruleFields, i + 3);
        if (parent == u"^")
            parent = QStringView(RootParent).toString();
        AddRule(es->RuleList, field(ruleFields, i), field(ruleFields, i + 1),
                field(ruleFields, i + 2), parent);
    }
    const QString answers = field(header, 0);
    for (qsizetype p = 1; p <= answers.size() && p <= AnswerTable::Size; ++p) {
        const char16_t c = answers.at(p - 1).unicode();
        es->Answers.set(p, c >= u'0' && c <= u'9' ? qint16(c - u'0') : qint16(c));
    }
    es->GoalPlus.assign(field(comments, 0));
    es->GoalZero.assign(field(comments, 1));
    es->GoalMinus.assign(field(comments, 2));
    es->GoalValue = number(field(header, 3));

    checkRuleCheck(*es, condition, number(field(header, 1)), field(header, 2) == u"1");
    for (const ORVrule &rule : es->RuleList)
        checkRuleCheck(*es, rule.RuleCondition(), 0.0f, false);

    // Lists this small go into the automaton; the suffix array that takes long ones is asked too.
    for (const auto structure :
         { SubstringIndex::Structure::BySize, SubstringIndex::Structure::SuffixArray }) {
        VarIndex index(es->VarList, structure);
        const ConditionParts parts = ScanCondition(condition);
        checkLookups(es->VarList, index, parts.variable);
        checkLookups(es->VarList, index, parts.value);
        checkLookups(es->VarList, index, field(header, 4));
        checkLookups(es->VarList, index, condition);
    }

    checkConclude(*es);
    return 0;
}
