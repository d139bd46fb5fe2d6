// SPDX-License-Identifier: MIT
// What explore tells besides its run (ExploreRun.cpp): the goal kinds, the texts of its reports
// and how many sets there are; how many CPUs may run them is Processors_posix.cpp's and
// Processors_win.cpp's.
#include "Explore.h"

#include "inference/Conclude.h"

#include <QCoreApplication>
#include <algorithm>
#include <cerrno>
#include <limits>

using namespace Qt::StringLiterals;

namespace orvik {

GoalKind GoalKindOf(const ES &es, float value)
{
    const FixedText *comment = GoalComment(es, value);
    if (comment == &es.GoalMinus)
        return GoalKind::Minus;
    if (comment == &es.GoalZero)
        return GoalKind::Zero;
    if (comment == &es.GoalPlus)
        return GoalKind::Plus;
    return GoalKind::None;
}

const FixedText *GoalKindComment(const ES &es, GoalKind kind)
{
    switch (kind) {
    case GoalKind::Minus:
        return &es.GoalMinus;
    case GoalKind::Zero:
        return &es.GoalZero;
    case GoalKind::Plus:
        return &es.GoalPlus;
    case GoalKind::None:
    case GoalKind::TooLarge:
        break;
    }
    return nullptr;
}

QStringView GoalKindBounds(GoalKind kind)
{
    switch (kind) {
    case GoalKind::Minus:
        return u"[-10; -0.1]";
    case GoalKind::Zero:
        return u"(-0.1; 0.1]";
    case GoalKind::Plus:
        return u"(0.1; 10]";
    case GoalKind::None:
    case GoalKind::TooLarge:
        break;
    }
    return {};
}

QString SetShareText(quint64 count, quint64 sets)
{
    const double percent = sets ? 100.0 * double(count) / double(sets) : 0.0;
    return SetCountText(count) + u" ("_s + QString::number(percent, 'f', 1) + u"%)"_s;
}

QString SetCountText(quint64 n)
{
    const quint64 tens = n % 100;
    const quint64 ones = n % 10;
    // The Russian ending is chosen here; each form is its own text, so that a language with
    // other rules translates each as it needs (21 takes the form of 1 in Russian).
    const QString number = QString::number(n);
    if (n == 1)
        //: The count of answer sets is exactly 1.
        return QCoreApplication::translate("Explore", "%1 набор", "one").arg(number);
    if (tens < 11 || tens > 14) {
        if (ones == 1)
            //: The count of answer sets is 21, 31, 101, … (ends in 1, but not 11).
            return QCoreApplication::translate("Explore", "%1 набор", "21, 31").arg(number);
        if (ones >= 2 && ones <= 4)
            //: The count of answer sets ends in 2, 3 or 4 (not 12 to 14).
            return QCoreApplication::translate("Explore", "%1 набора").arg(number);
    }
    //: The count of answer sets ends in 0 or 5 to 9, or in 11 to 14.
    return QCoreApplication::translate("Explore", "%1 наборов").arg(number);
}

QString AnswerListText(const std::vector<qint16> &answers)
{
    QString list;
    list.reserve(qsizetype(answers.size()) * 2);
    for (size_t p = 0; p < answers.size(); ++p) {
        if (p > 0)
            list += u',';
        list += QChar(u'0' + answers[p]);
    }
    return list;
}

QString SetsLine(const ExploreOptions &options, const ExploreResult &result)
{
    const QString base = options.answeredOnly ? u"3"_s : u"4"_s;
    const QString range = options.answeredOnly ? u"1–3"_s : u"0–3"_s;
    QString total = base + u'^' + QString::number(result.positions);
    if (result.total != std::numeric_limits<quint64>::max()) // else it is beyond counting
        total += u" = "_s + QString::number(result.total);
    if (result.exhaustive)
        //: %1 is the number of answer sets, %2 the answers each variable may take.
        return QCoreApplication::translate("Explore",
                                           "Наборов ответов: %1 (ответы %2), перебраны все.")
            .arg(total, range);
    //: %1 is the number of answer sets, %2 the answers each variable may take, %3 the limit, %4 the
    //: sample's size, %5 the random seed.
    return QCoreApplication::translate(
               "Explore",
               "Наборов ответов: %1 (ответы %2), больше предела %3: рассмотрена случайная "
               "выборка из %4, зерно %5.")
        .arg(total, range)
        .arg(options.limit)
        .arg(SetCountText(result.sets))
        .arg(options.seed);
}

quint64 AnswerSetCount(int positions, bool answeredOnly)
{
    const quint64 base = answeredOnly ? 3 : 4;
    quint64 count = 1;
    for (int p = 0; p < positions; ++p) {
        if (count > std::numeric_limits<quint64>::max() / base)
            return std::numeric_limits<quint64>::max();
        count *= base;
    }
    return count;
}

} // namespace orvik
