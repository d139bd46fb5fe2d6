// SPDX-License-Identifier: MIT
#include "TestCases.h"

#include "CasesSyntax.h"

#include "inference/Conclude.h"
#include "model/Numbers.h"

#include <QCoreApplication>
#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

using namespace Qt::StringLiterals;

namespace orvik {

namespace {

// A goal value as the program would show it: the text's number rounded to single precision,
// written by NumToText. Two texts agree when they show the same, so "-1.0" agrees with "-1".
QString shownValue(const QString &text)
{
    return NumToText(ToSingle(cases::valueNumber(text)));
}

} // namespace

TestCase RecordedCase(const QString &name, const QList<qint16> &answers, const CaseResult &result)
{
    TestCase testCase;
    testCase.name = name;
    testCase.answers = answers;
    testCase.value = result.value;
    testCase.comment = result.comment;
    testCase.explanations = result.explanations;
    return testCase;
}

CaseResult RunCase(const ES &base, const TestCase &testCase)
{
    CaseResult result;
    const qsizetype variables = base.VarList.count();
    if (testCase.answers.size() > variables) {
        result.error = QCoreApplication::translate(
                           "TestCases",
                           "ответов %1, а переменных в базе %2: случай составлен для другой базы")
                           .arg(testCase.answers.size())
                           .arg(variables);
        return result;
    }

    // The answers table alone is 20 kB: keep it off the stack.
    auto es = std::make_unique<ES>(base);
    es->Answers = AnswerTable();
    es->GoalValue = 0.0f;
    for (qsizetype p = 0; p < testCase.answers.size(); ++p)
        es->Answers.set(p + 1, testCase.answers.at(p));
    for (ORVrule &rule : es->RuleList)
        rule.setRuleResult(false);

    ConcludeTrace trace;
    const Conclusions conclusions = Conclude(*es, &trace);
    if (!conclusions.error.isEmpty()) {
        result.error = conclusions.error;
        return result;
    }
    const float value = trace.goalValues.empty() ? 0.0f : trace.goalValues.back();
    // Taken from the run itself: the conclusions text cannot be split back into explanations
    // when one of them holds a line end followed by a number.
    for (const qsizetype p : trace.listed)
        result.explanations.append(es->RuleList.at(p).RuleExplanation());
    if (const FixedText *comment = GoalComment(*es, value))
        result.comment = comment->unpadded();
    result.value = CaseValueText(value);
    return result;
}

namespace {

QString valueDifference(const QString &expected, const QString &got)
{
    //: %1 is the goal value the case expects, %2 the one the consultation gave.
    return QCoreApplication::translate("TestCases", "значение цели: ожидалось %1, получено %2")
        .arg(expected, got);
}

QString commentDifference(const QString &expected, const QString &got)
{
    return QCoreApplication::translate("TestCases", "рекомендация: ожидалось %1, получено %2")
        .arg(ShownText(expected), ShownText(got));
}

// Which lines of two lists are the same line: pairs (i, j) of equal lines, ascending in both,
// as many as there can be (a longest common subsequence). Beyond a size where that costs too
// much, the middle that differs is paired by position.
std::vector<std::pair<qsizetype, qsizetype>> alignLists(const QStringList &a, const QStringList &b)
{
    std::vector<std::pair<qsizetype, qsizetype>> pairs;
    qsizetype head = 0;
    while (head < a.size() && head < b.size() && a.at(head) == b.at(head)) {
        pairs.emplace_back(head, head);
        ++head;
    }
    qsizetype tail = 0;
    while (tail < a.size() - head && tail < b.size() - head
           && a.at(a.size() - 1 - tail) == b.at(b.size() - 1 - tail)) {
        ++tail;
    }
    const qsizetype n = a.size() - head - tail;
    const qsizetype m = b.size() - head - tail;
    constexpr qsizetype MostCells = qsizetype(16) * 1024 * 1024;
    if (n > 0 && m > 0 && n * m <= MostCells) {
        // lengths[i * (m + 1) + j]: the longest common part of a's middle from i and b's from j.
        std::vector<quint32> lengths(size_t((n + 1) * (m + 1)));
        const auto at = [&](qsizetype i, qsizetype j) -> quint32 & {
            return lengths[size_t(i * (m + 1) + j)];
        };
        for (qsizetype i = n - 1; i >= 0; --i) {
            for (qsizetype j = m - 1; j >= 0; --j) {
                at(i, j) = a.at(head + i) == b.at(head + j) ? at(i + 1, j + 1) + 1
                                                            : std::max(at(i + 1, j), at(i, j + 1));
            }
        }
        qsizetype i = 0;
        qsizetype j = 0;
        while (i < n && j < m) {
            if (a.at(head + i) == b.at(head + j)) {
                pairs.emplace_back(head + i++, head + j++);
            } else if (at(i + 1, j) >= at(i, j + 1)) {
                ++i;
            } else {
                ++j;
            }
        }
    }
    for (qsizetype k = 0; k < tail; ++k)
        pairs.emplace_back(a.size() - tail + k, b.size() - tail + k);
    return pairs;
}

// The lines that differ between an expected list and the listed one, aligned so that a line
// lost or added shows as that line alone: between two agreeing lines, the expected ones and
// the listed ones are paired as "expected, got", and the rest are missing or extra. A missing
// line is numbered by its place in the expected list, since the conclusions have no place for
// it; the others by their place in the conclusions.
QStringList explanationDifferences(const QStringList &expected, const QStringList &got)
{
    QStringList differences;
    if (expected.size() != got.size())
        differences << QCoreApplication::translate("TestCases",
                                                   "выводов: ожидалось %1, получено %2")
                           .arg(expected.size())
                           .arg(got.size());
    std::vector<std::pair<qsizetype, qsizetype>> pairs = alignLists(expected, got);
    pairs.emplace_back(expected.size(), got.size()); // the end, as a last agreeing pair
    qsizetype i = 0;
    qsizetype j = 0;
    for (const auto &[nextI, nextJ] : pairs) {
        for (; i < nextI || j < nextJ; ++i, ++j) {
            const QString number = QString::number(j + 1);
            if (i < nextI && j < nextJ) {
                //: %1 is the conclusion's number, %2 the one expected, %3 the one given.
                differences << QCoreApplication::translate("TestCases",
                                                           "вывод %1: ожидался %2, получен %3")
                                   .arg(number, ShownText(expected.at(i)), ShownText(got.at(j)));
            } else if (i < nextI) {
                differences << QCoreApplication::translate("TestCases",
                                                           "вывод %1: ожидался %2, его нет")
                                   .arg(QString::number(i + 1), ShownText(expected.at(i)));
                --j; // no listed line is used up
            } else {
                differences << QCoreApplication::translate("TestCases", "вывод %1: лишний %2")
                                   .arg(number, ShownText(got.at(j)));
                --i;
            }
        }
        ++i;
        ++j;
    }
    return differences;
}

} // namespace

bool SameCaseValue(const QString &expected, const QString &got)
{
    return shownValue(expected) == shownValue(got);
}

QStringList CompareCase(const TestCase &testCase, const CaseResult &result)
{
    if (!result.error.isEmpty())
        return { result.error };
    QStringList differences;
    if (testCase.value && !SameCaseValue(*testCase.value, result.value))
        differences << valueDifference(*testCase.value, result.value);
    if (testCase.comment && *testCase.comment != result.comment)
        differences << commentDifference(*testCase.comment, result.comment);
    if (testCase.explanations && *testCase.explanations != result.explanations)
        differences << explanationDifferences(*testCase.explanations, result.explanations);
    return differences;
}

QStringList RecordedChanges(const TestCase &testCase, const CaseResult &result)
{
    QStringList changes;
    if (!testCase.value)
        changes << QCoreApplication::translate("TestCases", "значение цели: записано %1")
                       .arg(result.value);
    else if (!SameCaseValue(*testCase.value, result.value))
        changes << valueDifference(*testCase.value, result.value);
    if (!testCase.comment)
        changes << QCoreApplication::translate("TestCases", "рекомендация: записана %1")
                       .arg(ShownText(result.comment));
    else if (*testCase.comment != result.comment)
        changes << commentDifference(*testCase.comment, result.comment);
    if (!testCase.explanations)
        changes << QCoreApplication::translate("TestCases", "выводы: записаны, %1")
                       .arg(result.explanations.size());
    else if (*testCase.explanations != result.explanations)
        changes << explanationDifferences(*testCase.explanations, result.explanations);
    return changes;
}

} // namespace orvik
