// SPDX-License-Identifier: MIT
#pragma once

#include <QList>
#include <QString>
#include <QStringView>

#include <optional>

namespace orvik {

// Reads an answer list such as "1,0,3", the answers for positions 1, 2, …: each 0 (no answer)
// to 3, blanks around them allowed; an empty list answers nothing. where tells in the messages
// where the list stood (" в --answers"), and may be empty. Returns what is wrong, without a
// final point.
std::optional<QString> parseAnswerList(QStringView list, QList<qint16> &answers, QStringView where);

} // namespace orvik
