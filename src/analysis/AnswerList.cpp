// SPDX-License-Identifier: MIT
#include "AnswerList.h"

#include "model/AnswerTable.h"

#include <QCoreApplication>

using namespace Qt::StringLiterals;

namespace orvik {

std::optional<QString> parseAnswerList(QStringView list, QList<qint16> &answers, QStringView where)
{
    answers.clear();
    if (list.trimmed().isEmpty())
        return std::nullopt;
    const QList<QStringView> items = list.split(u',');
    if (items.size() > AnswerTable::Size) {
        //: %1 is empty or where the list was given (" в --answers"), %2 the number of answers, %3
        //: the most variables.
        return QCoreApplication::translate("AnswerList",
                                           "ответов%1 %2, а переменных бывает не больше %3")
            .arg(where.toString())
            .arg(items.size())
            .arg(AnswerTable::Size);
    }
    answers.reserve(items.size());
    for (qsizetype i = 0; i < items.size(); ++i) {
        const QStringView item = items.at(i).trimmed();
        if (item.size() != 1 || item.front() < u'0' || item.front() > u'3') {
            //: %1 is the answer's position, %2 empty or where the list was given, %3 the text
            //: found.
            return QCoreApplication::translate("AnswerList",
                                               "ответ %1%2 («%3») должен быть 0, 1, 2 или 3")
                .arg(i + 1)
                .arg(where.toString(), items.at(i).toString());
        }
        answers.append(qint16(item.front().unicode() - u'0'));
    }
    return std::nullopt;
}

} // namespace orvik
