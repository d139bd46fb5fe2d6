// SPDX-License-Identifier: MIT
#include "RandomKb.h"

#include <QStringList>

using namespace Qt::Literals::StringLiterals;

namespace orvik {

// Builds random knowledge bases straight into es, with each choice drawn from rng, so the same
// build given an equally seeded generator makes the same base again. One function mixes short
// fixed lists of awkward names, values and loose tokens; the other makes texts from a given
// alphabet and quotes them back in its conditions. Both append variables first and rules last, so
// the lists of es have to start out empty.
void FillRandomKb(ES &es, QRandomGenerator &rng, int maxVariables, int maxRules)
{
    const QStringList varNames { u"a"_s,         u"ab"_s,   u"b"_s,  u"цвет"_s,
                                 u"цвет глаз"_s, QString(), u"(x"_s, u"a="_s };
    const QStringList values { u"01.да"_s, u"02.нет"_s, u"да"_s,   QString(),
                               u"a"_s,     u"b("_s,     u"x[1]"_s, u"ab"_s };
    const QStringList ruleNames { u"r1"_s, u"r2"_s, u"r3"_s, QString(), u"нет"_s, u"Нет"_s };
    const QStringList tokens { u"("_s,  u")"_s,    u"["_s,    u"]"_s,   u"="_s, u"<>"_s,  u" "_s,
                               u"  "_s, u"\r\n"_s, u"1"_s,    u"0.5"_s, u"-"_s, u"."_s,   u"E3"_s,
                               u"a"_s,  u"да"_s,   u"цвет"_s, u"<"_s,   u">"_s, u"1E38"_s };
    const auto pick
        = [&](const QStringList &from) { return from.at(rng.bounded(int(from.size()))); };
    // Two in three conditions start well formed, the rest start empty; the tokens added afterwards
    // may land anywhere and break either kind.
    const auto randomCondition = [&]() {
        QString c;
        if (rng.bounded(3) != 0) {
            c = u"("_s + pick(varNames) + u")"_s + pick({ u" = "_s, u"<>"_s, u"="_s, u" > "_s })
                + u"("_s + pick(values) + u")"_s;
            if (rng.bounded(4) != 0)
                c += u" ["_s
                    + pick({ u"1"_s, u"-0.5"_s, u"0.1"_s, u"0,5"_s, u"2x"_s, u"1E38"_s, u"-1E38"_s,
                             u"&H10"_s })
                    + u"]"_s;
        }
        const int extra = int(rng.bounded(6));
        for (int i = 0; i < extra; ++i) {
            const QString t = pick(tokens);
            if (rng.bounded(2))
                c += t;
            else
                c.insert(int(rng.bounded(int(c.size()) + 1)), t);
        }
        return c;
    };

    const int vars = int(rng.bounded(maxVariables));
    for (int k = 0; k < vars; ++k)
        AddVar(es.VarList, pick(varNames), pick(values), pick(values), pick(values));
    // Runs to 8 whatever vars is: with the default limit there are at most 6 variables, so some
    // answers belong to none.
    for (int p = 1; p <= 8; ++p)
        es.Answers.set(p, qint16(rng.bounded(4)));
    es.GoalPlus.assign(u"+"_s);
    es.GoalZero.assign(u"0"_s);
    es.GoalMinus.assign(u"-"_s);
    const int rules = int(rng.bounded(maxRules));
    for (int r = 0; r < rules; ++r) {
        const QString name = pick(ruleNames);
        // 0 and 1 make a root, 2 a rule that is its own parent, 3 takes a listed name that perhaps
        // no rule bears, 4 differs from the root word by a leading blank.
        const int kind = int(rng.bounded(5));
        const QString parent = kind < 2 ? u"нет"_s
            : kind == 2                 ? name
            : kind == 3                 ? pick(ruleNames)
                                        : u" нет"_s;
        AddRule(es.RuleList, name, randomCondition(), u"e"_s + QString::number(r), parent);
    }
}

void FillShapedKb(ES &es, QRandomGenerator &rng, const RandomShape &shape)
{
    const auto text = [&](int most) {
        QString t;
        const int n = 1 + int(rng.bounded(most));
        for (int i = 0; i < n; ++i)
            t.append(shape.alphabet.at(rng.bounded(int(shape.alphabet.size()))));
        return t;
    };
    // A whole text, a piece of it, or something made up.
    const auto lookup = [&](const QString &of) {
        const int kind = int(rng.bounded(10));
        if (kind < 5)
            return of;
        if (kind < 8) {
            // from may equal the size and the length may be 0, so a piece can be empty: in "abcd",
            // from 1 leaves lengths 0 to 3.
            const int from = int(rng.bounded(int(of.size()) + 1));
            return of.mid(from, int(rng.bounded(int(of.size()) - from + 1)));
        }
        return text(shape.textLength);
    };
    for (int k = 0; k < shape.variables; ++k) {
        AddVar(es.VarList, text(shape.textLength), text(shape.textLength), text(shape.textLength),
               rng.bounded(5) == 0 ? QString() : text(shape.textLength));
    }
    // Stops at the table's size when there are more variables than that.
    for (int p = 1; p <= std::min(shape.variables, int(AnswerTable::Size)); ++p)
        es.Answers.set(p, qint16(rng.bounded(4)));
    es.GoalPlus.assign(u"+"_s);
    es.GoalZero.assign(u"0"_s);
    es.GoalMinus.assign(u"-"_s);

    const QStringList weights { u"1"_s, u"-0.5"_s, u"0.25"_s, u"0.1"_s, u"-1"_s, u"2"_s };
    for (int r = 0; r < shape.rules; ++r) {
        QString condition;
        // Without variables there is nothing to quote, and the condition stays empty.
        if (shape.variables > 0) {
            const ORVvar &var = es.VarList.at(1 + rng.bounded(shape.variables));
            const ORVvar &other = es.VarList.at(1 + rng.bounded(shape.variables));
            const QString value = lookup(other.value(1 + int(rng.bounded(3))));
            condition
                = u"("_s + lookup(var.VarName()) + (rng.bounded(2) ? u")  =  ("_s : u") <> ("_s);
            // "abc" becomes "(a) (bc)"; two characters are needed so that neither part is empty.
            if (value.size() > 1 && rng.bounded(5) == 0)
                condition += value.left(1) + u") ("_s + value.mid(1);
            else
                condition += value;
            condition += u")  ["_s + weights.at(rng.bounded(int(weights.size()))) + u"]"_s;
            // Each round adds 2 to 13 characters, so the loop ends, at most 12 past
            // conditionLength.
            while (condition.size() < shape.conditionLength)
                condition += u" "_s + text(12);
        }
        // Half as many names as rules makes repeats likely: 40 rules share r0 to r19. The max
        // keeps the bound above zero for a single rule.
        const QString name = u"r"_s + QString::number(rng.bounded(std::max(1, shape.rules / 2)));
        // Only the r rules already added can be drawn, hence the test for the first one.
        const QString parent = r > 0 && rng.bounded(3) == 0
            ? es.RuleList.at(1 + rng.bounded(r)).RuleName()
            : u"нет"_s;
        AddRule(es.RuleList, name, condition, u"e"_s + QString::number(r), parent);
    }
}

} // namespace orvik
