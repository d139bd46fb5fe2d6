// SPDX-License-Identifier: MIT
#include "ReferenceConclude.h"

#include "model/Numbers.h"

using namespace Qt::Literals::StringLiterals;

namespace orvik {

// Walks the rules in list order and writes the numbered conclusions, then the goal value and the
// comment for its range. A root is checked once; a child is checked and listed again for every
// holding rule that bears its parent's name. The goal value lives in es.GoalValue, which is not
// cleared on entry but set to zero at the end, ready for the next run.
QString ReferenceConclude(ES &es, ConcludeTrace *trace, std::vector<qsizetype> *listedUnder)
{
    const QString crlf = u"\r\n"_s;
    QString text = u"Выводы: "_s;
    qint64 counter = 0;
    // addedAt gets the count of lines before this one, which is the 0-based index of the line that
    // follows.
    const auto checkWithGoal = [&](ORVrule &rule) {
        QString rc = rule.RuleCondition();
        const bool held = rule.RuleCheck(rc, es.GoalValue, es.VarList, es.Answers);
        if (held && trace) {
            trace->goalValues.push_back(es.GoalValue);
            trace->addedAt.push_back(qsizetype(counter));
        }
        return held;
    };
    const auto listLine = [&](qsizetype r, qsizetype under) {
        ++counter;
        text += crlf + NumToText(counter) + u". "_s + es.RuleList.at(r).RuleExplanation();
        if (trace)
            trace->listed.push_back(r);
        if (listedUnder)
            listedUnder->push_back(under);
    };

    for (qsizetype r = 1; r <= es.RuleList.count(); ++r) {
        ORVrule &rule = es.RuleList.at(r);
        if (rule.RuleParent() == QStringView(RootParent)) {
            if (checkWithGoal(rule))
                listLine(r, 0);
            continue;
        }
        const qsizetype n = es.RuleList.count();
        for (qsizetype c = 1; c <= n; ++c) {
            ORVrule &candidate = es.RuleList.at(c);
            // The candidate is only asked whether it holds; scratch keeps its weight out of the
            // goal.
            float scratch = 0.0f;
            QString rc = candidate.RuleCondition();
            const bool held = candidate.RuleCheck(rc, scratch, es.VarList, es.Answers);
            if (candidate.RuleName() == rule.RuleParent() && held) {
                // The result is ignored: the parent's condition alone decides that the line is
                // listed.
                checkWithGoal(rule);
                listLine(r, c);
            }
        }
    }

    text += crlf + crlf + u"Значение цели: "_s + NumToText(es.GoalValue) + crlf
        + u"ORVIK рекоммендует: "_s;
    const float v = es.GoalValue;
    if (trace)
        trace->goalValue = v;
    // The order settles the shared bounds: -0.1 takes the minus comment, 0.1 the zero one. Beyond
    // 10 either way no comment is added.
    if (v >= -10.0f && v <= -0.1f)
        text += es.GoalMinus.text();
    else if (v >= -0.1f && v <= 0.1f)
        text += es.GoalZero.text();
    else if (v >= 0.1f && v <= 10.0f)
        text += es.GoalPlus.text();
    es.GoalValue = 0.0f;
    return text;
}

} // namespace orvik
