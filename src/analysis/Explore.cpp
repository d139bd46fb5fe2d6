// SPDX-License-Identifier: MIT
// What explore tells besides its run (ExploreRun.cpp): the goal kinds, the texts of its reports
// and how many sets there are; how many CPUs may run them is Processors_posix.cpp's and
// Processors_win.cpp's.
#include "Explore.h"

#include "inference/Conclude.h"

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
    const QStringView word = (tens >= 11 && tens <= 14) ? u"наборов"
        : ones == 1                                     ? u"набор"
        : (ones >= 2 && ones <= 4)                      ? u"набора"
                                                        : u"наборов";
    return QString::number(n) + u' ' + word;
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
        return u"Наборов ответов: %1 (ответы %2), перебраны все."_s.arg(total, range);
    return u"Наборов ответов: %1 (ответы %2), больше предела %3: рассмотрена случайная "
           u"выборка из %4, зерно %5."_s.arg(total, range)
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
